#include "content/music.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "content/synth.h"

namespace lapswap::music {
namespace {

using synth::Voice;
using synth::Wave;

/// MIDI number of a note name like "C4", "F#3" or "Bb2"; -1 when it is not one.
int ParseNote(const std::string& name) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semitone = kLetters[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
  return (name[i] - '0' + 1) * 12 + semitone;
}

float Frequency(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

std::vector<std::string> Tokens(const std::string& steps) {
  std::vector<std::string> tokens;
  std::istringstream in(steps);
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

/// The voices of one instrument playing `midi` (ignored by drums) for `seconds` at `velocity`.
std::vector<Voice> Play(Instrument instrument, int midi, float seconds, float velocity, uint32_t seed) {
  Voice v;
  v.freq = Frequency(midi);
  v.duration = seconds;
  v.volume = velocity;
  v.seed = seed;
  switch (instrument) {
    case Instrument::kBass: {
      v.wave = Wave::kTriangle;
      v.attack = 0.005f;
      v.duration = seconds * 0.9f;
      v.decay = 0.6f;
      v.release = 0.03f;
      Voice grit = v;
      grit.wave = Wave::kSquare;
      grit.volume = velocity * 0.18f;
      return {v, grit};
    }
    case Instrument::kLead: {
      v.wave = Wave::kSquare;
      v.duty = 0.25f;
      v.attack = 0.01f;
      v.duration = seconds * 0.85f;
      v.decay = 0.5f;
      v.release = 0.06f;
      v.vibratoHz = 5.5f;
      v.vibratoDepth = 0.006f;
      v.volume = velocity * 0.5f;
      Voice sine = v;
      sine.wave = Wave::kSine;
      sine.volume = velocity * 0.5f;
      return {v, sine};
    }
    case Instrument::kPluck:
      v.wave = Wave::kTriangle;
      v.attack = 0.002f;
      v.decay = 0.06f;
      v.duration = seconds * 0.8f;
      v.release = 0.03f;
      return {v};
    case Instrument::kPad: {
      v.wave = Wave::kSine;
      v.attack = 0.12f;
      v.duration = seconds * 0.9f;
      v.release = 0.25f;
      Voice soft = v;
      soft.wave = Wave::kTriangle;
      soft.freq *= 1.003f;  // a slight detune gives the pad some movement
      soft.volume = velocity * 0.4f;
      return {v, soft};
    }
    case Instrument::kKick: {
      v.wave = Wave::kSine;
      v.freq = 140;
      v.freqEnd = 45;
      v.attack = 0.002f;
      v.duration = 0.16f;
      v.decay = 0.12f;
      v.release = 0.05f;
      return {v};
    }
    case Instrument::kSnare: {
      v.wave = Wave::kNoise;
      v.freq = 5000;
      v.attack = 0.001f;
      v.duration = 0.12f;
      v.decay = 0.06f;
      v.release = 0.04f;
      Voice tone = v;
      tone.wave = Wave::kTriangle;
      tone.freq = 190;
      tone.freqEnd = 150;
      tone.volume = velocity * 0.5f;
      return {v, tone};
    }
    case Instrument::kHat:
      v.wave = Wave::kNoise;
      v.freq = 12000;
      v.attack = 0.001f;
      v.duration = 0.03f;
      v.decay = 0.015f;
      v.release = 0.02f;
      v.volume = velocity * 0.35f;
      return {v};
  }
  return {};
}

bool IsDrum(Instrument i) { return i == Instrument::kKick || i == Instrument::kSnare || i == Instrument::kHat; }

/// One voice of a loop: its samples land at p mod the loop's length for p
/// from `first` to `end`; lap L are those with p in [L, L + 1) loop lengths,
/// each made by a cursor of its own.
struct LoopVoice {
  Voice voice;
  long first = 0, end = 0;
  std::vector<std::optional<synth::VoiceCursor>> laps;
};

/// A part's voices in the order they are written, and its gains.
struct PartVoices {
  std::vector<LoopVoice> voices;
  float gainLeft = 1, gainRight = 1;
};

/// The voices `part` plays over a loop of `loopLength` samples.
PartVoices VoicesOf(const Song& song, const Part& part, uint32_t seed, long loopLength) {
  PartVoices out;
  const double stepSamples = static_cast<double>(SamplesPerBar(song)) / kStepsPerBar;
  const int totalSteps = song.bars * kStepsPerBar;
  std::vector<std::string> tokens = Tokens(part.steps);
  tokens.resize(std::min<size_t>(tokens.size(), totalSteps));
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "-" || t == ".") continue;
    int length = 1;
    while (i + length < tokens.size() && tokens[i + length] == "-") ++length;
    float start = static_cast<float>(std::lround(i * stepSamples) / synth::kRate);
    float seconds = static_cast<float>(length * stepSamples / synth::kRate);
    std::vector<int> notes;
    float velocity = 1;
    if (IsDrum(part.instrument)) {
      if (t != "x" && t != "o") continue;
      velocity = t == "x" ? 1.0f : 0.5f;
      notes.push_back(0);
    } else {
      std::istringstream chord(t);
      for (std::string name; std::getline(chord, name, '+');) {
        int midi = ParseNote(name);
        if (midi >= 0) notes.push_back(midi);
      }
    }
    for (int midi : notes) {
      for (Voice v : Play(part.instrument, midi, seconds, velocity * part.volume, seed + static_cast<uint32_t>(i))) {
        v.start = start;
        LoopVoice& lv = out.voices.emplace_back();
        lv.voice = v;
        lv.first = synth::FirstSample(v);
        lv.end = lv.first + synth::VoiceCursor(v).length();
        lv.laps.resize(static_cast<size_t>(std::max(0L, (lv.end - 1) / loopLength + 1)));
      }
    }
  }
  float angle = (std::clamp(part.pan, -1.0f, 1.0f) + 1) * 0.785398f;
  out.gainLeft = std::min(1.0f, std::cos(angle) * 1.41421f);
  out.gainRight = std::min(1.0f, std::sin(angle) * 1.41421f);
  return out;
}

/// Samples of a song made at a time: its floats never exist whole.
constexpr long kWindowSamples = 4096;

/// Mixes the song's samples [from, from + left.size()) into `left` and
/// `right` (zeroed here), as a whole buffer would hold them: each part's
/// voices summed in order, then the part added at its gains. A sample's
/// voices are summed lap by lap, which is their order as long as no note
/// outlasts the loop (notes start in order, and only a later note's tail
/// wraps onto an earlier sample).
void MixWindow(std::vector<PartVoices>& parts, long loopLength, long from, std::vector<float>& left,
               std::vector<float>& right, std::vector<float>& mono) {
  const long to = from + static_cast<long>(left.size());
  std::fill(left.begin(), left.end(), 0.0f);
  std::fill(right.begin(), right.end(), 0.0f);
  for (PartVoices& part : parts) {
    std::fill(mono.begin(), mono.end(), 0.0f);
    for (size_t lap = 0;; ++lap) {
      bool any = false;
      const long offset = static_cast<long>(lap) * loopLength;
      for (LoopVoice& lv : part.voices) {
        if (lap >= lv.laps.size()) continue;
        any = true;
        const long begin = std::max(lv.first, from + offset), end = std::min(lv.end, to + offset);
        if (begin >= end) continue;
        std::optional<synth::VoiceCursor>& cursor = lv.laps[lap];
        if (!cursor) cursor.emplace(lv.voice);
        while (lv.first + cursor->done() < begin) cursor->Next();
        for (long p = begin; p < end; ++p) mono[static_cast<size_t>(p - offset - from)] += cursor->Next();
      }
      if (!any) break;
    }
    for (size_t i = 0; i < mono.size(); ++i) {
      left[i] += mono[i] * part.gainLeft;
      right[i] += mono[i] * part.gainRight;
    }
  }
}

/// A song's samples a window at a time from its first, floats for one window only.
class SongWindows {
 public:
  SongWindows(const Song& song, long length) : length_(length) {
    uint32_t seed = 1;
    for (const Part& part : song.parts) parts_.push_back(VoicesOf(song, part, seed += 1000, length));
  }
  bool done() const { return from_ >= length_; }
  /// Mixes the next window into left() and right(); returns its first sample.
  long MixNext() {
    const long from = from_;
    const size_t n = static_cast<size_t>(std::min(kWindowSamples, length_ - from));
    left_.resize(n);
    right_.resize(n);
    mono_.resize(n);
    MixWindow(parts_, length_, from, left_, right_, mono_);
    from_ += kWindowSamples;
    return from;
  }
  std::vector<float>& left() { return left_; }
  std::vector<float>& right() { return right_; }

 private:
  long length_;
  long from_ = 0;
  std::vector<PartVoices> parts_;
  std::vector<float> left_, right_, mono_;
};

/// Windows made per step: about 2 ms of work here, so a build without
/// threads makes a song over some frames without dropping any.
constexpr int kWindowsPerStep = 4;

/// A song made twice through, a window at a time: once for its loudest
/// sample, then into the samples at the gain that brings it to the peak.
/// The loudest sample is kept once known, so a song let go and made again
/// goes through once. Each render of a clip starts after the one before was
/// handed over, so they never touch it at once.
class SongRender : public ClipRenderSteps {
 public:
  SongRender(const Song& song, long length, std::shared_ptr<float> loudest)
      : song_(song), length_(length), loudest_(std::move(loudest)), windows_(song_, length_) {
    if (!Measuring()) samples_.resize(static_cast<size_t>(length_) * 2);
  }

  bool Step() override {
    for (int i = 0; i < kWindowsPerStep; ++i) {
      if (windows_.done()) {
        if (!Measuring()) return true;
        *loudest_ = largest_;
        windows_ = SongWindows(song_, length_);
        samples_.resize(static_cast<size_t>(length_) * 2);
        continue;
      }
      const long from = windows_.MixNext();
      std::vector<float>& left = windows_.left();
      std::vector<float>& right = windows_.right();
      if (Measuring()) {
        for (size_t j = 0; j < left.size(); ++j)
          largest_ = std::max({largest_, std::fabs(left[j]), std::fabs(right[j])});
        continue;
      }
      const float largest = *loudest_;
      if (largest > 0) {
        for (size_t j = 0; j < left.size(); ++j) left[j] *= kMusicPeak / largest, right[j] *= kMusicPeak / largest;
      }
      for (size_t j = 0; j < left.size(); ++j) {
        samples_[2 * (static_cast<size_t>(from) + j)] = synth::ToPcm(left[j]);
        samples_[2 * (static_cast<size_t>(from) + j) + 1] = synth::ToPcm(right[j]);
      }
    }
    return windows_.done() && !Measuring();
  }

  std::vector<int16_t> TakeSamples() override { return std::move(samples_); }

 private:
  bool Measuring() const { return *loudest_ < 0; }

  Song song_;
  long length_;
  std::shared_ptr<float> loudest_;
  SongWindows windows_;
  float largest_ = 0;
  std::vector<int16_t> samples_;
};

/// `bar` repeated `times`.
std::string Repeat(const std::string& bar, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += bar + " ";
  return out;
}

/// Sixteen steps climbing and falling through `chord` (three note names), an octave above its root at the top.
std::string Arpeggio(const std::string& a, const std::string& b, const std::string& c, const std::string& top) {
  const std::string order[16] = {a, b, c, top, c, b, a, b, c, top, c, b, a, b, c, b};
  std::string out;
  for (const std::string& n : order) out += n + " ";
  return out;
}

}  // namespace

long SamplesPerBar(const Song& song) {
  return std::lround(AudioClip::kSampleRate * 60.0 * 4 / std::max(song.bpm, 1.0f));
}

int CountSteps(const std::string& steps) { return static_cast<int>(Tokens(steps).size()); }

AudioClipPtr RenderLoop(const Song& song) {
  const size_t length = static_cast<size_t>(SamplesPerBar(song) * std::max(song.bars, 1));
  auto clip = std::make_shared<AudioClip>();
  clip->name = song.name;
  clip->length = static_cast<float>(length) / AudioClip::kSampleRate;
  auto loudest = std::make_shared<float>(-1.0f);
  clip->renderSteps = [song, length = static_cast<long>(length), loudest]() -> std::unique_ptr<ClipRenderSteps> {
    return std::make_unique<SongRender>(song, length, loudest);
  };
  clip->render = [steps = clip->renderSteps] {
    std::unique_ptr<ClipRenderSteps> render = steps();
    while (!render->Step()) {
    }
    return render->TakeSamples();
  };
  return clip;
}

Song MenuSong() {
  Song s;
  s.name = "acMenu";
  s.bpm = 120;
  s.bars = 8;
  s.parts.push_back({Instrument::kBass, 0.9f, 0,
                     Repeat("C3 - - - - - . . G2 - - - C3 - . .", 2) + Repeat("A2 - - - - - . . E2 - - - A2 - . .", 2) +
                         Repeat("F2 - - - - - . . C3 - - - F2 - . .", 2) +
                         Repeat("G2 - - - - - . . D3 - - - G2 - . .", 2)});
  s.parts.push_back(
      {Instrument::kPad, 0.35f, -0.3f,
       Repeat("E4+G4+C5 - - - - - - - - - - - - - - -", 2) + Repeat("E4+A4+C5 - - - - - - - - - - - - - - -", 2) +
           Repeat("F4+A4+C5 - - - - - - - - - - - - - - -", 2) + Repeat("D4+G4+B4 - - - - - - - - - - - - - - -", 2)});
  s.parts.push_back({Instrument::kLead, 0.55f, 0.25f,
                     "E5 - - - G5 - - - . . E5 - D5 - C5 - D5 - - - - - - - . . . . . . . . "
                     "C5 - - - E5 - - - . . A5 - G5 - E5 - G5 - - - - - - - . . . . . . . . "
                     "A5 - - - C6 - - - . . A5 - G5 - F5 - E5 - - - - - - - . . . . D5 - E5 - "
                     "D5 - - - G5 - - - . . F5 - E5 - D5 - B4 - - - - - - - D5 - - - . . . ."});
  s.parts.push_back({Instrument::kKick, 0.8f, 0, Repeat("x . . . . . . . . . x . . . . .", 8)});
  s.parts.push_back({Instrument::kSnare, 0.4f, 0.1f, Repeat(". . . . . . . . x . . . . . . .", 8)});
  s.parts.push_back({Instrument::kHat, 0.5f, -0.2f, Repeat("o . o . o . o . o . o . o . o .", 8)});
  return s;
}

Song PlaySong() {
  Song s;
  s.name = "acPlay";
  s.bpm = 140;
  s.bars = 8;
  s.parts.push_back({Instrument::kBass, 1.0f, 0,
                     Repeat("A2 . A3 . A2 . A3 . A2 . A3 . A2 . E3 .", 2) +
                         Repeat("F2 . F3 . F2 . F3 . F2 . F3 . F2 . C3 .", 2) +
                         Repeat("C3 . C4 . C3 . C4 . C3 . C4 . C3 . G3 .", 2) +
                         Repeat("G2 . G3 . G2 . G3 . G2 . G3 . G2 . D3 .", 2)});
  s.parts.push_back({Instrument::kPluck, 0.35f, -0.35f,
                     Repeat(Arpeggio("A4", "C5", "E5", "A5"), 2) + Repeat(Arpeggio("A4", "C5", "F5", "A5"), 2) +
                         Repeat(Arpeggio("G4", "C5", "E5", "G5"), 2) + Repeat(Arpeggio("G4", "B4", "D5", "G5"), 2)});
  const std::string rest = ". . . . . . . . . . . . . . . . ";
  s.parts.push_back({Instrument::kLead, 0.6f, 0.3f,
                     rest + "E5 - E5 - G5 - A5 - - - G5 - E5 - D5 - " + rest +
                         "C5 - C5 - D5 - E5 - - - D5 - C5 - A4 - " + rest + "G5 - G5 - A5 - C6 - - - A5 - G5 - E5 - " +
                         rest + "D5 - D5 - E5 - G5 - - - B5 - - - - - "});
  s.parts.push_back({Instrument::kKick, 1.0f, 0, Repeat("x . . . x . . . x . . . x . . .", 8)});
  s.parts.push_back({Instrument::kSnare, 0.55f, 0.1f, Repeat(". . . . x . . . . . . . x . . o", 8)});
  s.parts.push_back({Instrument::kHat, 0.6f, -0.2f, Repeat("o o x o o o x o o o x o o o x o", 8)});
  return s;
}

}  // namespace lapswap::music
