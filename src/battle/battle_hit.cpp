// One use of a technique by either side, from its action line to the HP count-down.
#include "battle/battle_hit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "battle/battle_draw.h"
#include "battle/battle_effects.h"
#include "battle/battle_message.h"
#include "core/art.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/species_table.h"

namespace battle {

namespace {

using platform::window_id;
using namespace core;  // the effect and attribute codes read best unqualified

// Record fields are fixed-point; this gives the whole number that can index a table.
int64_t whole(core::fixed4 v) {
  return v.rounded();
}

bool one_of(int effect, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), effect) != codes.end();
}

int32_t clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t round_clamped(double v) {
  // Far outside any HP; keeps the conversion defined for absurd inputs.
  return core::round_half_even(std::clamp(v, -1e15, 1e15));
}

// Both monsters as draw_battle_monsters places them, the shaken one moved by (dx, dy).
void draw_monsters_shaken(core::game& g, battle_state& b, side shaken, int dx, int dy) {
  // Each sprite stands on ground_y by subtracting its own height. Only the shaken side gets the
  // offset; the other keeps its usual place.
  const core::species_entry& enemy = core::species_of(b.enemy_species);
  g.pics.pic_temp.copy_mirrored(g.pics.pic_monster[b.enemy_species], enemy.sprite_width);
  // Refreshed from the active record, so the party sprite and its size follow the monster in the
  // fighting slot.
  b.active_species = static_cast<uint8_t>(whole(active_record(g).species));
  const int ex = shaken == side::enemy ? dx : 0, ey = shaken == side::enemy ? dy : 0;
  core::draw_sprite(g.frm_battle(), enemy_sprite_x + ex, ground_y - enemy.sprite_height + ey,
                    enemy.sprite_width, enemy.sprite_height, g.pics.pic_temp, 0, 0, enemy.sprite_height);
  const core::species_entry& party = core::species_of(b.active_species);
  const int px = shaken == side::party ? dx : 0, py = shaken == side::party ? dy : 0;
  core::draw_sprite(g.frm_battle(), party_sprite_x + px, ground_y - party.sprite_height + py,
                    party.sprite_width, party.sprite_height, g.pics.pic_monster[b.active_species], 0, 0,
                    party.sprite_height);
}

// The lambda given to play_strip redraws the panels and both monsters. Self-directed codes go
// through it too, with offsets of 0 and no random draws.
void play_technique_animation(core::game& g, battle_state& b, const action& act, const fighter& d) {
  const int effect = act.technique.effect;
  const bool shakes = is_target_code(effect);
  const core::animation_strip strip = core::technique_strip(act.technique_id);
  play_strip(g, core::technique_sound(act.technique_id), strip, b.animation_x, b.animation_y, [&] {
    draw_status_panels(g, b);
    int shake_x = 0, shake_y = 0;
    if (shakes) {
      // choose(6) yields 0 to 5, so each offset runs from -3 to 2.
      shake_x = static_cast<int>(g.random.choose(6)) - 3;
      shake_y = static_cast<int>(g.random.choose(6)) - 3;
    }
    draw_monsters_shaken(g, b, d.who, shake_x, shake_y);
  });
}

// Both lines are emptied once printed, so text set by one action cannot show up again in the next.
void print_effect_lines(core::game& g, battle_state& b) {
  print_message(g, b.effect_line1);
  print_message(g, b.effect_line2);
  b.effect_line1.clear();
  b.effect_line2.clear();
}

// Relies on damage_dealt, which resolve_technique sets with the damage line. close_action calls
// this after the HP count-down, so the waking is told once the loss has been shown.
void wake_if_hit(core::game& g, battle_state& b, fighter& d) {
  if (!d.status[sleep] || !b.damage_dealt) return;
  show_and_wait(g, 700);
  // Only the flag: the counter keeps its value until the sleep is set again.
  d.status[sleep] = false;
  clear_message(g);
  print_message(g, d.name + "はねむりから覚めた！");
}

// The two sides differ in order: after the party's action the effect lines follow the HP
// count-down, after the enemy's they come before it. In both cases the frame is cleared and the
// icons and monsters are redrawn before the count starts.
void close_action(core::game& g, battle_state& b, const action& act, fighter& d) {
  if (act.user == side::party) {
    show_and_wait(g, 60);
    g.frm_battle().clear();
    draw_enemy_status_icons(g, b);
    draw_party_status_icons(g, b);
    draw_battle_monsters(g, b);
    animate_enemy_hp(g, b, act.hp_before, act.hp_after);
    wake_if_hit(g, b, d);
    g.host.present(window_id::frm_battle);
    draw_status_panels(g, b);
    print_effect_lines(g, b);
  } else {
    print_effect_lines(g, b);
    g.frm_battle().clear();
    draw_party_status_icons(g, b);
    draw_enemy_status_icons(g, b);
    draw_battle_monsters(g, b);
    animate_party_hp(g, b, act.hp_before, act.hp_after);
    wake_if_hit(g, b, d);
  }
}

}  // namespace

// These codes leave the target's luck and evasion out of the hit test, centre the animation on the
// user and shake nobody.
bool is_self_directed(int effect) {
  return effect == effect_raise_attack || effect == effect_raise_defence || effect == effect_heal ||
         effect == effect_raise_accuracy || effect == effect_raise_evasion;
}

// Works by exclusion: a new code between the two bounds shakes the target and centres the
// animation on it unless it is also listed in is_self_directed.
bool is_target_code(int effect) {
  return effect > effect_none && effect < effect_code_end && !is_self_directed(effect);
}

bool prints_damage_line(int effect) {
  // The critical hit prints its damage in its own lines.
  return effect != effect_critical_chance && has_damage_formula(effect);
}

// A code not in this list skips the damage draw, the formula and the burn cut, and through
// prints_damage_line the damage line as well.
bool has_damage_formula(int effect) {
  return one_of(effect,
                {effect_damage, effect_burn_chance, effect_ignore_defence, effect_unused_damage_8,
                 effect_poison_chance, effect_paralysis_chance, effect_confusion_chance, effect_flinch_chance,
                 effect_critical_chance, effect_recoil, effect_darkness_chance, effect_unused_damage_20,
                 effect_hp_scaled, effect_lower_defence_chance, effect_lower_attack_chance, effect_drain,
                 effect_defence_attack, effect_sure_hit, effect_unstable_damage});
}

// Example: accuracy 90, dexterity 20, luck 10, accuracy stage 1 and evasion stage 2 give 90 + 8 -
// 4 + 1.66 - 3.32 = 92.34, so 92, or 46 in darkness. The result may leave the range 0 to 100: the
// caller compares it with a draw from 0 to 99, so 100 or more hits and 0 or less misses.
int16_t hit_chance(int accuracy, bool self_directed, int64_t dexterity_a, int64_t luck_d,
                   int accuracy_stage_a, int evasion_stage_d, bool darkness_a) {
  double sum = accuracy;
  if (self_directed) {
    sum = sum + 1.66 * accuracy_stage_a;
  } else {
    sum = sum + 0.4 * static_cast<double>(dexterity_a);
    sum = sum - 0.4 * static_cast<double>(luck_d);
    sum = sum + 1.66 * accuracy_stage_a;
    sum = sum - 1.66 * evasion_stage_d;
  }
  int16_t chance = clamp16(round_clamped(sum));
  // Halved after the first rounding, so darkness works on the whole chance and not on the raw sum.
  if (darkness_a) chance = static_cast<int16_t>(core::round_half_even(chance / 2.0));
  return chance;
}

// The attribute picks the pair of values, then the effect may replace the attack, and last the
// target's stage is added to the defence. An attribute outside the three cases starts both at 0.
attack_defence attack_and_defence(const core::technique_entry& t, const fighter& a, const fighter& d) {
  attack_defence v;
  switch (t.attribute) {
    case physical:
      v.attack_value = clamp32(a.attack);
      v.defence_value = clamp32(d.defence);
      break;
    case magic:
      // Only the party monster's magic is strengthened, by 1.15 in exact decimal: in double precision
      // a tie such as 50 x 1.15 = 57.5 falls just below it (57.49999...) and would round to 57, not 58.
      v.attack_value = a.who == side::party
                           ? clamp32(core::fixed4(a.intelligence).times_hundredths(115).rounded())
                           : clamp32(a.intelligence);
      // Intelligence weighs three times as much as defence: defence 40 and intelligence 20 give
      // (20 + 30) / 2 = 25.
      v.defence_value = clamp32(round_clamped(
          (static_cast<double>(d.defence) / 2 + static_cast<double>(d.intelligence) * 1.5) / 2));
      break;
    case semi_magic:
      // Attack 30 with intelligence 20 gives 40; the defence below is the plain mean of the
      // target's two values.
      v.attack_value =
          clamp32(round_clamped(static_cast<double>(a.attack) + static_cast<double>(a.intelligence) / 2));
      v.defence_value = clamp32(round_clamped(static_cast<double>(d.intelligence + d.defence) / 2));
      break;
    default:
      break;
  }
  // Comes after the switch, so it replaces whatever attack value the attribute chose, the party's
  // magic bonus included.
  if (t.effect == effect_defence_attack) v.attack_value = clamp32(a.defence);
  v.defence_value =
      clamp32(static_cast<int64_t>(v.defence_value) + 2 * static_cast<int64_t>(d.defence_stage));
  // formula_damage divides by this value. Each stage counts 2, so defence 5 at stage -3 would
  // reach -1 and is raised to 1.
  if (v.defence_value < 1) v.defence_value = 1;
  return v;
}

// Example with an ordinary code: stage 2, power 8, attack 30, defence 15, dexterity 20, luck 10
// and r 0.5. The product is 300, t is 6 + 20 - 3 = 23, the factor is 0.93, and 23 x 0.93 x 0.5 =
// 10.695 rounds to 11. The result is negative when the target's luck outweighs the other terms.
int32_t formula_damage(int effect, const attack_defence& v, int32_t stage, int32_t power, const fighter& a,
                       const fighter& d, float r) {
  // Widened before the sum and the product, which could otherwise wrap at 32 bits.
  const double product = static_cast<double>((static_cast<int64_t>(stage) + power) * v.attack_value);
  const double dex = 0.3 * static_cast<double>(a.dexterity);
  double t = 0;
  // This code divides by a fixed 25 and drops the target's luck too: dexterity 20 and product 300
  // give 6 + 12 = 18.
  if (effect == effect_ignore_defence)
    t = dex + product / 25;
  else
    t = dex + product / v.defence_value - 0.3 * static_cast<double>(d.luck);
  const double base = std::floor(t);
  // With r from 0 to just under 1, the factor runs from 0.85 to just under 1.01.
  const double factor = (static_cast<double>(r) * 16 + 85) / 100;
  double damage = 0;
  // The HP share stands in place of the usual 0.5: full HP doubles the ordinary damage, half HP
  // equals it and less falls below. The user's max_hp must not be 0. The unstable code uses r
  // itself as the factor, so it ranges from nothing to almost half of base.
  if (effect == effect_hp_scaled)
    damage = base * factor * (static_cast<double>(a.hp) / static_cast<double>(a.max_hp));
  else if (effect == effect_unstable_damage)
    damage = base * (static_cast<double>(r) * 100 / 100) * 0.5;
  else
    damage = base * factor * 0.5;
  return clamp32(round_clamped(damage));
}

int32_t burned_damage(int32_t damage) {
  return clamp32(core::round_half_even(damage * 0.75));
}

// A double such as 0.99999999 becomes 1.0f when narrowed; the largest float below 1 is returned
// instead.
float single_draw(core::game& g) {
  const float r = static_cast<float>(g.random.draw());
  return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

int16_t clamp16(int64_t value) {
  return static_cast<int16_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The random draws come in a fixed order: hit test, shaking, damage. Moving one of them changes
// the outcome that a given seed produces.
void resolve_technique(core::game& g, battle_state& b, side user, int technique_id) {
  fighter a = fighter_of(g, b, user);
  fighter d = fighter_of(g, b, other_side(user));
  action act{user, technique_id, core::technique_of(technique_id)};
  const core::technique_entry& t = act.technique;
  const int effect = t.effect;

  clear_message(g);
  print_message(g, a.name + "の" + std::string(t.name) + "！");

  // The draw comes before the chance is computed.
  const int hit_draw = static_cast<int>(g.random.choose(100));
  const bool self = is_self_directed(effect);
  const int16_t chance = hit_chance(t.accuracy, self, a.dexterity, d.luck, a.accuracy_stage, d.evasion_stage,
                                    a.status[darkness]);
  // The draw is 0 to 99, so a chance of 92 hits on 0 to 91. A sure hit skips the comparison but
  // has still used up its draw. A miss returns before the animation, the effect and close_action.
  if (effect != effect_sure_hit && hit_draw >= chance) {
    print_message(g, "しかし、" + a.name + (self ? "の技は失敗した！" : "の攻撃は外れた！"));
    return;
  }

  // The enemy's sprite is drawn from enemy_species, so its frames centre on that.
  const auto sprite_species = [&](const fighter& f) {
    return f.who == side::enemy ? b.enemy_species : f.species;
  };
  const auto base_x = [](const fighter& f) { return f.who == side::enemy ? enemy_sprite_x : party_sprite_x; };
  // A code in neither set keeps the position already stored in b.
  if (is_target_code(effect) || self) {
    const fighter& over = self ? a : d;
    const point p = animation_position(sprite_species(over), base_x(over));
    b.animation_x = p.x;
    b.animation_y = p.y;
  }
  play_technique_animation(g, b, act, d);

  const attack_defence v = attack_and_defence(t, a, d);
  if (has_damage_formula(effect)) {
    const float r = single_draw(g);
    // Goes with the swap in attack_and_defence: when defence serves as the attack, its stage
    // counts as well.
    const int32_t stage = effect == effect_defence_attack ? a.defence_stage : a.attack_stage;
    act.damage = formula_damage(effect, v, stage, t.power, a, d, r);
    // Applied to damage already rounded, so it rounds a second time: 13 becomes 9.75, then 10.
    if (a.status[burn]) act.damage = burned_damage(act.damage);
  }

  // Equal values mean no HP change; the branch below lowers hp_after when damage is dealt.
  act.hp_before = act.hp_after = d.hp;
  if (prints_damage_line(effect)) {
    // Keeps a negative formula result out of both lower_hp and the printed line.
    if (act.damage < 0) act.damage = 0;
    lower_hp(d.hp, act.damage);
    act.hp_after = d.hp;
    print_message(g, d.name + "に" + std::to_string(act.damage) + "のダメージ！");
    // Set even when the damage is 0, so such a hit still wakes a sleeping target.
    b.damage_dealt = true;
  }

  // Must run before close_action, which prints and then empties the effect lines.
  apply_technique_effect(g, b, act);
  close_action(g, b, act, d);
}

}  // namespace battle
