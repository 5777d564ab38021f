// The tournament gifts, the colosseum permission and the colosseum reward.
#include <array>
#include <span>

#include "core/monsters.h"
#include "core/services.h"
#include "story/scene_frame.h"
#include "story/story.h"

namespace story {

using core::fixed4;
using core::monster_record;
using platform::key;
using platform::window_id;

namespace {

struct gift {
  std::array<const char*, 4> lines;
  std::vector<monster_record> monsters;
};

const std::array<gift, 4>& gifts() {
  static const std::array<gift, 4> table = {{
      {{"おめでとうございます！ついに優勝しました！", "それをたたえてあなたに強力なモンスターを授けます！",
        "そのモンスターは「スーサ」といいます。", "倉庫に転送しましたので大切に育ててくださいね！"},
       {core::make_record(43, 5, 48, 26, 24, 31, 14, 14, {3, 10, 0, 0, 0}, 155)}},
      {{"おめでとうございます！ついに優勝しました！", "それをたたえてあなたに強力なモンスターを授けます！",
        "そのモンスターは「モクモンメ」といいます。", "倉庫に転送しましたので大切に育ててくださいね！"},
       {core::make_record(41, 12, 102, 13, 52, 68, 16, 33, {66, 0, 0, 0, 0}, 1200)}},
      {{"おめでとうございます！ついに優勝しました！",
        "それをたたえてあなたに強力なモンスターを２体授けます！",
        "防御力が高い「クリルリ」と攻撃力が高い「ルビルリ」です。",
        "倉庫に転送しましたので大切に育ててくださいね！"},
       {core::make_record(34, 25, 185, 75, 121, 24, 61, 85, {103, 116, 0, 0, 0}, 40000),
        core::make_record(35, 25, 185, 121, 75, 24, 85, 61, {103, 123, 0, 0, 0}, 40000)}},
      {{"おめでとうございます！ついに優勝しました！", "それをたたえてあなたに強力なモンスターを授けます！",
        "そのモンスターは「ノムレム」といいます。", "倉庫に転送しましたので大切に育ててくださいね！"},
       {core::make_record(11, 34, 198, 12, 67, 152, 61, 99, {95, 96, 100, 0, 0}, 3200000)}},
  }};
  return table;
}

const monster_record& colosseum_reward() {
  static const monster_record earth_dragon = core::make_record(
      core::colosseum_last_opponent, 70, 510, 323, 286, 73, 176, 84, {147, 149, 131, 85, 0}, 9800000000);
  return earth_dragon;
}

// Where the monsters went when the storage could not take them all.
struct delivery {
  int to_party = 0;
  int not_sent = 0;
};

// Each monster goes into the first empty storage entry. A full storage must not cost the player
// the gift, so what it cannot take goes into an empty party slot; only with both full is a monster
// left out, and the player is told either way.
delivery store_monsters(core::game& g, std::span<const monster_record> monsters) {
  delivery d;
  for (const monster_record& m : monsters) {
    auto fits = [&](auto& places) {
      for (monster_record& place : places)
        if (place.empty()) {
          place = m;
          return true;
        }
      return false;
    };
    if (fits(g.storage)) continue;
    if (fits(g.party)) {
      ++d.to_party;
    } else {
      ++d.not_sent;
    }
  }
  return d;
}

// One extra page of the guide, turned with Z like any other, when the storage was full.
void tell_delivery(core::game& g, const delivery& d) {
  if (d.to_party == 0 && d.not_sent == 0) return;
  const page_lines lines =
      d.not_sent == 0
          ? page_lines{"倉庫がいっぱいだったので、", "モンスターは手持ちに加えておきました。"}
          : page_lines{"倉庫も手持ちもいっぱいだったので、", "モンスターを送ることができませんでした。"};
  run_dialogue_pages(g, {lines});
}

// The permission and victory scenes' pages.
core::next_screen run_guide_pages(core::game& g, const std::vector<page_lines>& pages,
                                  std::span<const monster_record> reward) {
  core::keep_music_playing(g, core::music::field);
  run_dialogue_pages(g, pages);
  const delivery d = store_monsters(g, reward);
  g.scene_pending = false;
  tell_delivery(g, d);
  return {};
}

const std::vector<page_lines> permission_pages = {
    {"ついにあなたも、", "ブリーダーの頂点、ブリーダーレベル５に",
     "なりましたね。本当におめでとうございます！"},
    {"そこで、あなたにコロシアムへの", "出場を許可したいと思います。",
     "それにしても、ずいぶん早く成長しましたね。"},
    {"コロシアムはブリーダーレベル５の", "ブリーダーだけが戦える闘技場です。",
     "ただし甘くはありません。３０連戦、", "つまり休まずに３０体を倒すのです。"},
    {"最初は弱いモンスターが相手ですが、", "勝ち進むほど強いモンスターが現れます。",
     "３０体というのは長い道のりですよ。"},
    {"そして３０体目には、伝説の最強と", "言われるモンスターが待っています。",
     "いまだかつて誰も倒したことのない", "モンスターです。それが何なのかは、",
     "ご自分の目で確かめてください。"},
    {"コロシアムの特徴は、途中で逃げられる", "ことです。", "ですから、レベル上げの場としても",
     "使うことができます。", "何度も戦って経験を積んでくださいね。"},
    {"ブリーダーの道はまだ始まったばかりです。", "準備ができたら、右下の離れ小島から",
     "コロシアムへ向かってください。頑張って！"},
};

const std::vector<page_lines> colosseum_victory_pages = {
    {"・・・・！！", "す、すごい！！", "信じられません！！"},
    {"２９体のモンスターに加え、伝説の大地竜", "アルティヴァースまで倒してしまうとは！",
     "コロシアム制覇は誰もが夢見ること。", "あなたはそれを成し遂げたのです！"},
    {"あなたは本当に素晴らしいブリーダーです。", "そんなあなたに、伝説の大地竜",
     "アルティヴァースを授けましょう！"},
    {"アルティヴァースをはじめとする竜系の", "モンスターで、伝説の火竜と氷竜の力を",
     "目覚めさせてください。"},
    {"その二体の竜の居場所は私しか知りませんが、", "教えるわけにはいきません。",
     "あなたひとりで見つけ出してください。"},
    {"大切なのは竜たちの力です。", "パーティを竜のモンスターで埋めて戦えば、",
     "竜たちの力が呼応し合うでしょう。", "あとはご自分で確かめてください。"},
    {"とにかく、おめでとうございます！", "アルティヴァースは倉庫に転送しました。",
     "さらに強いブリーダーを目指してください！"},
};

}  // namespace

core::next_screen play_gift_scene(core::game& g) {
  // Only the four tournament gifts exist; anything else has nothing to hand out.
  if (g.gift_type < 1 || g.gift_type > gifts().size()) {
    g.scene_pending = false;
    return {};
  }
  const gift& the_gift = gifts()[g.gift_type - 1];
  platform::surface& menu = g.pics.pic_menu;
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::pump_then_wait, .release_z = true});
    if (!g.z_key_latch && core::key_was_pressed(g, key::confirm_key)) break;
    menu.set_print_position(130, 40);
    for (const char* line : the_gift.lines) menu.print(line);
    core::draw_guide_portrait(g);
    g.host.present(window_id::frm_main);
  }
  menu.clear();
  core::play_sound(g, core::sound::confirm);
  g.z_key_latch = true;
  const delivery d = store_monsters(g, the_gift.monsters);
  tell_delivery(g, d);
  if (g.gift_type == 4) return play_colosseum_permission_scene(g);
  g.scene_pending = false;
  return {};
}

core::next_screen play_colosseum_permission_scene(core::game& g) {
  return run_guide_pages(g, permission_pages, {});
}

core::next_screen play_colosseum_victory_scene(core::game& g) {
  g.host.show_window(window_id::frm_main);
  return run_guide_pages(g, colosseum_victory_pages, std::span(&colosseum_reward(), 1));
}

}  // namespace story
