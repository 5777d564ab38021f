// What a technique does besides its damage, one case per effect code.
#include "battle/battle_effects.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "battle/battle_draw.h"
#include "battle/battle_message.h"
#include "core/art.h"
#include "core/numbers.h"
#include "core/services.h"

namespace battle {

namespace {

using namespace core;  // the effect codes read best unqualified

// One bound serves both directions: raises stop at 30 and falls at -30, so a stage of 28 raised by
// 5 ends at 30.
constexpr int stage_limit = 30;

// Immune to darkness and sleep.
bool status_immune(int species) {
  // The sleep and both darkness cases ask this list, and instant_kill_immune builds on it; poison,
  // burn, paralysis and confusion are set without asking it.
  constexpr std::array<int, 8> immune = {94, 95, 96, 97, 103, 104, 111, 112};
  return std::find(immune.begin(), immune.end(), species) != immune.end();
}

// Species 98 resists only the instant knock-out here; it can still be put to sleep or darkened.
bool instant_kill_immune(int species) {
  return species == 98 || status_immune(species);
}

// A 25 % chance.
bool quarter_chance(core::game& g) {
  // Spends one draw per call, so the darkness case tests immunity first and makes no draw for an
  // immune target.
  return g.random.choose(4) == 1;
}

// Returns a reference that leads through the fighter into battle_state, so assigning to the result
// changes the battle although the fighter itself is a local. Both evasion codes come through the
// default, as does a code not listed. The grouping must stay the same as in stage_name, or the
// message would name a different stage from the one changed.
int16_t& stage_of(fighter& f, int effect) {
  switch (effect) {
    case effect_raise_attack:
    case effect_lower_attack:
    case effect_lower_attack_chance:
      return f.attack_stage;
    case effect_raise_defence:
    case effect_lower_defence:
    case effect_lower_defence_chance:
      return f.defence_stage;
    case effect_raise_accuracy:
    case effect_lower_accuracy:
      return f.accuracy_stage;
    default:
      return f.evasion_stage;
  }
}

std::string stage_name(int effect) {
  switch (effect) {
    case effect_raise_attack:
    case effect_lower_attack:
    case effect_lower_attack_chance:
      return "攻撃力";
    case effect_raise_defence:
    case effect_lower_defence:
    case effect_lower_defence_chance:
      return "防御力";
    case effect_raise_accuracy:
    case effect_lower_accuracy:
      return "命中率";
    default:
      return "回避率";
  }
}

// Changes the user's own stage and leaves its line in effect_line1 without printing it.
void raise_stage(battle_state& b, fighter& a, int effect, int power) {
  int16_t& stage = stage_of(a, effect);
  const std::string name = a.name + "の" + stage_name(effect);
  // Testing for equality is enough while the stage stays within the limit, which the clamp below
  // sees to.
  if (stage == stage_limit) {
    b.effect_line1 = name + "はこれ以上上昇しない！";
    return;
  }
  // The sum is made and clamped as int, and only then narrowed to 16 bits. Only the upper end
  // needs a clamp for a positive power.
  stage = static_cast<int16_t>(std::min(stage + power, stage_limit));
  b.effect_line1 = name + "が" + std::to_string(power) + "上昇した！";
}

// The mirror of raise_stage, working on the target: a stage of -27 lowered by 10 gives -37 and is
// held at -30.
void lower_stage(battle_state& b, fighter& d, int effect, int power) {
  int16_t& stage = stage_of(d, effect);
  const std::string name = d.name + "の" + stage_name(effect);
  if (stage == -stage_limit) {
    b.effect_line1 = name + "はこれ以上下降しない！";
    return;
  }
  stage = static_cast<int16_t>(std::max(stage - power, -stage_limit));
  b.effect_line1 = name + "が" + std::to_string(power) + "下降した！";
}

// Does not ask whether the condition is already there: setting it again restarts its turn count.
// Immunity is the caller's business and has to be tested before the call.
void set_condition(battle_state& b, fighter& d, condition c) {
  // The condition's number is the index of the flag and of the turn count, and draw_icons uses the
  // same index to pick the picture.
  d.status[c] = true;
  d.turns[c] = static_cast<uint8_t>(starting_turns(c));
  const char* text = "";
  switch (c) {
    case sleep:
      text = "をねむり状態にした！";
      break;
    case poison:
      text = "をどく状態にした！";
      break;
    case paralysis:
      text = "をマヒ状態にした！";
      break;
    case confusion:
      text = "をこんらん状態にした！";
      break;
    case darkness:
      text = "をくらやみ状態にした！";
      break;
    case burn:
      text = "をやけど状態にした！";
      break;
  }
  b.effect_line1 = d.name + text;
}

// Shown at once, unlike most lines here, which wait in effect_line1.
void no_effect(core::game& g, battle_state& b, const fighter& d) {
  b.effect_line1 = "しかし" + d.name + "には効果がない！";
  show_and_wait(g, 300);
}

// Codes 22 and 23: a further fall by a fixed amount, shown at once with its own animation.
void lower_stage_by_chance(core::game& g, battle_state& b, const action& act, fighter& d) {
  // One value in three lets the effect through; otherwise it ends without a line.
  if (g.random.choose(3) != 1) return;
  const int effect = act.technique.effect;
  const bool defence = effect == effect_lower_defence_chance;
  int16_t& stage = stage_of(d, effect);
  const std::string name = d.name + "の" + stage_name(effect);
  // At the limit only the line is left for later; the animation is skipped.
  if (stage == -stage_limit) {
    b.effect_line1 = name + "はこれ以上下降しない！";
    return;
  }
  // The party's defence-lowering blow is the weaker one.
  const int fall = defence && act.user == side::party ? 5 : 7;
  // The fall ignores the technique's power. From -26, a fall of 7 gives -33, which is held at -30.
  stage = static_cast<int16_t>(std::max(stage - fall, -stage_limit));
  print_message(g, name + "が下降した！");
  const int strip_id = defence ? 38 : 40;
  // play_strip clears the window before every frame, so the monsters have to be redrawn under each
  // one. The position is read from the state as it stands and is not worked out here.
  play_strip(g, core::technique_sound(strip_id), core::technique_strip(strip_id), b.animation_x,
             b.animation_y, [&] { draw_battle_monsters(g, b); });
}

// Takes the damage off the target itself, critical or not, and records the HP on both sides of the
// blow in the action. With 100 HP and 40 damage, a critical hit stores 80 as the damage, 100 as
// hp_before and 20 as hp_after.
void critical_chance(core::game& g, battle_state& b, action& act, fighter& d) {
  const bool critical = quarter_chance(g);
  // A negative damage would raise the target's HP, because lower_hp simply subtracts.
  if (act.damage < 0) act.damage = 0;
  // Must be read before lower_hp, since d.hp is a reference to the live value.
  act.hp_before = d.hp;
  if (critical) {
    // Doubled in 64 bits and held at the 32-bit top: a huge attack must not wrap to a heal.
    act.damage =
        static_cast<int32_t>(std::min<int64_t>(2 * int64_t{act.damage}, std::numeric_limits<int32_t>::max()));
    lower_hp(d.hp, act.damage);
    b.effect_line1 = "会心の一撃！";
    b.effect_line2 = d.name + "に" + std::to_string(act.damage) + "のダメージ！";
  } else {
    lower_hp(d.hp, act.damage);
    b.effect_line1 = d.name + "に" + std::to_string(act.damage) + "のダメージ！";
  }
  // Can be negative after a fatal blow, as lower_hp sets no floor.
  act.hp_after = d.hp;
}

void heal(core::game& g, battle_state& b, const action& act, fighter& a) {
  // The power is a percentage of max HP: 25 with a max of 130 gives 32.5, cut to 32.
  int64_t amount = core::int_part(static_cast<double>(act.technique.power * a.max_hp) / 100);
  if (act.user == side::party) {
    // Two separate draws, one added and one taken away, scatter the party's amount around the
    // percentage; the opponent's stays exact.
    amount += g.random.choose(15);
    amount -= g.random.choose(15);
  }
  // Capped at the max, so 140 of 150 HP healed by 37 ends at 150.
  a.hp = std::min(a.hp + amount, a.max_hp);
  b.effect_line1 = a.name + "のHPが" + std::to_string(amount) + "回復した！";
}

// The user loses a twelfth of its own max HP, however much damage it dealt. Halves go to the even
// number: a max of 30 gives 2.5 and costs 2.
void recoil(core::game& g, battle_state& b, const action& act, fighter& a) {
  // Kept whole rather than cut to a byte: a monster with a very large max HP takes its full share.
  const int64_t amount = core::round_half_even(static_cast<double>(a.max_hp) / 12);
  lower_hp(a.hp, amount);
  const bool party = act.user == side::party;
  b.effect_line1 = std::string(party ? "反動を受けて自分も" : "反動を受けて相手も") + std::to_string(amount) +
                   "のダメージ！";
  // a.hp is already lowered, so the starting value of the count-down is rebuilt by adding the loss
  // back: 50 less 20 leaves 30, and the panel counts from 50.
  const hp_value from = a.hp + amount;
  if (party)
    animate_party_hp(g, b, from, a.hp);
  else
    animate_enemy_hp(g, b, from, a.hp);
}

// Relies on act.damage holding the final damage of the hit; the user gets that much back, up to
// its max HP.
void drain(battle_state& b, const action& act, fighter& a) {
  a.hp = std::min(a.hp + act.damage, a.max_hp);
  b.effect_line1 = std::string(act.user == side::party ? "相手のＨＰを吸収して" : "こちらのＨＰを吸収して") +
                   std::to_string(act.damage) + "回復した！";
}

void instant_kill(core::game& g, battle_state& b, fighter& d) {
  if (instant_kill_immune(d.species)) {
    no_effect(g, b, d);
    return;
  }
  // Written straight to the HP; the damage and HP fields of the action are left alone.
  d.hp = 0;
  b.effect_line1 = "一撃必殺！";
  b.effect_line2 = d.name + "を即死！";
  show_and_wait(g, 200);
}

}  // namespace

// The default covers paralysis, confusion and darkness. The results must fit in a byte, because
// set_condition stores them as uint8_t.
int starting_turns(condition c) {
  switch (c) {
    case sleep:
      return 6;
    case poison:
    case burn:
      return 7;
    default:
      return 5;
  }
}

// Both fighters hold references into the state, so what the helpers do to them lands in b. The
// action is not const because a critical hit rewrites its damage. When a chance fails, the effect
// lines keep what they held.
void apply_technique_effect(core::game& g, battle_state& b, action& act) {
  fighter a = fighter_of(g, b, act.user);
  fighter d = fighter_of(g, b, other_side(act.user));
  const int effect = act.technique.effect;
  const int power = act.technique.power;
  switch (effect) {
    case effect_burn_chance:
      if (quarter_chance(g)) set_condition(b, d, burn);
      break;
    case effect_raise_attack:
    case effect_raise_defence:
    case effect_raise_accuracy:
    case effect_raise_evasion:
      raise_stage(b, a, effect, power);
      break;
    case effect_lower_attack:
    case effect_lower_defence:
    case effect_lower_accuracy:
    case effect_lower_evasion:
      lower_stage(b, d, effect, power);
      break;
    case effect_poison_chance:
      if (quarter_chance(g)) set_condition(b, d, poison);
      break;
    case effect_paralysis_chance:
      if (quarter_chance(g)) set_condition(b, d, paralysis);
      break;
    case effect_confusion_chance:
      if (quarter_chance(g)) set_condition(b, d, confusion);
      break;
    case effect_flinch_chance:
      if (quarter_chance(g)) {
        // Only a flag for the code that runs the turn; a flinch has no entry among the conditions
        // and no turn count.
        b.flinch_pending = true;
        b.effect_line1 = d.name + "はひるんで動けなかった！";
      }
      break;
    case effect_critical_chance:
      critical_chance(g, b, act, d);
      break;
    case effect_heal:
      heal(g, b, act, a);
      break;
    case effect_recoil:
      recoil(g, b, act, a);
      break;
    case effect_poison:
      set_condition(b, d, poison);
      break;
    case effect_darkness_chance:
      // Immunity comes before the chance, so an immune target gets the "no effect" line even when
      // the draw would have failed.
      if (status_immune(d.species))
        no_effect(g, b, d);
      else if (quarter_chance(g))
        set_condition(b, d, darkness);
      break;
    case effect_darkness:
      if (status_immune(d.species))
        no_effect(g, b, d);
      else
        set_condition(b, d, darkness);
      break;
    case effect_lower_defence_chance:
    // Both codes share one helper, which reads the effect code again to tell defence from attack.
    case effect_lower_attack_chance:
      lower_stage_by_chance(g, b, act, d);
      break;
    case effect_burn:
      set_condition(b, d, burn);
      break;
    case effect_sleep:
      if (status_immune(d.species))
        no_effect(g, b, d);
      else
        set_condition(b, d, sleep);
      break;
    case effect_paralysis:
      set_condition(b, d, paralysis);
      break;
    case effect_confusion:
      set_condition(b, d, confusion);
      break;
    case effect_drain:
      drain(b, act, a);
      break;
    case effect_instant_kill:
      instant_kill(g, b, d);
      break;
    default:
      break;  // damage only, or nothing
  }
}

}  // namespace battle
