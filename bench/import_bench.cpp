// The import benchmark's driver, timed from outside by import_bench.sh:
//   import_bench generate FILE COUNT  writes COUNT comma-delimited records of 10 values
//                                     (about 200 bytes a line, first values mostly distinct)
//   import_bench import FILE          in the current folder: a new database BENCH of 10
//                                     Character fields of 20, then "Import file" (comma
//                                     delimited) of FILE with its key index
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/database/definition_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

namespace {

constexpr int kFields = 10;
constexpr int kFieldLength = 20;
constexpr int kValueLength = 19;

int generate(const std::string& file_name, int count) {
  std::uint32_t state = 20240611;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 202);
  for (int n = 0; n < count; ++n) {
    for (int f = 0; f < kFields; ++f) {
      if (f > 0) text += ',';
      for (int k = 0; k < kValueLength; ++k) text += letters[next() % (sizeof letters - 2)];
    }
    text += "\r\n";
  }
  qv::write_file_atomically(file_name, text);
  return 0;
}

int import(const std::string& file_name) {
  qv::DatabaseDefinition definition;
  for (int f = 0; f < kFields; ++f) {
    qv::FieldDefinition& field = definition.fields[static_cast<std::size_t>(f)];
    field.name = "Field " + std::to_string(f + 1);
    field.length = kFieldLength;
  }
  definition.field_count = kFields;
  qv::save_new_database("BENCH", definition);
  const int added = qv::import_into(qv::ImportFormat::kCommaDelimited, "BENCH", file_name);
  std::printf("%d\n", added);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4) return generate(argv[2], std::atoi(argv[3]));
    if (mode == "import" && argc == 3) return import(argv[2]);
  } catch (const qv::QvError& failure) {
    std::fprintf(stderr, "import_bench: error %d\n", failure.number);
    return 1;
  }
  std::fprintf(stderr, "usage: import_bench generate FILE COUNT | import_bench import FILE\n");
  return 2;
}
