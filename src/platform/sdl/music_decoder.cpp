// The MP3 and MIDI decoders that feed a music stream a piece at a time.
#include "platform/sdl/music_decoder.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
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
// The synthesiser turns a MIDI file into events all at once, at the first block, where nothing can
// stop it: about 40 ms for this much at its densest. Music files are a few hundred kilobytes at most.
constexpr size_t largest_midi_file = 1536 << 10;

// The file whose synthesis runs on this thread, for the synthesiser's messages, which name none, and
// whether this reading of it has had its line.
struct synthesis {
  const std::string* file = nullptr;
  bool* told = nullptr;
};
thread_local synthesis synthesising;

class synthesising_file {
 public:
  synthesising_file(const std::string& path, bool& told)
      : before_(std::exchange(synthesising, {&path, &told})) {}
  ~synthesising_file() { synthesising = before_; }
  synthesising_file(const synthesising_file&) = delete;
  synthesising_file& operator=(const synthesising_file&) = delete;

 private:
  synthesis before_;
};

// The synthesiser's messages come without end on some files (a full event queue is reported at
// every note it cannot start), so each file gets one line on the standard error and no more, as long
// as the program runs. Its information and debugging texts are for its own tools.
void log_synthesiser_message(int level, const char* message, void* /*data*/) {
  if (level != FLUID_PANIC && level != FLUID_ERR && level != FLUID_WARN) return;
  if (synthesising.told != nullptr) {
    if (*synthesising.told) return;  // the cheap answer to the millionth message
    *synthesising.told = true;
  }
  const std::string file = synthesising.file != nullptr ? *synthesising.file : std::string();
  {
    static std::mutex lock;
    static std::set<std::string> told;
    const std::lock_guard hold(lock);
    if (!told.insert(file).second) return;
  }
  std::string text = message != nullptr ? message : "";
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::fprintf(stderr, "Quillomar: the MIDI synthesiser on %s says \"%s\" (nothing more is shown for it)\n",
               file.empty() ? "a music file" : file.c_str(), text.c_str());
}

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
  bool open(const std::string& path, std::vector<uint8_t> midi, const pcm_format& device) {
    static std::once_flag log_once;
    std::call_once(log_once, [] {
      for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, log_synthesiser_message, nullptr);
    });
    path_ = path;
    const synthesising_file speaking(path_, told_);
    midi_ = std::move(midi);
    if (midi_.empty()) return false;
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
    replayed_ = new_fluid_midi_event();
    if (player_ == nullptr || replayed_ == nullptr ||
        fluid_player_set_playback_callback(player_, &midi_decoder::take_event, this) != FLUID_OK ||
        fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK ||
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
    const synthesising_file speaking(path_, told_);
    if (player_ != nullptr) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
    }
    if (replayed_ != nullptr) delete_fluid_midi_event(replayed_);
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
    const synthesising_file speaking(path_, told_);
    if (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING && held_.empty()) return 0;
    // Block by block, so that the events each may start are counted, and ending early once many have
    // sounded: the track's thread looks for a stop between reads.
    const int frames = static_cast<int>(std::min<size_t>(bytes / 4, 4096));
    int done = 0;
    played_in_read_ = 0;
    while (done < frames && played_in_read_ < events_per_read) {
      const int n = std::min(block_frames, frames - done);
      if (!synthesise(out + static_cast<size_t>(done) * 4, n)) break;
      done += n;
    }
    return static_cast<size_t>(done) * 4;
  }

 private:
  static constexpr int first_frames = 64;
  // The synthesiser's step: its player hands over at each block every event that has fallen due.
  static constexpr int block_frames = 64;
  // A file may put any number of events on one tick, and each costs the synthesiser work on every
  // voice it touches. A block plays this many at most and holds the rest back for the next blocks, a
  // millisecond and a half each: a General MIDI file's set-up on its first tick, a couple of hundred
  // events, is spread over a few, and music otherwise has a handful at a time.
  static constexpr int events_per_block = 32;
  // Held back beyond this many, a note's start and anything but a note's end is dropped: a flood.
  static constexpr size_t most_held = 4096;
  // A read ends after the block in which this many events were played.
  static constexpr int events_per_read = 256;

  struct held_event {
    int type, channel, param1, param2;
  };

  static int take_event(void* self, fluid_midi_event_t* event) {
    return static_cast<midi_decoder*>(self)->take(event);
  }
  int take(fluid_midi_event_t* event) {
    constexpr int note_off = 0x80, note_on = 0x90, system = 0xF0;
    const held_event e{fluid_midi_event_get_type(event), fluid_midi_event_get_channel(event),
                       fluid_midi_event_get_key(event), fluid_midi_event_get_velocity(event)};
    if (e.type < note_off || e.type >= system || e.channel < 0 || e.channel >= 16) {
      // A system message's data cannot be held: it is played now or not at all.
      if (left_in_block_ == 0) return FLUID_OK;
      --left_in_block_;
      ++played_in_read_;
      return fluid_synth_handle_midi_event(synth_, event);
    }
    if ((e.type == note_on || e.type == note_off) && e.param1 >= 0 && e.param1 < 128) {
      // A note's end is taken whenever its start was, so no note is left hanging, and only then.
      bool& sounding = sounding_[static_cast<size_t>(e.channel)][static_cast<size_t>(e.param1)];
      if (e.type == note_off || e.param2 == 0) {
        if (!sounding) return FLUID_OK;
        sounding = false;
      } else {
        if (held_.size() >= most_held) return FLUID_OK;
        sounding = true;
      }
    } else if (held_.size() >= most_held) {
      return FLUID_OK;
    }
    if (held_.empty() && left_in_block_ > 0) {
      --left_in_block_;
      ++played_in_read_;
      return fluid_synth_handle_midi_event(synth_, event);
    }
    held_.push_back(e);
    return FLUID_OK;
  }
  void play_held() {
    for (; !held_.empty() && left_in_block_ > 0; --left_in_block_, ++played_in_read_) {
      const held_event e = held_.front();
      held_.pop_front();
      fluid_midi_event_set_type(replayed_, e.type);
      fluid_midi_event_set_channel(replayed_, e.channel);
      fluid_midi_event_set_key(replayed_, e.param1);  // the first parameter, whatever the type
      fluid_midi_event_set_velocity(replayed_, e.param2);
      fluid_synth_handle_midi_event(synth_, replayed_);
    }
  }

  bool synthesise(uint8_t* out, int frames) {
    left_in_block_ = events_per_block;
    play_held();
    return frames > 0 && fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2) == FLUID_OK;
  }
  bool load_soundfont() {
    for (const std::string& path : soundfont_paths())
      if (file_handle(path).fd() >= 0 && fluid_synth_sfload(synth_, path.c_str(), 1) != FLUID_FAILED)
        return true;
    return false;
  }

  std::string path_;
  bool told_ = false;                                 // the synthesiser has said something about the file
  std::vector<uint8_t> midi_;                         // the player reads the file from here while it plays
  std::array<std::array<bool, 128>, 16> sounding_{};  // by channel and key: its start was played or held
  std::deque<held_event> held_;
  fluid_midi_event_t* replayed_ = nullptr;  // a held event, handed to the synthesiser
  int left_in_block_ = 0;
  int played_in_read_ = 0;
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
    return opened<midi_decoder>(path, read_whole_file(file.fd(), largest_midi_file), device);
  if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
    return opened<wav_decoder>(read_whole_file(file.fd(), largest_whole_file));
  // An MP3 starts with its ID3 tag or with a frame's sync bits.
  const bool mp3 = (got >= 3 && std::memcmp(head, "ID3", 3) == 0) ||
                   (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
  if (!mp3) return nullptr;
  return opened<mp3_decoder>(file);
}

}  // namespace platform
