// Reading and writing the definition file NAMEX.
#include "common/database/definition_file.h"

#include "platform/files.h"

namespace qv {

std::string definition_file_name(const std::string& base_name) { return base_name + "X"; }

// Parsing runs the bounds checks, so a damaged file throws before anything is decoded.
DatabaseDefinition read_definition_file(const std::string& base_name) {
  return decode_definition(parse_definition_text(read_whole_file(definition_file_name(base_name))));
}

PrintDefinition read_definition_file_for_print(const std::string& base_name) {
  return decode_definition_for_print(
      parse_definition_text(read_whole_file(definition_file_name(base_name))));
}

void write_definition_file(const std::string& base_name, const DatabaseDefinition& definition) {
  // Encoding runs first, so a field count outside 0-36 throws before the file is touched.
  write_file_atomically(definition_file_name(base_name),
                        format_definition_text(encode_definition(definition)));
}

}  // namespace qv
