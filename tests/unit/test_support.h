// Small helpers shared by the unit tests.
#ifndef KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_
#define KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "boundary/extension.h"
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

}  // namespace kalendro::testing

#endif  // KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_
