// The data file NAME.QV read as the programs read it: records 1 to the record count in order
// (served from blocks of neighbouring records), then backwards one at a time, each record cut
// into its fields as they are shown and sorted. Every record read must be the file's bytes at
// its place. The input is what the definition file and the key index would say, then the file:
//
// | Bytes       | Content                                                            |
// |-------------|--------------------------------------------------------------------|
// | 0-1         | record count, 16-bit little-endian (read up to kMaxRecords)        |
// | 2           | field count, taken modulo 37                                       |
// | 3 each      | a field: length 16-bit (modulo 751), type (modulo 6)               |
// | 1           | unused bytes between the last field and the deletion flag (mod 8)  |
// | the rest    | the data file                                                      |
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/record_layout.h"
#include "common/toolbox/toolbox.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

namespace {

constexpr int kMaxRecords = 2000;
constexpr int kFieldTypes = 6;
constexpr int kMaxUnusedBytes = 8;

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  int byte() { return at < size ? data[at++] : 0; }
  int int16() {
    const int value = fuzz::input_int16(data, size, at);
    at += 2;
    return value;
  }
};

DatabaseDefinition definition_of(Input& input) {
  DatabaseDefinition definition;
  definition.field_count = static_cast<std::int16_t>(input.byte() % (kFieldSlots + 1));
  for (int n = 0; n < definition.field_count; ++n) {
    FieldDefinition& field = definition.fields[static_cast<std::size_t>(n)];
    field.name = "F" + std::to_string(n + 1);
    const int length = input.int16() % (kMaxFieldLength + 1);
    field.length = static_cast<std::int16_t>(length < 0 ? -length : length);
    field.type = static_cast<FieldType>(input.byte() % kFieldTypes);
  }
  update_derived_values(definition);
  definition.record_width =
      static_cast<std::int16_t>(definition.record_width + input.byte() % kMaxUnusedBytes);
  return definition;
}

void read_and_check(DataFile& data, std::string_view file, int n) {
  read_record(data, n);
  const auto length = static_cast<std::size_t>(data.layout.record_length);
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  if (data.record.size() != length || file.substr(at, length) != data.record) {
    fuzz::finding("a record read is not the bytes at its place in the file");
  }
  for (const FieldView& view : data.layout.fields) {
    display_text(data.record, view);
    if (view.storage == FieldStorage::kNumber) leading_decimal(field_text(data.record, view));
  }
  if (record_key(data).size() != static_cast<std::size_t>(kRecordKeyLength)) {
    fuzz::finding("a record key is not 27 characters");
  }
  is_deleted(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input{data, size};
  const int count = std::min(input.int16(), kMaxRecords);
  const DatabaseDefinition definition = definition_of(input);
  const std::string_view file(reinterpret_cast<const char*>(data) + std::min(input.at, size),
                              size - std::min(input.at, size));

  fuzz::InPrivateFolder folder;
  fuzz::write_file(data_file_name("FUZZ"), file);
  int last_read = 0;
  fuzz::ends_cleanly([&] {
    DataFile records = open_data_file(data_file_name("FUZZ"), record_layout_of(definition), true);
    for (int n = 1; n <= count; ++n) {
      read_and_check(records, file, n);
      last_read = n;
    }
  });
  fuzz::ends_cleanly([&] {
    DataFile records = open_data_file(data_file_name("FUZZ"), record_layout_of(definition), true);
    for (int n = last_read; n >= 1; --n) read_and_check(records, file, n);
  });
  return 0;
}
