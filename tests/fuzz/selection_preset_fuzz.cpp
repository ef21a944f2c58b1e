// The preset selection file of a defined report, read against a database of every field type.
// A preset the reader accepts, written by our writer, must read back the same; its criteria
// are then tested on records, which must stay within the record and the tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/database/record_layout.h"
#include "common/select/search_criteria.h"
#include "common/select/selection_preset.h"
#include "tests/fuzz/fuzz_database.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DatabaseDefinition definition = fuzz::every_type_definition();
  static const RecordLayout layout = record_layout_of(definition);
  static const std::vector<std::string> records = [] {
    std::vector<std::string> made;
    for (const auto& values : fuzz::sample_values()) made.push_back(fuzz::record_of(layout, values));
    return made;
  }();

  fuzz::InPrivateFolder folder;
  fuzz::write_file(preset_file_name("FUZZ", 1), data, size);

  fuzz::ends_cleanly([] {
    const SelectionPreset preset = read_selection_preset_file("FUZZ", 1, definition.field_count);
    SelectionPreset again;
    try {
      again = parse_selection_preset(format_selection_preset(preset), definition.field_count);
    } catch (const QvError&) {
      fuzz::finding("the reader refuses what the writer made of a preset it accepted");
    }
    if (again != preset) fuzz::finding("a preset written and read again changed");
    for (std::string record : records) record_selected(preset.criteria, record, layout);
  });
  return 0;
}
