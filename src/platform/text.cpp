// UTF-8 decoding, encoding and counting, and the code page 437 mapping of keyboard bytes.
#include "platform/text.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at text[i]; advances i past it. Invalid or truncated sequences,
// overlong forms, surrogates and values above U+10FFFF yield U+FFFD for one byte.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return Replacement;
  }
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return Replacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return Replacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return Replacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Code page 437, bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,   // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,   // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,   // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,   // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,   // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,   // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,   // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,   // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The pictures that bytes 0x01..0x1F and 0x7F show on screen. Those bytes themselves stand
// for control keys (Backspace, Return, Esc), so they decode as themselves; the pictures only
// map back to their bytes.
constexpr std::array<char16_t, 32> LowPictures = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char16_t HousePicture = 0x2302;

}  // namespace

int TextLength(std::string_view utf8) {
  int count = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    DecodeOne(utf8, i);
    ++count;
  }
  return count;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out.push_back(DecodeOne(utf8, i));
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string TextLeft(std::string_view utf8, int count) {
  std::size_t i = 0;
  for (int k = 0; k < count && i < utf8.size(); ++k) DecodeOne(utf8, i);
  return std::string(utf8.substr(0, i));
}

char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  return High[byte - 0x80];
}

int UnicodeToCp437(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int k = 0; k < 128; ++k) {
    if (High[static_cast<std::size_t>(k)] == c) return 0x80 + k;
  }
  for (int k = 1; k < 32; ++k) {
    if (LowPictures[static_cast<std::size_t>(k)] == c) return k;
  }
  if (c == HousePicture) return 0x7F;
  if (c == 0x03B2) return 0xE1;   // beta shares its byte with sharp s
  return -1;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

int LanguageCode(const char* setting) {
  if (setting == nullptr || setting[0] == '\0') return 0;
  const std::string_view s(setting);
  // The language part of a locale name ends at its territory, code set or modifier.
  const std::string_view language = s.substr(0, s.find_first_of("_-.@"));
  static constexpr std::string_view Codes[] = {"de", "en", "fr"};
  for (int i = 0; i < 3; ++i) {
    if (SameIgnoringCase(language, Codes[i])) return i;
  }
  return -1;
}

int MessageLanguage(const char* setting) {
  const int code = LanguageCode(setting);
  return code < 0 ? 0 : code;
}

}  // namespace platform

namespace platform {

std::string EscapeControls(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = DecodeOne(text, i);
    // Bytes that are not UTF-8 and the control characters of both sets (C0, DEL, C1) would act
    // on a terminal instead of being shown.
    if (c == 0xFFFD || c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      for (std::size_t k = start; k < i; ++k) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(text[k])));
        out += hex;
      }
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace platform
