// The drawing toolkit of the picture generator: colours, a seeded random source, value noise, and a
// canvas that knows which pixels are opaque, so that a sprite sheet's mask follows from its picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace artgen {

using platform::pixel;

struct colour {
  float r = 0, g = 0, b = 0;
  pixel to_pixel() const;
};
colour from_pixel(pixel p);
colour rgbc(int r, int g, int b);
colour hsv(float hue_degrees, float saturation, float value);
colour mix(colour a, colour b, float t);
colour scale(colour c, float k);
float clamp01(float v);

// splitmix64: the same seed always gives the same pictures, on every run.
class rng {
 public:
  explicit rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  float unit();                     // [0, 1)
  float range(float lo, float hi);  // [lo, hi)
  int below(int n);                 // 0..n-1

 private:
  uint64_t state_;
};

// Smooth value noise in [0, 1] and its fractal sum, from a seed; pure functions of their inputs.
float value_noise(float x, float y, uint32_t seed);
float fractal_noise(float x, float y, uint32_t seed, int octaves);

// A picture being drawn: colours plus an opaque flag per pixel. Opaque pixels become the mask.
class canvas {
 public:
  canvas(int w, int h, colour fill = {1, 1, 1}, bool opaque = false);
  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  colour at(int x, int y) const { return px_[idx(x, y)]; }
  bool opaque(int x, int y) const { return on_[idx(x, y)] != 0; }
  void set(int x, int y, colour c) {
    px_[idx(x, y)] = c;
    on_[idx(x, y)] = 1;
  }
  void clear_pixel(int x, int y) {
    px_[idx(x, y)] = {1, 1, 1};
    on_[idx(x, y)] = 0;
  }
  // Covers the pixel by `alpha`: over an opaque pixel it blends; a transparent one becomes opaque
  // only when mostly covered, so sprite edges stay crisp against the mask.
  void blend(int x, int y, colour c, float alpha);

  // Shapes given by a signed distance in pixels (negative inside), coloured per pixel.
  using distance_fn = std::function<float(float x, float y)>;
  using shade_fn = std::function<colour(float x, float y, float depth)>;  // depth: px inside the edge
  void fill(int x0, int y0, int x1, int y1, const distance_fn& dist, const shade_fn& shade);
  void fill_ellipse(float cx, float cy, float rx, float ry, colour c);
  void fill_ellipse(float cx, float cy, float rx, float ry, const shade_fn& shade);
  void fill_polygon(const std::vector<float>& xy, colour c);
  void fill_polygon(const std::vector<float>& xy, const shade_fn& shade);
  void fill_capsule(float x0, float y0, float x1, float y1, float r, colour c);
  void fill_capsule(float x0, float y0, float x1, float y1, float r, const shade_fn& shade);
  void fill_rect(int x, int y, int w, int h, colour c);
  void frame_rect(int x, int y, int w, int h, int thickness, colour c);
  void draw_over(const canvas& src, int x, int y);               // src's opaque pixels onto this one
  void fill_with(const std::function<colour(int x, int y)>& f);  // every pixel, all opaque

  // Text in the game's own face, centred on (cx, cy) by its ink; `outline` px of a dark border.
  void text_centred(const std::string& text, int pixel_size, float cx, float cy, colour c, int outline = 0,
                    colour outline_colour = {0, 0, 0});
  // Text with its ink's left edge at x and its ink vertically centred on cy.
  void text_left(const std::string& text, int pixel_size, float x, float cy, colour c, int outline = 0,
                 colour outline_colour = {0, 0, 0});

  // A logo: each (ASCII) letter set by its own ink with `gap` px between, the whole centred on
  // (cx, baseline-free cy), shaded from `top` to `bottom`, with an outline.
  void text_logo(const std::string& text, int pixel_size, float cx, float cy, int gap, colour top,
                 colour bottom, int outline, colour outline_colour);

  // The picture on a plain surface, transparent pixels white.
  platform::surface picture() const;
  // The sheet layout: the picture on white in rows 0..h-1, its mask below in rows h..2h-1.
  platform::surface sheet() const;

 private:
  size_t idx(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  int w_, h_;
  std::vector<colour> px_;
  std::vector<uint8_t> on_;
};

// Signed distances in pixels (negative inside).
float ellipse_distance(float x, float y, float cx, float cy, float rx, float ry);
float segment_distance(float x, float y, float x0, float y0, float x1, float y1);
float polygon_distance(float x, float y, const std::vector<float>& xy);

// Shading for a rounded body part: lit from the upper left, darker towards the rim, with a dark
// outline `line` px wide at the edge.
canvas::shade_fn rounded_shade(colour base, colour line, float cx, float cy, float radius,
                               float line_width = 1.2f);
canvas::shade_fn flat_shade(colour base, colour line, float line_width = 1.2f);

}  // namespace artgen
