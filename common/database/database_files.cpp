#include "common/database/database_files.h"

#include "platform/files.h"

namespace qv {

namespace {
constexpr const char* kDatabaseFileSuffixes[] = {".QV", "X", "A", "V", "Y", "Z", "1", "2",
                                                 "3",   "4", "5", "6", "7", "8", "9"};
}  // namespace

bool names_database_file(const std::string& file_name, const std::string& base_name) {
  for (const char* suffix : kDatabaseFileSuffixes) {
    if (same_file(file_name, base_name + suffix)) return true;
  }
  return false;
}

}  // namespace qv
