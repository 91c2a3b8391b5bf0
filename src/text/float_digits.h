// Float digits: the first 15 significant digits of a double, as FloatText
// writes them, and their bytes.
//
// Covers the digit generation of every float answer. The 15 digits are the
// first 18 correctly rounded digits of the double's exact value, rounded
// half-up to 15 (a 16th digit of 5 or more rounds up). They come two ways:
//   - the quick way, for 0.0001 <= magnitude < 10^15 (nearly every serial
//     and span): from the exact binary value in 128-bit integer products,
//     native (unsigned __int128) or formed from 32-bit halves (WordPair),
//     as a build without a 128-bit integer (32-bit x86) forms them, and
//     written as bytes by the SSE2 lanes where there are SSE2 registers;
//   - the long way, for any finite positive double: the 18 digits from
//     std::to_chars, rounded to 15 as text.
// Both give the same digits wherever the quick way answers; the tests hold
// them against each other.
//
// The digits d1 d2 ... d15 and the exponent X stand for the magnitude
// 0.d1d2...d15 x 10^X. Rules, as worked examples:
//   QuickFifteenDigits<NativeWide>(38590.041666666664)
//       -> kFound, digits 385900416666667, X 5
//   QuickFifteenDigits<NativeWide>(1.0 / 3)  -> kFound, 333333333333333, X 0
//   QuickFifteenDigits<NativeWide>(2.0 / 3)  -> kFound, 666666666666667, X 0
//   QuickFifteenDigits<NativeWide>(12345678901234.25)
//       -> kFound, 123456789012343, X 14   (an exact tie rounds up)
//   QuickFifteenDigits<NativeWide>(999999999999999.9)
//       -> kFound, 100000000000000, X 16   (the carry passes the first digit)
//   QuickFifteenDigits<NativeWide>(38590.0)  -> kWhole  (IntText writes it)
//   QuickFifteenDigits<NativeWide>(0.00001)  -> kNone   (below the range)
//   QuickFifteenDigits<NativeWide>(1e15)     -> kNone   (beyond the range)
//   QuickFifteenDigits<WordPair>: the same answers
//   FifteenDigitsText<NativeWide>(385900416666667, buffer)
//       -> 15, buffer[0, 16) "0385900416666667"
//   FifteenDigitsText<NativeWide>(500000000000000, buffer)
//       -> 1, buffer[0, 16) "0500000000000000"
//   RoundedFifteenDigits(1.5e20, digits, &x)  -> digits "150000000000000...", x 21
//   RoundedFifteenDigits(4.9406564584124654E-324, digits, &x)
//       -> digits "494065645841247...", x -323
//
// Limits: finite, positive magnitudes only (the sign, zeros, NaNs and
// infinities are the writer's); the quick way declines (kNone) outside
// 0.0001 to below 10^15. FifteenDigitsText writes 16 bytes and may write
// up to kDigitBuffer; RoundedFifteenDigits writes 18. Nothing here
// allocates or reads the C locale.
#ifndef KALENDRO_TEXT_FLOAT_DIGITS_H_
#define KALENDRO_TEXT_FLOAT_DIGITS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The quick way is here, inline, and its steps (QuickFifteenDigits,
// RemainderReachesHalf, SplitFifteenDigits, SixteenDigits,
// FifteenDigitsText) always inline: their caller, FloatText, is in another
// file, and they make its shortcut one function with no call, its values
// in registers, and its common path straight. The long way,
// RoundedFifteenDigits, is in float_digits.cpp.
namespace kalendro::float_digits {

// An unsigned 128-bit product of two 64-bit integers in two 64-bit words,
// from four 32-bit products: what a 32-bit build, which has no 128-bit
// integer, multiplies with.
struct WordPair {
  uint64_t high = 0;
  uint64_t low = 0;
};

inline WordPair MultiplyWide(WordPair, uint64_t a, uint64_t b) {
  const uint64_t a0 = static_cast<uint32_t>(a);
  const uint64_t a1 = a >> 32;
  const uint64_t b0 = static_cast<uint32_t>(b);
  const uint64_t b1 = b >> 32;
  const uint64_t p00 = a0 * b0;
  const uint64_t p01 = a0 * b1;
  const uint64_t p10 = a1 * b0;
  const uint64_t middle = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
  return WordPair{a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                  middle << 32 | static_cast<uint32_t>(p00)};
}

// floor(v / 2^s) mod 2^64, for 1 <= s <= 127.
inline uint64_t BitsFrom(WordPair v, int s) {
  if (s >= 64) return v.high >> (s - 64);
  return v.high << (64 - s) | v.low >> s;
}

// (v mod 2^s) x 10000 >= 4995 x 2^s, for 1 <= s <= 67.
inline bool FractionReachesHalf(WordPair v, int s) {
  const uint64_t remainder_high = s > 64 ? v.high & ((uint64_t{1} << (s - 64)) - 1) : 0;
  const uint64_t remainder_low = s >= 64 ? v.low : v.low & ((uint64_t{1} << s) - 1);
  WordPair left = MultiplyWide(WordPair{}, remainder_low, 10000);  // below 2^81
  left.high += remainder_high * 10000;
  const WordPair right = s >= 64 ? WordPair{uint64_t{4995} << (s - 64), 0}
                                 : WordPair{uint64_t{4995} >> (64 - s), uint64_t{4995} << s};
  return left.high != right.high ? left.high > right.high : left.low >= right.low;
}

#if defined(__SIZEOF_INT128__)
using NativeWide = unsigned __int128;

inline NativeWide MultiplyWide(NativeWide, uint64_t a, uint64_t b) {
  return NativeWide{a} * b;
}

inline uint64_t BitsFrom(NativeWide v, int s) {
  return static_cast<uint64_t>(v >> s);
}

inline bool FractionReachesHalf(NativeWide v, int s) {
  const NativeWide remainder = v & ((NativeWide{1} << s) - 1);
  return remainder * 10000u >= (NativeWide{4995} << s);
}
#else
using NativeWide = WordPair;
#endif

// q / 10^8 and q % 10^8 for q < 10^15 (7 and 8 digits). A 32-bit build
// divides a 64-bit integer by a call of the runtime; with WordPair
// products, as there, the quotient is estimated in 32-bit products from
// the top bits of q and corrected.
struct EightDigitSplit {
  uint32_t high;
  uint32_t low;
};

template <typename Wide>
EightDigitSplit SplitAtEighthDigit(uint64_t q) {
  if constexpr (!std::is_same_v<Wide, WordPair>) {
    return {static_cast<uint32_t>(q / 100000000u), static_cast<uint32_t>(q % 100000000u)};
  } else {
    // floor(q / 2^26) < 2^24 times floor(2^58 / 10^8), over 2^32, falls
    // short of q / 10^8 by less than 0.7: the estimate is the quotient or
    // one below it.
    const auto top = static_cast<uint32_t>(q >> 26);
    constexpr auto kMultiplier = static_cast<uint32_t>((uint64_t{1} << 58) / 100000000u);
    auto high = static_cast<uint32_t>((uint64_t{top} * kMultiplier) >> 32);
    uint64_t low = q - uint64_t{high} * 100000000u;
    if (low >= 100000000u) {
      ++high;
      low -= 100000000u;
    }
    return {high, static_cast<uint32_t>(low)};
  }
}

// The low 64 bits of a wide product.
#if defined(__SIZEOF_INT128__)
inline uint64_t LowWord(NativeWide v) {
  return static_cast<uint64_t>(v);
}
#endif
inline uint64_t LowWord(WordPair v) {
  return v.low;
}

// FractionReachesHalf, where the remainder has at most 64 bits (s <= 64,
// every magnitude from 2^-12 on): shifted to the top of a word it is
// r x 2^64, and r >= 0.4995 exactly when that word reaches
// ceil(0.4995 x 2^64) (0.4995 x 2^64 is no integer).
inline constexpr uint64_t kHalfWord = 9214148664817921033u;  // ceil(4995 x 2^64 / 10000)

template <typename Wide>
[[gnu::always_inline]] inline bool RemainderReachesHalf(Wide scaled, int s) {
  if (s <= 64) return LowWord(scaled) << (64 - s) >= kHalfWord;
  return FractionReachesHalf(scaled, s);
}

// QuickFifteenDigits from 1 to below 10^9 (serials with a time of day,
// most spans) for a build without a 128-bit integer: the whole part W and
// the fraction F / 2^s apart. With X the digit count of W, found exactly,
// and k = 15 - X, magnitude x 10^k is W 10^k + F 5^k / 2^(s - k); where
// F 5^k fits 64 bits (F < 2^s, so when s and the bits of 5^k leave room:
// serials from about 1922 on) that is one 64-bit product and a shift, with
// no wide product and no search for X. 1 with the digits, 0 for a whole
// number, -1 where the product would not fit.
[[gnu::always_inline]] inline int SplitFifteenDigits(double magnitude, uint64_t* digits,
                                                     int* exponent) {
  static constexpr uint32_t kPowers[10] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};
  static constexpr uint64_t kScales[15] = {
      1u,           10u,           100u,           1000u,           10000u,
      100000u,      1000000u,      10000000u,      100000000u,      1000000000u,
      10000000000u, 100000000000u, 1000000000000u, 10000000000000u, 100000000000000u};
  static constexpr uint64_t kFives[15] = {
      1u,      5u,       25u,      125u,      625u,       3125u,       15625u,     78125u,
      390625u, 1953125u, 9765625u, 48828125u, 244140625u, 1220703125u, 6103515625u};
  static constexpr int kFiveBits[15] = {1, 3, 5, 7, 10, 12, 14, 17, 19, 21, 24, 26, 28, 31, 33};
  const auto whole = static_cast<int32_t>(magnitude);
  if (static_cast<double>(whole) == magnitude) return 0;
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof(bits));
  const int s = 1075 - static_cast<int>(static_cast<uint32_t>(bits >> 32) >> 20);  // 23 to 52
  // floor(log10(W)) is t or t - 1 for this t of W's bit length.
  const auto w = static_cast<uint32_t>(whole);
  const int t = ((32 - std::countl_zero(w)) * 1233) >> 12;
  const int x = t + (w >= kPowers[t] ? 1 : 0);
  const int k = 15 - x;  // from 6 to 14
  if (s + kFiveBits[k] > 64) return -1;
  const uint64_t scaled = (bits & ((uint64_t{1} << s) - 1)) * kFives[k];
  const int shift = s - k;  // at least 9
  uint64_t q = w * kScales[k] + (scaled >> shift);
  // The remainder at the top of a word, as RemainderReachesHalf reads it.
  if (scaled << (64 - shift) >= kHalfWord) ++q;
  *exponent = x;
  if (q == 1000000000000000u) {  // the carry passed the first digit
    q = 100000000000000u;
    ++*exponent;
  }
  *digits = q;
  return 1;
}

// What QuickFifteenDigits found: the digits, a whole number (which IntText
// writes faster), or a value outside its range.
enum class FifteenDigits { kNone, kWhole, kFound };

// The first 15 digits from the double's exact binary value, for
// 0.0001 <= magnitude < 10^15, in 128-bit integers (`Wide`, native or a
// WordPair): magnitude = m / 2^s with m < 2^53 and s at most 67. With X
// the decimal exponent (10^(X-1) <= magnitude < 10^X) and P = 10^(15 - X),
// at most 10^18, magnitude x P = q + r with q the first 15 digits and r in
// [0, 1). The 18 correctly rounded digits have 5 or more as their 16th
// exactly when 1000 r rounds to 500 or more, that is when r >= 0.4995 (a
// tie at 499.5 goes to the even 500). So the answer is q, plus one when
// 10000 r >= 4995, and no 18-digit text is needed. Gives the 15 digits as
// one integer (10^14 to below 10^15) and X.
template <typename Wide>
[[gnu::always_inline]] inline FifteenDigits QuickFifteenDigits(double magnitude, uint64_t* digits,
                                                               int* exponent) {
  if (std::is_same_v<Wide, WordPair> && magnitude >= 1 && magnitude < 1e9) {
    if (const int split = SplitFifteenDigits(magnitude, digits, exponent); split >= 0) {
      return split > 0 ? FifteenDigits::kFound : FifteenDigits::kWhole;
    }
  }
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return FifteenDigits::kNone;
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof(bits));
  const auto biased = static_cast<int>(bits >> 52);  // no sign bit
  if (biased >= 1075) return FifteenDigits::kWhole;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int s = 1075 - biased;  // from 1 to 67 in the range
  if (s < 64 && (m & ((uint64_t{1} << s) - 1)) == 0) return FifteenDigits::kWhole;
  static constexpr uint64_t kPowersOfTen[19] = {1u,
                                                10u,
                                                100u,
                                                1000u,
                                                10000u,
                                                100000u,
                                                1000000u,
                                                10000000u,
                                                100000000u,
                                                1000000000u,
                                                10000000000u,
                                                100000000000u,
                                                1000000000000u,
                                                10000000000000u,
                                                100000000000000u,
                                                1000000000000000u,
                                                10000000000000000u,
                                                100000000000000000u,
                                                1000000000000000000u};
  constexpr uint64_t kLowest = 100000000000000u;   // 10^14
  constexpr uint64_t kBeyond = 1000000000000000u;  // 10^15
  // floor(log10(2^e)) + 1 for the binary exponent e, corrected below.
  int x = (((biased - 1023) * 1233) >> 12) + 1;
  x = x < -3 ? -3 : (x > 15 ? 15 : x);
  Wide scaled{};
  uint64_t q = 0;
  for (;;) {
    scaled = MultiplyWide(Wide{}, m, kPowersOfTen[15 - x]);
    q = BitsFrom(scaled, s);
    if (q >= kBeyond && x < 15) {
      ++x;
    } else if (q < kLowest && x > -3) {
      --x;
    } else {
      break;
    }
  }
  if (q < kLowest || q >= kBeyond) return FifteenDigits::kNone;
  if (RemainderReachesHalf(scaled, s)) ++q;
  if (q == kBeyond) {  // the carry passed the first digit
    q = kLowest;
    ++x;
  }
  *digits = q;
  *exponent = x;
  return FifteenDigits::kFound;
}

// The text of a float's digits is laid out in a buffer of this size: a
// '0', the 15 digits (and the 3 more RoundedFifteenDigits writes), then
// room enough that 16 bytes can be read from any of the first 17 places.
inline constexpr size_t kDigitBuffer = 48;

#if defined(__SSE2__)
// The 16 digit bytes of `high` and then `low` (each below 10^8, with its
// leading zeros), all at once in the lanes of one register: each value is
// split at its fourth digit by a product with 2^45 / 10^4, each group of
// four spread over four 16-bit lanes, and there two products with
// 2^16-scaled reciprocals give the group over 1000, 100, 10 and 1 (from
// four times the group: exact for every group below 10^4), and each lane
// less ten times the lane before it is one digit.
[[gnu::always_inline]] inline __m128i SixteenDigits(uint32_t high, uint32_t low) {
  const __m128i values = _mm_set_epi32(0, static_cast<int>(low), 0, static_cast<int>(high));
  const __m128i upper = _mm_srli_epi64(
      _mm_mul_epu32(values, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);  // v / 10^4
  const __m128i lower = _mm_sub_epi32(values, _mm_mul_epu32(upper, _mm_set1_epi32(10000)));
  // 32-bit lanes: high / 10^4, high % 10^4, low / 10^4, low % 10^4, each
  // times four; then each in four 16-bit lanes.
  const __m128i groups = _mm_slli_epi32(_mm_or_si128(upper, _mm_slli_epi64(lower, 32)), 2);
  const __m128i pairs = _mm_shufflehi_epi16(_mm_shufflelo_epi16(groups, _MM_SHUFFLE(2, 2, 0, 0)),
                                            _MM_SHUFFLE(2, 2, 0, 0));
  const __m128i scale = _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768);
  const __m128i shift = _mm_setr_epi16(128, 2048, 8192, -32768, 128, 2048, 8192, -32768);
  const __m128i ten = _mm_set1_epi16(10);
  const auto digits_of = [&](__m128i spread) {
    const __m128i leading = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, scale), shift);
    return _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, ten), 16));
  };
  const __m128i first = digits_of(_mm_unpacklo_epi32(pairs, pairs));
  const __m128i second = digits_of(_mm_unpackhi_epi32(pairs, pairs));
  return _mm_add_epi8(_mm_packus_epi16(first, second), _mm_set1_epi8('0'));
}
#endif

// Writes '0' and the 15 digits of q (10^14 <= q < 10^15) to buffer[0, 16)
// and returns how many of the digits run up to the last nonzero one.
template <typename Wide>
[[gnu::always_inline]] inline int FifteenDigitsText(uint64_t q, char* buffer) {
  const auto [high, low] = SplitAtEighthDigit<Wide>(q);  // 7 and 8 digits
#if defined(__SSE2__)
  const __m128i text = SixteenDigits(high, low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer), text);
  // Byte i holds digit i: the highest byte that is no '0' ends them (the
  // first digit never is one).
  const auto zeros =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('0'))));
  return 31 - std::countl_zero(~zeros & 0xFFFEu);
#else
  // Two digits at a time from groups of four.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto put_four = [&](char* at, uint32_t group) {  // group < 10000
    std::memcpy(at, kPairs + 2 * (group / 100), 2);
    std::memcpy(at + 2, kPairs + 2 * (group % 100), 2);
  };
  std::memset(buffer + 16, '0', kDigitBuffer - 16);  // read past the digits, never shown
  put_four(buffer, high / 10000u);
  put_four(buffer + 4, high % 10000u);
  put_four(buffer + 8, low / 10000u);
  put_four(buffer + 12, low % 10000u);
  int count = 15;
  while (buffer[count] == '0') --count;
  return count;
#endif
}

// The first 18 significant digits of `magnitude`, correctly rounded by
// std::to_chars, rounded half-up to 15. Sets the exponent X with
// magnitude = 0.d1d2d3... x 10^X; writes digits[0, 18).
void RoundedFifteenDigits(double magnitude, char* digits, int* exponent);

}  // namespace kalendro::float_digits

#endif  // KALENDRO_TEXT_FLOAT_DIGITS_H_
