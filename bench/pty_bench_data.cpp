// Makes the column-report benchmark's database for pty_print_bench.sh in the current folder:
//   pty_bench_data column COUNT   the database BENCH of COUNT records and its QV.CFG
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/column_database.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "column" || argc != 3) {
    std::fprintf(stderr, "usage: pty_bench_data column COUNT\n");
    return 2;
  }
  try {
    qv::bench::make_column_database(std::atoi(argv[2]));
  } catch (const qv::QvError& failure) {
    std::fprintf(stderr, "pty_bench_data: error %d\n", failure.number);
    return 1;
  }
  return 0;
}
