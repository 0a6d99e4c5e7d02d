/* The text console: the screen of the current mode and the keyboard, as DOS programs use them.
   Formatted output is plain printf to stdout, which the running host routes to the console. */
#ifndef PC_CONSOLE_H
#define PC_CONSOLE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Clears the screen of the current mode and puts the cursor at its top-left corner. */
void clrscr(void);
/* Puts the cursor at a 1-based column and row. */
void gotoxy(int x, int y);
/* Waits for a key and returns its character without echo; an extended key gives 0, then its
   scan code on the next call. */
int getch(void);
/* Ends the program with a status; the host that runs it returns that status. */
void pc_exit(int status)
#if defined(__GNUC__)
    __attribute__((noreturn))
#endif
    ;

#ifdef __cplusplus
}
#endif

#endif
