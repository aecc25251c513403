// A sound in memory: 16-bit stereo samples at 44.1 kHz. Our sounds are
// measured at start-up and rendered only where a backend plays them, so a
// silent run renders none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lapswap {

/// A clip's samples made a share at a time, so that a build without threads
/// spreads a song over frames instead of stopping one for it.
class ClipRenderSteps {
 public:
  virtual ~ClipRenderSteps() = default;
  /// Makes the next share of the samples; true once they are all made.
  virtual bool Step() = 0;
  /// The samples, once Step has said they are all made.
  virtual std::vector<int16_t> TakeSamples() = 0;
};

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  /// Interleaved left, right: set at once, or left empty for `render` to fill
  /// (read them through Samples()).
  mutable std::vector<int16_t> samples;
  /// Renders the samples of a clip made when first played; empty for one whose
  /// samples are set at once. Reads nothing but what it holds, so a backend may
  /// run it on a thread of its own and hand its result to SetRendered.
  std::function<std::vector<int16_t>()> render;
  /// Whether `render` is quick enough to run where the clip is first played
  /// (a sound effect, a fraction of a millisecond); a slow one (a song) is
  /// rendered beside the game, and its clip starts once it is ready.
  bool rendersQuickly = false;
  /// Starts what `render` does as steps; empty for a clip rendered at once.
  std::function<std::unique_ptr<ClipRenderSteps>()> renderSteps;
  /// Length in seconds; set from the samples, or by hand for clips without audio data (tests).
  float length = 0;
  /// Clips of one group share one level in the mix (see mix_groups.h); empty: none.
  std::string mixGroup;
  uint64_t id = NextId();

  /// The samples, rendered now if they are not there yet. Main thread only.
  const std::vector<int16_t>& Samples() const {
    if (samples.empty() && render) samples = render();
    return samples;
  }
  /// Keeps samples that `render` made elsewhere. Main thread only.
  void SetRendered(std::vector<int16_t> rendered) const {
    if (samples.empty()) samples = std::move(rendered);
  }
  /// Lets rendered samples go while nothing plays them; they are rendered
  /// again when next asked for. Samples set at once are kept. Main thread only.
  void ReleaseSamples() const {
    if (render) std::vector<int16_t>().swap(samples);
  }
  /// Samples still to be rendered.
  bool awaitingRender() const { return samples.empty() && render; }

  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A clip of `seconds` with no samples (silence), for tests and placeholders of timing.
AudioClipPtr MakeSilentClip(const std::string& name, float seconds);

}  // namespace lapswap
