#pragma once
// Blowfish (64-bit blocks, 16 rounds) in ECB mode with little-endian block
// halves, and the two digests built on it.

#include <cstdint>
#include <string>
#include <string_view>

namespace ctimer {

// The two cipher configuration values. They are settings whose defaults are
// the same in every installation, so protected files travel between them.
struct CipherKeys {
  std::string fixedKey = "Q7m2Xc9LpT4vR8nB1sK6yW3eH5jD0aZf";
  std::string defaultFileKey = "Kvtmr";
};

class CBlowFish {
 public:
  CBlowFish();
  ~CBlowFish();
  CBlowFish(const CBlowFish&) = delete;
  CBlowFish& operator=(const CBlowFish&) = delete;

  void Initialize(const unsigned char* key, std::size_t length);
  void Initialize(std::string_view key) {
    Initialize(reinterpret_cast<const unsigned char*>(key.data()), key.size());
  }
  void EncipherBlock(std::uint32_t& left, std::uint32_t& right) const;
  void DecipherBlock(std::uint32_t& left, std::uint32_t& right) const;

  static std::size_t OutputLength(std::size_t n) { return (n + 7) / 8 * 8; }
  // Output must have room for OutputLength(n) bytes; in and out may alias.
  std::size_t Encode(const unsigned char* in, unsigned char* out, std::size_t n) const;
  // n is a multiple of 8 (a trailing partial block is left out).
  std::size_t Decode(const unsigned char* in, unsigned char* out, std::size_t n) const;

  // Key: the text's bytes up to its first zero byte.
  static bool EncryptToFile(std::string_view data, const std::string& path, std::string_view key);
  static bool DecryptFile(const std::string& path, std::string_view key, std::string& plain);
  static bool DecryptBytes(std::string bytes, std::string_view key, std::string& plain);

 private:
  std::uint32_t F(std::uint32_t x) const;
  std::uint32_t* m_p;     // 18 subkeys
  std::uint32_t (*m_s)[256];  // 4 S-boxes
};

// Bytes of text enciphered with the fixed key plus one zero byte, as
// lowercase hex; empty text gives empty.
std::string FileDigest(std::string_view text, std::string_view fixedKey);
// The fixed key enciphered with the password, as 64 hex digits; empty
// password gives empty.
std::string SupervisorDigest(std::string_view password, std::string_view fixedKey);

}  // namespace ctimer
