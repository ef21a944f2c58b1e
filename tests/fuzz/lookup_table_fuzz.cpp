// LOOKUP.TBL as the utilities program reads it: at most 200 entries whatever the file holds,
// and never a failure for what the file says. A table saved and read again is what was saved.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/config/lookup_table_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(kLookupTableFileName, data, size);

  fuzz::ends_cleanly([] {
    const std::vector<LookupEntry> entries = read_lookup_table();
    if (entries.size() > kLookupEntryCount) fuzz::finding("more than 200 entries held");
    write_lookup_table(entries);
    if (read_lookup_table() != entries_to_save(entries)) {
      fuzz::finding("entries saved and read again changed");
    }
  });
  return 0;
}
