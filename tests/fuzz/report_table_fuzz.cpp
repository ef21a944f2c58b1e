// The defined-report table NAMEY. A table the reader accepts, written by our writer, must read
// back the same (a double quote in a name is written as an apostrophe). Start-up's reading as far
// as the file is sound never fails on the bytes, and keeps what the strict reader accepts.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/database/report_table_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(report_table_file_name("FUZZ"), data, size);

  try {
    const ReportTable sound = read_report_table_file_as_far_as_sound("FUZZ");
    for (const ReportSlot& slot : sound.slots) report_slot_defined(slot, 36);
  } catch (const QvError&) {
    fuzz::finding("start-up's reading of a report table fails on its bytes");
  }
  fuzz::ends_cleanly([] {
    ReportTable table = read_report_table_file("FUZZ");
    ReportTable again;
    try {
      again = parse_report_table(format_report_table(table));
    } catch (const QvError&) {
      fuzz::finding("the reader refuses what the writer made of a table it accepted");
    }
    for (ReportSlot& slot : table.slots) std::replace(slot.name.begin(), slot.name.end(), '"', '\'');
    if (again != table) fuzz::finding("a report table written and read again changed");
    if (read_report_table_file_as_far_as_sound("FUZZ") != read_report_table_file("FUZZ")) {
      fuzz::finding("a sound table reads differently at start-up");
    }
  });
  return 0;
}
