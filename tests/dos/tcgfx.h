/* The colour of the band. */
#define BAND_COLOUR 1
