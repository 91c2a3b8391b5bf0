// TZif files built byte by byte for the zone tests, and bytes held in a
// block of exactly their size (so that the sanitizers catch a read past
// them).
//
//   TzifParts parts;
//   parts.times = {0}; parts.indices = {0};
//   parts.types = {{3600, 0, 0}}; parts.designations = std::string("CET\0", 4);
//   parts.footer = "CET-1";
//   const ExactBytes bytes(parts.Build());   -> a valid version 2 file
#ifndef KALENDRO_TESTS_UNIT_TZIF_BUILDER_H_
#define KALENDRO_TESTS_UNIT_TZIF_BUILDER_H_

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalendro::testing {

inline void PutBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// The parts of a TZif file, and the file they make: a first block as zic
// -b slim writes it (no transitions, one type, one designation byte), the
// second header and block, the footer between newlines.
struct TzifParts {
  struct Type {
    int32_t offset;
    uint8_t dst;
    uint8_t designation;
  };
  char version = '2';
  char second_version = 0;  // the second header's, when it differs
  std::vector<int64_t> times;
  std::vector<uint8_t> indices;
  std::vector<Type> types;
  std::string designations;
  std::vector<uint8_t> std_indicators;
  std::vector<uint8_t> ut_indicators;
  uint32_t leaps = 0;  // written as that many records of 12 zero bytes
  std::string footer;

  static void Header(std::string& out, char version, uint32_t ut, uint32_t std, uint32_t leaps,
                     uint32_t times, uint32_t types, uint32_t chars) {
    out += "TZif";
    out.push_back(version);
    out.append(15, '\0');
    for (const uint32_t count : {ut, std, leaps, times, types, chars}) PutBigEndian(out, count, 4);
  }

  std::string Build() const {
    std::string out;
    Header(out, version, 0, 0, 0, 0, 1, 1);
    out.append(7, '\0');
    Header(out, second_version != 0 ? second_version : version,
           static_cast<uint32_t>(ut_indicators.size()),
           static_cast<uint32_t>(std_indicators.size()), leaps, static_cast<uint32_t>(times.size()),
           static_cast<uint32_t>(types.size()), static_cast<uint32_t>(designations.size()));
    for (const int64_t time : times) PutBigEndian(out, static_cast<uint64_t>(time), 8);
    for (const uint8_t index : indices) out.push_back(static_cast<char>(index));
    for (const Type& type : types) {
      PutBigEndian(out, static_cast<uint32_t>(type.offset), 4);
      out.push_back(static_cast<char>(type.dst));
      out.push_back(static_cast<char>(type.designation));
    }
    out += designations;
    out.append(12 * size_t{leaps}, '\0');
    for (const uint8_t indicator : std_indicators) out.push_back(static_cast<char>(indicator));
    for (const uint8_t indicator : ut_indicators) out.push_back(static_cast<char>(indicator));
    return out + "\n" + footer + "\n";
  }
};

// Bytes in a block of exactly their size, for the sanitizers.
class ExactBytes {
 public:
  explicit ExactBytes(std::string_view bytes)
      : size_(bytes.size()), bytes_(std::make_unique<unsigned char[]>(size_ == 0 ? 1 : size_)) {
    std::memcpy(bytes_.get(), bytes.data(), size_);
  }
  const unsigned char* data() const { return bytes_.get(); }
  size_t size() const { return size_; }

 private:
  size_t size_;
  std::unique_ptr<unsigned char[]> bytes_;
};

}  // namespace kalendro::testing

#endif  // KALENDRO_TESTS_UNIT_TZIF_BUILDER_H_
