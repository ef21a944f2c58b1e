// Record layouts from definitions.
#include "common/database/record_layout.h"

#include <algorithm>
#include <vector>

namespace qv {

// Character and Note leave the switch and get text storage after it, as does any value not listed.
FieldStorage storage_of(FieldType type) {
  switch (type) {
    case FieldType::kNumeric:
      return FieldStorage::kNumber;
    case FieldType::kDate:
    case FieldType::kUpdate:
      return FieldStorage::kShortDate;
    case FieldType::kYear:
      return FieldStorage::kLongDate;
    case FieldType::kCharacter:
    case FieldType::kNote:
      break;
  }
  return FieldStorage::kText;
}

RecordLayout record_layout_of(const DatabaseDefinition& definition) {
  const int count = fields_in_use(definition);
  std::vector<FieldSpec> specs;
  for (int n = 0; n < count; ++n) {
    const FieldDefinition& field = definition.fields[static_cast<std::size_t>(n)];
    // A negative field length counts as 0 bytes.
    specs.push_back(FieldSpec{std::max<int>(field.length, 0), storage_of(field.type)});
  }
  RecordLayout layout = bind_views(specs);
  // Only a width past the bound flag moves it: a bound `flag_offset` of 40 with `record_width` 50
  // gives the flag at 50 and a `record_length` of 51.
  if (definition.record_width > layout.flag_offset) {
    layout.flag_offset = definition.record_width;
    layout.record_length = definition.record_width + 1;
  }
  return layout;
}

}  // namespace qv
