// The places of the world: kind and level fixed at start-up, status derived from the breeder level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

inline constexpr int place_count = 22;

// The breeder levels the story turns on. From colosseum_level the colosseum is open, the weak
// habitat holds stronger monsters and the guide speaks of the colosseum; at champion_level the
// champion has been revealed and the final battle is open. Beating the champion makes one level
// more only until his scene ends, so the rest of the game sees 1..champion_level.
inline constexpr uint8_t colosseum_level = 5;
inline constexpr uint8_t champion_level = 6;

// What a place is; none for the numbers that name no place.
enum class place_kind : uint8_t {
  none,
  habitat,
  weak_habitat,
  strong_habitat,
  tournament,
  colosseum,
  final_battle,
  decisive_battle
};
// The kind as the map prints it ("モンスター生息地"...); empty for none.
std::string_view place_kind_text(place_kind kind);
// The three habitats, where the wild battles are.
bool is_habitat(place_kind kind);

namespace place_statuses {
inline constexpr const char* locked = "進行不可能";
inline constexpr const char* open = "進行可能";
inline constexpr const char* not_cleared = "未クリア";
inline constexpr const char* cleared = "クリア";
}  // namespace place_statuses

// Places by number; 14..19 and 21 name no place.
enum class place_number : uint8_t {
  place_habitat_lv3_west = 0,
  place_habitat_lv5 = 1,
  place_habitat_lv4 = 2,
  place_tournament_lv2 = 3,
  place_weak_habitat = 4,
  place_habitat_lv2 = 5,
  place_tournament_lv5 = 6,
  place_tournament_lv3 = 7,
  place_strong_habitat = 8,
  place_habitat_lv3_east = 9,
  place_tournament_lv1 = 10,
  place_tournament_lv4 = 11,
  place_colosseum = 12,
  place_final_battle = 13,
  place_champion_battle = 20,
};
using enum place_number;
// A place's row in the place table.
constexpr size_t index_of(place_number place) {
  return static_cast<size_t>(place);
}
// The place numbered `n`; none when `n` names no place.
std::optional<place_number> place_numbered(int n);

// Places 0..11: the habitats and tournaments of the map's main island, whose statuses follow the
// breeder level.
inline constexpr int main_island_places = 12;

// Where the map puts places 0..13 (12 the colosseum, 13 the final battle): the top-left corners of
// the place's marker and of the cursor frame around it on the map panel.
struct map_point {
  int16_t x;
  int16_t y;
};
struct place_marks {
  map_point marker;
  map_point cursor;
};
inline constexpr int map_marker_size = 12;
// Places 0..11 stand in four columns of three, numbered down each column; 12 is the colosseum's
// island at the lower right, 13 the final battle's at the far left. The cursor stands 5 pixels up
// and left of its marker, but one row lower at place 4.
inline constexpr std::array<place_marks, 14> map_marks{{
    {{143, 100}, {138, 95}},
    {{168, 190}, {163, 185}},
    {{147, 274}, {142, 269}},
    {{282, 93}, {277, 88}},
    {{241, 165}, {236, 161}},
    {{260, 254}, {255, 249}},
    {{405, 77}, {400, 72}},
    {{368, 184}, {363, 179}},
    {{390, 279}, {385, 274}},
    {{495, 110}, {490, 105}},
    {{520, 191}, {515, 186}},
    {{525, 269}, {520, 264}},
    {{567, 333}, {562, 328}},
    {{70, 193}, {65, 188}},
}};

struct place_table {
  std::array<core::place_kind, place_count> place_kind{};
  std::array<uint8_t, place_count> place_level{};
  std::array<std::string, place_count> place_status;
};

// Start values of the whole table; the breeder level starts at 1.
void init_places(place_table& places, uint8_t& breeder_level);
// The place-status rule for the main island's places at breeder level `level`; 12, 13 and 20 are left alone.
void apply_place_statuses(place_table& places, uint8_t level);

}  // namespace core
