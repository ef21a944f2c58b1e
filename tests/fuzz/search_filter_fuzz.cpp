// A search filter file of the print program: found beside the database, its offer mode read,
// its names and bodies taken apart, each filter loaded into the search criteria against a
// database of every field type, and the criteria tested on records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/record_layout.h"
#include "common/select/search_criteria.h"
#include "common/select/search_entry.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_database.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

namespace {

// A filter's number (1 up) is a choice from the list; no more are loaded than a list shows.
constexpr std::size_t kMaxFiltersLoaded = 36;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DatabaseDefinition definition = fuzz::every_type_definition();
  static const RecordLayout layout = record_layout_of(definition);
  static const std::vector<std::string> records = [] {
    std::vector<std::string> made;
    for (const auto& values : fuzz::sample_values()) made.push_back(fuzz::record_of(layout, values));
    return made;
  }();

  fuzz::InPrivateFolder folder;
  fuzz::write_file("FUZZ.FLT", data, size);

  fuzz::ends_cleanly([] {
    const std::string filter_file = find_search_filter_file("FUZZ");
    if (filter_file.empty()) fuzz::finding("the filter file beside the database is not found");
    read_filter_offer_mode(filter_file);
    const SearchFilterFile file = parse_search_filter_file(read_whole_file(filter_file));
    const std::size_t loaded = std::min(file.names.size(), kMaxFiltersLoaded);
    for (std::size_t chosen = 1; chosen <= loaded; ++chosen) {
      SearchCriteria criteria;
      load_search_filter(file, static_cast<int>(chosen), definition, criteria);
      for (std::string record : records) record_selected(criteria, record, layout);
    }
  });
  return 0;
}
