#define FIRST_SHADE 16
#define SHADES 8
#define GREETING "shades"
