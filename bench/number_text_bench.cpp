// The number text operations beside std::from_chars and std::to_chars. A
// read is measured with its whole Result, the value and the fault, as a
// caller receives them.
#include <benchmark/benchmark.h>

#include <charconv>

#include "base/result.h"
#include "text/float_reading.h"
#include "text/integer_reading.h"
#include "text/number_writing.h"

namespace kalendro {
namespace {

void BM_ParseInt32(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseInt32("20051"));
}
BENCHMARK(BM_ParseInt32);

void BM_Yardstick_FromCharsInt(benchmark::State& state) {
  const char text[] = "20051";
  for (auto _ : state) {
    int value = 0;
    std::from_chars(text, text + 5, value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Yardstick_FromCharsInt);

void BM_ParseFloat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseFloat("38590.0416666667", '.'));
}
BENCHMARK(BM_ParseFloat);

void BM_Yardstick_FromCharsDouble(benchmark::State& state) {
  const char text[] = "38590.0416666667";
  for (auto _ : state) {
    double value = 0;
    std::from_chars(text, text + sizeof(text) - 1, value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Yardstick_FromCharsDouble);

void BM_FloatText(benchmark::State& state) {
  char out[kFloatTextMax];
  double value = 38590.041666666664;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(FloatText(value, '.', out));
  }
}
BENCHMARK(BM_FloatText);

void BM_FloatTextWholeDay(benchmark::State& state) {
  char out[kFloatTextMax];
  double value = 38590;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(FloatText(value, '.', out));
  }
}
BENCHMARK(BM_FloatTextWholeDay);

void BM_Yardstick_ToCharsDouble15(benchmark::State& state) {
  char out[32];
  double value = 38590.041666666664;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(
        std::to_chars(out, out + sizeof(out), value, std::chars_format::general, 15));
  }
}
BENCHMARK(BM_Yardstick_ToCharsDouble15);

void BM_IntText(benchmark::State& state) {
  char out[kIntTextMax];
  int64_t value = 1125057600;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(IntText(value, out));
  }
}
BENCHMARK(BM_IntText);

}  // namespace
}  // namespace kalendro
