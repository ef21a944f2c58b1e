// The maintenance commands' benchmark driver, timed from outside by maintenance_bench.sh, on
// the database DEMO that `select_bench generate` makes in the current folder:
//   maintenance_bench flag FIELD   "Flag records" on field FIELD: the sort, the comparison, the
//                                  marks written as one change
//   maintenance_bench reorganize   "Reorganize" of every field into NEW with "All"
//   maintenance_bench recover      "File recover" of DEMO into OUT/DEMO.NEW and OUT/DEMOA.NEW
// Each prints the number of records it handled (pairs found for flag).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/database/screen_text_file.h"
#include "common/screen/ui_state.h"
#include "common/select/external_sort.h"
#include "platform/errors.h"
#include "platform/headless_backend.h"
#include "utilities/maintenance/check_duplicates.h"
#include "utilities/maintenance/new_from_existing.h"
#include "utilities/maintenance/reorganize.h"

namespace {

constexpr const char* kDatabase = "DEMO";

int flag(int field) {
  qv::HeadlessBackend backend;
  qv::Console console{.backend = &backend};
  qv::UiState ui{.console = console};
  const qv::DatabaseDefinition definition = qv::read_definition_file(kDatabase);
  const qv::RecordLayout layout = qv::record_layout_of(definition);
  const int count = qv::read_index_header(qv::key_index_file_name(kDatabase)).record_count;
  std::vector<qv::DuplicatePair> pairs;
  {
    qv::DataFile data = qv::open_data_file(qv::data_file_name(kDatabase), layout, true);
    qv::sort_records(ui, data, count, {qv::SortKey{field, false}}, "");
    const std::vector<int> order = qv::read_sort_pointers("", count);
    qv::read_all_records(data, count);
    pairs = qv::find_duplicates(data, order, field);
    qv::delete_sort_files("");
  }
  qv::flag_duplicates(kDatabase, layout, pairs);
  return static_cast<int>(pairs.size());
}

int reorganize() {
  qv::HeadlessBackend backend;
  qv::Console console{.backend = &backend};
  qv::UiState ui{.console = console};
  qv::ReorganizeSource source;
  source.base = kDatabase;
  source.definition = qv::read_definition_file(kDatabase);
  source.record_count = qv::read_index_header(qv::key_index_file_name(kDatabase)).record_count;
  for (int n = 1; n <= source.definition.field_count; ++n) source.field_list.push_back(n);
  const qv::DatabaseDefinition definition =
      qv::reorganized_definition(source.definition, source.field_list);
  qv::SearchCriteria none;
  return qv::copy_reorganized_database(ui, source, definition, qv::blank_screen_text(), "NEW",
                                       qv::RecordChoice::kAll, none, {});
}

int recover() { return qv::recover_records(kDatabase, "OUT/DEMO").recovered; }

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    int handled = -1;
    if (mode == "flag" && argc == 3) handled = flag(std::atoi(argv[2]));
    if (mode == "reorganize") handled = reorganize();
    if (mode == "recover") handled = recover();
    if (handled < 0) {
      std::fprintf(stderr, "usage: maintenance_bench flag FIELD | reorganize | recover\n");
      return 2;
    }
    std::printf("%d\n", handled);
    return 0;
  } catch (const qv::QvError& e) {
    std::fprintf(stderr, "error %d\n", e.number);
    return 1;
  }
}
