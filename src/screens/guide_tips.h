// The guide's tips: the table of texts behind the main menu's "ガイドン".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace screens {

inline constexpr int tip_count = 45;

// The lines of a tip (one to five, in order); tips 42..44 change with the breeder level.
std::vector<std::string_view> tip_lines(uint8_t tip_number, uint8_t breeder_level);

}  // namespace screens
