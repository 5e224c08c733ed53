// Reading clip files: pictures first, then the sequences that arrange them into frames.
#include "gfx/clip_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "build_keys.h"
#include "gfx/clip.h"
#include "persist/cipher.h"

namespace {

// Reads a byte block strictly front to back; every read fails once the block is short.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), left_(data ? size : 0) {}

  bool Int(int32_t* value) {
    if (left_ < 4) return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(data_[0]) | static_cast<uint32_t>(data_[1]) << 8 |
                                  static_cast<uint32_t>(data_[2]) << 16 | static_cast<uint32_t>(data_[3]) << 24);
    Skip(4);
    return true;
  }

  bool Bytes(size_t count, const uint8_t** bytes) {
    if (left_ < count) return false;
    *bytes = data_;
    Skip(count);
    return true;
  }

  size_t Left() const { return left_; }

 private:
  void Skip(size_t count) {
    data_ += count;
    left_ -= count;
  }
  const uint8_t* data_;
  size_t left_;
};

// Reads one picture record into a new bitmap; false when the file is damaged. pixelBudget is what the
// file's pictures may still hold together. Nothing is allocated before the file is known to hold the data
// the record asks for, so a short file that claims a huge picture costs nothing.
bool ReadPicture(Reader& in, std::unique_ptr<OBitmap>* result, int64_t* pixelBudget) {
  int32_t width, height, kind;
  if (!in.Int(&width) || !in.Int(&height) || !in.Int(&kind)) return false;
  if (width < 0 || height < 0 || width > OBitmap::kMaxSide || height > OBitmap::kMaxSide) return false;
  const int64_t pixels = int64_t{width} * height;
  if (pixels > OBitmap::kMaxPixels || pixels > *pixelBudget) return false;
  *pixelBudget -= pixels;

  auto bitmap = std::make_unique<OBitmap>();
  if (kind == clipfile::kKindJpeg) {
    int32_t plainLength, cipherLength;
    const uint8_t* cipher;
    if (!in.Int(&plainLength) || !in.Int(&cipherLength) || cipherLength < 0 ||
        !in.Bytes(static_cast<size_t>(cipherLength), &cipher)) {
      return false;
    }
    const int32_t capacity = cipherLength > INT32_MAX - 10 ? INT32_MAX : cipherLength + 10;
    std::vector<uint8_t> plain(static_cast<size_t>(capacity));
    const int32_t length = DecipherBuffer(cipher, cipherLength, plain.data(), capacity, kPictureKey);
    const int64_t limit = *pixelBudget + pixels;
    // A picture too big for the file is damage like any other oversized picture.
    if (length > 0 && length == plainLength &&
        !bitmap->DecodeJpeg(plain.data(), static_cast<size_t>(length), limit)) {
      return false;
    }
    // Damaged data, the wrong key or no JPEG at all: the picture is blank white at the record's size, and
    // loading goes on. A picture of no width or height has no pixels.
    if (!bitmap->HasPixels() && pixels > 0 && !bitmap->Create(width, height, -1)) return false;
    *pixelBudget = limit - int64_t{bitmap->Width()} * bitmap->Height();
  } else {
    const bool alpha = clipfile::HasAlphaPlane(kind);
    const uint8_t* bytes;
    if (static_cast<uint64_t>(pixels) * (alpha ? 4 : 3) > in.Left()) return false;
    if (pixels > 0 && !bitmap->Create(width, height, -1)) return false;
    if (!in.Bytes(static_cast<size_t>(pixels) * 3, &bytes)) return false;
    const size_t span = static_cast<size_t>(width) * 3;
    PixelView view = bitmap->PixelAccess();
    for (int32_t row = 0; row < height && view.bits; ++row) {
      std::memcpy(view.bits + static_cast<size_t>(row) * view.rowLength, bytes + row * span, span);
    }
    if (alpha) {
      if (!in.Bytes(static_cast<size_t>(pixels), &bytes)) return false;
      if (pixels > 0) {
        if (!bitmap->CreateAlphaPlane()) return false;
        std::memcpy(bitmap->AlphaAccess(), bytes, static_cast<size_t>(pixels));
      }
    }
  }
  *result = std::move(bitmap);
  return true;
}

}  // namespace

bool LoadClipData(OClip* clip, const uint8_t* data, size_t size) {
  clip->Reset();
  Reader in(data, size);
  const uint8_t* signature;
  int32_t pictureCount, sequenceCount;
  const uint8_t* reserved;
  if (!in.Bytes(clipfile::kSignatureSize, &signature) || !in.Int(&pictureCount) || !in.Int(&sequenceCount) ||
      !in.Bytes(clipfile::kHeaderSize - clipfile::kSignatureSize - 8, &reserved)) {
    return false;
  }
  if (std::memcmp(signature, clipfile::kSignature, clipfile::kSignatureSize) != 0 || pictureCount < 0 ||
      pictureCount > clipfile::kMaxPictures || sequenceCount < 0) {
    return false;
  }

  // Pictures not attached to the clip are deleted when this goes out of scope.
  std::vector<std::unique_ptr<OBitmap>> unused(static_cast<size_t>(pictureCount));
  std::vector<OBitmap*> pictures(static_cast<size_t>(pictureCount), nullptr);
  int64_t pixelBudget = clipfile::kMaxFilePixels;
  for (int32_t i = 0; i < pictureCount; ++i) {
    if (!ReadPicture(in, &unused[static_cast<size_t>(i)], &pixelBudget)) return false;
    pictures[static_cast<size_t>(i)] = unused[static_cast<size_t>(i)].get();
  }

  if (sequenceCount == 0) {
    // One looping sequence of every picture, each keyed on its top-left pixel.
    for (auto& picture : unused) {
      picture->SetColorKey(-1);
      clip->AddFrame(picture.release());
    }
    return true;
  }

  for (int32_t s = 0; s < sequenceCount; ++s) {
    int32_t frameCount;
    if (!in.Int(&frameCount) || frameCount < 0) return false;
    OClip* target = sequenceCount == 1 ? clip : clip->AddSubClip();
    for (int32_t j = 0; j < frameCount; ++j) {
      int32_t offsetX, offsetY, picture, colorKey, action, arg1, arg2;
      if (!in.Int(&offsetX) || !in.Int(&offsetY) || !in.Int(&picture) || !in.Int(&colorKey) ||
          !in.Int(&action) || !in.Int(&arg1) || !in.Int(&arg2)) {
        return false;
      }
      if (picture < 0 || picture >= pictureCount) return false;
      auto& own = unused[static_cast<size_t>(picture)];
      // The first frame of a picture takes it; later ones share its pixels.
      OBitmap* frame = own ? own.release() : new OBitmap(*pictures[static_cast<size_t>(picture)]);
      frame->offsetX = offsetX;
      frame->offsetY = offsetY;
      frame->SetColorKey(colorKey > 0xFFFFFF ? -1 : colorKey);
      frame->frameAction = action;
      frame->actionArg1 = arg1;
      frame->actionArg2 = arg2;
      target->AddFrame(frame);
    }
  }
  return true;
}

namespace {

std::string& PictureLanguage() {
  static std::string language;
  return language;
}

}  // namespace

void SetPictureLanguage(const std::string& language) { PictureLanguage() = language; }

bool OClip::Load(const std::string& path) {
  Reset();
  std::FILE* file = nullptr;
  // "clp/x.clp" or "<data folder>/clp/x.clp": the language's copy is "clp/<language>/x.clp".
  const size_t slash = path.rfind('/');
  const bool inPictures = slash != std::string::npos && slash >= 3 && path.compare(slash - 3, 3, "clp") == 0 &&
                          (slash == 3 || path[slash - 4] == '/');
  if (!PictureLanguage().empty() && inPictures) {
    file = std::fopen((path.substr(0, slash + 1) + PictureLanguage() + path.substr(slash)).c_str(), "rb");
  }
  if (!file) file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) data.insert(data.end(), chunk, chunk + got);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return false;
  return LoadClipData(this, data.data(), data.size());
}
