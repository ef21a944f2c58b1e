// The database BENCH of the column-report benchmarks (print_report_bench, pty_print_bench.sh):
// ten fields of every kind the report formats, every 100th record marked for deletion, and a
// QV.CFG whose reports print page numbers and no date. Made in the current folder.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "bench/sample_values.h"
#include "common/config/config_file.h"
#include "tests/print/print_database.h"

namespace qv::bench {

inline constexpr const char* kColumnBase = "BENCH";

inline std::vector<qv::testing::TestField> column_bench_fields() {
  using qv::FieldType;
  return {{"Name", 20},           {"Company", 25},
          {"Address", 25},        {"City", 15},
          {"St", 2},              {"Zip", 5},
          {"Phone", 12},          {"Balance", 10, FieldType::kNumeric, 2},
          {"Customer since", 8, FieldType::kDate},
          {"Code", 4}};
}

inline void make_column_database(int record_count) {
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
  for (int n = 1; n <= record_count; ++n) {
    const std::string date = sample_date(random);
    const std::string balance = sample_balance(random);
    records.push_back({pick(random, last) + ", " + pick(random, first), pick(random, firms),
                       std::to_string(random() % 9000 + 100) + " Main St.", pick(random, cities),
                       "MA", std::to_string(random() % 90000 + 10000),
                       "555-" + std::to_string(random() % 9000 + 1000), balance, date,
                       "C" + std::to_string(n % 1000)});
    if (n % 100 == 0) deleted.push_back(n);
  }
  qv::testing::write_test_database(kColumnBase, column_bench_fields(), records, deleted);
}

}  // namespace qv::bench
