// The block cipher of the game's data files and clip pictures, its chaining with a length byte, and the checksum.
#pragma once

#include <cstdint>

// The game's DES: the standard cipher except that the two halves entering and leaving the sixteen rounds
// are read and written least significant byte first. kStandard gives plain DES (used to prove the tables).
enum class DesByteOrder { kGame, kStandard };

class DesBlockCipher {
 public:
  // Takes the first eight characters of a key text (fewer are padded with zero bytes).
  DesBlockCipher(const char* key, DesByteOrder order = DesByteOrder::kGame);
  DesBlockCipher(const uint8_t key[8], DesByteOrder order);

  void EncipherBlock(const uint8_t in[8], uint8_t out[8]) const;
  void DecipherBlock(const uint8_t in[8], uint8_t out[8]) const;

  // The standard's initial permutation and its inverse on one block.
  static uint64_t InitialPermutation(uint64_t block);
  static uint64_t FinalPermutation(uint64_t block);

 private:
  uint64_t Crypt(uint64_t block, bool decipher) const;
  uint64_t subkeys_[16];
  DesByteOrder order_;
};

// Enciphers count bytes in chained blocks with a zero starting vector and a length byte in the last block.
// Returns the enciphered length (count rounded down to whole blocks, plus one block); writes nothing when
// capacity is smaller than that. A negative count gives -1.
int32_t EncipherBuffer(const uint8_t* source, int32_t count, uint8_t* destination, int32_t capacity,
                       const char* key);

// Deciphers the whole blocks of count bytes and returns the plain length that the last block's length byte
// gives. Fewer than eight bytes give 0. Returns -1, the data not being ours (or the key wrong), when the
// length byte is not 0..7, so that a length returned never reaches past the deciphered bytes; writes
// nothing and returns -1 when capacity is smaller than the whole blocks.
int32_t DecipherBuffer(const uint8_t* source, int32_t count, uint8_t* destination, int32_t capacity,
                       const char* key);

// CRC-32/BZIP2: polynomial 0x04C11DB7 most significant bit first, start and final xor 0xFFFFFFFF.
uint32_t Crc32(const uint8_t* data, int32_t count);
