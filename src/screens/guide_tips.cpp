// The guide's tips and the window that shows one.
#include "screens/guide_tips.h"

#include <array>
#include <string>

#include "core/numbers.h"
#include "core/services.h"
#include "screens/screens.h"

namespace screens {

namespace {

using core::key;
using tip = std::vector<std::string_view>;

// A tip is its display lines in order, five at most, since show_guide_tip prints five and would
// drop a sixth. The lines are views of string literals, which last as long as the program, so a
// copied tip stays valid. The vectors themselves are built during start-up, so tip_lines must not
// be called from another file's static initialiser.
const tip defence_ignoring = {
    "防御無視の攻撃は、相手の防御力や運に関係なく",
    "ダメージを与えることができるんだ。",
    "ただし威力が低いから、ダメージの大きさは",
    "バトル中に上げ下げした攻撃力の段階しだいだよ。",
};
const tip evolving_twice = {
    "ほとんどのモンスターは進化しないか、一度だけ",
    "進化するんだ。二度進化するのは三種類だけだよ。",
    "たしか、レベル１とレベル３の生息地に",
    "住んでいたはずだよ。",
};
const tip intelligence_defends = {
    "知力は、魔法攻撃や半魔法攻撃を受けるときの",
    "防御力にもなるんだ。",
    "だから防御力の高いモンスターには魔法がよく効くよ。",
    "魔法攻撃に対しては、知力と防御力が３対１の割合で",
    "効いてくるんだ。",
};
const tip luck_defends = {
    "運は、ダメージを受けるときの防御にもなるんだ。",
    "運が１００あれば、だいたい３０くらいダメージを",
    "減らせるよ。",
    "でも、運はあくまで補助的な能力だからね。",
};
const tip dexterity_attacks = {
    "器用さは、ダメージを与えるときの攻撃力にもなるんだ。",
    "器用さが１００あれば、だいたい３０くらいダメージが",
    "増えるよ。",
    "でも、器用さはあくまで補助的な能力だからね。",
};
const tip go_back_home = {
    "たまには最初の場所に戻ってみるのもいいかもね。",
    "何か新しい発見があるかもしれないよ。",
};
const tip healing_power = {
    "回復技の威力は、回復する量なんだ。",
    "威力１０なら最大ＨＰの１０％、",
    "威力５０なら最大ＨＰの５０％を回復するよ。",
};
const tip hit_and_evasion = {
    "器用さが２５くらい上がると命中率が１０％上がって、",
    "運が２５くらい上がると回避率が１０％上がるよ。",
};
const tip burn_weakens = {
    "やけど状態のモンスターは、ＨＰが減るだけじゃなく",
    "弱ってしまって、与えるダメージが７５％に",
    "なってしまうんだ。",
};
// By the text's fractions, a monster with 273 max HP loses 21 a turn to poison (273 / 13) and 13
// to a burn (273 / 21).
const tip poison_and_burn = {
    "毒は１ターンごとに最大ＨＰの１３分の１、",
    "やけどは２１分の１のＨＰを失うんだ。",
    "やけどは減る量が少ないけど、そのかわりに",
    "モンスターが弱ってしまうんだよ。",
};
const tip how_many_tips = {
    "ボクの持っている情報は、全部で４３個あるんだ。",
    "その中には、レベル５になってから教える",
    "コロシアムの情報もあるよ。",
};
// Listed in tip_table as both 11 and 40, so it comes up for two of the 45 numbers. Two display
// lines share a source line in places; together they still make five.
const tip party_building = {
    "パーティーの組み方のコツを教えるよ。",   "バランスのいいメインのモンスターを２体、",
    "状態異常を起こすモンスターを１体、",     "そして攻撃力の高いモンスターか、相手の能力を",
    "下げるモンスターを１体入れるといいよ。",
};
const tip three_dragons = {
    "三匹の竜の伝説を知ってるかい？",
    "大地の竜は見た人がいるけど、残りの二匹は",
    "伝説でしか知られていないんだ。竜のモンスターに",
    "応えて現れるらしいから、竜のモンスターを",
    "たくさん連れて生息地に行ってみたらどうかな。",
};
const tip running_away = {
    "逃げられる確率は、自分の運が相手の運より",
    "高いときは７０％、",
    "相手の運の方が高いときは３０％なんだ。",
};
const tip unstable_damage = {
    "不安定なダメージの技は、威力がとても高いけど",
    "最低ダメージが１になってしまうから、",
    "結果がばらばらなんだ。",
    "ここ一番のときには頼らない方がいいかもね。",
};
const tip recoil = {
    "「とっしん」や「ドラゴンダイブ」のような反動のある",
    "技は、使うたびに自分の最大ＨＰの１２分の１を",
    "失ってしまうんだ。",
    "強いけど、使いこなすのは難しいよ。",
};
// Entries 16 and 32 of tip_table both point here, so an edit changes both.
const tip the_author = {
    "クイロマールを作ったのは、ヴォルテキという人なんだ。",
    "一番時間がかかったのは、ボクのセリフ作りだって。",
    "……それって、ボクのせいじゃないよね？",
};
const tip the_mascot = {
    "ヴォルテキのマスコットキャラクターを知ってる？",
    "まるい体に大きなめがねをかけていて、",
    "いつも筆を持っているんだ。",
    "口ぐせは「今日もこつこつ」だってさ。",
};
const tip battle_basics = {
    "バトルの基本を教えるよ。知力の高い相手には",
    "物理攻撃、防御力の高い相手には魔法攻撃が有効だ。",
    "防御無視の攻撃はどちらの相手にも効くよ。",
    "しかも先に自分の攻撃力を上げておけば、",
    "何倍もの威力になるんだ。",
};
const tip status_lengths = {
    "状態異常が続くターン数を教えるよ。",
    "眠りは６、麻痺は５、混乱は５、暗闇は５、",
    "毒は７、やけどは７ターンなんだ。",
};
const tip attack_stage = {
    "攻撃力の段階をいっぱいの３０まで上げると、",
    "技の威力が３０増えるのと同じになるんだ。",
    "威力５０の技なら８０になるよ。",
    "ちなみに、上昇技や下降技の威力は、",
    "この段階のポイントで数えているんだ。",
};
// Each stage point counts for two points of defence here, 40 + 30 x 2 = 100, where the attack tip
// above counts one point of power, 50 + 30 = 80.
const tip defence_stage = {
    "防御力の段階をいっぱいの３０まで上げると、",
    "防御力が６０増えるんだ。",
    "防御力４０なら１００になるよ。",
    "ちなみに、上昇技や下降技の威力は、",
    "この段階のポイントで数えているんだ。",
};
const tip balanced_growth = {
    "能力のバランスがいいモンスター、つまり",
    "能力の値が近いモンスターは、",
    "レベルが上がるにつれて",
    "どんどん強くなっていくよ。",
};
const tip level_1_pick = {
    "レベル１のおすすめは「ホネール」だよ。",
    "強い技をどんどん覚えていく攻撃型の",
    "モンスターで、運もけっこう高いんだ。",
    "ぜひ育ててみてね。",
};
const tip level_2_picks = {
    "レベル２のおすすめは「マルドン」だよ。",
    "守りが固くてＨＰが高く、強い攻撃も覚えるんだ。",
    "ほかにもバランスのいい「ノルガー」や、",
    "進化すると強くなる「ヒバシーラ」も",
    "おすすめだよ。",
};
const tip level_3_picks = {
    "レベル３のおすすめは「クロマージ」と", "「カゲアルキ」だよ。",
    "どちらも知力と防御力が高いんだ。",     "レベル３にはほかにもたくさんのモンスターが",
    "いるから、いろいろ探してみてね。",
};
const tip level_3_oddities = {
    "レベル３の「クモッグ」はとても運が高くて、",
    "「ブレイゴン」はとても攻撃力が高いんだ。",
    "どちらも能力のバランスは悪いけど、",
    "ここぞというときに出せば",
    "とても頼りになるよ。",
};
const tip level_4_pick = {
    "レベル４のおすすめは「ゼノローグ」だよ。",
    "伝説の剣士の秘技を受け継いでいるんだ。",
    "でも、その秘技はずっと鍛え続けないと",
    "よみがえらないらしいよ。",
    "じっくり育ててあげてね。",
};
const tip level_5_picks = {
    "レベル５なら、攻撃力が一番高い「ラグジャーグ」、",
    "バランスがよく基本値も高い「ハルグ」、",
    "防御力の高い「ブロクロス」がおすすめだよ。",
    "ただ、ほとんどは成長が遅いんだ。",
};
const tip world_size = {
    "この世界には１１２種類のモンスターと",
    "１５６種類の技があるんだ。",
};
const tip two_islands = {
    "地図にある二つの島にも、いつか行けるように",
    "なるよ。",
    "それ以上は、まだ秘密だよ。",
};
const tip paralysis_and_confusion = {
    "麻痺すると４０％の確率で動けなくなって、",
    "混乱すると２５％の確率で自分を攻撃してしまうんだ。",
};
// Doubling a quarter of the hits averages 0.75 x 1 + 0.25 x 2 = 1.25 times the plain damage.
const tip critical_hits = {
    "「いあいぎり」や「メガトンアックス」のような",
    "会心の技は、４分の１の確率で",
    "２倍のダメージを与えるんだ。",
};
const tip evasion_and_accuracy_stages = {
    "回避率と命中率の段階をいっぱいの３０まで上げると、",
    "それぞれ５０％上がるんだ。上昇技や下降技の威力は、",
    "この段階のポイントで数えているよ。",
};
const tip hp_scaled = {
    "「のしかかる」や「スマッシュダイブ」のような技は、",
    "ＨＰが満タンのときは２倍のダメージ、ちょうど",
    "半分のときは普通のダメージで、それより少ないと",
    "弱くなってしまうんだ。",
};
const tip lowering_chance = {
    "「みだれぎり」や「メガラウド」のように、",
    "ときどき相手の能力を下げる技は、",
    "３分の１の確率で能力を７下げるんだ。",
};
const tip accuracy_varies = {
    "技の命中率は、使うモンスターの器用さと",
    "相手の運で変わるんだ。",
    "だから命中率１００の技でも外れることがあるよ。",
};
const tip mixed_party = {
    "知力型のモンスターと攻撃型のモンスターを",
    "混ぜておけば、どちらの相手にも戦えるよ。",
    "知力型は少なくとも一体は必要だね。",
    "炎や水の半魔法攻撃を使えるモンスターも",
    "役に立つかもしれないよ。",
};
// Kept out of tip_table because it depends on the breeder level. The text writes that level out
// while tip_lines tests core::colosseum_level, so the two have to change together.
const tip colosseum_invitation = {
    "ブリーダーレベルが５になると、",
    "コロシアムへの道が開くんだ。",
    "３０体のモンスターと続けて戦って、３０体目には",
    "伝説の最強モンスターが待っているよ。",
    "レベル５になったら、一度行ってみるといいよ。",
};
const tip colosseum_strategy = {
    "コロシアムでは、相手がまだ弱いうちに攻撃力と",
    "防御力の段階をいっぱいまで上げておこう。",
    "長い戦いになるから、吸収技や回復技も必要だよ。",
    "コロシアム用のパーティーを組む必要も",
    "あるかもしれないね。",
};

// Tips 42..44 are filled in by the breeder level.
const std::array<const tip*, 42> tip_table = {
    &defence_ignoring,
    &evolving_twice,
    &intelligence_defends,
    &luck_defends,
    &dexterity_attacks,
    &go_back_home,
    &healing_power,
    &hit_and_evasion,
    &burn_weakens,
    &poison_and_burn,
    &how_many_tips,
    &party_building,
    &three_dragons,
    &running_away,
    &unstable_damage,
    &recoil,
    &the_author,
    &the_mascot,
    &battle_basics,
    &status_lengths,
    &attack_stage,
    &defence_stage,
    &balanced_growth,
    &level_1_pick,
    &level_2_picks,
    &level_3_picks,
    &level_3_oddities,
    &level_3_oddities,
    &level_4_pick,
    &level_5_picks,
    &world_size,
    &two_islands,
    &the_author,
    &paralysis_and_confusion,
    &critical_hits,
    &evasion_and_accuracy_stages,
    &hp_scaled,
    &hp_scaled,
    &lowering_chance,
    &accuracy_varies,
    &party_building,
    &mixed_party,
};

}  // namespace

// Returns a copy, so a caller may resize or edit the lines without touching the shared table.
std::vector<std::string_view> tip_lines(uint8_t tip_number, uint8_t breeder_level) {
  // Numbers 0..41 index the table directly. Its size is also where the level-dependent tips begin,
  // so an entry added to the table moves that boundary, and tip_count has to grow with it to keep
  // three numbers for them.
  if (tip_number < tip_table.size()) return *tip_table[tip_number];
  // Any number past the table ends here, so no uint8_t value reads out of bounds. Tip 43, for
  // example, is the invitation below the colosseum level and the strategy from that level on.
  return breeder_level < core::colosseum_level ? colosseum_invitation : colosseum_strategy;
}

// Picks one tip, then redraws it every frame until a key closes the window. The latch keeps a Z
// press that is still held from counting as a new one, both on the way in and on the way out.
void show_guide_tip(core::game& g) {
  g.pics.pic_menu.clear();
  // Each number gets an equal share of the draw: 0.5 gives 22.5, hence tip 22. The result fits a
  // uint8_t as long as tip_count stays at 256 or less.
  const auto tip_number = static_cast<uint8_t>(core::int_part(g.random.draw() * tip_count));
  // Chosen before the loop, so the text stays the same for as long as the window is open.
  std::vector<std::string_view> lines = tip_lines(tip_number, g.breeder_level);
  // A shorter tip is padded with empty views, so each frame makes the same five print calls.
  lines.resize(5);
  for (;;) {
    core::wait_ms(g, core::frame_period_ms);
    // Cleared every frame so that the text, printed in place again, does not thicken (as on the
    // party screen).
    g.pics.pic_menu.clear();
    core::draw_guide_portrait(g);
    g.pics.pic_menu.set_print_position(130, 40);
    for (std::string_view line : lines) g.pics.pic_menu.print(std::string(line));
    g.host.present(platform::window_id::frm_main);
    // While the latch is set Z is ignored; it opens only once the key has been seen up, so the
    // player must let go and press again.
    if (core::key_reads_up(g, key::confirm_key)) g.z_key_latch = false;
    // X has no latch here: if it is already held on entry, the window closes after its first
    // frame.
    if (core::key_is_down(g, key::cancel_key) || (!g.z_key_latch && core::key_is_down(g, key::confirm_key)))
      break;
  }
  // Set on both ways out, so that a Z still held from closing the window is not taken for a fresh
  // press by code that honours the latch.
  g.z_key_latch = true;
  core::play_sound(g, core::sound::confirm);
}

}  // namespace screens
