// The forms file NAMEZ: whatever its length, four forms of 5280 text characters and a 20-character
// name, the file's own bytes first and blanks for any it lacks. Saving one form changes only
// its record. Forms read, written by our writer and read again, are the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/database/forms_file.h"
#include "platform/files.h"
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
    // Saving form 2 changes its record only.
    Form saved;
    saved.text.replace(0, 5, "Saved");
    write_form("FUZZ", 2, saved);
    std::string kept(bytes);
    if (kept.size() < expected.size()) kept.resize(expected.size(), ' ');
    kept.replace(kFormRecordLength, kFormRecordLength, saved.text + saved.name);
    if (read_whole_file(forms_file_name("FUZZ")) != kept) {
      fuzz::finding("saving form 2 changed other bytes of the file");
    }
    write_forms_file("FUZZ", forms);
    if (read_forms_file("FUZZ") != forms) fuzz::finding("forms written and read again changed");
  });
  return 0;
}
