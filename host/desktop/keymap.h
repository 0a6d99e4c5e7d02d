// Host keys to the PC keyboard's scan codes (set 1, as port 60h delivers them).
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <vector>

namespace host {

// The bytes of a key's make code (E0h first for the extended keys); empty for keys the PC
// keyboard does not have.
std::vector<std::uint8_t> make_code(SDL_Scancode key);
// The break code: the make code with bit 7 set on its last byte. Pause has none.
std::vector<std::uint8_t> break_code(SDL_Scancode key);

}  // namespace host
