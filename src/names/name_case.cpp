#include "names/name_case.h"

namespace kalendro {

char32_t UpperCaseOf(char32_t c) noexcept {
  return c >= U'a' && c <= U'z' ? c - 32 : c;
}

char32_t CaseFoldOf(char32_t c) noexcept {
  return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

}  // namespace kalendro
