// The six pointer shapes as pictures: '.' the screen shows through, '#' colour 0 (screen and
// pointer bits 0), 'O' the pointer (screen bit 0, pointer bit 1).
#pragma once

#include <cstdint>

#include "mouse/mouse.h"
#include "pc/compose.h"

// Ties a shape's data words to a drawing of the same shape, so that a test can look up the
// expected pixel by row and column. It is an aggregate: the table's braces fill the fields in the
// order declared here. kManoPicture picks its entry by position, so a shape put in before Mano
// moves that index.
struct ShapePicture {
  const char *name;
  // Points at the shape's own array, which the picture neither copies nor owns.
  const std::uint16_t *words;
  // Row first, then column, both 0 to 15 from the top left; each string has 16 characters, so
  // rows[row][col] stays inside it.
  const char *rows[16];
};

// clang-format off
inline const ShapePicture kShapePictures[] = {
    {"Reloj", Reloj, {
        "################",
        "#OOOOOOOOOOOOOO#",
        "################",
        "..#OOOOOOOOOO#..",
        "...#OOOOOOOO#...",
        "....########....",
        ".....######.....",
        "......####......",
        "......#OO#......",
        ".....#OO#O#.....",
        "....#OOOOOO#....",
        "...#OOO##OOOO...",
        "..#OO######OO#..",
        "################",
        "#OOOOOOOOOOOOOO#",
        "################",
    }},
    {"Flecha", Flecha, {
        ".##.............",
        ".#O#............",
        ".#OO#...........",
        ".#OOO#..........",
        ".#OOOO#.........",
        ".#OOOOO#........",
        ".#OOOOOO#.......",
        ".#OOOOOOO#......",
        ".#OOOOOOOO#.....",
        ".#OOOOO#####....",
        ".#OO#OO#........",
        ".#O#.#OO#.......",
        ".##..#OO#.......",
        "......#OO#......",
        "......#OO#......",
        ".......###......",
    }},
    {"Cruz", Cruz, {
        "................",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".OOOOOO###OOOOOO",
        ".###############",
        ".OOOOOO###OOOOOO",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
        ".......O#O......",
    }},
    {"Circulo", Circulo, {
        "....#######.....",
        "...##OOOOO##....",
        "..##O##O##O##...",
        ".##O###O###O##..",
        "##O##.#O#.##O##.",
        "#O##..###..##O#.",
        "#O####...####O#.",
        "#OOOO#...#OOOO#.",
        "#O####...####O#.",
        "#O##..###..##O#.",
        "##O##.#O#.##O##.",
        ".##O###O###O##..",
        "..##O##O##O##...",
        "...##OOOOO##....",
        "....#######.....",
        "................",
    }},
    {"Mano", Mano, {
        "....OO..........",
        "...O##O.........",
        "...O##O.........",
        "...O##O.........",
        "...O##O.........",
        "...O##OOO.OO.OO.",
        "...O##O##O##O##O",
        ".OOO##O##O##O##O",
        "O##O##O##O##O##O",
        "O##O###########O",
        "O##O#.........#O",
        "O####........##O",
        ".O#..........#O.",
        ".O##........##O.",
        "..O##########O..",
        "...OOOOOOOOOO...",
    }},
    {"Martillo", Martillo, {
        ".#############..",
        "##OOOOOOOOOOO##.",
        "#O####O#O####O#.",
        "#O#..##O##..#O#.",
        "#O#.##O#O##.#O#.",
        "#O###O###O###O#.",
        "##OOOOOOOOOOO##.",
        ".#####OOO#####..",
        ".....#OOO#......",
        ".....#OOO#......",
        ".....#OOO#......",
        ".....#OOO#......",
        ".....#OOO#......",
        ".....#OOO#......",
        ".....#OOO#......",
        ".....#####......",
    }},
};
// clang-format on

inline const ShapePicture &kManoPicture = kShapePictures[4];

// What the display shows at a pixel of the pointer's cell over `screen`: 'O' colour 15, '#'
// colour 0, '.' the screen itself; `dac` turns the colour into the frame's pixel.
inline std::uint32_t pointer_pixel(const pc::Palette &dac, char c, std::uint8_t screen) {
  // Any character but 'O' and '#' counts as '.', and then the screen's byte itself is the palette
  // index: over a byte of 7, '.' reads entry 7, 'O' entry 15 and '#' entry 0. Going through the
  // palette keeps the expectation right when a program has changed entry 0 or 15.
  const auto &rgb = dac[c == 'O' ? 15 : c == '#' ? 0 : screen];
  // Opaque alpha on top, then red, green and blue. The widening to 32 bits comes before the shift,
  // and a shift binds tighter than |; parts 12h, 34h and 56h give FF123456h.
  return 0xFF000000u | std::uint32_t{pc::dac_to_8bit(rgb[0])} << 16 |
         std::uint32_t{pc::dac_to_8bit(rgb[1])} << 8 | pc::dac_to_8bit(rgb[2]);
}
