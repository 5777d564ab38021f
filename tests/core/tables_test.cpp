// Tests of the species, technique and learnset tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "core/game.h"
#include "core/learnset_table.h"
#include "core/species_sizes.h"
#include "core/species_table.h"
#include "core/technique_table.h"

namespace core {
namespace {

// Checks the species, technique and learnset tables against facts written out again here, so an
// accidental edit to a row shows up as a mismatch. The lookups are also tried with ids as extreme
// as INT_MIN and INT_MAX, where they must yield an empty row or list. The tables constrain one
// another too: an evolution must lead to a filled species, and a learnset entry must name a filled
// technique. Both is_empty_row overloads look at the numbers as well as the name, so a nameless
// row with leftover values does not pass as empty.
bool is_empty_row(const species_entry& e) {
  return e.name.empty() && e.base_max_hp == 0 && e.base_attack == 0 && e.base_defence == 0 &&
         e.base_intelligence == 0 && e.base_dexterity == 0 && e.base_luck == 0 && e.base_exp == 0 &&
         e.evolution_level == 0 && e.evolves_into == 0 && e.sprite_width == 0 && e.sprite_height == 0 &&
         e.exp_growth_x100 == 0;
}

bool is_empty_row(const technique_entry& t) {
  return t.name.empty() && t.accuracy == 0 && t.power == 0 && t.description.empty() && t.attribute == 0 &&
         t.effect == 0 && t.last_frame == 0;
}

// A row counts as filled when it has a name. Ids come out in ascending order, which lets a caller
// compare the result directly with an ordered list.
std::vector<int> filled_species() {
  std::vector<int> ids;
  for (int id = 0; id < species_table_rows; ++id)
    if (!species_table[id].name.empty()) ids.push_back(id);
  return ids;
}

TEST(species_table, holds_110_species_and_empty_rows_elsewhere) {
  std::vector<int> expected;
  // Ids 62 and 64 are gaps in the numbering, so 112 candidates leave 110 species. Code that walks
  // the ids must expect empty rows in the middle.
  for (int id = 1; id <= 112; ++id)
    if (id != 62 && id != 64) expected.push_back(id);
  EXPECT_EQ(filled_species(), expected);

  // Mixes row 0 and the two gaps with ids beyond the last species, so species_of has to handle any
  // int, not just a valid index.
  for (int id : {0, 62, 64, -1, 113, 1000, INT_MIN, INT_MAX}) EXPECT_TRUE(is_empty_row(species_of(id))) << id;
  for (int id : expected) {
    const species_entry& e = species_of(id);
    // Comparing addresses shows that species_of returns the table's own row and not a copy.
    EXPECT_EQ(&e, &species_table[id]);
    EXPECT_GT(e.base_max_hp, 0) << id;
    EXPECT_GT(e.sprite_width, 0) << id;
    EXPECT_GT(e.sprite_height, 0) << id;
    EXPECT_GE(e.exp_growth_x100, 100) << id;
    EXPECT_LE(e.exp_growth_x100, 160) << id;
    // Level and target must be both zero or both set; a row with only one of them would describe
    // half an evolution.
    EXPECT_EQ(e.evolution_level == 0, e.evolves_into == 0) << id;
  }
  EXPECT_EQ(species_table[104].name, "ガイドン");
}

TEST(species_table, the_named_species_are_the_rows_the_rules_mean) {
  // Each named constant is checked through the row it selects, so moving a species without
  // updating its constant fails here.
  EXPECT_EQ(species_of(guide_true_form).name, "ガイドン");
  EXPECT_EQ(species_of(guide_true_form).sprite_width, 91);  // the boss portrait's 91 x 85
  EXPECT_EQ(species_of(guide_true_form).sprite_height, 85);
  EXPECT_EQ(species_of(jackpot_species).name, "ぷにょキング");
  EXPECT_EQ(species_of(jackpot_species).base_exp, 10000000);
  EXPECT_EQ(species_of(colosseum_last_opponent).name, "アルティヴァース");
}

TEST(species_table, evolution_lines) {
  // from, level, into
  const std::set<std::tuple<int, int, int>> lines = {
      {1, 11, 2},   {3, 7, 4},     {4, 17, 5},     {7, 14, 8},     {12, 28, 101}, {14, 26, 40}, {15, 9, 16},
      {17, 6, 18},  {21, 10, 22},  {24, 26, 25},   {26, 8, 27},    {28, 10, 29},  {32, 26, 33}, {36, 26, 37},
      {41, 21, 42}, {43, 19, 44},  {47, 17, 48},   {49, 26, 50},   {51, 15, 52},  {53, 26, 54}, {55, 27, 56},
      {57, 16, 58}, {59, 13, 60},  {68, 16, 69},   {71, 40, 105},  {72, 25, 73},  {74, 25, 75}, {75, 10, 76},
      {77, 16, 78}, {81, 12, 102}, {82, 12, 83},   {84, 12, 85},   {86, 12, 87},  {88, 14, 89}, {90, 12, 91},
      {92, 14, 93}, {99, 11, 100}, {106, 13, 107}, {107, 16, 108}, {109, 15, 110}};
  std::set<std::tuple<int, int, int>> found;
  std::set<int> involved;
  for (int id : filled_species()) {
    const species_entry& e = species_table[id];
    // Level 0 marks a species that does not evolve. Without this skip its target 0 would be
    // recorded and the name check below would fail on the empty row.
    if (e.evolution_level == 0) continue;
    found.insert({id, e.evolution_level, e.evolves_into});
    // Both ends of each line go into a set, so a middle form counts once: 3 to 4 to 5 adds three
    // ids, not four.
    involved.insert(id);
    involved.insert(e.evolves_into);
    EXPECT_FALSE(species_of(e.evolves_into).name.empty()) << id;
  }
  EXPECT_EQ(found, lines);
  // The 40 lines have 80 ends, but 4, 75 and 107 are each both a target and a source, which leaves
  // 77 distinct species. The other 33 of the 110 take no part in evolution.
  EXPECT_EQ(filled_species().size() - involved.size(), 33u);
}

TEST(species_table, experience_values) {
  // Only these need more than 16 bits.
  const std::map<int, int32_t> large = {
      {25, 52000}, {33, 50000}, {37, 85000},  {40, 138000},   {50, 50000},  {54, 60000},    {56, 60000},
      {73, 45000}, {75, 60000}, {76, 820000}, {97, 10000000}, {101, 99000}, {105, 5000000}, {108, 110000}};
  std::map<int, int32_t> found;
  std::set<int> zero_exp, flat_growth;
  for (int id : filled_species()) {
    const species_entry& e = species_table[id];
    // The limit is the signed one, 32767, so 45000 is listed although it would fit an unsigned
    // 16-bit field.
    if (e.base_exp > INT16_MAX) found[id] = e.base_exp;
    if (e.base_exp == 0) zero_exp.insert(id);
    if (e.exp_growth_x100 == 100) flat_growth.insert(id);
  }
  EXPECT_EQ(found, large);
  EXPECT_EQ(zero_exp, (std::set<int>{94, 95, 96, 104}));
  // Differs from the zero-experience set only by 97, which has flat growth but a base experience
  // of 10000000.
  EXPECT_EQ(flat_growth, (std::set<int>{94, 95, 96, 97, 104}));
  // Growth factors are held as hundredths: 1.1 and 1.58 must not become 11 or 1.
  EXPECT_EQ(species_of(1).exp_growth_x100, 110);
  EXPECT_EQ(species_of(5).exp_growth_x100, 158);
  EXPECT_EQ(species_of(80).exp_growth_x100, 160);
}

TEST(species_table, sheet_sizes) {
  // The three species whose sheet width differs from their sprite_width: 80 against 89, 78 against
  // 94 and 32 against 33. Code that cuts pictures from a sheet cannot treat the two widths as
  // equal.
  const std::map<int, int> narrow = {{58, 80}, {87, 78}, {92, 32}};
  EXPECT_EQ(species_of(58).sprite_width, 89);
  EXPECT_EQ(species_of(87).sprite_width, 94);
  EXPECT_EQ(species_of(92).sprite_width, 33);
  // Runs one step past each end of the table, so the size helpers are also tested out of range,
  // where the empty row makes the expected sizes 0.
  for (int id = -1; id <= species_table_rows; ++id) {
    const species_entry& e = species_of(id);
    EXPECT_EQ(species_has_sheet(id), !e.name.empty()) << id;
    EXPECT_EQ(species_sprite_height(id), e.sprite_height) << id;
    const auto n = narrow.find(id);
    EXPECT_EQ(species_sheet_width(id), n == narrow.end() ? e.sprite_width : n->second) << id;
  }
}

TEST(species_table, awkward_names) {
  EXPECT_EQ(species_of(1).name, "ぷにょ");
  EXPECT_EQ(species_of(97).name, "ぷにょキング");
  EXPECT_EQ(species_of(102).name, "ガルーフ大佐");
  EXPECT_EQ(species_of(103).name, "アルティヴァース");
  EXPECT_EQ(species_of(103).sprite_width, 184);
}

TEST(learnset_table, lists_are_well_formed) {
  // A set, because many species may share a technique and each should count once towards the
  // total.
  std::set<int> taught;
  for (int id = 0; id < species_table_rows; ++id) {
    const auto list = learnset_of(id);
    if (species_table[id].name.empty()) {
      EXPECT_TRUE(list.empty()) << id;
      // An empty row must have an empty list, so the minimum of two pairs below does not apply to
      // it.
      continue;
    }
    EXPECT_GE(list.size(), 2u) << id;
    EXPECT_LE(list.size(), 12u) << id;
    int previous = 0;
    for (const learnset_pair& p : list) {
      // With previous starting at 0, the first level must be at least 1 and each later one
      // strictly higher. No species can therefore have two techniques at the same level.
      EXPECT_GT(p.learn_level, previous) << id;
      EXPECT_LE(p.learn_level, 100) << id;
      EXPECT_FALSE(technique_of(p.technique_id).name.empty()) << id << " " << p.technique_id;
      previous = p.learn_level;
      taught.insert(p.technique_id);
    }
  }
  EXPECT_EQ(taught.size(), 156u);  // every technique is learnable somewhere
  for (int id : {-1, 113, INT_MIN, INT_MAX}) EXPECT_TRUE(learnset_of(id).empty()) << id;
}

TEST(learnset_table, first_pair_levels) {
  // Lists the species whose first technique comes later than level 1; any filled species not named
  // here must start at 1.
  std::map<int, int> late_start;
  for (int id : {16, 25, 40, 48, 50, 52, 60, 75, 78, 83, 91, 100, 101, 108}) late_start[id] = 2;
  for (int id : {4, 27, 54, 69, 87, 110}) late_start[id] = 3;
  late_start[105] = 4;
  for (int id : filled_species()) {
    const auto n = late_start.find(id);
    // Indexing the first pair relies on the list not being empty, which lists_are_well_formed
    // checks for every filled species.
    EXPECT_EQ(learnset_of(id)[0].learn_level, n == late_start.end() ? 1 : n->second) << id;
  }
  for (int starter : {82, 84, 86, 88}) {
    EXPECT_EQ(learnset_of(starter)[0].learn_level, 1);
    EXPECT_EQ(learnset_of(starter)[0].technique_id, 1);
  }
}

TEST(learnset_table, cells_by_column) {
  // The longest list, species 45, has 12 pairs: its last technique sits in column 23.
  EXPECT_EQ(learnset_of(45).size(), 12u);
  // Columns alternate: pair k has its level in column 2k and its technique in 2k + 1. Pair 11, the
  // last one here, is therefore read from columns 22 and 23.
  EXPECT_EQ(learnset_cell(45, 0), 1);
  EXPECT_EQ(learnset_cell(45, 1), 27);
  EXPECT_EQ(learnset_cell(45, 22), 50);
  EXPECT_EQ(learnset_cell(45, 23), 153);
  EXPECT_EQ(learnset_cell(45, 24), 0);
  EXPECT_EQ(learnset_cell(45, 25), 0);

  // Every pair of every list reads back through its two columns, and the list ends with a 0.
  for (int id : filled_species()) {
    const auto list = learnset_of(id);
    for (std::size_t k = 0; k < list.size(); ++k) {
      EXPECT_EQ(learnset_cell(id, static_cast<int>(2 * k)), list[k].learn_level);
      EXPECT_EQ(learnset_cell(id, static_cast<int>(2 * k + 1)), list[k].technique_id);
    }
    // This is the technique column just after the last pair, for example column 25 for a list of
    // 12. A 0 there can serve as the end mark when walking the columns.
    EXPECT_EQ(learnset_cell(id, static_cast<int>(2 * list.size() + 1)), 0) << id;
  }

  // Cells never written, and anything out of range, read 0.
  for (auto [species, column] : {std::pair{1, 100},
                                 {1, 99},
                                 {1, -1},
                                 {1, 101},
                                 {1, INT_MAX},
                                 {1, INT_MIN},
                                 {0, 1},
                                 {62, 1},
                                 {64, 0},
                                 {-1, 1},
                                 {113, 1},
                                 {INT_MIN, 1}})
    EXPECT_EQ(learnset_cell(species, column), 0) << species << " " << column;
}

TEST(learnset_table, guide_true_form_lists_one_technique_twice) {
  const auto list = learnset_of(104);
  std::vector<std::pair<int, int>> pairs;
  // Copied into std::pair so the whole list can be compared at once. Technique 149 appears at
  // levels 2 and 3, which is valid because only the levels have to be distinct; removing the
  // repeat would fail this test.
  for (const learnset_pair& p : list) pairs.emplace_back(p.learn_level, p.technique_id);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 152}, {2, 149}, {3, 149}, {4, 146}, {5, 151}}));
  // Learned only at the level cap.
  EXPECT_EQ(learnset_of(97).back().learn_level, 100);
  EXPECT_EQ(learnset_of(97).back().technique_id, 145);
}

TEST(technique_table, holds_156_techniques_and_empty_rows_elsewhere) {
  for (int id = 1; id <= 156; ++id) {
    const technique_entry& t = technique_of(id);
    // As with species, the lookup must hand back the table's own row.
    EXPECT_EQ(&t, &technique_table[id]);
    EXPECT_FALSE(t.name.empty()) << id;
    EXPECT_FALSE(t.description.empty()) << id;
    EXPECT_GE(t.accuracy, 5) << id;
    EXPECT_LE(t.accuracy, 100) << id;
    // Relies on get_attribute_name giving an empty string for a code it does not know, which the
    // attribute_names test checks.
    EXPECT_FALSE(get_attribute_name(t.attribute).empty()) << id;
    EXPECT_GE(t.last_frame, 1) << id;
  }
  for (int id : {0, 157, 999, 1000, -1, INT_MIN, INT_MAX}) EXPECT_TRUE(is_empty_row(technique_of(id))) << id;
}

TEST(technique_table, effect_codes_in_use) {
  std::set<int> used;
  for (int id = 1; id <= 156; ++id) used.insert(technique_of(id).effect);
  std::set<int> expected;
  // Codes 1 to 36 without 8, 19 and 20 make the 33 in use. A technique given one of the three
  // unused codes fails the comparison.
  for (int c = 1; c <= 36; ++c)
    if (c != 8 && c != 19 && c != 20) expected.insert(c);
  EXPECT_EQ(used.size(), 33u);
  EXPECT_EQ(used, expected);
  EXPECT_EQ(effect_unstable_damage, 36);
  EXPECT_EQ(effect_hp_scaled, 21);
}

TEST(technique_table, power_and_effect_facts) {
  std::set<int> zero_power, instant_kill;
  // Starts at the empty row 0, whose power is 0, so the first technique with any power replaces
  // it. The strict comparison keeps the lowest id on a tie.
  int strongest = 0;
  for (int id = 1; id <= 156; ++id) {
    const technique_entry& t = technique_of(id);
    if (t.power == 0) zero_power.insert(id);
    if (t.effect == effect_instant_kill) instant_kill.insert(id);
    if (t.power > technique_of(strongest).power) strongest = id;
    // Only status-setting effects and instant kills have no power.
    const bool powerless = t.effect == effect_poison || t.effect == effect_darkness ||
                           t.effect == effect_burn || t.effect == effect_sleep ||
                           t.effect == effect_paralysis || t.effect == effect_confusion ||
                           t.effect == effect_instant_kill;
    // Comparing the two booleans tests both directions: a status effect with power fails, and so
    // does a damaging effect without it.
    EXPECT_EQ(t.power == 0, powerless) << id;
  }
  // Of these 15 ids, three are the instant kills below and the other 12 set a status.
  EXPECT_EQ(zero_power, (std::set<int>{26, 35, 36, 58, 67, 68, 73, 88, 94, 96, 105, 136, 138, 139, 140}));
  EXPECT_EQ(instant_kill, (std::set<int>{88, 136, 140}));
  EXPECT_EQ(technique_of(88).accuracy, 5);
  EXPECT_EQ(technique_of(136).accuracy, 15);
  EXPECT_EQ(technique_of(140).accuracy, 50);
  EXPECT_EQ(strongest, 145);
  EXPECT_EQ(technique_of(145).power, 600);

  // A stage-lowering technique classed as a raise.
  EXPECT_EQ(technique_of(28).attribute, raise);
  EXPECT_EQ(get_attribute_name(technique_of(28).attribute), "上昇");
  EXPECT_EQ(technique_of(28).effect, effect_lower_defence);
  EXPECT_EQ(technique_of(28).power, 5);
}

TEST(technique_table, last_frames_of_odd_strips) {
  const std::map<int, int> last_frames = {{28, 9},   {44, 10},  {66, 16},  {85, 5},   {87, 10},
                                          {88, 18},  {98, 15},  {106, 10}, {114, 12}, {117, 9},
                                          {122, 10}, {133, 10}, {140, 19}, {142, 20}, {144, 8},
                                          {146, 8},  {149, 8},  {150, 15}, {151, 14}};
  // Only the listed techniques are pinned to an exact value; for the rest, the earlier test merely
  // requires a last frame of at least 1.
  for (auto [id, last] : last_frames) EXPECT_EQ(technique_of(id).last_frame, last) << id;
}

TEST(technique_table, attribute_names) {
  const std::map<int, std::string_view> names = {
      {physical, "物理攻撃"}, {magic, "魔法攻撃"}, {semi_magic, "半魔法攻撃"},
      {healing, "回復"},      {raise, "上昇"},     {lower, "下降"}};
  // Sweeps past the named codes as well, and a code without an entry in the map must give an empty
  // string.
  for (int code = -1; code <= 8; ++code) {
    const auto n = names.find(code);
    EXPECT_EQ(get_attribute_name(code), n == names.end() ? "" : n->second) << code;
  }
  EXPECT_EQ(get_attribute_name(INT_MIN), "");
}

TEST(technique_table, awkward_texts) {
  EXPECT_EQ(technique_of(140).name, "帰れ！");  // full-width exclamation mark
  EXPECT_EQ(technique_of(91).description, "残りＨＰが高いほど強くなる");
  EXPECT_EQ(technique_of(22).description, "自分のＨＰを回復する");
  EXPECT_EQ(technique_of(106).description, "自分のＨＰを回復させる");
  EXPECT_EQ(technique_of(151).name, "殲滅斬月刀");
  // This text and that of 147 differ in a single character, 限 against 極, and each is pinned as
  // stored. The two healing texts above are likewise close but not equal, so none of them can be
  // merged.
  EXPECT_EQ(technique_of(151).description, "究限のダメージを与える");
  EXPECT_EQ(technique_of(147).description, "究極のダメージを与える");
  EXPECT_EQ(technique_of(146).name, "舞桜");
}

}  // namespace
}  // namespace core
