/* Files as DOS had them: a data file named in another case and read in text mode, a long name
   found by its 8.3 form, a byte read with fread, a text file written with CRLF, and exit() with
   atexit handlers. */
#include <stdio.h>
#include <stdlib.h>

static void bye(void)
{
  printf("bye\n");
}

int main(void)
{
  char line[80];
  FILE *f;
  char score;
  int lines = 0;

  atexit(bye);
  f = fopen("DATA\\LEVELS.TXT", "r");
  if (!f) return 1;
  while (fgets(line, sizeof line, f)) {
    ++lines;
    printf("%s", line);
  }
  fclose(f);

  f = fopen("HIGHSCOR.DAT", "rb");
  if (!f) return 2;
  fread(&score, 1, 1, f);
  fclose(f);
  printf("%d lines, score %c\n", lines, score);

  f = fopen("OUT.TXT", "w");
  fprintf(f, "one\ntwo\n");
  fclose(f);
  exit(3);
}
