#include "core/places.h"

namespace core {

namespace {

struct start_row {
  uint8_t place;
  const char* kind;
  uint8_t level;
  const char* status;
};

constexpr start_row start_rows[] = {
    {0, place_kinds::habitat, 3, place_statuses::locked},
    {1, place_kinds::habitat, 5, place_statuses::locked},
    {2, place_kinds::habitat, 4, place_statuses::locked},
    {3, place_kinds::tournament, 2, place_statuses::locked},
    {4, place_kinds::weak_habitat, 1, place_statuses::open},
    {5, place_kinds::habitat, 2, place_statuses::locked},
    {6, place_kinds::tournament, 5, place_statuses::locked},
    {7, place_kinds::tournament, 3, place_statuses::locked},
    {8, place_kinds::strong_habitat, 1, place_statuses::open},
    {9, place_kinds::habitat, 3, place_statuses::locked},
    {10, place_kinds::tournament, 1, place_statuses::not_cleared},
    {11, place_kinds::tournament, 4, place_statuses::locked},
    {12, place_kinds::colosseum, 5, place_statuses::open},
    {13, place_kinds::final_battle, 6, place_statuses::open},
    {20, place_kinds::decisive_battle, 6, ""},
};

}  // namespace

void init_places(place_table& places, uint8_t& breeder_level) {
  breeder_level = 1;
  places = place_table{};
  for (const start_row& row : start_rows) {
    places.place_level[row.place] = row.level;
    places.place_kind[row.place] = row.kind;
    places.place_status[row.place] = row.status;
  }
}

void apply_place_statuses(place_table& places, uint8_t level) {
  for (int p = 0; p <= 11; ++p) {
    const uint8_t need = places.place_level[p];
    if (places.place_kind[p] == place_kinds::tournament) {
      places.place_status[p] = need > level    ? place_statuses::locked
                               : need == level ? place_statuses::not_cleared
                                               : place_statuses::cleared;
    } else {
      places.place_status[p] = need <= level ? place_statuses::open : place_statuses::locked;
    }
  }
}

}  // namespace core
