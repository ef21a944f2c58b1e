// Lines, list-input values and fixed-length records of an import source.
#include "utilities/maintenance/import_sources.h"

#include <algorithm>

#include "platform/errors.h"

namespace qv {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr int kEndOfFile = -1;

// Drops the bytes already read and appends the next chunk of the file; false at its end.
bool refill(SourceFile& source) {
  source.buffer.erase(0, source.position);
  source.buffer_start += source.position;
  source.position = 0;
  const std::size_t kept = source.buffer.size();
  source.buffer.resize(kept + kChunkBytes);
  const std::size_t got =
      source.file.read_at(source.buffer_start + kept, source.buffer.data() + kept, kChunkBytes);
  source.buffer.resize(kept + got);
  return got > 0;
}

int peek(SourceFile& source) {
  if (source.position >= source.buffer.size() && !refill(source)) return kEndOfFile;
  return static_cast<unsigned char>(source.buffer[source.position]);
}

void skip(SourceFile& source) { ++source.position; }

bool is_line_end(int c) { return c == kCarriageReturn || c == kLineFeed; }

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

// Goes over bytes up to (not including) the first one for which `stop` holds, or the file's
// end, appending them to `text` while it is shorter than `limit`.
template <typename Stop>
Run take_until(SourceFile& source, std::string& text, std::size_t limit, Stop stop) {
  Run run;
  for (;;) {
    if (source.position >= source.buffer.size() && !refill(source)) return run;
    const std::size_t from = source.position;
    std::size_t to = from;
    const std::size_t end = source.buffer.size();
    while (to < end && !stop(static_cast<unsigned char>(source.buffer[to]))) ++to;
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
  return source;
}

bool at_end(SourceFile& source) { return peek(source) == kEndOfFile; }

void read_line(SourceFile& source, std::string& line, std::size_t limit) {
  line.clear();
  take_until(source, line, limit, is_line_end);
  take_line_end(source);
}

void read_list_value(SourceFile& source, std::string& value, std::size_t limit) {
  value.clear();
  while (peek(source) == ' ') skip(source);
  if (peek(source) == kQuote) {
    skip(source);
    take_until(source, value, limit, [](int c) { return c == kQuote; });
    if (peek(source) == kQuote) skip(source);
    while (peek(source) != kEndOfFile && peek(source) != kComma && !is_line_end(peek(source))) {
      skip(source);
    }
  } else {
    const Run run =
        take_until(source, value, limit, [](int c) { return c == kComma || is_line_end(c); });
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
  while (source.buffer.size() - source.position < length && refill(source)) {
  }
  const std::size_t available = std::min(length, source.buffer.size() - source.position);
  std::string bytes = source.buffer.substr(source.position, available);
  source.position += available;
  return bytes;
}

std::uint64_t skip_bytes(SourceFile& source, std::uint64_t count) {
  std::uint64_t skipped = 0;
  while (skipped < count) {
    if (source.position >= source.buffer.size() && !refill(source)) break;
    const std::uint64_t here =
        std::min<std::uint64_t>(count - skipped, source.buffer.size() - source.position);
    source.position += static_cast<std::size_t>(here);
    skipped += here;
  }
  return skipped;
}

std::uint64_t first_line_length(const std::string& file_name) {
  SourceFile source = open_source_file(file_name);
  if (at_end(source)) throw QvError(error::kInputPastEnd);
  std::string nothing;
  return take_until(source, nothing, 0, is_line_end).length;
}

}  // namespace qv
