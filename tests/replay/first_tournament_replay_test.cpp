// A replay of the game's opening road by keys alone: the title, a new game with the first
// starter, training in the two level-1 habitats until the starter has evolved, a save, the
// level-1 tournament with its gift, and a second save. The headless host's virtual clock starts
// at 0 and seeds every battle, so the keys give one road; the test checks where it ends and the
// exact bytes of the saves it writes on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/replay_driver.h"

namespace {

using replay_test::goal;

// The saves this road writes, kept under tests/fixtures/replay/<label>/. They were made by this
// replay on 2026-12-17 and are what the game's rules give for this road; a change to them is a
// change to the game's behaviour. QUILLOMAR_UPDATE_REPLAY=1 rewrites them on purpose.
std::filesystem::path fixture_path(const std::string& label, const std::string& file) {
  return std::filesystem::path(QUILLOMAR_SOURCE_DIR) / "tests" / "fixtures" / "replay" / label / file;
}

std::string read_fixture(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void expect_saves_match_fixtures(const replay_test::replay_log& log) {
  const bool update = std::getenv("QUILLOMAR_UPDATE_REPLAY") != nullptr;
  for (const auto& [label, files] : log.saves)
    for (const auto& [file, bytes] : files) {
      const std::filesystem::path p = fixture_path(label, file);
      if (update) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        continue;
      }
      ASSERT_TRUE(std::filesystem::exists(p)) << p;
      EXPECT_EQ(bytes, read_fixture(p)) << label << "/" << file;
    }
}

TEST(replay, title_to_the_first_tournament_gift_by_keys_alone) {
  test_support::temp_cwd dir;
  test_support::scenario s;
  s.g.folder = dir.path().string();
  const std::vector<goal> road = {
      goal::new_game(0),         // the first starter, ボウ
      goal::train(4, 82, 5),     // the weak habitat until ボウ is level 5
      goal::train(8, 83, 1),     // the strong habitat until it has evolved
      goal::save("evolved"),     //
      goal::tournament(10),      // the level-1 tournament and its gift
      goal::save("first_gift"),  //
  };

  const std::vector<std::string> watched = {"ボウが進化した！", "ついにトーナメントで優勝した！",
                                            "そのモンスターは「スーサ」といいます。"};
  replay_test::replay_driver driver(s, dir, road, watched);
  const replay_test::replay_log log = driver.play(20 * 60 * 1000);
  ASSERT_EQ(log.stopped, "road complete")
      << s.g.pics.pic_menu.printed_text() << s.g.pics.pic_menu2.printed_text();

  // Nine wild battles to level 5, fourteen more to the evolution, and the tournament's series
  // as one battle.
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 9, 23, 23, 24, 24}));
  EXPECT_EQ(log.seen, watched);
  EXPECT_EQ(log.saves.size(), 2u);
  expect_saves_match_fixtures(log);

  // The evolved starter after the tournament's four wins: level 3 with the techniques it learned
  // on the way, alone in the party.
  const core::game& g = s.g;
  core::monster_record zelflare;
  zelflare.species = 83;
  zelflare.level = 3;
  zelflare.max_hp = 131;
  zelflare.attack = 86;
  zelflare.defence = 50;
  zelflare.intelligence = 74;
  zelflare.dexterity = 27;
  zelflare.luck = 44;
  zelflare.technique = {1, 3, 4, 5, 6};
  zelflare.exp_threshold = 2424;
  zelflare.exp = 1011;
  EXPECT_EQ(g.party[0], zelflare);
  for (int slot = 1; slot < core::party_size; ++slot) EXPECT_TRUE(g.party[static_cast<size_t>(slot)].empty());

  // Four catches in the order they were made, then the gift スーザ at level 5.
  std::vector<int> stored;
  for (const core::monster_record& m : g.storage)
    if (!m.empty()) stored.push_back(static_cast<int>(m.species.floor()));
  EXPECT_EQ(stored, (std::vector<int>{26, 106, 15, 81, 43}));
  EXPECT_EQ(g.storage[4].level, core::fixed4(5));

  EXPECT_EQ(g.breeder_level, 2);
  EXPECT_FALSE(g.scene_pending);
  EXPECT_EQ(g.places.place_status[10], "クリア");
  EXPECT_EQ(g.places.place_status[3], "未クリア");
  EXPECT_EQ(g.places.place_status[5], "進行可能");
  EXPECT_TRUE(s.host.music_open("Music/1.mp3"));
}

}  // namespace
