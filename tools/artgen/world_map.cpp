// The world map: one large island carrying its places where the map screen puts their markers,
// the colosseum's island at the lower right and the final battle's island at the far left.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/places.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr int map_w = core::art_size("pic_map2").width, map_h = core::art_band("pic_map2");

struct spot {
  float x, y;  // centre of the place's marker
  int level;
  bool tournament;
};

// A place as the map screen marks it, with its level and kind from the game's place table.
spot spot_of(const core::place_table& table, size_t place) {
  const core::map_point marker = core::map_marks[place].marker;
  constexpr int half = core::map_marker_size / 2;
  return {static_cast<float>(marker.x + half), static_cast<float>(marker.y + half), table.place_level[place],
          table.place_kind[place] == core::place_kind::tournament};
}

core::place_table start_places() {
  core::place_table table;
  uint8_t breeder_level = 0;
  core::init_places(table, breeder_level);
  return table;
}

const core::place_table place_table = start_places();
const std::array<spot, core::main_island_places> places = [] {
  std::array<spot, core::main_island_places> s{};
  for (size_t i = 0; i < s.size(); ++i) s[i] = spot_of(place_table, i);
  return s;
}();
const spot colosseum = spot_of(place_table, core::index_of(core::place_colosseum));
const spot final_battle = spot_of(place_table, core::index_of(core::place_final_battle));

struct blob {
  float x, y, rx, ry;
};

float land_value(float x, float y, const std::vector<blob>& blobs, uint32_t seed) {
  float best = -10;
  for (const blob& b : blobs) {
    const float u = (x - b.x) / b.rx, v = (y - b.y) / b.ry;
    best = std::max(best, 1.0f - std::sqrt(u * u + v * v));
  }
  return best + 0.32f * (fractal_noise(x / 38.0f, y / 38.0f, seed, 5) - 0.5f);
}

// The three islands, each with its own coastline noise.
struct islands {
  std::vector<blob> main, colosseum, final;
};

islands make_islands() {
  islands i{
      {{336, 188, 205, 118}, {215, 120, 95, 70}, {470, 120, 90, 70}, {230, 260, 100, 60}, {460, 260, 95, 60}},
      {{colosseum.x, colosseum.y, 34, 26}},
      {{final_battle.x, final_battle.y, 36, 44}}};
  for (const spot& s : places) i.main.push_back({s.x, s.y, 46, 40});
  return i;
}

// Sea: shallows near the shore, deeper further out, with a hint of waves; `land` is below 0.
colour sea_colour(float x, float y, float land) {
  const float depth = clamp01(-land * 3.0f);
  colour sea = mix(rgbc(90, 170, 220), rgbc(24, 70, 150), depth);
  const float wave = std::sin(x * 0.15f + y * 0.05f + 6 * fractal_noise(x / 50, y / 50, 34, 2));
  if (wave > 0.93f && depth > 0.3f) sea = mix(sea, rgbc(170, 210, 240), 0.5f);
  if (land > -0.03f) sea = mix(sea, rgbc(235, 245, 250), 0.6f);  // surf
  return sea;
}

// Meadows for the gentle places, rock and ash for the dangerous ones.
colour biome_colour(int level) {
  const colour by_level[5] = {rgbc(150, 210, 100), rgbc(60, 130, 60), rgbc(40, 100, 50), rgbc(140, 120, 100),
                              rgbc(110, 70, 60)};
  return by_level[std::clamp(level, 1, 5) - 1];
}

// The main island's grass, tinted by each habitat around its marker, rocky on the heights.
colour ground_colour(float x, float y, float height) {
  colour ground = mix(rgbc(120, 190, 90), rgbc(70, 140, 60), height);
  for (const spot& s : places) {
    if (s.tournament) continue;
    const float d = std::hypot(x - s.x, y - s.y) / 48.0f;
    if (d > 1) continue;
    const colour biome =
        scale(biome_colour(s.level), 0.85f + 0.3f * fractal_noise(x / 8, y / 8, 37 + s.level, 2));
    ground = mix(ground, biome, clamp01((1 - d) * 1.6f));
  }
  if (height > 0.66f) ground = mix(ground, rgbc(150, 140, 120), clamp01((height - 0.66f) * 6));
  return ground;
}

void draw_terrain(canvas& c, const islands& land) {
  c.fill_with([&](int ix, int iy) {
    const float x = ix + 0.5f, y = iy + 0.5f;
    const float main_land = land_value(x, y, land.main, 31);
    const float col_land = land_value(x, y, land.colosseum, 32);
    const float fin_land = land_value(x, y, land.final, 33);
    const float highest = std::max({main_land, col_land, fin_land});
    if (highest < 0) return sea_colour(x, y, highest);
    const float height = fractal_noise(x / 60.0f, y / 60.0f, 35, 4);
    if (highest < 0.04f) return mix(rgbc(236, 220, 160), rgbc(214, 196, 140), height);  // beach
    if (fin_land == highest)  // the final battle's island: scorched rock
      return mix(rgbc(70, 50, 70), rgbc(40, 30, 40), fractal_noise(x / 10, y / 10, 36, 3));
    return ground_colour(x, y, height);
  });
}

// One mark of a habitat's scenery at (x, y): trees in the forests, peaks on the rocks, flowers in
// every third spot of the meadows.
void habitat_mark(canvas& c, int level, int k, float x, float y) {
  if (level == 2 || level == 3) {
    c.fill_ellipse(x, y - 3, 4, 5, rounded_shade(rgbc(30, 110, 40), rgbc(10, 50, 20), x, y - 3, 5, 0.8f));
    c.fill_rect(static_cast<int>(x), static_cast<int>(y + 1), 1, 3, rgbc(90, 60, 30));
  } else if (level == 4) {
    c.fill_polygon({x - 7, y + 4, x, y - 8, x + 7, y + 4},
                   flat_shade(rgbc(130, 120, 110), rgbc(60, 50, 45), 0.8f));
    c.fill_polygon({x - 2, y - 4, x, y - 8, x + 2, y - 4}, rgbc(240, 240, 245));
  } else if (level == 1 && k % 3 == 0) {
    c.fill_ellipse(x, y, 1.5f, 1.5f, k % 2 ? rgbc(250, 240, 120) : rgbc(250, 160, 190));
  }
}

// A volcano beside the most dangerous places.
void volcano(canvas& c, const spot& s) {
  const float x = s.x + 22, y = s.y - 6;
  c.fill_polygon({x - 18, y + 12, x - 5, y - 10, x + 5, y - 10, x + 18, y + 12},
                 flat_shade(rgbc(100, 60, 50), rgbc(40, 20, 20), 0.8f));
  c.fill_ellipse(x, y - 10, 5, 2, rgbc(255, 90, 20));
  c.fill_capsule(x - 2, y - 9, x - 4, y + 4, 1.2f, rgbc(240, 80, 20));
}

// Scenery scattered round every habitat. Each habitat draws its 14 positions whether it uses them
// or not, so every place's scenery stays where it is.
void draw_scenery(canvas& c, const islands& land) {
  rng r(38);
  for (const spot& s : places) {
    if (s.tournament) continue;
    for (int k = 0; k < 14; ++k) {
      const float a = r.range(0, 6.283f), d = r.range(14, 40);
      const float x = s.x + d * std::cos(a), y = s.y + d * std::sin(a) * 0.8f;
      if (land_value(x, y, land.main, 31) >= 0.08f) habitat_mark(c, s.level, k, x, y);
    }
    if (s.level == 5) volcano(c, s);
  }
}

// Roads between neighbouring places in the map's three rows, dotted.
void draw_roads(canvas& c) {
  auto road = [&](const spot& a, const spot& b) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    for (float t = 8; t < len - 8; t += 5) {
      const float x = a.x + (b.x - a.x) * t / len, y = a.y + (b.y - a.y) * t / len;
      c.fill_ellipse(x, y, 1.3f, 1.3f, rgbc(150, 100, 50));
    }
  };
  for (int i = 0; i < core::main_island_places; ++i) {
    if (i % 3 != 2) road(places[i], places[i + 1]);
    if (i + 3 < core::main_island_places) road(places[i], places[i + 3]);
  }
}

// Tournament grounds: a ring of stands with a banner.
void arena(canvas& c, const spot& s, colour banner) {
  c.fill_ellipse(s.x, s.y, 13, 11, flat_shade(rgbc(200, 190, 170), rgbc(90, 80, 70), 1.0f));
  c.fill_ellipse(s.x, s.y, 9, 7, rgbc(220, 200, 140));
  c.fill_rect(static_cast<int>(s.x + 11), static_cast<int>(s.y - 20), 1, 14, rgbc(60, 40, 20));
  c.fill_polygon({s.x + 12, s.y - 20, s.x + 20, s.y - 17, s.x + 12, s.y - 14}, banner);
}

void final_tower(canvas& c) {
  const float x = final_battle.x, y = final_battle.y;
  c.fill_polygon({x - 7, y + 10, x - 5, y - 26, x + 5, y - 26, x + 7, y + 10},
                 flat_shade(rgbc(40, 30, 50), rgbc(10, 5, 15), 1.0f));
  c.fill_polygon({x - 8, y - 26, x, y - 38, x + 8, y - 26}, rgbc(90, 20, 40));
  c.fill_rect(static_cast<int>(x - 1), static_cast<int>(y - 18), 3, 4, rgbc(255, 60, 60));
}

// A compass in the open sea at the top left.
void compass(canvas& c) {
  const float x = 40, y = 44;
  c.fill_ellipse(x, y, 16, 16, flat_shade(rgbc(230, 220, 190), rgbc(80, 60, 40), 1.0f));
  c.fill_polygon({x, y - 15, x + 4, y, x, y + 15, x - 4, y}, rgbc(120, 40, 30));
  c.fill_polygon({x - 15, y, x, y - 4, x + 15, y, x, y + 4}, rgbc(60, 50, 40));
  c.fill_polygon({x, y - 15, x + 4, y, x - 4, y}, rgbc(220, 50, 40));
}

void wooden_frame(canvas& c) {
  c.frame_rect(0, 0, map_w, map_h, 1, rgbc(50, 30, 10));
  c.frame_rect(1, 1, map_w - 2, map_h - 2, 2, rgbc(160, 120, 70));
  c.frame_rect(3, 3, map_w - 6, map_h - 6, 1, rgbc(80, 50, 20));
}

}  // namespace

platform::surface make_world_map() {
  const islands land = make_islands();
  canvas c(map_w, map_h, {0, 0, 0}, true);
  draw_terrain(c, land);
  draw_scenery(c, land);
  draw_roads(c);
  for (const spot& s : places)
    if (s.tournament) arena(c, s, hsv(200 - 40.0f * s.level, 0.8f, 0.95f));
  arena(c, colosseum, rgbc(200, 60, 200));
  final_tower(c);
  compass(c);
  wooden_frame(c);

  platform::surface sheet(map_w, 2 * map_h, platform::white);  // the mask below is all white
  const platform::surface picture = c.picture();
  sheet.blit_copy(0, 0, map_w, map_h, picture, 0, 0);
  return sheet;
}

}  // namespace artgen
