// "Import file" from one of the text forms, chosen when this file is compiled
// (QV_FUZZ_IMPORT_FORMAT, the number of the form in the import menu): the input is the source
// file, imported into a small database of every field type that the target made with file
// setup's own save (one field of every type). After an import, the key index must hold exactly the records added, each
// once, in key order, each with the key of its record in the data file.
//
// The database is made once per process and put back to empty before every input, by
// rewriting its data file and key index as they were saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_database.h"
#include "tests/fuzz/fuzz_support.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

using namespace qv;

namespace {

constexpr auto kFormat = static_cast<ImportFormat>(QV_FUZZ_IMPORT_FORMAT);
constexpr char kDatabase[] = "DEST";
constexpr char kSource[] = "SOURCE.TXT";

struct EmptyDatabase {
  DatabaseDefinition definition;
  std::string data_file;
  std::string key_index;
};

const EmptyDatabase& empty_database() {
  static const EmptyDatabase empty = [] {
    EmptyDatabase database;
    database.definition = save_new_database(kDatabase, fuzz::every_type_definition());
    database.data_file = read_whole_file(data_file_name(kDatabase));
    database.key_index = read_whole_file(key_index_file_name(kDatabase));
    return database;
  }();
  return empty;
}

// Reads the database back after an import that added `added` records to the empty one.
void check_imported(int added) {
  const EmptyDatabase& empty = empty_database();
  KeyIndex index = open_key_index(key_index_file_name(kDatabase), true);
  if (index.header.record_count != added) fuzz::finding("the record count is not the records added");
  DataFile data = open_data_file(data_file_name(kDatabase), record_layout_of(empty.definition), true);
  std::vector<bool> seen(static_cast<std::size_t>(added) + 1, false);
  std::string previous;
  KeyWalk walk;
  while (const auto entry = next_in_key_order(index, walk)) {
    const int n = entry->record_number;
    if (n < 1 || n > added || seen[static_cast<std::size_t>(n)]) {
      fuzz::finding("the index names a record that was not added, or one twice");
    }
    seen[static_cast<std::size_t>(n)] = true;
    if (entry->key < previous) fuzz::finding("the index walk is not in key order");
    previous = entry->key;
    read_record(data, n);
    if (record_key(data) != entry->key) fuzz::finding("an index key is not its record's key");
  }
  for (int n = 1; n <= added; ++n) {
    if (!seen[static_cast<std::size_t>(n)]) fuzz::finding("a record added is not in the index");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  const EmptyDatabase& empty = empty_database();
  fuzz::write_file(data_file_name(kDatabase), empty.data_file);
  fuzz::write_file(key_index_file_name(kDatabase), empty.key_index);
  fuzz::write_file(kSource, data, size);

  int added = -1;
  fuzz::ends_cleanly([&] { added = import_into(kFormat, kDatabase, kSource); });
  if (added < 0) return 0;
  try {
    check_imported(added);
  } catch (const QvError&) {
    fuzz::finding("the database cannot be read back after an import");
  }
  return 0;
}
