// The data file: record views, storing values as text, dates, record keys and record I/O.
#include "common/database/data_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "common/database/key_index.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"

namespace qv {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;  // read at once for scans in record order
constexpr std::uint64_t kWholeFileBytes = 64ull << 20;  // the most read_all_records holds

// Records are numbered from 1 and stored back to back: record 3 of length 21 starts at byte 42.
std::uint64_t record_offset(const DataFile& data, int n) {
  return static_cast<std::uint64_t>(n - 1) * static_cast<std::uint64_t>(data.layout.record_length);
}

// Characters from..from+count-1 (1-based) of text; what lies beyond its end is left out.
std::string_view part(std::string_view text, std::size_t from, std::size_t count) {
  // from is 1-based, so from == size + 1 gives an empty view; anything larger is stopped here,
  // since substr would throw.
  if (from > text.size()) return {};
  return text.substr(from - 1, count);
}

// Writes characters from..from+count-1 (1-based) of text to out, blanks where text has ended.
char* put_padded_part(char* out, std::string_view text, std::size_t from, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = from - 1 + i;
    *out++ = at < text.size() ? text[at] : ' ';
  }
  return out;
}

bool in_block(const DataFile& data, int n) {
  return n >= data.block_first && n < data.block_first + data.block_count;
}

}  // namespace

RecordLayout bind_views(const std::vector<FieldSpec>& fields) {
  RecordLayout layout;
  int offset = 0;
  for (const FieldSpec& field : fields) {
    // Fields lie back to back in their given order and the flag byte follows the last one. Widths
    // 10 and 5 give offsets 0 and 10, the flag at 15 and a record length of 16.
    layout.fields.push_back(FieldView{offset, field.length, field.storage});
    offset += field.length;
  }
  layout.flag_offset = offset;
  layout.record_length = offset + 1;
  return layout;
}

std::string data_file_name(const std::string& base_name) { return base_name + ".QV"; }

namespace {

// The field's bytes in the record, which grows with blanks when it is too short for them.
char* field_bytes(std::string& record, const FieldView& view) {
  const auto end = static_cast<std::size_t>(view.offset) + static_cast<std::size_t>(view.width);
  // The record only grows, never shrinks, so bytes past this field are left as they were.
  if (record.size() < end) record.resize(end, ' ');
  return record.data() + view.offset;
}

}  // namespace

void store_left(std::string& record, const FieldView& view, std::string_view text) {
  const auto width = static_cast<std::size_t>(view.width);
  // Text longer than the field is cut at the right, and the rest of the field is filled with
  // blanks.
  const std::size_t kept = std::min(text.size(), width);
  char* field = field_bytes(record, view);
  std::copy_n(text.data(), kept, field);
  std::fill_n(field + kept, width - kept, ' ');
}

void store_right(std::string& record, const FieldView& view, std::string_view text) {
  const auto width = static_cast<std::size_t>(view.width);
  const std::size_t kept = std::min(text.size(), width);
  char* field = field_bytes(record, view);
  // Right alignment puts the blanks first; a text that is too long keeps its leading width
  // characters.
  std::fill_n(field, width - kept, ' ');
  std::copy_n(text.data(), kept, field + (width - kept));
}

void store_field(std::string& record, const FieldView& view, std::string_view text) {
  // Numbers are right-aligned and every other storage is left-aligned.
  if (view.storage == FieldStorage::kNumber) {
    store_right(record, view, text);
  } else {
    store_left(record, view, text);
  }
}

std::string to_stored_date(std::string_view typed) {
  // Typed MM-DD-YY or MM-DD-YYYY becomes the year, month and day: 12-31-99 gives 991231.
  // Everything from character 7 on is taken as the year, so its length follows the typed form.
  return std::string(part(typed, 7, typed.size())) + std::string(part(typed, 1, 2)) +
         std::string(part(typed, 4, 2));
}

namespace {

bool digits_at(std::string_view text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

int two_digits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool is_month_and_day(int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool is_separator(char c) { return c == '-' || c == '/' || c == '.'; }

}  // namespace

std::optional<std::string> stored_date_of_value(std::string_view value, FieldStorage storage) {
  const std::size_t first = value.find_first_not_of(' ');
  // A value of only blanks, or only separators, stores as an empty date rather than failing.
  if (first == std::string_view::npos) return std::string();
  value = value.substr(first, value.find_last_not_of(' ') - first + 1);
  if (value.find_first_not_of(" -/.") == std::string_view::npos) return std::string();
  // Year first: YYYY-MM-DD or YYYY/MM/DD.
  if (value.size() == 10 && digits_at(value, 0, 4) && digits_at(value, 5, 2) &&
      digits_at(value, 8, 2) && value[4] == value[7] && (value[4] == '-' || value[4] == '/')) {
    // Only the ranges 1-12 and 1-31 are checked, so 02-31 passes.
    if (!is_month_and_day(two_digits(value, 5), two_digits(value, 8))) return std::nullopt;
    // A long-date field keeps all four year digits and a short one drops the first two: 1999-12-31
    // gives 19991231 or 991231.
    const std::size_t year_from = storage == FieldStorage::kLongDate ? 0 : 2;
    return std::string(value.substr(year_from, 4 - year_from)) + std::string(value.substr(5, 2)) +
           std::string(value.substr(8, 2));
  }
  // Month first: MM-DD-YY or MM-DD-YYYY, as typed into the programs.
  if ((value.size() == 8 || value.size() == 10) && digits_at(value, 0, 2) &&
      digits_at(value, 3, 2) && digits_at(value, 6, value.size() - 6) &&
      is_separator(value[2]) && is_separator(value[5])) {
    // Month-first input keeps its year as typed, with two or four digits, whatever the storage.
    if (!is_month_and_day(two_digits(value, 0), two_digits(value, 3))) return std::nullopt;
    return to_stored_date(value);
  }
  return std::nullopt;
}

char* put_display_date(char* out, std::string_view stored, bool four_digit_year) {
  // MM-DD-YY from YYMMDD, MM-DD-YYYY from YYYYMMDD.
  const std::size_t month = four_digit_year ? 5 : 3;
  out = put_padded_part(out, stored, month, 2);
  *out++ = '-';
  out = put_padded_part(out, stored, month + 2, 2);
  *out++ = '-';
  // Characters missing from a short stored value are shown as blanks, so the result is always 8 or
  // 10 characters long.
  return put_padded_part(out, stored, 1, four_digit_year ? 4 : 2);
}

std::string to_display_date(std::string_view stored, bool four_digit_year) {
  // The buffer holds the longest form, MM-DD-YYYY.
  char shown[kLongDisplayDateLength];
  return std::string(shown, put_display_date(shown, stored, four_digit_year));
}

std::string display_text(std::string_view record, const FieldView& view) {
  const std::string_view text = field_text(record, view);
  switch (view.storage) {
    case FieldStorage::kShortDate:
      return to_display_date(text, false);
    case FieldStorage::kLongDate:
      return to_display_date(text, true);
    default:
      return std::string(text);
  }
}

std::string record_key(std::string_view record, const RecordLayout& layout) {
  std::string key;
  // The key is the first field's text, padded or cut to kRecordKeyLength and upper-cased; a layout
  // without fields gives an all-blank key.
  if (!layout.fields.empty()) key = std::string(field_text(record, layout.fields[0]));
  key.resize(kRecordKeyLength, ' ');
  upcase_in_place(key);
  return key;
}

bool is_deleted(std::string_view record, const RecordLayout& layout) {
  // The record must reach the flag byte, that is, be at least flag_offset + 1 bytes long.
  return record[static_cast<std::size_t>(layout.flag_offset)] == kDeletedFlag;
}

DataFile open_data_file(const std::string& file_name, RecordLayout layout, bool read_only) {
  DataFile data;
  if (read_only) {
    data.file = File::open(file_name, FileMode::kRead);
  } else {
    // A read-write open falls back to creating the file only when it is missing; every other
    // failure is passed up.
    try {
      data.file = File::open(file_name, FileMode::kReadWrite);
    } catch (const QvError& failure) {
      if (failure.number != error::kFileNotFound) throw;
      data.file = File::open(file_name, FileMode::kCreate);
    }
  }
  data.layout = std::move(layout);
  // The working record starts as record_length blanks.
  data.record.assign(static_cast<std::size_t>(data.layout.record_length), ' ');
  return data;
}

const char* read_record_in_block(DataFile& data, int n) {
  if (n < 1) throw QvError(error::kBadRecordNumber);
  const auto length = static_cast<std::size_t>(data.layout.record_length);
  if (!in_block(data, n)) {
    // In record order, read a block of the records that follow; elsewhere just the one.
    const std::size_t wanted = (n == data.last_read + 1) ? std::max<std::size_t>(1, kBlockBytes / length) : 1;
    data.block_count = 0;  // the block holds nothing until the read is done
    char* buffer = data.block.make_room(wanted * length);
    // Near the end of the file the read can return fewer bytes, and only the whole records among
    // them are counted.
    const std::size_t got = data.file.read_at(record_offset(data, n), buffer, data.block.size());
    data.block_first = n;
    data.block_count = static_cast<int>(got / length);
  }
  // If n is still outside the block, the file ended before record n.
  if (!in_block(data, n)) throw QvError(error::kInputPastEnd);
  // last_read is what tells the next call whether it continues in record order.
  data.last_read = n;
  return data.block.data() + static_cast<std::size_t>(n - data.block_first) * length;
}

void read_record(DataFile& data, int n) {
  const char* record = read_record_in_block(data, n);
  data.record.assign(record, static_cast<std::size_t>(data.layout.record_length));
}

void read_all_records(DataFile& data, int record_count) {
  if (record_count < 1) return;
  const auto length = static_cast<std::uint64_t>(data.layout.record_length);
  const std::uint64_t bytes = length * static_cast<std::uint64_t>(record_count);
  // A file over 64 MiB is not read here, and later reads go through read_record_in_block block by
  // block.
  if (bytes > kWholeFileBytes) return;
  data.block_count = 0;  // the block holds nothing until the read is done
  char* buffer = data.block.make_room(static_cast<std::size_t>(bytes));
  const std::size_t got = data.file.read_at(0, buffer, data.block.size());
  data.block_first = 1;
  data.block_count = static_cast<int>(got / length);
}

void prefetch_record(const DataFile& data, int n) {
  if (!in_block(data, n)) return;
  constexpr std::uintptr_t kCacheLine = 64;
  const auto length = static_cast<std::size_t>(data.layout.record_length);
  const char* record = data.block.data() + static_cast<std::size_t>(n - data.block_first) * length;
  // The record's start is rounded down to a 64-byte line and each line it spans is prefetched.
  const auto first = reinterpret_cast<std::uintptr_t>(record) & ~(kCacheLine - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(record + length);
  for (std::uintptr_t line = first; line < end; line += kCacheLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

void prefetch_next_in_key_order(const DataFile& data, const KeyIndex& index, const KeyWalk& walk,
                                bool descending) {
  constexpr int kMostAhead = 8;
  int numbers[kMostAhead];
  // Up to eight record numbers coming next in the walk's direction are prefetched, but only those
  // already in the block.
  const int count = records_next_in_leaf(index, walk, descending, numbers, kMostAhead);
  for (int i = 0; i < count; ++i) prefetch_record(data, numbers[i]);
}

void write_record(DataFile& data, int n) {
  if (n < 1) throw QvError(error::kBadRecordNumber);
  const auto length = static_cast<std::size_t>(data.layout.record_length);
  // A short working record is padded with blanks to the full length before it is written.
  data.record.resize(length, ' ');
  data.file.write_at(record_offset(data, n), data.record.data(), length);
  // The block's copy is updated as well, so a later read served from the block sees the new bytes.
  if (in_block(data, n)) {
    std::copy_n(data.record.data(), length,
                data.block.data() + static_cast<std::size_t>(n - data.block_first) * length);
  }
}

int append_record(DataFile& data, KeyIndex& index) {
  // The new record's number follows the index's count in memory, and its flag is set to a blank so
  // it is not marked deleted.
  const int n = index.header.record_count + 1;
  data.record.resize(static_cast<std::size_t>(data.layout.record_length), ' ');
  data.record[static_cast<std::size_t>(data.layout.flag_offset)] = ' ';
  write_record(data, n);
  insert_key(index, record_key(data), n);
  return n;
}

void mark_for_deletion(DataFile& data, int n) {
  // The record is read, only its flag byte is changed, and it is written back.
  read_record(data, n);
  data.record[static_cast<std::size_t>(data.layout.flag_offset)] = kDeletedFlag;
  write_record(data, n);
}

bool is_deleted(const DataFile& data) { return is_deleted(data.record, data.layout); }

std::string record_key(const DataFile& data) { return record_key(data.record, data.layout); }

void create_empty_data_file(const std::string& file_name, int record_length) {
  File file = File::open(file_name, FileMode::kCreate);
  // A new data file holds four blank records' bytes, at least 4 bytes when the length is under 1.
  const std::string records(4 * static_cast<std::size_t>(std::max(record_length, 1)), ' ');
  file.write_at(0, records.data(), records.size());
}

}  // namespace qv
