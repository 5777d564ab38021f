// The ending with its credits roll, and the game over.
#include <array>
#include <string>

#include "core/art.h"
#include "core/services.h"
#include "platform/text.h"
#include "story/story.h"

namespace story {

using platform::window_id;

namespace {

// The credits name the parts of our own asset generator, each with its honorific.
constexpr const char* art_monsters = "Quillomar artgen 画像 様";
constexpr const char* art_techniques = "Quillomar artgen 技演出 様";
constexpr const char* generator = "Quillomar artgen 本体 様";
constexpr const char* music_songs = "Quillomar artgen 作曲 様";
constexpr const char* synthesiser = "Quillomar artgen 合成器 様";
constexpr const char* sound_menus = "Quillomar artgen 操作音 様";
constexpr const char* sound_warps = "Quillomar artgen 移動音 様";
constexpr const char* sound_blows = "Quillomar artgen 打撃音 様";
constexpr const char* sound_blades = "Quillomar artgen 斬撃音 様";
constexpr const char* sound_statuses = "Quillomar artgen 状態音 様";
constexpr const char* sound_magic = "Quillomar artgen 魔法音 様";
constexpr const char* sound_wave = "Quillomar artgen 波形 様";
constexpr const char* art_backgrounds = "Quillomar artgen 背景 様";
constexpr const char* art_frames = "Quillomar artgen 窓枠 様";
constexpr const char* art_map = "Quillomar artgen 地図 様";

// A null caption leaves that label as the previous page left it.
struct credits_row {
  std::array<const char*, 4> captions;
  int32_t extra_ms;
};

constexpr uint8_t credits_pages = 15;
constexpr std::array<credits_row, credits_pages> credits = {{
    {{"制作", "ヴォルテキ", "", ""}, 0},
    {{"制作期間", "約１０ヶ月", "", ""}, 0},
    {{"キャラ素材", art_monsters, "", ""}, 0},
    {{"アニメ素材", art_techniques, generator, ""}, 0},
    {{"音楽素材", music_songs, generator, synthesiser}, 0},
    {{"効果音素材", sound_menus, sound_warps, sound_blows}, 0},
    {{"効果音素材", sound_blades, sound_statuses, synthesiser}, 0},
    {{"効果音素材", sound_magic, sound_wave, ""}, 0},
    {{"背景・ウィンドウ素材", art_backgrounds, art_frames, art_map}, 0},
    {{"", "And You....", "", ""}, 1200},
    {{"", "The END", "", ""}, 10000},
    {{"", "パーティを竜系のモンスター", "で埋めて、戦うと・・・・？", nullptr}, 2500},
    {{"", "The END", "(ホントに)", ""}, 11000},
    {{"", "セルザーナ、ゼイバーズ", "が出現する！", ""}, 2500},
    {{"", "The END", "(ホントのホント)", ""}, 0},
}};

constexpr std::array<int, 4> label_tops = {144, 256, 344, 432};
constexpr int label_height = 65;

// The labels are black on the black window, so only their white, centred captions show; each is
// drawn anew on the cleared window.
void draw_ending_labels(core::game& g, const std::array<std::string, 4>& captions) {
  platform::surface& window = g.frm_ending();
  window.clear();
  for (size_t i = 0; i < captions.size(); ++i) {
    const platform::font* face = i == 0 ? g.ending_heading_font : g.ending_line_font;
    const int width = face != nullptr ? face->text_width(captions[i]) : 0;
    const int height = face != nullptr ? face->pixel_size() : 0;
    window.set_text_style(face, platform::white);
    window.print_at((window.width() - width) / 2, label_tops[i] + (label_height - height) / 2, captions[i]);
  }
  g.host.present(window_id::frm_ending);
}

}  // namespace

void run_ending(core::game& g) {
  std::array<std::string, 4> captions;
  uint8_t credits_page = 0;
  for (;;) {
    core::open_frame(g, {.order = core::frame_order::wait_then_pump, .music = &core::music::ending});
    // Past the last page the screen stays as it is; the counter stops there and never wraps.
    if (credits_page < credits_pages) {
      const credits_row& row = credits[credits_page];
      for (size_t i = 0; i < captions.size(); ++i)
        if (row.captions[i] != nullptr) captions[i] = row.captions[i];
      draw_ending_labels(g, captions);
      if (row.extra_ms > 0) core::wait_ms(g, row.extra_ms);
    }
    core::wait_ms(g, 5000);
    if (credits_page < credits_pages) ++credits_page;
  }
}

void end_game_over(core::game& g) {
  core::set_game_over_picture(g);
  g.host.show_window(platform::window_id::frm_gameover);
  core::play_sound(g, core::sound::game_over);
  core::wait_ms(g, 8000);
  // Straight out, without the windows' close handler.
  throw core::program_end{0};
}

}  // namespace story
