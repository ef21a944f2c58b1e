// Lines, list-input values and fixed-length records of an import source.
#include "utilities/maintenance/import_sources.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/errors.h"

namespace qv {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr int kEndOfFile = -1;

// Drops the bytes already taken and appends the next chunk of the file (converted, for a UTF-8
// source); false at its end. The buffer keeps its size from one chunk to the next, so it is not
// cleared again each time.
bool refill(SourceFile& source) {
  const std::size_t kept = source.filled - source.position;
  std::copy(source.buffer.begin() + static_cast<std::ptrdiff_t>(source.position),
            source.buffer.begin() + static_cast<std::ptrdiff_t>(source.filled),
            source.buffer.begin());
  source.position = 0;
  source.filled = kept;
  if (!source.from_utf8) {
    if (source.buffer.size() < kept + kChunkBytes) source.buffer.resize(kept + kChunkBytes);
    const std::size_t got =
        source.file.read_at(source.file_offset, source.buffer.data() + kept, kChunkBytes);
    source.file_offset += got;
    source.filled = kept + got;
    return got > 0;
  }
  // A piece may end inside a character, which then waits in the decoder: read on until some
  // text comes out or the file ends.
  for (;;) {
    source.raw.resize(kChunkBytes);
    const std::size_t got = source.file.read_at(source.file_offset, source.raw.data(), kChunkBytes);
    source.file_offset += got;
    if (got == 0) return false;
    source.buffer.resize(source.filled);
    decode_utf8(source.decoder, std::string_view(source.raw.data(), got), source.buffer);
    if (source.buffer.size() > source.filled) {
      source.filled = source.buffer.size();
      return true;
    }
  }
}

// True when the whole file is valid UTF-8 holding some character beyond ASCII.
bool holds_utf8_text(File& file) {
  Utf8Check check;
  std::string piece(kChunkBytes, '\0');
  for (std::uint64_t offset = 0;;) {
    const std::size_t got = file.read_at(offset, piece.data(), piece.size());
    if (got == 0) break;
    check_utf8(check, std::string_view(piece.data(), got));
    if (!check.valid) return false;
    offset += got;
  }
  return ends_valid(check) && check.non_ascii;
}

int peek(SourceFile& source) {
  if (source.position >= source.filled && !refill(source)) return kEndOfFile;
  return static_cast<unsigned char>(source.buffer[source.position]);
}

void skip(SourceFile& source) { ++source.position; }

// Takes a line end at the current position: CR LF, LF or a lone CR.
void take_line_end(SourceFile& source) {
  const int c = peek(source);
  if (c == kLineFeed) {
    skip(source);
  } else if (c == kCarriageReturn) {
    skip(source);
    if (peek(source) == kLineFeed) skip(source);
  }
}

// What take_until went over.
struct Run {
  std::uint64_t length = 0;   // bytes of the run, kept or passed over
  bool dropped_text = false;  // a byte other than a blank was passed over
};

// The bytes a run stops at: up to three (repeat one to use fewer).
struct StopBytes {
  char a, b, c;
};
constexpr StopBytes kStopAtQuote{kQuote, kQuote, kQuote};
constexpr StopBytes kStopAtLineEnd{kCarriageReturn, kLineFeed, kLineFeed};
constexpr StopBytes kStopAtSeparator{kComma, kCarriageReturn, kLineFeed};

// The first byte of [from, end) that is one of the stop bytes, else end. Eight bytes are
// looked at a time: a word has a zero byte where it equals a stop byte after an exclusive or.
static_assert(std::endian::native == std::endian::little);
const char* find_stop(const char* from, const char* end, StopBytes stop) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const std::uint64_t a = kOnes * static_cast<unsigned char>(stop.a);
  const std::uint64_t b = kOnes * static_cast<unsigned char>(stop.b);
  const std::uint64_t c = kOnes * static_cast<unsigned char>(stop.c);
  auto has_zero = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
  while (end - from >= 8) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    const std::uint64_t found = has_zero(word ^ a) | has_zero(word ^ b) | has_zero(word ^ c);
    // The lowest flag is exact (a false flag can only follow a true one); bytes are in
    // memory order on a little-endian machine.
    if (found != 0) return from + std::countr_zero(found) / 8;
    from += 8;
  }
  while (from < end && *from != stop.a && *from != stop.b && *from != stop.c) ++from;
  return from;
}

bool is_stop(int c, StopBytes stop) { return c == stop.a || c == stop.b || c == stop.c; }

// Goes over bytes up to (not including) the first stop byte, or the file's end, appending them
// to `text` while it is shorter than `limit`.
Run take_until(SourceFile& source, std::string& text, std::size_t limit, StopBytes stop) {
  Run run;
  for (;;) {
    if (source.position >= source.filled && !refill(source)) return run;
    const std::size_t from = source.position;
    const std::size_t end = source.filled;
    const char* bytes = source.buffer.data();
    const auto to = static_cast<std::size_t>(find_stop(bytes + from, bytes + end, stop) - bytes);
    const std::size_t room = limit > text.size() ? limit - text.size() : 0;
    const std::size_t kept = std::min(room, to - from);
    text.append(source.buffer, from, kept);
    for (std::size_t i = from + kept; i < to && !run.dropped_text; ++i) {
      run.dropped_text = source.buffer[i] != ' ';
    }
    run.length += to - from;
    source.position = to;
    if (to < end) return run;
  }
}

}  // namespace

SourceFile open_source_file(const std::string& file_name) {
  SourceFile source;
  source.file = File::open(file_name, FileMode::kRead);
  source.from_utf8 =
      exchanged_text_charset() == TextCharset::kUtf8 && holds_utf8_text(source.file);
  return source;
}

long long unmapped_characters(const SourceFile& source) { return source.decoder.unmapped; }

bool at_end(SourceFile& source) { return peek(source) == kEndOfFile; }

void read_line(SourceFile& source, std::string& line, std::size_t limit) {
  line.clear();
  take_until(source, line, limit, kStopAtLineEnd);
  take_line_end(source);
}

void read_list_value(SourceFile& source, std::string& value, std::size_t limit) {
  value.clear();
  while (peek(source) == ' ') skip(source);
  if (peek(source) == kQuote) {
    skip(source);
    // Two double quotes inside a quoted value stand for one, and the value goes on.
    for (;;) {
      take_until(source, value, limit, kStopAtQuote);
      if (peek(source) != kQuote) break;
      skip(source);
      if (peek(source) != kQuote) break;
      skip(source);
      if (value.size() < limit) value += kQuote;
    }
    while (peek(source) != kEndOfFile && !is_stop(peek(source), kStopAtSeparator)) skip(source);
  } else {
    const Run run = take_until(source, value, limit, kStopAtSeparator);
    // Trailing blanks belong to the value only when text was passed over after them: then
    // they stand inside the value, and its first `limit` bytes are what was kept.
    if (!run.dropped_text) value.erase(value.find_last_not_of(' ') + 1);
  }
  if (peek(source) == kComma) {
    skip(source);
  } else {
    take_line_end(source);
  }
}

std::string read_bytes(SourceFile& source, std::size_t length) {
  while (source.filled - source.position < length && refill(source)) {
  }
  const std::size_t available = std::min(length, source.filled - source.position);
  std::string bytes = source.buffer.substr(source.position, available);
  source.position += available;
  return bytes;
}

std::uint64_t skip_bytes(SourceFile& source, std::uint64_t count) {
  std::uint64_t skipped = 0;
  while (skipped < count) {
    if (source.position >= source.filled && !refill(source)) break;
    const std::uint64_t here =
        std::min<std::uint64_t>(count - skipped, source.filled - source.position);
    source.position += static_cast<std::size_t>(here);
    skipped += here;
  }
  return skipped;
}

std::uint64_t first_line_length(const std::string& file_name) {
  SourceFile source = open_source_file(file_name);
  if (at_end(source)) throw QvError(error::kInputPastEnd);
  std::string nothing;
  return take_until(source, nothing, 0, kStopAtLineEnd).length;
}

}  // namespace qv
