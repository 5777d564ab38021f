// The replay driver: reading what the windows show and choosing the next key toward a goal.
#include "replay/replay_driver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/species_table.h"
#include "core/technique_table.h"
#include "flow/start.h"

namespace replay_test {

namespace {

using platform::key;
using platform::window_id;

bool shows(const platform::surface& s, const std::string& text) {
  for (const platform::printed_line& line : s.printed())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

// Row of the ball cursor in a menu from its y, or -1.
template <size_t n>
int row_of(int16_t y, const std::array<int16_t, n>& rows) {
  const auto it = std::find(rows.begin(), rows.end(), y);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}
constexpr std::array<int16_t, 3> command_rows = {44, 63, 82};
constexpr std::array<int16_t, 5> technique_rows = {42, 61, 81, 101, 119};
constexpr std::array<int16_t, 6> forget_rows = {34, 53, 72, 91, 110, 129};

// The opponent as far as a player can judge it: the species and level its panel shows, with the
// abilities its species table row grows to on average by that level.
struct opponent_guess {
  double defence = 1, intelligence = 1, luck = 0;
};

// The species and level the opponent's panel shows, or {0, 0} before it is drawn.
std::pair<int, int> opponent_on(const platform::surface& panel) {
  if (panel.printed().empty()) return {0, 0};
  const std::string& line = panel.printed().front().text;
  const size_t lv = line.find("　Lv.");
  if (lv == std::string::npos) return {0, 0};
  const std::string name = line.substr(0, lv);
  for (int id = 1; id < core::species_table_rows; ++id)
    if (core::species_table[static_cast<size_t>(id)].name == name)
      return {id, std::atoi(line.c_str() + lv + std::string("　Lv.").size())};
  return {0, 0};
}

opponent_guess guess_opponent(const platform::surface& panel) {
  opponent_guess guess;
  const auto [id, level] = opponent_on(panel);
  if (id == 0) return guess;
  const core::species_entry& e = core::species_table[static_cast<size_t>(id)];
  // Ranked gains per level, highest ability first; ties rank in column order.
  static constexpr std::array<double, 5> gain = {3.5, 3.0, 1.5, 0.5, 0.5};
  const std::array<int, 5> base = {e.base_attack, e.base_defence, e.base_intelligence, e.base_dexterity,
                                   e.base_luck};
  std::array<double, 5> grown{};
  for (size_t i = 0; i < 5; ++i) {
    size_t rank = 0;
    for (size_t j = 0; j < 5; ++j)
      if (base[j] > base[i] || (base[j] == base[i] && j < i)) ++rank;
    grown[i] = base[i] + (level - 1) * gain[rank];
  }
  guess.defence = grown[1];
  guess.intelligence = grown[2];
  guess.luck = grown[4];
  return guess;
}

// The damage a technique can be expected to deal to the opponent, hits and misses together, by
// the battle's damage rule on the guessed opponent. Techniques that do no damage are worth nothing.
double worth(const core::monster_record& m, int id, const opponent_guess& d) {
  if (id <= 0) return 0;
  const core::technique_entry& t = core::technique_table[static_cast<size_t>(id)];
  static constexpr std::array<int, 18> damaging = {1,  2,  3,  8,  9,  10, 11, 12, 13,
                                                   15, 17, 20, 21, 22, 23, 32, 35, 36};
  if (std::find(damaging.begin(), damaging.end(), t.effect) == damaging.end()) return 0;
  const double attack = m.attack.to_double();
  const double intelligence = m.intelligence.to_double();
  const double defence = m.defence.to_double();
  double on = attack;
  double against = d.defence;
  if (t.attribute == core::magic) {
    on = intelligence * 1.15;
    against = (d.defence / 2 + d.intelligence * 1.5) / 2;
  } else if (t.attribute == core::semi_magic) {
    on = attack + intelligence / 2;
    against = (d.intelligence + d.defence) / 2;
  }
  if (t.effect == core::effect_defence_attack) on = defence;
  if (t.effect == core::effect_ignore_defence) against = 25;
  double damage =
      std::max(0.0, 0.3 * m.dexterity.to_double() + t.power * on / std::max(1.0, against) - 0.3 * d.luck) *
      0.5;
  if (t.effect == core::effect_unstable_damage) damage *= 0.54;
  const double chance =
      t.effect == core::effect_sure_hit
          ? 100.0
          : std::clamp(t.accuracy + 0.4 * m.dexterity.to_double() - 0.4 * d.luck, 0.0, 100.0);
  return damage * chance;
}

int technique_named(const std::string& name) {
  for (size_t i = 1; i < core::technique_table.size(); ++i)
    if (core::technique_table[i].name == name) return static_cast<int>(i);
  return 0;
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

replay_driver::replay_driver(test_support::scenario& s, const test_support::temp_dir& dir,
                             std::vector<goal> goals, std::vector<std::string> watch_for)
    : s_(s), dir_(dir), goals_(std::move(goals)), watch_for_(std::move(watch_for)) {}

replay_log replay_driver::play(uint32_t time_limit_ms) {
  s_.host.stop_after(time_limit_ms);
  s_.host.on_pump([this](platform::headless_host&) { on_pump(); });
  try {
    flow::run_program(s_.g);
    log_.stopped = at_ == goals_.size() ? "road complete" : "the program ended";
  } catch (const platform::headless_stop& stop) {
    log_.stopped = stop.reason;
  }
  return log_;
}

void replay_driver::tap(key k, bool brief) {
  if (std::getenv("QUILLOMAR_REPLAY_TRACE")) {
    const auto first = [](const platform::surface& box) {
      return box.printed().empty() ? std::string() : box.printed().front().text;
    };
    const auto hp = [](const platform::surface& panel) {
      return panel.printed().size() < 2 ? std::string() : panel.printed()[1].text;
    };
    fprintf(stderr, "%u tap %d | %s | %s | %s | %s | %s\n", s_.host.clock_ms(), static_cast<int>(k),
            first(s_.g.pics.pic_menu).c_str(), first(s_.g.pics.pic_menu1).c_str(),
            first(s_.g.pics.pic_menu2).c_str(), hp(s_.g.pics.pic_states1).c_str(),
            hp(s_.g.pics.pic_states2).c_str());
  }
  // Z and X count only while a frame sees them down, so they are held across a frame (90 ms);
  // an arrow counts once per frame while down, so it is tapped shorter than a frame.
  const bool arrow = k != key::confirm_key && k != key::cancel_key;
  const uint32_t at = std::max(free_at_, s_.host.clock_ms() + 10);
  s_.host.tap(k, at, arrow || brief ? 40 : 130);
  free_at_ = at + (arrow ? 120 : 250);
}

void replay_driver::tap_n(key k, int n) {
  for (int i = 0; i < n; ++i) tap(k);
}

bool replay_driver::idle() const {
  return s_.host.clock_ms() >= free_at_;
}

bool replay_driver::menu_shows(const std::string& text) const {
  return shows(s_.g.pics.pic_menu, text);
}
bool replay_driver::menu1_shows(const std::string& text) const {
  return shows(s_.g.pics.pic_menu1, text);
}
bool replay_driver::menu2_shows(const std::string& text) const {
  return shows(s_.g.pics.pic_menu2, text);
}

void replay_driver::on_pump() {
  // The technique a full monster wants to learn is named only before the forget menu opens.
  for (const platform::printed_line& line : s_.g.pics.pic_menu2.printed())
    if (line.text.ends_with("を習得したい。"))
      wanted_technique_ =
          technique_named(line.text.substr(0, line.text.size() - std::string("を習得したい。").size()));
  for (const platform::surface* box : {&s_.g.pics.pic_menu, &s_.g.pics.pic_menu2})
    for (const platform::printed_line& line : box->printed())
      if (std::find(watch_for_.begin(), watch_for_.end(), line.text) != watch_for_.end() &&
          std::find(log_.seen.begin(), log_.seen.end(), line.text) == log_.seen.end())
        log_.seen.push_back(line.text);
  platform::headless_host& h = s_.host;
  if (h.window_visible(window_id::frm_ending)) {
    in_ending();
    return;
  }
  if (!idle()) return;
  if (at_ == goals_.size()) throw platform::headless_stop{"road complete"};
  if (h.window_visible(window_id::frm_battle)) {
    if (!in_battle_) ++log_.battles;
    in_battle_ = true;
    trip_ = trip::away;
    in_battle();
    return;
  }
  in_battle_ = false;
  if (h.window_visible(window_id::frm_title)) {
    // The title's cursor starts on はじめから; つづきから is one row down.
    if (goals_[at_].what == goal::kind::continue_game && !continue_chosen_) {
      tap(key::down);
      continue_chosen_ = true;
    }
    tap(key::confirm_key);
    return;
  }
  if (h.window_visible(window_id::frm_main)) in_main_window();
}

void replay_driver::in_main_window() {
  if (menu_shows("手持ち") && menu_shows("ガイドン")) {
    in_main_menu();
    return;
  }
  if (menu_shows("今までのデータに上書き")) {
    saving_ = saving::asked;
    tap(key::confirm_key);
    return;
  }
  if (menu_shows("セーブが完了しました。")) {
    if (saving_ == saving::asked) take_save_files();
    saving_ = saving::written;
    tap(key::confirm_key);
    return;
  }
  if (storing_ != storing::none && storing_ != storing::done) {
    in_storage();
    return;
  }
  if (s_.g.pics.pic_menu.printed().empty()) return;  // between screens
  const bool map = menu_shows("レベル：") || menu_shows("ブリーダーレベルが足りない") ||
                   menu_shows("このトーナメントにはもう優勝しました。");
  if (map && trip_ != trip::to_map) {
    tap(key::cancel_key);  // a trip gone astray: back to the menu, and again from there
    return;
  }
  if (menu_shows("レベル：") && trip_ == trip::to_map) {
    // The map starts at place 0, and Down walks the places in number order up to the
    // colosseum (12); the final battle's island (13) lies left of place 1.
    const int place = goals_[at_].place;
    if (place == 13) {
      tap(key::down);
      tap(key::left);
    } else {
      tap_n(key::down, place);
    }
    tap(key::confirm_key);
    tap(key::confirm_key);
    trip_ = trip::on_map;
    return;
  }
  if (menu_shows("といいます。") && !starter_chosen_) {
    tap_n(key::right, goals_[at_].value);
    tap(key::confirm_key);
    starter_chosen_ = true;
    return;
  }
  // Dialogue pages turn on a press, so Z is let go within the frame: held on, the opening's last Z
  // would open the party screen and move the clock that seeds every battle after it. Anything else
  // is a screen the road does not want: X leaves it.
  const bool party_screen = menu_shows("所持しているモンスターの中で選抜") || menu_shows("技名　：");
  if (party_screen)
    tap(key::cancel_key);
  else
    tap(key::confirm_key, true);
}

void replay_driver::move_main_cursor_to(core::main_menu_item item) {
  // Up and Down move by a row, Left and Right by one item.
  constexpr int width = core::main_menu_columns;
  const int c = s_.g.main_menu_cursor;
  const int rows = item / width - c / width;
  tap_n(rows > 0 ? key::down : key::up, std::abs(rows));
  const int columns = item % width - c % width;
  tap_n(columns > 0 ? key::right : key::left, std::abs(columns));
}

void replay_driver::in_main_menu() {
  if (goal_met()) {
    next_goal();
    return;
  }
  const goal& now = goals_[at_];
  if (now.what == goal::kind::save) {
    move_main_cursor_to(core::save_item);
  } else if (now.what == goal::kind::take) {
    move_main_cursor_to(core::storage_item);
    storing_ = storing::asked;
  } else {
    move_main_cursor_to(core::world_map_item);
    trip_ = trip::to_map;
  }
  tap(key::confirm_key);
}

bool replay_driver::goal_met() {
  const core::game& g = s_.g;
  const goal& now = goals_[at_];
  switch (now.what) {
    case goal::kind::new_game:
    case goal::kind::continue_game:
      return !g.party[0].empty();
    case goal::kind::take:
      return storing_ == storing::done;
    case goal::kind::train:
      return (now.species == 0 || g.party[0].species == core::fixed4(now.species)) &&
             g.party[0].level >= core::fixed4(now.value);
    case goal::kind::until_stored:
      return std::any_of(g.storage.begin(), g.storage.end(), [&](const core::monster_record& m) {
        return m.species == core::fixed4(now.species);
      });
    case goal::kind::tournament:
      return g.places.place_status[static_cast<size_t>(now.place)] == "クリア";
    case goal::kind::save:
      return saving_ == saving::written;
    case goal::kind::final_battle:
      return false;  // met when the ending's window is closed
  }
  return false;
}

void replay_driver::next_goal() {
  log_.battles_before.push_back(log_.battles);
  ++at_;
  saving_ = saving::none;
  storing_ = storing::none;
  trip_ = trip::none;
}

void replay_driver::in_storage() {
  const goal& now = goals_[at_];
  if (menu_shows("倉庫のモンスターを交換しました。")) {
    storing_ = storing::done;
    tap(key::confirm_key);
    return;
  }
  if (menu_shows("手持ちがいっぱいです。")) {
    // The swap list opens on party slot 0.
    tap_n(key::down, now.place);
    tap(key::confirm_key);
    return;
  }
  if (storing_ == storing::asked && !s_.g.pics.pic_map.printed().empty()) {
    // The list opens on entry 0; entries run down 14-row columns. The catches of a road are not
    // known before it is played, so the entry is found by the species the list shows.
    const auto& stored = s_.g.storage;
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const core::monster_record& m) {
      return m.species == core::fixed4(now.species);
    });
    if (it == stored.end()) throw platform::headless_stop{"no stored species " + std::to_string(now.species)};
    const int entry = static_cast<int>(it - stored.begin());
    tap_n(key::right, entry / 14);
    tap_n(key::down, entry % 14);
    tap(key::confirm_key);
    storing_ = storing::chosen;
  }
}

void replay_driver::take_save_files() {
  auto& files = log_.saves[goals_[at_].label];
  for (const char* name : {"1.dat", "2.dat", "3.dat"}) files[name] = read_file(dir_.path() / "Data" / name);
}

void replay_driver::in_ending() {
  std::string page;
  for (const platform::printed_line& line : s_.g.frm_ending().printed())
    page += (&line == s_.g.frm_ending().printed().data() ? "" : " / ") + line.text;
  if (log_.credits.empty() || log_.credits.back() != page) log_.credits.push_back(page);
  // The ending reads no key and never ends by itself: once the last page has stood for a minute,
  // the player closes the window.
  if (close_ending_at_ == 0 && page.find("(ホントのホント)") != std::string::npos)
    close_ending_at_ = s_.host.clock_ms() + 60 * 1000;
  if (close_ending_at_ != 0 && s_.host.clock_ms() >= close_ending_at_ && at_ < goals_.size()) {
    next_goal();
    s_.host.request_close(window_id::frm_ending);
  }
}

void replay_driver::in_battle() {
  if (menu2_shows("習得しない")) {
    forget_technique();
    return;
  }
  const core::monster_record& m = s_.g.party[s_.g.active_slot];
  if (menu1_shows("たたかう")) {
    // たたかう, or にげる from a wild species the road avoids (a failed run lets it act, then again).
    const int flee = goals_[at_].flee;
    const int wanted = flee != 0 && opponent_on(s_.g.pics.pic_states2).first == flee ? 2 : 0;
    const int row = row_of(s_.g.cursor_y, command_rows);
    if (row != wanted && row >= 0) {
      tap_n(row > wanted ? key::up : key::down, std::abs(row - wanted));
      return;
    }
    tap(key::confirm_key);
    return;
  }
  const auto& menu = s_.g.pics.pic_menu1.printed();
  if (!menu.empty() && m.technique[0] > core::fixed4(0) &&
      menu.front().text == core::technique_table[static_cast<size_t>(m.technique[0].floor())].name) {
    choose_technique();
    return;
  }
  tap(key::confirm_key);
}

void replay_driver::choose_technique() {
  const core::monster_record& m = s_.g.party[s_.g.active_slot];
  const opponent_guess d = guess_opponent(s_.g.pics.pic_states2);
  int best = 0;
  for (int i = 1; i < 5; ++i)
    if (worth(m, static_cast<int>(m.technique[i].floor()), d) >
        worth(m, static_cast<int>(m.technique[best].floor()), d))
      best = i;
  const int row = row_of(s_.g.cursor_y, technique_rows);
  if (row < 0) {
    tap(key::confirm_key);
    return;
  }
  tap_n(row < best ? key::down : key::up, std::abs(best - row));
  tap(key::confirm_key);
}

void replay_driver::forget_technique() {
  const core::monster_record& m = s_.g.party[s_.g.active_slot];
  // Judged against an average opponent of the monster's own level, as no one opponent decides it.
  opponent_guess d;
  d.defence = d.intelligence = 20 + 2.0 * m.level.to_double();
  d.luck = 15 + 0.5 * m.level.to_double();
  int target = 5;  // 習得しない
  double lowest = worth(m, wanted_technique_, d);
  for (int i = 0; i < 5; ++i) {
    const double w = worth(m, static_cast<int>(m.technique[i].floor()), d);
    if (w < lowest) {
      lowest = w;
      target = i;
    }
  }
  const int row = row_of(s_.g.cursor_y, forget_rows);
  if (row < 0) return;
  tap_n(row < target ? key::down : key::up, std::abs(target - row));
  tap(key::confirm_key);
}

}  // namespace replay_test
