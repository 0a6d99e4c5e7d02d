/* A program of Microsoft C or Watcom calling their C library's own functions: the underscored
   string functions, the rotations, the heap's checks, the coprocessor's control word, files
   through DOS's handles, DOS's version, the BIOS's equipment and memory, and the drive. */
#include <bios.h>
#include <dir.h>
#include <direct.h>
#include <dos.h>
#include <fcntl.h>
#include <float.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Exit codes 1, 2 and 3 name the step on SAVE.DAT that failed: writing, reading back or stamping.
   The DOS calls return 0 on success, so each || chain stops at the first error. */
int main(void)
{
    char name[16], word[8];
    unsigned cw;
    /* Volatile makes the divide and the roundings happen at run time, under the control word then
       in force. */
    volatile double zero = 0.0, up = 2.7, down = -2.7, x;
    int handle;
    unsigned done, missing, again;
    /* Zeroed, and at most 7 bytes are read into it, so the text stays terminated. */
    char back[8] = "";

    strcpy(name, "Level1.Dat");
    _strupr(name);
    strcpy(word, "stop");
    _strrev(word);
    printf("%s %s %d %d %d\n", name, word, _stricmp(name, "level1.dat") == 0,
           _memicmp("ABc", "abd", 3) < 0, _strnicmp("DOS", "dog", 2) == 0);
    /* With 32-bit unsigned these give 00000018, 78123456 and 80000000. */
    printf("%08X %08lX %X\n", _rotl(0x80000001u, 4), _lrotr(0x12345678UL, 8), _rotr(1u, 1));
    {
        char __far *far_name = _fstrdup("Level, far tiles");
        printf("%d %s %s %d ", _fstrncmp(far_name, "Level", 5), _fstrstr(far_name, "far"),
               _fstrrchr(far_name, 'l'), _fstricmp(far_name, "LEVEL, FAR TILES"));
        /* Upper-casing comes before the split, so the first token is LEVEL; _fstrtok writes a
           terminator over the comma. */
        _fstrupr(far_name);
        printf("%s %d\n", _fstrtok(far_name, ", "), _fmemicmp("AB", "ab", 2));
        free(far_name);
    }
    printf("heap %d %d\n", _heapchk() == _HEAPOK, _memavl() > 65535);
    /* With every exception masked, the divide by zero below yields infinity and a status flag
       instead of a trap. */
    cw = _control87(MCW_EM, MCW_EM);
    printf("masked %d\n", (cw & MCW_EM) == MCW_EM);
    /* Drops older flags, so the one tested below can only come from this division. */
    _clear87();
    x = 1.0 / zero;
    printf("zero divide %d\n", (_clear87() & SW_ZERODIVIDE) != 0);
    /* Chopping rounds toward zero: 2.7 gives 2 and -2.7 gives -2. _fpreset then restores rounding
       to nearest, and 2.7 gives 3. */
    _control87(RC_CHOP, MCW_RC);
    printf("chop %.0f %.0f\n", nearbyint(up), nearbyint(down));
    _fpreset();
    printf("near %.0f\n", nearbyint(up));

    if (_dos_creat("SAVE.DAT", _A_NORMAL, &handle) || _dos_write(handle, "slot1", 5, &done) ||
        _dos_close(handle))
        return 1;
    if (_dos_open("save.dat", O_RDWR, &handle) || _dos_read(handle, back, 7, &done)) return 2;
    {
        unsigned date, time, d2, t2;
        /* 15 June 1994, 12:30:10 */
        date = (1994 - 1980) << 9 | 6 << 5 | 15;
        /* Seconds are stored halved, so an even count such as 10 survives the round trip; the
           packed time is 63C5h. */
        time = 12 << 11 | 30 << 5 | 10 / 2;
        if (_dos_setftime(handle, date, time) || _dos_getftime(handle, &d2, &t2)) return 3;
        printf("file time %d\n", d2 == date && t2 == time);
    }
    _dos_close(handle);
    /* Both calls are meant to fail, the second because SAVE.DAT exists; their nonzero error codes
       are printed. */
    missing = _dos_open("NONE.DAT", O_RDONLY, &handle);
    again = _dos_creatnew("SAVE.DAT", _A_NORMAL, &handle);
    printf("read %u %s, missing %u, exists %u, DOS %u.%u %04X\n", done, back, missing, again,
           _osmajor, _osminor, _version);
    {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT], path[_MAX_PATH];
        /* The pieces keep their punctuation: A:, /DATA/, TILES and .PCX. _makepath adds the
           missing colon and backslash, giving c:GAME\TILES.BAK. */
        _splitpath("A:/DATA/TILES.PCX", drive, dir, fname, ext);
        _makepath(path, "c", "GAME", fname, ".BAK");
        printf("%s %s %s %s %s\n", drive, dir, fname, ext, path);
    }
    {
        char date[9], time[9];
        _strdate(date);
        _strtime(time);
        /* Only length and separators are checked, since the values change with the clock. */
        printf("stamps %d %d\n", strlen(date) == 8 && date[2] == '/' && date[5] == '/',
               strlen(time) == 8 && time[2] == ':' && time[5] == ':');
    }
    {
        unsigned file, dir, locked, unlocked, room;
        struct diskfree_t disk;
        _dos_getfileattr("save.dat", &file);
        _dos_getfileattr(".", &dir);
        _dos_setfileattr("SAVE.DAT", _A_RDONLY);
        _dos_getfileattr("SAVE.DAT", &locked);
        /* Clears read-only again, so a later run can recreate the file. */
        _dos_setfileattr("SAVE.DAT", _A_NORMAL);
        _dos_getfileattr("SAVE.DAT", &unlocked);
        room = _dos_getdiskfree(0, &disk);
        printf("attributes %02X %02X %02X %02X, disk %u %d %u %u, none %u\n", file, dir, locked,
               unlocked, room, disk.avail_clusters <= disk.total_clusters,
               disk.sectors_per_cluster, disk.bytes_per_sector, _dos_getdiskfree(1, &disk));
    }
    _dos_getdrive(&done);
    /* For one drive, getdisk counts from 0 and _getdrive from 1: C is 2 and 3. */
    printf("equipment %04X %04X, %d KiB %u %u, drive %d %d %u %d\n", biosequip(),
           _bios_equiplist(), biosmemory(), _bios_memsize(), peek(0x40, 0x13), getdisk(),
           _getdrive(), done, _chdrive(1));
    return 0;
}
