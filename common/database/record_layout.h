// A database's record layout taken from its definition: the views of fields 1 to field_count
// and of the deletion flag.
#pragma once

#include "common/database/data_file.h"
#include "common/database/definition_file.h"

namespace qv {

// How a field type keeps its value: Character and Note as text, Numeric right-justified, Date
// and Update as YYMMDD, Year as YYYYMMDD.
FieldStorage storage_of(FieldType type);

// Fields 1 to field_count in order, each as long as its length; the flag at record_width and
// records of record_width + 1 bytes (a width larger than the fields leaves unused bytes before
// the flag).
RecordLayout record_layout_of(const DatabaseDefinition& definition);

}  // namespace qv
