// Reading and writing the screen text file NAMEV.
#include "common/database/screen_text_file.h"

#include "common/database/definition_file.h"
#include "platform/files.h"

namespace qv {

std::string screen_text_file_name(const std::string& base_name) { return base_name + "V"; }

std::string blank_screen_text() { return std::string(kScreenTextLength, ' '); }

bool write_screen_text_file(const std::string& base_name, const std::string& screen_text) {
  // Unless screen_text_flag_of reports kScreenTextInUse, nothing is written and false comes back,
  // so a file already under the name stays as it was.
  if (screen_text_flag_of(screen_text) != kScreenTextInUse) return false;
  std::string record = screen_text.substr(0, kScreenTextLength);
  // Cut to 1680, then blank-padded: a 10-character text writes those 10 characters and 1670
  // blanks.
  record.resize(kScreenTextLength, ' ');
  write_file_atomically(screen_text_file_name(base_name), record);
  return true;
}

std::string read_screen_text_file(const std::string& base_name) {
  const std::string name = screen_text_file_name(base_name);
  if (!file_exists(name)) return blank_screen_text();
  File file = File::open(name, FileMode::kRead);
  // Pre-filled with blanks, so any bytes read_at does not fill stay blank.
  std::string record(kScreenTextLength, ' ');
  file.read_at(0, record.data(), record.size());
  return record;
}

}  // namespace qv
