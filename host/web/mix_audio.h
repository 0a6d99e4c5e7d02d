// The sound card's and the FM chip's mix in the page (the speaker plays as the page's own square
// wave, page.cpp): the machine's sound log mixed (host/audio) on the program's thread at each
// frame, a few milliseconds behind the clock, and handed to the page's audio worklet, through a
// ring in the shared memory with threads, in a message each frame without them. Nothing is mixed
// once the mix has not changed for a second, nor while the page is muted.
#pragma once

namespace host {

// Called on the program's thread before the program runs: the sound log is kept from then on.
void start_mix();
// Called on the program's thread at each frame.
void follow_mix();
// Called on the program's thread once the program has ended.
void end_mix();

}  // namespace host
