// The mouse demo: refuses to start without a mouse driver, greets in text mode, then shows the
// hand pointer in mode 13h and prints its position and the buttons until both buttons are held.
// Status 0, or 1 without a mouse driver.
#pragma once

int raton_main(void);
