/*
 * Converts between code-page-437 bytes and Unicode code points. cp437_to_unicode maps a byte
 * directly: two tables cover bytes 0-31 and 128-255, byte 127 has its own constant, and 32-126 are
 * themselves. tables() builds, once and on first use, the UTF-8 text of every byte and a reverse
 * list sorted by code point, which includes the look-alikes. cp437_utf8 reads the first table, and
 * unicode_to_cp437 binary-searches the second.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Bytes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

constexpr char32_t kByte127 = 0x2302;  // house

// Indexed by byte minus 128: byte 200 is entry 72, 0x255A.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183 shades, lines
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223 blocks
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

// Characters people type for a code-page-437 glyph that Unicode spells differently.
constexpr std::pair<char32_t, std::uint8_t> kLookAlikes[] = {
    {0x03B2, 225},  // Greek beta for the sharp s
    {0x03BC, 230},  // Greek mu for the micro sign
    {0x2126, 234},  // ohm sign for omega
    {0x2211, 228},  // n-ary sum for sigma
    {0x03D5, 237},  // phi symbol
    {0x2208, 238},  // element of, for epsilon
};

// Writes one, two or three bytes only; every code point in these tables is below 0x10000. For
// example 0x2591 becomes E2 96 91.
std::string encode_utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// utf8 holds the encoded text of each byte, indexed by byte; reverse pairs each code point with
// its byte.
struct Tables {
  std::array<std::string, 256> utf8;
  std::vector<std::pair<char32_t, std::uint8_t>> reverse;  // sorted by code point
};

const Tables& tables() {
  // A function-local static, built on the first call; the language makes that initialisation
  // happen once even with several threads.
  static const Tables t = [] {
    Tables built;
    for (int b = 0; b < 256; ++b) {
      auto byte = static_cast<std::uint8_t>(b);
      char32_t c = cp437_to_unicode(byte);
      built.utf8[b] = encode_utf8(c);
      if (b != 0) built.reverse.emplace_back(c, byte);  // byte 0 shares the blank with 32
    }
    for (const auto& alike : kLookAlikes) built.reverse.push_back(alike);
    // Sorting the pairs orders them by code point first, which the lower_bound below needs.
    std::sort(built.reverse.begin(), built.reverse.end());
    return built;
  }();
  return t;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
  if (byte < 32) return kLowGlyphs[byte];
  if (byte < 127) return byte;
  if (byte == 127) return kByte127;
  return kHighGlyphs[byte - 128];
}

// The view points into the static table and stays valid for the rest of the run.
std::string_view cp437_utf8(std::uint8_t byte) { return tables().utf8[byte]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  // Printable ASCII maps to itself without a search, so U+0020 gives byte 32 and never byte 0.
  // Control code points fall through to the search and find nothing; U+000A, for instance, gives
  // nullopt, because byte 10 is shown as a glyph.
  if (code_point >= 32 && code_point < 127) return static_cast<std::uint8_t>(code_point);
  const auto& reverse = tables().reverse;
  // Finds the first entry whose code point is not below the one sought; a match must be equal to
  // it.
  auto it = std::lower_bound(reverse.begin(), reverse.end(), code_point,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  if (it == reverse.end() || it->first != code_point) return std::nullopt;
  return it->second;
}

}  // namespace qv
