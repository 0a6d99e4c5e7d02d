// The keyboard demo: explains its keys on the text screen, waits for a key, then in mode 13h
// moves a white dot one pixel per frame with the cursor keys, with a trail (1) or without (2);
// Enter clears the screen, Esc goes back to text mode. Always returns 0.
#pragma once

int tecleo_main(void);
