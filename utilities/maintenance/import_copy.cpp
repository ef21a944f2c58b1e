// The import without its screens: the destination and source files, storing the values, and
// the copying loops of the text forms and of another database.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/database/appended_records.h"
#include "common/database/data_file.h"
#include "common/database/database_change.h"
#include "common/database/database_files.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "utilities/maintenance/import.h"
#include "utilities/maintenance/import_sources.h"

namespace qv {

namespace {

constexpr std::string_view kDataFileExtension = ".QV";

// The data file's append: the buffer as record count + 1 with a blank flag, its record_key
// inserted into the index with that number (the count in memory grows by 1).
void append(DataFile& data, KeyIndex& index, AppendedRecords& pending) {
  data.record[static_cast<std::size_t>(data.layout.flag_offset)] = ' ';
  append_record_bytes(data, index, pending, data.record);
}

// A value of formats 1 and 3 into its field: dates in stored form, left-justified; numbers
// right-justified; everything else left-justified. A value for a date field that is not a date
// is stored blank and counted, never stored garbled.
void store_value(std::string& record, const FieldView& view, std::string_view value,
                 ImportTally& tally) {
  switch (view.storage) {
    case FieldStorage::kShortDate:
    case FieldStorage::kLongDate: {
      const std::optional<std::string> date = stored_date_of_value(value, view.storage);
      if (!date) ++tally.not_dates;
      store_left(record, view, date.value_or(""));
      break;
    }
    case FieldStorage::kNumber:
      store_right(record, view, value);
      break;
    case FieldStorage::kText:
      store_left(record, view, value);
      break;
  }
}

// The bytes of a value that can reach its field: the field's width, and for a date the six
// characters of month and day in front of the year (a typed date's year begins at its 7th
// character). The rest of a longer value is passed over as it is read.
std::size_t value_bytes_used(const FieldView& view) {
  constexpr std::size_t kTypedDateYearStart = 6;
  const auto width = static_cast<std::size_t>(view.width);
  return view.storage == FieldStorage::kText || view.storage == FieldStorage::kNumber
             ? width
             : width + kTypedDateYearStart;
}

using ValueReader = void (*)(SourceFile&, std::string&, std::size_t);

// Formats 1 and 3: one value per field, read by `next_value` into `values`; false when the
// source ends before the record is complete.
bool read_field_values(SourceFile& source, const RecordLayout& layout, ValueReader next_value,
                       std::vector<std::string>& values) {
  values.resize(layout.fields.size());
  for (std::size_t n = 0; n < layout.fields.size(); ++n) {
    if (at_end(source)) return false;
    next_value(source, values[n], value_bytes_used(layout.fields[n]));
  }
  return true;
}

void store_values(DataFile& data, const std::vector<std::string>& values, ImportTally& tally) {
  for (std::size_t n = 0; n < data.layout.fields.size(); ++n) {
    store_value(data.record, data.layout.fields[n], values[n], tally);
  }
}

// A header line of a comma-delimited file: its values are the destination's field names
// (blanks around them and letter case aside).
bool names_the_fields(const std::vector<std::string>& values, const DatabaseDefinition& definition) {
  auto comparable = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    return upper_cased(std::string(text.substr(first, text.find_last_not_of(' ') - first + 1)));
  };
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (comparable(values[n]) != comparable(definition.fields[n].name)) return false;
  }
  return !values.empty();
}

// Formats 2 and 4: `used` bytes of a record of `length` bytes copied as they are into the
// field area; those that do not fit it are passed over. The last record of a text-editor file
// may lack its line end; its L characters are enough.
bool read_raw_record(SourceFile& source, DataFile& data, std::uint64_t length,
                     std::uint64_t used) {
  const auto field_width = static_cast<std::size_t>(data.layout.flag_offset);
  const std::string bytes =
      read_bytes(source, static_cast<std::size_t>(std::min<std::uint64_t>(used, field_width)));
  const std::uint64_t read = bytes.size() + skip_bytes(source, length - bytes.size());
  if (read < used) return false;
  const FieldView field_area{0, data.layout.flag_offset, FieldStorage::kText};
  store_left(data.record, field_area, bytes);
  return true;
}

// Formats 1 to 4 (step 9): read, count, store, append and index. Once the database is full the
// rest of the source is read through and its records counted as left out.
void copy_text_records(const ImportJob& job, SourceFile& source, DataFile& data,
                       KeyIndex& index, AppendedRecords& pending, const ImportProgress& progress,
                       ImportTally& tally) {
  const auto record_width = static_cast<std::size_t>(data.layout.flag_offset);
  const std::uint64_t line_length = job.line_length;
  // A destination without fields takes nothing from formats 1 to 3: its records would read
  // no bytes and never reach the source's end.
  if (record_width == 0 && job.format != ImportFormat::kTextEditor) return;
  std::vector<std::string> values;
  int records_read = 0;
  bool first = true;
  while (!at_end(source)) {
    const bool full = index.header.record_count >= job.definition.record_capacity;
    bool complete = false;
    switch (job.format) {
      case ImportFormat::kPeachtext:
        complete = read_field_values(source, data.layout, read_line, values);
        break;
      case ImportFormat::kCommaDelimited:
        complete = read_field_values(source, data.layout, read_list_value, values);
        break;
      case ImportFormat::kFixedLength:
        complete = read_raw_record(source, data, record_width, record_width);
        break;
      case ImportFormat::kTextEditor:
        complete = read_raw_record(source, data, line_length + 2, line_length);
        break;
      case ImportFormat::kQorvale:
        return;
    }
    if (!complete) return;
    const bool header = first && job.format == ImportFormat::kCommaDelimited &&
                        names_the_fields(values, job.definition);
    first = false;
    if (header) continue;
    if (full) {
      ++tally.left_out;
      continue;
    }
    ++records_read;
    if (progress) progress(records_read);
    if (job.format == ImportFormat::kPeachtext || job.format == ImportFormat::kCommaDelimited) {
      store_values(data, values, tally);
    }
    append(data, index, pending);
  }
}

// Format 5 (step 10): source records 1, 2, 3 ... become destination records count + 1 up to
// the limit, field n into field n; the source records past the limit are left out.
void copy_database_records(const ImportJob& job, DataFile& data, KeyIndex& index,
                           AppendedRecords& pending, const ImportProgress& progress,
                           ImportTally& tally) {
  DataFile source = open_data_file(data_file_name(job.source),
                                   record_layout_of(job.source_definition), true);
  const int limit = std::min(job.source_count + job.record_count,
                             static_cast<int>(job.definition.record_capacity));
  const std::size_t shared_fields = std::min(source.layout.fields.size(), data.layout.fields.size());
  int source_number = 0;
  for (int number = index.header.record_count + 1; number <= limit; ++number) {
    if (progress) progress(number);
    read_record(source, ++source_number);
    for (std::size_t n = 0; n < data.layout.fields.size(); ++n) {
      const std::string_view text =
          n < shared_fields ? field_text(source.record, source.layout.fields[n]) : std::string_view();
      store_left(data.record, data.layout.fields[n], text);
    }
    append(data, index, pending);
  }
  tally.left_out = std::max(0, job.source_count - source_number);
}

}  // namespace

ImportJob load_destination(ImportFormat format, const std::string& destination) {
  StoredDatabase found = open_stored_database(destination);
  ImportJob job;
  job.format = format;
  job.destination = destination;
  job.definition = std::move(found.definition);
  job.record_count = found.record_count;
  return job;
}

bool database_source_name(const std::string& typed, std::string& base_name) {
  std::string name = upper_cased(typed);
  const std::size_t extension = name.find(kDataFileExtension);
  if (extension != std::string::npos) name.erase(extension);
  if (name.find('.') != std::string::npos) return false;
  base_name = name;
  return true;
}

void prepare_source(ImportJob& job) {
  if (job.format == ImportFormat::kQorvale) {
    StoredDatabase found = open_stored_database(job.source);
    job.source_definition = std::move(found.definition);
    job.source_count = found.record_count;
  } else if (job.format == ImportFormat::kTextEditor) {
    job.line_length = first_line_length(job.source);
  }
}

ImportTally copy_records(const ImportJob& job, const ImportProgress& progress) {
  ImportTally tally;
  change_database(job.destination, [&](DatabaseChange& change) {
    DataFile data =
        open_data_file(data_file_name(job.destination), record_layout_of(job.definition));
    KeyIndex index = open_key_index(key_index_file_name(job.destination));
    const int count_before = index.header.record_count;
    AppendedRecords pending{.change = &change};
    if (job.format == ImportFormat::kQorvale) {
      copy_database_records(job, data, index, pending, progress, tally);
    } else {
      SourceFile source = open_source_file(job.source);
      copy_text_records(job, source, data, index, pending, progress, tally);
      tally.unmapped_characters = unmapped_characters(source);
    }
    write_appended_records(data, pending);
    write_back_header(index, change);
    commit_database_change(change, data.file, index.file);
    tally.added = index.header.record_count - count_before;
  });
  return tally;
}

ImportTally import_with_tally(ImportFormat format, const std::string& destination,
                              const std::string& source, const ImportProgress& progress) {
  ImportJob job = load_destination(format, destination);
  job.source = source;
  if (format != ImportFormat::kQorvale && !file_exists(job.source)) {
    throw QvError(error::kFileNotFound);
  }
  prepare_source(job);
  return copy_records(job, progress);
}

int import_into(ImportFormat format, const std::string& destination, const std::string& source,
                const ImportProgress& progress) {
  return import_with_tally(format, destination, source, progress).added;
}

}  // namespace qv
