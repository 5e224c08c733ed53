// Whole texts kept in enciphered, checksummed files (the definitions and the player's settings).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// No data file of the game comes near this; anything larger is not one of ours.
inline constexpr int32_t kMaxEncryptedFileSize = 16 * 1024 * 1024;

// Enciphers the text with the key and stores it with a checksum of the plain text. The file is replaced
// all at once: a failed write leaves the previous file as it was.
bool WriteEncryptedFile(const char* path, const std::string& text, const char* key);

// How reading a file went: true when it was read, otherwise why not, in words fit for a message.
struct FileRead {
  enum class Error {
    None,
    Missing,   // no file of that name
    Denied,    // there, but we may not read it
    NotAFile,  // a folder, a FIFO, a device: never waited on, never read
    TooLarge,  // larger than any file of ours
    Failed,    // the system could not read it (an I/O error, a bad path)
    Damaged,   // read, but does not decipher or fails its checksum
  };
  Error error = Error::None;

  explicit operator bool() const { return error == Error::None; }
  // "permission denied", "not a regular file", "too large", "damaged", ...
  const char* reason() const;
};

// Reads a file written by WriteEncryptedFile with the same key. A missing, damaged or foreign file, or a
// wrong key, gives its reason and leaves text unchanged.
FileRead ReadEncryptedFile(const char* path, std::string& text, const char* key);

// The bytes of such a file (empty for a text too large to store), and their reading back; the file
// operations above are these plus the disk.
std::string EncodeEncryptedFile(const std::string& text, const char* key);
bool DecodeEncryptedFile(const std::string& file, std::string& text, const char* key);

// Writes bytes to a temporary file of a name of its own beside path (path + kTemporarySuffix + six characters),
// renames it over path and syncs the folder, so that a kill or a power cut at any moment leaves the old file or
// the new one, and two programs writing at once never share a temporary file; false if any step failed.
inline constexpr const char* kTemporarySuffix = ".tmp-";
bool WriteFileAtomically(const char* path, const std::string& bytes);

// Writes bytes, as WriteFileAtomically does, to a file of a name no other file has: path, or when that is taken
// the same name numbered before its extension ("game.replay", "game-2.replay", "game-3.replay", ...). The name is
// claimed in the same step that puts the whole file there, so programs writing to one name at the same moment
// keep a file each and never replace one. The path written, or empty when nothing could be.
std::string WriteNewFile(const std::string& path, const std::string& bytes);

// Renames the file at from to the first of nameNumbered(1), nameNumbered(2), ... that no file holds, never over
// another (a hard link claims the name where the filesystem cannot rename without replacing). The name taken, or
// empty with errno saying why: ENOENT when from is gone, say because another program moved it first.
std::string RenameToFreeName(const std::string& from, const std::function<std::string(int32_t)>& nameNumbered);

// Reads a whole regular file of at most maxSize bytes into bytes, which is changed only when it was read. A FIFO
// or a device is refused without waiting on it, so no file named from outside can hold the game up.
FileRead ReadWholeFile(const char* path, std::string& bytes, int32_t maxSize);
