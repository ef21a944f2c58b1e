// The forms file NAMEZ: whatever its length, four forms of 5280 text characters and a 20-character
// name, the file's own bytes first and blanks for any it lacks. Forms read, written by our
// writer and read again, are the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/database/forms_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::write_file(forms_file_name("FUZZ"), bytes);

  fuzz::ends_cleanly([&] {
    const FormsFile forms = read_forms_file("FUZZ");
    std::string expected(bytes.substr(0, kFormCount * kFormRecordLength));
    expected.resize(kFormCount * kFormRecordLength, ' ');
    std::string read;
    for (const Form& form : forms.forms) {
      form_is_defined(form);
      read += form.text + form.name;
    }
    if (read != expected) fuzz::finding("the forms read are not the file's first 21200 bytes");
    write_forms_file("FUZZ", forms);
    if (read_forms_file("FUZZ") != forms) fuzz::finding("forms written and read again changed");
  });
  return 0;
}
