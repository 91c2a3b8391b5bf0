// kalendro_update_docs SOURCE_DIR: writes anew what the keyword records
// give in README.md, docs/keywords.md and docs/kalendro.1 of the sources
// (see docs_generation.h), and names each document it changed.
// `cmake --build BUILD --target update-docs` runs it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "docs_generation.h"

namespace {

bool Update(const std::string& path, std::string (*updated)(const std::string&)) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kalendro_update_docs: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string before = text.str();
  const std::string after = updated(before);
  if (after == before) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << after;
  if (!out) {
    std::fprintf(stderr, "kalendro_update_docs: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("updated %s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalendro_update_docs SOURCE_DIR\n");
    return 2;
  }
  const std::string root = argv[1];
  bool ok = Update(root + "/README.md", kalendro::docs::UpdatedReadme);
  ok = Update(root + "/docs/keywords.md", kalendro::docs::UpdatedReference) && ok;
  ok = Update(root + "/docs/kalendro.1", kalendro::docs::UpdatedManualPage) && ok;
  return ok ? 0 : 1;
}
