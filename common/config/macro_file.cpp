// Reading and writing QV.MAC.
#include "common/config/macro_file.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"

namespace qv {

namespace {

void append_line(std::string& bytes, const std::string& text) {
  const std::size_t start = bytes.size();
  bytes += text;
  // Only the bytes just appended are scanned, so line feeds inside this text become blanks and the
  // earlier lines are left as they are.
  std::replace(bytes.begin() + static_cast<long>(start), bytes.end(), '\n', ' ');
  bytes += "\r\n";
}

}  // namespace

std::string format_macro_file(const MacroTable& macros) {
  std::string bytes;
  // All 30 texts come first and then all 30 descriptions, which gives 60 lines.
  for (const std::string& text : macros.texts) append_line(bytes, text);
  for (const std::string& description : macros.descriptions) append_line(bytes, description);
  return bytes;
}

MacroTable parse_macro_file(const std::string& bytes) {
  const std::vector<std::string> lines = split_text_lines(bytes);
  MacroTable macros;
  // Lines past the arrays' size are ignored, and a short file leaves the remaining entries empty.
  for (std::size_t i = 0; i < macros.texts.size() && i < lines.size(); ++i) {
    macros.texts[i] = lines[i];
  }
  // Descriptions start at line index 30, right after the 30 texts.
  for (std::size_t i = 0; i < macros.descriptions.size() && kMacroCount + i < lines.size(); ++i) {
    macros.descriptions[i] = lines[kMacroCount + i];
  }
  return macros;
}

void write_macro_file(const MacroTable& macros) {
  write_file_atomically(kMacroFileName, format_macro_file(macros));
}

MacroTable read_macro_file() {
  // A missing file gives the empty table without any read.
  if (!file_exists(kMacroFileName)) return MacroTable{};
  return parse_macro_file(read_whole_file(kMacroFileName));
}

}  // namespace qv
