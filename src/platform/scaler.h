// Enlarging the game's picture to the pixels it is shown at (a doubled window, a full screen, any window size),
// one changed rectangle at a time: pure functions over 32-bit pixel buffers, with no window behind them.
#pragma once

#include <cstdint>
#include <vector>

// 32-bit pixels (four 8-bit channels, every channel filtered alike), top row first.
struct PixelView32 {
  uint8_t* bits = nullptr;  // first byte of the top row
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;  // bytes from one row to the next
};

struct ScaleRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const ScaleRect&) const = default;
};

// The processor code the filter runs on. Every one gives the same bytes; the best the processor has is chosen at
// run time, the others are there for tests and benchmarks.
enum class ScalerCode { Plain, Sse2, Avx2 };
bool ScalerCodeAvailable(ScalerCode code);
ScalerCode BestScalerCode();
const char* ScalerCodeName(ScalerCode code);

// Where a picture of picture width x height is shown in an area: as large as fits keeping its shape, centred.
// When it fits a whole number of times, exactly that many (sharp pixels); the rest of the area is bars.
ScaleRect FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t areaWidth, int32_t areaHeight);

// Scales pictures of one size to another. A whole factor on both axes repeats pixels; any other size is a
// separable bilinear filter (pixel centres aligned, weights in 1/128) computed from whole rows of the source with
// weights prepared once. Every destination pixel is a fixed function of at most 2 x 2 source pixels, so scaling
// only the part a changed source rectangle reaches gives exactly what scaling the whole picture gives.
class Scaler {
 public:
  Scaler() = default;
  Scaler(int32_t sourceWidth, int32_t sourceHeight, int32_t destWidth, int32_t destHeight);

  int32_t SourceWidth() const { return across.source; }
  int32_t SourceHeight() const { return down.source; }
  int32_t DestWidth() const { return across.dest; }
  int32_t DestHeight() const { return down.dest; }
  bool Repeats() const { return across.factor > 0 && down.factor > 0; }  // whole factors: pixel repetition
  void Use(ScalerCode code) { this->code = code; }                         // must be available
  ScalerCode Code() const { return code; }

  // The destination pixels that depend on a source rectangle (clipped to the source); empty when none does.
  ScaleRect Reach(const ScaleRect& source) const;
  // Writes the destination pixels that depend on the source rectangle, computed from the whole source picture,
  // and returns where they are. Pictures of other sizes than the scaler's are left alone (an empty rectangle).
  ScaleRect Scale(const PixelView32& source, const ScaleRect& changed, const PixelView32& dest);

  // The source pixel a destination pixel shows most of (the one nearest its centre), for the pointer; beyond
  // the destination's edges (in bars) it goes on at the same rate, past the source's edges.
  int32_t SourceX(int32_t destX) const { return across.SourceOf(destX); }
  int32_t SourceY(int32_t destY) const { return down.SourceOf(destY); }

 private:
  // One axis: for each destination index the first source tap and the second tap's weight (0..128).
  struct Axis {
    int32_t source = 0, dest = 0;
    int32_t factor = 0;               // a whole factor, or 0 for the filter
    std::vector<int32_t> tap;         // per destination index; tap + 1 is inside the source where weight > 0
    std::vector<int16_t> weight;      // per destination index
    std::vector<int32_t> firstReach;  // per source index: first destination index it reaches
    std::vector<int32_t> lastReach;   // per source index: last destination index it reaches
    void Prepare(int32_t from, int32_t to);
    int32_t SourceOf(int32_t destIndex) const;
    // The destination range [first, last] reached by source range [from, to); first > last when empty.
    void Reach(int32_t from, int32_t to, int32_t& first, int32_t& last) const;
  };
  void Repeat(const PixelView32& source, const ScaleRect& part, const PixelView32& dest) const;
  void Filter(const PixelView32& source, const ScaleRect& reach, const PixelView32& dest);

  Axis across, down;
  // Across: eight 16-bit weights per destination column (the first tap's for four channels, then the second's).
  std::vector<int16_t> columnWeights;
  std::vector<uint16_t> rows[2];  // two source rows filtered across, 4 channels of 16 bits per destination pixel
  ScalerCode code = BestScalerCode();
};
