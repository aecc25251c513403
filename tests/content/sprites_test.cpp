/*
 * Reads the pixels and sizes of the game's pictures and checks their units, pivots, opaque and
 * clear places, and colours. The fixed pictures come from the shared Content object, while track
 * bands and track cards are made from sample paths. Small helpers turn fractions or world points
 * into pixel positions, with row 0 at the top. The last test reads no pixels: it ties the
 * picture's minus y to the direction of travel through rotations alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "test_tracks.h"

namespace lapswap {
namespace {

// Alpha is the highest byte of a pixel. Nothing is clamped here, so the caller must keep x and y
// inside the picture.
uint8_t Alpha(const Sprite& s, int x, int y) { return s.Pixels()[static_cast<size_t>(y) * s.width + x] >> 24; }
/// Alpha at a point given as a fraction of the size from the top-left.
uint8_t AlphaAt(const Sprite& s, float fx, float fy) {
  // Scaling by the size minus one keeps a fraction of 1 on the last pixel: with a width of 160, 1
  // gives column 159 and 0.5 gives 79.
  return Alpha(s, static_cast<int>(fx * (s.width - 1)), static_cast<int>(fy * (s.height - 1)));
}

struct SizeCase {
  const char* name;
  SpritePtr Content::*field;
  float width, height;  ///< world or canvas units
};

TEST(SpritesTest, EverySpriteHasItsDocumentedSize) {
  const Content& c = Content::Get();
  const SizeCase cases[] = {
      {"runnerBody", &Content::runnerBody, 1, 1},
      {"crashBurst", &Content::crashBurst, 2.4f, 2.4f},
      {"addBurst", &Content::addBurst, 1.6f, 1.6f},
      {"startLine", &Content::startLine, 1, 0.25f},
      {"lapBadge", &Content::lapBadge, 2.4f, 1.4f},
      {"background", &Content::background, 1080, 1920},
      {"menuCard", &Content::menuCard, 960, 600},
      {"dialogPanel", &Content::dialogPanel, 960, 1280},
      {"button", &Content::button, 560, 160},
      {"buttonPressed", &Content::buttonPressed, 560, 160},
      {"buttonDisabled", &Content::buttonDisabled, 560, 160},
      {"playButton", &Content::playButton, 360, 360},
      {"iconLeaderboard", &Content::iconLeaderboard, 160, 160},
      {"iconAchievements", &Content::iconAchievements, 160, 160},
      {"iconSettings", &Content::iconSettings, 160, 160},
      {"iconCredits", &Content::iconCredits, 160, 160},
      {"iconBack", &Content::iconBack, 160, 160},
      {"arrowLeft", &Content::arrowLeft, 120, 160},
      {"arrowRight", &Content::arrowRight, 120, 160},
      {"lightOn", &Content::lightOn, 40, 40},
      {"lightOff", &Content::lightOff, 40, 40},
      {"tapHint", &Content::tapHint, 200, 200},
  };
  for (const SizeCase& k : cases) {
    const Sprite& s = *(c.*k.field);
    EXPECT_EQ(s.name, k.name);
    // A picture has whole pixels, so its size may be off by one of them, which is 1 /
    // pixelsPerUnit in units.
    EXPECT_NEAR(s.worldSize().x, k.width, 1 / s.pixelsPerUnit) << k.name;
    EXPECT_NEAR(s.worldSize().y, k.height, 1 / s.pixelsPerUnit) << k.name;
    EXPECT_EQ(s.Pixels().size(), static_cast<size_t>(s.width) * s.height) << k.name;
    EXPECT_EQ(s.pivot, (Vec2{0.5f, 0.5f})) << k.name;
  }
  for (const SpritePtr& s : c.countdown) EXPECT_NEAR(s->worldSize().x, 400, 1) << s->name;
  for (const SpritePtr& s : c.opponentBodies) EXPECT_NEAR(s->worldSize().x, 1, 0.01f) << s->name;
}

TEST(SpritesTest, BodiesAreRoundSolidAndLookTowardsPictureMinusY) {
  const Content& c = Content::Get();
  std::vector<SpritePtr> bodies(c.opponentBodies.begin(), c.opponentBodies.end());
  bodies.push_back(c.runnerBody);
  for (const SpritePtr& b : bodies) {
    EXPECT_EQ(AlphaAt(*b, 0.5f, 0.5f), 255) << b->name;
    EXPECT_EQ(AlphaAt(*b, 0.02f, 0.98f), 0) << b->name;  // corner outside the disc
    // The eyes, pupils and mouth are on the front: the dark face pixels lie
    // well below the centre on average (brows sit just above the eyes).
    double sumY = 0;
    int dark = 0;
    for (int y = 0; y < b->height; ++y) {
      for (int x = 0; x < b->width; ++x) {
        uint32_t p = b->Pixels()[static_cast<size_t>(y) * b->width + x];
        bool ink = (p >> 24) == 255 && (p & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80;
        // Rows count downwards, so a positive dy lies below the centre, towards the picture's
        // minus y.
        float dx = x - b->width * 0.5f, dy = y - b->height * 0.5f;
        if (!ink || std::sqrt(dx * dx + dy * dy) > b->width * 0.3f) continue;  // skip the outline
        sumY += dy;
        ++dark;
      }
    }
    // Stops here when there is too little ink for a fair mean, which also keeps the division below
    // from dividing by zero.
    ASSERT_GT(dark, 200) << b->name;
    // Dividing by the height frees the limit from the resolution: at 200 pixels high, the mean
    // must lie more than 16 rows below the centre.
    EXPECT_GT(sumY / dark / b->height, 0.08) << b->name;
  }
}

TEST(SpritesTest, OpponentColoursDifferFromEachOtherAndFromTheRunner) {
  const Content& c = Content::Get();
  std::vector<SpritePtr> bodies(c.opponentBodies.begin(), c.opponentBodies.end());
  bodies.push_back(c.runnerBody);
  auto colourAt = [](const Sprite& s) {
    return s.Pixels()[static_cast<size_t>(s.height * 0.45f) * s.width + s.width / 4];
  };
  for (size_t i = 0; i < bodies.size(); ++i) {
    for (size_t j = i + 1; j < bodies.size(); ++j) {
      uint32_t a = colourAt(*bodies[i]), b = colourAt(*bodies[j]);
      int diff = 0;
      // Sums the differences of the three colour bytes and leaves alpha out. Bytes 200, 100, 50
      // against 180, 130, 50 give 20 + 30 + 0 = 50, which is too close to pass.
      for (int shift = 0; shift < 24; shift += 8) diff += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
      EXPECT_GT(diff, 60) << bodies[i]->name << " vs " << bodies[j]->name;
    }
  }
}

/// Alpha of `band` at world point `p`, through its pivot and scale.
uint8_t BandAlpha(const Sprite& band, Vec3 p) {
  // With a centred pivot, a width of 400 and 100 pixels per unit, x = 1 lands at 200 + 100 = 300.
  float fromLeft = band.pivot.x * band.width + p.x * band.pixelsPerUnit;
  float fromBottom = band.pivot.y * band.height + p.y * band.pixelsPerUnit;
  // World y grows upwards but rows count downwards, hence the flip: in a band 640 pixels high,
  // fromBottom 0 is row 639.
  int x = static_cast<int>(fromLeft), y = band.height - 1 - static_cast<int>(fromBottom);
  return Alpha(band, std::clamp(x, 0, band.width - 1), std::clamp(y, 0, band.height - 1));
}

TEST(SpritesTest, TrackBandIsOpaqueOnBothLanesAndClearInsideTheLoop) {
  std::vector<TrackPath> tracks = testing::SampleTracks();
  const float d = 0.3f;
  for (int i = 0; i < 3; ++i) {  // the figure of eight has no clear middle
    SpritePtr band = Content::TrackBand(tracks[i], d, i, 100);
    ASSERT_EQ(band->Pixels().size(), static_cast<size_t>(band->width) * band->height);
    EXPECT_EQ(BandAlpha(*band, {0, 0}), 0) << i;
    for (float s = 0; s < tracks[i].TotalLength(); s += 0.37f) {
      Vec3 p = tracks[i].PointAtDistance(s), f = tracks[i].ForwardAtDistance(s);
      // The forward direction turned a quarter to the left in the plane, so (1, 0) gives (0, 1).
      // The points d to either side of the path are the two lanes.
      Vec3 side{-f.y, f.x, 0};
      EXPECT_EQ(BandAlpha(*band, p), 255) << i << " at " << s;
      EXPECT_EQ(BandAlpha(*band, p + side * d), 255) << i << " at " << s;
      EXPECT_EQ(BandAlpha(*band, p - side * d), 255) << i << " at " << s;
    }
  }
}

TEST(SpritesTest, TrackBandStaysWithinTheLargestTexture) {
  SpritePtr band = Content::TrackBand(testing::SampleTracks()[0], 0.3f, 0, 100000);
  EXPECT_LE(std::max(band->width, band->height), 4096);
  // Finding the path at its place shows that pixelsPerUnit shrank together with the picture; a
  // scale left at the requested value would put this point elsewhere.
  EXPECT_EQ(BandAlpha(*band, testing::SampleTracks()[0].PointAtDistance(1)), 255);
}

TEST(SpritesTest, TrackPicturesAreCardsOfTheirOwnColours) {
  std::vector<TrackPath> tracks = testing::SampleTracks();
  std::vector<uint32_t> corners;
  for (int i = 0; i < 4; ++i) {
    SpritePtr p = Content::TrackPicture(tracks[i], i);
    EXPECT_NEAR(p->worldSize().x, 480, 1);
    EXPECT_NEAR(p->worldSize().y, 480, 1);
    EXPECT_EQ(AlphaAt(*p, 0.5f, 0.1f), 255);
    corners.push_back(p->Pixels()[static_cast<size_t>(p->height / 10) * p->width + p->width / 10]);
  }
  for (size_t i = 0; i < corners.size(); ++i) {
    for (size_t j = i + 1; j < corners.size(); ++j) EXPECT_NE(corners[i], corners[j]);
  }
}

TEST(SpritesTest, ContentInsetsOfPanelsAndButtonsLieOnTheirOpaqueFace) {
  const Content& c = Content::Get();
  for (const SpritePtr& s : {c.menuCard, c.dialogPanel, c.button, c.buttonDisabled}) {
    const SpriteInsets& in = s->contentInsets;
    EXPECT_GT(in.left + in.right + in.top + in.bottom, 0) << s->name;
    // The corners of the part content may use (fractions from the top-left).
    const float left = in.left, right = 1 - in.right, top = in.top, bottom = 1 - in.bottom;
    // Four opaque corners are enough for a face without dents, since the rectangle between them
    // then lies on it too.
    for (Vec2 corner : {Vec2{left, top}, Vec2{right, top}, Vec2{left, bottom}, Vec2{right, bottom}})
      EXPECT_EQ(AlphaAt(*s, corner.x, corner.y), 255) << s->name << " at " << corner.x << ", " << corner.y;
    // The picture's own corners are rounded off or shadow.
    EXPECT_LT(AlphaAt(*s, 0, 0), 255) << s->name;
  }
}

}  // namespace
}  // namespace lapswap

namespace lapswap {
namespace {

TEST(SpritesTest, PictureMinusYLeadsUnderTheBodysRestRotation) {
  // A follower faces along the path with its up towards the viewer; the
  // runner's body rests at (90°, 180°, 0), an opponent's at (90°, 90°, 0) with
  // its picture a child turned (0, 0, -90°). The face side must lead in both.
  const Quat rests[] = {Quat::Euler(90, 180, 0), Quat::Euler(90, 90, 0) * Quat::Euler(0, 0, -90)};
  for (Quat rest : rests) {
    for (Vec3 forward : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-0.6f, 0.8f, 0}}) {
      // Rotations apply from right to left: the rest pose turns the picture's minus y first, then
      // LookRotation aims it along the path. The forward vectors have length 1, so a match in x
      // and y also leaves z close to zero.
      Vec3 face = Quat::LookRotation(forward, {0, 0, -1}) * rest * Vec3{0, -1, 0};
      EXPECT_NEAR(face.x, forward.x, 1e-4f);
      EXPECT_NEAR(face.y, forward.y, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace lapswap
