// The clip file reader allocates only for data the file really holds: every allocation of this test program
// is counted, and a short file that claims a huge picture must not cost more than a few bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "clip_fixtures.h"
#include "gfx/clip.h"
#include "gfx/clip_file.h"

namespace {
std::atomic<size_t> largestAllocation{0};

void* Allocate(size_t size) {
  size_t seen = largestAllocation.load(std::memory_order_relaxed);
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
  return std::malloc(size ? size : 1);
}
}  // namespace

// Plain new and delete of the whole program go through the counter; the sanitizers still see malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

size_t LargestAllocationOfLoading(const std::vector<uint8_t>& bytes, bool* loaded) {
  OClip clip;
  largestAllocation = 0;
  *loaded = LoadClipData(&clip, bytes.data(), bytes.size());
  return largestAllocation;
}

TEST(ClipFileAllocation, ShortFilesClaimingHugePicturesCostNothing) {
  for (int32_t kind : {clipfile::kKindRaw, clipfile::kKindAlpha, clipfile::kKindJpeg}) {
    clipwriter::ClipWriter w;
    w.AddPictureRecord(4096, 4096, kind, {});
    const std::vector<uint8_t> bytes = w.Bytes();
    ASSERT_EQ(bytes.size(), 40u);
    bool loaded = true;
    EXPECT_LT(LargestAllocationOfLoading(bytes, &loaded), 4096u) << "kind " << kind;
    EXPECT_FALSE(loaded);
  }
  // A raw picture one byte short of its data, and one whose transparency plane is missing.
  std::unique_ptr<OBitmap> picture(fixtures::TwoColors(512, 512, 0x00FF00, 0x0000FF));
  picture->CreateAlphaPlane();
  clipwriter::ClipWriter w;
  w.AddPicture(*picture);
  std::vector<uint8_t> bytes = w.Bytes();
  for (size_t cut : {size_t{1}, size_t{512} * 512}) {
    bool loaded = true;
    const std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - static_cast<ptrdiff_t>(cut));
    EXPECT_LT(LargestAllocationOfLoading(shorter, &loaded), 4096u) << cut;
    EXPECT_FALSE(loaded);
  }
  // The counter works: the whole file allocates its picture.
  bool loaded = false;
  EXPECT_GE(LargestAllocationOfLoading(bytes, &loaded), size_t{512} * 512 * 3);
  EXPECT_TRUE(loaded);
}

}  // namespace
