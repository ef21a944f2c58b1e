// qv2 printing a column report of all 32,000 records of a 10-field database to a disk file,
// inside this process on the headless backend: the print path's own cost, without process
// start, terminal drawing or key polls (run_print_report.sh checks the report against awk's;
// pty_print_bench.sh compares whole processes, qv2 on a pseudo-terminal).
//
// The qv2 run goes through the program's own screens on the headless backend: start-up,
// "Report", F2 on the settings, F2 for all fields, F2 on the confirmation, "6  all records",
// the disk file, "Go print", the printing loop and the end of the run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/column_database.h"
#include "platform/errors.h"
#include "platform/headless_backend.h"
#include "print/print_state.h"

namespace {

constexpr int kRecords = 32000;
const char* const kBase = qv::bench::kColumnBase;

std::filesystem::path bench_folder() {
  const char* folder = std::getenv("QV_PRINT_BENCH_DIR");
  return folder != nullptr ? folder : std::filesystem::temp_directory_path() / "qv_print_bench";
}

// The database and a QV.CFG (page numbers, no date) in the bench folder, made once.
void make_database() {
  const std::filesystem::path folder = bench_folder();
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  if (std::filesystem::exists(folder / "BENCH.QV")) return;
  qv::bench::make_column_database(kRecords);
}

// The keys of the whole job; the last Enter ends the run, after which the program would show
// its menu again and the script is used up.
void type_job(qv::HeadlessBackend& keys) {
  const qv::KeyCode f2 = qv::extended_key(qv::scan::kF2);
  keys.type("R");
  keys.press(f2);  // settings as configured
  keys.press(f2);  // all fields
  keys.press(f2);  // confirmation
  keys.type("6PQV2.TXT");
  keys.press(qv::ordinary_key(13));
  keys.type("G");
  keys.press(qv::ordinary_key(13));
}

void BM_Qv2ColumnReport(benchmark::State& state) {
  make_database();
  for (auto _ : state) {
    qv::HeadlessBackend backend;
    qv::Console console{.backend = &backend};
    type_job(backend);
    try {
      qv::run_print(console, {kBase});
    } catch (const qv::InputExhausted&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

BENCHMARK(BM_Qv2ColumnReport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
