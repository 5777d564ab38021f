// Loading the windows' pictures from Art/, the battle-only ones on first use.
#include "core/art.h"

#include <array>
#include <chrono>
#include <memory>

#include "core/species_sizes.h"
#include "core/technique_table.h"

namespace core {

std::string art_path(const std::string& name) {
  return "Art/" + name + ".png";
}
std::string monster_sheet_path(int species_id) {
  return "Art/monster/" + std::to_string(species_id) + ".png";
}
std::string atack_strip_path(int index) {
  return "Art/atack/" + std::to_string(index) + ".png";
}

namespace {

// Sets the widest strip accepted: 96 * 22 + 94 = 2206 pixels. An animation with more frames needs
// this raised, or its full strip falls outside the accepted size.
constexpr int most_strip_frames = 23;

// With no folder set the path stays relative to the working directory.
std::string in_folder(const game& g, const std::string& path) {
  return g.folder.empty() ? path : g.folder + "/" + path;
}

// Goes through the loader that load_title_art stores, so that must have run first.
platform::surface load(const game& g, const std::string& path, platform::picture_size size) {
  return g.pics.loader->load(in_folder(g, path), size);
}
void check(const game& g, const std::string& path, platform::picture_size size) {
  g.pics.loader->check(in_folder(g, path), size);
}
platform::surface load(const game& g, const std::string& name) {
  return load(g, art_path(name), art_size(name));
}

// Points at a surface inside window_pictures and does not own it, so an entry is good only as long
// as those pictures live.
struct named_sheet {
  const char* name;
  platform::surface* sheet;
};
// The hidden sheets that are drawn from as they are, read at start-up.
std::array<named_sheet, 8> hidden_sheets(window_pictures& p) {
  return {{{"pic_guide", &p.pic_guide},
           {"pic_select", &p.pic_select},
           {"pic_map2", &p.pic_map2},
           {"pic_point", &p.pic_point},
           {"pic_unusual", &p.pic_unusual},
           {"pic_border", &p.pic_border},
           {"pic_guage", &p.pic_guage},
           {"pic_die", &p.pic_die}}};
}

// Technique ids start at 1, row 0 being skipped; the status strips keep their own ids, 200 to 203,
// and follow.
template <typename Each>
void for_each_strip(Each each) {
  for (int id = 1; id < technique_table_rows; ++id) each(id);
  for (const animation_strip& s : status_strips) each(s.id);
}

}  // namespace

platform::picture_size monster_sheet_size(int species_id) {
  return sheet_size(species_sheet_width(species_id), species_sprite_height(species_id));
}

// The height is two bands, 188 pixels, for the picture and the mask below it; the width may run
// from 94 to 2206.
platform::picture_size atack_strip_size() {
  // Strips hold from one frame to the longest animation's; a frame past a strip's end shows
  // nothing, so a shorter strip is still a sound one.
  return {strip_band, 2 * strip_band, strip_width(most_strip_frames)};
}

namespace {

void load_title_art(game& g, const platform::picture_loader& loader) {
  // Only the address is kept, so the loader must outlive every later read of a strip, background
  // or game-over picture.
  g.pics.loader = &loader;
  g.frm_title().set_picture(load(g, "title"));
  g.pics.pic_select = load(g, "pic_select");
  // atack_strip looks in its map before it reads a file, so blank strips left there by an earlier
  // make_blank_art would hide the real ones.
  g.pics.pic_atack.clear();
  g.pics.pic_back.clear();
  g.pics.load_when_needed = true;
}

// May run on a thread of its own while the title is showing, so it must not touch what the title
// draws.
void load_rest_of_art(game& g) {
  window_pictures& p = g.pics;
  g.frm_main().set_picture(load(g, "main"));
  p.pic_menu.set_picture(load(g, "pic_menu"));
  p.pic_map.set_picture(load(g, "pic_map"));
  // pic_select is passed over because load_title_art has already read it and the title may be
  // drawing from it at this moment.
  for (auto [name, s] : hidden_sheets(p))
    if (s != &p.pic_select) *s = load(g, name);
  for (int id = 1; id < species_table_rows; ++id)
    if (species_has_sheet(id)) p.pic_monster[id] = load(g, monster_sheet_path(id), monster_sheet_size(id));
  // Both status panels share this one surface, so the file is read and held once.
  const auto states_frame = std::make_shared<const platform::surface>(load(g, "pic_states"));
  p.pic_states1.set_picture(states_frame);
  p.pic_states2.set_picture(states_frame);
  p.pic_menu1.set_picture(load(g, "pic_menu1"));
  p.pic_menu2.set_picture(load(g, "pic_menu2"));
  // The rest is read when first needed; its headers are checked now, which costs next to nothing.
  check(g, art_path("gameover"), art_size("gameover"));
  for (std::string_view name : battle_background_names) check(g, art_path(std::string(name)), art_size(name));
  for_each_strip([&](int id) { check(g, atack_strip_path(id), atack_strip_size()); });
}

}  // namespace

void load_art(game& g, const platform::picture_loader& loader) {
  load_title_art(g, loader);
  load_rest_of_art(g);
  g.pics.start_up_loaded = true;
}

// The title's part runs first on the calling thread, which also sets the loader the new thread
// reads. The thread holds g by reference, so g must stay in place until loading ends.
void start_loading_art(game& g, const platform::picture_loader& loader) {
  load_title_art(g, loader);
  // The async policy is needed: a deferred task would start only at get(), and the zero-second
  // poll in report_loading_art_error would never find it ready.
  g.pics.loading = std::async(std::launch::async, [&g] { load_rest_of_art(g); });
}

// get() waits and rethrows the loading error, in which case start_up_loaded is not set here. It
// also empties the future, so a second call returns at once, as does a call when no loading was
// started.
void finish_loading_art(game& g) {
  if (!g.pics.loading.valid()) return;
  g.pics.loading.get();
  g.pics.start_up_loaded = true;
}

void report_loading_art_error(game& g) {
  // A wait of zero seconds only asks whether the thread is done, so the title's frame is not held
  // up. A success is taken over here too, not just an error.
  if (g.pics.loading.valid() && g.pics.loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    finish_loading_art(g);
}

void make_blank_art(game& g) {
  window_pictures& p = g.pics;
  // The upper half stays white and the lower half, where the mask lies, is black: in a sheet 100
  // rows high, rows 50 to 99.
  auto blank_sheet = [](platform::picture_size size) {
    platform::surface s(size.width, size.height, platform::white);
    s.fill_rect(0, size.height / 2, size.width, size.height / 2, platform::black);
    return s;
  };
  auto panel = [](const char* name) {
    const platform::picture_size size = art_size(name);
    return platform::surface(size.width, size.height, platform::rgb(0, 0, 96));
  };
  p.pic_menu.set_picture(panel("pic_menu"));
  p.pic_map.set_picture(
      platform::surface(art_size("pic_map").width, art_size("pic_map").height, platform::rgb(240, 240, 224)));
  for (auto [name, s] : hidden_sheets(p)) *s = blank_sheet(art_size(name));
  for (int id = 1; id < species_table_rows; ++id)
    if (species_has_sheet(id)) p.pic_monster[id] = blank_sheet(monster_sheet_size(id));
  p.pic_states1.set_picture(panel("pic_states"));
  p.pic_states2.set_picture(panel("pic_states"));
  p.pic_menu1.set_picture(panel("pic_menu1"));
  p.pic_menu2.set_picture(panel("pic_menu2"));
  const platform::picture_size battle = window_picture_size(platform::window_id::frm_battle);
  for (std::string_view name : battle_background_names)
    p.pic_back[std::string(name)] = platform::surface(battle.width, battle.height, platform::rgb(40, 80, 40));
  // From here on nothing is read from files: strips come out as empty surfaces, backgrounds come
  // from pic_back, and the game-over picture is left alone.
  p.load_when_needed = false;
}

// The reference points into pic_atack, so it must not be kept past drop_battle_pictures.
const platform::surface& atack_strip(game& g, int index) {
  auto& strips = g.pics.pic_atack;
  if (auto it = strips.find(index); it != strips.end()) return it->second;
  // A strip is small (at most 2206 x 188): reading it on first use takes a few milliseconds, after
  // the technique's sound starts and before the first frame's 65 ms wait, which it lengthens by that.
  platform::surface strip;
  if (g.pics.load_when_needed) strip = load(g, atack_strip_path(index), atack_strip_size());
  // Stored even when blank, so the next call with this index finds it in the map.
  return strips.emplace(index, std::move(strip)).first->second;
}

// A background read from its file goes straight to the window and is not kept, so every battle
// reads its own again. With blank art, a name that pic_back lacks leaves the window's picture as
// it was.
void set_battle_background(game& g, const std::string& name) {
  if (g.pics.load_when_needed) {
    g.frm_battle().set_picture(load(g, name));
    return;
  }
  if (auto it = g.pics.pic_back.find(name); it != g.pics.pic_back.end())
    g.frm_battle().set_picture(it->second);
}

// Blank strips are kept, since they cost no file to read and hold no picture.
void drop_battle_pictures(game& g) {
  if (g.pics.load_when_needed) g.pics.pic_atack.clear();
}

void set_game_over_picture(game& g) {
  if (g.pics.load_when_needed) g.frm_gameover().set_picture(load(g, "gameover"));
}

}  // namespace core
