// qv2 printing a column report of all 32,000 records of a 10-field database to a disk file,
// side by side with awk formatting the same records from the fixed-width data file into the
// same report (bench/column_report.awk). Both are timed as wall time; the awk run includes its
// process start. run_print_report.sh compares the two outputs byte for byte.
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

std::string awk_program() {
  const char* program = std::getenv("QV_PRINT_BENCH_AWK");
  return program != nullptr ? program : QV_PRINT_BENCH_AWK_DEFAULT;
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

void BM_AwkColumnReport(benchmark::State& state) {
  make_database();
  const std::string command = "LC_ALL=C awk -v count=" + std::to_string(kRecords) + " -f '" +
                              awk_program() + "' BENCH.QV > AWK.TXT";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("awk failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

BENCHMARK(BM_Qv2ColumnReport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AwkColumnReport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
