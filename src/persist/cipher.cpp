// The game's DES block cipher, its block chaining with a length byte, and CRC-32/BZIP2.
#include "persist/cipher.h"

#include <array>
#include <cstring>
#include <random>

namespace {

// Tables of the DES standard; bit 1 is the most significant bit.
constexpr uint8_t kIp[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                             62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                             57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                             61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// Each run of six entries is four neighbouring bits of the half with the bit on either side,
// wrapping at the ends (32 before 1, 1 after 32), so half of the input bits appear twice.
constexpr uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr uint8_t kPc1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                              10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                              63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                              14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPc2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                              26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                              51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, the width of each key half, so both halves are back at their starting
// position after the sixteenth round.
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7,  2,  13, 12, 0, 5, 10, 3,  13, 4, 7,  15, 2,
     8,  14, 12, 0,  1,  10, 6,  9,  11, 5,  0,  14, 7,  11, 10, 4, 13, 1,  5, 8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7,  0,  9,  3,  4,
     6,  10, 2,  8,  5,  14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12,
     5,  10, 14, 7,  1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2,  8,  5,  11, 12, 4,  15, 13, 8,  11, 5,  6,  15,
     0,  3,  4,  7,  2,  12, 1,  10, 14, 9,  10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14,
     5,  2,  8,  4,  3,  15, 0,  6,  10, 1,  13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5,  0,  15, 10, 3,  9,  8,  6,  4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0,  14, 11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,  13, 0,  11, 7,  4,  9,
     1,  10, 14, 3,  5,  12, 2,  15, 8,  6,  1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,
     0,  5,  9,  2,  6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
     7,  4,  12, 5,  6,  11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
     15, 3,  5,  8,  2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Output bit j (1-based, most significant first, out of outBits) is input bit table[j-1] of inBits.
uint64_t Permute(uint64_t in, int inBits, const uint8_t* table, int outBits) {
  uint64_t out = 0;
  for (int j = 0; j < outBits; ++j) {
    // Bits are numbered from the top, hence the subtraction: with 64 input bits, an entry of 58
    // shifts by 6. The first bit taken is pushed up by the later ones and ends as the most
    // significant.
    out = (out << 1) | ((in >> (inBits - table[j])) & 1u);
  }
  return out;
}

// Byte-wise lookup tables for the fixed permutations, and the S-boxes merged with P, built once.
struct Tables {
  uint64_t ip[8][256];
  uint64_t fp[8][256];
  uint64_t expansion[4][256];
  uint32_t sp[8][64];

  Tables() {
    uint8_t fpTable[64];
    // Inverts the table: kIp[0] is 58, so output bit 1 comes from input bit 58, and the inverse
    // sets fpTable[57] to 1 to send it back.
    for (int i = 0; i < 64; ++i) fpTable[kIp[i] - 1] = static_cast<uint8_t>(i + 1);
    for (int b = 0; b < 8; ++b) {
      for (int v = 0; v < 256; ++v) {
        // Each entry is the permuted image of one byte with all other bits zero. Every output bit
        // depends on a single input bit, so ORing the entries of a block's bytes gives the
        // permutation of the whole block. This holds for the expansion too, although it repeats
        // bits.
        uint64_t in = static_cast<uint64_t>(v) << (56 - 8 * b);
        ip[b][v] = Permute(in, 64, kIp, 64);
        fp[b][v] = Permute(in, 64, fpTable, 64);
      }
    }
    for (int b = 0; b < 4; ++b) {
      for (int v = 0; v < 256; ++v) {
        expansion[b][v] = Permute(static_cast<uint64_t>(v) << (24 - 8 * b), 32, kExpansion, 48);
      }
    }
    for (int s = 0; s < 8; ++s) {
      for (int v = 0; v < 64; ++v) {
        // The outer two of the six bits choose the row and the inner four the column. For v = 45
        // (101101) the row is 3 and the column 6, so the first box gives entry 54, which is 1.
        int row = ((v >> 4) & 2) | (v & 1);
        int col = (v >> 1) & 15;
        // Each box's four bits go to their own place in the word, the first box's at the top,
        // before P is applied. The eight results therefore never overlap, and Feistel can simply
        // OR them.
        uint64_t sOut = static_cast<uint64_t>(kSBoxes[s][row * 16 + col]) << (28 - 4 * s);
        sp[s][v] = static_cast<uint32_t>(Permute(sOut, 32, kP, 32));
      }
    }
  }
};

const Tables& tables() {
  // Built on the first call; the language makes other threads that arrive meanwhile wait until it
  // is complete.
  static const Tables t;
  return t;
}

uint64_t ByBytes(const uint64_t (*lookup)[256], int bytes, uint64_t value) {
  uint64_t out = 0;
  // Byte 0 is the most significant one, matching how the tables were filled: for a four-byte half
  // the shifts run 24, 16, 8, 0.
  for (int b = 0; b < bytes; ++b) out |= lookup[b][(value >> (8 * (bytes - 1 - b))) & 0xFF];
  return out;
}

uint32_t Feistel(uint32_t half, uint64_t subkey) {
  const Tables& t = tables();
  uint64_t e = ByBytes(t.expansion, 4, half) ^ subkey;
  uint32_t out = 0;
  // Cuts the 48 bits into eight groups of six from the top, with shifts from 42 down to 0, one for
  // each box.
  for (int s = 0; s < 8; ++s) out |= t.sp[s][(e >> (42 - 6 * s)) & 63];
  return out;
}

uint32_t ByteSwap(uint32_t v) { return __builtin_bswap32(v); }

uint64_t LoadBlock(const uint8_t in[8]) {
  uint64_t v = 0;
  // Puts in[0] at the top whatever the machine's own byte order, so that bit 1 of the tables is
  // the high bit of the first byte.
  for (int i = 0; i < 8; ++i) v = (v << 8) | in[i];
  return v;
}

void StoreBlock(uint64_t v, uint8_t out[8]) {
  for (int i = 7; i >= 0; --i) {
    out[i] = static_cast<uint8_t>(v);
    v >>= 8;
  }
}

// Filler bytes of a text that fills its blocks exactly; their values never matter to a reader.
uint8_t FillerByte() {
  static std::minstd_rand generator{std::random_device{}()};
  return static_cast<uint8_t>(generator() >> 8);
}

std::array<uint8_t, 8> KeyBytes(const char* key) {
  std::array<uint8_t, 8> bytes{};
  // The null test comes before the indexing, and the loop stops at the terminator, so nothing is
  // read past the end of a short key.
  for (int i = 0; i < 8 && key != nullptr && key[i] != '\0'; ++i) bytes[i] = static_cast<uint8_t>(key[i]);
  return bytes;
}

}  // namespace

DesBlockCipher::DesBlockCipher(const char* key, DesByteOrder order)
    : DesBlockCipher(KeyBytes(key).data(), order) {}

DesBlockCipher::DesBlockCipher(const uint8_t key[8], DesByteOrder order) : order_(order) {
  // kPc1 lists no multiple of 8, so the lowest bit of every key byte is dropped: keys that differ
  // only there give the same subkeys.
  uint64_t cd = Permute(LoadBlock(key), 64, kPc1, 56);
  uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFF;
  uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFF;
  for (int round = 0; round < 16; ++round) {
    for (int s = 0; s < kShifts[round]; ++s) {
      // Rotates within 28 bits: the shift by 27 brings the top bit round to the bottom, and the
      // mask removes its copy from bit 28.
      c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
      d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
    }
    subkeys_[round] = Permute((static_cast<uint64_t>(c) << 28) | d, 56, kPc2, 48);
  }
}

uint64_t DesBlockCipher::InitialPermutation(uint64_t block) { return ByBytes(tables().ip, 8, block); }

uint64_t DesBlockCipher::FinalPermutation(uint64_t block) { return ByBytes(tables().fp, 8, block); }

uint64_t DesBlockCipher::Crypt(uint64_t block, bool decipher) const {
  const bool game = order_ == DesByteOrder::kGame;
  uint64_t x = InitialPermutation(block);
  uint32_t left = static_cast<uint32_t>(x >> 32);
  uint32_t right = static_cast<uint32_t>(x);
  if (game) {
    // Reverses the bytes of each half, 0x01020304 becoming 0x04030201. The same swap after the
    // rounds undoes it, so deciphering stays the exact inverse; the subkeys are the same in both
    // orders.
    left = ByteSwap(left);
    right = ByteSwap(right);
  }
  for (int round = 0; round < 16; ++round) {
    // Deciphering runs the same rounds with the subkeys taken last to first.
    uint32_t next = left ^ Feistel(right, subkeys_[decipher ? 15 - round : round]);
    left = right;
    right = next;
  }
  if (game) {
    left = ByteSwap(left);
    right = ByteSwap(right);
  }
  // The right half goes on top, cancelling the exchange of the last round. Without this, running
  // the rounds with reversed subkeys would not restore the block.
  return FinalPermutation((static_cast<uint64_t>(right) << 32) | left);
}

void DesBlockCipher::EncipherBlock(const uint8_t in[8], uint8_t out[8]) const {
  // The whole input is loaded before any output is stored, so in and out may be the same array.
  StoreBlock(Crypt(LoadBlock(in), false), out);
}

void DesBlockCipher::DecipherBlock(const uint8_t in[8], uint8_t out[8]) const {
  StoreBlock(Crypt(LoadBlock(in), true), out);
}

int32_t EncipherBuffer(const uint8_t* source, int32_t count, uint8_t* destination, int32_t capacity,
                       const char* key) {
  // The upper limit keeps the length computed below, at most count + 8, from overflowing.
  if (count < 0 || count > INT32_MAX - 8) return -1;
  const int32_t rest = count % 8;
  // There is always a last block with room for the length byte: 13 bytes become 16, 16 become 24
  // and 0 become 8.
  const int32_t length = count - rest + 8;
  // A caller can pass a capacity of 0 to learn the size needed, since neither buffer is touched
  // before this return.
  if (capacity < length) return length;

  const DesBlockCipher cipher(key);
  uint8_t chain[8] = {};
  uint8_t block[8] = {};
  auto encipher = [&](int32_t offset) {
    for (int i = 0; i < 8; ++i) block[i] ^= chain[i];
    // The result goes straight into chain, ready to be mixed into the next block. Afterwards block
    // holds the mixed bytes, no longer the plain text.
    cipher.EncipherBlock(block, chain);
    std::memcpy(destination + offset, chain, 8);
  };
  for (int32_t offset = 0; offset < count; offset += 8) {
    const int32_t n = count - offset < 8 ? count - offset : 8;
    std::memcpy(block, source + offset, n);
    // A partial block has at most 7 bytes, so its last byte is always free for the count: for 13
    // bytes the second block gets 5. Bytes between the text and the count keep what was in the
    // block before, and the reader drops them by that count.
    if (n < 8) block[7] = static_cast<uint8_t>(n);
    encipher(offset);
  }
  // Also taken for an empty text, whose only block is this one. The filler differs from call to
  // call, so equal texts can give different last blocks.
  if (rest == 0) {
    for (int i = 0; i < 7; ++i) block[i] = FillerByte();
    block[7] = 0;
    encipher(count);
  }
  return length;
}

int32_t DecipherBuffer(const uint8_t* source, int32_t count, uint8_t* destination, int32_t capacity,
                       const char* key) {
  // Up to seven bytes after the last whole block are ignored, and a negative count is treated as
  // none.
  const int32_t whole = count < 0 ? 0 : count - count % 8;
  if (whole < 8) return 0;
  if (capacity < whole) return -1;

  const DesBlockCipher cipher(key);
  uint8_t chain[8] = {};
  uint8_t plain[8];
  for (int32_t offset = 0; offset < whole; offset += 8) {
    cipher.DecipherBlock(source + offset, plain);
    for (int i = 0; i < 8; ++i) plain[i] ^= chain[i];
    // The enciphered block must be saved before the plain one is written, or deciphering in place
    // would chain with the wrong bytes.
    std::memcpy(chain, source + offset, 8);
    std::memcpy(destination + offset, plain, 8);
  }
  const uint8_t lengthByte = destination[whole - 1];
  // With 16 bytes and a length byte of 5 the result is 8 + 5 = 13; a length byte of 0 drops the
  // last block entirely. When this gives -1, the destination has already been overwritten.
  return lengthByte <= 7 ? whole - 8 + lengthByte : -1;
}

uint32_t Crc32(const uint8_t* data, int32_t count) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i << 24;
      // Advances one byte value through eight single-bit steps. For i = 1 the set bit reaches the
      // top after seven shifts, and the eighth leaves just the polynomial.
      for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  // The top byte of the running value, mixed with the next data byte, picks the entry that stands
  // for those eight steps. With no bytes the start value and the final xor cancel to 0.
  for (int32_t i = 0; i < count; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc ^ 0xFFFFFFFFu;
}
