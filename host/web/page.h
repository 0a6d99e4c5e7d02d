// The page's side of the host, on the browser's main thread: keys, mouse, focus, and the
// frames presented at the browser's animation frames.
#pragma once

#include "web_host.h"

namespace host {

// Called on the program's thread: starts the page on the browser's main thread.
void start_page(WebHost &host);
// Called on the program's thread when a changed frame was published: the page presents it at
// the browser's next animation frame.
void request_present();
// Called on the program's thread when the program has ended: returns once the page shows the
// final screen and the status.
void end_page(int status);

}  // namespace host
