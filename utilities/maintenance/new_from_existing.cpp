// Making a new database from an existing one, without the screen: the copy of a layout, the
// copy of the readable records, and the exchange of recovered files.
#include "utilities/maintenance/new_from_existing.h"

#include <vector>

#include "common/database/appended_records.h"
#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/new_database_files.h"
#include "common/database/record_layout.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr int kEmptyDataFileBytes = 1000;  // one record of 1000 blanks: no records
constexpr const char* kNewSuffix = ".NEW";
constexpr const char* kOldSuffix = ".OLD";

// Runs `build` with the new files staged; puts them in place when it returns, or discards them.
template <typename Build>
void build_new_files(Build build) {
  NewDatabaseFiles files;
  try {
    build(files);
    put_new_files_in_place(files);
  } catch (...) {
    discard_new_files(files);
    throw;
  }
}

// Without a usable count in the index, the records are the whole records in the data file
// less the trailing ones that are all blanks: the filler a new data file starts with.
int records_in_data_file(File& file, int record_length) {
  const std::uint64_t size = file.size();
  int count = static_cast<int>(std::min<std::uint64_t>(size / record_length, kRecordCapacity));
  std::string record(static_cast<std::size_t>(record_length), ' ');
  while (count > 0) {
    const std::uint64_t offset = static_cast<std::uint64_t>(count - 1) * record_length;
    if (file.read_at(offset, record.data(), record.size()) != record.size()) break;
    if (record.find_first_not_of(' ') != std::string::npos) break;
    --count;
  }
  return count;
}

struct RenameStep {
  std::string from;
  std::string to;
};

}  // namespace

void copy_existing_format(const std::string& source, const std::string& target,
                          const CompanionShown& shown) {
  // Read before anything is written: a source without an index fails here.
  const std::string header =
      new_index_header_record(read_index_header_record(key_index_file_name(source)));
  build_new_files([&](NewDatabaseFiles& files) {
    write_file_atomically(staged_name(files, data_file_name(target)),
                          std::string(kEmptyDataFileBytes, ' '));
    create_index_with_header(staged_name(files, key_index_file_name(target)), header);
    for (std::size_t i = 0; i < kCompanionLetters.size(); ++i) {
      const char letter = kCompanionLetters[i];
      if (!file_exists(source + letter)) continue;
      if (shown) shown(static_cast<int>(i) + 1);
      if (letter == 'A') continue;
      copy_file_keeping_time(source + letter, staged_name(files, target + letter));
    }
  });
}

RecoverTally recover_records(const std::string& source, const std::string& target,
                             const std::function<void(int)>& progress) {
  const DatabaseDefinition definition = read_definition_file(source);
  const RecordLayout layout = record_layout_of(definition);
  const int record_length = layout.record_length;
  File old_data = File::open(data_file_name(source), FileMode::kRead);

  RecoverTally tally;
  // A missing index, or a count no database can have, leaves the data file to say.
  tally.counted_in_file = true;
  try {
    const IndexHeader header = read_index_header(key_index_file_name(source));
    if (header.record_count >= 0 && header.record_count <= kRecordCapacity) {
      tally.count = header.record_count;
      tally.counted_in_file = false;
    }
  } catch (const QvError&) {
  }
  if (tally.counted_in_file) tally.count = records_in_data_file(old_data, record_length);

  build_new_files([&](NewDatabaseFiles& files) {
    const std::string new_data_name = staged_name(files, target + kNewSuffix);
    const std::string new_index_name = staged_name(files, key_index_file_name(target) + kNewSuffix);
    DataFile new_data = open_data_file(new_data_name, layout);
    create_index_with_header(new_index_name, new_index_header_record());
    KeyIndex index = open_key_index(new_index_name);
    AppendedRecords block{.keys_later = true};
    // Read a block of records at a time; a block that cannot be read is read record by record,
    // so that only the records that fail are lost.
    constexpr int kRecordsPerRead = 256;
    std::string bytes;
    for (int first = 1; first <= tally.count; first += kRecordsPerRead) {
      const int wanted = std::min(kRecordsPerRead, tally.count - first + 1);
      const std::uint64_t offset = static_cast<std::uint64_t>(first - 1) * record_length;
      bytes.resize(static_cast<std::size_t>(wanted) * record_length);
      std::size_t got = 0;
      try {
        got = old_data.read_at(offset, bytes.data(), bytes.size());
      } catch (const QvError&) {
        got = 0;
        for (int r = first; r < first + wanted; ++r) {
          try {
            std::string one(static_cast<std::size_t>(record_length), ' ');
            if (old_data.read_at(static_cast<std::uint64_t>(r - 1) * record_length, one.data(),
                                 one.size()) != one.size()) {
              continue;
            }
            if (progress) progress(r);
            append_record_bytes(new_data, index, block, one);
            ++tally.recovered;
          } catch (const QvError&) {
            // a record that cannot be read is counted as unrecoverable
          }
        }
        continue;
      }
      const int whole = static_cast<int>(got / static_cast<std::size_t>(record_length));
      for (int i = 0; i < whole; ++i) {
        if (progress) progress(first + i);
        append_record_bytes(new_data, index, block,
                            std::string_view(bytes).substr(static_cast<std::size_t>(i) * record_length,
                                                           static_cast<std::size_t>(record_length)));
        ++tally.recovered;
      }
    }
    finish_appended_records(new_data, index, block);
    // The records that could not be read are blank at the end: the file keeps its count.
    const std::string blanks(static_cast<std::size_t>(kRecordsPerRead) * record_length, ' ');
    for (int r = tally.recovered + 1; r <= tally.count; r += kRecordsPerRead) {
      const int records = std::min(kRecordsPerRead, tally.count - r + 1);
      new_data.file.write_at(static_cast<std::uint64_t>(r - 1) * record_length, blanks.data(),
                             static_cast<std::size_t>(records) * record_length);
    }
    new_data.file.close();
    write_back_header(index);
    index.file.close();
  });
  return tally;
}

void exchange_recovered_files(const std::string& base) {
  const std::string data = data_file_name(base);
  const std::string index = key_index_file_name(base);
  const std::string old_data = base + kOldSuffix;
  const std::string old_index = index + kOldSuffix;
  delete_file(old_data);
  delete_file(old_index);
  const RenameStep steps[] = {
      {data, old_data},
      {index, old_index},
      {base + kNewSuffix, data},
      {index + kNewSuffix, index},
  };
  std::vector<const RenameStep*> done;
  for (const RenameStep& step : steps) {
    // An old index that is missing (the reason for the recover) has nothing to keep.
    if (&step == &steps[1] && !file_exists(step.from)) continue;
    if (rename_file(step.from, step.to)) {
      done.push_back(&step);
      continue;
    }
    for (auto it = done.rbegin(); it != done.rend(); ++it) rename_file((*it)->to, (*it)->from);
    throw QvError(error::kPathFileAccess);
  }
  sync_folder_of(data);
}

}  // namespace qv
