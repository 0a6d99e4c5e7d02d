/* The program's palette, in its own order. */
typedef enum { BLUE = 1, BLACK = 7, YELLOW, LIGHTRED = 40 } COLORS;
