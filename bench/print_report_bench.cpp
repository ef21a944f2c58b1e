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

#include "bench/sample_values.h"
#include "common/config/config_file.h"
#include "platform/errors.h"
#include "platform/headless_backend.h"
#include "print/print_state.h"
#include "tests/print/print_database.h"

using qv::bench::pick;

namespace {

constexpr int kRecords = 32000;
const char* const kBase = "BENCH";

std::filesystem::path bench_folder() {
  const char* folder = std::getenv("QV_PRINT_BENCH_DIR");
  return folder != nullptr ? folder : std::filesystem::temp_directory_path() / "qv_print_bench";
}

std::string awk_program() {
  const char* program = std::getenv("QV_PRINT_BENCH_AWK");
  return program != nullptr ? program : QV_PRINT_BENCH_AWK_DEFAULT;
}

// Ten fields of every kind the report formats: text, a number, a date.
std::vector<qv::testing::TestField> bench_fields() {
  using qv::FieldType;
  return {{"Name", 20},           {"Company", 25},
          {"Address", 25},        {"City", 15},
          {"St", 2},              {"Zip", 5},
          {"Phone", 12},          {"Balance", 10, FieldType::kNumeric, 2},
          {"Customer since", 8, FieldType::kDate},
          {"Code", 4}};
}

// The database and a QV.CFG (page numbers, no date) in the bench folder, made once.
void make_database() {
  const std::filesystem::path folder = bench_folder();
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  if (std::filesystem::exists(folder / "BENCH.QV")) return;
  qv::ConfigRecord config = qv::default_config();
  config.clock_on = 0;
  config.print_date = 1;
  qv::save_config(config);

  const std::vector<std::string> first = {"Anne", "Bert", "Carla", "Dirk", "Eva", "Frank"};
  const std::vector<std::string> last = {"Smith", "Jones", "Brown", "Miller", "Davis"};
  const std::vector<std::string> firms = {"Acme Corp.", "Beacon Freight", "Summit Works"};
  const std::vector<std::string> cities = {"Boston", "Denver", "Seattle", "Austin"};
  std::mt19937 random(20240611);
  std::vector<std::vector<std::string>> records;
  std::vector<int> deleted;
  for (int n = 1; n <= kRecords; ++n) {
    const std::string date = qv::bench::sample_date(random);
    const std::string balance = qv::bench::sample_balance(random);
    records.push_back({pick(random, last) + ", " + pick(random, first), pick(random, firms),
                       std::to_string(random() % 9000 + 100) + " Main St.", pick(random, cities),
                       "MA", std::to_string(random() % 90000 + 10000),
                       "555-" + std::to_string(random() % 9000 + 1000), balance, date,
                       "C" + std::to_string(n % 1000)});
    if (n % 100 == 0) deleted.push_back(n);
  }
  qv::testing::write_test_database(kBase, bench_fields(), records, deleted);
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
