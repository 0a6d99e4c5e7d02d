// The browser's keys as a PC keyboard sends them: KeyboardEvent.code to scan codes of set 1.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

// The bytes of a press (also sent again for each repeat) and of a release; empty for keys the
// PC keyboard does not have.
std::vector<std::uint8_t> web_make_code(std::string_view code);
std::vector<std::uint8_t> web_break_code(std::string_view code);

}  // namespace host
