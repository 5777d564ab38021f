// The storage screen: the list of stored monsters, taking one out and exchanging it with the party.
#include <algorithm>
#include <array>
#include <string>

#include "core/numbers.h"
#include "core/services.h"
#include "core/species_table.h"
#include "screens/screens.h"

namespace screens {

namespace {

using core::key;
using platform::window_id;

// A page is three columns of 14 entries, so its cells take the cursor values 0 to 41 and the two
// page buttons the next two, 42 and 43. The tests below rely on the buttons lying above the cells.
constexpr int16_t per_page = 42;
constexpr int16_t per_column = 14;
constexpr int16_t previous_button = 42;  // "前へ"
constexpr int16_t next_button = 43;      // "次へ"
constexpr std::array<int, 4> swap_ball_y = {98, 154, 211, 268};

// The modes run one way: list leads to swap when the party is full and straight to result
// otherwise, and swap leads to result.
enum class storage_mode : uint8_t { list, swap, result };

struct storage_state {
  storage_mode mode = storage_mode::list;
  int16_t storage_page = 0;
  int16_t storage_cursor = 0;
  int16_t last_stored_index = -1;
  int16_t chosen_entry = 0;
};

// Stops at the first empty entry, so it counts on a storage without gaps: entries 0 to 4 filled
// give 4, an empty storage gives -1 and a full one storage_size - 1.
int16_t find_last_stored_index(const core::storage_entries& storage) {
  for (int16_t i = 0; i < core::storage_size; ++i)
    if (storage[static_cast<size_t>(i)].empty()) return static_cast<int16_t>(i - 1);
  return core::storage_size - 1;
}

const core::species_entry& species_at(const core::monster_record& m) {
  return core::species_of(static_cast<int>(m.species.rounded()));
}

struct point {
  int x;
  int y;
};

// Cells run down a column before going right: cursor 17 is column 1, row 3, so the ball lands at
// (241, 121), just left of the name that print_list puts at (270, 117).
point list_ball(int16_t cursor) {
  if (cursor == previous_button) return {16, 330};
  if (cursor == next_button) return {566, 330};
  return {210 * (cursor / per_column) + 31, 19 * (cursor % per_column) + 64};
}

void draw_ball(core::game& g, point at) {
  core::draw_ball_cursor(g, g.pics.pic_map, at.x, at.y);
}

void move_list_cursor(core::game& g, storage_state& s) {
  const int d = per_page * s.storage_page;
  const int last = s.last_stored_index;
  int16_t& cursor = s.storage_cursor;
  const bool later_page = s.storage_page == 1 || s.storage_page == 2;
  auto go = [&](int to) {
    cursor = static_cast<int16_t>(to);
    core::play_sound(g, core::sound::cursor);
  };

  // From the previous button, up returns to the foot of the first column, or to the last entry
  // when that column is not full: with entry 45 the last on page 1, min(45 - 42, 13) gives cell 3.
  if (core::key_was_pressed(g, key::up)) {
    if (later_page && cursor == previous_button)
      go(std::min(last - d, 13));
    else if (cursor == next_button)
      go(41);
    else if (cursor > 0)
      go(cursor - 1);
  }
  if (core::key_was_pressed(g, key::down)) {
    // The tests run in turn on a cursor that the one before may have moved, so the last has to
    // exclude the buttons. On page 1 with the last entry at 100, down from cell 13 goes to the
    // previous button; 42 + 42 is still below 100, and it is cursor < previous_button that stops a
    // second step.
    if (last >= d + per_page && (s.storage_page == 0 || s.storage_page == 1) && cursor == 41) go(next_button);
    if (later_page && (d + cursor == last || cursor == 13)) go(previous_button);
    if (d + cursor < last && cursor < previous_button) go(cursor + 1);
  }
  if (core::key_was_pressed(g, key::left) && cursor >= 14 && cursor <= 41) go(cursor - per_column);
  // Right needs a stored entry in the same row of the next column: with the last entry at 20 on
  // page 0, cell 6 moves to 20 but cell 7 stays.
  if (core::key_was_pressed(g, key::right) && cursor >= 0 && cursor <= 27 && d + cursor + per_column <= last)
    go(cursor + per_column);
}

void print_list(core::game& g, const storage_state& s) {
  platform::surface& map = g.pics.pic_map;
  const int d = per_page * s.storage_page;
  for (int k = 0; k < per_page; ++k) {
    const core::monster_record& m = g.storage[static_cast<size_t>(d) + static_cast<size_t>(k)];
    map.print_at(60 + 210 * (k / per_column), 60 + 19 * (k % per_column), std::string(species_at(m).name));
    if (m.empty()) break;
  }
  // The same condition under which move_list_cursor lets the cursor reach the next button: an
  // entry beyond this page, 42 or later on page 0, 84 or later on page 1.
  if ((s.storage_page == 0 && s.last_stored_index > 41) || (s.storage_page == 1 && s.last_stored_index > 83))
    map.print_at(600, 326, "次へ");
  if (s.storage_page == 1 || s.storage_page == 2) map.print_at(40, 326, "前へ");
}

// Takes entry e into the party: into its first empty slot, closing the storage's gap behind it,
// or, with the party full, on to the choice of the monster to exchange.
void choose_entry(core::game& g, storage_state& s, int e) {
  core::play_sound(g, core::sound::confirm);
  const auto free_slot =
      std::find_if(g.party.begin(), g.party.end(), [](const auto& m) { return m.empty(); });
  if (free_slot == g.party.end()) {
    // The list cursor is about to serve as the party slot, so the entry is kept here for
    // swap_step.
    s.chosen_entry = static_cast<int16_t>(e);
    s.storage_cursor = 0;
    s.mode = storage_mode::swap;
    return;
  }
  *free_slot = g.storage[static_cast<size_t>(e)];
  // With e at 3 and the last index at 5, entries 4 and 5 move to 3 and 4, and entry 5 is then
  // cleared, or its monster would be there twice. When e is the last entry, just the clearing
  // happens.
  for (int i = e; i < s.last_stored_index; ++i)
    g.storage[static_cast<size_t>(i)] = g.storage[static_cast<size_t>(i) + 1];
  g.storage[static_cast<size_t>(s.last_stored_index)] = core::monster_record{};
  s.mode = storage_mode::result;
}

void show_selected(core::game& g, const storage_state& s) {
  platform::surface& menu = g.pics.pic_menu;
  if (s.storage_cursor == previous_button || s.storage_cursor == next_button) {
    core::draw_guide_portrait(g);
    menu.print_at(130, 40, "ページを切り替えます。");
    return;
  }
  const core::monster_record& m =
      g.storage[static_cast<size_t>(per_page * s.storage_page) + static_cast<size_t>(s.storage_cursor)];
  if (m.empty()) return;
  const int id = static_cast<int>(m.species.rounded());
  const core::species_entry& sp = core::species_of(id);
  const int w = sp.sprite_width;
  const int h = sp.sprite_height;
  // Centres the sprite in an area 140 wide and 163 high: a sprite of 96 by 80 gets x 22 and y
  // 41.5, rounded to the even 42.
  core::draw_sprite(menu, static_cast<int>(core::round_half_even((140 - w) / 2.0)),
                    static_cast<int>(core::round_half_even((163 - h) / 2.0)), w, h,
                    g.pics.pic_monster[static_cast<size_t>(id)], 0, 0, h);
  menu.print_at(160, 40, std::string(sp.name));
  menu.print("Lv." + m.level.to_string());
  const core::fixed4 to_go = std::max(m.exp_threshold - m.exp, core::fixed4{0});
  menu.print("レベルアップまで " + to_go.to_string() + " EXP");
}

void list_step(core::game& g, storage_state& s) {
  move_list_cursor(g, s);
  print_list(g, s);
  // Taken before Z is handled, because a page turn or a full party sets the cursor to 0 while the
  // list already drawn is still the old one.
  const point ball = list_ball(s.storage_cursor);
  if (core::take_z_press(g)) {
    const int e = per_page * s.storage_page + s.storage_cursor;
    if (s.storage_cursor == previous_button) {
      core::play_sound(g, core::sound::confirm);
      // move_list_cursor offers this button on pages 1 and 2 and the next button on pages 0 and 1,
      // so the page stays within 0 to 2.
      --s.storage_page;
      s.storage_cursor = 0;
    } else if (s.storage_cursor == next_button) {
      core::play_sound(g, core::sound::confirm);
      ++s.storage_page;
      s.storage_cursor = 0;
    } else if (!g.storage[static_cast<size_t>(e)].empty()) {
      choose_entry(g, s, e);
    }
  }
  draw_ball(g, ball);
  show_selected(g, s);
}

void swap_step(core::game& g, storage_state& s) {
  int16_t& slot = s.storage_cursor;
  if (core::key_was_pressed(g, key::up) && slot > 0) {
    --slot;
    core::play_sound(g, core::sound::cursor);
  }
  if (core::key_was_pressed(g, key::down) && slot < 3) {
    ++slot;
    core::play_sound(g, core::sound::cursor);
  }
  if (core::take_z_press(g)) {
    core::play_sound(g, core::sound::confirm);
    std::swap(g.party[static_cast<size_t>(slot)], g.storage[static_cast<size_t>(s.chosen_entry)]);
    s.mode = storage_mode::result;
  }
  platform::surface& map = g.pics.pic_map;
  // Each monster takes three printed lines, two of them blank; the heights in swap_ball_y, 56 or
  // 57 apart, have to follow that spacing.
  map.set_print_position(220, 95);
  for (const core::monster_record& m : g.party) {
    map.print(std::string(species_at(m).name) + "　Lv." + m.level.to_string());
    map.print("");
    map.print("");
  }
  draw_ball(g, {192, swap_ball_y[static_cast<size_t>(slot)]});
  core::draw_guide_portrait(g);
  platform::surface& menu = g.pics.pic_menu;
  menu.print_at(130, 40, "手持ちがいっぱいです。");
  menu.print("４体の中の一体を選択して倉庫のモンスターと交換してく");
  menu.print("ださい。");
}

// True when the player leaves the result page.
bool result_step(core::game& g) {
  core::draw_guide_portrait(g);
  platform::surface& menu = g.pics.pic_menu;
  menu.print_at(130, 40, "倉庫のモンスターを交換しました。");
  menu.print("ＺかＸキーで戻ってください。");
  if (!core::key_is_down(g, key::cancel_key) && !core::take_z_press(g)) return false;
  // The latch keeps a Z still held from opening a main-menu item.
  g.z_key_latch = true;
  core::play_sound(g, core::sound::confirm);
  g.pics.pic_map.clear();
  return true;
}

}  // namespace

core::next_screen show_storage(core::game& g) {
  storage_state s;
  // Finding it once is enough: the storage changes at most once in a visit, and the result page
  // that follows can just be left.
  s.last_stored_index = find_last_stored_index(g.storage);
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .release_z = true});
    g.pics.pic_map.clear();
    g.pics.pic_menu.clear();
    switch (s.mode) {
      case storage_mode::list:
        list_step(g, s);
        break;
      case storage_mode::swap:
        swap_step(g, s);
        break;
      case storage_mode::result:
        // Returns before the X test below, so X on the result page plays the confirm sound and not
        // the cancel sound as well.
        if (result_step(g)) return {};
        break;
    }
    g.host.present(window_id::frm_main);
    // X leaves without a latch, so even an X held from before the screen opened does.
    if (core::key_is_down(g, key::cancel_key)) {
      core::play_sound(g, core::sound::cancel);
      g.pics.pic_map.clear();
      return {};
    }
  }
}

}  // namespace screens
