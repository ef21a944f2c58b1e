// The screen text file NAMEV: whatever its length, the text read is 1680 characters, the
// file's own bytes first and blanks for any it lacks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/database/screen_text_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::write_file(screen_text_file_name("FUZZ"), bytes);

  fuzz::ends_cleanly([&] {
    const std::string text = read_screen_text_file("FUZZ");
    std::string expected(bytes.substr(0, kScreenTextLength));
    expected.resize(kScreenTextLength, ' ');
    if (text != expected) fuzz::finding("the screen text read is not the file's first 1680 bytes");
  });
  return 0;
}
