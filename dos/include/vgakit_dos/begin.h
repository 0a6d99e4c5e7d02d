/* Opens and closes the C linkage of the DOS headers. */
#ifdef __cplusplus
#define VGAKIT_DOS_BEGIN extern "C" {
#define VGAKIT_DOS_END }
#else
#define VGAKIT_DOS_BEGIN
#define VGAKIT_DOS_END
#endif
