// Sounds of one mix group share one level: n playing at once get 1/n each.
#include "engine/mix_groups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {
namespace {

// Puts six voices into one world, four in "crowd" and one each in "choir" and no group, and checks
// the share that comes back for each. Shares are computed afresh by every MixGroupShares call, so
// the test asks again after a frame in which one voice ends.
AudioClipPtr Clip(const std::string& group, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = group + "-clip";
  clip->length = seconds;
  clip->mixGroup = group;
  return clip;
}

TEST(MixGroups, PlayingSoundsOfAGroupShareItsLevelOthersKeepTheirs) {
  World world;
  auto source = [&](const AudioClipPtr& clip) {
    auto* s = world.Create("Voice")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  };
  // At 0.15 s this clip ends within the 0.2 s frame below while the 1 s clips play on, so the
  // crowd goes from three voices to two and each share from 1/3 to 1/2.
  AudioSource* shortCrowd = source(Clip("crowd", 0.15f));
  AudioSource* longCrowd = source(Clip("crowd", 1));
  AudioSource* thirdCrowd = source(Clip("crowd", 1));
  AudioSource* idleCrowd = source(Clip("crowd", 1));
  AudioSource* choir = source(Clip("choir", 1));
  AudioSource* lead = source(Clip("", 1));
  // idleCrowd is left out on purpose: counting it too would give 1/4.
  for (AudioSource* s : {shortCrowd, longCrowd, thirdCrowd, choir, lead}) s->Play();

  auto shares = MixGroupShares(world);
  for (AudioSource* s : {shortCrowd, longCrowd, thirdCrowd}) EXPECT_FLOAT_EQ(ShareOf(shares, s), 1.0f / 3);
  EXPECT_FLOAT_EQ(ShareOf(shares, choir), 1) << "a group of its own";
  EXPECT_FLOAT_EQ(ShareOf(shares, lead), 1) << "no group";
  EXPECT_EQ(shares.count(idleCrowd), 0u) << "not playing, so it takes no share";

  world.Frame(0.2f);  // the short one has ended
  shares = MixGroupShares(world);
  EXPECT_EQ(shares.count(shortCrowd), 0u);
  EXPECT_FLOAT_EQ(ShareOf(shares, longCrowd), 0.5f);
  EXPECT_FLOAT_EQ(ShareOf(shares, thirdCrowd), 0.5f);
}

}  // namespace
}  // namespace lapswap
