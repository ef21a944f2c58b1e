// The character set of exchanged text files and the conversions between UTF-8 and code page 437.
#include "platform/text_charset.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace qv {

namespace {

// The length of the sequence a lead byte starts; 0 for a byte that cannot start one.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

TextCharset exchanged_text_charset() {
  const char* value = std::getenv("QV_CHARSET");
  std::string name = value == nullptr ? "" : value;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name == "CP437" || name == "437" ? TextCharset::kCp437 : TextCharset::kUtf8;
}

void append_cp437_as_utf8(std::string& out, std::string_view text) {
  // ASCII and the control bytes go unchanged, a run of them at once (found eight bytes at a
  // time); each byte from 128 on becomes its character. Printed reports are mostly ASCII.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  const std::size_t size = text.size();
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < size) {
    // A line's worth of ASCII goes by in a few looks at 32 bytes, the rest eight at a time.
    for (std::uint64_t words[4]; i + sizeof words <= size; i += sizeof words) {
      std::memcpy(words, text.data() + i, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
    }
    for (std::uint64_t word; i + sizeof word <= size; i += sizeof word) {
      std::memcpy(&word, text.data() + i, sizeof word);
      if ((word & kHighBits) != 0) break;
    }
    while (i < size && static_cast<unsigned char>(text[i]) < 128) ++i;
    out.append(text.data() + run_start, i - run_start);
    if (i < size) out += cp437_utf8(static_cast<unsigned char>(text[i++]));
    run_start = i;
  }
}

void check_utf8(Utf8Check& check, std::string_view piece) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (!check.valid) return;
    // Runs of ASCII, eight bytes at a time.
    while (check.continuation == 0 && i + 8 <= piece.size()) {
      std::uint64_t word;
      std::memcpy(&word, piece.data() + i, 8);
      if ((word & kHighBits) != 0) break;
      i += 8;
    }
    if (i >= piece.size()) return;
    const auto byte = static_cast<unsigned char>(piece[i]);
    if (check.continuation > 0) {
      if (byte < check.low || byte > check.high) {
        check.valid = false;
        return;
      }
      --check.continuation;
      check.low = 0x80;
      check.high = 0xBF;
      continue;
    }
    if (byte < 0x80) continue;
    check.non_ascii = true;
    check.continuation = sequence_length(byte) - 1;
    if (check.continuation < 1) {
      check.valid = false;
      return;
    }
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    if (byte == 0xE0) check.low = 0xA0;
    if (byte == 0xED) check.high = 0x9F;
    if (byte == 0xF0) check.low = 0x90;
    if (byte == 0xF4) check.high = 0x8F;
  }
}

bool ends_valid(const Utf8Check& check) { return check.valid && check.continuation == 0; }

void decode_utf8(Utf8Decoder& decoder, std::string_view piece, std::string& out) {
  std::string joined;
  if (!decoder.partial.empty()) {
    joined = decoder.partial + std::string(piece);
    piece = joined;
    decoder.partial.clear();
  }
  out.reserve(out.size() + piece.size());
  std::size_t i = 0;
  while (i < piece.size()) {
    const auto lead = static_cast<unsigned char>(piece[i]);
    if (lead < 0x80) {
      out += piece[i++];
      continue;
    }
    const int length = sequence_length(lead);
    if (length == 0) {  // not UTF-8 after all: counted, not guessed
      out += '?';
      ++decoder.unmapped;
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(length) > piece.size()) {
      decoder.partial.assign(piece.substr(i));
      return;
    }
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(piece[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    const std::optional<std::uint8_t> byte = unicode_to_cp437(code);
    // Only characters above ASCII take a byte above 127: the glyphs code page 437 also shows
    // for control bytes would turn into control bytes in a record.
    if (byte && *byte >= 128) {
      out += static_cast<char>(*byte);
    } else {
      out += '?';
      ++decoder.unmapped;
    }
  }
}

}  // namespace qv
