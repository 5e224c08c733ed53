// The block cipher against the DES standard's vectors, the game's byte order, the chained buffers and the checksum.
#include "persist/cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "build_keys.h"

namespace {

uint64_t Load(const uint8_t b[8]) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | b[i];
  return v;
}

void Store(uint64_t v, uint8_t b[8]) {
  for (int i = 7; i >= 0; --i, v >>= 8) b[i] = static_cast<uint8_t>(v);
}

uint64_t Block(const DesBlockCipher& c, uint64_t block, bool decipher) {
  uint8_t in[8], out[8];
  Store(block, in);
  if (decipher) {
    c.DecipherBlock(in, out);
  } else {
    c.EncipherBlock(in, out);
  }
  return Load(out);
}

DesBlockCipher Cipher(uint64_t key, DesByteOrder order) {
  uint8_t k[8];
  Store(key, k);
  return DesBlockCipher(k, order);
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(DesStandard, KnownAnswers) {
  struct Case { uint64_t key, plain, cipher; };
  const Case cases[] = {
      {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
      {0x0E329232EA6D0D73, 0x8787878787878787, 0x0000000000000000},
      {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},  // "Now is t"
      {0x0000000000000000, 0x0000000000000000, 0x8CA64DE9C1B123A7},
      {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x7359B2163E4EDC58},
      {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},  // variable plaintext
      {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},  // variable key
      {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x690F5B0D9A26939B},  // S-box tests
      {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0x7A389D10354BD271},
  };
  for (const Case& c : cases) {
    DesBlockCipher des = Cipher(c.key, DesByteOrder::kStandard);
    EXPECT_EQ(Block(des, c.plain, false), c.cipher) << std::hex << c.key;
    EXPECT_EQ(Block(des, c.cipher, true), c.plain) << std::hex << c.key;
  }
}

// Alternating encipher and decipher, each result the next key and block, exercises every table entry often.
TEST(DesStandard, IteratedChain) {
  uint64_t x = 0x9474B8E8C73BCA7D;
  for (int i = 0; i < 16; ++i) x = Block(Cipher(x, DesByteOrder::kStandard), x, i % 2 == 1);
  EXPECT_EQ(x, 0x1B1A2DDB4C642438u);
}

// Reading the halves little-endian is standard DES wrapped in the bit permutation that swaps the bytes of
// each half between the initial and final permutations.
TEST(DesGame, IsStandardDesBetweenTheByteSwaps) {
  auto swapHalves = [](uint64_t v) {
    uint64_t p = DesBlockCipher::InitialPermutation(v);
    uint64_t s = (uint64_t{__builtin_bswap32(static_cast<uint32_t>(p >> 32))} << 32) |
                 __builtin_bswap32(static_cast<uint32_t>(p));
    return DesBlockCipher::FinalPermutation(s);
  };
  for (uint64_t key : {0x133457799BBCDFF1ull, 0x4B5455564B545556ull}) {
    DesBlockCipher game = Cipher(key, DesByteOrder::kGame);
    DesBlockCipher standard = Cipher(key, DesByteOrder::kStandard);
    for (uint64_t plain : {0x0123456789ABCDEFull, 0ull, 0xFEDCBA9876543210ull}) {
      uint64_t enciphered = Block(game, plain, false);
      EXPECT_EQ(enciphered, swapHalves(Block(standard, swapHalves(plain), false)));
      EXPECT_NE(enciphered, Block(standard, plain, false));
      EXPECT_EQ(Block(game, enciphered, true), plain);
    }
  }
}

// Pinned outputs of the game's cipher, so that files written by earlier builds stay readable.
TEST(DesGame, FixedVectors) {
  EXPECT_EQ(Block(DesBlockCipher("TestKey1"), 0x0123456789ABCDEF, false), 0xDBF78AD7419B8ACFu);
  EXPECT_EQ(Block(Cipher(0x133457799BBCDFF1, DesByteOrder::kGame), 0x0123456789ABCDEF, false),
            0xAAB8408C1EB3AB9Eu);

  // Eleven bytes: a full block, then three bytes, filler and the length byte 3, chained.
  const std::vector<uint8_t> plain = Bytes("Hexorbia 2P");
  const std::vector<uint8_t> expected = {0x45, 0xEB, 0x07, 0x9F, 0xEB, 0x0D, 0xF2, 0x20,
                                         0x3A, 0xC1, 0x1B, 0xA8, 0x58, 0x42, 0x44, 0x6C};
  std::vector<uint8_t> sealed(16);
  ASSERT_EQ(EncipherBuffer(plain.data(), 11, sealed.data(), 16, "TestKey1"), 16);
  EXPECT_EQ(sealed, expected);
}

TEST(Crc32, Bzip2Check) {
  const std::vector<uint8_t> digits = Bytes("123456789");
  EXPECT_EQ(Crc32(digits.data(), 9), 0xFC891918u);
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(CipherBuffer, LengthsAndRoundTrips) {
  const std::string text = "game0.start_row_count=4\ngame0.multicolor=1\n";
  for (int32_t count : {0, 1, 7, 8, 9, 16, 43}) {
    std::vector<uint8_t> plain(text.begin(), text.begin() + count);
    const int32_t expected = count - count % 8 + 8;
    EXPECT_EQ(EncipherBuffer(plain.data(), count, nullptr, 0, kSettingsKey), expected) << count;
    std::vector<uint8_t> sealed(static_cast<size_t>(expected));
    ASSERT_EQ(EncipherBuffer(plain.data(), count, sealed.data(), expected, kSettingsKey), expected);
    std::vector<uint8_t> opened(static_cast<size_t>(expected));
    ASSERT_EQ(DecipherBuffer(sealed.data(), expected, opened.data(), expected, kSettingsKey), count);
    EXPECT_EQ(std::vector<uint8_t>(opened.begin(), opened.begin() + count), plain) << count;
  }
}

TEST(CipherBuffer, ShortInputAndCapacity) {
  uint8_t source[16] = {};
  uint8_t out[16] = {};
  EXPECT_EQ(DecipherBuffer(source, 7, out, 16, kPictureKey), 0);
  EXPECT_EQ(DecipherBuffer(source, 16, out, 15, kPictureKey), -1);
  EXPECT_EQ(EncipherBuffer(source, -1, out, 16, kPictureKey), -1);
  // Stray bytes after the last whole block are not deciphered.
  std::vector<uint8_t> sealed(8);
  ASSERT_EQ(EncipherBuffer(source, 5, sealed.data(), 8, kPictureKey), 8);
  sealed.push_back(0xAB);
  EXPECT_EQ(DecipherBuffer(sealed.data(), 9, out, 8, kPictureKey), 5);
}

// A length byte outside 0..7 only comes from data that is not ours; its length must not reach past the output.
TEST(CipherBuffer, ForeignLengthBytesAreRefused) {
  const DesBlockCipher cipher(kPictureKey);
  for (uint8_t lengthByte : {uint8_t{7}, uint8_t{8}, uint8_t{100}, uint8_t{0x80}, uint8_t{0xFD}}) {
    const uint8_t plain[8] = {1, 2, 3, 4, 5, 6, 7, lengthByte};
    uint8_t sealed[8], out[8];
    cipher.EncipherBlock(plain, sealed);  // the first block of a chain: zero starting vector
    EXPECT_EQ(DecipherBuffer(sealed, 8, out, 8, kPictureKey), lengthByte == 7 ? 7 : -1) << int{lengthByte};
  }
}

TEST(CipherBuffer, OnlyTheFirstEightKeyCharactersCount) {
  const std::vector<uint8_t> plain = Bytes("sixteen bytes!!!x");
  std::vector<uint8_t> a(24), b(24);
  EncipherBuffer(plain.data(), 17, a.data(), 24, "BoRiVaLeK");
  EncipherBuffer(plain.data(), 17, b.data(), 24, "BoRiVaLeZ");
  EXPECT_EQ(a, b);
  EncipherBuffer(plain.data(), 17, b.data(), 24, "BoRiVaLX");
  EXPECT_NE(a, b);
}
