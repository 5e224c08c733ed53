// Builds clip files: picture records, JPEG encoding and enciphering, sequences of frame records.
#include "clipwriter/clip_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "build_keys.h"
#include "gfx/jpeg.h"
#include "persist/cipher.h"

namespace clipwriter {
namespace {

// Serialises pictures and frame sequences into one byte buffer and writes it to disk. Each added
// picture becomes a finished record at once (width, height, kind, body), and its position in the
// list is the index that frames refer to. JPEG pictures are first encoded, then enciphered, and
// stored with both lengths in front. Bytes joins header, picture records and sequences in that
// order, and WriteFile saves the result. Integers go out as four bytes, lowest first.
void PutInt(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Returns false when libjpeg fails; the stream is then left in *buffer but is not to be used.
bool Compress(const OBitmap& picture, int quality, bool fullColor, unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = ReturningJpegErrors(error);
  // A libjpeg error jumps back here, skipping the rest of the function, so nothing below may own
  // memory through a destructor.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(picture.Width());
  info.image_height = static_cast<JDIMENSION>(picture.Height());
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  // Picks its defaults from in_color_space, so the input format must be set before it and the
  // quality and sampling changes after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (fullColor) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&info, TRUE);
  const PixelData& data = *picture.pixelData;
  while (info.next_scanline < info.image_height) {
    // Steps by rowLength, which may include padding after the pixels. The cast is needed because
    // libjpeg takes non-const rows, though it only reads them.
    JSAMPROW row = const_cast<uint8_t*>(data.pixels.data()) + static_cast<size_t>(info.next_scanline) * data.rowLength;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const OBitmap& picture, int quality, bool fullColor) {
  if (!picture.HasPixels()) return {};
  // Starting from null makes jpeg_mem_dest allocate the buffer with malloc, hence std::free below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> jpeg;
  if (Compress(picture, quality, fullColor, &buffer, &size)) jpeg.assign(buffer, buffer + size);
  std::free(buffer);
  // The cipher ends a stream of whole blocks with a block of random filler. A one-byte comment after the
  // start marker keeps the length off whole blocks, so the same picture always gives the same file.
  if (!jpeg.empty() && jpeg.size() % 8 == 0) {
    // Marker FF FE, then a length of 3 that counts its own two bytes and the one byte of content.
    // The five bytes turn a stream of 4096 into 4101, which leaves a remainder of 5.
    const uint8_t comment[] = {0xFF, 0xFE, 0x00, 0x03, 0x00};
    jpeg.insert(jpeg.begin() + 2, std::begin(comment), std::end(comment));
  }
  return jpeg;
}

int32_t ClipWriter::AddPictureRecord(int32_t width, int32_t height, int32_t kind, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> record;
  PutInt(record, width);
  PutInt(record, height);
  PutInt(record, kind);
  record.insert(record.end(), body.begin(), body.end());
  pictures_.push_back(std::move(record));
  return PictureCount() - 1;
}

// The picture must hold pixel data. Colour rows come first, without row padding, then the whole
// transparency plane: 10 by 4 pixels give 120 colour bytes and 40 of transparency.
int32_t ClipWriter::AddPicture(const OBitmap& picture) {
  const PixelData& data = *picture.pixelData;
  const bool alpha = !data.alphaPlane.empty();
  std::vector<uint8_t> body;
  body.reserve(static_cast<size_t>(data.width) * data.height * (alpha ? 4 : 3));
  for (int32_t row = 0; row < data.height; ++row) {
    const uint8_t* line = data.pixels.data() + static_cast<size_t>(row) * data.rowLength;
    body.insert(body.end(), line, line + static_cast<size_t>(data.width) * 3);
  }
  if (alpha) {
    body.insert(body.end(), data.alphaPlane.begin(),
                data.alphaPlane.begin() + static_cast<ptrdiff_t>(data.width) * data.height);
  }
  return AddPictureRecord(data.width, data.height, alpha ? clipfile::kKindAlpha : clipfile::kKindRaw, body);
}

int32_t ClipWriter::AddJpegStream(int32_t width, int32_t height, const std::vector<uint8_t>& jpeg,
                                  int32_t plainLengthError) {
  const auto length = static_cast<int32_t>(jpeg.size());
  std::vector<uint8_t> cipher(jpeg.size() + 16);
  const int32_t cipherLength = EncipherBuffer(jpeg.data(), length, cipher.data(),
                                              static_cast<int32_t>(cipher.size()), kPictureKey);
  // A negative length means enciphering failed; the record is still added, with a cipher length of
  // 0 and no bytes.
  cipher.resize(static_cast<size_t>(cipherLength < 0 ? 0 : cipherLength));
  std::vector<uint8_t> body;
  PutInt(body, length + plainLengthError);
  PutInt(body, static_cast<int32_t>(cipher.size()));
  body.insert(body.end(), cipher.begin(), cipher.end());
  return AddPictureRecord(width, height, clipfile::kKindJpeg, body);
}

int32_t ClipWriter::AddJpegPicture(const OBitmap& picture, int quality, bool fullColor) {
  return AddJpegStream(picture.Width(), picture.Height(), EncodeJpeg(picture, quality, fullColor));
}

int32_t ClipWriter::AddSequence() {
  sequences_.emplace_back();
  return static_cast<int32_t>(sequences_.size()) - 1;
}

// The sequence must come from AddSequence: at() throws for other indexes, negative ones included.
// The frame's picture index is not checked.
void ClipWriter::AddFrame(int32_t sequence, const FrameRecord& frame) {
  sequences_.at(static_cast<size_t>(sequence)).push_back(frame);
}

std::vector<uint8_t> ClipWriter::Bytes() const {
  std::vector<uint8_t> out(clipfile::kSignature, clipfile::kSignature + clipfile::kSignatureSize);
  PutInt(out, PictureCount());
  PutInt(out, static_cast<int32_t>(sequences_.size()));
  // Zero-fills the header after the two counts, so the first picture record starts at kHeaderSize.
  out.resize(clipfile::kHeaderSize, 0);
  for (const auto& record : pictures_) out.insert(out.end(), record.begin(), record.end());
  for (const auto& sequence : sequences_) {
    PutInt(out, static_cast<int32_t>(sequence.size()));
    for (const FrameRecord& f : sequence) {
      // This list fixes the order in the file, whatever the order in FrameRecord. A frame takes 28
      // bytes, so a sequence of three takes 4 + 84 = 88.
      for (int32_t v : {f.offsetX, f.offsetY, f.picture, f.colorKey, f.action, f.actionArg1, f.actionArg2}) {
        PutInt(out, v);
      }
    }
  }
  return out;
}

bool ClipWriter::WriteFile(const std::string& path, std::string* error) const {
  const std::vector<uint8_t> bytes = Bytes();
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot create " + temp;
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes buffered data, so a full disk may show only here. It runs even after a short
  // write, so the file is closed before it is removed.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace clipwriter
