// The definition file NAMEX as both programs read it. Besides ending cleanly, a definition the
// reader accepts must cut records into fields that lie inside the record, and what our writer
// makes of it must be read back and written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/database/definition_file.h"
#include "common/database/record_layout.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

namespace {

void check_layout(const DatabaseDefinition& definition) {
  const RecordLayout layout = record_layout_of(definition);
  for (const FieldView& view : layout.fields) {
    if (view.offset < 0 || view.width < 0 || view.offset + view.width > layout.flag_offset) {
      fuzz::finding("a field of an accepted definition lies outside the record");
    }
  }
  if (layout.record_length != layout.flag_offset + 1) {
    fuzz::finding("the deletion flag is not the last byte of the record");
  }
  for (const FieldDefinition& field : definition.fields) type_description(field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(definition_file_name("FUZZ"), data, size);

  fuzz::ends_cleanly([] { check_layout(read_definition_file("FUZZ")); });
  fuzz::ends_cleanly([] {
    const PrintDefinition print = read_definition_file_for_print("FUZZ");
    check_layout(print.definition);
    if (print.note_field < 0 || print.note_field > kFieldSlots || print.note_lines < 0) {
      fuzz::finding("the print program's Note field is out of range");
    }
  });

  fuzz::ends_cleanly([] {
    const StoredDefinition stored = parse_definition_text(read_whole_file(definition_file_name("FUZZ")));
    const std::string written = format_definition_text(stored);
    StoredDefinition again;
    try {
      again = parse_definition_text(written);
    } catch (const QvError&) {
      fuzz::finding("the reader refuses what the writer made of a definition it accepted");
    }
    // Values of more than 7 significant digits are rounded once, by the first writing.
    if (format_definition_text(again) != written) {
      fuzz::finding("a definition written, read and written again changed");
    }
  });
  return 0;
}
