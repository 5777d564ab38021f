// The places' fixed kinds and levels, and their status from the breeder level.
#include "core/places.h"

namespace core {

namespace {

struct start_row {
  uint8_t place;
  place_kind kind;
  uint8_t level;
  const char* status;
};

constexpr start_row start_rows[] = {
    {0, place_kind::habitat, 3, place_statuses::locked},
    {1, place_kind::habitat, 5, place_statuses::locked},
    {2, place_kind::habitat, 4, place_statuses::locked},
    {3, place_kind::tournament, 2, place_statuses::locked},
    {4, place_kind::weak_habitat, 1, place_statuses::open},
    {5, place_kind::habitat, 2, place_statuses::locked},
    {6, place_kind::tournament, 5, place_statuses::locked},
    {7, place_kind::tournament, 3, place_statuses::locked},
    {8, place_kind::strong_habitat, 1, place_statuses::open},
    {9, place_kind::habitat, 3, place_statuses::locked},
    {10, place_kind::tournament, 1, place_statuses::not_cleared},
    {11, place_kind::tournament, 4, place_statuses::locked},
    {12, place_kind::colosseum, 5, place_statuses::open},
    {13, place_kind::final_battle, 6, place_statuses::open},
    {20, place_kind::decisive_battle, 6, ""},
};

}  // namespace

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

bool is_habitat(place_kind kind) {
  return kind == place_kind::habitat || kind == place_kind::weak_habitat ||
         kind == place_kind::strong_habitat;
}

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
  for (int p = 0; p < main_island_places; ++p) {
    const uint8_t need = places.place_level[p];
    if (places.place_kind[p] == place_kind::tournament) {
      places.place_status[p] = need > level    ? place_statuses::locked
                               : need == level ? place_statuses::not_cleared
                                               : place_statuses::cleared;
    } else {
      places.place_status[p] = need <= level ? place_statuses::open : place_statuses::locked;
    }
  }
}

}  // namespace core
