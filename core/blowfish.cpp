#include "core/blowfish.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/file_io.h"

namespace ctimer {
namespace {

#include "core/blowfish_tables.inc"

constexpr std::size_t kSubkeys = 18;
constexpr std::size_t kRounds = 16;
constexpr std::size_t kBlock = 8;

std::uint32_t LoadLittleEndian(const unsigned char* b) {
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void StoreLittleEndian(std::uint32_t v, unsigned char* b) {
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
  b[2] = static_cast<unsigned char>(v >> 16);
  b[3] = static_cast<unsigned char>(v >> 24);
}

// Key texts of the file operations end at their first zero byte, as the
// files written by earlier versions expect.
std::string_view UpToFirstZero(std::string_view key) {
  return key.substr(0, std::min(key.find('\0'), key.size()));
}

std::string LowercaseHex(const unsigned char* bytes, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(2 * n, '0');
  for (std::size_t i = 0; i < n; ++i) {
    hex[2 * i] = kDigits[bytes[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

std::string EncodeToHex(const CBlowFish& cipher, std::string_view text) {
  std::string buffer(CBlowFish::OutputLength(text.size()), '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  cipher.Encode(bytes, bytes, text.size());
  return LowercaseHex(bytes, buffer.size());
}

}  // namespace

// Zero-filled until Initialize, so an uninitialised object is merely
// useless, never undefined.
CBlowFish::CBlowFish() : m_p(new std::uint32_t[kSubkeys]()), m_s(new std::uint32_t[4][256]()) {}

CBlowFish::~CBlowFish() {
  delete[] m_p;
  delete[] m_s;
}

void CBlowFish::Initialize(const unsigned char* key, std::size_t length) {
  std::copy(std::begin(kInitialP), std::end(kInitialP), m_p);
  for (std::size_t box = 0; box < 4; ++box)
    std::copy(std::begin(kInitialS[box]), std::end(kInitialS[box]), m_s[box]);

  // Callers never pass an empty key; should one arrive, the subkeys simply
  // stay unmixed instead of reading past the key.
  if (length > 0) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < kSubkeys; ++i) {
      std::uint32_t word = 0;
      for (int b = 0; b < 4; ++b) {
        word = word << 8 | key[k];
        k = k + 1 == length ? 0 : k + 1;
      }
      m_p[i] ^= word;
    }
  }

  std::uint32_t left = 0;
  std::uint32_t right = 0;
  for (std::size_t i = 0; i < kSubkeys; i += 2) {
    EncipherBlock(left, right);
    m_p[i] = left;
    m_p[i + 1] = right;
  }
  for (std::size_t box = 0; box < 4; ++box) {
    for (std::size_t i = 0; i < 256; i += 2) {
      EncipherBlock(left, right);
      m_s[box][i] = left;
      m_s[box][i + 1] = right;
    }
  }
}

std::uint32_t CBlowFish::F(std::uint32_t x) const {
  return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
}

void CBlowFish::EncipherBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  for (std::size_t i = 0; i < kRounds; i += 2) {
    l ^= m_p[i];
    r ^= F(l);
    r ^= m_p[i + 1];
    l ^= F(r);
  }
  left = r ^ m_p[17];
  right = l ^ m_p[16];
}

void CBlowFish::DecipherBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  for (std::size_t i = kRounds + 1; i > 1; i -= 2) {
    l ^= m_p[i];
    r ^= F(l);
    r ^= m_p[i - 1];
    l ^= F(r);
  }
  left = r ^ m_p[0];
  right = l ^ m_p[1];
}

std::size_t CBlowFish::Encode(const unsigned char* in, unsigned char* out, std::size_t n) const {
  const std::size_t whole = n / kBlock * kBlock;
  for (std::size_t i = 0; i < whole; i += kBlock) {
    std::uint32_t left = LoadLittleEndian(in + i);
    std::uint32_t right = LoadLittleEndian(in + i + 4);
    EncipherBlock(left, right);
    StoreLittleEndian(left, out + i);
    StoreLittleEndian(right, out + i + 4);
  }
  if (whole < n) {
    // Padded in a block of our own: the input may end right after its n
    // bytes, and the output may be the input.
    unsigned char last[kBlock] = {};
    std::memcpy(last, in + whole, n - whole);
    std::uint32_t left = LoadLittleEndian(last);
    std::uint32_t right = LoadLittleEndian(last + 4);
    EncipherBlock(left, right);
    StoreLittleEndian(left, out + whole);
    StoreLittleEndian(right, out + whole + 4);
  }
  return OutputLength(n);
}

std::size_t CBlowFish::Decode(const unsigned char* in, unsigned char* out, std::size_t n) const {
  // A trailing partial block has no plaintext; it is left out rather than
  // read past the end or turned into made-up bytes.
  const std::size_t whole = n / kBlock * kBlock;
  for (std::size_t i = 0; i < whole; i += kBlock) {
    std::uint32_t left = LoadLittleEndian(in + i);
    std::uint32_t right = LoadLittleEndian(in + i + 4);
    DecipherBlock(left, right);
    StoreLittleEndian(left, out + i);
    StoreLittleEndian(right, out + i + 4);
  }
  return whole;
}

bool CBlowFish::EncryptToFile(std::string_view data, const std::string& path, std::string_view key) {
  CBlowFish cipher;
  cipher.Initialize(UpToFirstZero(key));
  std::string cipherText(OutputLength(data.size()), '\0');
  std::memcpy(cipherText.data(), data.data(), data.size());
  auto* bytes = reinterpret_cast<unsigned char*>(cipherText.data());
  cipher.Encode(bytes, bytes, data.size());
  // Enciphered content is protected: never readable by others.
  return WriteFileAtomic(path, cipherText, WriteAccess::Private);
}

bool CBlowFish::DecryptFile(const std::string& path, std::string_view key, std::string& plain) {
  plain.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  return DecryptBytes(std::move(bytes), key, plain);
}

bool CBlowFish::DecryptBytes(std::string bytes, std::string_view key, std::string& plain) {
  plain.clear();
  if (bytes.empty()) return false;
  // Every enciphered file is whole blocks; any other length is a damaged
  // file, and dropping its tail could let a truncated or extended file pass
  // for a valid one.
  if (bytes.size() % kBlock != 0) return false;
  CBlowFish cipher;
  cipher.Initialize(UpToFirstZero(key));
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  cipher.Decode(data, data, bytes.size());
  plain = std::move(bytes);
  return true;
}

std::string FileDigest(std::string_view text, std::string_view fixedKey) {
  if (text.empty()) return {};
  // The key includes one zero byte after the fixed key text.
  std::string key(fixedKey);
  key.push_back('\0');
  CBlowFish cipher;
  cipher.Initialize(key);
  return EncodeToHex(cipher, text);
}

std::string SupervisorDigest(std::string_view password, std::string_view fixedKey) {
  if (password.empty()) return {};
  CBlowFish cipher;
  cipher.Initialize(password);
  return EncodeToHex(cipher, fixedKey);
}

}  // namespace ctimer
