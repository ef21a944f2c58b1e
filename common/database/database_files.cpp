#include "common/database/database_files.h"

#include "common/database/database_change.h"
#include "common/database/key_index.h"
#include "common/toolbox/toolbox.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr const char* kDatabaseFileSuffixes[] = {".QV", "X", "A", "V", "Y", "Z", "1", "2",
                                                 "3",   "4", "5", "6", "7", "8", "9"};

// A name as DOS compares it: letters in upper case, either folder separator.
std::string comparable_name(std::string name) {
  upcase_in_place(name);
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

}  // namespace

bool names_database_file(const std::string& file_name, const std::string& base_name) {
  const std::string typed = comparable_name(file_name);
  for (const char* suffix : kDatabaseFileSuffixes) {
    const std::string own = base_name + suffix;
    // The same spelling, or the same file reached through another spelling of its folder.
    if (typed == comparable_name(own) || same_file(file_name, own)) return true;
  }
  return false;
}

StoredDatabase open_stored_database(const std::string& base_name) {
  recover_interrupted_change(base_name);
  StoredDatabase database;
  database.definition = read_definition_file(base_name);
  database.record_count = read_index_header(key_index_file_name(base_name)).record_count;
  return database;
}

}  // namespace qv
