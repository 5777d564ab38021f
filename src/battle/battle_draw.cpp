// The battle window's drawing: monsters on the ground line, status panels, condition animations and
// the HP count-downs.
#include "battle/battle_draw.h"

#include <algorithm>
#include <string>

#include "core/art.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/species_table.h"

namespace battle {

namespace {

using platform::window_id;

constexpr int icon_size = core::known_art_band("pic_unusual");
constexpr int icon_step = 30;
constexpr int icon_y = 136;

int record_value(core::fixed4 v) {
  return static_cast<int>(v.rounded());
}

// Whose panel it is.
struct panel_subject {
  int species;
  int level;
  hp_value max_hp;
};

// One panel: name and level, the HP line, the bar frame and the bar. Returns the bar's width.
int16_t draw_panel(core::game& g, platform::surface& panel, const panel_subject& who, hp_value hp) {
  const hp_value max_hp = who.max_hp;
  panel.print_at(30, 20,
                 std::string(core::species_of(who.species).name) + "　Lv." + std::to_string(who.level));
  panel.print_at(30, 58, "ＨＰ ： " + std::to_string(hp) + " / " + std::to_string(max_hp));
  constexpr int frame_band = core::known_art_band("pic_border"), bar_band = core::known_art_band("pic_guage");
  core::draw_sprite(panel, 28, 80, core::known_art_size("pic_border").width, frame_band, g.pics.pic_border, 0,
                    0, frame_band);
  const int16_t width = gauge_width(hp, max_hp);
  // An HP above the max (after an evolution) fills the frame and no more.
  const int drawn = std::min<int>(width, gauge_full_width);
  core::draw_sprite(panel, 30, 82, drawn, bar_band, g.pics.pic_guage, 0, 0, bar_band);
  return width;
}

void draw_icons(core::game& g, const std::array<bool, condition_count>& status, int x0) {
  int n = 0;
  for (int i = 0; i < condition_count; ++i)
    if (status[i]) {
      core::draw_sprite(g.frm_battle(), x0 + icon_step * n, icon_y, icon_size, icon_size, g.pics.pic_unusual,
                        icon_size * i, 0, icon_size);
      ++n;
    }
}

panel_subject party_subject(core::game& g) {
  const core::monster_record& m = active_record(g);
  return {record_value(m.species), record_value(m.level), m.max_hp.rounded()};
}

panel_subject enemy_subject(const battle_state& b) {
  return {b.enemy.species, b.enemy.level, b.enemy.max_hp};
}

}  // namespace

int16_t gauge_width(hp_value hp, hp_value max_hp) {
  // Whole numbers throughout: a double quotient lands just below some exact halves (123 of 488).
  if (max_hp <= 0) return 0;
  // No overflow: a record's max HP stays below 2^50, so 244 times it fits in 64 bits.
  const int64_t scaled = hp * gauge_full_width;
  int64_t width = scaled / max_hp;
  int64_t twice_rest = 2 * (scaled % max_hp);
  if (scaled < 0 && twice_rest != 0) {
    --width;
    twice_rest += 2 * max_hp;
  }
  if (twice_rest > max_hp || (twice_rest == max_hp && width % 2 != 0)) ++width;
  return static_cast<int16_t>(width);
}

void draw_status_panels(core::game& g, battle_state& b) {
  g.pics.pic_states1.clear();
  g.pics.pic_states2.clear();
  hp_value& party_hp = b.party_hp[g.active_slot];
  if (party_hp < 0) party_hp = 0;
  b.party_gauge_width = draw_panel(g, g.pics.pic_states1, party_subject(g), party_hp);
  draw_party_status_icons(g, b);
  if (b.enemy_hp < 0) b.enemy_hp = 0;
  b.enemy_gauge_width = draw_panel(g, g.pics.pic_states2, enemy_subject(b), b.enemy_hp);
  draw_enemy_status_icons(g, b);
}

void draw_party_status_icons(core::game& g, const battle_state& b) {
  draw_icons(g, b.party_status[g.active_slot], 16);
}

void draw_enemy_status_icons(core::game& g, const battle_state& b) {
  draw_icons(g, b.enemy_status, 400);
}

void draw_battle_monsters(core::game& g, battle_state& b) {
  const core::species_entry& enemy = core::species_of(b.enemy_species);
  // The sheet is mirrored whole, so the mask stays below the picture; narrow sheets stretch.
  g.pics.pic_temp.copy_mirrored(g.pics.pic_monster[b.enemy_species], enemy.sprite_width);
  b.active_species = static_cast<uint8_t>(record_value(active_record(g).species));
  core::draw_sprite(g.frm_battle(), enemy_sprite_x, ground_y - enemy.sprite_height, enemy.sprite_width,
                    enemy.sprite_height, g.pics.pic_temp, 0, 0, enemy.sprite_height);
  const core::species_entry& party = core::species_of(b.active_species);
  core::draw_sprite(g.frm_battle(), party_sprite_x, ground_y - party.sprite_height, party.sprite_width,
                    party.sprite_height, g.pics.pic_monster[b.active_species], 0, 0, party.sprite_height);
}

void play_strip(core::game& g, const std::string& sound, core::animation_strip strip, int x, int y,
                const std::function<void()>& draw_under) {
  core::play_sound(g, sound);
  const platform::surface& frames = core::atack_strip(g, strip.id);
  for (int f = 0; f < strip.frames; ++f) {
    core::wait_ms(g, 65);
    g.frm_battle().clear();
    draw_under();
    core::draw_sprite(g.frm_battle(), x, y, core::strip_band, core::strip_band, frames, core::strip_pitch * f,
                      0, core::strip_band);
    g.host.present(window_id::frm_battle);
  }
}

point animation_position(int species, int base_x) {
  const core::species_entry& s = core::species_of(species);
  const double w = s.sprite_width, h = s.sprite_height;
  return {static_cast<int16_t>(core::round_half_even(base_x + (w / 2 - 48))),
          static_cast<int16_t>(core::round_half_even((ground_y - h) + (h / 2 - 48)))};
}

void play_status_animation(core::game& g, battle_state& b, int kind, side over) {
  const point at = over == side::enemy
                       ? animation_position(b.enemy_species, enemy_sprite_x)
                       : animation_position(record_value(active_record(g).species), party_sprite_x);

  struct animation {
    std::string sound;
    core::animation_strip strip;
  };
  animation a{};
  switch (kind) {
    case sleep:
      a = {core::sound::sleep, core::sleep_strip};
      break;
    case poison:
      a = {core::sound::poison, core::poison_strip};
      break;
    case paralysis:
      a = {core::technique_sound(94), core::paralysis_strip};
      break;
    case confusion:
      a = {core::technique_sound(1), core::technique_strip(2)};  // all of technique 2's frames
      break;
    case burn:
      a = {core::sound::burn, core::burn_strip};
      break;
    default:
      return;  // darkness has no animation
  }
  play_strip(g, a.sound, a.strip, at.x, at.y, [&] {
    draw_battle_monsters(g, b);
    draw_party_status_icons(g, b);
    draw_enemy_status_icons(g, b);
  });
  g.frm_battle().clear();
  draw_party_status_icons(g, b);
  draw_enemy_status_icons(g, b);
  draw_battle_monsters(g, b);
}

namespace {

constexpr hp_value longest_count_down = 999;  // values, one per 20 ms

void count_down(core::game& g, platform::surface& panel, int16_t& gauge, const panel_subject& who,
                hp_value from, hp_value to) {
  if (from < to) return;
  const hp_value last = std::max(to, std::min<hp_value>(from, 0));  // never below 0 unless it starts there
  const hp_value span = from - last;
  // A count past 999 values would hold the battle for minutes at a huge max HP: show 999 evenly spaced.
  const hp_value steps = std::min(span, longest_count_down - 1);
  for (hp_value k = 0; k <= steps; ++k) {
    // k * span / steps without a product that leaves 64 bits.
    const hp_value i = k == 0 ? from : from - (k * (span / steps) + k * (span % steps) / steps);
    core::wait_ms(g, 20);
    panel.clear();
    gauge = draw_panel(g, panel, who, i);
    // The panel is a box of the battle window: only presenting the window shows the new value.
    g.host.present(window_id::frm_battle);
  }
}

}  // namespace

void animate_party_hp(core::game& g, battle_state& b, hp_value from, hp_value to) {
  count_down(g, g.pics.pic_states1, b.party_gauge_width, party_subject(g), from, to);
}

void animate_enemy_hp(core::game& g, battle_state& b, hp_value from, hp_value to) {
  count_down(g, g.pics.pic_states2, b.enemy_gauge_width, enemy_subject(b), from, to);
}

}  // namespace battle
