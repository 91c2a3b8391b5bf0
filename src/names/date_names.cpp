#include "names/date_names.h"

#include "names/name_data.h"

namespace kalendro {
namespace {

namespace nd = name_data;

// The first locale a tag can name: the C locale and root come before.
constexpr uint16_t kFirstLanguage = 2;

// The name at a slot, found up the locale's chain (name_data.h).
std::string_view NameAt(uint16_t locale, size_t slot) noexcept {
  if (locale >= nd::kLocaleCount) return {};
  for (;;) {
    const nd::LocaleRecord& record = nd::kLocales[locale];
    if (nd::Holds(record, slot)) {
      const uint16_t name = nd::kLocaleNames[nd::HeldIndex(record, slot)];
      const uint32_t start = nd::kStringStarts[name];
      return {nd::kStringText + start, nd::kStringStarts[name + 1] - start};
    }
    if (record.parent == nd::kNoParent) return {};  // the generator never writes one
    locale = record.parent;
  }
}

// The tag a record names, as ICU writes it ("de_AT"), and its BCP 47 form.
std::string_view IcuName(const nd::LocaleRecord& record) noexcept {
  return {nd::kTagText + record.tag, record.tag_length};
}
std::string_view Bcp47Name(const nd::LocaleRecord& record) noexcept {
  return {nd::kTagText + record.tag + record.tag_length, record.tag_length};
}

// The order of the table: folded tag bytes (already folded in `folded`),
// then the shorter first.
int CompareFolded(std::string_view folded, std::string_view name) noexcept {
  const size_t common = folded.size() < name.size() ? folded.size() : name.size();
  for (size_t i = 0; i < common; ++i) {
    const auto a = static_cast<unsigned char>(folded[i]);
    const auto b = static_cast<unsigned char>(nd::FoldTagByte(name[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (folded.size() == name.size()) return 0;
  return folded.size() < name.size() ? -1 : 1;
}

}  // namespace

std::string_view DateNames::Month(int month, NameWidth width, NameContext context) const noexcept {
  if (month < 1 || month > 12) return {};
  return NameAt(locale_index_, nd::MonthSlot(month, width, context));
}

std::string_view DateNames::Weekday(int weekday, NameWidth width,
                                    NameContext context) const noexcept {
  if (weekday < 1 || weekday > 7) return {};
  return NameAt(locale_index_, nd::WeekdaySlot(weekday, width, context));
}

std::string_view DateNames::DayPeriod(bool pm) const noexcept {
  return NameAt(locale_index_, nd::DayPeriodSlot(pm));
}

std::string_view DateNames::locale() const noexcept {
  if (locale_index_ >= nd::kLocaleCount) return {};
  return IcuName(nd::kLocales[locale_index_]);
}

Result<DateNames> DateNamesOf(std::string_view tag) noexcept {
  if (tag.empty()) return DateNames(nd::kCLocale);
  if (tag.size() > nd::kLongestTag) return Fault::kUnknownLanguage;
  char folded_bytes[nd::kLongestTag];
  for (size_t i = 0; i < tag.size(); ++i) folded_bytes[i] = nd::FoldTagByte(tag[i]);
  const std::string_view folded(folded_bytes, tag.size());
  size_t low = kFirstLanguage, high = nd::kLocaleCount;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int order = CompareFolded(folded, IcuName(nd::kLocales[middle]));
    if (order == 0) return DateNames(static_cast<uint16_t>(middle));
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return Fault::kUnknownLanguage;
}

size_t LanguageCount() noexcept {
  return nd::kLocaleCount - kFirstLanguage;
}

std::string_view LanguageTag(size_t i) noexcept {
  if (i >= LanguageCount()) return {};
  return Bcp47Name(nd::kLocales[kFirstLanguage + i]);
}

}  // namespace kalendro
