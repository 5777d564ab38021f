// The MP3 and MIDI decoders that feed a music stream a piece at a time.
#include "platform/sdl/music_decoder.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/regular_file.h"

namespace platform {

namespace {

// The soundfonts Debian installs for General MIDI, in the order tried after SDL_SOUNDFONTS.
constexpr const char* debian_soundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// A WAV or MIDI file is read whole; nothing the game plays comes near this.
constexpr size_t largest_whole_file = 64 << 20;

class file_handle {
 public:
  // Opens only a regular file: a FIFO or a device in the music folder must never block the track.
  explicit file_handle(const std::string& path) : fd_(open_regular_file(path)) {}
  ~file_handle() { close(); }
  file_handle(const file_handle&) = delete;
  file_handle& operator=(const file_handle&) = delete;

  int fd() const { return fd_; }
  // The caller closes the descriptor from now on.
  int release() { return std::exchange(fd_, -1); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  size_t read_some(uint8_t* out, size_t bytes) const {
    size_t got = 0;
    while (got < bytes) {
      const ssize_t n = ::read(fd_, out + got, bytes - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    return got;
  }

 private:
  int fd_ = -1;
};

class mp3_decoder final : public music_decoder {
 public:
  // Takes over the open file; streams it frame by frame.
  bool open(file_handle& file) {
    static std::once_flag init;
    std::call_once(init, [] { mpg123_init(); });
    handle_ = mpg123_new(nullptr, nullptr);
    if (handle_ == nullptr) return false;
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate and channel count the file may have, always as 16-bit samples.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    for (size_t i = 0; i < rate_count; ++i)
      mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_fd(handle_, file.fd()) != MPG123_OK) return false;
    fd_ = file.release();  // mpg123_close leaves it open
    if (!read_format(format_)) return false;
    return format_.channels > 0 && format_.rate > 0;
  }
  ~mp3_decoder() override {
    if (handle_ != nullptr) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  const pcm_format& format() const override { return format_; }
  size_t read(uint8_t* out, size_t bytes) override {
    size_t done = 0;
    const int result = mpg123_read(handle_, out, bytes, &done);
    if (result == MPG123_OK || result == MPG123_DONE) return done;
    // A damaged frame, or a change of rate in mid-file, ends the track where it is.
    pcm_format now;
    if (result == MPG123_NEW_FORMAT && read_format(now) && now.channels == format_.channels &&
        now.rate == format_.rate)
      return done;
    return 0;
  }

 private:
  bool read_format(pcm_format& into) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return false;
    into = {AUDIO_S16SYS, channels, static_cast<int>(rate)};
    return true;
  }

  mpg123_handle* handle_ = nullptr;
  int fd_ = -1;
  pcm_format format_;
};

class midi_decoder final : public music_decoder {
 public:
  bool open(std::vector<uint8_t> midi, const pcm_format& device) {
    midi_ = std::move(midi);
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", device.rate);
    // The player advances with the samples synthesised, not the wall clock.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // Only the instruments the file uses are read from the soundfont: a fifth of the wait and memory.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr || !load_soundfont()) return false;
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr || fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK)
      return false;
    format_ = {AUDIO_S16SYS, 2, device.rate};
    // The player reads the file only once synthesis starts, so a damaged file would sound as a
    // moment of silence and end, and start again at every play. The first block is made here to
    // find out, and handed out first.
    first_.resize(size_t{first_frames} * 4);
    return synthesise(first_.data(), first_frames) &&
           fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
  }
  ~midi_decoder() override {
    if (player_ != nullptr) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
    }
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
  }
  const pcm_format& format() const override { return format_; }
  size_t read(uint8_t* out, size_t bytes) override {
    if (first_at_ < first_.size()) {
      const size_t n = std::min(bytes / 4 * 4, first_.size() - first_at_);
      std::memcpy(out, first_.data() + first_at_, n);
      first_at_ += n;
      return n;
    }
    if (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return 0;
    const int frames = static_cast<int>(std::min<size_t>(bytes / 4, 4096));
    return synthesise(out, frames) ? static_cast<size_t>(frames) * 4 : 0;
  }

 private:
  static constexpr int first_frames = 64;

  bool synthesise(uint8_t* out, int frames) {
    return frames > 0 && fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2) == FLUID_OK;
  }
  bool load_soundfont() {
    for (const std::string& path : soundfont_paths())
      if (file_handle(path).fd() >= 0 && fluid_synth_sfload(synth_, path.c_str(), 1) != FLUID_FAILED)
        return true;
    return false;
  }

  std::vector<uint8_t> midi_;  // the player reads the file from here while it plays
  std::vector<uint8_t> first_;
  size_t first_at_ = 0;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  pcm_format format_;
};

// WAV holds PCM already, so it is read whole and handed out as it is.
class wav_decoder final : public music_decoder {
 public:
  bool open(const std::vector<uint8_t>& file) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &samples,
                       &length) == nullptr)
      return false;
    samples_.assign(samples, samples + length);
    SDL_FreeWAV(samples);
    format_ = {spec.format, spec.channels, spec.freq};
    return spec.channels > 0 && spec.freq > 0;
  }
  const pcm_format& format() const override { return format_; }
  size_t read(uint8_t* out, size_t bytes) override {
    const size_t frame = static_cast<size_t>(format_.frame_bytes());
    const size_t n = std::min(bytes, samples_.size() - at_) / frame * frame;
    std::memcpy(out, samples_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::vector<uint8_t> samples_;
  size_t at_ = 0;
  pcm_format format_;
};

template <class decoder, class... how>
std::unique_ptr<music_decoder> opened(how&&... args) {
  auto d = std::make_unique<decoder>();
  if (!d->open(std::forward<how>(args)...)) return nullptr;
  return d;
}

}  // namespace

std::vector<std::string> soundfont_paths() {
  std::vector<std::string> paths;
  if (const char* listed = std::getenv("SDL_SOUNDFONTS")) {
    std::string rest = listed;
    for (size_t at; (at = rest.find_first_of(":;")) != std::string::npos; rest.erase(0, at + 1))
      paths.push_back(rest.substr(0, at));
    paths.push_back(rest);
  }
  paths.insert(paths.end(), std::begin(debian_soundfonts), std::end(debian_soundfonts));
  return paths;
}

std::unique_ptr<music_decoder> open_music_decoder(const std::string& path, const pcm_format& device) {
  file_handle file(path);
  if (file.fd() < 0) return nullptr;
  uint8_t head[12] = {};
  const size_t got = file.read_some(head, sizeof head);
  if (::lseek(file.fd(), 0, SEEK_SET) != 0) return nullptr;
  if (got >= 4 && std::memcmp(head, "MThd", 4) == 0)
    return opened<midi_decoder>(read_whole_file(file.fd(), largest_whole_file), device);
  if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
    return opened<wav_decoder>(read_whole_file(file.fd(), largest_whole_file));
  // An MP3 starts with its ID3 tag or with a frame's sync bits.
  const bool mp3 = (got >= 3 && std::memcmp(head, "ID3", 3) == 0) ||
                   (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
  if (!mp3) return nullptr;
  return opened<mp3_decoder>(file);
}

}  // namespace platform
