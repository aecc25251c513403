// Painting ahead: every sprite is painted once, by the thread or where it is
// asked for first, and gives the same pixels either way, unpacked or handed
// over packed; a sprite painted
// again after its pixels were let go is painted anew.
#include "engine/paint_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace lapswap {
namespace {

/// Holds the painter of the first sprite until the test opens it.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  void Wait() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [this] { return open; });
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  }
};

/// The pixels handed over packed, where painting ahead offers that (not
/// where there are no threads), else as they are.
std::vector<uint32_t> TakenPacked(const Sprite& s) { return s.paintPacked ? s.paintPacked().Unpack() : s.Pixels(); }

std::vector<uint32_t> PixelsOf(int k) { return std::vector<uint32_t>(16, 0xFF000000u | static_cast<uint32_t>(k)); }

TEST(PaintAhead, EverySpriteIsPaintedOnceByWhoeverComesFirst) {
  constexpr int kSprites = 8;
  Gate gate;
  std::atomic<int> paints[kSprites] = {};
  std::vector<SpritePtr> sprites;
  for (int k = 0; k < kSprites; ++k) {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = 4;
    s->paint = [k, &gate, &paints] {
      if (k == 0) gate.Wait();
      ++paints[k];
      return PixelsOf(k);
    };
    sprites.push_back(s);
  }
  {
    PaintAhead ahead(sprites);
    // The thread is held at the first sprite: the fifth is painted here, now,
    // and the sixth too, handed over packed.
    EXPECT_EQ(sprites[4]->Pixels(), PixelsOf(4));
    EXPECT_EQ(TakenPacked(*sprites[5]), PixelsOf(5));
    gate.Open();
    EXPECT_EQ(sprites[0]->Pixels(), PixelsOf(0));
  }
  // Ended: whatever the thread had not reached is painted where it is asked
  // for, the odd ones asked for packed.
  for (int k = 0; k < kSprites; ++k) {
    SCOPED_TRACE(k);
    const Sprite& s = *sprites[static_cast<size_t>(k)];
    if (k % 2 == 0) {
      EXPECT_EQ(s.Pixels(), PixelsOf(k));
      EXPECT_EQ(s.Pixels(), PixelsOf(k));
    } else if (k != 5) {
      EXPECT_EQ(TakenPacked(s), PixelsOf(k));
    }
    EXPECT_EQ(paints[k], 1);
  }
  sprites[2]->ReleasePixels();
  EXPECT_EQ(sprites[2]->Pixels(), PixelsOf(2));
  EXPECT_EQ(paints[2], 2) << "let go, then painted anew";
}

}  // namespace
}  // namespace lapswap
