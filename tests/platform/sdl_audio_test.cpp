// The music players on SDL's dummy audio device, which plays in real time without a sound card.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/scenario.h"

namespace {

// A 22050 Hz mono tone of the given length as a WAV file.
std::string tone_wav(double seconds) {
  const uint32_t frames = static_cast<uint32_t>(seconds * 22050);
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(22050 * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.1))));
  return out;
}

// Waits on the audio thread's progress; the limit only keeps a broken build from hanging.
bool eventually(const std::function<bool()>& holds) {
  for (int i = 0; i < 1000; ++i) {
    if (holds()) return true;
    SDL_Delay(5);
  }
  return holds();
}

TEST(sdl_audio, every_path_has_its_own_player_with_a_position) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::temp_dir dir;
  dir.write("Music/short.wav", tone_wav(0.4));
  dir.write("Music/long.wav", tone_wav(4.0));
  platform::sdl_audio audio;
  ASSERT_TRUE(audio.available()) << audio.failure();
  const std::string shorter = (dir.path() / "Music/short.wav").string(),
                    longer = (dir.path() / "Music/long.wav").string(),
                    missing = (dir.path() / "Music/missing.mp3").string();

  // Missing files are silent and read 0.
  audio.play_music(missing);
  audio.play_sound((dir.path() / "Sound/missing.wav").string());
  EXPECT_EQ(audio.music_position(missing), 0.0);
  EXPECT_EQ(audio.music_position(longer), 0.0);

  // Two tracks sound at once; play on a playing track leaves it where it is.
  audio.play_music(longer);
  audio.play_music(shorter);
  ASSERT_TRUE(eventually([&] { return audio.music_position(longer) >= 0.2; }));
  EXPECT_GT(audio.music_position(shorter), 0.0);
  audio.play_music(longer);
  EXPECT_GE(audio.music_position(longer), 0.2);

  // A track that has played to its end reads 0, and play starts it again from the beginning.
  ASSERT_TRUE(eventually([&] { return audio.music_position(shorter) == 0.0; }));
  EXPECT_GT(audio.music_position(longer), 0.4);
  audio.play_music(shorter);
  ASSERT_TRUE(eventually([&] { return audio.music_position(shorter) > 0.0; }));
  EXPECT_LT(audio.music_position(shorter), 0.4);

  // Closing forgets the track: it reads 0 and the next play starts from the beginning.
  audio.close_music(longer);
  EXPECT_EQ(audio.music_position(longer), 0.0);
  audio.play_music(longer);
  EXPECT_LT(audio.music_position(longer), 0.2);
  ASSERT_TRUE(eventually([&] { return audio.music_position(longer) > 0.0; }));
}

}  // namespace
