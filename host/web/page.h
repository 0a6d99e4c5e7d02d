// The page's side of the host, on the browser's main thread: keys, mouse, focus, and the
// frames presented at the browser's animation frames.
#pragma once

#include <cstdint>

#include "web_host.h"

namespace host {

// Called on the program's thread: starts the page on the browser's main thread.
void start_page(WebHost &host);
// Called on the program's thread: returns once the page was started (a click or a tap).
void wait_for_start();
// Called on the program's thread with the speaker's tone (0: silent): the page plays it.
void follow_speaker(std::uint32_t hz);
// Called on the program's thread when a changed frame was published: the page presents it at
// the browser's next animation frame.
void request_present();
// Called on the program's thread when the program has ended: returns once the page shows the
// final screen and the status.
void end_page(int status);

}  // namespace host
