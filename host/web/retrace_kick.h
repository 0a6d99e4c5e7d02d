// The browser has no signals to interrupt the program's thread, so the machine looks at its
// clock (the retrace, the timer) only when the program enters the PC and finds it asked to.
// This thread asks at every retrace start, as the system timer does on the desktop: a program
// that draws and polls then has each of its frames published on time. While the program waits
// every frame, its waits publish them, and the thread looks only every few frames.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "web_host.h"

namespace host {

class RetraceKick {
 public:
  explicit RetraceKick(WebHost &host);
  ~RetraceKick();
  RetraceKick(const RetraceKick &) = delete;
  RetraceKick &operator=(const RetraceKick &) = delete;

 private:
  void run(WebHost &host);

  std::mutex mutex_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace host
