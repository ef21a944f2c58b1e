// Builds the demo database CUST in the current folder: the definition kept next to this file
// saved as a new database with file setup's own save, then the sample records imported with
// "Import file" (comma delimited) from a copy of the CSV, CUST.CSV. A folder that already holds
// a database is left as it is.
#include <cstdio>
#include <exception>

#include "common/database/definition_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_demo_database DEFINITION CSV (run in the demo folder)\n");
    return 2;
  }
  if (!qv::matching_file_names("*.QV").empty()) return 0;
  try {
    const qv::DatabaseDefinition definition =
        qv::decode_definition(qv::parse_definition_text(qv::read_whole_file(argv[1])));
    qv::save_new_database("CUST", definition);
    qv::write_file_atomically("CUST.CSV", qv::read_whole_file(argv[2]));
    const int added = qv::import_into(qv::ImportFormat::kCommaDelimited, "CUST", "CUST.CSV");
    std::printf("demo database CUST: %d records imported from CUST.CSV\n", added);
  } catch (const qv::QvError& failure) {
    std::fprintf(stderr, "make_demo_database: error %d\n", failure.number);
    return 1;
  }
  return 0;
}
