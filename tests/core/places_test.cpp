// Tests of the places' start values and their status at every breeder level.
#include "core/places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

namespace core {
namespace {

// Checks the place table against expected rows written out by hand: the state right after
// init_places, the statuses apply_place_statuses gives at each breeder level, and the differences
// between one level and the next. Each test gets its table from fresh(), so none depends on what
// another left behind. Statuses are compared as text, so these strings must match the stored ones
// character for character.
constexpr const char* L = "進行不可能";
constexpr const char* O = "進行可能";
constexpr const char* N = "未クリア";
constexpr const char* C = "クリア";

// Statuses of places 0..11 for breeder levels 1..6.
const std::array<std::array<const char*, 12>, 6> status_by_level = {{
    {L, L, L, L, O, L, L, L, O, L, N, L},
    {L, L, L, N, O, O, L, L, O, L, C, L},
    {O, L, L, C, O, O, L, N, O, O, C, L},
    {O, L, O, C, O, O, L, C, O, O, C, N},
    {O, O, O, C, O, O, N, C, O, O, C, C},
    {O, O, O, C, O, O, C, C, O, O, C, C},
}};

// The level starts at 0 so that reading 1 afterwards proves init_places wrote it. The check is
// non-fatal, so a table is returned even when it fails.
place_table fresh() {
  place_table places;
  uint8_t breeder_level = 0;
  init_places(places, breeder_level);
  EXPECT_EQ(breeder_level, 1);
  return places;
}

TEST(places, start_values) {
  struct row {
    const char* kind;
    int level;
    const char* status;
  };
  // Lists only the numbers that name a place. The others, such as 14 to 19, are expected to have
  // an empty kind, level 0 and an empty status.
  const std::map<int, row> rows = {
      {0, {"モンスター生息地", 3, L}},
      {1, {"モンスター生息地", 5, L}},
      {2, {"モンスター生息地", 4, L}},
      {3, {"トーナメント", 2, L}},
      {4, {"モンスター生息地(弱)", 1, O}},
      {5, {"モンスター生息地", 2, L}},
      {6, {"トーナメント", 5, L}},
      {7, {"トーナメント", 3, L}},
      {8, {"モンスター生息地(強)", 1, O}},
      {9, {"モンスター生息地", 3, L}},
      {10, {"トーナメント", 1, N}},
      {11, {"トーナメント", 4, L}},
      {12, {"コロシアム", 5, O}},
      {13, {"最終決戦", 6, O}},
      {20, {"決戦", 6, ""}},
  };
  const place_table places = fresh();
  for (int p = 0; p < place_count; ++p) {
    const auto r = rows.find(p);
    const row want = r == rows.end() ? row{"", 0, ""} : r->second;
    EXPECT_EQ(place_kind_text(places.place_kind[p]), want.kind) << p;
    EXPECT_EQ(places.place_level[p], want.level) << p;
    EXPECT_EQ(places.place_status[p], want.status) << p;
    // Only a number that names a place converts to one.
    const std::optional<place_number> named = place_numbered(p);
    // Both directions are tested: 13 has a row and must convert, 14 has none and must not.
    ASSERT_EQ(named.has_value(), r != rows.end()) << p;
    if (named) {
      EXPECT_EQ(index_of(*named), static_cast<size_t>(p));
    }
  }
  for (int outside : {-1, place_count, 255}) EXPECT_FALSE(place_numbered(outside).has_value()) << outside;
}

TEST(places, status_rule_for_every_level) {
  for (int level = 1; level <= 9; ++level) {
    // Start from the opposite end so every status must be rewritten.
    place_table places = fresh();
    apply_place_statuses(places, level <= 3 ? 6 : 1);
    apply_place_statuses(places, static_cast<uint8_t>(level));
    // Level 1 reads row 0, and levels 7 to 9 are clamped to row 5, so they must look exactly like
    // level 6.
    const auto& want = status_by_level[std::min(level, 6) - 1];
    for (int p = 0; p < main_island_places; ++p)
      EXPECT_EQ(places.place_status[p], want[p]) << "level " << level << " place " << p;
    // Places 12, 13 and 20 have no column in status_by_level; they keep their start status at
    // every level.
    EXPECT_EQ(places.place_status[12], O);
    EXPECT_EQ(places.place_status[13], O);
    EXPECT_EQ(places.place_status[20], "");
  }
  // A new game already shows the level-1 statuses.
  const place_table start = fresh();
  for (int p = 0; p < main_island_places; ++p) EXPECT_EQ(start.place_status[p], status_by_level[0][p]) << p;
}

TEST(places, each_tournament_win_changes_exactly_these_places) {
  // Keyed by the level just reached, with only the statuses that differ from the level before.
  // Level 7 is empty because nothing changes after 6.
  const std::map<int, std::map<int, std::string>> changes = {
      {2, {{3, N}, {5, O}, {10, C}}},
      {3, {{0, O}, {3, C}, {7, N}, {9, O}}},
      {4, {{2, O}, {7, C}, {11, N}}},
      {5, {{1, O}, {6, N}, {11, C}}},
      {6, {{6, C}}},
      {7, {}},
  };
  place_table places = fresh();
  // The map iterates in ascending order and the same table is carried along, so each pass compares
  // a level with its predecessor, beginning from the level 1 of a new game.
  for (const auto& [level, changed] : changes) {
    const place_table before = places;
    apply_place_statuses(places, static_cast<uint8_t>(level));
    std::map<int, std::string> found;
    for (int p = 0; p < place_count; ++p) {
      EXPECT_EQ(places.place_kind[p], before.place_kind[p]);
      EXPECT_EQ(places.place_level[p], before.place_level[p]);
      if (places.place_status[p] != before.place_status[p]) found[p] = places.place_status[p];
    }
    // Comparing whole maps catches an unexpected change as well as a missing one.
    EXPECT_EQ(found, changed) << "level " << level;
  }
}

}  // namespace
}  // namespace core
