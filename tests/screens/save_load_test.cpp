// Tests of the save format: round trips, what is written, and what a load changes and refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "core/learnset_table.h"
#include "core/places.h"
#include "core/services.h"
#include "core/species_table.h"
#include "flow/start.h"
#include "screens/save_files.h"
#include "screens/save_format.h"
#include "screens/screens.h"
#include "support/scenario.h"

namespace {

using core::fixed4;
using core::monster_record;
using platform::key;
using test_support::scenario;
using test_support::temp_dir;

// A slot is fifteen comma-separated numbers: species, level, max HP, attack, defence,
// intelligence, dexterity, luck, five technique ids, the exp threshold and the exp. Fifteen zeros
// mean an empty slot. The field numbers passed to starter_with count from 0 in this order, so 3 is
// attack and 13 the threshold.
constexpr const char* empty_slot = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
constexpr const char* starter_slot = "82,1,60,17,9,12,7,11,1,0,0,0,0,40,0";

// A monster unlike its neighbours, so a record landing in the wrong entry shows.
monster_record sample_monster(int n) {
  // For n from 0 up, the values stay inside what the reader accepts: level 1 to 99, first
  // technique 1 to 156, HP and threshold above 0, exp not negative. For n = 200 that gives species
  // 21, level 3, technique 45 and threshold 9800000200.
  monster_record r;
  r.species = 1 + n % 60;  // 1..60, clear of the two unused ids
  r.level = 1 + n % 99;
  // The bases lie apart, so two stats swapped within one record show up as well as two records
  // swapped.
  r.max_hp = 100 + n;
  r.attack = 20 + n;
  r.defence = 30 + n;
  r.intelligence = 40 + n;
  r.dexterity = 50 + n;
  r.luck = 60 + n;
  r.technique = {fixed4{1 + n % 156}, fixed4{2}, fixed4{0}, fixed4{0}, fixed4{0}};
  r.exp_threshold = int64_t{9800000000} + n;  // past 32 bits
  r.exp = n;
  return r;
}

// Binary mode keeps the CR LF as written, so tests can compare exact bytes. A file that cannot be
// opened gives an empty string, which then fails the comparison instead of throwing.
std::string read_text(const temp_dir& dir, const std::string& relative) {
  std::ifstream in(dir.path() / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Four slots are joined by three slashes with none after the last. Storage text differs: there
// each entry is followed by its own slash.
std::string party_line(const std::string& slot0, const std::string& slot1 = empty_slot,
                       const std::string& slot2 = empty_slot, const std::string& slot3 = empty_slot) {
  return slot0 + "/" + slot1 + "/" + slot2 + "/" + slot3 + "\r\n";
}

// Slot text with field f replaced (the other fields those of the starter).
std::string starter_with(int f, const std::string& value) {
  std::vector<std::string> fields;
  std::stringstream in(starter_slot);
  // Splitting at the commas gives fifteen fields because the starter's last field is not empty;
  // getline would drop an empty one at the end.
  for (std::string s; std::getline(in, s, ',');) fields.push_back(s);
  // The value goes in as it stands, without any check, so callers can plant blanks, letters or
  // numbers out of range.
  fields[static_cast<size_t>(f)] = value;
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
  return out;
}

// Reports a refused save as a test failure but still returns a game, an empty one, so the caller's
// checks can run on. ASSERT macros are no use here, as they need a function returning void.
screens::saved_game parsed(const std::string& party, const std::string& storage,
                           const std::string& progress) {
  auto result = screens::parse_save({party, storage, progress});
  if (auto* e = std::get_if<screens::save_error>(&result)) ADD_FAILURE() << e->file << ": " << e->reason;
  return std::holds_alternative<screens::saved_game>(result) ? std::get<screens::saved_game>(result)
                                                             : screens::saved_game{};
}

// Goes around the game's own writer, so a test can put down text that format_save would not
// produce.
void write_save(const temp_dir& dir, const std::string& party, const std::string& storage,
                const std::string& progress) {
  dir.write("Data/1.dat", party);
  dir.write("Data/2.dat", storage);
  dir.write("Data/3.dat", progress);
}

// --- the lines on disk ---

TEST(save_files, a_new_game_with_starter_82_saves_to_the_known_bytes) {
  temp_dir dir;
  scenario s{dir.path()};
  // The opening's starter: level 1 with its species' base values and its first learnset technique.
  const core::species_entry& sp = core::species_of(82);
  // The other three slots stay empty, which is why the expected party line ends in three runs of
  // zeros.
  monster_record& starter = s.g.party[0];
  starter.species = 82;
  starter.level = 1;
  starter.max_hp = sp.base_max_hp;
  starter.attack = sp.base_attack;
  starter.defence = sp.base_defence;
  starter.intelligence = sp.base_intelligence;
  starter.dexterity = sp.base_dexterity;
  starter.luck = sp.base_luck;
  starter.technique[0] = core::learnset_of(82).front().technique_id;
  starter.exp_threshold = sp.base_exp;
  // The first number is the time in milliseconds and the second how long the key is held. Z at 100
  // saves; X at 400, after Z was let go at 250, leaves the screen so that save_game returns.
  s.host.tap(key::confirm_key, 100, 150);
  s.host.tap(key::cancel_key, 400, 150);
  screens::save_game(s.g);
  // The slash comes first, so three copies can follow the starter without leaving one at the end
  // of the line.
  const std::string empty = "/0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  EXPECT_EQ(read_text(dir, "Data/1.dat"),
            "82,1,60,17,9,12,7,11,1,0,0,0,0,40,0" + empty + empty + empty + "\r\n");
  // Storage with no monsters is still a line, just its CR LF. An entirely empty file is refused
  // when read.
  EXPECT_EQ(read_text(dir, "Data/2.dat"), "\r\n");
  // Breeder level, then the index of the last stored monster. The index counts from 0, so -1
  // stands for none.
  EXPECT_EQ(read_text(dir, "Data/3.dat"), "1/-1\r\n");
}

// Writes with one game and reads with another, so nothing can survive in memory and only the files
// carry the state across.
TEST(save_files, round_trip_through_disk_keeps_the_game_exactly) {
  struct round_trip_case {
    const char* name;
    int party_count;
    int stored;
    uint8_t level;
    const char* expected_progress;
  };
  // The index in the progress text is one less than the number stored: 151 monsters give 150, 3
  // give 2, none gives -1.
  const round_trip_case cases[] = {
      {"empty storage", 1, 0, 1, "1/-1\r\n"},
      {"full storage", 4, 151, 6, "6/150\r\n"},
      {"party with empty slots", 2, 3, 3, "3/2\r\n"},
  };
  for (const round_trip_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    scenario saver{dir.path()};
    // Party records start at n = 200 and storage records at 0, so a party monster cannot equal a
    // stored one if the two get mixed up.
    for (int k = 0; k < c.party_count; ++k) saver.g.party[static_cast<size_t>(k)] = sample_monster(200 + k);
    for (int i = 0; i < c.stored; ++i) saver.g.storage[static_cast<size_t>(i)] = sample_monster(i);
    saver.g.breeder_level = c.level;
    ASSERT_FALSE(screens::write_save_files(dir.path().string(),
                                           screens::format_save(saver.g.party, saver.g.storage, c.level)));

    EXPECT_EQ(read_text(dir, "Data/3.dat"), c.expected_progress);
    const std::string storage = read_text(dir, "Data/2.dat");
    // One slash follows each stored entry, so the slashes count the monsters. Empty entries after
    // the last one are not written at all.
    EXPECT_EQ(std::count(storage.begin(), storage.end(), '/'), c.stored);
    if (c.stored == 0) {
      EXPECT_EQ(storage, "\r\n");
    }
    const std::string party = read_text(dir, "Data/1.dat");
    // The party has a fixed shape however many monsters it holds: 3 slashes between 4 slots, and 4
    // times 14 commas, which is 56.
    EXPECT_EQ(std::count(party.begin(), party.end(), '/'), 3);
    EXPECT_EQ(std::count(party.begin(), party.end(), ','), 56);
    EXPECT_TRUE(party.ends_with("\r\n"));
    // This is the threshold of the first party monster, 9800000000 + 200. It would come out
    // different if the value passed through 32 bits or were written with an exponent.
    EXPECT_NE(party.find("9800000200"), std::string::npos);

    scenario loader{dir.path()};
    // The loader starts with every entry taken. Entries beyond the saved count are absent from the
    // file, so the comparison holds only if the load empties them itself.
    loader.g.storage.fill(sample_monster(7));  // a full storage before the load
    loader.g.party.fill(sample_monster(8));
    screens::read_save_data(loader.g);
    EXPECT_EQ(loader.g.party, saver.g.party);
    EXPECT_EQ(loader.g.storage, saver.g.storage);
    EXPECT_EQ(loader.g.breeder_level, c.level);
  }
}

TEST(save_files, only_ascii_digits_minus_comma_slash_and_line_ends_are_written) {
  core::party_slots party{};
  party[0] = sample_monster(3);
  party[0].exp = -5;  // nothing in play makes this, but the writer must still spell it plainly
  const screens::save_lines lines = screens::format_save(party, {}, 2);
  // The last two characters of each line are its CR LF and are cut off first. For the empty
  // storage nothing is left to check.
  for (const std::string* line : {&lines.party, &lines.storage, &lines.progress})
    for (char c : line->substr(0, line->size() - 2))
      EXPECT_NE(std::string("0123456789-,/").find(c), std::string::npos) << "'" << c << "' in " << *line;
  // Exp is the last field of a slot, so the value stands between a comma and the slash that ends
  // slot 0.
  EXPECT_NE(lines.party.find(",-5/"), std::string::npos);
}

TEST(save_files, loading_three_stored_monsters_over_ten_leaves_the_three) {
  temp_dir dir;
  scenario s{dir.path()};
  core::storage_entries three{};
  for (int i = 0; i < 3; ++i) three[static_cast<size_t>(i)] = sample_monster(i);
  core::party_slots party{};
  party[0] = sample_monster(50);
  const auto lines = screens::format_save(party, three, 2);
  write_save(dir, lines.party, lines.storage, lines.progress);
  // Entries 3 to 9 have no counterpart in the file. The whole array is compared below, so
  // leftovers there fail the test.
  for (int i = 0; i < 10; ++i) s.g.storage[static_cast<size_t>(i)] = sample_monster(100 + i);
  screens::read_save_data(s.g);
  EXPECT_EQ(s.g.storage, three);
}

// The place statuses are not in the three files. A load derives them from the level, so a game
// from a later level must not keep its own.
TEST(save_files, statuses_are_rebuilt_from_the_loaded_level) {
  temp_dir dir;
  const std::string party = party_line(starter_slot);
  {
    scenario s{dir.path()};
    // Statuses of a later game, to be replaced by those of level 4.
    core::init_places(s.g.places, s.g.breeder_level);
    // Level 6 is applied first so that statuses differing from those of level 4 must really be set
    // again, back to an earlier stage.
    core::apply_place_statuses(s.g.places, 6);
    write_save(dir, party, "\r\n", "4/-1\r\n");
    screens::read_save_data(s.g);
    // Indexed by place number, twelve in all; the loop bound main_island_places must not go beyond
    // this table.
    const char* l4[12] = {"進行可能",   "進行不可能", "進行可能", "クリア",   "進行可能", "進行可能",
                          "進行不可能", "クリア",     "進行可能", "進行可能", "クリア",   "未クリア"};
    for (int p = 0; p < core::main_island_places; ++p)
      EXPECT_EQ(s.g.places.place_status[static_cast<size_t>(p)], l4[p]) << "place " << p;
    EXPECT_EQ(s.g.breeder_level, 4);
  }
  // Levels 0 and 9 are accepted by the reader, but they do not set every place: seven get a fixed
  // status and five keep what they had. The three loops below cover all twelve places between
  // them.
  for (const char* level : {"0", "9"}) {
    SCOPED_TRACE(level);
    scenario s{dir.path()};
    core::init_places(s.g.places, s.g.breeder_level);
    core::apply_place_statuses(s.g.places, 5);
    // A copy taken before the load, since the places left alone are checked against their level 5
    // statuses.
    const auto before = s.g.places.place_status;
    write_save(dir, party, "\r\n", std::string(level) + "/-1\r\n");
    screens::read_save_data(s.g);
    for (int p : {0, 1, 2, 5, 9}) EXPECT_EQ(s.g.places.place_status[static_cast<size_t>(p)], "進行不可能");
    for (int p : {4, 8}) EXPECT_EQ(s.g.places.place_status[static_cast<size_t>(p)], "進行可能");
    for (int p : {3, 6, 7, 10, 11})
      EXPECT_EQ(s.g.places.place_status[static_cast<size_t>(p)], before[static_cast<size_t>(p)]);
  }
}

TEST(save_files, a_load_changes_only_party_level_statuses_and_storage) {
  temp_dir dir;
  scenario s{dir.path()};
  write_save(dir, party_line(starter_slot), "\r\n", "1/-1\r\n");
  // Slot 2 is empty in the saved party, yet the active slot must stay 2: the load does not adjust
  // it to the new party.
  s.g.active_slot = 2;
  s.g.main_menu_cursor = core::save_item;
  s.g.scene_pending = true;
  s.g.gift_type = 3;
  s.g.z_key_latch = true;
  screens::read_save_data(s.g);
  EXPECT_EQ(s.g.active_slot, 2);
  EXPECT_EQ(s.g.main_menu_cursor, core::save_item);
  EXPECT_TRUE(s.g.scene_pending);
  EXPECT_EQ(s.g.gift_type, 3);
  EXPECT_TRUE(s.g.z_key_latch);
}

// --- reading: what a file may hold ---

TEST(save_reader, accepts_the_forms_a_saved_game_may_take) {
  // Different from the starter in every field compared below, so a storage value cannot be
  // mistaken for a party value.
  const std::string slot1 = "5,2,70,8,9,10,11,12,3,4,0,0,0,50,7";
  struct accepted_case {
    const char* name;
    std::string party, storage, progress;
    // A plain function pointer, so the lambdas in the table may not capture anything; all they
    // need arrives as the parsed game.
    void (*check)(const screens::saved_game&);
  };
  const accepted_case cases[] = {
      {"line ends CR LF, LF and none; a second line ignored",
       "82,1,60,17,9,12,7,11,1,0,0,0,0,40,0/" + std::string(empty_slot) + "/" + empty_slot + "/" +
           empty_slot + "\n",
       slot1 + "/", "3/0\r\nrubbish",
       [](const screens::saved_game& s) {
         // The party line ends in LF, the storage has no line end, and the progress text has a
         // second line that must not disturb the index before it.
         EXPECT_EQ(s.party[0].max_hp, fixed4{60});
         EXPECT_EQ(s.storage[0].exp, fixed4{7});
         EXPECT_EQ(s.breeder_level, 3);
       }},
      {"blanks around party fields", party_line(" 82 ,\t1\t, 60,17 ,9,12,7,11,1,0,0,0,0, 40 , 0 "), "\r\n",
       " 2 / -1 \r\n",
       [](const screens::saved_game& s) {
         // Blanks and tabs are dropped around a party field, but not inside it: "1 2" is among the
         // refused cases further down.
         EXPECT_EQ(s.party[0].species, fixed4{82});
         EXPECT_EQ(s.party[0].exp_threshold, fixed4{40});
         EXPECT_EQ(s.breeder_level, 2);
         EXPECT_EQ(s.last_stored_index, -1);
       }},
      {"storage fields: letters after digits, no digits, leading blanks", party_line(starter_slot),
       "5xyz,2,70abc,  8,9,10,11,12,3,hp,0,0,0,50,7.5kg/\r\n", "1/0\r\n",
       [](const screens::saved_game& s) {
         // Storage fields are read more loosely than party fields. The number at the front counts
         // and the rest is dropped, so "70abc" is 70 and "hp" is 0, while "1x7" in a party slot is
         // refused.
         EXPECT_EQ(s.storage[0].species, fixed4{5});
         EXPECT_EQ(s.storage[0].max_hp, fixed4{70});
         EXPECT_EQ(s.storage[0].attack, fixed4{8});
         EXPECT_EQ(s.storage[0].technique[1], fixed4{0});
         // The raw value counts ten-thousandths, so 7.5 is 75000.
         EXPECT_EQ(s.storage[0].exp, fixed4::from_raw(75000));
       }},
      {"extra parts and fields ignored",
       starter_slot + std::string(",99/") + empty_slot + "/" + empty_slot + "/" + empty_slot + "/junk\r\n",
       slot1 + ",1/" + slot1 + "/more\r\n", "1/1/3\r\n",
       [](const screens::saved_game& s) {
         // The index is 1, so two entries are read and "more" is never looked at. The sixteenth
         // field of each entry and the third part of the progress text are dropped too.
         EXPECT_EQ(s.storage[1].species, fixed4{5});
         EXPECT_TRUE(s.storage[2].empty());
       }},
      {"fractions round half to even",
       party_line(starter_with(3, "17.00005"), starter_with(3, "17.00015"), starter_with(3, "17.000051")),
       "\r\n", "2.5/-1\r\n",
       [](const screens::saved_game& s) {
         // In ten-thousandths the three values are 170000.5, 170001.5 and 170000.51. The first two
         // are exact halves and go to the even neighbour, 170000 and 170002; the third is past the
         // half and goes up to 170001.
         EXPECT_EQ(s.party[0].attack, fixed4::from_raw(170000));
         EXPECT_EQ(s.party[1].attack, fixed4::from_raw(170002));
         EXPECT_EQ(s.party[2].attack, fixed4::from_raw(170001));
         // The level is rounded to a whole number by the same rule: 2.5 lies halfway and goes to
         // the even 2.
         EXPECT_EQ(s.breeder_level, 2);
       }},
      {"an index below -1 reads no entry", party_line(starter_slot), slot1 + "/\r\n", "1/-2\r\n",
       [](const screens::saved_game& s) {
         // The file does hold an entry, but the index decides how many are read. With -2 none is,
         // and the index is brought up to -1, the usual value for an empty storage.
         EXPECT_TRUE(s.storage[0].empty());
         EXPECT_EQ(s.last_stored_index, -1);
       }},
  };
  for (const accepted_case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(parsed(c.party, c.storage, c.progress));
  }
  // The level's rounding looks at every digit, not at a four-decimal step first.
  for (auto [text, level] : {std::pair{"3.5", 4}, {"2.50001", 3}, {"0.5", 0}, {"255.4", 255}})
    EXPECT_EQ(parsed(party_line(starter_slot), "\r\n", std::string(text) + "/-1").breeder_level, level)
        << text;
}

TEST(save_reader, damaged_files_are_refused_naming_the_file_and_the_fault) {
  // The good save has two monsters in the party and two in storage, matching index 1. Cases can
  // therefore damage the second entry while the first stays good, which shows that checking does
  // not stop at the first.
  const std::string good_party = party_line(starter_slot, starter_slot);
  const std::string good_storage = std::string(starter_slot) + "/" + starter_slot + "/\r\n";
  const std::string good_progress = "2/1\r\n";
  struct damaged_case {
    const char* name;
    int file;  // 1, 2 or 3: which file differs from the good save
    std::string text;
    // A piece of the Japanese message, enough to tell which field or rule was at fault. It keeps a
    // case from passing because the save was refused for another reason.
    const char* reason_part;
  };
  // Several cases sit just past a limit: technique 157 after 156, index 151 after 150, level 256
  // after 255. Index 65537 would become 1 if cut to 16 bits, which is exactly the good index, so
  // the range must be checked before narrowing. A storage entry of letters reads as fifteen zeros
  // and so counts as empty, which is not allowed up to the index.
  const damaged_case cases[] = {
      {"empty party file", 1, "", "空"},
      {"three party parts", 1, std::string(starter_slot) + "/" + empty_slot + "/" + empty_slot + "\r\n",
       "4体分"},
      {"slot of 14 fields", 1, party_line(starter_slot, "1,1,1,1,1,1,1,1,1,1,1,1,1,1"), "15個"},
      {"party field not a number", 1, party_line(starter_with(3, "1x7")), "攻撃力"},
      {"party field blank", 1, party_line(starter_with(4, "  ")), "防御力"},
      {"party field with a blank inside", 1, party_line(starter_with(1, "1 2")), "レベル"},
      {"party number beyond 64 bits", 1, party_line(starter_with(14, "99999999999999999999")), "大きすぎ"},
      {"unused species 62", 1, party_line(starter_with(0, "62")), "種族"},
      {"unused species 64", 1, party_line(starter_with(0, "64")), "種族"},
      {"species 113", 1, party_line(starter_with(0, "113")), "種族"},
      {"negative species", 1, party_line(starter_with(0, "-1")), "種族"},
      {"fractional species", 1, party_line(starter_with(0, "82.5")), "種族"},
      {"technique 157", 1, party_line(starter_with(9, "157")), "技2"},
      {"level 0", 1, party_line(starter_with(1, "0")), "レベル"},
      {"max HP 0", 1, party_line(starter_with(2, "0")), "最大HP"},
      {"threshold 0", 1, party_line(starter_with(13, "0")), "必要EXP"},
      {"negative exp", 1, party_line(starter_with(14, "-1")), "EXP"},
      {"empty slot with a field set", 1, party_line(starter_slot, "0,0,0,5,0,0,0,0,0,0,0,0,0,0,0"), "空き"},
      {"no monster in the party", 1, party_line(empty_slot, starter_slot), "1体も"},
      {"monster behind an empty slot", 1, party_line(starter_slot, empty_slot, starter_slot), "空きの後ろ"},
      {"empty progress file", 3, "", "空"},
      {"level not a number", 3, "two/1\r\n", "ブリーダーレベル"},
      {"level 256", 3, "256/1\r\n", "ブリーダーレベル"},
      {"negative level", 3, "-1/1\r\n", "ブリーダーレベル"},
      {"no index", 3, "2\r\n", "最後の番号"},
      {"index not a number", 3, "2/one\r\n", "最後の番号"},
      {"index with a fraction", 3, "2/1.0\r\n", "最後の番号"},
      {"index 151", 3, "2/151\r\n", "最後の番号"},
      {"index below 16 bits", 3, "2/-32769\r\n", "最後の番号"},
      {"index beyond 16 bits", 3, "2/65537\r\n", "最後の番号"},
      {"empty storage file", 2, "", "空"},
      {"fewer entries than the index", 2, std::string(starter_slot) + "\r\n", "2体分"},
      {"entry of 14 fields", 2, std::string(starter_slot) + "/1,1,1,1,1,1,1,1,1,1,1,1,1,1/\r\n", "15個"},
      {"empty entry before the index", 2, std::string(starter_slot) + "/" + empty_slot + "/\r\n",
       "2体目が空き"},
      {"entry of no number at all", 2, std::string(starter_slot) + "/a,b,c,d,e,f,g,h,i,j,k,l,m,n,o/\r\n",
       "2体目が空き"},
      {"stored species 64", 2, std::string(starter_slot) + "/" + starter_with(0, "64") + "/\r\n", "種族"},
      {"stored exp -3", 2, std::string(starter_slot) + "/" + starter_with(14, "-3") + "/\r\n", "EXP"},
      {"stored number beyond 64 bits", 2,
       std::string(starter_slot) + "/" + starter_with(13, "99999999999999999999abc") + "/\r\n", "大きすぎ"},
  };
  // The undamaged save must load first. Otherwise every case below could be refused because of the
  // shared text rather than its own damage.
  ASSERT_TRUE(std::holds_alternative<screens::saved_game>(
      screens::parse_save({good_party, good_storage, good_progress})));
  for (const damaged_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Just one of the three texts is replaced, so the file named in the error can be compared with
    // c.file.
    const auto result =
        screens::parse_save({c.file == 1 ? c.text : good_party, c.file == 2 ? c.text : good_storage,
                             c.file == 3 ? c.text : good_progress});
    const auto* error = std::get_if<screens::save_error>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->file, "Data/" + std::to_string(c.file) + ".dat");
    EXPECT_NE(error->reason.find(c.reason_part), std::string::npos) << error->reason;
  }
}

// Parsing has to finish for all three files before anything is copied into the game. The failing
// file here is the second, with good data on both sides of it.
TEST(save_reader, a_damaged_save_stops_the_program_and_leaves_the_game_alone) {
  temp_dir dir;
  scenario s{dir.path()};
  s.g.party[0] = sample_monster(1);
  s.g.storage[0] = sample_monster(2);
  s.g.breeder_level = 3;
  core::apply_place_statuses(s.g.places, 3);
  // Copies, not references: they must keep the state from before the load for the comparisons at
  // the end.
  const auto party = s.g.party;
  const auto storage = s.g.storage;
  const auto places = s.g.places.place_status;
  // Good party and progress; the storage is the file that fails.
  write_save(dir, party_line(starter_slot), std::string(starter_slot) + "\r\n", "5/1\r\n");
  // A try block instead of EXPECT_THROW, because the exit code carried by the exception is checked
  // too.
  try {
    screens::read_save_data(s.g);
    FAIL() << "a damaged save was loaded";
  } catch (const core::program_end& end) {
    EXPECT_EQ(end.exit_code, 1);
  }
  // Index 1 promises two entries and the file has one, so the report must name the storage, and
  // appear once.
  ASSERT_EQ(s.host.errors().size(), 1u);
  EXPECT_NE(s.host.errors()[0].find("Data/2.dat"), std::string::npos);
  EXPECT_EQ(s.g.party, party);
  EXPECT_EQ(s.g.storage, storage);
  // The file says level 5. Finding 3 here shows that the good progress text was not applied ahead
  // of the refused storage.
  EXPECT_EQ(s.g.breeder_level, 3);
  EXPECT_EQ(s.g.places.place_status, places);
}

// --- writing all or nothing ---

TEST(save_writer, a_save_that_fails_part_way_leaves_the_old_files) {
  // Uses the step callback of write_save_files to make one chosen step fail. The writer puts each
  // text in a .tmp file first, and the real files may be replaced only after that has worked.
  temp_dir dir;
  write_save(dir, "old party\r\n", "old storage\r\n", "old progress\r\n");
  core::party_slots party{};
  party[0] = sample_monster(4);
  const auto lines = screens::format_save(party, {}, 1);
  std::vector<screens::save_step> attempted;
  // The storage's temporary runs out of room as it is written.
  const auto error =
      screens::write_save_files(dir.path().string(), lines, [&](const screens::save_step& step) {
        // The callback is asked about each step and answers with an errno value: 0 lets the step
        // go ahead, ENOSPC makes it fail as a full disk would. The list records how far the writer
        // got.
        attempted.push_back(step);
        return step == screens::save_step{screens::save_step_kind::write, "Data/2.dat.tmp"} ? ENOSPC : 0;
      });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file, "Data/2.dat.tmp");
  // The failing step is the last one asked about, so the writer gave up there and did not go on to
  // the progress file or to any replacing.
  EXPECT_EQ(attempted.back().file, "Data/2.dat.tmp");
  EXPECT_NE(error->reason.find("空き"), std::string::npos);
  // The party file must still be old even though the failure was in the storage. A new party
  // beside an old storage would be a mixed save.
  EXPECT_EQ(read_text(dir, "Data/1.dat"), "old party\r\n");
  EXPECT_EQ(read_text(dir, "Data/2.dat"), "old storage\r\n");
  EXPECT_EQ(read_text(dir, "Data/3.dat"), "old progress\r\n");
  for (const char* temp : {"Data/1.dat.tmp", "Data/2.dat.tmp", "Data/3.dat.tmp"})
    EXPECT_FALSE(std::filesystem::exists(dir.path() / temp)) << temp;
}

TEST(save_screen, a_failed_save_reports_the_file_and_stops_without_the_completion) {
  temp_dir dir;
  // The same promise as the test above, now through the save screen and the real file system.
  scenario s{dir.path()};
  s.g.party[0] = sample_monster(4);
  write_save(dir, "old party\r\n", "old storage\r\n", "old progress\r\n");
  // Something in the way of the storage's temporary file: a real failure, not a simulated one.
  std::filesystem::create_directories(dir.path() / "Data/2.dat.tmp");
  s.host.tap(key::confirm_key, 100, 150);
  try {
    screens::save_game(s.g);
    FAIL() << "the save screen went on after a failed save";
  } catch (const core::program_end& end) {
    EXPECT_EQ(end.exit_code, 1);
  }
  ASSERT_EQ(s.host.errors().size(), 1u);
  // The name is searched for as a part of the message, so "Data/2.dat.tmp" matches as well.
  EXPECT_NE(s.host.errors()[0].find("Data/2.dat"), std::string::npos) << s.host.errors()[0];
  // The completion sound belongs to a save that worked; none may be heard here.
  EXPECT_TRUE(s.host.sounds().empty());
  EXPECT_EQ(read_text(dir, "Data/1.dat"), "old party\r\n");
  EXPECT_EQ(read_text(dir, "Data/3.dat"), "old progress\r\n");
  // The temporary file of the party must not be left behind after the failure. The directory put
  // in the way is not checked.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Data/1.dat.tmp"));
}

// --- another copy of the game on the same run folder ---

// Another copy holding the save folder, as it does while it saves or reads.
class other_copy {
 public:
  // Opens the Data folder itself and locks that descriptor, so the folder must exist before this
  // is built. A flock lock belongs to the open file description, so the game's own open of the
  // same folder conflicts with it even inside one process.
  explicit other_copy(const temp_dir& dir)
      : fd_(::open((dir.path() / "Data").c_str(), O_RDONLY | O_CLOEXEC)) {
    // LOCK_NB makes a lock already held elsewhere fail the test at once instead of hanging it.
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~other_copy() { let_go(); }
  // A copy would hold the same descriptor number and close it a second time.
  other_copy(const other_copy&) = delete;
  other_copy& operator=(const other_copy&) = delete;
  void let_go() {
    // Closing the descriptor gives up the lock. The -1 set afterwards makes further calls do
    // nothing, which matters because the pump callback calls this repeatedly and the destructor
    // once more.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

constexpr const char* in_use_reason = "Data：ほかに起動しているゲームが使っています。";

// A folder in use is treated as passing: the save screen reports it and stays open, where a failed
// write ends the program.
TEST(save_folder_in_use, the_save_screen_says_so_and_keeps_the_game_for_a_later_save) {
  temp_dir dir;
  write_save(dir, "old party\r\n", "old storage\r\n", "old progress\r\n");
  scenario s{dir.path()};
  s.g.party[0] = sample_monster(4);
  // Taken after write_save, which provides the Data folder this opens.
  other_copy other(dir);
  s.host.tap(key::confirm_key, 100, 150);   // in use: waits a moment, then the report
  s.host.tap(key::confirm_key, 4000, 150);  // the other copy is done by now
  s.host.tap(key::cancel_key, 4500, 150);
  // Runs on every pump. Until the report appears the old party file and the missing completion
  // text are checked; once it has appeared the lock is released, so the second Z at 4000 finds the
  // folder free.
  s.host.on_pump([&](platform::headless_host& h) {
    if (h.errors().empty()) {
      EXPECT_EQ(read_text(dir, "Data/1.dat"), "old party\r\n");
      EXPECT_EQ(s.g.pics.pic_menu.printed_text().find("完了"), std::string::npos);
    } else {
      other.let_go();
    }
  });
  EXPECT_EQ(screens::save_game(s.g).kind, core::screen_kind::main_loop);
  ASSERT_EQ(s.host.errors().size(), 1u);
  EXPECT_EQ(s.host.errors()[0], std::string("セーブできませんでした。\n") + in_use_reason);
  // One completion sound for the second Z and one for leaving with X. The attempt that was turned
  // away adds none.
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{"Sound/System5.wav", "Sound/System3.wav"}));
  // Formatted from the game after the screen closed, so this also shows that the refused attempt
  // left the monster in place to be saved later.
  const auto saved = screens::format_save(s.g.party, s.g.storage, s.g.breeder_level);
  EXPECT_EQ(read_text(dir, "Data/1.dat"), saved.party);
  EXPECT_EQ(read_text(dir, "Data/3.dat"), saved.progress);
}

TEST(save_folder_in_use, loading_or_continuing_says_so_and_changes_nothing) {
  // Nothing is wrong with the save: the report must not read as damage.
  const std::string report =
      "Dataフォルダを、ほかに起動しているゲームが使っています。\nセーブデータは失われていません。";
  {
    SCOPED_TRACE("load screen");
    temp_dir dir;
    write_save(dir, party_line(starter_slot), "\r\n", "2/-1\r\n");
    scenario s{dir.path()};
    s.g.party[0] = sample_monster(4);
    const auto party = s.g.party;
    // Held to the end of the block, so the load cannot succeed on a later try.
    other_copy other(dir);
    s.host.tap(key::confirm_key, 100, 150);
    s.host.tap(key::cancel_key, 4000, 150);
    EXPECT_EQ(screens::load_game(s.g).kind, core::screen_kind::main_loop);
    EXPECT_EQ(s.host.errors(), std::vector<std::string>{report});
    // System5.wav is heard although nothing was loaded, because the load screen plays it before it
    // starts reading.
    EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{"Sound/System5.wav", "Sound/System3.wav"}));
    EXPECT_EQ(s.g.party, party);
    // The file says level 2; 1 is the level the scenario began with.
    EXPECT_EQ(s.g.breeder_level, 1);
  }
  {
    SCOPED_TRACE("continue on the title");
    temp_dir dir;
    write_save(dir, party_line(starter_slot), "\r\n", "2/-1\r\n");
    scenario s{dir.path()};
    other_copy other(dir);
    // Moves the title's cursor to continue.
    s.host.tap(key::down, 100, 50);
    // Still held after the report: the title acts on a Z that is down, but not this one.
    s.host.tap(key::confirm_key, 300, 3000);
    // Z is down from 300 to 3300. Running on to 7000 gives a title that took the held key for a
    // new press time to show a second report.
    s.host.stop_after(7000);
    EXPECT_THROW(flow::run_program(s.g), platform::headless_stop);  // still on the title
    EXPECT_EQ(s.host.errors(), std::vector<std::string>{report});
    EXPECT_EQ(s.host.sounds().back(), "Sound/System4.wav");
    EXPECT_TRUE(s.host.window_visible(platform::window_id::frm_title));
    // Species 0 is an empty slot, so no part of the save reached the game.
    EXPECT_EQ(s.g.party[0].species, fixed4{0});
  }
}

// --- the two screens ---

TEST(save_screen, a_held_z_does_not_save_until_pressed_again) {
  temp_dir dir;  // no Data folder yet: the first save makes it
  scenario s{dir.path()};
  s.g.party[0] = sample_monster(9);
  s.g.z_key_latch = true;  // the Z that chose the menu item
  // Z is already down when the screen opens and is let go at 500. With the latch set it must not
  // count, so the first real press is the one at 800.
  s.host.press(key::confirm_key, 0);
  s.host.release(key::confirm_key, 500);
  s.host.tap(key::confirm_key, 800, 150);
  // After the save, Z leaves the screen too, with System1.wav where X gives System3.wav.
  s.host.tap(key::confirm_key, 1200, 150);
  bool saved_early = false;
  // The file is looked for on every pump before 800, as checking at the end could not tell an
  // early save from the right one.
  s.host.on_pump([&](platform::headless_host& h) {
    if (h.clock_ms() < 800 && std::filesystem::exists(dir.path() / "Data/1.dat")) saved_early = true;
  });
  const core::next_screen next = screens::save_game(s.g);
  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_FALSE(saved_early);
  ASSERT_EQ(s.host.sounds(), (std::vector<std::string>{"Sound/System5.wav", "Sound/System1.wav"}));
  const auto saved = screens::format_save(s.g.party, s.g.storage, s.g.breeder_level);
  EXPECT_EQ(read_text(dir, "Data/1.dat"), saved.party);
  EXPECT_EQ(read_text(dir, "Data/2.dat"), saved.storage);
  EXPECT_EQ(read_text(dir, "Data/3.dat"), saved.progress);
  // Z is still down when the screen returns, so the latch must be set again or the main menu would
  // take the same press as its own.
  EXPECT_TRUE(s.g.z_key_latch);
}

TEST(save_screen, prompt_then_completion_line) {
  temp_dir dir;
  scenario s{dir.path()};
  s.g.party[0] = sample_monster(9);
  s.host.tap(key::confirm_key, 100, 150);
  std::vector<std::string> seen;
  s.host.on_pump([&](platform::headless_host& h) {
    seen.push_back(s.g.pics.pic_menu.printed_text());
    // No key is given to leave the screen, so the test ends it from the pump callback once the
    // completion line has had time to appear.
    if (h.clock_ms() > 600) throw platform::headless_stop{"looked"};
  });
  EXPECT_THROW(screens::save_game(s.g), platform::headless_stop);
  // Searched for in the whole list, since the prompt is soon replaced; the completion line is
  // compared with the last text seen.
  EXPECT_NE(
      std::find(seen.begin(), seen.end(),
                "今までのデータに上書きしていいですか？\nＺでセーブ、Ｘでキャンセルすることができます。"),
      seen.end());
  EXPECT_EQ(seen.back(), "セーブが完了しました。");
  EXPECT_EQ(s.g.pics.pic_menu.printed().at(0).x, 130);
  EXPECT_EQ(s.g.pics.pic_menu.printed().at(0).y, 40);
}

TEST(save_screen, x_in_the_same_frame_as_the_saving_z_saves_then_leaves) {
  temp_dir dir;
  scenario s{dir.path()};
  s.g.party[0] = sample_monster(9);
  // Both keys go down at the same moment and are never let go. The order of the two sounds shows
  // that Z is handled first and X still counts afterwards.
  s.host.press(key::confirm_key, 100);
  s.host.press(key::cancel_key, 100);
  // Something to see on the map picture, so that its being empty at the end proves it was cleared.
  s.g.pics.pic_map.print_at(0, 0, "map text");
  const core::next_screen next = screens::save_game(s.g);
  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{"Sound/System5.wav", "Sound/System3.wav"}));
  EXPECT_EQ(read_text(dir, "Data/1.dat"), screens::format_save(s.g.party, s.g.storage, 1).party);
  EXPECT_TRUE(s.g.pics.pic_map.printed().empty());
}

TEST(load_screen, loads_on_z_with_the_completion_sound_and_keeps_the_game_on_x) {
  temp_dir dir;
  scenario s{dir.path()};
  write_save(dir, party_line(starter_slot), "\r\n", "2/-1\r\n");
  s.host.tap(key::confirm_key, 100, 150);
  s.host.tap(key::cancel_key, 400, 150);
  std::vector<std::string> seen;
  // The prompt and the completion line replace each other in the same picture, so the text is
  // collected at every pump.
  s.host.on_pump([&](platform::headless_host&) { seen.push_back(s.g.pics.pic_menu.printed_text()); });
  const core::next_screen next = screens::load_game(s.g);
  EXPECT_EQ(next.kind, core::screen_kind::main_loop);
  EXPECT_NE(std::find(seen.begin(), seen.end(),
                      "ロードしていいですか？\nＺでロード、Ｘでキャンセルすることができます。"),
            seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "ロードが完了しました。"), seen.end());
  EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{"Sound/System5.wav", "Sound/System3.wav"}));
  // Still the loaded monster after X: leaving the screen does not undo the load.
  EXPECT_EQ(s.g.party[0].species, fixed4{82});
  EXPECT_EQ(s.g.breeder_level, 2);
}

TEST(load_screen, the_completion_sound_plays_before_the_reading_so_a_damaged_save_reports_after_it) {
  temp_dir dir;
  scenario s{dir.path()};
  // The index is not a number, so the reading fails on the third file.
  write_save(dir, party_line(starter_slot), "\r\n", "2/x\r\n");
  s.host.tap(key::confirm_key, 100, 150);
  EXPECT_THROW(screens::load_game(s.g), core::program_end);
  // The sound is in the list even though the load threw, which fixes the order: sound first, then
  // reading.
  EXPECT_EQ(s.host.sounds(), std::vector<std::string>{"Sound/System5.wav"});
  ASSERT_EQ(s.host.errors().size(), 1u);
  EXPECT_NE(s.host.errors()[0].find("Data/3.dat"), std::string::npos);
}

// --- the whole road: menu save, a new start, continue ---

// Saves from the main menu's "セーブ" item, as the player does.
void save_from_the_menu(scenario& s) {
  s.g.main_menu_cursor = core::save_item;
  s.host.tap(key::confirm_key, 150, 150);  // opens the save screen, still held when it starts
  s.host.tap(key::confirm_key, 500, 150);  // saves
  s.host.tap(key::cancel_key, 900, 150);   // back to the menu
  // The main loop does not end by itself here. The stop lies after the last key is let go at 1050,
  // so all three presses have been handled.
  s.host.stop_after(1500);
  EXPECT_THROW(flow::run_main_loop(s.g), platform::headless_stop);
}

// Starts the program again and chooses continue on the title.
int continue_from_the_title(scenario& s) {
  s.host.tap(key::down, 100, 50);
  s.host.tap(key::confirm_key, 300, 150);
  s.host.stop_after(1000);
  try {
    // Gives the exit code if the program ended. The -1 below means it was still running when the
    // time ran out, so the two cannot be confused as long as exit codes are not negative.
    return flow::run_program(s.g);
  } catch (const platform::headless_stop&) {
    return -1;
  }
}

TEST(save_road, continue_finds_the_saved_game) {
  temp_dir dir;
  scenario before{dir.path()};
  before.g.party[0] = sample_monster(1);
  before.g.party[1] = sample_monster(2);
  for (int i = 0; i < 5; ++i) before.g.storage[static_cast<size_t>(i)] = sample_monster(10 + i);
  before.g.breeder_level = 3;
  save_from_the_menu(before);
  // The sound of leaving with X, which shows that the keys went the whole way through the save
  // screen and back.
  ASSERT_EQ(before.host.sounds().back(), "Sound/System3.wav");

  // A second scenario on the same folder plays the part of a new start: fresh memory, same files.
  scenario after{dir.path()};
  EXPECT_EQ(continue_from_the_title(after), -1);  // waiting at the prompt for a fresh Z
  EXPECT_EQ(after.g.party, before.g.party);
  EXPECT_EQ(after.g.storage, before.g.storage);
  EXPECT_EQ(after.g.breeder_level, 3);
  // The same place is "クリア" in the level 4 table above, so this value shows that the statuses were
  // rebuilt for the loaded level 3.
  EXPECT_EQ(after.g.places.place_status[7], "未クリア");
  EXPECT_EQ(after.host.sounds().back(), "Sound/System5.wav");
}

TEST(save_road, a_storage_file_damaged_by_hand_ends_the_program_with_the_report) {
  temp_dir dir;
  scenario before{dir.path()};
  before.g.party[0] = sample_monster(1);
  before.g.storage[0] = sample_monster(2);
  save_from_the_menu(before);
  // The progress file still has index 0, so one entry is expected, and this one has 3 fields
  // instead of 15.
  dir.write("Data/2.dat", "82,1,60\r\n");

  scenario after{dir.path()};
  EXPECT_EQ(continue_from_the_title(after), 1);
  ASSERT_EQ(after.host.errors().size(), 1u);
  // Messages count monsters from 1, so index 0 is reported as the first.
  EXPECT_EQ(after.host.errors()[0],
            "セーブデータを読み込めません。\nData/2.dat：倉庫の1体目の項目が15個に足りません。");
  EXPECT_EQ(after.host.sounds().back(), "Sound/System1.wav");  // the title's confirm, no completion
}

TEST(save_road, a_save_file_that_is_not_a_file_is_reported_by_name_not_refused) {
  struct odd_case {
    const char* file;
    void (*make)(const std::filesystem::path&);
    const char* reason;
  };
  // A directory and a pipe, each placed directly and behind a link. Opening a pipe to read
  // normally waits for a writer, so the kind of file has to be found out without such an open or
  // the program would hang.
  const odd_case cases[] = {
      {"Data/2.dat", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "通常のファイルではありません。"},
      {"Data/3.dat", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "通常のファイルではありません。"},
      // A link is followed: what it leads to is what counts.
      {"Data/1.dat",
       [](const std::filesystem::path& p) {
         std::filesystem::create_directory(p.parent_path() / "elsewhere");
         // A relative link target is resolved from the folder the link is in, so "elsewhere" means
         // the directory just made inside Data.
         std::filesystem::create_symlink("elsewhere", p);
       },
       "通常のファイルではありません。"},
      {"Data/2.dat",
       [](const std::filesystem::path& p) {
         ASSERT_EQ(::mkfifo((p.parent_path() / "pipe").c_str(), 0644), 0);
         std::filesystem::create_symlink("pipe", p);
       },
       "通常のファイルではありません。"},
  };
  for (const odd_case& c : cases) {
    SCOPED_TRACE(c.file);
    temp_dir dir;
    write_save(dir, party_line(starter_slot), "\r\n", "1/-1\r\n");
    // The good file has to go first, as neither a directory, a pipe nor a link can be made under a
    // name already taken.
    std::filesystem::remove(dir.path() / c.file);
    c.make(dir.path() / c.file);
    scenario after{dir.path()};
    EXPECT_EQ(continue_from_the_title(after), 1);
    EXPECT_EQ(after.host.errors(), std::vector<std::string>{std::string("セーブデータを読み込めません。\n") +
                                                            c.file + "：" + c.reason});
  }
}

TEST(save_road, a_name_that_leads_to_no_file_is_a_missing_save) {
  const auto saved_with_a_dangling_party_file = [](const temp_dir& dir) {
    write_save(dir, party_line(starter_slot), "\r\n", "1/-1\r\n");
    std::filesystem::remove(dir.path() / "Data/1.dat");
    // The link is there but its target is not. As links are followed, this counts as no file at
    // all, not as one of the wrong kind.
    std::filesystem::create_symlink("nowhere", dir.path() / "Data/1.dat");
  };
  {
    SCOPED_TRACE("continue on the title");
    temp_dir dir;
    saved_with_a_dangling_party_file(dir);
    scenario after{dir.path()};
    EXPECT_EQ(continue_from_the_title(after), -1);  // still running
    EXPECT_TRUE(after.host.errors().empty());
    // Moving the cursor, confirming, then System4.wav for the refusal. A missing save brings no
    // error report and does not end the program.
    EXPECT_EQ(after.host.sounds(),
              (std::vector<std::string>{"Sound/System2.wav", "Sound/System1.wav", "Sound/System4.wav"}));
    EXPECT_TRUE(after.host.window_visible(platform::window_id::frm_title));
    EXPECT_FALSE(after.host.window_visible(platform::window_id::frm_main));
    EXPECT_EQ(after.g.party[0].species, fixed4{0});
  }
  {
    SCOPED_TRACE("the main menu's load");
    temp_dir dir;
    saved_with_a_dangling_party_file(dir);
    scenario s{dir.path()};
    s.g.main_menu_cursor = core::load_item;
    s.host.tap(key::confirm_key, 150, 150);
    // Nothing is pressed after the one Z, so the loop is stopped from outside after the refusal.
    s.host.stop_after(600);
    EXPECT_THROW(flow::run_main_loop(s.g), platform::headless_stop);
    EXPECT_TRUE(s.host.errors().empty());
    EXPECT_EQ(s.host.sounds(), (std::vector<std::string>{"Sound/System1.wav", "Sound/System4.wav"}));
    // The load is refused at the menu item itself, before the load screen gets to print its
    // question.
    EXPECT_EQ(s.g.pics.pic_menu.printed_text().find("ロードしていいですか"), std::string::npos);
  }
  {
    SCOPED_TRACE("a file gone between the presence test and the reading");
    temp_dir dir;
    write_save(dir, party_line(starter_slot), "\r\n", "1/-1\r\n");
    // Calling read_save_data directly skips the presence test of the menu and the title, so the
    // reader meets the gap itself.
    std::filesystem::remove(dir.path() / "Data/2.dat");
    scenario s{dir.path()};
    s.g.party[0] = sample_monster(4);
    const auto party = s.g.party;
    // False means that a file is missing, while damage is thrown as program_end. The game is
    // unchanged in both cases.
    EXPECT_FALSE(screens::read_save_data(s.g));
    EXPECT_TRUE(s.host.errors().empty());
    EXPECT_EQ(s.host.sounds(), std::vector<std::string>{"Sound/System4.wav"});
    EXPECT_EQ(s.g.party, party);
  }
}

}  // namespace
