// A PCX picture loaded into an image block and drawn centred on the screen. Esc ends it.
#pragma once

int showpcx_main(void);
