// Finding, marking and printing duplicates, without the screen.
#include "utilities/maintenance/check_duplicates.h"

#include "common/database/database_change.h"
#include "common/database/key_index.h"
#include "common/toolbox/toolbox.h"
#include "utilities/maintenance/printer_lines.h"

namespace qv {

namespace {

constexpr const char* kDeletionReportTitle = "Records Marked for Deletion";
constexpr std::size_t kDeletionTextLength = 70;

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
  change_database(base_name, [&](DatabaseChange& change) {
    File data = File::open(data_file_name(base_name), FileMode::kReadWrite);
    File index = File::open(key_index_file_name(base_name), FileMode::kReadWrite);
    auto flag_offset = [&](int record) {
      return static_cast<std::uint64_t>(record - 1) * layout.record_length + layout.flag_offset;
    };
    for (const DuplicatePair& pair : pairs) {
      keep_original_bytes(change, DatabaseFile::kData, data, flag_offset(pair.current), 1);
    }
    sync_kept_bytes(change);
    for (const DuplicatePair& pair : pairs) data.write_at(flag_offset(pair.current), "*", 1);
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
