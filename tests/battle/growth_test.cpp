// Tests of a win's rewards: experience, level-ups, catches, evolution and their acknowledgements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_growth.h"
#include "battle_fixture.h"
#include "core/services.h"
#include "core/technique_table.h"

namespace {

using battle_test::battle_scenario;
using battle_test::make_monster;
using battle_test::seed_giving_percent;
using core::fixed4;
using platform::key;

const std::string s1 = "Sound/System1.wav", s2 = "Sound/System2.wav", level_up = "Sound/LevelUp.wav";

std::string technique_name(int id) {
  return std::string(core::technique_of(id).name);
}

// A beaten wild opponent of the fighting monster's own species, so no catch draw comes between
// the level-up draws.
struct growth : battle_scenario {
  explicit growth(const core::monster_record& fighter) {
    g.party[0] = fighter;
    b.kind = battle::battle_kind::battle_wild;
    b.enemy.species = static_cast<int16_t>(fighter.species.rounded());
    b.enemy.level = 1;
    b.party_hp = {fighter.max_hp.rounded(), 0, 0, 0};
    g.random.seed(4242);
  }

  // Answers every Z wait inside a frame: Z down for 150 ms every 400 ms.
  void keep_pressing_z() { host.press_every(key::confirm_key, 400, 150); }
  void stop_pressing_z() {
    // Taking the pump hook off first matters: otherwise letting the clock run on would bring new
    // presses. Then one read uses up what the last press left behind, so that a later frame does
    // not take it for a new Z.
    host.on_pump(nullptr);
    host.advance(1000);
    core::key_was_pressed(g, key::confirm_key);  // the last press is behind us
  }

  // The call waits for Z inside itself after a level-up, so the presses have to be scheduled
  // before it starts; a test cannot press a key between its lines.
  void reward(int64_t exp) {
    b.exp_reward = exp;
    g.z_key_latch = true;  // taken by the Z on the defeat lines
    keep_pressing_z();
    battle::give_victory_rewards(g, b);
    stop_pressing_z();
  }

  std::vector<std::string> lines() const { return test_support::texts(g.pics.pic_menu2); }
};

TEST(experience_value, grows_by_three_tenths_per_level_in_exact_decimal) {
  struct row {
    int16_t species, level;
    int64_t expected;
  };
  // Level 5 means four steps from 20, each x 1.3, and 57.122 loses its fraction. Species 94, 95,
  // 96 and 104 give 0, and 97 its fixed amount.
  const row rows[] = {
      {1, 1, 20},                // base_exp 20: a level-1 opponent gives base_exp
      {1, 5, 57},                // 20, 26, 33.8, 43.94, 57.122
      {40, 60, 728680038383},    // large values stay exact
      {76, 70, 59690492408635},  // the largest base_exp at a high level
      {97, 1, 10000000},         // fixed whatever the level
      {97, 70, 10000000},
      {94, 57, 0},
      {95, 59, 0},
      {96, 61, 0},
      {104, 75, 0},
  };
  for (const row& r : rows) {
    battle::battle_state b;
    b.enemy.species = r.species;
    b.enemy.level = r.level;
    EXPECT_EQ(battle::experience_value(b), fixed4(r.expected)) << r.species << " at " << r.level;
  }
}

TEST(level_up, ranks_abilities_gains_by_rank_and_grows_the_threshold) {
  // Species 9 grows its threshold by 1.4 and learns technique 109 at level 8. Defence and
  // intelligence are equal: defence, earlier in the order, takes the higher rank.
  const core::monster_record m = test_support::record(9, 7, 50, 30, 20, 20, 10, 5, {1}, 45);
  growth s(m);

  // A second source with the fixture's seed repeats the numbers the level-up will get. The draws
  // below must keep the order attack, defence, intelligence, dexterity, luck, HP; swapping two
  // would mix up the gains.
  core::random_source same;
  same.seed(4242);
  const int atk = static_cast<int>(same.choose(2)) + 3;  // rank 0
  const int def = static_cast<int>(same.choose(3)) + 2;  // rank 1
  const int intl = static_cast<int>(same.choose(3)) + 1;
  const int dex = static_cast<int>(same.choose(2)) + 0;
  const int luck = static_cast<int>(same.choose(2)) + 1;
  const int hp = static_cast<int>(same.choose(4)) + 3;

  s.reward(50);
  const core::monster_record& r = s.g.party[0];
  EXPECT_EQ(r.level, fixed4(8));
  // 50 - 45 = 5 carries over, and since 5 is below the new threshold of 63, one level is all this
  // reward gives.
  EXPECT_EQ(r.exp, fixed4(5));
  EXPECT_EQ(r.exp_threshold, fixed4(63)) << "45 x 1.4 is 63, not 62";
  EXPECT_EQ(r.attack, fixed4(30 + atk));
  EXPECT_EQ(r.defence, fixed4(20 + def));
  EXPECT_EQ(r.intelligence, fixed4(20 + intl));
  EXPECT_EQ(r.dexterity, fixed4(10 + dex));
  EXPECT_EQ(r.luck, fixed4(5 + luck));
  EXPECT_EQ(r.max_hp, fixed4(50 + hp));
  EXPECT_EQ(s.b.party_hp[0], 50) << "the current HP does not rise";
  EXPECT_EQ(r.technique[1], fixed4(109));

  const std::vector<std::string> expected = {"キーラックがレベルアップ！",
                                             "HP + " + std::to_string(hp) + "  　攻撃力 + " +
                                                 std::to_string(atk) + "  防御力 + " + std::to_string(def),
                                             "知力 + " + std::to_string(intl) + "  器用さ + " +
                                                 std::to_string(dex) + "  運 + " + std::to_string(luck),
                                             technique_name(109) + "を習得した！"};
  EXPECT_EQ(s.lines(), expected);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{level_up});
  EXPECT_TRUE(s.b.victory_done);
  EXPECT_TRUE(s.b.level_up_pending);
  EXPECT_FALSE(s.b.evolution_pending);
  EXPECT_FALSE(s.b.catch_pending);
}

TEST(level_up, a_large_reward_levels_up_until_the_evolution_and_the_evolution_starts_afresh) {
  // Species 1 evolves at level 11 into species 2, whose list starts with technique 50 at level 1.
  core::monster_record m = make_monster(1, 3, 30, 5, {1, 2, 3});
  m.exp_threshold = 20;
  growth s(m);
  s.b.enemy_hp = 0;
  s.reward(100000);

  const core::monster_record& r = s.g.party[0];
  EXPECT_EQ(r.level, fixed4(11));
  EXPECT_GE(r.exp, r.exp_threshold) << "the pending evolution ended the run of level-ups";
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>(8, level_up));
  EXPECT_EQ(r.technique[3], fixed4(22)) << "learned at level 4";
  EXPECT_TRUE(s.b.evolution_pending);
  EXPECT_TRUE(s.b.level_up_pending);

  // One Z for the last level-up lines, then the evolution's line until its Z.
  s.host.forget_calls();
  ASSERT_FALSE(s.frame()) << "Z let go: the latch clears";
  EXPECT_TRUE(s.b.level_up_pending);
  ASSERT_FALSE(s.frame({key::confirm_key}));
  EXPECT_FALSE(s.b.level_up_pending);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.lines(), std::vector<std::string>{"ぷにょが進化した！"});
  // Without a key the same line is there again in the next frame and not twice, so drawing it
  // repeatedly does not pile up lines.
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.lines(), std::vector<std::string>{"ぷにょが進化した！"});

  // The evolution's own technique waits for a fresh Z of its own.
  s.host.tap(key::confirm_key, s.host.clock_ms() + 300, 100);
  const auto next = s.frame({key::confirm_key});
  ASSERT_TRUE(next) << "the last acknowledgement leaves the wild battle in the same frame";
  EXPECT_EQ(next->kind, core::screen_kind::main_loop);
  const core::species_entry& evolved = core::species_of(2);
  EXPECT_EQ(r.species, fixed4(2));
  EXPECT_EQ(r.level, fixed4(1));
  EXPECT_EQ(r.max_hp, fixed4(evolved.base_max_hp));
  EXPECT_EQ(r.attack, fixed4(evolved.base_attack));
  EXPECT_EQ(r.luck, fixed4(evolved.base_luck));
  EXPECT_EQ(r.exp_threshold, fixed4(evolved.base_exp));
  // The surplus experience is dropped with the old level, so the evolved monster begins at 0 of
  // its new threshold.
  EXPECT_EQ(r.exp, fixed4(0));
  EXPECT_EQ(r.technique[4], fixed4(50));
  EXPECT_EQ(s.b.learned_count, 1);
  // Its own techniques kept, the new species' first one added.
  EXPECT_EQ(r, test_support::record(2, 1, 70, 21, 24, 11, 18, 11, {1, 2, 3, 22, 50}, 90));
}

TEST(level_up, a_monster_caught_past_its_evolution_level_evolves_at_its_first_level_up) {
  // Species 1 evolves at 11, but this one goes from 14 to 15, so the check has to accept levels
  // past the mark and not just 11 itself.
  core::monster_record m = make_monster(1, 14, 30, 5, {1});
  m.exp_threshold = 20;
  growth s(m);
  s.reward(1000);
  EXPECT_EQ(s.g.party[0].level, fixed4(15));
  EXPECT_TRUE(s.b.evolution_pending);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{level_up});
}

TEST(level_up, a_z_held_from_the_defeat_lines_does_not_pass_the_level_up_lines) {
  core::monster_record m = make_monster(9, 2, 50, 5, {1});
  m.exp_threshold = 10;
  growth s(m);
  s.b.exp_reward = 10;
  s.g.z_key_latch = true;
  // Z goes down and is never released. The reward would wait for good, so stop_after ends the run
  // 5000 ms later with headless_stop; the exception is what shows that it was still waiting.
  s.host.press(key::confirm_key, s.host.clock_ms());
  s.host.stop_after(s.host.clock_ms() + 5000);
  EXPECT_THROW(battle::give_victory_rewards(s.g, s.b), platform::headless_stop);
  EXPECT_EQ(s.g.party[0].level, fixed4(3));
  EXPECT_FALSE(s.b.victory_done) << "still waiting for Z to be let go and pressed again";
}

TEST(level_up, the_acknowledgements_come_one_z_each_level_up_then_catch_then_evolution) {
  core::monster_record m = make_monster(1, 10, 30, 5, {1});
  m.exp_threshold = 20;
  growth s(m);
  // Species 21 is neither in the party nor in the storage, so it can be caught, unlike the
  // opponent the fixture puts in.
  s.b.enemy = {21, 5, 30, 10, 10, 10, 10, 10, {18}};
  s.b.enemy_hp = 0;
  s.g.random.seed(seed_giving_percent(75));
  // 20 reaches the threshold of 20 exactly and lifts level 10 to 11, so one reward brings a
  // level-up and the evolution together.
  s.b.exp_reward = 20;
  s.g.z_key_latch = true;
  s.keep_pressing_z();
  battle::give_victory_rewards(s.g, s.b);
  s.stop_pressing_z();
  ASSERT_TRUE(s.b.level_up_pending && s.b.catch_pending && s.b.evolution_pending);

  // A frame without keys goes before each Z, because a press counts only after the key has been
  // let go.
  ASSERT_FALSE(s.frame());
  ASSERT_FALSE(s.frame({key::confirm_key}));
  EXPECT_FALSE(s.b.level_up_pending);
  EXPECT_TRUE(s.b.catch_pending) << "one acknowledgement per frame";
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.lines(), std::vector<std::string>{"ムグリが仲間になった！"});
  ASSERT_FALSE(s.frame({key::confirm_key}));
  EXPECT_FALSE(s.b.catch_pending);
  EXPECT_TRUE(s.b.evolution_pending);
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.lines(), std::vector<std::string>{"ぷにょが進化した！"});
  s.host.tap(key::confirm_key, s.host.clock_ms() + 300, 100);
  EXPECT_TRUE(s.frame({key::confirm_key}));
  EXPECT_EQ(s.g.party[0].species, fixed4(2));
}

TEST(level_up, a_technique_already_known_is_learned_again_into_the_first_empty_slot) {
  core::monster_record m = make_monster(1, 3, 30, 5, {22, 0, 0});
  m.exp_threshold = 20;
  growth s(m);
  // 22 is what species 1 learns at level 4. Known techniques are not looked up: 0 marks an empty
  // slot, and the first of those takes it.
  s.reward(20);
  EXPECT_EQ(s.g.party[0].technique[0], fixed4(22));
  EXPECT_EQ(s.g.party[0].technique[1], fixed4(22));
}

// The forget menu of a monster with five techniques that is to learn technique 109 (species 9,
// column 3), driven by keys at times after the call.
struct forget_menu : growth {
  forget_menu() : growth(make_monster(9, 8, 50, 5, {1, 2, 3, 4, 5})) {}
  // The moment the key times count from. Set it before calling at(), as its times are added to it
  // right then.
  uint32_t t0 = 0;
  void at(uint32_t ms, std::initializer_list<key> keys, uint32_t duration = 1) {
    for (key k : keys) host.tap(k, t0 + ms, duration);
  }
  void run() {
    // The latch stands as after a Z already used, so the question needs a press of its own.
    g.z_key_latch = true;
    battle::learn_technique(g, b, 3);
  }
};

TEST(forget_menu, asks_then_lists_the_five_and_replaces_the_chosen_row) {
  forget_menu s;
  s.t0 = s.host.clock_ms();
  s.at(100, {key::confirm_key}, 150);  // past the question
  s.at(600, {key::up, key::down});     // row 8: only Down acts
  s.at(900, {key::down});              // 10
  s.at(1200, {key::up, key::down});    // up and back down, two sounds
  s.at(1500, {key::up});               // 9
  s.at(1800, {key::confirm_key}, 150);

  // The question stays readable until the menu first clears the window.
  std::vector<std::string> question;
  // run() returns only when the menu is done, so the question has to be read from inside, by a
  // hook on the host. It is taken once, after 50 ms and before the Z at 100.
  s.host.on_pump([&](platform::headless_host& h) {
    if (question.empty() && h.clock_ms() > s.t0 + 50) question = s.lines();
  });
  s.run();

  EXPECT_EQ(question,
            (std::vector<std::string>{technique_name(109) + "を習得したい。", "どの技を忘れさせる？"}));
  // One move each at 600, 900 and 1500 and two at 1200 make five cursor sounds, then the confirm.
  // From 8 the cursor runs 9, 10, 9, 10, 9 and ends on the second technique.
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s2, s2, s2, s2, s1}));
  EXPECT_EQ(s.g.cursor_y, 53);
  EXPECT_EQ(s.lines(), (std::vector<std::string>{technique_name(2) + "を忘れて" + technique_name(109) + "を",
                                                 "習得した！"}));
  std::vector<fixed4> slots(s.g.party[0].technique.begin(), s.g.party[0].technique.end());
  EXPECT_EQ(slots, (std::vector<fixed4>{1, 109, 3, 4, 5}));
  // A replaced technique is not counted here, whereas the one learned into an empty slot by the
  // evolution made the count 1.
  EXPECT_EQ(s.b.learned_count, 0);
}

TEST(forget_menu, stops_at_the_last_row_and_declining_keeps_all_five) {
  forget_menu s;
  s.t0 = s.host.clock_ms();
  s.at(100, {key::confirm_key}, 150);
  s.host.press(key::down, s.t0 + 400);
  // Five moves lead from the first technique to the decline row; the rest of the hold changes
  // nothing and makes no sound.
  s.host.release(key::down, s.t0 + 1500);  // held for about eleven passes
  s.at(1800, {key::confirm_key}, 150);

  // While it waits, the menu shows the five names and the decline row from y 30 at x 70.
  std::vector<platform::printed_line> menu;
  s.host.on_pump([&](platform::headless_host& h) {
    if (h.clock_ms() > s.t0 + 1700 && menu.empty()) menu = s.g.pics.pic_menu2.printed();
  });
  s.run();

  ASSERT_EQ(menu.size(), 6u);
  EXPECT_EQ(menu[0].text, technique_name(1));
  EXPECT_EQ(menu[0].x, 70);
  EXPECT_EQ(menu[0].y, 30);
  EXPECT_EQ(menu[5].text, "習得しない");
  EXPECT_EQ(menu[5].y, 125);
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{s2, s2, s2, s2, s2, s1}));
  EXPECT_EQ(s.g.cursor_y, 129);
  EXPECT_EQ(s.lines(), std::vector<std::string>{technique_name(109) + "を習得しなかった！"});
  std::vector<fixed4> slots(s.g.party[0].technique.begin(), s.g.party[0].technique.end());
  EXPECT_EQ(slots, (std::vector<fixed4>{1, 2, 3, 4, 5}));
}

TEST(catch, a_wild_opponent_of_a_new_species_joins_the_first_empty_storage_entry_on_a_draw_of_one) {
  struct row {
    const char* name;
    battle::battle_kind kind;
    int draw_percent;  // below 50: the draw is 0
    int owned_where;   // 0 nowhere, 1 party, 2 storage behind the gap
    bool caught;
  };
  const row rows[] = {
      {"draw of one", battle::battle_kind::battle_wild, 75, 0, true},
      {"draw of zero", battle::battle_kind::battle_wild, 25, 0, false},
      {"in the party", battle::battle_kind::battle_wild, 75, 1, false},
      {"in the storage after an empty entry", battle::battle_kind::battle_wild, 75, 2, false},
      {"colosseum", battle::battle_kind::battle_colosseum, 75, 0, false},
  };
  for (const row& r : rows) {
    battle_scenario s;
    // So high that 321 experience causes no level-up; the reward call then returns without waiting
    // for a Z.
    s.g.party[0].exp_threshold = 1000000;
    s.g.storage[0] = make_monster(3);
    s.g.storage[1] = make_monster(5);
    s.g.storage[3] = make_monster(7);  // behind the gap at entry 2
    if (r.owned_where == 1) s.g.party[2] = make_monster(21);
    // Entry 5 lies behind the empty entry 2, so a search for owned species that stopped at the
    // first gap would miss it.
    if (r.owned_where == 2) s.g.storage[5] = make_monster(21);
    s.b.kind = r.kind;
    // The opponent's list can hold a sixth technique, the 7 here. A party or storage record has
    // five slots, so the caught monster gets 18, 26 and 142 and the 7 is dropped.
    s.b.enemy = {21, 9, 44, 20, 18, 12, 16, 9, {18, 26, 142, 0, 0, 7}};
    s.b.exp_reward = 321;
    s.b.party_hp[0] = 40;
    s.g.random.seed(seed_giving_percent(r.draw_percent));
    battle::give_victory_rewards(s.g, s.b);

    EXPECT_EQ(s.b.catch_pending, r.caught) << r.name;
    EXPECT_EQ(s.g.party[0].exp, fixed4(321)) << r.name;
    if (!r.caught) {
      EXPECT_TRUE(s.g.storage[2].empty()) << r.name;
      continue;
    }
    // The last 321 is the threshold: a caught monster needs as much experience for its next level
    // as beating it gave.
    EXPECT_EQ(s.g.storage[2], test_support::record(21, 9, 44, 20, 18, 12, 16, 9, {18, 26, 142}, 321));
    EXPECT_EQ(s.g.storage[3].species, fixed4(7)) << "nothing is written over";

    ASSERT_FALSE(s.frame());
    EXPECT_EQ(s.message(), "ムグリが仲間になった！");
    ASSERT_FALSE(s.frame()) << "the catch line waits for Z";
    s.host.forget_calls();
    const auto next = s.frame({key::confirm_key});
    EXPECT_TRUE(next);
    EXPECT_EQ(s.host.sounds().front(), s1);
  }
}

TEST(catch, a_full_storage_keeps_every_monster_and_says_the_catch_failed) {
  battle_scenario s;
  s.g.party[0].exp_threshold = 1000000;
  // The storage is filled with species 3 and 5, never 21, so the failure comes from the lack of
  // room and not from already owning the monster.
  for (int i = 0; i < core::storage_size; ++i) s.g.storage[i] = make_monster(i % 2 == 0 ? 3 : 5);
  const core::storage_entries before = s.g.storage;
  s.b.enemy = {21, 9, 44, 20, 18, 12, 16, 9, {18}};
  s.b.party_hp[0] = 40;
  s.g.random.seed(seed_giving_percent(75));
  battle::give_victory_rewards(s.g, s.b);

  EXPECT_EQ(s.g.storage, before);
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.message(), "倉庫がいっぱいでムグリを仲間にできなかった！");
  EXPECT_TRUE(s.frame({key::confirm_key}));
  // Checked again after Z, since acknowledging the line must not store the monster late either.
  EXPECT_EQ(s.g.storage, before);
}

}  // namespace
