// The places' fixed kinds and levels, and their status from the breeder level.
#include "core/places.h"

namespace core {

namespace {

// Keeps the places' start values in one table and derives the later statuses from it. init_places
// copies the rows into a place_table, and apply_place_statuses then reads the kinds and levels
// stored there, so it has to run after init_places. place_numbered searches the same rows to tell
// which numbers name a place.
struct start_row {
  place_number place;
  place_kind kind;
  uint8_t level;
  const char* status;
};

// Each row carries its own place number, so the order of rows does not matter. The main island's
// statuses here agree with what apply_place_statuses gives at breeder level 1.
constexpr start_row start_rows[] = {
    {place_habitat_lv3_west, place_kind::habitat, 3, place_statuses::locked},
    {place_habitat_lv5, place_kind::habitat, 5, place_statuses::locked},
    {place_habitat_lv4, place_kind::habitat, 4, place_statuses::locked},
    {place_tournament_lv2, place_kind::tournament, 2, place_statuses::locked},
    {place_weak_habitat, place_kind::weak_habitat, 1, place_statuses::open},
    {place_habitat_lv2, place_kind::habitat, 2, place_statuses::locked},
    {place_tournament_lv5, place_kind::tournament, 5, place_statuses::locked},
    {place_tournament_lv3, place_kind::tournament, 3, place_statuses::locked},
    {place_strong_habitat, place_kind::strong_habitat, 1, place_statuses::open},
    {place_habitat_lv3_east, place_kind::habitat, 3, place_statuses::locked},
    {place_tournament_lv1, place_kind::tournament, 1, place_statuses::not_cleared},
    {place_tournament_lv4, place_kind::tournament, 4, place_statuses::locked},
    {place_colosseum, place_kind::colosseum, 5, place_statuses::open},
    {place_final_battle, place_kind::final_battle, 6, place_statuses::open},
    {place_champion_battle, place_kind::decisive_battle, 6, ""},
};

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view place_kind_text(place_kind kind) {
  switch (kind) {
    case place_kind::habitat:
      return "モンスター生息地";
    case place_kind::weak_habitat:
      return "モンスター生息地(弱)";
    case place_kind::strong_habitat:
      return "モンスター生息地(強)";
    case place_kind::tournament:
      return "トーナメント";
    case place_kind::colosseum:
      return "コロシアム";
    case place_kind::final_battle:
      return "最終決戦";
    case place_kind::decisive_battle:
      return "決戦";
    case place_kind::none:
      break;
  }
  return {};
}

std::optional<place_number> place_numbered(int n) {
  // A negative n turns into a huge size_t and matches no row, so it gives none like any other
  // unnamed number.
  for (const start_row& row : start_rows)
    if (index_of(row.place) == static_cast<size_t>(n)) return row.place;
  return std::nullopt;
}

bool is_habitat(place_kind kind) {
  return kind == place_kind::habitat || kind == place_kind::weak_habitat ||
         kind == place_kind::strong_habitat;
}

void init_places(place_table& places, uint8_t& breeder_level) {
  breeder_level = 1;
  // Clears the numbers that no row fills, leaving them with kind none, level 0 and an empty
  // status, even when the table was used before.
  places = place_table{};
  for (const start_row& row : start_rows) {
    places.place_level[index_of(row.place)] = row.level;
    places.place_kind[index_of(row.place)] = row.kind;
    places.place_status[index_of(row.place)] = row.status;
  }
}

void apply_place_statuses(place_table& places, uint8_t level) {
  for (int p = 0; p < main_island_places; ++p) {
    const uint8_t need = places.place_level[p];
    if (places.place_kind[p] == place_kind::tournament) {
      // A tournament counts as cleared once the breeder level has passed its own: at level 3,
      // tournament 2 is cleared, 3 is not cleared and 4 is locked.
      places.place_status[p] = need > level    ? place_statuses::locked
                               : need == level ? place_statuses::not_cleared
                                               : place_statuses::cleared;
    } else {
      // Habitats open at their own level and stay open: at level 3 both level 3 habitats are open
      // and the level 4 one is locked.
      places.place_status[p] = need <= level ? place_statuses::open : place_statuses::locked;
    }
  }
}

}  // namespace core
