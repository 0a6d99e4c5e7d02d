// Colour cycling: rings drawn once in 64 colours, set moving by rotating those palette entries
// every frame. Esc ends it.
#pragma once

int cycling_main(void);
