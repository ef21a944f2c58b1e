// Driver of run_sorted_report.sh: qv2's column report sorted on two keys with subtotals and a
// grand total, timed from outside as a whole process beside GNU sort piped into awk
// (bench/sorted_report.awk). Works in the current folder:
//   sorted_report_bench generate COUNT
//       the database SORTB (8 fields, 92-byte records, every 100th record marked for deletion)
//       and a QV.CFG whose reports print page numbers and no date
//   sorted_report_bench print
//       qv2 through its own screens on the headless backend: "Report", all fields, statistics
//       with a total on Balance, "2  sort" with subtotals keyed on City, the sort on City
//       ascending and Code descending, the disk file QV2.TXT, "Go print", the end of the run
#include <cstdio>
#include <cstdlib>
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

const char* const kBase = "SORTB";

// Fields of every kind the report formats; Code is unique, so the two sort keys give one order.
std::vector<qv::testing::TestField> bench_fields() {
  using qv::FieldType;
  return {{"Name", 20},
          {"Company", 25},
          {"City", 15},
          {"St", 2},
          {"Zip", 5},
          {"Balance", 10, FieldType::kNumeric, 2},
          {"Since", 8, FieldType::kDate},
          {"Code", 6}};
}

int generate(int count) {
  qv::ConfigRecord config = qv::default_config();
  config.clock_on = 0;
  config.print_date = 1;  // no date: the report does not depend on the day
  qv::save_config(config);

  const std::vector<std::string> first = {"Anne", "Bert", "Carla", "Dirk", "Eva", "Frank",
                                          "Greta", "Hans"};
  const std::vector<std::string> last = {"Smith", "Jones", "Brown", "Miller", "Davis", "Lopez"};
  const std::vector<std::string> firms = {"Acme Corp.", "Beacon Freight", "Summit Works",
                                          "Delta Supply", "Orion Foods"};
  const std::vector<std::string> cities = {
      "Boston",  "Denver",     "Seattle",  "Austin",  "Portland", "Atlanta", "Chicago",
      "Houston", "Phoenix",    "Dallas",   "Miami",   "Detroit",  "Memphis", "Omaha",
      "Tucson",  "Fresno",     "Raleigh",  "Tampa",   "Oakland",  "Spokane", "El Paso",
      "Reno",    "Des Moines", "Lansing",  "Buffalo", "Madison",  "Boise",   "Newark"};
  const std::vector<std::string> states = {"MA", "CO", "WA", "TX", "OR", "GA", "IL"};
  std::mt19937 random(20240612);
  std::vector<std::vector<std::string>> records;
  std::vector<int> deleted;
  for (int n = 1; n <= count; ++n) {
    const std::string date = qv::bench::sample_date(random);
    const std::string balance = qv::bench::sample_balance(random);
    char code[8];
    std::snprintf(code, sizeof code, "C%05d", static_cast<int>((n * 7919L) % 100000));
    records.push_back({pick(random, last) + ", " + pick(random, first), pick(random, firms),
                       pick(random, cities), pick(random, states),
                       std::to_string(random() % 90000 + 10000), balance, date, code});
    if (n % 100 == 0) deleted.push_back(n);
  }
  qv::testing::write_test_database(kBase, bench_fields(), records, deleted);
  std::printf("%d\n", count);
  return 0;
}

void pick_field(qv::HeadlessBackend& keys, int field) {
  keys.press(qv::extended_key(qv::scan::kHome));
  for (int i = 1; i < field; ++i) keys.press(qv::extended_key(qv::scan::kRight));
  keys.press(qv::ordinary_key(13));
}

int print() {
  const qv::KeyCode f2 = qv::extended_key(qv::scan::kF2);
  const qv::KeyCode enter = qv::ordinary_key(13);
  qv::HeadlessBackend keys;
  keys.type("R");
  keys.press(f2);  // settings as configured
  keys.press(f2);  // all fields
  keys.press(f2);  // confirmation
  keys.type("7");  // statistics: a total on Balance (field 6), no running total, no average
  pick_field(keys, 6);
  for (int i = 0; i < 4; ++i) keys.press(f2);
  keys.type("2");  // sort: subtotals on City (field 3)
  keys.press(enter);
  keys.type("Y");
  keys.press(enter);
  keys.press(qv::extended_key(qv::scan::kDown));
  keys.press(enter);
  pick_field(keys, 3);
  keys.press(f2);
  pick_field(keys, 3);  // City ascending, then Code descending
  keys.type("A");
  pick_field(keys, 8);
  keys.type("D");
  keys.press(f2);
  keys.type("O");
  keys.type("PQV2.TXT");
  keys.press(enter);
  keys.type("G");
  keys.press(enter);  // the end of the run

  qv::Console console{.backend = &keys};
  try {
    qv::run_print(console, {kBase});
  } catch (const qv::InputExhausted&) {
    // The restart after the run shows the Print menu: the script is used up.
  }
  if (!keys.script.empty()) {
    std::fprintf(stderr, "the job did not run to its end: %zu keys left\n", keys.script.size());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "generate" && argc > 2) return generate(std::atoi(argv[2]));
    if (command == "print") return print();
  } catch (const qv::QvError& failure) {
    std::fprintf(stderr, "error %d\n", failure.number);
    return 1;
  }
  std::fprintf(stderr, "usage: sorted_report_bench generate COUNT | print\n");
  return 2;
}
