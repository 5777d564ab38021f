// New game: the guide welcomes the player, explains the world, and hands over the first partner,
// chosen among four starters drawn side by side in the upper panel.
#include <array>
#include <string>
#include <vector>

#include "core/learnset_table.h"
#include "core/monsters.h"
#include "core/services.h"
#include "story/story.h"

namespace story {

using core::key;

namespace {

struct starter {
  uint8_t species;
  int16_t x;
  int16_t width;
  int16_t cursor_x;
};

constexpr std::array<starter, 4> starters{{
    {82, 100, 40, 103},
    {84, 243, 40, 249},
    {86, 386, 40, 396},
    {88, 530, 32, 533},
}};
constexpr int starter_y = 60;
constexpr int starter_height = 48;
constexpr int choice_cursor_y = 20;

const std::array<std::vector<std::string>, 4> starter_lines{{
    {"「ボウ」といいます。", "攻撃力・知力が高く、相手をやけどにするなどの特殊",
     "な技も習得しますが、器用さがあまり上がらないのが", "難点です。"},
    {"「ヒュン」といいます。", "攻撃力・器用さが高く、強力な攻撃技も習得しますの",
     "で攻撃専攻型です。故に防御力が低いのが難点でもあ", "ります。"},
    {"「ペコ」といいます。", "防御力が高く、受けるダメージが少ないため長期戦に",
     "適していて、回復技なども習得します。", "しかし、その反面強力な攻撃技は少ないです。"},
    {"「クア」といいます。", "防御力が高く、半魔法・魔法属性攻撃を得意とします。",
     "能力値のバランスもいいのですが、他のモンスターと", "比べて成長が若干遅いという欠点があります。"},
}};

constexpr uint8_t choice_page = 6;
constexpr uint8_t partner_page = 7;
constexpr uint8_t habitat_page = 8;
constexpr uint8_t last_page = 10;

// The guide's words, page by page; the choice page speaks with the starters' own lines instead.
const std::array<std::vector<std::string>, last_page + 1> guide_pages{{
    {"はじめまして。", "「クイロマール」へようこそ！", "わたしはこの世界の案内役のモンスター、ガイドンです。",
     "これからどうぞよろしくお願いします。"},
    {"あなたはこれからモンスターブリーダーとなって、", "この世界のブリーダーたちと戦っていくことになります。",
     "そして最後にチャンピオンを倒したとき、あなたは", "「クイロマール」の称号を手にするのです。"},
    {"この世界のルールはとても簡単です。", "この世界に住むモンスターを育てて、相手のモンスター",
     "と戦わせる。ただそれだけです。"},
    {"そのためには、まずモンスターが必要です。", "モンスターは、野生のモンスターを倒して仲間にするか、",
     "トーナメントで優勝することで手に入れることが", "できます。"},
    {"ですが、あなたはまだモンスターを一匹も持っていない",
     "ので、野生のモンスターと戦うことも、トーナメントに", "出場することもできません。"},
    {"そこで今回は特別に、最初のモンスターを一匹", "プレゼントしましょう。あなたの最初のパートナーに",
     "なるモンスターですから、よく考えて選んでください。"},
    {},
    {"これで、そのモンスターはあなたのパートナーです。", "パートナーと力を合わせて、最強のブリーダーを",
     "目指してください！"},
    {"最初は、ブリーダーレベル１で進行できるモンスター", "生息地にしか行くことができません。",
     "ブリーダーレベル１で行ける生息地は二つあって、", "比較的強いモンスターが出る所と、比較的弱い",
     "モンスターが出る所があるので注意してください。"},
    {"弱いモンスターは地図の中央左の生息地に、強い", "モンスターは右下の生息地に出現します。",
     "そこでモンスターを鍛えて、十分に強くなったら", "トーナメントに出場してみてください。"},
    {"最強の四匹のモンスターを選んで育て上げ、最強の", "ブリーダー「クイロマール」になってください。",
     "それでは、がんばってください！"},
}};

core::monster_record starter_record(uint8_t species) {
  core::monster_record r = core::level_one_record(species);
  const auto pairs = core::learnset_of(species);
  // Only the technique counts: a starter knows its first one whatever level the list gives it.
  if (!pairs.empty()) r.technique[0] = pairs.front().technique_id;
  return r;
}

void draw_starter_choice(core::game& g, uint8_t choice) {
  core::window_pictures& p = g.pics;
  p.pic_map.clear();
  for (const starter& s : starters)
    core::draw_sprite(p.pic_map, s.x, starter_y, s.width, starter_height, p.pic_monster[s.species], 0, 0,
                      starter_height);
  p.pic_menu.clear();
  core::dialogue_page(g, starter_lines[choice], core::portrait::none);
  core::draw_guide_portrait(g);
  core::draw_triangle_cursor(g, p.pic_map, starters[choice].cursor_x, choice_cursor_y);
}

}  // namespace

core::next_screen run_opening(core::game& g) {
  core::window_pictures& p = g.pics;
  uint8_t scene_page = 0;
  uint8_t starter_choice = 0;
  g.host.show_window(platform::window_id::frm_main);

  for (;;) {
    core::open_frame(g, {.order = core::frame_order::wait_then_pump, .music = &core::music::field});
    if (core::advance_page(g)) ++scene_page;
    core::release_z_latch_if_up(g);
    core::draw_guide_portrait(g);

    if (scene_page > last_page) break;
    if (scene_page == choice_page) {
      draw_starter_choice(g, starter_choice);
      // Left is read before Right, so both together come back to where they started.
      if (core::key_was_pressed(g, key::left)) {
        starter_choice = starter_choice == 0 ? 3 : starter_choice - 1;
        core::play_sound(g, core::sound::cursor);
      }
      if (core::key_was_pressed(g, key::right)) {
        starter_choice = starter_choice == 3 ? 0 : starter_choice + 1;
        core::play_sound(g, core::sound::cursor);
      }
    } else {
      if (scene_page == partner_page) g.party[0] = starter_record(starters[starter_choice].species);
      if (scene_page == habitat_page) p.pic_map.clear();
      core::dialogue_page(g, guide_pages[scene_page], core::portrait::none);
    }
    g.host.present(platform::window_id::frm_main);
  }

  // The menu starts with Z free: a Z still held from the last page opens the item under the cursor.
  g.z_key_latch = false;
  p.pic_menu.clear();
  p.pic_map.clear();
  return {};
}

}  // namespace story
