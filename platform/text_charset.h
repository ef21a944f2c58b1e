// Text files exchanged with Linux tools (import sources, export files, printed output) are
// UTF-8 unless the environment variable QV_CHARSET says "cp437": then they hold the bytes as
// stored. Databases and settings stay code page 437; these routines convert at the edge.
#pragma once

#include <string>
#include <string_view>

namespace qv {

enum class TextCharset { kUtf8, kCp437 };

// QV_CHARSET, read once: "cp437" or "437" (letter case ignored) gives kCp437; anything else,
// or nothing, kUtf8.
TextCharset exchanged_text_charset();

// Code page 437 text in UTF-8: the control bytes (below 32, and 127) stay as they are, so line
// ends, tabs and form feeds keep their meaning; every other byte becomes its character.
void append_cp437_as_utf8(std::string& out, std::string_view text);

// Checking bytes read in pieces for valid UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence left open at the end).
struct Utf8Check {
  bool valid = true;
  bool non_ascii = false;  // some byte above 127 was seen
  int continuation = 0;    // continuation bytes still expected
  unsigned char low = 0x80, high = 0xBF;  // the range allowed for the next continuation byte
};
void check_utf8(Utf8Check& check, std::string_view piece);
bool ends_valid(const Utf8Check& check);

// UTF-8 read in pieces turned into code page 437. A sequence cut at the end of a piece waits
// for the next one. A character code page 437 does not have becomes "?" and is counted.
struct Utf8Decoder {
  std::string partial;     // the start of a sequence cut at the end of the last piece
  long long unmapped = 0;  // characters given as "?"
};
void decode_utf8(Utf8Decoder& decoder, std::string_view piece, std::string& out);

}  // namespace qv
