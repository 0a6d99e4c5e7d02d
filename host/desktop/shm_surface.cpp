/*
 * Lends out one shared-memory image to draw in and puts spans of its rows on an X window. open()
 * checks the server and the window's visual and makes the first image; after that canvas() and
 * send() take turns. canvas() first waits until the server has read the earlier updates, so that
 * no pixels change while they are being read. send() counts its updates in unread_, which
 * wait_read() brings back to zero.
 */
#include "shm_surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace host {

struct ShmSurface::Segment {
  XShmSegmentInfo info{};
};

namespace {

// A server that cannot reach this process's memory (another machine, another namespace)
// refuses the attachment with an error, which would otherwise end the process.
bool refused = false;
int note_refusal(Display *, XErrorEvent *) {
  refused = true;
  return 0;
}

bool takes_our_pixels(const Visual *v) {
  return v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF;
}

}  // namespace

ShmSurface::ShmSurface(Display *display, unsigned long window)
    : display_(display), window_(window) {}

std::unique_ptr<ShmSurface> ShmSurface::open(Display *display, unsigned long window) {
  if (!display || !XShmQueryExtension(display)) return nullptr;
  Display *own = XOpenDisplay(DisplayString(display));
  if (!own) return nullptr;
  // From here the surface owns the connection: each early return below closes it through the
  // destructor, which copes with a missing image and GC.
  std::unique_ptr<ShmSurface> s(new ShmSurface(own, window));
  XWindowAttributes a;
  if (!XGetWindowAttributes(own, window, &a) || !takes_our_pixels(a.visual)) return nullptr;
  s->visual_ = a.visual;
  s->depth_ = a.depth;
  XGCValues values;
  values.graphics_exposures = False;
  s->gc_ = XCreateGC(own, window, GCGraphicsExposures, &values);
  // The server assigns extension event numbers, so the type is worked out per connection.
  s->completion_ = XShmGetEventBase(own) + ShmCompletion;
  if (!s->make(a.width, a.height)) return nullptr;
  return s;
}

ShmSurface::~ShmSurface() {
  release();
  if (gc_) XFreeGC(display_, gc_);
  XCloseDisplay(display_);
}

bool ShmSurface::make(int w, int h) {
  release();
  auto segment = std::make_unique<Segment>();
  XShmSegmentInfo &info = segment->info;
  XImage *image = XShmCreateImage(display_, static_cast<Visual *>(visual_), depth_, ZPixmap,
                                  nullptr, &info, w, h);
  if (!image) return false;
  // Canvas needs whole 32-bit pixels, and a pitch that is a whole number of them.
  if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst || image->bytes_per_line % 4) {
    XFree(image);
    return false;
  }
  info.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * h, IPC_CREAT | 0600);
  if (info.shmid < 0) {
    XFree(image);
    return false;
  }
  info.shmaddr = image->data = static_cast<char *>(shmat(info.shmid, nullptr, 0));
  info.readOnly = False;
  bool attached = false;
  if (info.shmaddr != reinterpret_cast<char *>(-1)) {
    // The first XSync() leaves errors of earlier requests to the previous handler; the second
    // brings back the server's answer to the attachment while note_refusal() is still installed.
    XSync(display_, False);
    refused = false;
    const XErrorHandler previous = XSetErrorHandler(note_refusal);
    attached = XShmAttach(display_, &info);
    XSync(display_, False);
    XSetErrorHandler(previous);
    attached = attached && !refused;
    if (!attached) shmdt(info.shmaddr);
  }
  shmctl(info.shmid, IPC_RMID, nullptr);  // freed once both sides have let go
  if (!attached) {
    XFree(image);
    return false;
  }
  image_ = image;
  segment_ = std::move(segment);
  return true;
}

void ShmSurface::release() {
  if (!image_) return;
  // The server may still be reading the segment, and unread_ must be zero before a new image
  // starts.
  wait_read();
  XShmDetach(display_, &segment_->info);
  // Makes the server process the detachment before this side lets go of the memory.
  XSync(display_, False);
  shmdt(segment_->info.shmaddr);
  XFree(image_);
  image_ = nullptr;
  segment_.reset();
}

bool ShmSurface::canvas(int w, int h, Canvas &c) {
  // A new size replaces the segment, so pointers from an earlier canvas are dead and the old
  // picture is gone. After a failed make() there is no image, and the next call tries again.
  if ((!image_ || w != image_->width || h != image_->height) && !make(w, h)) return false;
  wait_read();
  // The pitch is in pixels: a line of 2560 bytes gives 640.
  c = Canvas{reinterpret_cast<std::uint32_t *>(image_->data), w, h, image_->bytes_per_line / 4};
  return true;
}

void ShmSurface::send(const std::vector<std::pair<int, int>> &spans) {
  if (spans.empty()) return;
  // The server takes requests in order: a note after the last span covers them all.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const auto [first, last] = spans[i];
    XShmPutImage(display_, window_, gc_, image_, 0, first, 0, first,
                 static_cast<unsigned>(image_->width), static_cast<unsigned>(last - first),
                 i + 1 == spans.size());
  }
  // One per call, not per span: only the last put asks for a note.
  ++unread_;
  XFlush(display_);
}

void ShmSurface::wait_read() {
  XEvent e;
  while (unread_ > 0) {
    // Blocks until an event comes; those of other types are dropped.
    XNextEvent(display_, &e);
    if (e.type == completion_) --unread_;
  }
}

}  // namespace host
