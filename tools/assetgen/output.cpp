// Writing generated files: only when their bytes change, so the build and the game see stable files.
#include "output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace assetgen {

// Compares the wanted bytes with those on disk and, when they differ, writes a sibling .tmp file
// and renames it over the target, so the target itself is not rewritten piece by piece.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  {
    // The inner scope closes this stream before the rename below, which some platforms refuse
    // while the target is open.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
