// The files of one database: the data file (base name + ".QV") and its companions, named by
// one letter or digit after the base name: definition X, key index A, screen text V, report
// table Y, forms Z, preset selections 1-9.
#pragma once

#include <string>

#include "common/database/definition_file.h"

namespace qv {

// A database as a command finds it before it reads a record: a change of it that was cut off
// is undone first (its journal), then its definition and record count are read.
struct StoredDatabase {
  DatabaseDefinition definition;
  int record_count = 0;
};
StoredDatabase open_stored_database(const std::string& base_name);

// True when the file name leads to one of the database's own files, however its folder and
// letters are spelled (whether or not that file exists yet). Output written there would
// destroy the database.
bool names_database_file(const std::string& file_name, const std::string& base_name);

}  // namespace qv
