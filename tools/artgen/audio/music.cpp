// Rendering scores to PCM, MP3 and MIDI.
#include "audio/music.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace artgen::audio {

namespace {

// The drum kit: what each General MIDI drum number sounds like here.
void add_drum(buffer& b, const part& p, const note& n, double at, uint32_t seed) {
  // Of the patch, a drum uses only the volume and the pan; the rest of its sound is set here.
  const double vol = p.patch.volume * n.velocity;
  voice v;
  v.seed = seed;
  v.pan = p.patch.pan;
  switch (n.pitch) {
    case kick:
      v.shape = wave::sine;
      v.freq = 150;
      v.freq_end = 42;
      v.volume = vol * 1.2;
      v.env = {0.001, 0.16, 0.0, 0.02};
      b.add(v, at, 0.16);
      v.shape = wave::noise;  // the beater's click
      v.lowpass = 3000;
      v.volume = vol * 0.25;
      v.env = {0.0005, 0.012, 0.0, 0.005};
      b.add(v, at, 0.012);
      break;
    case snare:
      v.shape = wave::noise;
      v.lowpass = 7000;
      v.highpass = 900;
      v.volume = vol * 0.9;
      v.env = {0.001, 0.16, 0.0, 0.03};
      b.add(v, at, 0.16);
      v.shape = wave::triangle;
      v.freq = 190;
      v.freq_end = 150;
      // The voice is reused, so the filters of the noise layer have to be cleared or they would
      // also shape the drum's body.
      v.lowpass = 0;
      v.highpass = 0;
      v.volume = vol * 0.6;
      v.env = {0.001, 0.07, 0.0, 0.02};
      b.add(v, at, 0.07);
      break;
    case closed_hat:
    case open_hat: {
      const double len = n.pitch == open_hat ? 0.22 : 0.035;
      v.shape = wave::noise;
      v.highpass = 7000;
      v.volume = vol * 0.35;
      // The hats move to one side and the crash to the other, relative to the part's own pan.
      v.pan = p.patch.pan + 0.25;
      v.env = {0.0005, len, 0.0, 0.01};
      b.add(v, at, len);
      break;
    }
    case crash:
      v.shape = wave::noise;
      v.highpass = 4000;
      v.volume = vol * 0.45;
      v.pan = p.patch.pan - 0.2;
      v.env = {0.001, 1.4, 0.0, 0.1};
      b.add(v, at, 1.4);
      break;
    case low_tom:
    case high_tom:
      v.shape = wave::sine;
      v.freq = n.pitch == low_tom ? 160 : 230;
      v.freq_end = v.freq * 0.6;
      v.volume = vol * 0.9;
      v.env = {0.001, 0.22, 0.0, 0.03};
      b.add(v, at, 0.22);
      break;
    default:
      // An unknown number stops the whole piece rather than dropping a beat unnoticed; write_audio
      // passes the message on.
      throw std::runtime_error("no drum sound for " + std::to_string(n.pitch));
  }
}

uint32_t mix_seed(size_t a, size_t b) {
  // Part and note index together give each note its own noise, the same on every run. A hash of 0
  // becomes 1, so no voice is given seed 0.
  uint32_t h = static_cast<uint32_t>(a * 2654435761u) ^ static_cast<uint32_t>(b * 40503u + 0x7f4a7c15u);
  return h ? h : 1;
}

}  // namespace

buffer render(const piece& p) {
  // Seconds per beat: at 120 beats a minute it is 0.5, and a note on beat 3 starts at 1.5 s.
  const double spb = 60.0 / p.bpm;
  buffer b(music_rate, 2, p.beats * spb, true);
  for (size_t pi = 0; pi < p.parts.size(); ++pi) {
    const part& pt = p.parts[pi];
    for (size_t ni = 0; ni < pt.notes.size(); ++ni) {
      const note& n = pt.notes[ni];
      const double at = n.beat * spb;
      // A percussion pitch names a drum and not a frequency, so it must not reach midi_to_hz.
      if (pt.percussion) {
        add_drum(b, pt, n, at, mix_seed(pi, ni));
        continue;
      }
      // Works on a copy, so that one note's velocity does not carry over to the next.
      voice v = pt.patch;
      v.freq = midi_to_hz(n.pitch);
      v.volume *= n.velocity;
      v.seed = mix_seed(pi, ni);
      // legato shortens or stretches the sound without moving the next note: 2 beats at 0.5 s with
      // 0.9 sound for 0.9 s.
      b.add(v, at, n.beats * spb * pt.legato);
    }
  }
  b.normalise(0.89);  // about -1 dBFS: loud, never clipping
  return b;
}

std::vector<uint8_t> encode_mp3(const buffer& stereo) {
  if (stereo.channels != 2) throw std::runtime_error("the MP3 encoder takes stereo");
  std::vector<int16_t> pcm = to_pcm16(stereo);
  lame_t gf = lame_init();
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(gf, stereo.rate);
  lame_set_out_samplerate(gf, stereo.rate);
  lame_set_num_channels(gf, 2);
  lame_set_mode(gf, JOINT_STEREO);
  lame_set_brate(gf, 128);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 5);
  // The Info tag tells the decoder the encoder delay and padding, so the loop stays tight.
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_init_params failed");
  }
  const int frames = static_cast<int>(stereo.frames());
  // Room for the encoder's worst case, 1.25 bytes a frame plus 7200, and more for the flush. 44100
  // frames give 55125 + 7200 + 16384 = 78709 bytes.
  std::vector<uint8_t> out(static_cast<size_t>(frames) * 5 / 4 + 7200 + 16384);
  // The count is in frames, one sample for each channel, and not the total number of samples in
  // pcm.
  int n = lame_encode_buffer_interleaved(gf, pcm.data(), frames, out.data(), static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("MP3 encoding failed");
  }
  size_t used = static_cast<size_t>(n);
  // The encoder still holds the last samples; without the flush the end of the piece would be
  // missing. Its bytes go right behind those already written.
  int tail = lame_encode_flush(gf, out.data() + used, static_cast<int>(out.size() - used));
  if (tail < 0) {
    lame_close(gf);
    throw std::runtime_error("MP3 encoding failed");
  }
  used += static_cast<size_t>(tail);
  out.resize(used);
  // The tag frame was reserved at the start of the stream; it is only complete now.
  std::vector<uint8_t> tag(2880);
  // Has to come before lame_close, which frees the encoder. A size of 0 means there is no tag, and
  // the stream stays as it is.
  size_t tag_size = lame_get_lametag_frame(gf, tag.data(), tag.size());
  if (tag_size > 0 && tag_size <= out.size()) std::copy_n(tag.begin(), tag_size, out.begin());
  lame_close(gf);
  return out;
}

namespace {

// Writes a MIDI variable-length number: 7 bits a byte, highest group first, with the top bit set
// on all but the last byte. The groups are collected lowest first and then written backwards, so
// 480 becomes 0x83 0x60. Five bytes hold any 32-bit value.
void put_var(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  bytes[n++] = v & 0x7f;
  while (v >>= 7) bytes[n++] = static_cast<uint8_t>((v & 0x7f) | 0x80);
  while (n) out.push_back(bytes[--n]);
}

// Writes the lowest bytes of v, highest first, as MIDI wants: 500000 in 3 bytes is 07 a1 20.
void put_be(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The tick counts from the start of the track; track_chunk turns it into the distance from the
// event before.
struct midi_event {
  uint32_t tick;
  int order;  // note-offs before controllers before note-ons at the same tick
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> track_chunk(std::vector<midi_event> events) {
  // The sort keeps the differences below from going under zero, and being stable it leaves events
  // of equal tick and order as they were added.
  std::stable_sort(events.begin(), events.end(), [](const midi_event& a, const midi_event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  uint32_t now = 0;
  for (const midi_event& e : events) {
    // Events at ticks 0, 480 and 480 are written with distances 0, 480 and 0.
    put_var(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  put_var(body, 0);
  // The end-of-track event is part of the body, so the length written below counts it.
  body.insert(body.end(), {0xff, 0x2f, 0x00});
  std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
  put_be(chunk, static_cast<uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> text_event(uint8_t type, const std::string& text) {
  std::vector<uint8_t> e{0xff, type};
  put_var(e, static_cast<uint32_t>(text.size()));
  e.insert(e.end(), text.begin(), text.end());
  return e;
}

}  // namespace

std::vector<uint8_t> midi_file(const piece& p) {
  constexpr uint32_t division = 480;
  auto tick = [](double beat) { return static_cast<uint32_t>(std::llround(beat * division)); };
  std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
  put_be(out, 6, 4);
  put_be(out, 1, 2);  // format 1
  // One track more than there are parts, for the tempo track written first.
  put_be(out, static_cast<uint32_t>(p.parts.size() + 1), 2);
  put_be(out, division, 2);

  std::vector<midi_event> tempo;
  tempo.push_back({0, 0, text_event(0x03, "Quillomar ending")});
  // 120 beats a minute give 500000 microseconds a beat, stored in three bytes.
  const uint32_t us_per_beat = static_cast<uint32_t>(std::llround(60000000.0 / p.bpm));
  std::vector<uint8_t> set_tempo{0xff, 0x51, 0x03};
  put_be(set_tempo, us_per_beat, 3);
  tempo.push_back({0, 1, set_tempo});
  // The 2 is a power of two, so the beat is a quarter note.
  tempo.push_back({0, 1, {0xff, 0x58, 0x04, static_cast<uint8_t>(p.beats_per_bar), 2, 24, 8}});
  // The end of the last bar, so a player waits for the final chord to ring out.
  tempo.push_back({tick(p.beats), 2, {0xff, 0x01, 0x00}});
  std::vector<uint8_t> chunk = track_chunk(tempo);
  out.insert(out.end(), chunk.begin(), chunk.end());

  uint8_t next_channel = 0;
  for (const part& pt : p.parts) {
    // Channel 9, counting from 0, is the drum channel of General MIDI, so melodic parts go from 8
    // to 10. That leaves 15 of them; a sixteenth would get channel 16 and throws.
    uint8_t ch = pt.percussion ? 9 : next_channel++;
    if (next_channel == 9) next_channel = 10;
    if (ch > 15) throw std::runtime_error("too many MIDI parts");
    std::vector<midi_event> ev;
    if (!pt.percussion)
      ev.push_back({0, 1, {static_cast<uint8_t>(0xc0 | ch), static_cast<uint8_t>(pt.program)}});
    const auto level = static_cast<uint8_t>(std::clamp(std::lround(pt.patch.volume * 127.0), 1L, 127L));
    // A pan of -1 gives 1, 0 gives the centre 64 and 1 gives 127.
    const auto pan = static_cast<uint8_t>(std::clamp(std::lround(64.0 + pt.patch.pan * 63.0), 0L, 127L));
    ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 7, level}});
    ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 10, pan}});
    ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 91, 48}});  // some hall reverb
    for (const note& n : pt.notes) {
      const auto key = static_cast<uint8_t>(std::clamp(n.pitch, 0, 127));
      // Full velocity maps to 110. The lower limit is 1 because a note-on with velocity 0 counts
      // as a note-off.
      const auto vel = static_cast<uint8_t>(std::clamp(std::lround(n.velocity * 110.0), 1L, 127L));
      uint32_t on = tick(n.beat), off = tick(n.beat + n.beats * pt.legato);
      // A very short note can round to no length. Its note-off would then sort before its note-on
      // and leave the note sounding, so it gets at least one tick.
      if (off <= on) off = on + 1;
      ev.push_back({on, 2, {static_cast<uint8_t>(0x90 | ch), key, vel}});
      ev.push_back({off, 0, {static_cast<uint8_t>(0x80 | ch), key, 64}});
    }
    chunk = track_chunk(ev);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

}  // namespace artgen::audio
