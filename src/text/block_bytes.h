// Reading the strings of an argument block sixteen bytes at once.
//
// An argument is a few bytes long, and a byte at a time each costs a test
// and a branch. Where sixteen bytes are known to be readable, one vector
// load brings in the argument, its NUL and whatever follows, and the bytes
// after the NUL are then ignored: "WEEKNO\0" is found in one load and a
// few vector operations, whatever its letter case.
//
// Sixteen bytes are readable when they lie within the block's known size,
// or, in a block whose size the host does not give, when they do not
// cross into the next 4 KiB page: memory is mapped a page at a time, so
// the bytes on the page of a byte of the string exist. Such a load reads
// past the string's end as the C library's own string functions do; it is
// written as one machine instruction, which the compiler and the
// sanitizers take as it is, and its bytes past the NUL never reach an
// answer.
#ifndef KALENDRO_TEXT_BLOCK_BYTES_H_
#define KALENDRO_TEXT_BLOCK_BYTES_H_

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>
#define KALENDRO_BLOCK_BYTES 1
#endif

namespace kalendro {

// True when the `count` bytes from `at` lie on one 4 KiB page.
inline bool OnOnePage(const char* at, size_t count) {
  return (reinterpret_cast<uintptr_t>(at) & 4095) <= 4096 - count;
}

#if defined(KALENDRO_BLOCK_BYTES)
// The sixteen bytes from `at`, which must be readable. The load is kept
// after every store before it, as the compiler cannot see what it reads.
inline __m128i LoadSixteenBytes(const char* at) {
  __m128i bytes;
  __asm__("movdqu (%1), %0" : "=x"(bytes) : "r"(at) : "memory");
  return bytes;
}
#endif

}  // namespace kalendro

#endif  // KALENDRO_TEXT_BLOCK_BYTES_H_
