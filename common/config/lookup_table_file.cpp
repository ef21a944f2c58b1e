// Reading and writing LOOKUP.TBL.
#include "common/config/lookup_table_file.h"

#include <algorithm>
#include <optional>

#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

// The count line: blanks around an optional sign and digits. Nothing for anything else; a
// count too large to matter is held at a billion.
std::optional<long long> count_of(std::string_view line) {
  // A line that is empty or all blanks holds no count.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // Only leading and trailing blanks are trimmed; a blank between the sign and the digits makes
  // the count invalid.
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (line.front() == '-' || line.front() == '+') {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  if (line.empty()) return std::nullopt;
  constexpr long long kCap = 1'000'000'000;
  long long value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    // The value is capped after every digit, so a long run of digits cannot overflow and stays at
    // 1,000,000,000.
    value = std::min(kCap, value * 10 + (c - '0'));
  }
  return negative ? -value : value;
}

bool input_item_before(const LookupEntry& a, const LookupEntry& b) {
  // Bytes compare as unsigned, so characters above 127 sort after plain ASCII, giving ascending
  // byte order.
  return std::lexicographical_compare(
      a.input_item.begin(), a.input_item.end(), b.input_item.begin(), b.input_item.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

}  // namespace

std::vector<LookupEntry> parse_lookup_table(std::string_view bytes) {
  const std::vector<std::string> lines = split_text_lines(std::string(bytes));
  std::vector<LookupEntry> entries;
  if (lines.empty()) return entries;
  const std::optional<long long> count = count_of(lines[0]);
  // Zero, a negative count or an unreadable count all give an empty table.
  if (!count || *count <= 0) return entries;
  const auto n = static_cast<std::size_t>(*count);
  const std::size_t kept = std::min<std::size_t>(n, kLookupEntryCount);
  // The loop stops at the kept count or at the last line, so a short file gives fewer entries.
  for (std::size_t k = 1; k <= kept && k < lines.size(); ++k) {
    LookupEntry entry{lines[k], ""};
    if (n + k < lines.size()) entry.lookup_item = lines[n + k];
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string format_lookup_table(const std::vector<LookupEntry>& entries) {
  // The count line is the entry count with a leading blank, followed by all input items, then all
  // lookup items in the same order.
  std::string out = number_with_leading_blank(static_cast<long>(entries.size())) + "\r\n";
  for (const LookupEntry& entry : entries) out += entry.input_item + "\r\n";
  for (const LookupEntry& entry : entries) out += entry.lookup_item + "\r\n";
  return out;
}

std::vector<LookupEntry> entries_to_save(const std::vector<LookupEntry>& entries) {
  std::vector<LookupEntry> saved;
  for (const LookupEntry& entry : entries) {
    if (!entry.input_item.empty()) saved.push_back(entry);
  }
  // A stable sort keeps equal input items in the order they were given.
  std::stable_sort(saved.begin(), saved.end(), input_item_before);
  return saved;
}

std::vector<LookupEntry> read_lookup_table() {
  std::string bytes;
  try {
    bytes = read_whole_file(kLookupTableFileName);
  } catch (const QvError& e) {
    // Only a missing file reads as an empty table; every other file error is passed up.
    if (e.number != error::kFileNotFound) throw;
    return {};
  }
  return parse_lookup_table(bytes);
}

void write_lookup_table(const std::vector<LookupEntry>& entries) {
  write_file_atomically(kLookupTableFileName, format_lookup_table(entries_to_save(entries)));
}

}  // namespace qv
