// The clip file format: a header, pictures (raw, raw with transparency, enciphered JPEG) and frame sequences.
#pragma once

#include <cstddef>
#include <cstdint>

class OClip;

namespace clipfile {

// All integers are 32-bit, least significant byte first.
inline constexpr char kSignature[] = "Kelvabri clp";  // the first 12 bytes, no terminator
inline constexpr size_t kSignatureSize = 12;
inline constexpr size_t kHeaderSize = 28;         // signature, picture count, sequence count, 8 reserved
inline constexpr size_t kPictureHeaderSize = 12;  // width, height, kind
inline constexpr size_t kFrameRecordSize = 28;    // offsets, picture, colour key, action, two arguments
inline constexpr int32_t kMaxPictures = 1000;

// Picture kinds: enciphered JPEG; raw pixels with a transparency plane; any other kind is raw pixels only.
inline constexpr int32_t kKindJpeg = 10;
inline constexpr int32_t kKindAlpha = 5;  // 4 and 6 mean the same
inline constexpr int32_t kKindRaw = 0;
inline bool HasAlphaPlane(int32_t kind) { return kind >= 4 && kind <= 6; }

// Pixels all pictures of one file may hold together; a file that asks for more is damaged.
inline constexpr int64_t kMaxFilePixels = int64_t{1} << 25;

}  // namespace clipfile

// Replaces the clip's content with the clip file held in memory; false when the data is damaged, in which
// case the clip keeps the frames attached before the damage was found.
bool LoadClipData(OClip* clip, const uint8_t* data, size_t size);
