// The champion's reveal and defeat, and the final victory that leads to the ending.
#include "core/numbers.h"
#include "core/services.h"
#include "story/scene_frame.h"
#include "story/story.h"

namespace story {

using core::portrait;
using platform::key;
using platform::window_id;

namespace {

// The champion's theme takes over from the field music; it is started again whenever it has
// played out while its page stays up.
void switch_to_champion_music(core::game& g) {
  // Position 0 stands for a theme that has not started or has played out. It is read on every
  // call, so calling this again while the theme plays does not start it over.
  g.music_position =
      static_cast<int16_t>(core::round_half_even(core::get_music_position(g, core::music::champion)));
  core::close_music(g, core::music::field);
  if (g.music_position == 0) core::play_music(g, core::music::champion);
}

// One inner list is one dialogue page, numbered from 0. The page constants below the tables are
// such numbers, so adding or removing an earlier page means moving them too.
const std::vector<page_lines> reveal_pages = {
    {"おめでとうございます！", "ついにレベル５の大会で", "優勝しましたね！"},
    {"やはり私の思ったとおりでした。", "あなたがクイロマールの称号に",
     "たどり着けるブリーダーだということは、", "最初からわかっていたのです。"},
    {"そうでなければ、あなたをこの世界に", "連れてきたりはしませんでした。",
     "ここまで来てもらわなければ意味がないのです。", "なぜかって？"},
    {"ふっふっふ・・・。", "あなたはレベル５の大会で優勝しましたが、", "それがチャンピオンだとも、優勝すれば",
     "クイロマールになれるとも言っていませんよ。"},
    {"わかりますか？", "レベル５の大会がこの世界の", "チャンピオンでないとしたら、",
     "チャンピオンは誰だと思いますか？"},
    {"そう。", "今、この世界のチャンピオンは・・・・！"},
    {"この私だ！", "このガイドンが、今のクイロマールなのだ！！", "驚いたか？"},
    {"だが、私は自分の腕を疑うようになった。", "いつしか、自分が最強のブリーダーだと",
     "信じられなくなっていたのだ。"},
    {"そこで各地からブリーダーを集めて鍛え、", "最も強い者だけを選んで私と戦わせ、",
     "私の強さを証明しようとしたのだ。"},
    {"そして今、お前は大会を勝ち抜き、", "私の前に立っている。", "最強のモンスターを育てた二人が戦い、",
     "その決戦に勝った者こそが", "真のクイロマールとなるのだ。"},
    {"それが最初からの私の計画だ。", "さあ、私の力を試させてもらおう。",
     "私の最強の４体の前にひれ伏すがいい！", "行くぞ！今こそ決戦の時！"},
};
// The sixth page, which is about to name the champion, so the theme is already playing when the
// next page gives the answer.
constexpr uint8_t reveal_music_page = 5;

const std::vector<page_lines> defeat_pages = {
    {"・・！！"},
    {"・・・・・！！？"},
    {"最強の私が・・・", "負けた・・・だと・・・？"},
    {"負けた？この私が？", "信じられん・・・。", "だが・・・。"},
    {"お前は強い。", "私の負けを認めよう。", "本当のクイロマールはお前で、",
     "弱かったのは私の方だったのかもしれん。"},
    {"・・・いや、違う。", "弱かったのは私ではない。私のモンスターだ。"},
    {"お前のモンスターは確かに最強だろう。", "私のモンスターを倒したのだからな。",
     "だが、私のモンスターが弱かっただけだとしたら？"},
    {"そうだ、私のモンスターなど", "ただのクズにすぎなかった。", "どいつもこいつも、",
     "一度として私の言うとおりに動かなかった！"},
    {"ククク・・・ハーッハッハッハ！！", "お前は私のモンスターを倒した。",
     "だが、お前が一番だとは言っていないぞ。"},
    {"私のモンスターはどれも役に立たん。", "ならば・・・。"},
    {"そう言うと、ガイドンは", "身にまとっていたマントを脱ぎ捨てた。"},
    {"フハハハハ！", "見るがいい、これが私の真の姿だ！", "すべてを破壊する力、", "それがこの私だ！"},
    {"モンスターが役に立たんのなら話は簡単だ。", "この血塗られた破滅の剣で、",
     "私自らお前を叩き潰してくれる！"},
    {"だが、お前にチャンスをやろう。", "お前のような者はそうはいない。", "お前との戦いは、少しは",
     "私を楽しませてくれそうだからな。"},
    {"斬られる覚悟ができたら来るがいい。", "私はいつでも待っている。", "どうせ結果は見えているがな。"},
    {"今はここまでだ。", "準備ができたら私のもとへ来い。", "我が剣がお前を喰らうだろう！"},
};
// The narration of the cloak being thrown off. It divides the scene: the guide's portrait before
// it, none on it and the boss's after it.
constexpr uint8_t defeat_narration_page = 10;

const std::vector<page_lines> final_pages = {
    {"・・・・く・・そ・・。"},
    {"う・・・うう・・・", "ぐ・・・うおおお・・・", "うおおおおおおおおおお！！"},
    {"ぐわあああああああああああああああ！！！"},
    {"・・・！？", "！？！？"},
    {"・・・はっ！？", "わ、私はどうしてこんなところに？"},
    {"いったい何があったのですか？", "え・・・私があなたと戦った！？",
     "・・・そうですか。そうだったのですね。"},
    {"それはきっと、私の中の悪霊の仕業です。", "あなたをこの世界に連れてきたときから、",
     "私に取り憑いていたのだと思います。"},
    {"私はずっと、新しいブリーダーを", "この世界へ導くガイドとして生きてきました。",
     "ところがある日、もう一人の私、", "「彼」が現れたのです。それからの私は、",
     "狂ったように力を求めるようになりました。"},
    {"どこからか最強のモンスターを手に入れ、", "ブリーダーを次々と倒していきました。",
     "そしてその偽りの力でクイロマールとなり、", "もう誰にも止められなくなったのです。"},
    {"自分が最強だと証明するために、", "私はブリーダーを生み出し続けました。",
     "あなたもその一人です。そしてあなたは、", "誰にも止められなかった暴走を止めてくれた。"},
    {"あなたはこの世界の運命を変えたのです。", "そして、私のことも。"},
    {"心から感謝します。", "これを成し遂げたあなたこそ、", "真のクイロマールであり、英雄です。"},
    {"本当に、ありがとうございました。", "今ここに、真のクイロマールが", "　　　　誕生したのです！"},
};
// Pages 0 to 2 are the boss's cries; from page 3 on the guide speaks.
constexpr uint8_t final_flicker_page = 3;

// The true form gives way to the guide: the two portraits alternate, slowly and then fast, for
// about three seconds. No key is read meanwhile; only the waits pump events.
void play_portrait_flicker(core::game& g) {
  // Seven rounds of two portraits at 100 ms make 1.4 s, and 81 rounds at 10 ms make 1.62 s. A
  // round ends on the guide, whose portrait the following page keeps.
  auto alternate = [&](int times, int32_t ms) {
    for (int i = 0; i < times; ++i) {
      for (portrait who : {portrait::boss, portrait::guide}) {
        g.pics.pic_menu.clear();
        // No lines are passed, so the portrait stands without text.
        core::dialogue_page(g, {}, who);
        g.host.present(window_id::frm_main);
        core::wait_ms(g, ms);
      }
    }
  };
  alternate(7, 100);
  alternate(81, 10);
}

}  // namespace

core::next_screen play_champion_reveal_scene(core::game& g) {
  g.host.show_window(window_id::frm_main);
  core::keep_music_playing(g, core::music::field);
  run_dialogue_pages(g, reveal_pages, {}, [&](uint8_t page) {
    // Tied to this one page: the pages after it neither start the theme nor restart it.
    if (page == reveal_music_page) switch_to_champion_music(g);
  });
  // The champion's theme plays on: it is the champion battle's own music.
  g.host.hide_window(window_id::frm_main);
  g.host.show_window(window_id::frm_battle);
  core::play_sound(g, core::technique_sound(57));
  g.active_slot = 0;
  return {core::screen_kind::battle, core::place_champion_battle};
}

core::next_screen play_champion_defeat_scene(core::game& g) {
  g.host.show_window(window_id::frm_main);
  // The first function picks the portrait for a page; the second brings in the champion's theme on
  // the narration page, just before the true form appears.
  run_dialogue_pages(
      g, defeat_pages,
      [](uint8_t page) {
        return page < defeat_narration_page    ? portrait::guide
               : page == defeat_narration_page ? portrait::none
                                               : portrait::boss;
      },
      [&](uint8_t page) {
        if (page == defeat_narration_page) switch_to_champion_music(g);
      });
  g.scene_pending = false;
  // The champion counts as one level more only until here.
  g.breeder_level = core::champion_level;
  // The narration page closed the field music for the champion's theme, so the two are changed
  // back before the scene returns.
  core::close_music(g, core::music::champion);
  core::play_music(g, core::music::field);
  return {};
}

core::next_screen play_final_victory_scene(core::game& g) {
  g.host.show_window(window_id::frm_main);
  uint8_t scene_page = 0;
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::wait_then_pump});
    // The latch set by a page turn holds until Z is up, so one long press turns one page. It is
    // set after the flicker has run, so a Z still held at its end does not skip page 3.
    if (!g.z_key_latch && core::key_was_pressed(g, key::confirm_key)) {
      ++scene_page;
      if (scene_page == final_flicker_page) play_portrait_flicker(g);
      g.pics.pic_menu.clear();
      core::play_sound(g, core::sound::confirm);
      g.z_key_latch = true;
    }
    core::release_z_latch_if_up(g);
    const portrait who = scene_page < final_flicker_page ? portrait::boss : portrait::guide;
    // The thirteenth press brings scene_page to 13, the number of pages, and lines_of is called
    // with it once before the loop ends, so it has to accept an index one past the last page.
    core::dialogue_page(g, lines_of(final_pages, scene_page), who);
    g.host.present(window_id::frm_main);
    if (scene_page == final_pages.size()) break;
  }
  core::close_music(g, core::music::field);
  // The ending's window is shown before the main one is hidden, so one of the two is up throughout
  // the change.
  g.host.show_window(window_id::frm_ending);
  g.host.hide_window(window_id::frm_main);
  return {core::screen_kind::ending};
}

}  // namespace story
