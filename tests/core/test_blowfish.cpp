/*
 * Tests the block cipher class, its two digest helpers and its file helpers. Known-answer vectors
 * are checked twice. The word-level EncipherBlock/DecipherBlock pair takes big-endian words. The
 * byte-level Encode/Decode pair reads each 4-byte half little-endian, so its blocks are compared
 * with each half reversed. Other tests fix zero padding to whole 8-byte blocks, in-place use, the
 * 72-byte key limit, rekeying, the exact makeup of FileDigest and SupervisorDigest, and how
 * EncryptToFile and DecryptFile fail. A fixture gives each file test its own temporary folder and
 * restores its permissions before removing it.
 */
#include "core/blowfish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ctimer {
namespace {

using Bytes = std::vector<unsigned char>;

// Takes two hex digits per byte. The i + 1 < size condition drops a trailing odd digit, so "F0E"
// gives the single byte 0xF0, and empty text gives no bytes.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// The published vectors read each half big-endian; this cipher reads them
// little-endian, so their bytes are reversed within each half.
Bytes ReverseHalves(Bytes block) {
  // Expects exactly 8 bytes and reverses each half on its own, so 01 02 03 04 05 06 07 08 becomes
  // 04 03 02 01 08 07 06 05.
  std::reverse(block.begin(), block.begin() + 4);
  std::reverse(block.begin() + 4, block.end());
  return block;
}

// Puts the first byte in the top bits: 0x12 0x34 0x56 0x78 gives 0x12345678. The bytes from at to
// at + 3 must exist in b.
std::uint32_t BigEndianWord(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// One known-answer case as hex text. The key may have any even number of digits, while plain and
// cipher are always 8 bytes.
struct Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Eric Young's set, including keys of 1 to 3 and 24 bytes for the cycling
// of the key schedule.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
    {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

// Each vector must hold on both paths with the same key schedule set by Initialize. Encode and
// Decode must also report 8 bytes written.
TEST(CBlowFish, publishedVectors_holdForBlocksAndForReversedBytes) {
  for (const auto& v : kVectors) {
    SCOPED_TRACE(std::string(v.key) + " / " + v.plain);
    const Bytes key = FromHex(v.key);
    const Bytes plain = FromHex(v.plain);
    const Bytes cipher = FromHex(v.cipher);
    CBlowFish bf;
    bf.Initialize(key.data(), key.size());

    // The words are built big-endian to match the hex text, so EncipherBlock is checked without
    // any byte order of its own.
    std::uint32_t left = BigEndianWord(plain, 0);
    std::uint32_t right = BigEndianWord(plain, 4);
    bf.EncipherBlock(left, right);
    EXPECT_EQ(left, BigEndianWord(cipher, 0));
    EXPECT_EQ(right, BigEndianWord(cipher, 4));
    bf.DecipherBlock(left, right);
    EXPECT_EQ(left, BigEndianWord(plain, 0));
    EXPECT_EQ(right, BigEndianWord(plain, 4));

    // The byte path gets the same block with each half reversed and must give the cipher reversed
    // the same way.
    const Bytes in = ReverseHalves(plain);
    Bytes out(8);
    EXPECT_EQ(bf.Encode(in.data(), out.data(), in.size()), 8u);
    EXPECT_EQ(out, ReverseHalves(cipher));
    Bytes back(8);
    EXPECT_EQ(bf.Decode(out.data(), back.data(), out.size()), 8u);
    EXPECT_EQ(back, in);
  }
}

// OutputLength rounds up to a multiple of 8, so 9 gives 16 and 1023 gives 1024. 0 stays 0, meaning
// empty input yields no block at all.
TEST(CBlowFish, outputLength_roundsUpToWholeBlocks) {
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}, {1023, 1024}};
  for (const auto& [n, expected] : cases) EXPECT_EQ(CBlowFish::OutputLength(n), expected) << n;
}

TEST(CBlowFish, encodeOfFiveBytes_isTheBlockPaddedWithZeros) {
  CBlowFish bf;
  bf.Initialize("secret");
  const unsigned char five[5] = {'a', 'b', 'c', 'd', 'e'};
  const unsigned char padded[8] = {'a', 'b', 'c', 'd', 'e', 0, 0, 0};

  // Guard bytes after the output show that nothing beyond 8 bytes is written.
  unsigned char out[10];
  std::fill(std::begin(out), std::end(out), 0xAA);
  EXPECT_EQ(bf.Encode(five, out, 5), 8u);
  EXPECT_EQ(out[8], 0xAA);
  EXPECT_EQ(out[9], 0xAA);

  unsigned char whole[8];
  // Encoding the block already padded with zeros must give the same output, so the three missing
  // bytes count as zero.
  bf.Encode(padded, whole, 8);
  EXPECT_TRUE(std::equal(whole, whole + 8, out));

  unsigned char again[8];
  // A repeated encode of the same input gives the same bytes, so no state carries over from one
  // call to the next.
  bf.Encode(five, again, 5);
  EXPECT_TRUE(std::equal(again, again + 8, out));

  unsigned char back[8];
  // Decode gives back the zero-padded block. The original length of 5 cannot be recovered from the
  // output.
  EXPECT_EQ(bf.Decode(out, back, 8), 8u);
  EXPECT_TRUE(std::equal(back, back + 8, padded));
}

TEST(CBlowFish, encodeThenDecode_roundTripsInPlaceAndApart) {
  // A fixed seed keeps the random plaintext the same on every run.
  std::mt19937 random(7);
  CBlowFish bf;
  bf.Initialize("k");
  for (std::size_t n : {1u, 8u, 13u, 64u, 1001u}) {
    SCOPED_TRACE(n);
    Bytes plain(n);
    for (auto& b : plain) b = static_cast<unsigned char>(random());
    Bytes padded = plain;
    padded.resize(CBlowFish::OutputLength(n), 0);

    Bytes apart(padded.size());
    bf.Encode(plain.data(), apart.data(), n);
    // The output must differ from the padded plaintext, so a copy with no encryption would not
    // pass.
    EXPECT_NE(apart, padded);

    Bytes inPlace = plain;
    // The 0x55 filler shows that in-place Encode writes the zero padding itself instead of relying
    // on the buffer's contents.
    inPlace.resize(CBlowFish::OutputLength(n), 0x55);  // padding room, not yet zero
    EXPECT_EQ(bf.Encode(inPlace.data(), inPlace.data(), n), padded.size());
    EXPECT_EQ(inPlace, apart);

    // Decoding in place must restore the plaintext followed by its zero padding.
    EXPECT_EQ(bf.Decode(inPlace.data(), inPlace.data(), inPlace.size()), padded.size());
    EXPECT_EQ(inPlace, padded);
  }
}

TEST(CBlowFish, decode_leavesOutATrailingPartialBlock) {
  CBlowFish bf;
  bf.Initialize("k");
  Bytes data(12, 0x11);
  Bytes out(12, 0xEE);
  // Of 12 bytes only the first whole block is decoded, so 8 is returned and bytes 8 to 11 keep
  // their 0xEE filler.
  EXPECT_EQ(bf.Decode(data.data(), out.data(), data.size()), 8u);
  EXPECT_EQ(Bytes(out.begin() + 8, out.end()), Bytes(4, 0xEE));
}

// The key holds 72 distinct printable characters, '!' to 'h'. Extra bytes change nothing, while
// dropping or changing the 72nd byte does, so exactly the first 72 bytes count.
TEST(CBlowFish, keyBytesAfterThe72nd_haveNoEffect) {
  std::string key(72, '\0');
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>('!' + i);
  const unsigned char plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  auto encode = [&](const std::string& k) {
    CBlowFish bf;
    bf.Initialize(k);
    Bytes out(8);
    bf.Encode(plain, out.data(), 8);
    return out;
  };
  const Bytes base = encode(key);
  EXPECT_EQ(encode(key + "more bytes that are ignored"), base);
  EXPECT_NE(encode(key.substr(0, 71)), base);
  std::string changed = key;
  changed[71] ^= 1;
  EXPECT_NE(encode(changed), base);
}

// A second Initialize must give the same output as a fresh object keyed once, so no trace of the
// earlier key stays.
TEST(CBlowFish, reinitialising_replacesThePreviousKey) {
  const unsigned char plain[8] = {};
  CBlowFish fresh;
  fresh.Initialize("second");
  Bytes expected(8);
  fresh.Encode(plain, expected.data(), 8);

  CBlowFish reused;
  reused.Initialize("first");
  reused.Initialize("second");
  Bytes out(8);
  reused.Encode(plain, out.data(), 8);
  EXPECT_EQ(out, expected);
}

// An empty string also counts as hex here.
bool IsLowercaseHex(const std::string& s) {
  return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// FileDigest gives two hex digits per byte of padded output: 1 or 8 characters give 16, 9 give 32
// and 64 give 128, while empty text gives an empty digest.
TEST(FileDigest, lengthEmptinessAndHex) {
  const CipherKeys keys;
  EXPECT_EQ(FileDigest("", keys.fixedKey), "");
  const std::pair<std::string, std::size_t> cases[] = {
      {"a", 16}, {std::string(8, 'x'), 16}, {std::string(9, 'x'), 32}, {std::string(64, 'f'), 128}};
  for (const auto& [text, length] : cases) {
    const std::string digest = FileDigest(text, keys.fixedKey);
    EXPECT_EQ(digest.size(), length) << text;
    EXPECT_TRUE(IsLowercaseHex(digest)) << digest;
  }
}

TEST(FileDigest, isDeterministicAndDependsOnTextAndKey) {
  const CipherKeys keys;
  const std::string text(64, 'c');
  const std::string digest = FileDigest(text, keys.fixedKey);
  EXPECT_EQ(FileDigest(text, keys.fixedKey), digest);
  // Changing only the last character of the text must change the digest.
  EXPECT_NE(FileDigest(std::string(63, 'c') + "d", keys.fixedKey), digest);
  EXPECT_NE(FileDigest(text, "another fixed key of 32 letters!"), digest);
}

// Spells out FileDigest exactly: the key is fixedKey plus one zero byte, the text is encoded with
// zero padding, and each output byte becomes two lowercase hex digits.
TEST(FileDigest, usesTheFixedKeyWithOneZeroByteAsKey) {
  const CipherKeys keys;
  std::string key = keys.fixedKey;
  // The zero byte is appended explicitly, so the string passed to Initialize is one byte longer
  // than fixedKey.
  key.push_back('\0');
  CBlowFish bf;
  bf.Initialize(key);
  const unsigned char text[3] = {'a', 'b', 'c'};
  unsigned char out[8];
  bf.Encode(text, out, 3);
  char hex[17];
  // A size of 3 leaves room for two digits and a terminator. The final terminator lands in
  // hex[16], which is why the buffer holds 17.
  for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02x", out[i]);
  EXPECT_EQ(FileDigest("abc", keys.fixedKey), std::string(hex, 16));
}

// The digest is always 64 hex digits, for a password of 1, 6 or 100 characters, and it is
// case-sensitive.
TEST(SupervisorDigest, lengthEmptinessDeterminismAndHex) {
  const CipherKeys keys;
  EXPECT_EQ(SupervisorDigest("", keys.fixedKey), "");
  for (const std::string& password : {std::string("a"), std::string("secret"), std::string(100, 'p')}) {
    const std::string digest = SupervisorDigest(password, keys.fixedKey);
    EXPECT_EQ(digest.size(), 64u) << password;
    EXPECT_TRUE(IsLowercaseHex(digest)) << digest;
    EXPECT_EQ(SupervisorDigest(password, keys.fixedKey), digest);
  }
  EXPECT_NE(SupervisorDigest("secret", keys.fixedKey), SupervisorDigest("Secret", keys.fixedKey));
}

// Spells out SupervisorDigest exactly: the password is the key, and the first 32 bytes of fixedKey
// are encoded into 32 bytes, then written as 64 hex digits.
TEST(SupervisorDigest, enciphersTheFixedKeyWithThePassword) {
  const CipherKeys keys;
  CBlowFish bf;
  bf.Initialize("pw");
  unsigned char out[32];
  // Reads 32 bytes of fixedKey, which assumes it holds at least that many.
  bf.Encode(reinterpret_cast<const unsigned char*>(keys.fixedKey.data()), out, 32);
  char hex[65];
  for (int i = 0; i < 32; ++i) std::snprintf(hex + 2 * i, 3, "%02x", out[i]);
  EXPECT_EQ(SupervisorDigest("pw", keys.fixedKey), std::string(hex, 64));
}

class CipherFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps separate runs from sharing a folder.
    m_folder = std::filesystem::temp_directory_path() /
               ("ctimer_blowfish_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ignored;
    // One test leaves the folder read-only, so owner rights are restored first. Errors go into the
    // error_code so TearDown never throws.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_folder, ignored);
  }
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Gives an empty string when the file cannot be opened.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path m_folder;
};

TEST_F(CipherFiles, encryptThenDecrypt_givesTheDataPaddedToWholeBlocks) {
  const std::string path = Path("month.ctf");
  std::string data = "<?xml version=\"1.0\"?><table/>";
  // The trailing zero byte is part of the data, so the string carries it as a real character.
  data.push_back('\0');
  ASSERT_TRUE(CBlowFish::EncryptToFile(data, path, "p"));

  const std::string onDisk = Read(path);
  // The file is exactly the padded ciphertext, with no header and no stored length.
  EXPECT_EQ(onDisk.size(), CBlowFish::OutputLength(data.size()));
  EXPECT_EQ(onDisk.find("xml"), std::string::npos);

  std::string plain;
  ASSERT_TRUE(CBlowFish::DecryptFile(path, "p", plain));
  std::string padded = data;
  // DecryptFile returns the data together with its zero padding, so the caller must trim it.
  padded.resize(CBlowFish::OutputLength(data.size()), '\0');
  EXPECT_EQ(plain, padded);

  ASSERT_TRUE(CBlowFish::DecryptFile(path, "q", plain));  // a wrong key is not detected here
  EXPECT_NE(plain, padded);
}

TEST_F(CipherFiles, keyText_endsAtItsFirstZeroByte) {
  const std::string path = Path("month.ctf");
  // The key given is "pass\0word", 9 bytes long. Decrypting with "pass" still works, which shows
  // only the text before the zero counts. "content!" is exactly one block, so no padding appears.
  ASSERT_TRUE(CBlowFish::EncryptToFile("content!", path, std::string_view("pass\0word", 9)));
  std::string plain;
  ASSERT_TRUE(CBlowFish::DecryptFile(path, "pass", plain));
  EXPECT_EQ(plain, "content!");
}

TEST_F(CipherFiles, decrypt_failsForMissingEmptyAndPartialBlockFiles) {
  std::string plain = "stale";
  EXPECT_FALSE(CBlowFish::DecryptFile(Path("missing.ctf"), "p", plain));
  // On failure the output string is cleared, not left holding its earlier value.
  EXPECT_TRUE(plain.empty());

  Write(Path("empty.ctf"), "");
  EXPECT_FALSE(CBlowFish::DecryptFile(Path("empty.ctf"), "p", plain));

  // A protected file extended by a few bytes must not read as the original.
  const std::string path = Path("extended.ctf");
  ASSERT_TRUE(CBlowFish::EncryptToFile("sixteen bytes ok", path, "p"));
  // 16 bytes of ciphertext plus 3 make 19, which is not a multiple of 8.
  Write(path, Read(path) + "xyz");
  EXPECT_FALSE(CBlowFish::DecryptFile(path, "p", plain));
  EXPECT_TRUE(plain.empty());

  // A folder given as the path also makes the call fail.
  EXPECT_FALSE(CBlowFish::DecryptFile(m_folder.string(), "p", plain));  // a folder
}

TEST_F(CipherFiles, failedWrite_keepsTheOldFile) {
  const std::string path = Path("month.ctf");
  Write(path, "old content");

  EXPECT_FALSE(CBlowFish::EncryptToFile("new", Path("no such folder/month.ctf"), "p"));
  EXPECT_FALSE(CBlowFish::EncryptToFile("new", m_folder.string(), "p"));  // target is a folder

  // Leaves the owner read and execute rights only, so no new file can be created in the folder.
  std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool folderIsLocked = !std::ofstream(Path("probe")).is_open();  // root ignores permissions
  if (folderIsLocked) {
    EXPECT_FALSE(CBlowFish::EncryptToFile("new", path, "p"));
  }
  // Write rights come back before the check so later steps and TearDown can work normally.
  std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
  // None of the failed calls may have changed or removed the existing file.
  EXPECT_EQ(Read(path), "old content");
}

}  // namespace
}  // namespace ctimer
