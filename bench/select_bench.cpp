// The sort and export benchmark's driver, timed from outside by select_bench.sh. Works in the
// current folder:
//   select_bench generate DEFINITION CSV COUNT
//       the database DEMO with the demo layout (DEFINITION, the demo's definition file) and
//       COUNT records mixed from the demo CSV's names and lines, imported with "Import file";
//       then RECORDS.TXT, the records' field areas as fixed-width lines, and DEMO.CSV, the
//       CSV that was imported
//   select_bench sort1      the utilities program's sort on Name, writing POINT.Q_V
//   select_bench sort3      the print program's sort on State, City and Balance descending
//   select_bench export     "Export file" of all records, comma delimited, into EXPORT.CSV
// Each prints the number of records it handled.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/select/external_sort.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "utilities/maintenance/export.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

namespace {

constexpr const char* kDatabase = "DEMO";

// The first value of a CSV line, "Last, First", split at its comma; the rest of the line.
struct DemoLine {
  std::string last;
  std::string first;
  std::string rest;  // from the comma after the name on
};

std::vector<DemoLine> demo_lines(const std::string& csv) {
  std::vector<DemoLine> lines;
  for (const std::string& line : qv::split_text_lines(qv::read_whole_file(csv))) {
    const std::size_t close = line.find('"', 1);
    const std::size_t comma = line.find(", ");
    if (line.empty() || line[0] != '"' || close == std::string::npos || comma > close) continue;
    lines.push_back({line.substr(1, comma - 1), line.substr(comma + 2, close - comma - 2),
                     line.substr(close + 1)});
  }
  return lines;
}

int generate(const std::string& definition_file, const std::string& csv, int count) {
  const std::vector<DemoLine> lines = demo_lines(csv);
  if (lines.empty()) throw qv::QvError(qv::error::kInputPastEnd);
  std::uint32_t state = 20240611;
  auto next = [&state, &lines] {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % lines.size();
  };
  std::string text;
  for (int n = 0; n < count; ++n) {
    const DemoLine& last = lines[next()];
    const DemoLine& first = lines[next()];
    const DemoLine& rest = lines[next()];
    text += '"' + last.last + ", " + first.first + '"' + rest.rest + "\r\n";
  }
  qv::write_file_atomically("DEMO.CSV", text);

  const qv::DatabaseDefinition definition =
      qv::decode_definition(qv::parse_definition_text(qv::read_whole_file(definition_file)));
  qv::save_new_database(kDatabase, definition);
  const int added = qv::import_into(qv::ImportFormat::kCommaDelimited, kDatabase, "DEMO.CSV");

  // The same records as fixed-width lines, for sort(1).
  const std::string data = qv::read_whole_file(qv::data_file_name(kDatabase));
  const auto length = static_cast<std::size_t>(definition.record_width) + 1;
  std::string fixed;
  for (int n = 0; n < added; ++n) {
    fixed += data.substr(static_cast<std::size_t>(n) * length, length - 1) + "\n";
  }
  qv::write_file_atomically("RECORDS.TXT", fixed);
  return added;
}

struct OpenDatabase {
  qv::DatabaseDefinition definition = qv::read_definition_file(kDatabase);
  int count = qv::read_index_header(qv::key_index_file_name(kDatabase)).record_count;
  qv::DataFile data = qv::open_data_file(qv::data_file_name(kDatabase),
                                         qv::record_layout_of(definition), true);
};

int sort(qv::ProgramKind program, const std::vector<qv::SortKey>& keys) {
  qv::HeadlessBackend backend;
  qv::Console console{.backend = &backend};
  qv::UiState ui{.console = console, .program = program};
  OpenDatabase database;
  qv::sort_records(ui, database.data, database.count, keys, "");
  return database.count;
}

int export_all() {
  qv::HeadlessBackend backend;
  qv::Console console{.backend = &backend};
  qv::UiState ui{.console = console};
  OpenDatabase database;
  std::vector<int> all;
  for (int n = 1; n <= database.definition.field_count; ++n) all.push_back(n);
  const qv::ExportLayout layout =
      qv::make_export_layout(qv::ExportFormat::kCommaDelimited, ',', database.definition, all);
  qv::SearchCriteria none;
  return qv::write_export_file(ui, "EXPORT.CSV", layout, database.data, database.count,
                               qv::RecordChoice::kAll, none, {});
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    int handled = -1;
    if (mode == "generate" && argc == 5) handled = generate(argv[2], argv[3], std::atoi(argv[4]));
    if (mode == "sort1") handled = sort(qv::ProgramKind::kUtilities, {{1, false}});
    if (mode == "sort3") {
      handled = sort(qv::ProgramKind::kPrint, {{5, false}, {4, false}, {7, true}});
    }
    if (mode == "export") handled = export_all();
    if (handled >= 0) {
      std::printf("%d\n", handled);
      return 0;
    }
  } catch (const qv::QvError& failure) {
    std::fprintf(stderr, "select_bench: error %d\n", failure.number);
    return 1;
  }
  std::fprintf(stderr,
               "usage: select_bench generate DEFINITION CSV COUNT | sort1 | sort3 | export\n");
  return 2;
}
