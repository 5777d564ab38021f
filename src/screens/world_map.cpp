// The world map: markers for the places, a cursor moved from place to place, the selected place's
// information, and the entry pages that lead into a battle.
#include <array>
#include <string>
#include <vector>

#include "core/art_catalogue.h"
#include "core/services.h"
#include "screens/screens.h"
#include "screens/world_map_moves.h"

namespace screens {

using core::key;

namespace {

using core::map_point;

// pic_point: red and blue markers, the cursor frame and the purple marker side by side over their
// masks. The markers share opaque mask squares rather than one mask each.
constexpr int point_band = core::known_art_band("pic_point");
constexpr int red_x = 0;
constexpr int blue_x = 12;
constexpr int cursor_x = 24;
constexpr int purple_x = 46;
constexpr int marker_mask_x = 0;
constexpr int purple_mask_x = 9;
constexpr int cursor_size = point_band;

// The masked copy with the mask taken from its own rectangle of the sheet.
void draw_marker(platform::surface& dest, const map_point& at, const platform::surface& sheet, int image_x,
                 int mask_x) {
  // Images lie in the sheet's top band and the masks in the band below it, hence point_band as the
  // mask's y.
  dest.blit_or_and(at.x, at.y, core::map_marker_size, core::map_marker_size, sheet, mask_x, point_band,
                   image_x, 0);
}

void draw_map(core::game& g) {
  core::window_pictures& p = g.pics;
  constexpr int map_band = core::known_art_band("pic_map2");
  core::draw_sprite(p.pic_map, 0, 0, core::known_art_size("pic_map2").width, map_band, p.pic_map2, 0, 0,
                    map_band);
  for (int place = 0; place < core::main_island_places; ++place) {
    // Red marks a place above the breeder's level, by the same comparison with which entry_page_of
    // refuses entry.
    const int colour = g.places.place_level[place] > g.breeder_level ? red_x : blue_x;
    draw_marker(p.pic_map, core::map_marks[place].marker, p.pic_point, colour, marker_mask_x);
  }
  // This marker and the next appear under the conditions on which map_move lets the cursor into
  // places 12 and 13, so the tests have to change together.
  if (g.breeder_level >= core::colosseum_level)
    draw_marker(p.pic_map, core::map_marks[core::index_of(core::place_colosseum)].marker, p.pic_point,
                purple_x, purple_mask_x);
  if (g.breeder_level == core::champion_level)
    draw_marker(p.pic_map, core::map_marks[core::index_of(core::place_final_battle)].marker, p.pic_point,
                purple_x, purple_mask_x);
}

void print_information(core::game& g, uint8_t place) {
  core::dialogue_page(g,
                      {"レベル：　Lv." + std::to_string(g.places.place_level[place]),
                       "場所　：　" + std::string(core::place_kind_text(g.places.place_kind[place])),
                       "状態　：　" + g.places.place_status[place]},
                      core::portrait::none);
}

enum class entry_page : uint8_t {
  level_too_low,
  habitat,
  tournament,
  colosseum,
  final_battle,
  won_tournament
};

// The level is tested first, so a place above the breeder's level is refused whatever its kind. A
// level 3 tournament gives level_too_low at breeder level 2, tournament at level 3, and
// won_tournament once its status is cleared, by failing the tournament test and falling through to
// the last line.
entry_page entry_page_of(const core::game& g, uint8_t place) {
  const core::place_kind kind = g.places.place_kind[place];
  if (g.places.place_level[place] > g.breeder_level) return entry_page::level_too_low;
  if (core::is_habitat(kind)) return entry_page::habitat;
  if (kind == core::place_kind::tournament && g.places.place_status[place] != core::place_statuses::cleared)
    return entry_page::tournament;
  if (kind == core::place_kind::colosseum) return entry_page::colosseum;
  if (kind == core::place_kind::final_battle) return entry_page::final_battle;
  return entry_page::won_tournament;
}

std::vector<std::string> entry_lines(const core::game& g, entry_page page, uint8_t place) {
  switch (page) {
    case entry_page::level_too_low:
      return {"ブリーダーレベルが足りないので進行することができま", "せん。",
              "レベルに見合ったトーナメントに優勝し、ブリーダーレ", "ベルを上げてから再挑戦してください。"};
    case entry_page::habitat:
      return {"モンスター生息地に進行します。", "Ｚキーでバトルを開始し、Ｘキーでキャンセルできます。",
              "モンスターに倒されないようにがんばってください！"};
    case entry_page::tournament:
      return {"Lv." + std::to_string(g.places.place_level[place]) + "のトーナメントに進行します。",
              "勝てば昇格できます！", "がんばってください！"};
    case entry_page::colosseum:
      return {"さあ、今までの修業の成果を試してください！",
              "覚悟ができていないなら、Ｘキーでキャンセルできま",
              "すよ。モンスターはだんだん強くなりますから注意し", "てください！では、がんばってください！"};
    case entry_page::final_battle:
      return {"フハハハハ！よくぞここまでたどり着いたな！", "褒美に我が真の力、この剣技でとくと味わわせて",
              "やろう！", "この最終決戦、せいぜい我を楽しませてくれよ！"};
    case entry_page::won_tournament:
      return {"このトーナメントにはもう優勝しました。", "ですので、もう入場することができません。",
              "次のトーナメントに向けてがんばってください。"};
  }
  // Every page returns above; this covers a value outside the enumeration.
  return {};
}

// Null means that the page leads to no battle; show_world_map relies on it to decide whether Z
// enters the place.
const std::string* warp_sound_of(entry_page page) {
  switch (page) {
    case entry_page::habitat:
      return &core::sound::warp_habitat;
    case entry_page::tournament:
      return &core::sound::warp_tournament;
    case entry_page::colosseum:
    case entry_page::final_battle:
      return &core::sound::warp_special;
    default:
      return nullptr;
  }
}

}  // namespace

// Left and right step by 3, up and down by 1, so places 0 to 11 form columns of three, and up and
// down run on from one column into the next: down from 2 gives 3. Places 12 and 13 are entered by
// one move each, and both moves depend on the breeder's level.
uint8_t map_move(uint8_t place, key arrow, uint8_t breeder_level) {
  switch (arrow) {
    case key::left:
      if (place == 0 || place == 2 || place == 13) return place;
      // Place 13 lies to the left of place 1 and opens at exactly the champion's level; the way
      // back, right from 13, has no level test.
      if (place == 1) return breeder_level == core::champion_level ? 13 : 1;
      return place - 3;
    case key::right:
      // Stopping place 9 matters: 9 + 3 would reach 12 without the level test that down from 11
      // makes.
      if (place >= 9 && place <= 12) return place;
      if (place == 13) return 1;
      return place + 3;
    case key::up:
      if (place == 0 || place == 13) return place;
      return place - 1;
    case key::down:
      if (place == 12 || place == 13) return place;
      if (place == 11) return breeder_level >= core::colosseum_level ? 12 : 11;
      return place + 1;
    default:
      return place;
  }
}

core::next_screen show_world_map(core::game& g) {
  core::window_pictures& p = g.pics;
  uint8_t selected_place = 0;
  bool confirm_mode = false;
  p.pic_menu.clear();

  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .release_z = true, .release_x = true});
    p.pic_menu.clear();

    draw_map(g);
    // The cursor shows the place selected when the frame began; a move shows one frame later.
    const map_point cursor = core::map_marks[selected_place].cursor;

    if (!confirm_mode) {
      // The arrows act in turn on the place the one before has reached: left and up pressed
      // together from 4 lead to 1 and then to 0. A blocked move makes no sound.
      for (key arrow : {key::left, key::right, key::up, key::down}) {
        if (!core::key_was_pressed(g, arrow)) continue;
        const uint8_t to = map_move(selected_place, arrow, g.breeder_level);
        if (to == selected_place) continue;
        selected_place = to;
        core::play_sound(g, core::sound::cursor);
      }
      if (core::take_z_press(g)) {
        core::play_sound(g, core::sound::confirm);
        p.pic_menu.clear();
        confirm_mode = true;
      }
    }

    // Tested again because Z may just have changed it; the entry page then shows in the same
    // frame. Its own Z test runs in that frame too, so one press must be given out by take_z_press
    // once.
    if (!confirm_mode) {
      print_information(g, selected_place);
    } else {
      const entry_page page = entry_page_of(g, selected_place);
      core::dialogue_page(
          g, entry_lines(g, page, selected_place),
          g.breeder_level >= core::champion_level ? core::portrait::boss : core::portrait::guide);
      // Z closes this page and goes back to choosing a place. The won_tournament page has no such
      // step: it takes no Z, and X leaves the map from there.
      if (page == entry_page::level_too_low) {
        if (core::take_z_press(g)) {
          core::play_sound(g, core::sound::confirm);
          p.pic_menu.clear();
          confirm_mode = false;
        }
      } else if (const std::string* warp = warp_sound_of(page); warp != nullptr && core::take_z_press(g)) {
        core::play_sound(g, *warp);
        // The battle is shown in its own window, so the two windows change places before the
        // battle is returned as the next screen.
        g.host.hide_window(platform::window_id::frm_main);
        g.host.show_window(platform::window_id::frm_battle);
        return {core::screen_kind::battle, core::place_numbered(selected_place).value()};
      }
    }

    // Drawn after the markers, so the cursor frame lies over them; draw_map repaints the map at
    // the start of each frame, which removes the old one.
    core::draw_sprite(p.pic_map, cursor.x, cursor.y, cursor_size, cursor_size, p.pic_point, cursor_x, 0,
                      point_band);
    g.host.present(platform::window_id::frm_main);

    // Tested in both modes: X on an entry page leaves the map altogether and does not go back to
    // choosing a place.
    if (core::take_x_press(g)) {
      core::play_sound(g, core::sound::cancel);
      p.pic_map.clear();
      return {};
    }
  }
}

}  // namespace screens
