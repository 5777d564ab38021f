// The whole game replayed by keys alone, in stages that can run side by side. Stage 1 starts at
// the title with a new game; every later stage starts at the title's つづきから with the saves the
// stage before it wrote and checked (its fixture), and ends by saving through the main menu and
// checking those bytes against its own fixture and its exact end state; the last one ends at the
// last page of the credits instead, where no save is possible. Each stage's start is therefore the
// checked end of the one before, so the chain proves the road from the title to the last credit as
// one game. The headless host's virtual clock starts at 0 and seeds every battle, so the keys give
// one road.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/replay_driver.h"
#include "replay/replay_roads.h"
#include "support/records.h"

namespace {

using replay_test::goal;

// The saves this road writes, kept under tests/fixtures/replay/<label>/. They were made by this
// replay on 2026-12-18 and are what the game's rules give for this road; a change to them is a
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

// Plays `road` in a fresh run folder, which holds the saves of the stage `from` when one is named.
replay_test::replay_log play_stage(test_support::scenario& s, const test_support::temp_dir& dir,
                                   const std::string& from, const std::vector<goal>& road,
                                   const std::vector<std::string>& watched) {
  s.g.folder = dir.path().string();
  if (!from.empty())
    for (const char* file : {"1.dat", "2.dat", "3.dat"})
      dir.write(std::string("Data/") + file, read_fixture(fixture_path(from, file)));
  replay_test::replay_driver driver(s, dir, road, watched);
  return driver.play(60 * 60 * 1000);
}

std::vector<int> stored_species(const core::game& g) {
  std::vector<int> stored;
  for (const core::monster_record& m : g.storage)
    if (!m.empty()) stored.push_back(static_cast<int>(m.species.floor()));
  return stored;
}

// What the windows showed and what the player held when a road stopped short: each record as its
// fields in save order, to plan the next road from.
std::string where_it_stopped(const test_support::scenario& s) {
  std::ostringstream out;
  out << s.g.pics.pic_menu.printed_text() << s.g.pics.pic_menu2.printed_text();
  const auto print = [&](const char* where, const core::monster_record& m) {
    if (m.empty()) return;
    out << "\n" << where;
    for (const core::fixed4 f : {m.species, m.level, m.max_hp, m.attack, m.defence, m.intelligence,
                                 m.dexterity, m.luck, m.technique[0], m.technique[1], m.technique[2],
                                 m.technique[3], m.technique[4], m.exp_threshold, m.exp})
      out << " " << f.floor();
  };
  for (const core::monster_record& m : s.g.party) print("party:", m);
  for (const core::monster_record& m : s.g.storage) print("stored:", m);
  return out.str();
}

TEST(replay, stage1_title_to_the_first_tournament_gift) {
  test_support::temp_dir dir;
  test_support::scenario s;
  const std::vector<goal> road = replay_test::stage_road(1);

  const std::vector<std::string> watched = {"ボウが進化した！", "ついにトーナメントで優勝した！",
                                            "そのモンスターは「スーサ」といいます。"};
  const replay_test::replay_log log = play_stage(s, dir, "", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);

  // Nine wild battles to level 5, fourteen more to the evolution, and the tournament's series
  // as one battle.
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 9, 23, 23, 24, 24}));
  EXPECT_EQ(log.seen, watched);
  EXPECT_EQ(log.saves.size(), 2u);
  expect_saves_match_fixtures(log);

  // The evolved starter after the tournament's four wins: level 3 with the techniques it learned
  // on the way, alone in the party.
  const core::game& g = s.g;
  EXPECT_EQ(g.party[0], test_support::record(83, 3, 131, 86, 50, 74, 27, 44, {1, 3, 4, 5, 6}, 2424, 1011));
  for (int slot = 1; slot < core::party_size; ++slot) EXPECT_TRUE(g.party[static_cast<size_t>(slot)].empty());

  // Four catches in the order they were made, then the gift スーザ at level 5.
  EXPECT_EQ(stored_species(g), (std::vector<int>{26, 106, 15, 81, 43}));
  EXPECT_EQ(g.storage[4].level, core::fixed4(5));

  EXPECT_EQ(g.breeder_level, 2);
  EXPECT_FALSE(g.scene_pending);
  EXPECT_EQ(g.places.place_status[10], "クリア");
  EXPECT_EQ(g.places.place_status[3], "未クリア");
  EXPECT_EQ(g.places.place_status[5], "進行可能");
  EXPECT_TRUE(s.host.music_open("Music/1.mp3"));
}

// Party slots as (species, level) pairs, the way the storage screen lists them.
std::vector<std::pair<int, int>> party_levels(const core::game& g) {
  std::vector<std::pair<int, int>> party;
  for (const core::monster_record& m : g.party)
    party.emplace_back(static_cast<int>(m.species.floor()), static_cast<int>(m.level.floor()));
  return party;
}

std::vector<std::string> place_statuses(const core::game& g) {
  return {g.places.place_status.begin(), g.places.place_status.begin() + 12};
}

TEST(replay, stage2_the_second_tournament_gift) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // One monster cannot carry the level-2 tournament's series through at this level: three of the
  // level-2 habitat's catches join the party as reserves.
  const std::vector<goal> road = replay_test::stage_road(2);
  const std::vector<std::string> watched = {"ついにトーナメントで優勝した！",
                                            "そのモンスターは「モクモンメ」といいます。"};
  const replay_test::replay_log log = play_stage(s, dir, "first_gift", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 128, 128, 128, 128, 129, 129}));
  EXPECT_EQ(log.seen, watched);
  // The reserves never came in: the fighting ゼルフレア won the series alone, from level 11 to 12.
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{83, 12}, {47, 9}, {28, 11}, {92, 11}}));
  EXPECT_EQ(stored_species(s.g), (std::vector<int>{26, 106, 15, 81, 43, 59, 77, 109, 7, 51, 68, 57, 41}));
  EXPECT_EQ(s.g.breeder_level, 3);
  EXPECT_EQ(place_statuses(s.g), (std::vector<std::string>{"進行可能", "進行不可能", "進行不可能", "クリア",
                                                           "進行可能", "進行可能", "進行不可能", "未クリア",
                                                           "進行可能", "進行可能", "クリア", "進行不可能"}));
  expect_saves_match_fixtures(log);
}

TEST(replay, stage3_the_third_tournament_gift) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // The western level-3 habitat pays a ゼルフレア of level 12 a level every dozen battles. At level 18
  // it carries the level-3 tournament's series alone: the two early opponents' experience lifts it
  // before コスモル comes in.
  const std::vector<goal> road = replay_test::stage_road(3);
  const std::vector<std::string> watched = {"ついにトーナメントで優勝した！",
                                            "防御力が高い「クリルリ」と攻撃力が高い「ルビルリ」です。"};
  const replay_test::replay_log log = play_stage(s, dir, "second_gift", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 78, 79, 79}));
  EXPECT_EQ(log.seen, watched);
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{83, 20}, {47, 9}, {28, 11}, {92, 11}}));
  // Ten catches of the level-3 habitat, then the two gifts at level 25.
  EXPECT_EQ(stored_species(s.g), (std::vector<int>{26, 106, 15, 81, 43, 59, 77, 109, 7,  51, 68, 57,
                                                   41, 9,   67, 6,  65, 74, 36, 55,  12, 49, 34, 35}));
  EXPECT_EQ(s.g.storage[23].attack, core::fixed4(121));
  EXPECT_EQ(s.g.breeder_level, 4);
  EXPECT_EQ(place_statuses(s.g),
            (std::vector<std::string>{"進行可能", "進行不可能", "進行可能", "クリア", "進行可能", "進行可能",
                                      "進行不可能", "クリア", "進行可能", "進行可能", "クリア", "未クリア"}));
  expect_saves_match_fixtures(log);
}

TEST(replay, stage4_the_fourth_tournament_gift) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // The level-4 habitat lifts ゼルフレア to level 26; the level-4 tournament's opponents are near
  // level 40, so the reserves become the strongest catches: ドラオロチ, ゼノローグ and the gift
  // ルビルリ, each in place of one of the level-2 habitat's catches.
  const std::vector<goal> road = replay_test::stage_road(4);
  const std::vector<std::string> watched = {"ついにトーナメントで優勝した！",
                                            "そのモンスターは「ノムレム」といいます。"};
  const replay_test::replay_log log = play_stage(s, dir, "third_gift", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 74, 74, 74, 74, 75, 75}));
  EXPECT_EQ(log.seen, watched);
  // ゼルフレア beat three opponents and fell to ギョロメール, which ドラオロチ could not beat either;
  // ゼノローグ beat it and grew from level 29 to 36.
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{83, 27}, {31, 32}, {71, 36}, {35, 25}}));
  // The swapped-out reserves sit at the end of the storage, then the level-4 habitat's catches and
  // the gift ノムレム at level 34.
  EXPECT_EQ(stored_species(s.g),
            (std::vector<int>{26, 106, 15, 81, 43, 59, 77, 109, 7,  51, 68, 57, 41, 9,  67, 6,
                              65, 74,  36, 55, 12, 49, 34, 92,  28, 47, 23, 45, 70, 61, 11}));
  EXPECT_EQ(s.g.storage[30].level, core::fixed4(34));
  EXPECT_EQ(s.g.breeder_level, 5);
  EXPECT_EQ(place_statuses(s.g),
            (std::vector<std::string>{"進行可能", "進行可能", "進行可能", "クリア", "進行可能", "進行可能",
                                      "未クリア", "クリア", "進行可能", "進行可能", "クリア", "クリア"}));
  expect_saves_match_fixtures(log);
}

TEST(replay, stage5_the_jackpot_slime) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // From breeder level 5 the weak habitat holds ぷにょキング at level 50, worth 10,000,000 experience
  // whatever its level. Caught, it needs what it was worth for every level, as its growth is 1: each
  // one it beats in the front slot is a level. ヴォルテキ, the habitat's rare level-50 monster, is
  // stronger than the whole party, so the road runs from it.
  const std::vector<goal> road = replay_test::stage_road(5);
  const replay_test::replay_log log = play_stage(s, dir, "fourth_gift", road, {});
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 2, 2, 2, 86, 86}));
  EXPECT_EQ(s.g.party[0],
            test_support::record(97, 70, 751, 257, 230, 53, 135, 54, {130, 53, 50}, 10000000, 1282100));
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{97, 70}, {31, 32}, {71, 36}, {83, 27}}));
  EXPECT_EQ(stored_species(s.g),
            (std::vector<int>{26, 106, 15, 81, 43, 59, 77, 109, 7,  51, 68, 57, 41, 9,  67, 6,  65,
                              74, 36,  55, 12, 49, 34, 92, 28,  47, 23, 45, 70, 61, 11, 35, 20, 19}));
  EXPECT_EQ(s.g.breeder_level, 5);
  expect_saves_match_fixtures(log);
}

TEST(replay, stage6_the_champion) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // The level-5 tournament hands over to the champion's reveal and his battle without a visit to the
  // menu, so one stage plays both; ぷにょキング beats all eight opponents alone.
  const std::vector<goal> road = replay_test::stage_road(6);
  const std::vector<std::string> watched = {"ついにトーナメントで優勝した！",
                                            "このガイドンが、今のクイロマールなのだ！！",
                                            "行くぞ！今こそ決戦の時！"};
  const replay_test::replay_log log = play_stage(s, dir, "jackpot_slime", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(log.seen, watched);
  // The two series lifted ぷにょキング from level 70 to 87; of the champion's four monsters only his
  // own ぷにょキング is worth any experience.
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{97, 87}, {31, 32}, {71, 36}, {83, 27}}));
  EXPECT_EQ(s.g.storage[33].species, core::fixed4(19));
  EXPECT_TRUE(s.g.storage[34].empty());
  // The defeat scene set the breeder level back from 7 to 6; no place changed with the champion.
  EXPECT_EQ(s.g.breeder_level, 6);
  EXPECT_FALSE(s.g.scene_pending);
  EXPECT_EQ(place_statuses(s.g),
            (std::vector<std::string>{"進行可能", "進行可能", "進行可能", "クリア", "進行可能", "進行可能",
                                      "クリア", "クリア", "進行可能", "進行可能", "クリア", "クリア"}));
  expect_saves_match_fixtures(log);
}

TEST(replay, stage7_the_colosseum) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // ぷにょキング wins the thirty fights alone. The last one, アルティヴァース at level 70, is worth
  // about 3.6e10 experience, and at 10,000,000 a level that is thousands of level-ups, each
  // acknowledged by its own Z press.
  const std::vector<goal> road = replay_test::stage_road(7);
  const std::vector<std::string> watched = {"アルティヴァースが出現！", "コロシアムに勝ち抜いた！"};
  const replay_test::replay_log log = play_stage(s, dir, "champion", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(log.seen, watched);
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{97, 4098}, {31, 32}, {71, 36}, {83, 27}}));
  EXPECT_EQ(s.g.party[0].max_hp, core::fixed4(18744));
  EXPECT_EQ(s.g.party[0].technique[3], core::fixed4(145));  // ぷにょぷにょボム, learned at level 100
  // The reward アルティヴァース at level 70 after the last catch, needing 9,800,000,000 for its next level.
  EXPECT_EQ(s.g.storage[33].species, core::fixed4(19));
  EXPECT_EQ(s.g.storage[34].species, core::fixed4(103));
  EXPECT_EQ(s.g.storage[34].level, core::fixed4(70));
  EXPECT_EQ(s.g.storage[34].exp_threshold, core::fixed4(9800000000));
  EXPECT_EQ(s.g.breeder_level, 6);
  EXPECT_FALSE(s.g.scene_pending);
  expect_saves_match_fixtures(log);
}

TEST(replay, stage8_the_final_battle_to_the_last_credit) {
  test_support::temp_dir dir;
  test_support::scenario s;
  // The last stage saves nothing: the final victory leads to the ending, which reads no key and
  // never ends by itself, so the player closes its window a minute after the last page.
  const std::vector<goal> road = replay_test::stage_road(8);
  const std::vector<std::string> watched = {"ガイドンが出現！", "ガイドンを倒した！",
                                            "それはきっと、私の中の悪霊の仕業です。",
                                            "本当に、ありがとうございました。"};
  const replay_test::replay_log log = play_stage(s, dir, "colosseum", road, watched);
  ASSERT_EQ(log.stopped, "road complete") << where_it_stopped(s);
  EXPECT_EQ(log.battles_before, (std::vector<int>{0, 1}));
  EXPECT_EQ(log.seen, watched);
  // Every page of the credits in order, from the black window before the first; the empty captions
  // show as empty lines.
  EXPECT_EQ(
      log.credits,
      (std::vector<std::string>{
          "",
          "制作 / ヴォルテキ /  / ",
          "制作期間 / 約１０ヶ月 /  / ",
          "キャラ素材 / Quillomar artgen 画像 様 /  / ",
          "アニメ素材 / Quillomar artgen 技演出 様 / Quillomar artgen 本体 様 / ",
          "音楽素材 / Quillomar artgen 作曲 様 / Quillomar artgen 本体 様 / Quillomar artgen 合成器 様",
          "効果音素材 / Quillomar artgen 操作音 様 / Quillomar artgen 移動音 様 / Quillomar artgen 打撃音 様",
          "効果音素材 / Quillomar artgen 斬撃音 様 / Quillomar artgen 状態音 様 / Quillomar artgen 合成器 様",
          "効果音素材 / Quillomar artgen 魔法音 様 / Quillomar artgen 波形 様 / ",
          "背景・ウィンドウ素材 / Quillomar artgen 背景 様 / Quillomar artgen 窓枠 様 / Quillomar artgen "
          "地図 様",
          " / And You.... /  / ",
          " / The END /  / ",
          " / パーティを竜系のモンスター / で埋めて、戦うと・・・・？ / ",
          " / The END / (ホントに) / ",
          " / セルザーナ、ゼイバーズ / が出現する！ / ",
          " / The END / (ホントのホント) / ",
      }));
  // Closing the window closed the ending's music and ended the program; the true form is worth no
  // experience, so the party is as the colosseum left it, and nothing was saved.
  EXPECT_FALSE(s.host.music_open("Music/1.mid"));
  EXPECT_EQ(party_levels(s.g), (std::vector<std::pair<int, int>>{{97, 4098}, {31, 32}, {71, 36}, {83, 27}}));
  EXPECT_EQ(s.g.breeder_level, 6);
  for (const char* file : {"1.dat", "2.dat", "3.dat"})
    EXPECT_EQ(read_fixture(dir.path() / "Data" / file), read_fixture(fixture_path("colosseum", file)))
        << file;
}

}  // namespace
