// Code page 437, the PC's character set, in Unicode. Text is kept as code-page-437 bytes
// everywhere; only the edges convert: the terminal, and the text files exchanged with Linux
// tools (platform/text_charset.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// The Unicode character shown for a byte: box drawing, shades, blocks, the glyphs of bytes
// 1-31 and 127; byte 0 is shown as a blank and 255 as a no-break space.
char32_t cp437_to_unicode(std::uint8_t byte);

// The same character encoded as UTF-8, ready to send to the terminal.
std::string_view cp437_utf8(std::uint8_t byte);

// The byte of a Unicode character (a few look-alikes, such as Greek beta for the sharp s, are
// accepted too); nothing when code page 437 has no such character.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

}  // namespace qv
