// Tests of the battle's frame: the command and technique menus, turn order and running away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle_fixture.h"
#include "core/services.h"

namespace {

using battle_test::battle_scenario;
using battle_test::make_monster;
using battle_test::seed_giving_percent;
using platform::key;
using platform::window_id;

// s1 goes with a confirmed choice, s2 with a cursor that moved, s3 with going back or with a
// choice that is refused.
const std::string s1 = "Sound/System1.wav", s2 = "Sound/System2.wav", s3 = "Sound/System3.wav";
const std::vector<std::string> command_lines = {"たたかう", "モンスター", "にげる"};

// A colosseum battle against species 1 (level 1, luck 7), which the player may flee.
struct colosseum : battle_scenario {
  // Luck decides who begins: 10 beats the opponent's 7 and gives the player the first turn, 5
  // leaves it to the opponent. The record is filled before set_up, which takes the battle's
  // starting HP from it.
  explicit colosseum(int party_luck = 10) {
    g.party[0] = make_monster(82, 5, 40, party_luck, {1, 2});
    set_up(12);
  }
};

TEST(battle_frame, the_command_menu_moves_one_row_per_frame_with_a_sound_each) {
  colosseum s;
  ASSERT_FALSE(s.frame());
  EXPECT_EQ(s.menu_lines(), command_lines);
  EXPECT_EQ(s.g.pics.pic_menu1.printed()[2].y, 78);
  EXPECT_EQ(s.g.cursor_y, 44);
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music), std::vector<std::string>{"Music/6.mp3"});

  struct step {
    std::initializer_list<key> keys;
    int row;
    int sounds;
  };
  // Down past the end stays; Up and Down together go up and back down (two sounds), except
  // from the top row, where only Down acts.
  const step steps[] = {
      {{key::down}, 1, 1}, {{key::down}, 2, 1}, {{key::down}, 2, 0}, {{key::up, key::down}, 2, 2},
      {{key::up}, 1, 1},   {{key::up}, 0, 1},   {{key::up}, 0, 0},   {{key::up, key::down}, 1, 1}};
  // The cursor is not put back between steps, so the rows in the table hold only in this order.
  for (const step& st : steps) {
    s.host.forget_calls();
    s.frame(st.keys);
    EXPECT_EQ(s.b.command_cursor, st.row);
    EXPECT_EQ(s.g.cursor_y, (std::array<int, 3>{44, 63, 82})[st.row]);
    EXPECT_EQ(s.host.sounds(), std::vector<std::string>(st.sounds, s2));
  }
}

TEST(battle_frame, an_opponent_that_moves_first_leaves_the_first_frame_without_a_menu) {
  colosseum s(5);
  ASSERT_TRUE(s.b.enemy_turn);
  const uint32_t start = s.host.clock_ms();
  s.frame({key::down});
  EXPECT_TRUE(s.menu_lines().empty());
  EXPECT_EQ(s.b.command_cursor, 0);
  // A frame that does no more than take input lasts 90 ms, as the empty-slot test checks exactly,
  // so a longer one means that a turn was played.
  EXPECT_GT(s.host.clock_ms() - start, 90u) << "the opponent's turn ran in the frame";
  EXPECT_FALSE(s.b.enemy_turn);
  s.frame();
  EXPECT_EQ(s.menu_lines(), command_lines);
}

TEST(battle_frame, the_technique_menu_lists_five_slots_and_stops_at_the_last_filled_one) {
  colosseum s;
  s.frame({key::confirm_key});
  EXPECT_EQ(s.b.menu_mode, battle::technique_menu);
  // The list cursor stands at 8 on the first slot and at 9 on the second; returning to the command
  // menu sets it to 0.
  EXPECT_EQ(s.b.list_cursor, 8);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  s.frame();
  EXPECT_EQ(s.menu_lines(), (std::vector<std::string>{"たいあたり", "ずつき", "", "", ""}));
  EXPECT_EQ(s.g.pics.pic_menu1.printed()[4].y, 116);
  EXPECT_EQ(s.g.cursor_y, 42);

  s.host.forget_calls();
  s.frame({key::down});
  // The third slot is empty, so the second Down has nowhere to go: one sound for two presses, and
  // the cursor stays on 9.
  s.frame({key::down});
  EXPECT_EQ(s.b.list_cursor, 9);
  EXPECT_EQ(s.g.cursor_y, 61);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s2});

  // X goes back to the command menu, which keeps its row.
  s.host.forget_calls();
  s.frame({key::cancel_key});
  EXPECT_EQ(s.b.menu_mode, battle::command_menu);
  EXPECT_EQ(s.b.list_cursor, 0);
  EXPECT_EQ(s.b.command_cursor, 0);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s3});
}

TEST(battle_frame, a_technique_is_used_only_from_a_filled_slot) {
  colosseum s;
  s.frame({key::confirm_key});
  s.frame();
  // A replacement with fewer techniques can leave the cursor on an empty slot.
  s.b.list_cursor = 10;
  uint32_t start = s.host.clock_ms();
  s.frame({key::confirm_key});
  // Exactly the 90 ms of an idle frame: the confirm on an empty slot starts no action, passes no
  // turn and keeps the menu open.
  EXPECT_EQ(s.host.clock_ms() - start, 90u);
  EXPECT_FALSE(s.b.enemy_turn);
  EXPECT_EQ(s.b.menu_mode, battle::technique_menu);

  s.b.list_cursor = 9;
  s.frame();
  start = s.host.clock_ms();
  s.host.forget_calls();
  s.frame({key::confirm_key});
  EXPECT_GE(s.host.clock_ms() - start, 90u + 400u) << "the action and its hand-over ran";
  const auto sounds = s.host.sounds();
  // Counted instead of comparing the whole list, because the technique's own sounds may be in it
  // too.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), s1), 0) << "no confirm sound for a technique";
}

struct run_case {
  int place;
  int party_luck;
  int enemy_luck;
  int r;
  bool flees;
};

TEST(battle_frame, running_away_succeeds_below_the_luck_threshold_and_never_in_tournaments) {
  // Each pair sits on both sides of its limit: a draw of 29 is below 30 and flees, 30 is not. The
  // last three use a draw of 0, which would pass any of the limits, so the place alone stops them.
  const std::vector<run_case> cases = {
      {12, 5, 7, 29, true}, {12, 5, 7, 30, false},                        // less luck: 30 %
      {12, 7, 7, 49, true}, {12, 7, 7, 50, false},                        // equal: 50 %
      {12, 9, 7, 69, true}, {12, 9, 7, 70, false},                        // more: 70 %
      {5, 7, 7, 0, true},                                                 // the wild
      {10, 9, 7, 0, false}, {20, 9, 7, 0, false},  {13, 9, 7, 0, false},  // tournament, champion, final
  };
  for (const run_case& c : cases) {
    battle_scenario s;
    s.g.party[0] = make_monster(82, 5, 40, c.party_luck);
    s.set_up(c.place);
    s.b.enemy.luck = static_cast<int16_t>(c.enemy_luck);
    // set_up gives the opponent the first turn when its luck is higher, as in the case of 5
    // against 7. Cleared here so that the player's command is taken in this frame.
    s.b.enemy_turn = false;
    s.b.command_cursor = battle::run_command;
    s.b.enemy.technique = {};  // its turn then prints nothing over the run's line
    s.g.random.seed(seed_giving_percent(c.r));
    const uint32_t start = s.host.clock_ms();
    s.frame({key::confirm_key});
    const std::string where = "place " + std::to_string(c.place) + " r " + std::to_string(c.r);
    EXPECT_EQ(s.b.escaped, c.flees) << where;
    EXPECT_EQ(s.message(), c.flees ? "うまく逃げ切れた！" : "逃げ切れなかった！") << where;
    // A failed run hands the turn to the opponent, which acts in the same frame.
    EXPECT_EQ(s.host.clock_ms() - start > 90u, !c.flees) << where;
  }
}

TEST(battle_frame, the_run_exit_waits_for_a_fresh_z_and_leaves_with_slot_0) {
  colosseum s;
  s.g.party[1] = make_monster(84);
  s.g.active_slot = 1;
  // Set up again, because the constructor did it before the second monster and the active slot 1
  // were in place.
  s.set_up(12);
  s.b.enemy_turn = false;
  s.b.command_cursor = battle::run_command;
  s.g.random.seed(seed_giving_percent(0));
  const uint32_t t = s.host.clock_ms();
  // Pressed on the host and not through frame(), so that Z stays down over several frames until
  // the release below.
  s.host.press(key::confirm_key, t + 1);
  ASSERT_FALSE(s.frame());
  ASSERT_TRUE(s.b.escaped);

  // Still held: nothing leaves, and the arrows still move the cursor.
  s.host.forget_calls();
  ASSERT_FALSE(s.frame({key::up}));
  EXPECT_EQ(s.b.command_cursor, 1);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s2});
  s.host.release(key::confirm_key, s.host.clock_ms() + 1);
  // One frame with Z up is what makes the next press count as fresh.
  ASSERT_FALSE(s.frame());

  s.host.forget_calls();
  const auto next = s.frame({key::confirm_key});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, core::screen_kind::main_loop);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  EXPECT_EQ(s.host.calls_of(platform::call_kind::close_music), std::vector<std::string>{"Music/6.mp3"});
  EXPECT_EQ(s.host.calls_of(platform::call_kind::play_music).back(), "Music/1.mp3");
  EXPECT_FALSE(s.host.window_visible(window_id::frm_battle));
  EXPECT_TRUE(s.host.window_visible(window_id::frm_main));
  EXPECT_EQ(s.g.active_slot, 0);
  EXPECT_FALSE(s.b.escaped);
  EXPECT_TRUE(s.g.pics.pic_menu2.printed().empty());
  EXPECT_TRUE(s.g.z_key_latch) << "the press does not carry into the main menu";
}

TEST(battle_frame, the_exchange_menu_of_a_lone_monster_offers_nothing) {
  colosseum s;
  s.b.command_cursor = battle::exchange_command;
  s.frame({key::confirm_key});
  EXPECT_EQ(s.b.menu_mode, battle::exchange_menu);
  s.host.forget_calls();
  s.frame({key::down});
  EXPECT_EQ(s.menu_lines(), std::vector<std::string>{"モンスターなし"});
  EXPECT_EQ(s.b.list_cursor, 0);
  // With no other monster in the party, confirming is ignored without the refusal sound, and X
  // leads back out.
  s.frame({key::confirm_key});
  EXPECT_EQ(s.b.menu_mode, battle::exchange_menu);
  EXPECT_FALSE(s.b.enemy_turn);
  EXPECT_TRUE(s.host.sounds().empty());
  s.frame({key::cancel_key});
  EXPECT_EQ(s.b.menu_mode, battle::command_menu);
  EXPECT_EQ(s.b.command_cursor, battle::exchange_command);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s3});
}

TEST(battle_frame, a_fainted_monster_is_marked_and_refused_and_a_living_one_comes_in) {
  colosseum s;
  s.g.party[1] = make_monster(84);
  s.g.party[2] = make_monster(86);
  s.set_up(12);
  s.b.enemy_turn = false;
  // Slot 0 is in battle and is left out of the list, so the rows show slots 1 and 2. With slot 1
  // at 0 HP the cursor opens on a monster that cannot be chosen.
  s.b.party_hp[1] = 0;
  s.b.enemy.technique = {};  // its turn then prints nothing over the exchange line
  s.g.pics.pic_die = platform::surface(15, 30, platform::white);
  s.g.pics.pic_die.fill_rect(0, 0, 15, 15, platform::rgb(200, 0, 0));  // red mark, opaque mask
  s.b.command_cursor = battle::exchange_command;
  s.frame({key::confirm_key});
  s.frame();
  EXPECT_EQ(s.menu_lines(), (std::vector<std::string>{"ヒュン", "ペコ"}));
  // The two pixels have the same x and lie 21 apart in y, one menu row to the next, so the mark
  // must follow the row of its monster.
  EXPECT_EQ(s.g.pics.pic_menu1.at(160, 42), platform::rgb(200, 0, 0)) << "mark on the fainted row";
  EXPECT_NE(s.g.pics.pic_menu1.at(160, 63), platform::rgb(200, 0, 0)) << "no mark on the living row";

  s.host.forget_calls();
  s.frame({key::confirm_key});
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s3});
  EXPECT_EQ(s.g.active_slot, 0);
  EXPECT_EQ(s.b.menu_mode, battle::exchange_menu);

  s.frame({key::down});
  EXPECT_EQ(s.g.cursor_y, 63);
  s.host.forget_calls();
  const uint32_t start = s.host.clock_ms();
  s.frame({key::confirm_key});
  // The second row stands for slot 2, not 1, because the active slot is skipped: a row number
  // cannot be used as a slot number.
  EXPECT_EQ(s.g.active_slot, 2);
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{s1});
  EXPECT_EQ(s.message(), "モンスターを交換した！");
  EXPECT_EQ(s.b.menu_mode, battle::command_menu);
  EXPECT_GT(s.host.clock_ms() - start, 90u) << "the exchange costs the turn";
}

// A max HP past 16 bits, as a monster of growth 1 reaches by winning the colosseum again and again.
TEST(battle_frame, a_max_hp_of_40000_fights_on_without_wrapping) {
  battle_scenario s;
  s.g.party[0] = make_monster(82, 5, 40000, 10, {1});
  s.set_up(12);
  // 40000 does not fit a signed 16-bit integer, which ends at 32767; squeezed into one it would
  // become -25536.
  ASSERT_EQ(s.b.party_hp[0], 40000);
  s.b.enemy_turn = true;  // the opponent strikes first
  const auto next = s.frame();
  EXPECT_FALSE(next.has_value()) << "the battle ended at once";
  const battle::hp_value hp = s.b.party_hp[0];
  EXPECT_LT(hp, 40000) << "the opponent's hit did not land";
  EXPECT_GT(hp, 39900);
  EXPECT_EQ(s.g.pics.pic_states1.printed().at(1).text, "ＨＰ ： " + std::to_string(hp) + " / 40000");
  EXPECT_EQ(s.b.party_gauge_width, battle::gauge_width(hp, 40000));
  // An expected value taken from gauge_width would be wrong together with it, so this bound is
  // written out: at more than 39900 of 40000 the gauge has to be almost full.
  EXPECT_GE(s.b.party_gauge_width, 243);
  // The player's turn is open again with the full menu.
  s.frame();
  EXPECT_EQ(s.menu_lines(), command_lines);
}

}  // namespace
