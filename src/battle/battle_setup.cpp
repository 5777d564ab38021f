// Setting a battle up from its place: kind, background, music, opponents and who moves first.
#include "battle/battle_setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/art.h"
#include "core/learnset_table.h"
#include "core/services.h"
#include "core/species_table.h"

namespace battle {

namespace {

// The level is drawn as level_base plus 0 to level_range - 1: range 5 and base 35 give 35 to 39. A
// species listed several times is drawn more often.
struct wild_list {
  std::vector<uint8_t> species;
  uint8_t level_range;
  uint8_t level_base;
};

// The habitats' lists by strength; the weak habitat changes its list once the breeder has grown.
wild_list choose_wild_list(const core::game& g, core::place_number place) {
  // set_up_battle draws an index into the returned list, so a habitat needs a place level from 1
  // to 5.
  switch (g.places.place_level[core::index_of(place)]) {
    case 1:
      if (place == core::place_weak_habitat) {
        if (g.breeder_level < core::colosseum_level) return {{1, 3, 15, 17, 106, 26, 99}, 2, 1};
        // Twelve entries: 20 fills five of them, 19 four, 97 two and 98 one.
        return {{19, 19, 19, 19, 20, 20, 20, 20, 20, 97, 97, 98}, 5, 35};
      }
      return {{26, 3, 15, 90, 21, 81, 99}, 5, 3};
    case 2:
      return {{7, 77, 92, 28, 47, 51, 57, 59, 68, 109}, 3, 9};
    case 3:
      if (place == core::place_habitat_lv3_west) return {{6, 9, 12, 36, 49, 55, 65, 67, 74}, 8, 16};
      return {{13, 14, 24, 30, 32, 38, 46, 53, 66, 72}, 8, 16};
    case 4:
      return {{71, 23, 45, 61, 70, 31}, 5, 29};
    case 5:
      return {{10, 80, 39, 63, 79}, 5, 39};
    default:
      return {{}, 0, 0};
  }
}

// Pairs of species and level in the order of the series; the first pair is the opening opponent.
// The colosseum has one list whatever the level.
std::vector<series_entry> series_list(battle_kind kind, int level) {
  if (kind == battle_kind::battle_colosseum)
    return {{1, 1},   {77, 11},  {22, 5},  {29, 10}, {60, 14}, {13, 38}, {100, 29}, {46, 40},
            {58, 33}, {101, 14}, {56, 18}, {1, 1},   {45, 46}, {48, 30}, {31, 48},  {42, 23},
            {79, 48}, {10, 50},  {40, 24}, {19, 60}, {20, 60}, {1, 1},   {83, 50},  {85, 50},
            {87, 50}, {89, 50},  {2, 60},  {97, 50}, {1, 1},   {103, 70}};
  switch (level) {
    case 1:
      return {{21, 10}, {18, 4}, {16, 3}, {91, 5}};
    case 2:
      return {{47, 14}, {8, 9}, {110, 10}, {58, 9}};
    case 3:
      return {{56, 4}, {33, 5}, {13, 36}, {37, 7}};
    case 4:
      return {{71, 39}, {31, 41}, {61, 45}, {45, 43}};
    case 5:
      return {{63, 44}, {79, 46}, {39, 48}, {80, 50}};
    case 6:
      return {{94, 57}, {95, 59}, {96, 61}, {97, 70}};
    default:
      return {};
  }
}

}  // namespace

// Every slot must hold a species of the set, so a single other one rules the encounter out. The
// same species may fill several slots.
bool party_meets_rare_encounter(const core::party_slots& party) {
  static constexpr int rare_party_set[] = {31, 32, 33, 39, 55, 56, 65, 67, 70, 79, 103, 111, 112};
  return std::all_of(party.begin(), party.end(), [](const core::monster_record& m) {
    return std::find(std::begin(rare_party_set), std::end(rare_party_set), m.species.rounded()) !=
           std::end(rare_party_set);
  });
}

// Quicksort over lo to hi, both included; a range of one or no entries is already done. The left
// part is sorted by recursion and the right part by the loop. Example: 3, 9, 5 takes 9 as pivot
// and becomes 9, 3, 5; the loop then sorts 3, 5 into 5, 3.
void sort_descending(std::span<int16_t> list, int lo, int hi) {
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    std::swap(list[lo], list[mid]);
    // Held by value, because the swaps below move the entries around.
    const int16_t pivot = list[lo];
    int last = lo;
    for (int i = lo + 1; i <= hi; ++i)
      if (list[i] > pivot) std::swap(list[++last], list[i]);
    // Puts the pivot between the larger entries and the rest; its place is final, so both later
    // ranges leave it out.
    std::swap(list[lo], list[last]);
    sort_descending(list, lo, last - 1);
    lo = last + 1;
  }
}

// Entry r of the result is the index of the ability with rank r, the highest first. Example: 10,
// 30, 20, 30, 5 gives 1, 3, 2, 0, 4. Of two equal values the earlier index gets the better rank,
// and taken keeps them from sharing one, so each index appears exactly once.
std::array<int, 5> rank_abilities(const std::array<int16_t, 5>& value) {
  std::array<int16_t, 5> sorted = value;
  sort_descending(sorted, 0, 4);
  std::array<int, 5> rank_of{};
  std::array<bool, 5> taken{};
  for (int a = 0; a < 5; ++a)
    for (int r = 0; r < 5; ++r)
      if (!taken[r] && sorted[r] == value[a]) {
        taken[r] = true;
        rank_of[r] = a;
        break;
      }
  return rank_of;
}

// Needs b.enemy.level set beforehand, and builds on the abilities and max_hp already in b.enemy:
// the gains and the species' base values are added to them.
void generate_enemy(core::game& g, battle_state& b, int16_t species) {
  const core::species_entry& s = core::species_of(species);
  const int level = b.enemy.level;
  const std::array<int16_t, 5> base = {s.base_attack, s.base_defence, s.base_intelligence, s.base_dexterity,
                                       s.base_luck};
  std::array<int16_t*, 5> ability = {&b.enemy.attack, &b.enemy.defence, &b.enemy.intelligence,
                                     &b.enemy.dexterity, &b.enemy.luck};

  const std::array<int, 5> rank_of = rank_abilities(base);

  // Each pair is the number of outcomes and the least gain per level, by rank: the best ability
  // gains 3 or 4, the second 2 to 4, the third 0 to 3 and the last two 0 or 1.
  static constexpr std::array<std::pair<int, int>, 5> gains = {{{2, 3}, {3, 2}, {4, 0}, {2, 0}, {2, 0}}};
  for (int r = 0; r < 5; ++r) {
    const int a = rank_of[r];
    int value = *ability[a];
    // Starts at 2, so level 1 brings no gains; level 10 makes nine draws, worth 27 to 36 for the
    // best ability.
    for (int lv = 2; lv <= level; ++lv)
      value += static_cast<int>(g.random.choose(gains[r].first)) + gains[r].second;
    *ability[a] = static_cast<int16_t>(value + base[a]);
  }

  b.enemy.species = species;
  int hp = b.enemy.max_hp;
  // Each level above the first adds 3 to 6 HP.
  for (int lv = 2; lv <= level; ++lv) hp += static_cast<int>(g.random.choose(4)) + 3;
  b.enemy.max_hp = static_cast<int16_t>(hp + s.base_max_hp);
  b.enemy_hp = b.enemy.max_hp;

  // Newest first; within one level the list order holds. The walk stops at the list's end.
  size_t slot = 0;
  const auto pairs = core::learnset_of(species);
  // Example: at level 10, with techniques learned at 3, 7 and 12, slot 0 gets the one from 7 and
  // slot 1 the one from 3. Once the slots are full, older techniques are left out.
  for (int d = level; d >= 1; --d)
    for (const core::learnset_pair& p : pairs) {
      if (p.technique_id == 0) break;
      if (p.learn_level == d && slot < b.enemy.technique.size()) b.enemy.technique[slot++] = p.technique_id;
    }
}

// The order matters: kind, then species and level, then generate_enemy, and last the first move,
// which compares the generated luck.
void set_up_battle(core::game& g, battle_state& b, core::place_number place) {
  g.random.seed(g.host.clock_ms());
  // A loaded smaller party can leave the fighting slot empty; the battle then starts with slot 0.
  if (active_record(g).empty()) g.active_slot = 0;
  b.active_species = static_cast<uint8_t>(active_record(g).species.rounded());
  core::close_music(g, core::music::field);

  const int level = g.places.place_level[core::index_of(place)];
  if (core::is_habitat(g.places.place_kind[core::index_of(place)]))
    b.kind = battle_kind::battle_wild;
  else if (place == core::place_colosseum)
    b.kind = battle_kind::battle_colosseum;
  else if (place == core::place_final_battle)
    b.kind = battle_kind::battle_final;
  else
    b.kind = battle_kind::battle_tournament;

  std::string background;
  switch (b.kind) {
    case battle_kind::battle_wild:
      background = "pic_back" + std::to_string(level);
      b.battle_music = core::music::wild_battle;
      break;
    case battle_kind::battle_tournament:
      background = "pic_back_tournament";
      b.battle_music = level == core::champion_level ? core::music::champion : core::music::tournament;
      break;
    case battle_kind::battle_colosseum:
      background = "pic_back_colosseum";
      b.battle_music = core::music::colosseum;
      break;
    case battle_kind::battle_final:
      background = "pic_back_decisive";
      b.battle_music = core::music::final_battle;
      break;
  }
  core::set_battle_background(g, background);

  if (b.kind == battle_kind::battle_tournament || b.kind == battle_kind::battle_colosseum) {
    const std::vector<series_entry> list = series_list(b.kind, level);
    // std::copy does not check the space, so series_opponents must hold the longest list, the
    // colosseum's 30 entries.
    std::copy(list.begin(), list.end(), b.series_opponents.begin());
    b.series_count = static_cast<uint8_t>(list.size());
    b.enemy_species = b.series_opponents[0].species;
    b.enemy.level = b.series_opponents[0].level;
  } else if (b.kind == battle_kind::battle_final) {
    b.enemy_species = core::guide_true_form;
    b.enemy.level = 75;
  } else {
    const wild_list wild = choose_wild_list(g, place);
    b.enemy_species =
        wild.species[static_cast<size_t>(g.random.choose(static_cast<int64_t>(wild.species.size())))];
    b.enemy.level = static_cast<int16_t>(g.random.choose(wild.level_range) + wild.level_base);
    b.battle_music = core::music::wild_battle;
    // Replaces the species already drawn from the habitat with 111 or 112; the fixed level follows
    // below.
    if (party_meets_rare_encounter(g.party)) {
      b.battle_music = core::music::rare;
      b.enemy_species = static_cast<int16_t>(111 + g.random.choose(2));
    }
    // These species override the level drawn from the habitat's range, so the check must come
    // after the species is final.
    if (b.enemy_species == 97 || b.enemy_species == 98) b.enemy.level = 50;
    if (b.enemy_species == 111 || b.enemy_species == 112) b.enemy.level = 60;
  }

  generate_enemy(g, b, b.enemy_species);
  // The party enters each battle with full HP in every slot.
  for (int slot = 0; slot < core::party_size; ++slot) b.party_hp[slot] = g.party[slot].max_hp.rounded();

  platform::surface& message = g.pics.pic_menu2;
  message.print_at(40, 40, std::string(core::species_of(b.enemy_species).name) + "が出現！");
  message.print_at(40, message.print_y(), "どうする！？");
  // The enemy opens only with strictly higher luck; a tie goes to the party.
  b.enemy_turn = b.enemy.luck > active_record(g).luck.rounded();
}

}  // namespace battle
