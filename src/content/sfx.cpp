/*
 * Describes each sound effect as a list of synth voices and wraps it in a clip that renders later.
 * The Make functions shape voices with Tone and a few envelope fields, then pass them to Effect,
 * directly or through OpponentEffect, which fixes the peak and mix group. The finished mix is
 * scaled to that peak, so a voice's volume only sets its share against the other voices of the
 * same clip.
 */
#include "content/sfx.h"

#include <cmath>
#include <string>

#include "content/synth.h"

namespace lapswap::sfx {
namespace {

using synth::Voice;
using synth::Wave;

/// A clip of exactly `seconds` in `mixGroup`, rendered from `voices` and
/// normalised to `peak` when it is first played.
AudioClipPtr Effect(const std::string& name, float seconds, float peak, const std::vector<Voice>& voices,
                    const char* mixGroup = "") {
  const size_t length = static_cast<size_t>(std::lround(seconds * synth::kRate));
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = static_cast<float>(length) / AudioClip::kSampleRate;
  clip->mixGroup = mixGroup;
  clip->rendersQuickly = true;
  // Captures copies because the callback runs after this call has returned, when the caller's
  // voice list may be gone. The buffer starts at zero since synth::Render adds to it, and
  // normalising waits for the last voice because the peak applies to their sum.
  clip->render = [name, length, peak, voices] {
    std::vector<float> mono(length, 0.0f);
    for (const Voice& v : voices) synth::Render(v, mono);
    synth::Normalise(mono, peak);
    return synth::ToClip(name, mono)->samples;
  };
  return clip;
}

/// An opponent's sound: quiet, and one voice in the mix however many play at once.
AudioClipPtr OpponentEffect(const std::string& name, float seconds, const std::vector<Voice>& voices) {
  return Effect(name, seconds, kOpponentPeak, voices, kOpponentGroup);
}

/// A voice of `wave` from `freq` to `freqEnd` lasting `duration` with a short release.
Voice Tone(Wave wave, float start, float duration, float freq, float freqEnd, float volume = 1) {
  // Fields not set here keep Voice's defaults, and callers adjust them afterwards. A freqEnd of 0
  // means no glide: the pitch, or a noise voice's cut-off, stays at freq.
  Voice v;
  v.wave = wave;
  v.start = start;
  v.duration = duration;
  v.freq = freq;
  v.freqEnd = freqEnd;
  v.volume = volume;
  return v;
}

}  // namespace

AudioClipPtr MakeSwap() {
  // The glide is geometric: halfway through its 0.09 s the blip is near 684 Hz, the square root of
  // 520 x 900, not at 710.
  Voice blip = Tone(Wave::kSquare, 0, 0.09f, 520, 900, 0.6f);
  blip.duty = 0.25f;
  blip.decay = 0.06f;
  Voice body = Tone(Wave::kTriangle, 0, 0.09f, 260, 450);
  body.decay = 0.05f;
  return Effect("acSwap", 0.12f, kSwapPeak, {blip, body});
}

AudioClipPtr MakeRound() {
  std::vector<Voice> voices;
  const float notes[2] = {1046.5f, 1568.0f};  // C6, G6
  for (int i = 0; i < 2; ++i) {
    Voice bell = Tone(Wave::kSine, i * 0.09f, 0.24f - i * 0.09f, notes[i], 0);
    bell.decay = 0.12f;
    bell.release = 0.02f;
    Voice shimmer = Tone(Wave::kTriangle, i * 0.09f, 0.24f - i * 0.09f, notes[i] * 2, 0, 0.3f);
    shimmer.decay = 0.06f;
    voices.push_back(bell);
    voices.push_back(shimmer);
  }
  return Effect("acRound", 0.35f, kRunnerPeak, voices);
}

AudioClipPtr MakeCrash() {
  // For noise the two frequencies are low-pass cut-offs, so the thump dulls as it fades. Hold and
  // release end at 0.58 s, just inside the 0.6 s clip; Render drops anything later.
  Voice thump = Tone(Wave::kNoise, 0, 0.5f, 2500, 300);
  thump.attack = 0.002f;
  thump.decay = 0.15f;
  thump.release = 0.08f;
  thump.seed = 7;
  Voice boom = Tone(Wave::kSine, 0, 0.45f, 180, 45, 0.9f);
  boom.decay = 0.18f;
  boom.release = 0.1f;
  Voice crunch = Tone(Wave::kSquare, 0, 0.12f, 90, 60, 0.35f);
  crunch.decay = 0.05f;
  return Effect("goCrashAudio", 0.6f, kRunnerPeak, {thump, boom, crunch});
}

std::vector<AudioClipPtr> MakeCries() {
  struct Cry {
    float length, from, to, wobble;
  };
  const Cry cries[] = {{0.35f, 640, 320, 7}, {0.45f, 820, 360, 9}, {0.5f, 470, 210, 6}};
  std::vector<AudioClipPtr> clips;
  int index = 0;
  for (const Cry& c : cries) {
    // The hold is 0.08 s shorter than the clip and the release takes 0.07, so a 0.35 s cry has
    // faded out by 0.27 + 0.07 = 0.34 s.
    Voice voice = Tone(Wave::kSquare, 0, c.length - 0.08f, c.from, c.to, 0.5f);
    voice.duty = 0.3f;
    voice.attack = 0.02f;
    voice.release = 0.07f;
    voice.vibratoHz = c.wobble;
    voice.vibratoDepth = 0.04f;
    // Copied after the envelope and vibrato are set, so both voices wobble and fade together;
    // halving both ends keeps this one an octave lower throughout.
    Voice throat = voice;
    throat.wave = Wave::kTriangle;
    throat.freq *= 0.5f;
    throat.freqEnd *= 0.5f;
    throat.volume = 0.8f;
    clips.push_back(Effect("goAutchAudio" + std::to_string(++index), c.length, kRunnerPeak, {voice, throat}));
  }
  return clips;
}

std::vector<AudioClipPtr> MakeFunny() {
  std::vector<AudioClipPtr> clips;
  Voice boing = Tone(Wave::kSine, 0, 0.32f, 180, 520);
  boing.vibratoHz = 14;
  boing.vibratoDepth = 0.18f;
  boing.decay = 0.2f;
  boing.release = 0.05f;
  clips.push_back(OpponentEffect("acFunnySounds1", 0.38f, {boing}));

  Voice bloop = Tone(Wave::kTriangle, 0, 0.2f, 300, 900);
  bloop.release = 0.05f;
  Voice bloop2 = Tone(Wave::kSine, 0, 0.2f, 600, 1800, 0.3f);
  bloop2.release = 0.05f;
  clips.push_back(OpponentEffect("acFunnySounds2", 0.25f, {bloop, bloop2}));

  Voice buzz = Tone(Wave::kSaw, 0, 0.36f, 110, 95, 0.7f);
  buzz.vibratoHz = 28;
  buzz.vibratoDepth = 0.12f;
  buzz.attack = 0.02f;
  buzz.release = 0.06f;
  Voice spit = Tone(Wave::kNoise, 0, 0.36f, 1800, 900, 0.5f);
  spit.attack = 0.02f;
  spit.release = 0.06f;
  spit.seed = 11;
  clips.push_back(OpponentEffect("acFunnySounds3", 0.42f, {buzz, spit}));

  Voice up = Tone(Wave::kSine, 0, 0.2f, 420, 1300);
  up.attack = 0.01f;
  up.release = 0.01f;
  up.vibratoHz = 6;
  up.vibratoDepth = 0.02f;
  // Starts at 0.21 s, once up's 0.2 s hold and 0.01 s release are over, and at the 1300 Hz up
  // reached, so the two join into one whistle.
  Voice down = Tone(Wave::kSine, 0.21f, 0.18f, 1300, 600);
  down.attack = 0.01f;
  down.release = 0.05f;
  clips.push_back(OpponentEffect("acFunnySounds4", 0.45f, {up, down}));
  return clips;
}

AudioClipPtr MakeAddOpponent() {
  std::vector<Voice> voices;
  const float notes[4] = {659.3f, 880.0f, 1318.5f, 1760.0f};  // E5 A5 E6 A6
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.065 s apart but hold for 0.12, so neighbours overlap. The last release ends at
    // 0.195 + 0.12 + 0.06 = 0.375 s, within the clip.
    Voice v = Tone(Wave::kTriangle, i * 0.065f, 0.12f, notes[i], 0);
    v.decay = 0.07f;
    v.release = 0.06f;
    Voice glint = Tone(Wave::kSquare, i * 0.065f, 0.05f, notes[i] * 2, 0, 0.15f);
    glint.duty = 0.125f;
    voices.push_back(v);
    voices.push_back(glint);
  }
  Voice air = Tone(Wave::kNoise, 0, 0.3f, 4000, 9000, 0.15f);
  air.attack = 0.1f;
  air.release = 0.09f;
  air.seed = 5;
  voices.push_back(air);
  return OpponentEffect("acAddAudio", 0.4f, voices);
}

AudioClipPtr MakeNewBest() {
  std::vector<Voice> voices;
  const float notes[4] = {523.3f, 659.3f, 784.0f, 1046.5f};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Voice lead = Tone(Wave::kSquare, i * 0.09f, last ? 0.4f : 0.1f, notes[i], 0, 0.5f);
    lead.duty = 0.25f;
    lead.decay = last ? 0.3f : 0.08f;
    lead.release = 0.05f;
    Voice bell = Tone(Wave::kSine, i * 0.09f, last ? 0.4f : 0.1f, notes[i] * 2, 0, 0.6f);
    bell.decay = last ? 0.25f : 0.06f;
    bell.release = 0.05f;
    voices.push_back(lead);
    voices.push_back(bell);
  }
  // 0.27 s is 3 x 0.09, the start of the last note; change it together with the step in the loop.
  Voice sparkle = Tone(Wave::kNoise, 0.27f, 0.35f, 7000, 11000, 0.12f);
  sparkle.attack = 0.02f;
  sparkle.release = 0.2f;
  sparkle.seed = 11;
  voices.push_back(sparkle);
  return Effect("acNewBest", 0.7f, kRunnerPeak, voices);
}

AudioClipPtr MakeButton() {
  Voice pop = Tone(Wave::kSine, 0, 0.05f, 1200, 520);
  pop.attack = 0.001f;
  pop.decay = 0.02f;
  Voice click = Tone(Wave::kNoise, 0, 0.008f, 6000, 0, 0.4f);
  click.attack = 0.0005f;
  click.release = 0.005f;
  click.seed = 3;
  return Effect("acButton", 0.07f, kUiPeak, {pop, click});
}

AudioClipPtr MakeDialogSlide() {
  Voice swish = Tone(Wave::kNoise, 0, 0.2f, 600, 5000);
  swish.attack = 0.12f;
  swish.release = 0.1f;
  swish.seed = 9;
  Voice hum = Tone(Wave::kSine, 0, 0.2f, 220, 440, 0.15f);
  hum.attack = 0.12f;
  hum.release = 0.1f;
  return Effect("slideAudio", 0.3f, kUiPeak, {swish, hum});
}

std::array<AudioClipPtr, 4> MakeCountdown() {
  std::array<AudioClipPtr, 4> clips;
  for (int i = 0; i < 3; ++i) {
    Voice beep = Tone(Wave::kSquare, 0, 0.16f, 880, 0, 0.5f);
    beep.decay = 0.12f;
    beep.release = 0.04f;
    Voice body = Tone(Wave::kSine, 0, 0.16f, 880, 0);
    body.decay = 0.12f;
    body.release = 0.04f;
    // Index 0 becomes acCounts3 and index 2 acCounts1, so the array plays in counting order, with
    // GO in the last slot.
    clips[i] = Effect("acCounts" + std::to_string(3 - i), 0.2f, kUiPeak, {beep, body});
  }
  Voice go = Tone(Wave::kSquare, 0, 0.4f, 1760, 0, 0.45f);
  go.decay = 0.3f;
  go.release = 0.1f;
  Voice goBody = Tone(Wave::kTriangle, 0, 0.4f, 1760, 0);
  goBody.decay = 0.3f;
  goBody.release = 0.1f;
  Voice fifth = Tone(Wave::kSine, 0.0f, 0.4f, 2637, 0, 0.35f);
  fifth.decay = 0.2f;
  fifth.release = 0.1f;
  clips[3] = Effect("acCountsGo", 0.5f, kUiPeak, {go, goBody, fifth});
  return clips;
}

}  // namespace lapswap::sfx
