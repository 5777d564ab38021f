// Animation strips in the game's strip layout, frames over their masks. A technique animates by
// its attribute (slashes and impacts, magic bursts, thrown orbs, healing sparkles, rising and
// falling arrows) in the colours its name suggests.
#include <cmath>
#include <string_view>

#include "core/art.h"
#include "core/technique_table.h"
#include "pictures.h"

namespace artgen {

namespace {

// The centre follows the strip band, but many drawers below use plain pixel numbers, such as the
// 44 in slash or the 90 in healing_frame. A change of the band size means revisiting those too.
constexpr int frame_size = core::strip_band;
constexpr float mid = frame_size / 2.0f, two_pi = 6.2831853f;

// The value plain means that no key matched the name; the colours, and for blows the motion too,
// are then chosen without an element.
enum class element { plain, fire, water, ice, plant, wind, thunder, poison, dark, light, mind, dragon };

// Finds the element by substring search, and the first key in table order wins, not the first in
// the name. A name with both くろい and ほのお is fire, because ほのお stands earlier. Put a new key ahead
// of any it should beat.
element element_of(std::string_view name) {
  struct key {
    const char* text;
    element e;
  };
  static const key keys[] = {
      {"ひのこ", element::fire},          {"ひばしら", element::fire},    {"ほのお", element::fire},
      {"かえん", element::fire},          {"ファイア", element::fire},    {"バーン", element::fire},
      {"ごうか", element::fire},          {"ねっぷう", element::fire},    {"ブレイズ", element::fire},
      {"おにび", element::fire},          {"アクア", element::water},     {"バブル", element::water},
      {"すいおん", element::water},       {"ブルー", element::water},     {"なみだ", element::water},
      {"ふぶき", element::ice},           {"アイス", element::ice},       {"ダイヤモンド", element::ice},
      {"れいど", element::ice},           {"ひょうげき", element::ice},   {"グラス", element::plant},
      {"リーフ", element::plant},         {"ウッド", element::plant},     {"シード", element::plant},
      {"こうごう", element::plant},       {"さくら", element::plant},     {"舞桜", element::plant},
      {"しびれごな", element::plant},     {"エア", element::wind},        {"トルネード", element::wind},
      {"かまいたち", element::wind},      {"バード", element::wind},      {"つばさ", element::wind},
      {"ライトニング", element::thunder}, {"サンダー", element::thunder}, {"ボルト", element::thunder},
      {"プラズマ", element::thunder},     {"どく", element::poison},      {"ポイズン", element::poison},
      {"ガス", element::poison},          {"ねんまく", element::poison},  {"くろい", element::dark},
      {"くらやみ", element::dark},        {"ブラック", element::dark},    {"ダーク", element::dark},
      {"シャドー", element::dark},        {"ナイトメア", element::dark},  {"あくま", element::dark},
      {"ぶきみ", element::dark},          {"ブラッド", element::dark},    {"へび", element::dark},
      {"ブライン", element::dark},        {"えんまく", element::dark},    {"スモーク", element::dark},
      {"ミスト", element::dark},          {"せいなる", element::light},   {"ほし", element::light},
      {"スター", element::light},         {"コスモ", element::light},     {"ひかり", element::light},
      {"フラッシュ", element::light},     {"れいめい", element::light},   {"サイコ", element::mind},
      {"ねんりき", element::mind},        {"キネシス", element::mind},    {"さいみん", element::mind},
      {"ふしぎ", element::mind},          {"あやしい", element::mind},    {"ドラゴン", element::dragon},
      {"りゅう", element::dragon},        {"すいみん", element::mind},
  };
  for (const key& k : keys)
    if (name.find(k.text) != std::string_view::npos) return k.e;
  return element::plain;
}

struct tint {
  colour main, hot;  // the effect's body and its bright core
};

// A named element decides the colours alone; the attribute counts only for plain. That is why the
// status strips can pass 0 for the attribute. Magic has no case of its own and takes the blue
// default.
tint tint_of(element e, int attribute) {
  switch (e) {
    case element::fire:
      return {rgbc(240, 80, 20), rgbc(255, 230, 110)};
    case element::water:
      return {rgbc(40, 120, 240), rgbc(200, 235, 255)};
    case element::ice:
      return {rgbc(120, 200, 250), rgbc(245, 252, 255)};
    case element::plant:
      return {rgbc(60, 180, 60), rgbc(220, 255, 170)};
    case element::wind:
      return {rgbc(150, 220, 210), rgbc(250, 255, 250)};
    case element::thunder:
      return {rgbc(250, 210, 30), rgbc(255, 255, 220)};
    case element::poison:
      return {rgbc(150, 50, 190), rgbc(200, 255, 120)};
    case element::dark:
      return {rgbc(90, 20, 110), rgbc(230, 60, 90)};
    case element::light:
      return {rgbc(250, 210, 80), rgbc(255, 255, 240)};
    case element::mind:
      return {rgbc(230, 80, 200), rgbc(255, 210, 250)};
    case element::dragon:
      return {rgbc(230, 120, 30), rgbc(255, 220, 120)};
    case element::plain:
      break;
  }
  switch (attribute) {
    case core::physical:
      return {rgbc(250, 170, 50), rgbc(255, 250, 220)};
    case core::healing:
      return {rgbc(80, 220, 120), rgbc(250, 255, 200)};
    case core::raise:
      return {rgbc(240, 90, 40), rgbc(255, 220, 120)};
    case core::lower:
      return {rgbc(60, 100, 230), rgbc(200, 220, 255)};
    case core::semi_magic:
      return {rgbc(130, 80, 240), rgbc(240, 225, 255)};
    default:
      return {rgbc(40, 130, 255), rgbc(220, 240, 255)};
  }
}

const colour edge = rgbc(30, 20, 40);

// A four-pointed sparkle, outlined in a darker shade of its colour so it reads on any ground.
void sparkle(canvas& c, float x, float y, float r, colour col) {
  if (r < 0.8f) return;
  // The tips lie at r and the notches at a quarter of r on both axes: for r = 8 the notches are at
  // 2, 2 from the centre. Small sparkles get a thinner outline so that it doesn't swallow the
  // fill.
  c.fill_polygon({x, y - r, x + r * 0.25f, y - r * 0.25f, x + r, y, x + r * 0.25f, y + r * 0.25f, x, y + r,
                  x - r * 0.25f, y + r * 0.25f, x - r, y, x - r * 0.25f, y - r * 0.25f},
                 flat_shade(col, scale(col, 0.45f), r < 3 ? 0.6f : 0.9f));
}

// Vertices alternate between r and 0.45 r, so 8 points give 16 vertices, 22.5 degrees apart. The
// turn is in radians; callers raise it with the frame or the time to make the burst spin.
void star_burst(canvas& c, float x, float y, float r, int points, const tint& t, float turn) {
  std::vector<float> xy;
  for (int k = 0; k < 2 * points; ++k) {
    const float a = turn + two_pi * k / (2 * points), rr = k % 2 ? r * 0.45f : r;
    xy.push_back(x + rr * std::cos(a));
    xy.push_back(y + rr * std::sin(a));
  }
  c.fill_polygon(xy, flat_shade(t.main, edge, 1.0f));
  c.fill_ellipse(x, y, r * 0.32f, r * 0.32f, t.hot);
}

void ring(canvas& c, float r, float width, colour col) {
  // The first function gives a signed distance, negative within the band. For r = 20 and width =
  // 4, a point 21 from the centre gives -1 and one at 23 gives 1. So width is the full thickness,
  // and r runs to its middle.
  c.fill(
      0, 0, frame_size - 1, frame_size - 1,
      [=](float x, float y) { return std::abs(std::hypot(x - mid, y - mid) - r) - width / 2; },
      [=](float, float, float) { return col; });
}

// The given y is where head and shaft meet, not the tip. Since y grows downwards, an upward arrow
// of size 10 at y = 50 has its tip at 40 and its tail at 60.
void arrow(canvas& c, float x, float y, float size, bool up, const tint& t) {
  const float d = up ? -1.0f : 1.0f;
  c.fill_polygon({x, y + d * size, x + size * 0.7f, y, x + size * 0.28f, y, x + size * 0.28f, y - d * size,
                  x - size * 0.28f, y - d * size, x - size * 0.28f, y, x - size * 0.7f, y},
                 [&](float, float py, float depth) {
                   if (depth < 1.1f) return edge;
                   // The blend runs over the whole height from y - size to y + size, so the top is
                   // the hot colour and the bottom the main one whichever way the arrow points.
                   return mix(t.hot, t.main, clamp01((py - (y - size)) / (2 * size)));
                 });
}

// A lightning bolt: a dark rim, its colour, a white-hot core, drawn in passes so the joints stay clean.
void zigzag(canvas& c, rng& r, float x0, float y0, float x1, float y1, const tint& t) {
  // Seven points make six segments. Only the five inner points are shaken, by up to 7 pixels each
  // way, so the bolt still starts and ends exactly where the caller asked.
  float xs[7], ys[7];
  for (int k = 0; k <= 6; ++k) {
    xs[k] = x0 + (x1 - x0) * k / 6 + (k > 0 && k < 6 ? r.range(-7, 7) : 0);
    ys[k] = y0 + (y1 - y0) * k / 6 + (k > 0 && k < 6 ? r.range(-7, 7) : 0);
  }
  const float widths[3] = {3.8f, 2.8f, 1.1f};
  const colour colours[3] = {edge, t.main, t.hot};
  // Each pass covers the whole bolt before the next begins; going segment by segment would lay the
  // dark rim of one over the bright core of the one before.
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 0; k < 6; ++k)
      c.fill_capsule(xs[k], ys[k], xs[k + 1], ys[k + 1], widths[pass], colours[pass]);
}

// A curved blade trail across the frame: `reach` 0..1 is how far it has swept. A white edge
// inside a glow of the technique's colour, outlined dark.
void slash(canvas& c, float angle, float offset, float reach, float width, const tint& t) {
  // The stroke is built along an axis s from -44 to 44 and turned by the angle about the frame's
  // centre. The offset moves it sideways, at right angles to that axis.
  const float ca = std::cos(angle), sa = std::sin(angle);
  const float len = 44 * reach;
  for (int pass = 0; pass < 3; ++pass)
    for (float s = -44; s < -44 + 2 * len; s += 1.0f) {
      // The sideways bend is 6 pixels at the middle and 0 at both ends, which turns the straight
      // line into an arc.
      const float bow = 6 * (1 - (s / 44) * (s / 44));
      const float px = mid + ca * s - sa * (offset + bow), py = mid + sa * s + ca * (offset + bow);
      // The half-thickness follows half a sine wave: nothing at the ends, the full width at s = 0.
      // The thin ends are skipped below, so the rim's extra 1.6 pixels don't leave blunt dark dots
      // there.
      const float thick = width * std::sin(3.14159f * (s + 44) / 88);
      if (thick < 0.5f) continue;
      if (pass == 0) c.fill_ellipse(px, py, thick + 1.6f, thick + 1.6f, edge);
      if (pass == 1) c.fill_ellipse(px, py, thick + 0.6f, thick + 0.6f, t.main);
      if (pass == 2) c.fill_ellipse(px, py, thick * 0.45f, thick * 0.45f, colour{1, 1, 1});
    }
}

// Blades, claws and fangs cut; everything else strikes.
bool cuts(std::string_view name) {
  for (const char* k :
       {"ぎり",     "きり",     "ざん",     "斬",         "ブレイド", "ブレード", "ソード",   "クロー",
        "ひっかき", "ひっかく", "カッター", "かまいたち", "キバ",     "きば",     "ファング", "かみつく",
        "けん",     "刀",       "シザー",   "ギロチン",   "アックス", "フィン",   "じゅう"})
    if (name.find(k) != std::string_view::npos) return true;
  return false;
}

// Blows land at a few points of the target, each a burst with sparks.
void impact_frame(canvas& c, int id, float t, int frame, const tint& tn) {
  // Seeded by the id alone, so each frame draws the same hit points and a burst stays in place
  // while it plays.
  rng r(static_cast<uint64_t>(id) * 173);
  const int hits = 1 + id % 3;
  for (int h = 0; h < hits; ++h) {
    // The position is drawn before the test that skips a hit outside its time, so every frame
    // takes the same random numbers for the same hit.
    const float x = hits == 1 ? mid : r.range(26, 68), y = hits == 1 ? mid : r.range(26, 68);
    // Hits overlap, and the last one ends at t = 1. With three hits they start at 0, 0.25 and 0.5
    // and last 0.5 each; a single hit lasts the whole strip.
    const float start = static_cast<float>(h) / (hits + 1), k = (t - start) * (hits + 1) / 2;
    if (k < 0 || k > 1) continue;
    // The sine peaks at about k = 0.6, so the burst grows from 10 to 36 and falls back to about 23
    // before it vanishes.
    star_burst(c, x, y, 10 + 26 * std::sin(k * 2.6f), 8, tn, frame * 0.35f + h);
    for (int s = 0; s < 6; ++s) {
      const float a = two_pi * s / 6 + h, d = 14 + 24 * k;
      sparkle(c, x + d * std::cos(a), y + d * std::sin(a), 4.5f * (1 - k) + 1.5f, tn.hot);
    }
  }
}

// The id picks one of three styles: a single slash, two crossed ones, or three side by side. The
// cuts play until t = 0.6, and a burst with sparks fills the rest.
void physical_frame(canvas& c, int id, float t, int frame, const tint& tn) {
  rng r(static_cast<uint64_t>(id) * 131 + frame);
  const int style = id % 3;
  if (t < 0.6f) {
    // The blade shows a fifth of its path at once and is fully drawn at t = 0.45; it then holds
    // until the impact at 0.6.
    const float reach = 0.2f + 0.8f * clamp01(t / 0.45f);
    // This local hides the function cuts inside the block.
    const int cuts = style == 0 ? 1 : (style == 1 ? 2 : 3);
    for (int k = 0; k < cuts; ++k) {
      const float angle = style == 1 && k == 1 ? -0.8f : 0.8f;
      // The offsets are centred on the frame: -12, 0 and 12 for three cuts, -6 and 6 for two.
      slash(c, angle, (k - (cuts - 1) / 2.0f) * 12, reach, 4.0f, tn);
    }
  } else {
    // The impact: a burst that grows, then breaks into flying sparks.
    const float k = (t - 0.6f) / 0.4f;
    star_burst(c, mid, mid, 14 + 22 * k, 8, tn, frame * 0.3f);
    for (int s = 0; s < 10; ++s) {
      const float a = two_pi * s / 10 + r.range(-0.2f, 0.2f), d = 20 + 24 * k;
      sparkle(c, mid + d * std::cos(a), mid + d * std::sin(a), 4 * (1 - k) + 1.5f, tn.hot);
    }
  }
}

// Scatters the particles between half the radius and the full radius, shaped by element. It draws
// from the caller's generator, so the caller's seed decides whether the places repeat from frame
// to frame.
void element_particles(canvas& c, element e, rng& r, float radius, int count, const tint& tn) {
  for (int k = 0; k < count; ++k) {
    const float a = r.range(0, two_pi), d = radius * r.range(0.5f, 1.0f);
    const float x = mid + d * std::cos(a), y = mid + d * std::sin(a);
    switch (e) {
      case element::fire:
        c.fill_polygon({x - 4, y + 3, x, y - 9, x + 4, y + 3}, flat_shade(tn.main, edge, 0.8f));
        c.fill_ellipse(x, y + 1, 2.5f, 2.5f, tn.hot);
        break;
      case element::water:
      case element::poison:
        c.fill_ellipse(x, y, 4, 4, flat_shade(tn.main, edge, 1.0f));
        c.fill_ellipse(x - 1.2f, y - 1.2f, 1.2f, 1.2f, tn.hot);
        break;
      case element::ice:
        c.fill_polygon({x, y - 8, x + 3.5f, y, x, y + 8, x - 3.5f, y},
                       flat_shade(tn.hot, scale(tn.main, 0.6f), 1.2f));
        break;
      case element::plant:
        c.fill_ellipse(x, y, 5, 2.5f, flat_shade(tn.main, edge, 0.8f));
        break;
      default:
        sparkle(c, x, y, 4.5f, tn.hot);
        break;
    }
  }
}

void magic_frame(canvas& c, int id, element e, float t, int frame, const tint& tn) {
  // With the frame in the seed, the particles take new places each frame; only their distance from
  // the centre follows the time.
  rng r(static_cast<uint64_t>(id) * 977 + frame);
  if (e == element::thunder) {
    // Two bolts on even frames and three on odd ones, each newly shaken, give the flicker.
    for (int k = 0; k < 2 + frame % 2; ++k)
      zigzag(c, r, mid + r.range(-25, 25), 2, mid + r.range(-10, 10), mid + 20, tn);
    if (t > 0.3f) star_burst(c, mid, mid + 18, 10 + 10 * std::sin(t * 9), 6, tn, frame * 0.5f);
    return;
  }
  if (t < 0.4f) {
    // Gathering: motes spiral in towards the centre.
    const float k = t / 0.4f;
    // The outer limit shrinks from 50 to 6 pixels while the glow in the middle grows from radius 4
    // to 12.
    element_particles(c, e, r, 44 * (1 - k) + 6, 8, tn);
    c.fill_ellipse(mid, mid, 4 + 8 * k, 4 + 8 * k, flat_shade(tn.hot, tn.main, 2.0f));
  } else {
    const float k = (t - 0.4f) / 0.6f;
    // The shock ring widens from radius 10 to 42 as it thins from 8 pixels to 2. The hot ring has
    // the same radius but is narrower, so the main colour shows on both sides of it.
    ring(c, 10 + 32 * k, 6 * (1 - k) + 2, tn.main);
    ring(c, 10 + 32 * k, 2 * (1 - k) + 0.8f, tn.hot);
    element_particles(c, e, r, 14 + 30 * k, 12, tn);
    if (k < 0.5f) star_burst(c, mid, mid, 20 * (1 - k), 6, tn, k * 3);
  }
}

// The orb flies from 10, 8 to the centre during the first half, and the second half is the burst
// where it lands.
void semi_magic_frame(canvas& c, int id, element e, float t, int frame, const tint& tn) {
  rng r(static_cast<uint64_t>(id) * 577 + frame);
  if (t < 0.5f) {
    // An orb thrown in from above, trailing sparks.
    const float k = t / 0.5f;
    const float x = 10 + (mid - 10) * k, y = 8 + (mid - 8) * k;
    // The sparks lie up and to the left, back along the flight, and shrink from 3.4 to 1.6. They
    // come before the orb so that it covers the nearest of them.
    for (int s = 1; s <= 4; ++s) sparkle(c, x - 6 * s * (1 - k * 0.3f), y - 6 * s, 4.0f - s * 0.6f, tn.main);
    c.fill_ellipse(x, y, 10, 10, rounded_shade(tn.main, edge, x, y, 10, 1.0f));
    c.fill_ellipse(x - 3, y - 3, 3, 3, tn.hot);
  } else {
    const float k = (t - 0.5f) / 0.5f;
    star_burst(c, mid, mid, 16 + 26 * k, 10, tn, frame * 0.4f);
    element_particles(c, e, r, 20 + 24 * k, 10, tn);
  }
}

void healing_frame(canvas& c, int id, float t, int frame, const tint& tn) {
  // The frame is left out of the seed on purpose: every frame must draw the same lanes, phases and
  // sizes, or the sparkles would jump instead of rising.
  rng r(static_cast<uint64_t>(id) * 313);
  // Sparkles rise in a column of soft light; each keeps its own lane and phase.
  for (int k = 0; k < 14; ++k) {
    const float lane = r.range(12, 82), phase = r.unit(), size = r.range(5, 9);
    // The remainder wraps a sparkle from the top back to the bottom. With phase 0.5 it starts at y
    // = 47; at t = 0.5 the sum is 1.15, which wraps to 0.15 and puts it at about y = 77.
    const float y = 90 - std::fmod(phase + t * 1.3f, 1.0f) * 86;
    const float twinkle = 0.6f + 0.4f * std::sin(frame * 1.7f + k);
    sparkle(c, lane + 3 * std::sin(y / 9 + k), y, size * twinkle,
            k % 2 ? mix(tn.hot, tn.main, 0.3f) : tn.main);
  }
  if (t > 0.3f && t < 0.9f) {
    // Half a sine wave makes the cross swell from nothing at t = 0.3 to arms of 14 pixels at 0.6
    // and shrink away by 0.9.
    const float k = std::sin(3.14159f * (t - 0.3f) / 0.6f);
    c.fill_capsule(mid, mid - 14 * k, mid, mid + 14 * k, 4 * k + 1, flat_shade(tn.main, edge, 1.0f));
    c.fill_capsule(mid - 14 * k, mid, mid + 14 * k, mid, 4 * k + 1, flat_shade(tn.main, edge, 1.0f));
  }
}

void arrows_frame(canvas& c, bool up, float t, const tint& tn) {
  // Three columns of arrows, staggered, streaming up (rising) or down (falling).
  for (int col = 0; col < 3; ++col)
    for (int k = 0; k < 2; ++k) {
      // The two arrows of a column are half a cycle apart, and each column runs a third ahead of
      // the one to its left. The remainder keeps p under 1, so arrows leave one end and come back
      // at the other.
      float p = std::fmod(t * 1.5f + col * 0.33f + k * 0.5f, 1.0f);
      // Turning the progress round makes y run from 10 down to 84 instead of up from 84 to 10.
      if (!up) p = 1 - p;
      const float y = 84 - p * 74;
      arrow(c, 18 + col * 29.0f, y, 10, up, tn);
    }
}

// Lays the frames side by side, with each picture in the upper band and its mask in the lower. The
// strip starts white above and black below, so columns that no frame covers keep those grounds.
platform::surface strip_of(int frames, const std::function<void(canvas&, int, float)>& draw) {
  platform::surface strip(core::strip_width(frames), 2 * frame_size, platform::white);
  strip.fill_rect(0, frame_size, strip.width(), frame_size, platform::black);
  for (int f = 0; f < frames; ++f) {
    canvas c(frame_size, frame_size);
    // Time runs from 0 to 1 with both ends included: five frames get 0, 0.25, 0.5, 0.75 and 1. A
    // lone frame gets 0, which avoids dividing zero by zero.
    draw(c, f, frames > 1 ? static_cast<float>(f) / (frames - 1) : 0.0f);
    const platform::surface sheet = c.sheet();
    strip.blit_copy(core::strip_pitch * f, 0, frame_size, 2 * frame_size, sheet, 0, 0);
  }
  return strip;
}

}  // namespace

// The name gives the element and with it the colours, while the attribute chooses the motion. Both
// are worked out once, and every frame then depends only on the id, the frame number and the time.
platform::surface make_technique_strip(int id) {
  const core::technique_entry& te = core::technique_of(id);
  const element e = element_of(te.name);
  const tint tn = tint_of(e, te.attribute);
  return strip_of(core::technique_strip(id).frames, [&](canvas& c, int f, float t) {
    switch (te.attribute) {
      case core::physical:
        // Cutting is tested before the element, so かまいたち, which is in both lists, is drawn as
        // slashes in wind colours. Only a blow that doesn't cut borrows the magic burst, and only
        // when it has an element.
        if (cuts(te.name))
          physical_frame(c, id, t, f, tn);
        else if (e != element::plain)
          magic_frame(c, id, e, t, f, tn);
        else
          impact_frame(c, id, t, f, tn);
        break;
      case core::magic:
        magic_frame(c, id, e, t, f, tn);
        break;
      case core::semi_magic:
        semi_magic_frame(c, id, e, t, f, tn);
        break;
      case core::healing:
        healing_frame(c, id, t, f, tn);
        break;
      case core::raise:
        arrows_frame(c, true, t, tn);
        break;
      // Takes lower and any attribute not named above.
      default:
        arrows_frame(c, false, t, tn);
        break;
    }
  });
}

// An id that matches none of the cases gets the sleep strip, so a new condition needs its own case
// here.
platform::surface make_status_strip(int index) {
  switch (index) {
    case core::burn_strip.id: {  // flames licking up round the monster
      const tint tn = tint_of(element::fire, 0);
      return strip_of(core::burn_strip.frames, [&](canvas& c, int f, float) {
        // A new seed for each frame makes the flames flicker rather than move smoothly.
        rng r(2000 + f);
        for (int k = 0; k < 7; ++k) {
          const float x = 10 + k * 12.5f + r.range(-3, 3), h = r.range(22, 48), y = 90;
          c.fill_polygon({x - 7, y, x + r.range(-4, 4), y - h, x + 7, y}, flat_shade(tn.main, edge, 1.0f));
          c.fill_polygon({x - 3, y, x, y - h * 0.5f, x + 3, y}, tn.hot);
        }
      });
    }
    case core::poison_strip.id: {  // bubbles rising and popping
      const tint tn = tint_of(element::poison, 0);
      return strip_of(core::poison_strip.frames, [&](canvas& c, int f, float t) {
        // One seed for all frames, so each bubble keeps its column, phase and size. It climbs
        // exactly one full cycle over the strip, so the last frame matches the first and the strip
        // can repeat without a jump.
        rng r(2100);
        for (int k = 0; k < 9; ++k) {
          const float x = r.range(12, 82), phase = r.unit(), size = r.range(4, 9);
          const float y = 88 - std::fmod(phase + t, 1.0f) * 80;
          c.fill_ellipse(x, y, size, size, flat_shade(tn.main, edge, 1.0f));
          c.fill_ellipse(x - size * 0.3f, y - size * 0.3f, size * 0.3f, size * 0.3f, tn.hot);
        }
        (void)f;
      });
    }
    case core::paralysis_strip.id: {  // sparks crackling over the body
      const tint tn = tint_of(element::thunder, 0);
      return strip_of(core::paralysis_strip.frames, [&](canvas& c, int f, float) {
        rng r(2200 + f);
        for (int k = 0; k < 3; ++k) {
          const float a = r.range(0, two_pi);
          // Each spark runs from 40 pixels out on one side, through the middle, to 30 pixels out
          // on the opposite side, at a new angle in each frame.
          zigzag(c, r, mid + 40 * std::cos(a), mid + 40 * std::sin(a), mid - 30 * std::cos(a),
                 mid - 30 * std::sin(a), tn);
        }
      });
    }
    default: {  // sleep: Z's drifting up and away
      const tint tn{rgbc(120, 160, 255), rgbc(240, 245, 255)};
      return strip_of(core::sleep_strip.frames, [&](canvas& c, int, float t) {
        for (int k = 0; k < 3; ++k) {
          // The three letters are a third of a cycle apart. Halfway, at p = 0.5, a letter has size
          // 22 and stands at 50, 48; it grows from 14 towards 30 as it drifts.
          const float p = std::fmod(t + k / 3.0f, 1.0f);
          const int size = 14 + static_cast<int>(16 * p);
          c.text_centred("Z", size, 30 + 40 * p, 80 - 64 * p, tn.hot, 2, rgbc(30, 40, 120));
        }
      });
    }
  }
}

}  // namespace artgen
