// Finding, marking and printing duplicates, without the screen.
#include "utilities/maintenance/check_duplicates.h"

#include <algorithm>

#include "common/database/database_change.h"
#include "common/database/key_index.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "utilities/printer_lines.h"

namespace qv {

namespace {

constexpr const char* kDeletionReportTitle = "Records Marked for Deletion";
constexpr std::size_t kDeletionTextLength = 70;
constexpr std::uint64_t kFlagBlockBytes = 64 * 1024;

// A record's fields without the deletion flag.
std::string_view record_text(const DataFile& data) {
  return std::string_view(data.record).substr(0, static_cast<std::size_t>(data.layout.flag_offset));
}

// A record number as numbers are printed: a blank before and after.
std::string printed_number(int n) { return number_with_leading_blank(n) + " "; }

}  // namespace

std::vector<DuplicatePair> find_duplicates(DataFile& data, const std::vector<int>& order,
                                           int field, const std::function<void(int, int)>& shown) {
  std::vector<DuplicatePair> pairs;
  if (order.empty() || field < 1 || field > static_cast<int>(data.layout.fields.size())) {
    return pairs;
  }
  const FieldView& view = data.layout.fields[static_cast<std::size_t>(field - 1)];
  const auto same_letters = [](char a, char b) { return upper_case(a) == upper_case(b); };
  const auto value_of = [&](int record) {
    return field_text(std::string_view(read_record_in_block(data, record),
                                       static_cast<std::size_t>(data.layout.record_length)),
                      view);
  };
  // The previous value is copied: reading the next record may replace the block it was in.
  std::string previous(value_of(order.front()));
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::string_view current = value_of(order[i]);
    if (std::equal(current.begin(), current.end(), previous.begin(), previous.end(),
                   same_letters)) {
      pairs.push_back({order[i - 1], order[i]});
    }
    if (shown) shown(static_cast<int>(i) + 1, static_cast<int>(pairs.size()));
    previous.assign(current);
  }
  return pairs;
}

namespace {

// Reads the data file a block at a time around the flags (sorted offsets), calling
// `visit(block_offset, bytes, first, last)` for each block with its flags first .. last - 1.
template <typename Visit>
void visit_flag_blocks(File& data, const std::vector<std::uint64_t>& flags, ReadBuffer& buffer,
                       Visit visit) {
  std::size_t first = 0;
  while (first < flags.size()) {
    const std::uint64_t start = flags[first];
    std::size_t last = first;
    while (last < flags.size() && flags[last] < start + kFlagBlockBytes) ++last;
    const auto length = static_cast<std::size_t>(flags[last - 1] + 1 - start);
    char* bytes = buffer.make_room(length);
    const std::size_t got = data.read_at(start, bytes, length);
    visit(start, std::string_view(bytes, got), first, last);
    first = last;
  }
}

}  // namespace

void flag_duplicates(const std::string& base_name, const RecordLayout& layout,
                     const std::vector<DuplicatePair>& pairs) {
  if (pairs.empty()) return;
  std::vector<std::uint64_t> flags;
  flags.reserve(pairs.size());
  for (const DuplicatePair& pair : pairs) {
    flags.push_back(static_cast<std::uint64_t>(pair.current - 1) * layout.record_length +
                    static_cast<std::uint64_t>(layout.flag_offset));
  }
  std::sort(flags.begin(), flags.end());
  flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
  change_database(base_name, [&](DatabaseChange& change) {
    File data = File::open(data_file_name(base_name), FileMode::kReadWrite);
    File index = File::open(key_index_file_name(base_name), FileMode::kReadWrite);
    // Most records of a large file may be marked, so the file goes by in blocks, twice: the
    // old byte of each flag to set goes to the journal, and once that is on the disk the
    // blocks are written back with their flags.
    ReadBuffer buffer;
    std::vector<std::uint64_t> changed;
    visit_flag_blocks(data, flags, buffer,
                      [&](std::uint64_t at, std::string_view bytes, std::size_t first,
                          std::size_t last) {
                        for (std::size_t i = first; i < last; ++i) {
                          const std::uint64_t into = flags[i] - at;
                          if (into >= bytes.size() || bytes[into] == '*') continue;
                          keep_original_bytes(change, DatabaseFile::kData, bytes, at, flags[i], 1);
                          changed.push_back(flags[i]);
                        }
                      });
    sync_kept_bytes(change);
    visit_flag_blocks(data, changed, buffer,
                      [&](std::uint64_t at, std::string_view bytes, std::size_t first,
                          std::size_t last) {
                        // The file has not changed since the first pass: a short read is
                        // a failing disk.
                        if (bytes.size() != changed[last - 1] + 1 - at) {
                          throw QvError(error::kInputPastEnd);
                        }
                        char* block = buffer.data();
                        for (std::size_t i = first; i < last; ++i) block[changed[i] - at] = '*';
                        data.write_at(at, block, bytes.size());
                      });
    commit_database_change(change, data, index);
  });
}

void print_duplicate_pair(PrinterLines& lines, DataFile& data, const DuplicatePair& pair) {
  print_text_line(lines, " ");
  for (const int record : {pair.previous, pair.current}) {
    read_record(data, record);
    print_text_line(lines, std::string(record_text(data)) + " #" + printed_number(record));
  }
}

void print_deletion_report(PrinterLines& lines, DataFile& data, int record_count,
                           const std::function<void(int)>& shown) {
  print_text_line(lines, kDeletionReportTitle);
  print_text_line(lines, " ");
  for (int r = 1; r <= record_count; ++r) {
    if (shown) shown(r);
    read_record(data, r);
    if (!is_deleted(data)) continue;
    print_text_line(lines, std::string(record_text(data).substr(0, kDeletionTextLength)) + "  #" +
                               printed_number(r));
  }
}

}  // namespace qv
