// The pictures of Art/ by name, each with the size the game expects of it: the one list that the
// game's loader, its blank test pictures, artgen and the tests all read.
#pragma once

#include <array>
#include <string_view>

#include "platform/host.h"
#include "platform/image.h"

namespace core {

// A sheet holds its picture over its mask: twice the band high.
constexpr platform::picture_size sheet_size(int width, int band) {
  return {width, 2 * band};
}

constexpr platform::picture_size window_picture_size(platform::window_id w) {
  return {platform::size_of(w).width, platform::size_of(w).height};
}

struct art_picture {
  std::string_view name;
  platform::picture_size size;
};
// The windows' client areas and boxes, and the sheets' widths and bands. Two backgrounds are
// larger than the battle window; their extra edge is never seen.
inline constexpr std::array<art_picture, 24> art_pictures{{
    {"title", window_picture_size(platform::window_id::frm_title)},
    {"main", window_picture_size(platform::window_id::frm_main)},
    {"gameover", window_picture_size(platform::window_id::frm_gameover)},
    {"pic_menu", {688, 163}},
    {"pic_map", {672, 376}},
    {"pic_states", {310, 124}},
    {"pic_menu1", {214, 163}},
    {"pic_menu2", {457, 163}},
    {"pic_guide", sheet_size(96, 48)},
    {"pic_select", sheet_size(96, 29)},
    {"pic_map2", sheet_size(672, 376)},
    {"pic_point", sheet_size(58, 22)},
    {"pic_unusual", sheet_size(161, 23)},
    {"pic_border", sheet_size(248, 28)},
    {"pic_guage", sheet_size(244, 24)},
    {"pic_die", sheet_size(15, 15)},
    {"pic_back1", {730, 594}},
    {"pic_back2", {740, 594}},
    {"pic_back3", {730, 595}},
    {"pic_back4", {730, 594}},
    {"pic_back5", {730, 594}},
    {"pic_back_tournament", {730, 594}},
    {"pic_back_colosseum", {730, 594}},
    {"pic_back_decisive", {730, 594}},
}};

// The battle backgrounds: the habitats' by level, then the tournament's, the colosseum's and the
// decisive battles'.
inline constexpr std::array<std::string_view, 8> battle_background_names{
    "pic_back1", "pic_back2",           "pic_back3",          "pic_back4",
    "pic_back5", "pic_back_tournament", "pic_back_colosseum", "pic_back_decisive",
};

// The size the game expects of the picture `name` ("title", "pic_back2"...); none for a name
// that is not in the list.
constexpr platform::picture_size art_size(std::string_view name) {
  for (const art_picture& p : art_pictures)
    if (p.name == name) return p.size;
  return {};
}
// A sheet's band: the height of its picture, and of its mask below it.
constexpr int art_band(std::string_view name) {
  return art_size(name).height / 2;
}

// The same for a name written in the code, worked out while compiling: drawing that runs every
// frame does not search the list, and a misspelt name does not compile.
consteval platform::picture_size known_art_size(std::string_view name) {
  for (const art_picture& p : art_pictures)
    if (p.name == name) return p.size;
  throw "no picture of that name";
}
consteval int known_art_band(std::string_view name) {
  return known_art_size(name).height / 2;
}

}  // namespace core
