// QV.MAC as both programs read it: 30 texts and 30 descriptions whatever the file holds. The
// macros read, written by our writer and read again, are the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/macro_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(kMacroFileName, data, size);

  fuzz::ends_cleanly([] {
    const MacroTable macros = read_macro_file();
    write_macro_file(macros);
    if (read_macro_file() != macros) fuzz::finding("macros written and read again changed");
  });
  return 0;
}
