// Our cipher beside OpenSSL's Blowfish over the same buffers in one run.
// Before measuring, the two are checked to agree (with each 4-byte half
// byte-reversed, as our blocks read their halves little-endian).

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/blowfish.h"

namespace {

// One key for every run, set up the same way in both ciphers so that their outputs can be compared
// byte for byte.
const std::string kKey = "Q7m2Xc9LpT4vR8nB1sK6yW3eH5jD0aZf";

// Seeded with a fixed 42, so every call of the same length returns the same bytes, and the
// cross-check and the benchmarks see repeatable input.
std::vector<unsigned char> RandomBytes(std::size_t n) {
  std::mt19937 random(42);
  std::vector<unsigned char> bytes(n);
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

// Reverses the byte order inside each 4-byte half of an 8-byte block: bytes 0 1 2 3 4 5 6 7 become
// 3 2 1 0 7 6 5 4.
void ReverseHalves(unsigned char* block) {
  std::swap(block[0], block[3]);
  std::swap(block[1], block[2]);
  std::swap(block[4], block[7]);
  std::swap(block[5], block[6]);
}

void CrossCheckWithOpenSsl() {
  std::vector<unsigned char> plain = RandomBytes(4096);
  std::vector<unsigned char> ours(plain.size());
  ctimer::CBlowFish cipher;
  cipher.Initialize(kKey);
  cipher.Encode(plain.data(), ours.data(), plain.size());

  BF_KEY key;
  BF_set_key(&key, static_cast<int>(kKey.size()), reinterpret_cast<const unsigned char*>(kKey.data()));
  for (std::size_t i = 0; i < plain.size(); i += 8) {
    unsigned char block[8];
    std::copy(plain.begin() + i, plain.begin() + i + 8, block);
    // The block is turned into OpenSSL's byte order, encrypted, then turned back, so it can be
    // compared with ours in our order.
    ReverseHalves(block);
    BF_ecb_encrypt(block, block, &key, BF_ENCRYPT);
    ReverseHalves(block);
    // The first differing block ends the program with status 1 before any timing; 4096 bytes give
    // 512 blocks to compare.
    if (!std::equal(block, block + 8, ours.begin() + i)) {
      std::fprintf(stderr, "cipher differs from OpenSSL at block %zu\n", i / 8);
      std::exit(1);
    }
  }
}

void OursEncode(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<unsigned char> data = RandomBytes(n);
  ctimer::CBlowFish cipher;
  cipher.Initialize(kKey);
  for (auto _ : state) {
    // Encodes in place, so each pass encrypts the previous pass's output while the amount of work
    // stays at n bytes.
    cipher.Encode(data.data(), data.data(), n);
    benchmark::DoNotOptimize(data.data());
    benchmark::ClobberMemory();
  }
  // Throughput: for example, 1000 passes over 65536 bytes report 65,536,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void OpenSslEncode(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<unsigned char> data = RandomBytes(n);
  BF_KEY key;
  BF_set_key(&key, static_cast<int>(kKey.size()), reinterpret_cast<const unsigned char*>(kKey.data()));
  for (auto _ : state) {
    // OpenSSL is called once per 8-byte block; both sizes below are multiples of 8.
    for (std::size_t i = 0; i < n; i += 8) BF_ecb_encrypt(data.data() + i, data.data() + i, &key, BF_ENCRYPT);
    benchmark::DoNotOptimize(data.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void OursKeySetup(benchmark::State& state) {
  ctimer::CBlowFish cipher;
  for (auto _ : state) {
    cipher.Initialize(kKey);
    benchmark::ClobberMemory();
  }
}

void OpenSslKeySetup(benchmark::State& state) {
  BF_KEY key;
  for (auto _ : state) {
    BF_set_key(&key, static_cast<int>(kKey.size()), reinterpret_cast<const unsigned char*>(kKey.data()));
    benchmark::DoNotOptimize(&key);
    benchmark::ClobberMemory();
  }
}

// 64 << 10 is 65536 bytes and 1 << 20 is 1048576 bytes.
BENCHMARK(OursEncode)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(OpenSslEncode)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(OursKeySetup);
BENCHMARK(OpenSslKeySetup);

}  // namespace

int main(int argc, char** argv) {
  CrossCheckWithOpenSsl();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
