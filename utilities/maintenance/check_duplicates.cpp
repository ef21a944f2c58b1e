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
  read_record(data, order.front());
  std::string previous = upper_cased(std::string(field_text(data.record, view)));
  for (std::size_t i = 1; i < order.size(); ++i) {
    read_record(data, order[i]);
    std::string current = upper_cased(std::string(field_text(data.record, view)));
    if (current == previous) pairs.push_back({order[i - 1], order[i]});
    if (shown) shown(static_cast<int>(i) + 1, static_cast<int>(pairs.size()));
    previous = std::move(current);
  }
  return pairs;
}

void flag_duplicates(const std::string& base_name, const RecordLayout& layout,
                     const std::vector<DuplicatePair>& pairs) {
  if (pairs.empty()) return;
  // Most records of a large file may be marked: the flags go back a block of the file at a
  // time rather than with a write each.
  std::vector<std::uint64_t> flags;
  flags.reserve(pairs.size());
  for (const DuplicatePair& pair : pairs) {
    flags.push_back(static_cast<std::uint64_t>(pair.current - 1) * layout.record_length +
                    static_cast<std::uint64_t>(layout.flag_offset));
  }
  std::sort(flags.begin(), flags.end());
  change_database(base_name, [&](DatabaseChange& change) {
    File data = File::open(data_file_name(base_name), FileMode::kReadWrite);
    File index = File::open(key_index_file_name(base_name), FileMode::kReadWrite);
    // The file is read once: the journal keeps each flag's old byte from it, and the flags go
    // back a block at a time.
    std::string bytes(static_cast<std::size_t>(data.size()), ' ');
    bytes.resize(data.read_at(0, bytes.data(), bytes.size()));
    std::vector<std::uint64_t> changed;
    for (const std::uint64_t at : flags) {
      if (at >= bytes.size() || bytes[static_cast<std::size_t>(at)] == '*') continue;
      if (!changed.empty() && changed.back() == at) continue;
      keep_original_bytes(change, DatabaseFile::kData, bytes, at, 1);
      changed.push_back(at);
    }
    sync_kept_bytes(change);
    std::size_t i = 0;
    while (i < changed.size()) {
      const std::uint64_t start = changed[i];
      std::uint64_t end = start + 1;
      for (; i < changed.size() && changed[i] < start + kFlagBlockBytes; ++i) {
        bytes[static_cast<std::size_t>(changed[i])] = '*';
        end = changed[i] + 1;
      }
      data.write_at(start, bytes.data() + start, static_cast<std::size_t>(end - start));
    }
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
