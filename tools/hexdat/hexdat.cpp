// hexdat: turns the game's enciphered data files (main.dat, hexorbia.dat) into editable text and back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "build_keys.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"

namespace {

// Converts between plain configuration text and enciphered data files from the command line. main
// sorts the arguments into a command, an optional key and up to two files, and falls back on the
// enciphered file's name for the key. Encipher parses the text before it writes, check deciphers
// and then parses, and decipher hands the text out unparsed. The exit status is 0 on success, 1
// for failures reported through Fail and 2 for a missing or unknown command.
const char kUsage[] =
    "usage: hexdat encipher [--key definitions|settings] TEXT FILE   write TEXT enciphered into FILE\n"
    "       hexdat decipher [--key definitions|settings] FILE [TEXT] write FILE's text to TEXT or stdout\n"
    "       hexdat check    [--key definitions|settings] FILE        test that FILE reads and parses\n"
    "The key follows from the file name (main.dat: definitions, hexorbia.dat: settings) unless given.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "hexdat: %s\n", message.c_str());
  return 1;
}

struct Key {
  const char* name;
  const char* text;
};

const Key kKeys[] = {{"definitions", kDefinitionsKey}, {"settings", kSettingsKey}};

// The match is exact, including case. The result points into kKeys, so it stays valid for the
// whole run; null means an unknown name.
const Key* KeyByName(const std::string& name) {
  for (const Key& k : kKeys) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

// Only the part after the last slash counts, and it must match fully: "save/main.dat" gives the
// definitions key, "main.dat.bak" gives null.
const Key* KeyForFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base == "main.dat") return KeyByName("definitions");
  if (base == "hexorbia.dat") return KeyByName("settings");
  return nullptr;
}

// Reads an enciphered file, telling a missing or unreadable file apart from one that does not decipher.
bool ReadSealed(const std::string& path, const Key& key, std::string& text, std::string& error) {
  const FileRead read = ReadEncryptedFile(path.c_str(), text, key.text);
  if (read.error == FileRead::Error::Damaged) {
    error = path + ": does not read with the " + key.name + " key (damaged, not a data file, or another key)";
  } else if (!read) {
    error = path + ": cannot open: " + read.reason();
  }
  return static_cast<bool>(read);
}

}  // namespace

int main(int argc, char** argv) {
  std::string command;
  const Key* key = nullptr;
  std::string files[2];
  int fileCount = 0;
  // Options may stand anywhere among the words, and a later --key replaces an earlier one. The
  // first other word is the command, the next two are files.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--key") {
      if (i + 1 >= argc) return Fail("--key needs a name: definitions or settings");
      key = KeyByName(argv[++i]);
      if (key == nullptr) return Fail(std::string("unknown key name '") + argv[i] + "': use definitions or settings");
    } else if (command.empty()) {
      command = arg;
    } else if (fileCount < 2) {
      files[fileCount++] = arg;
    } else {
      return Fail("too many arguments (see hexdat --help)");
    }
  }

  const bool encipher = command == "encipher";
  const bool decipher = command == "decipher";
  const bool check = command == "check";
  if (!encipher && !decipher && !check) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Decipher is the one command that takes either one or two files.
  if (fileCount < 1 || (encipher && fileCount != 2) || (check && fileCount != 1)) {
    return Fail(command + ": wrong number of files (see hexdat --help)");
  }
  // The enciphered file is the second one for encipher and the first otherwise. The key follows
  // from its name, so "encipher notes.txt main.dat" uses the definitions key.
  const std::string& sealed = encipher ? files[1] : files[0];
  if (key == nullptr) key = KeyForFile(sealed);
  if (key == nullptr) return Fail("cannot tell the key from the name '" + sealed + "': add --key definitions|settings");

  if (encipher) {
    std::string text;
    if (const FileRead read = ReadWholeFile(files[0].c_str(), text, kMaxEncryptedFileSize - 12); !read) {
      return Fail(files[0] + ": cannot read: " + read.reason());
    }
    // Parsed only as a test: the file receives the text as it was read, not a rewritten form of
    // config. Testing first leaves an existing file untouched when the text is rejected.
    OConfig config;
    if (config.Parse(text) != 0) return Fail(files[0] + ": not a valid configuration text; nothing written");
    if (!WriteEncryptedFile(sealed.c_str(), text, key->text)) return Fail(sealed + ": cannot write");
    return 0;
  }

  std::string text;
  std::string error;
  if (!ReadSealed(sealed, *key, text, error)) return Fail(error);
  if (check) {
    OConfig config;
    // The game keeps such a file aside as damaged: a text it would read only in part.
    if (config.Parse(text) != 0) return Fail(sealed + ": damaged: it deciphers, but its text does not read to its end");
    std::printf("%s: ok, %zu keys, %zu bytes of text\n", sealed.c_str(), config.Values().size(), text.size());
    return 0;
  }
  // The text is not parsed here, so one that check reports as damaged can still be taken out and
  // edited.
  if (fileCount == 2) {
    if (!WriteFileAtomically(files[1].c_str(), text)) return Fail(files[1] + ": cannot write");
    return 0;
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : Fail("cannot write to stdout");
}
