// The defined-report table NAMEY. A table the reader accepts, written by our writer, must read
// back the same (a double quote in a name is written as an apostrophe).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/database/report_table_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  fuzz::write_file(report_table_file_name("FUZZ"), data, size);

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
  });
  return 0;
}
