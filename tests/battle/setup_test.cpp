// Tests of setting battles up: generated opponents, and each place's kind, music and opponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "battle/battle_setup.h"
#include "battle_fixture.h"
#include "core/learnset_table.h"
#include "core/services.h"

namespace {

using battle::battle_kind;
using battle_test::battle_scenario;
using battle_test::make_monster;

// The expected arrays below must list their values in this order, attack, defence, intelligence,
// dexterity, luck, because the arrays are compared position by position.
std::array<int, 5> abilities(const core::enemy_record& e) {
  return {e.attack, e.defence, e.intelligence, e.dexterity, e.luck};
}

// generate_enemy works from the level already stored in the enemy record, so these tests set the
// level before the call. At level 1 there is no level to gain from, which leaves the plain base
// values of the species.
TEST(generate_enemy, a_level_one_opponent_has_its_base_values_and_draws_nothing) {
  for (int species : {1, 10, 96, 104, 112}) {
    battle_scenario s;
    s.g.random.seed(42);
    s.b.enemy.level = 1;
    battle::generate_enemy(s.g, s.b, static_cast<int16_t>(species));
    const core::species_entry& e = core::species_of(species);
    EXPECT_EQ(s.b.enemy.species, species);
    EXPECT_EQ(s.b.enemy.max_hp, e.base_max_hp) << species;
    EXPECT_EQ(s.b.enemy_hp, e.base_max_hp) << species;
    EXPECT_EQ(abilities(s.b.enemy), (std::array<int, 5>{e.base_attack, e.base_defence, e.base_intelligence,
                                                        e.base_dexterity, e.base_luck}))
        << species;
    // A second generator with the same seed stands where the first one started. If their next
    // draws agree, generate_enemy consumed nothing; even one unused draw in there would shift the
    // results that follow it.
    core::random_source fresh;
    fresh.seed(42);
    EXPECT_EQ(s.g.random.draw(), fresh.draw()) << "a level-1 opponent made a draw";
  }
}

TEST(generate_enemy, gains_go_by_rank_with_ties_in_column_order_and_draw_in_rank_order) {
  // Species 1: attack 8, defence 10, intelligence 1, dexterity 8, luck 7. Defence ranks first;
  // attack and dexterity tie, and attack, the earlier column, takes the better rank.
  battle_scenario s;
  s.g.random.seed(7);
  s.b.enemy.level = 6;
  battle::generate_enemy(s.g, s.b, 1);

  core::random_source r;
  r.seed(7);
  // Replays one ability's gains for levels 2 to 6: five draws, each below the multiplier, with the
  // addend added every time. With (2, 3) a level gives 3 or 4, so defence ends between 10 + 15 =
  // 25 and 10 + 20 = 30.
  auto gains = [&r](int multiplier, int addend) {
    int sum = 0;
    for (int lv = 2; lv <= 6; ++lv) sum += static_cast<int>(r.choose(multiplier)) + addend;
    return sum;
  };
  // The order of these statements is the order of the draws: all five levels of one ability come
  // before the next ability starts, from the best rank down, with max HP last. Swapping two of
  // them would give each the other's random numbers.
  const int defence = gains(2, 3) + 10;
  const int attack = gains(3, 2) + 8;
  const int dexterity = gains(4, 0) + 8;
  const int luck = gains(2, 0) + 7;
  const int intelligence = gains(2, 0) + 1;
  const int max_hp = gains(4, 3) + 28;
  // The values go back into column order here, so dexterity, drawn third, stands fourth.
  EXPECT_EQ(abilities(s.b.enemy), (std::array<int, 5>{attack, defence, intelligence, dexterity, luck}));
  EXPECT_EQ(s.b.enemy.max_hp, max_hp);
  EXPECT_EQ(s.b.enemy_hp, max_hp);
  EXPECT_EQ(s.g.random.draw(), r.draw()) << "the draws did not end with the max HP";
}

TEST(generate_enemy, techniques_are_listed_newest_first) {
  struct row {
    int species, level;
    std::vector<int> techniques;
  };
  const std::vector<row> rows = {
      {6, 36, {57, 61, 42, 73, 84, 5, 4, 101}},  // more than five: the battle uses the first five
      {104, 75, {151, 146, 149, 149, 152}},      // one technique at two levels takes two slots
      {111, 60, {128, 80, 73, 57, 58}},          // a pair above the level stays out
      {16, 1, {}},                               // a list that starts at level 2
  };
  for (const row& r : rows) {
    battle_scenario s;
    s.b.enemy.level = static_cast<int16_t>(r.level);
    battle::generate_enemy(s.g, s.b, static_cast<int16_t>(r.species));
    // A 0 marks an unused slot, so only the filled slots are collected, in slot order.
    std::vector<int> got;
    for (int16_t t : s.b.enemy.technique)
      if (t != 0) got.push_back(t);
    EXPECT_EQ(got, r.techniques) << "species " << r.species;
    // The slot right after the last technique must be empty, which also catches a single gap that
    // the filtered list hides. The row with eight techniques reads index 8, so the record needs at
    // least nine slots.
    EXPECT_EQ(s.b.enemy.technique[r.techniques.size()], 0);
  }
}

TEST(sort_descending, sorts_any_order_with_ties) {
  const std::vector<std::array<int16_t, 5>> lists = {
      {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {8, 10, 1, 8, 7}, {3, 3, 3, 3, 3}, {-2, 7, 0, 7, -2}};
  for (std::array<int16_t, 5> list : lists) {
    std::array<int16_t, 5> expected = list;
    std::sort(expected.begin(), expected.end(), std::greater<>());
    // Both bounds are inclusive: 0 and 4 cover all five elements, and {1, 2, 3, 4, 5} comes out
    // right only if index 4 takes part in the sort.
    battle::sort_descending(list, 0, 4);
    EXPECT_EQ(list, expected);
  }
}

TEST(battle_setup, kind_background_music_and_first_opponent_follow_the_place) {
  struct row {
    int place;
    battle_kind kind;
    const char* background;
    const char* music;
    int species, level;  // 0: a wild draw
  };
  const std::vector<row> rows = {
      {4, battle_kind::battle_wild, "pic_back1", "Music/2.mp3", 0, 0},
      {1, battle_kind::battle_wild, "pic_back5", "Music/2.mp3", 0, 0},
      {10, battle_kind::battle_tournament, "pic_back_tournament", "Music/3.mp3", 21, 10},
      {6, battle_kind::battle_tournament, "pic_back_tournament", "Music/3.mp3", 63, 44},
      {20, battle_kind::battle_tournament, "pic_back_tournament", "Music/5.mp3", 94, 57},
      {12, battle_kind::battle_colosseum, "pic_back_colosseum", "Music/6.mp3", 1, 1},
      {13, battle_kind::battle_final, "pic_back_decisive", "Music/8.mp3", 104, 75},
  };
  for (const row& r : rows) {
    battle_scenario s;
    // Every background its own colour, to see which one the window shows.
    uint8_t shade = 10;
    // This has to happen before set_up, which puts the background into the battle window. The
    // pictures differ only in red, 10 for the first, 11 for the next and so on, so the single
    // pixel at (5, 5) tells them apart.
    for (auto& [name, picture] : s.g.pics.pic_back)
      picture = platform::surface(730, 594, platform::rgb(shade++, 0, 0));
    s.set_up(r.place);
    EXPECT_EQ(s.b.kind, r.kind) << r.place;
    EXPECT_EQ(s.g.frm_battle().at(5, 5), s.g.pics.pic_back[r.background].at(5, 5)) << r.place;
    EXPECT_EQ(s.b.battle_music, r.music) << r.place;
    // A wild opponent depends on the seed, so for those rows only the agreement between the two
    // species fields is checked further down.
    if (r.species != 0) {
      EXPECT_EQ(s.b.enemy_species, r.species) << r.place;
      EXPECT_EQ(s.b.enemy.level, r.level) << r.place;
    }
    EXPECT_EQ(s.b.enemy.species, s.b.enemy_species);
    EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), std::vector<std::string>{"Music/1.mp3"});
    EXPECT_TRUE(s.host.calls_of(platform::call_kind::play_music).empty())
        << "the first frame starts the battle music";
    const auto& lines = s.g.pics.pic_menu2.printed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::string(core::species_of(s.b.enemy_species).name) + "が出現！");
    EXPECT_EQ(lines[1].text, "どうする！？");
    EXPECT_EQ(lines[1].x, 40);
    EXPECT_EQ(lines[1].y, 59);
  }
}

TEST(battle_setup, the_colosseum_lists_thirty_opponents_with_species_1_at_level_1_four_times) {
  battle_scenario s;
  s.set_up(12);
  EXPECT_EQ(s.b.series_count, 30);
  for (int i : {0, 11, 21, 28}) {
    EXPECT_EQ(s.b.series_opponents[i].species, 1) << i;
    EXPECT_EQ(s.b.series_opponents[i].level, 1) << i;
  }
  EXPECT_EQ(s.b.series_opponents[29].species, 103);
  EXPECT_EQ(s.b.series_opponents[29].level, 70);
}

TEST(battle_setup, a_wild_opponent_is_drawn_species_first_then_level_from_the_clock_seed) {
  static const int level_2_list[] = {7, 77, 92, 28, 47, 51, 57, 59, 68, 109};
  for (uint32_t clock : {1000u, 123456u, 98765432u, 4000000000u}) {
    battle_scenario s;
    s.host.set_clock(clock);
    s.set_up(5);
    // set_up seeds the battle's generator from the host clock, so a generator seeded with the same
    // clock replays its choices; here the level is 9, 10 or 11. The clock 4000000000 lies above
    // 2147483647 and so holds the seeding to unsigned 32-bit values.
    core::random_source r;
    r.seed(clock);
    const int species = level_2_list[r.choose(10)];
    const int level = static_cast<int>(r.choose(3)) + 9;
    EXPECT_EQ(s.b.enemy_species, species) << clock;
    EXPECT_EQ(s.b.enemy.level, level) << clock;
    EXPECT_EQ(s.b.battle_music, "Music/2.mp3");
  }
}

TEST(battle_setup, the_rare_encounter_needs_four_monsters_of_the_rare_set) {
  struct row {
    std::array<int, 4> party;
    int place;
    bool rare;
  };
  const std::vector<row> rows = {
      {{31, 32, 33, 39}, 5, true},
      {{111, 112, 103, 79}, 4, true},  // also in the weak habitat, where levels are 1..2 otherwise
      {{31, 32, 33, 0}, 5, false},     // three and an empty slot
      {{31, 32, 33, 82}, 5, false},
  };
  for (const row& r : rows) {
    battle_scenario s;
    for (int i = 0; i < 4; ++i)
      s.g.party[i] = r.party[i] == 0 ? core::monster_record{} : make_monster(r.party[i]);
    s.set_up(r.place);
    // The ordinary species and level draws still take place before the rare one, so the replay
    // throws two draws away and then lets choose(2) pick 111 or 112. Only the number of discarded
    // draws matters, since one choose takes one draw whatever its bound.
    core::random_source x;
    x.seed(1000);
    x.choose(10);
    x.choose(3);
    if (r.rare) {
      EXPECT_EQ(s.b.enemy_species, 111 + x.choose(2));
      EXPECT_EQ(s.b.enemy.level, 60);
      EXPECT_EQ(s.b.battle_music, "Music/7.mp3");
    } else {
      EXPECT_LT(s.b.enemy_species, 111);
      EXPECT_EQ(s.b.battle_music, "Music/2.mp3");
    }
  }
}

TEST(battle_setup, species_97_and_98_of_the_late_weak_habitat_are_level_50) {
  // The late list: entries 9 and 10 are species 97, entry 11 is 98; levels are drawn 35..39.
  for (int wanted : {9, 11}) {
    uint32_t clock = 1;
    // Looks for a clock whose first draw of 12 lands on the wanted entry. The loop has no upper
    // bound and ends only at a match; with that clock set_up then draws the same entry.
    for (;; ++clock) {
      core::random_source r;
      r.seed(clock);
      if (r.choose(12) == wanted) break;
    }
    battle_scenario s;
    // Breeder level 5 is what makes place 4 use the late list, so it has to be set before set_up.
    s.g.breeder_level = 5;
    s.host.set_clock(clock);
    s.set_up(4);
    EXPECT_EQ(s.b.enemy_species, wanted == 9 ? 97 : 98);
    EXPECT_EQ(s.b.enemy.level, 50);
  }
}

TEST(battle_setup, the_player_moves_first_unless_the_opponent_is_luckier) {
  // The colosseum's first opponent is species 1 at level 1, luck 7.
  for (auto [luck, enemy_first] : {std::pair{6, true}, {7, false}, {8, false}}) {
    battle_scenario s;
    s.g.party[0] = make_monster(82, 5, 40, luck);
    s.set_up(12);
    // Guards the premise of the rows: with another luck for the first opponent, 6, 7 and 8 would
    // no longer surround the limit.
    EXPECT_EQ(s.b.enemy.luck, 7);
    EXPECT_EQ(s.b.enemy_turn, enemy_first) << luck;
  }
}

TEST(battle_setup, a_fighting_slot_left_empty_by_a_smaller_party_falls_back_to_slot_0) {
  battle_scenario s;
  s.g.party[1] = make_monster(84, 7, 55);
  // Slots 2 and 3 hold no monster, so slot 3 cannot fight and set_up has to fall back to the
  // fixture's species 82 in slot 0. The empty slots must also come out with 0 HP.
  s.g.active_slot = 3;
  s.set_up(4);
  EXPECT_EQ(s.g.active_slot, 0);
  EXPECT_EQ(s.b.active_species, 82);
  EXPECT_EQ(s.b.party_hp, (std::array<battle::hp_value, 4>{40, 55, 0, 0}));
}

}  // namespace
