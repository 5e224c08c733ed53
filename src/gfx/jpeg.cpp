// Decoding the JPEG pictures of clip files from memory with libjpeg, and its errors as returns.
#include "gfx/jpeg.h"

#include <algorithm>

#include <jerror.h>

#include "gfx/bitmap.h"

namespace {

void ReturnOnError(j_common_ptr info) {
  (*info->err->output_message)(info);
  longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Progressive streams can hold any number of scans; a real picture has a dozen at most.
void LimitScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > 500) ERREXIT(info, JERR_BAD_SCAN_SCRIPT);
}

// Hands the memory block to the library in pieces; past its end, an end-of-image marker.
struct MemorySource {
  jpeg_source_mgr manager;
  const uint8_t* data;
  size_t remaining;
};

constexpr size_t kPieceSize = 4096;
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
  auto* source = reinterpret_cast<MemorySource*>(info->src);
  if (source->remaining == 0) {
    WARNMS(info, JWRN_JPEG_EOF);
    source->manager.next_input_byte = kEndOfImage;
    source->manager.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
  }
  const size_t piece = source->remaining < kPieceSize ? source->remaining : kPieceSize;
  source->manager.next_input_byte = source->data;
  source->manager.bytes_in_buffer = piece;
  source->data += piece;
  source->remaining -= piece;
  return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  auto* source = reinterpret_cast<MemorySource*>(info->src);
  size_t skip = static_cast<size_t>(count);
  if (skip <= source->manager.bytes_in_buffer) {
    source->manager.next_input_byte += skip;
    source->manager.bytes_in_buffer -= skip;
    return;
  }
  skip -= source->manager.bytes_in_buffer;
  source->manager.bytes_in_buffer = 0;
  if (skip > source->remaining) skip = source->remaining;
  source->data += skip;
  source->remaining -= skip;
}

}  // namespace

jpeg_error_mgr* ReturningJpegErrors(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = ReturnOnError;
  return &error.manager;
}

bool OBitmap::DecodeJpeg(const uint8_t* data, size_t length, int64_t pixelLimit) {
  jpeg_decompress_struct info;
  JpegError error;
  MemorySource source;
  jpeg_progress_mgr progress;

  info.err = ReturningJpegErrors(error);
  if (setjmp(error.jump)) {
    // The rows decoded so far stay; the rest keeps the fill colour. A picture beyond even the library's
    // limits is refused like any other that is too big, and nothing was created for it yet.
    const bool tooBig = error.manager.msg_code == JERR_IMAGE_TOO_BIG;
    jpeg_destroy_decompress(&info);
    return !tooBig;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = 256L << 20;
  progress.progress_monitor = LimitScans;
  info.progress = &progress;

  source.manager.init_source = InitSource;
  source.manager.fill_input_buffer = FillInput;
  source.manager.skip_input_data = SkipInput;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = TermSource;
  source.manager.next_input_byte = nullptr;
  source.manager.bytes_in_buffer = 0;
  source.data = data;
  source.remaining = data ? length : 0;
  info.src = &source.manager;

  jpeg_read_header(&info, TRUE);
  if (info.image_width > static_cast<JDIMENSION>(kMaxSide) || info.image_height > static_cast<JDIMENSION>(kMaxSide) ||
      int64_t{info.image_width} * info.image_height > std::min(pixelLimit, kMaxPixels)) {
    // Too big to be one of ours: refused before anything is allocated, the picture left as it was.
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGR;  // straight into the picture's own byte order
  jpeg_start_decompress(&info);
  if (!Create(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height), -1)) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  bool complete = true;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixelData->pixels.data() + static_cast<size_t>(info.output_scanline) * pixelData->rowLength;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) {
      complete = false;
      break;
    }
  }
  if (complete) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
