// Directory search with DOS wildcards: entries in the order the folder lists them (not sorted).
#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "platform/services.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::uint8_t AttrDirectory = 0x10;
constexpr std::uint8_t AttrArchive = 0x20;

char32_t Fold(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }

bool Match(const std::u32string& p, std::size_t pi, const std::u32string& n, std::size_t ni) {
  // Iterative glob with one backtrack point for the last '*'.
  std::size_t starP = std::u32string::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == U'?' || (p[pi] != U'*' && Fold(p[pi]) == Fold(n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == U'*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::u32string::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

}  // namespace

// '*' any run of characters, '?' exactly one, letters in either case, over the whole name.
// As under DOS, "NAME.*" also matches NAME without an extension, so "*.*" matches every name.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::u32string p = DecodeUtf8(pattern), n = DecodeUtf8(name);
  if (Match(p, 0, n, 0)) return true;
  if (p.size() >= 2 && p[p.size() - 2] == U'.' && p.back() == U'*' && n.find(U'.') == std::u32string::npos) {
    return Match(p.substr(0, p.size() - 2), 0, n, 0);
  }
  return false;
}

int FindFirst(const std::string& pattern, int attr, SearchRec& rec) {
  rec = SearchRec{};
  std::string folder = ".", mask = pattern, prefix;
  if (std::size_t slash = pattern.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : pattern.substr(0, slash);
    prefix = pattern.substr(0, slash + 1);
    mask = pattern.substr(slash + 1);
  }
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return DosErrorPathNotFound;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!WildcardMatch(mask, name)) continue;
    struct stat st;
    if (stat((prefix + name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if ((attr & AttrDirectory) == 0) continue;
    } else if (!S_ISREG(st.st_mode)) {
      continue;
    }
    rec.list.push_back(std::move(name));
    rec.attrs.push_back(S_ISDIR(st.st_mode) ? AttrDirectory : AttrArchive);
    rec.sizes.push_back(static_cast<long long>(st.st_size) > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size));
  }
  closedir(dir);
  rec.pos = 0;
  return FindNext(rec);
}

int FindNext(SearchRec& rec) {
  if (rec.pos < rec.list.size()) {
    std::size_t i = rec.pos++;
    rec.name = rec.list[i];
    rec.attr = i < rec.attrs.size() ? rec.attrs[i] : AttrArchive;
    rec.size = i < rec.sizes.size() ? rec.sizes[i] : 0;
    return 0;
  }
  rec.name.clear();
  return DosErrorNoMoreFiles;
}

}  // namespace platform
