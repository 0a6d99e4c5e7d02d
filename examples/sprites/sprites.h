// A four-frame sprite bouncing over a background; its colour 0 is transparent. Esc ends it.
#pragma once

int sprites_main(void);
