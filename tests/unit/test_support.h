// Small helpers shared by the unit tests.
#ifndef KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_
#define KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "boundary/extension.h"
#include "boundary/keyword_table.h"
#include "platform/fake_platform.h"

namespace kalendro::testing {

// The argument block of a call: each word followed by its NUL.
inline std::string Block(std::initializer_list<std::string_view> words) {
  std::string block;
  for (const std::string_view word : words) {
    block.append(word);
    block.push_back('\0');
  }
  return block;
}

// Days from 30 December 1899 to a proleptic Gregorian date, by the
// era-of-400-years method: independent of the library's own calendar code,
// for checking it.
inline int64_t IndependentSerialDay(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 693899;  // 1 March of year 0 to the epoch
}

// An extension on a fake platform, called with bounded blocks.
class FakeHost {
 public:
  explicit FakeHost(char locale_separator = '.') {
    platform.locale_separator = locale_separator;
    extension_ = std::make_unique<Extension>(platform);
  }

  std::string Call(std::initializer_list<std::string_view> words) {
    const std::string block = Block(words);
    return extension_->Call(block.data(), block.size());
  }
  Extension& extension() { return *extension_; }

  FakePlatform platform;

 private:
  std::unique_ptr<Extension> extension_;
};

// The block of a record's example: the keyword, then the arguments that
// the example joins with TAB.
inline std::string ExampleBlock(const KeywordEntry& entry, const KeywordExample& example) {
  std::string block(entry.keyword);
  block.push_back('\0');
  if (!example.arguments.empty() || !entry.arguments().empty()) {
    for (const char c : example.arguments) block.push_back(c == '\t' ? '\0' : c);
    block.push_back('\0');
  }
  return block;
}

// The fake platform as the records' examples describe it: as it starts
// out, with the file "report.txt" last written 26 August 2005 14:32:44.
inline void PrepareExamplePlatform(FakePlatform& platform) {
  platform.files["report.txt"] = {false, 0x331A7416, {}};
}

}  // namespace kalendro::testing

#endif  // KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_
