// Builds clip files in the layout the game reads: pictures (raw, with transparency, enciphered JPEG) and sequences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/clip_file.h"

namespace clipwriter {

// One frame of a sequence: where it sits, which picture it shows, its transparent colour and its action.
struct FrameRecord {
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t picture = 0;
  int32_t colorKey = -1;  // -1 or above 0xFFFFFF: the picture's top-left pixel; other negatives: none
  int32_t action = 0;      // FrameAction of gfx/clip.h
  int32_t actionArg1 = 0;
  int32_t actionArg2 = 0;
};

// A JPEG stream of the picture (libjpeg, baseline); empty if the picture has no pixels. With fullColour the
// colour planes keep full resolution (no chroma subsampling), which keeps small coloured text crisp.
// The same picture always gives the same clip file: see EncodeJpeg in the source.
std::vector<uint8_t> EncodeJpeg(const OBitmap& picture, int quality, bool fullColor = false);

class ClipWriter {
 public:
  // Each Add...Picture returns the picture's index for frame records.

  // Raw pixels; with the picture's transparency plane (kind 5) when it has one.
  int32_t AddPicture(const OBitmap& picture);
  // JPEG-encoded and enciphered with the game's picture key (kind 10).
  int32_t AddJpegPicture(const OBitmap& picture, int quality = 90, bool fullColor = false);
  // A given JPEG stream, enciphered; plainLength is stored as the stream's length plus plainLengthError.
  int32_t AddJpegStream(int32_t width, int32_t height, const std::vector<uint8_t>& jpeg,
                        int32_t plainLengthError = 0);
  // A record exactly as given, for pictures of other kinds and for damaged files.
  int32_t AddPictureRecord(int32_t width, int32_t height, int32_t kind, const std::vector<uint8_t>& body);

  // Sequences in file order; a file without sequences loops through all its pictures.
  int32_t AddSequence();
  void AddFrame(int32_t sequence, const FrameRecord& frame);

  int32_t PictureCount() const { return static_cast<int32_t>(pictures_.size()); }
  std::vector<uint8_t> Bytes() const;
  // Writes a temporary file beside the path and renames it over the path; false with a message on failure.
  bool WriteFile(const std::string& path, std::string* error) const;

 private:
  std::vector<std::vector<uint8_t>> pictures_;  // whole records
  std::vector<std::vector<FrameRecord>> sequences_;
};

}  // namespace clipwriter
