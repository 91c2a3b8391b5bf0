// Reading the strings of an argument block sixteen bytes at once.
//
// An argument is a few bytes long, and a byte at a time each costs a test
// and a branch. One vector load brings in sixteen bytes: the argument, its
// NUL and whatever follows, which is then ignored. "WEEKNO\0" is found in
// one load and a few vector operations, whatever its letter case.
//
//   NulNear("2005\0...")              -> 4
//   NulNear(a text of 40 bytes)       -> kNoNulNear (the byte loop goes on)
//   FirstSixteen("weekNo\0...")       -> its bytes, length 6
//
// In a block whose size is known, the loads lie within it. In a block whose
// size the host does not give, they are aligned: an aligned group of
// sixteen bytes never crosses into another page, and memory is mapped a
// page at a time, so the group that holds a byte of the string exists; the
// next group is read only when the string reaches it. Such loads read past
// the string's end as the C library's own string functions do, and memory
// checkers (Valgrind's memcheck among them) take them as they take those.
// Each is written as one machine instruction, which the compiler and the
// sanitizers take as it is; the bytes past the NUL never reach an answer.
#ifndef KALENDRO_KEYWORDS_BLOCK_BYTES_H_
#define KALENDRO_KEYWORDS_BLOCK_BYTES_H_

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>
#define KALENDRO_BLOCK_BYTES 1
#endif

namespace kalendro {

#if defined(KALENDRO_BLOCK_BYTES)
// The sixteen bytes from `at`, which must be readable. The load is kept
// after every store before it, as the compiler cannot see what it reads.
inline __m128i LoadSixteenBytes(const char* at) {
  __m128i bytes;
  __asm__("movdqu (%1), %0" : "=x"(bytes) : "r"(at) : "memory");
  return bytes;
}

// The aligned group of sixteen bytes at `group`.
inline __m128i LoadGroup(const char* group) {
  __m128i bytes;
  __asm__("movdqa (%1), %0" : "=x"(bytes) : "r"(group) : "memory");
  return bytes;
}

inline const char* GroupOf(const char* at) {
  return at - (reinterpret_cast<uintptr_t>(at) & 15);
}

// Bit i set where byte i of `bytes` is a NUL.
inline uint32_t NulBits(__m128i bytes) {
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
}

inline constexpr size_t kNoNulNear = SIZE_MAX;

// The length of the string at `at`, from its NUL in the aligned group
// that holds `at` or in the next (17 to 32 bytes in all), or kNoNulNear.
[[gnu::always_inline]] inline size_t NulNear(const char* at) {
  const char* const group = GroupOf(at);
  const auto offset = static_cast<unsigned>(at - group);
  const uint32_t first = NulBits(LoadGroup(group)) >> offset;
  if (first != 0) return static_cast<unsigned>(__builtin_ctz(first));
  const uint32_t second = NulBits(LoadGroup(group + 16));
  if (second != 0) return 16 - offset + static_cast<unsigned>(__builtin_ctz(second));
  return kNoNulNear;
}

// The first sixteen bytes of the string at `at` (those after its NUL
// unspecified) and its length, when that is below 16; false otherwise.
inline bool FirstSixteen(const char* at, __m128i* bytes, size_t* length) {
  const char* const group = GroupOf(at);
  const auto offset = static_cast<unsigned>(at - group);
  const __m128i first = LoadGroup(group);
  uint32_t nuls = NulBits(first) >> offset;
  if (offset == 0) {
    // Where the host's block starts, often: the group is the string.
    if (nuls == 0) return false;
    *bytes = first;
  } else {
    // The bytes from `at` on, through a copy of the two groups.
    alignas(16) char both[32];
    _mm_store_si128(reinterpret_cast<__m128i*>(both), first);
    __m128i second = _mm_setzero_si128();
    if (nuls == 0) {
      second = LoadGroup(group + 16);
      nuls = NulBits(second) << (16 - offset);
      if (nuls == 0) return false;
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(both + 16), second);
    *bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(both + offset));
  }
  *length = static_cast<unsigned>(__builtin_ctz(nuls));
  return *length < 16;
}
#endif  // KALENDRO_BLOCK_BYTES

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_BLOCK_BYTES_H_
