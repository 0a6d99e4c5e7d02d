/* The keys of the game, in a header whose long name DOS knew by its alias INPUT_~1.H. */
#define KEY_ESC 27
#define KEY_NONE NULL
