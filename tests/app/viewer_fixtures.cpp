// Writes the small clip files the clip viewer test shows: solid, blinking, sequenced, JPEG, large and broken.
// Usage: viewer_fixtures <directory>
#include <cstdio>
#include <string>

#include "clipwriter/clip_writer.h"
#include "gfx/bitmap.h"

namespace {

OBitmap Solid(int32_t width, int32_t height, int32_t color) {
  OBitmap picture;
  picture.Create(width, height, color);
  return picture;
}

// Every frame fully drawn (no transparent colour), each shown for the clip's frame time.
clipwriter::ClipWriter Frames(std::initializer_list<OBitmap*> pictures) {
  // All pictures go into one sequence in the order given, so {&green, &blue} yields a single
  // sequence of two frames and {&red} a sequence of one.
  clipwriter::ClipWriter writer;
  int32_t sequence = writer.AddSequence();
  for (OBitmap* picture : pictures) {
    clipwriter::FrameRecord frame;
    frame.picture = writer.AddPicture(*picture);
    frame.colorKey = -2;
    writer.AddFrame(sequence, frame);
  }
  return writer;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program name, so 2 means exactly one argument. Wrong usage exits with 2, a
  // failed write with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: viewer_fixtures <directory>\n");
    return 2;
  }
  std::string dir = argv[1];
  OBitmap red = Solid(60, 40, 0xFF0000), green = Solid(50, 50, 0x00FF00), blue = Solid(50, 50, 0x0000FF);
  OBitmap yellow = Solid(30, 30, 0xFFFF00), grey = Solid(780, 560, 0xA0A0A0);
  // Built by hand because Frames stores its pictures through AddPicture, not AddJpegPicture. It
  // must be complete before the table below copies it.
  clipwriter::ClipWriter jpeg;
  OBitmap cyan = Solid(40, 40, 0x00FFFF);
  clipwriter::FrameRecord frame;
  frame.picture = jpeg.AddJpegPicture(cyan, 95);
  frame.colorKey = -2;
  jpeg.AddFrame(jpeg.AddSequence(), frame);

  struct File {
    const char* name;
    clipwriter::ClipWriter writer;
  } files[] = {{"a_red.clp", Frames({&red})},
               {"b_blinks.clp", Frames({&green, &blue})},
               {"c_yellow.clp", Frames({&yellow})},
               {"d_big.clp", Frames({&grey})},
               {"c_jpeg.clp", jpeg}};
  std::string error;
  // The first failure ends the run: files already written stay, and the later ones, e_broken.clp
  // included, are not written.
  for (const File& file : files) {
    if (!file.writer.WriteFile(dir + "/" + file.name, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  FILE* broken = std::fopen((dir + "/e_broken.clp").c_str(), "wb");
  // The null test must come first, as fputs needs an open stream. fclose is checked too because
  // buffered bytes may only fail to reach the disk there.
  if (!broken || std::fputs("not a clip", broken) < 0 || std::fclose(broken) != 0) return 1;
  return 0;
}
