/* Files as DOS had them: a data file named in another case and read in text mode, a long name
   found by its 8.3 form, a byte read with fread, the same file through io.h's open and
   filelength, files found by their patterns, folders made as Turbo C and DJGPP made them, paths
   in parts, paths from the drive's root, a text file written with CRLF, and exit() with atexit
   handlers. */
#include <dir.h>
#include <dos.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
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
  char score, again;
  int lines = 0, fd;
  long size;
  struct ffblk ff;
  struct find_t ft;
  int first, more;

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
  fd = sopen("data\\..\\HIGHSCOR.DAT", O_RDONLY | O_BINARY, SH_DENYNO);
  if (fd < 0) return 4;
  size = filelength(fd);
  read(fd, &again, 1);
  printf("%d lines, score %c, open %ld %c eof %d\n", lines, score, size, again, eof(fd));
  {
    struct ftime when;
    struct date d = {1995, 3, 7}, d2;
    struct time t = {45, 23, 0, 59}, t2;
    getftime(fd, &when);
    unixtodos(dostounix(&d, &t), &d2, &t2);
    printf("dated %d, again %d %d %d %d:%02d:%02d, break %d, psp %d\n", when.ft_year + 1980 >= 2000,
           d2.da_year, d2.da_mon, d2.da_day, t2.ti_hour, t2.ti_min, t2.ti_sec,
           setcbrk(0) + getcbrk(), getpsp() != 0);
  }
  close(fd);

  first = findfirst("DATA\\*.*", &ff, 0);
  more = findnext(&ff);
  printf("found %d %s %ld then %d", first, ff.ff_name, ff.ff_fsize, more);
  first = _dos_findfirst("h*.d?t", _A_NORMAL, &ft);
  f = fopen(ft.name, "rb");
  printf(", %u %s %s\n", first, ft.name, f ? "opens" : "does not open");
  if (f) fclose(f);

  if (mkdir("SAVES") != 0 || mkdir("SAVES\\OLD", 0755) != 0) return 5;
  {
    char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT], path[MAXPATH];
    int parts = fnsplit("C:\\GAMES\\SPACE\\LEVEL*.DAT", drive, dir, name, ext);
    fnmerge(path, "D", "\\SAVE", "SLOT1", "SAV");
    printf("split %02X %s %s %s %s, merged %s\n", parts, drive, dir, name, ext, path);
    parts = fnsplit("averyverylongname.extension", NULL, NULL, name, ext);
    printf("cut %02X %s %s\n", parts, name, ext);
  }
  {
    struct dfree room;
    getdfree(0, &room);
    printf("clusters of %u sectors of %u\n", room.df_sclus, room.df_bsec);
  }
  f = fopen("C:\\ROOT.TXT", "wb");
  if (!f) return 6;
  fputs("root", f);
  fclose(f);
  f = fopen("\\data\\levels.txt", "r");
  if (!f || !fgets(line, sizeof line, f)) return 7;
  fclose(f);
  printf("rooted %s", line);
  f = fopen("OUT.TXT", "w");
  fprintf(f, "one\ntwo\n");
  fclose(f);
  exit(3);
}
