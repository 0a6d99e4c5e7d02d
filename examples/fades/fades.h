// Fades between two pictures: in from black, out to black, in again, then to white, over and over
// until Esc.
#pragma once

int fades_main(void);
