// JPEG encoding of the opaque pictures, with libjpeg-turbo.
#include "jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <jpeglib.h>

namespace assetgen {

std::vector<uint8_t> EncodeJpeg(const Picture& pic, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);  // the default error exit ends the tool, which is what a build step wants
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = static_cast<JDIMENSION>(pic.width);
  cinfo.image_height = static_cast<JDIMENSION>(pic.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int c = 0; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(pic.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = pic.bgr.data() + static_cast<size_t>(cinfo.next_scanline) * pic.width * 3;
    for (int32_t x = 0; x < pic.width; ++x) {
      row[3 * x] = src[3 * x + 2];
      row[3 * x + 1] = src[3 * x + 1];
      row[3 * x + 2] = src[3 * x];
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(mem, mem + memSize);
  jpeg_destroy_compress(&cinfo);
  std::free(mem);
  // The cipher ends a stream of whole blocks with a block of random filler. A one-byte comment after the
  // start marker keeps the length off whole blocks, so the same picture always gives the same file.
  if (out.size() % 8 == 0) {
    const uint8_t comment[] = {0xFF, 0xFE, 0x00, 0x03, 0x00};
    out.insert(out.begin() + 2, std::begin(comment), std::end(comment));
  }
  return out;
}

}  // namespace assetgen
