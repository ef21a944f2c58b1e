// Writes the small database the print program's end-to-end test prints from: PEOPLE in the
// current folder (name, city, born, amount, and an invisible code), five records, the fourth
// marked for deletion; and a QV.CFG whose reports print no date, so that the output does not
// depend on the day.
#include "common/config/config_file.h"
#include "tests/print/print_database.h"

int main() {
  using qv::FieldType;
  qv::ConfigRecord config = qv::default_config();
  config.print_date = 1;
  qv::save_config(config);
  qv::testing::write_test_database(
      "PEOPLE",
      {{"Name", 12}, {"City", 10}, {"Born", 8, FieldType::kDate}, {"Amount", 8,
       FieldType::kNumeric, 2}, {"Code", 4, FieldType::kCharacter, 0, true}},
      {{"Adams", "Boston", "07-04-76", "1234.50", "A1"},
       {"Baker", "Chicago", "12-25-80", "99.95", "B2"},
       {"Clark", "Denver", "01-15-65", "0.50", "C3"},
       {"Davis", "El Paso", "03-01-90", "-12.00", "D4"},
       {"Evans", "Fresno", "10-31-99", "5000.00", "E5"}},
      {4});
  return 0;
}
