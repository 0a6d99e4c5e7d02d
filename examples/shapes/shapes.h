// Shapes drawn into an off-screen buffer and flipped to the screen once a frame, so nothing
// flickers. Esc ends it.
#pragma once

int shapes_main(void);
