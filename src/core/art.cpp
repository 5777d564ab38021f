#include "core/art.h"

#include "core/species_sizes.h"
#include "platform/image.h"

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

const char* const battle_background_names[] = {
    "pic_back1", "pic_back2",           "pic_back3",          "pic_back4",
    "pic_back5", "pic_back_tournament", "pic_back_colosseum", "pic_back_decisive",
};

namespace {

platform::surface load(const std::string& path) {
  return platform::load_picture(path);
}

}  // namespace

void load_art(game& g) {
  using platform::window_id;
  window_pictures& p = g.pics;
  g.frm_title().set_picture(load(art_path("title")));
  g.frm_main().set_picture(load(art_path("main")));
  p.pic_menu.set_picture(load(art_path("pic_menu")));
  p.pic_map.set_picture(load(art_path("pic_map")));
  p.pic_guide = load(art_path("pic_guide"));
  p.pic_select = load(art_path("pic_select"));
  p.pic_map2 = load(art_path("pic_map2"));
  p.pic_point = load(art_path("pic_point"));
  for (int id = 1; id < species_table_rows; ++id)
    if (species_has_sheet(id)) p.pic_monster[id] = load(monster_sheet_path(id));
  g.frm_gameover().set_picture(load(art_path("gameover")));
  const platform::surface states_frame = load(art_path("pic_states"));  // both panels share it
  p.pic_states1.set_picture(states_frame);
  p.pic_states2.set_picture(states_frame);
  p.pic_menu1.set_picture(load(art_path("pic_menu1")));
  p.pic_menu2.set_picture(load(art_path("pic_menu2")));
  for (int id = 1; id <= 156; ++id) p.pic_atack[id] = load(atack_strip_path(id));
  for (int id = 200; id <= 203; ++id) p.pic_atack[id] = load(atack_strip_path(id));
  p.pic_unusual = load(art_path("pic_unusual"));
  p.pic_border = load(art_path("pic_border"));
  p.pic_guage = load(art_path("pic_guage"));
  p.pic_die = load(art_path("pic_die"));
  for (const char* name : battle_background_names) p.pic_back[name] = load(art_path(name));
}

void make_blank_art(game& g) {
  window_pictures& p = g.pics;
  auto sheet = [](int w, int band) {
    platform::surface s(w, 2 * band, platform::white);
    s.fill_rect(0, band, w, band, platform::black);
    return s;
  };
  p.pic_menu.set_picture(platform::surface(688, 163, platform::rgb(0, 0, 96)));
  p.pic_map.set_picture(platform::surface(672, 376, platform::rgb(240, 240, 224)));
  p.pic_guide = sheet(96, 48);
  p.pic_select = sheet(96, 29);
  p.pic_map2 = sheet(672, 376);
  p.pic_point = sheet(58, 22);
  for (int id = 1; id < species_table_rows; ++id)
    if (species_has_sheet(id)) p.pic_monster[id] = sheet(species_sheet_width(id), species_sprite_height(id));
  p.pic_states1.set_picture(platform::surface(310, 124, platform::rgb(0, 0, 96)));
  p.pic_states2.set_picture(platform::surface(310, 124, platform::rgb(0, 0, 96)));
  p.pic_menu1.set_picture(platform::surface(214, 163, platform::rgb(0, 0, 96)));
  p.pic_menu2.set_picture(platform::surface(457, 163, platform::rgb(0, 0, 96)));
  p.pic_unusual = sheet(161, 23);
  p.pic_border = sheet(248, 28);
  p.pic_guage = sheet(244, 24);
  p.pic_die = sheet(15, 15);
  for (const char* name : battle_background_names)
    p.pic_back[name] = platform::surface(730, 594, platform::rgb(40, 80, 40));
}

}  // namespace core
