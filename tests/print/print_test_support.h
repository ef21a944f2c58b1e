// The print program under test: a headless screen whose keyboard can hold keys back from the
// look-without-waiting of the printing loop, a temporary folder with QV.CFG and a printer file,
// and key scripts for a whole Report job.
#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/screen/primitives.h"
#include "platform/headless_backend.h"
#include "platform/printer.h"
#include "tests/common/temp_folder.h"
#include "tests/print/print_database.h"
#include "tests/support/key_codes.h"

namespace qv::testing {

using namespace key_codes;

// A keyboard for the printing loop: the first `quiet_looks` looks without waiting find no key,
// so that a key of the script arrives after that many records. on_key sees every key taken.
class PrintTestBackend : public HeadlessBackend {
 public:
  std::optional<KeyCode> read_key(int timeout_ms) override {
    if (timeout_ms == 0 && quiet_looks > 0) {
      --quiet_looks;
      return std::nullopt;
    }
    std::optional<KeyCode> key = HeadlessBackend::read_key(timeout_ms);
    if (key && on_key) on_key(*key);
    return key;
  }
  int quiet_looks = 0;
  std::function<void(KeyCode)> on_key;
};

struct PrintScreen {
  PrintTestBackend backend;
  Console console{.backend = &backend};

  PrintScreen() { backend.time = LocalTime{2024, 3, 5, 10, 30, 0}; }
  std::string row(int r) const { return text_at(console, r, 1, kScreenColumns); }
  std::string text(int r, int c, int len) const { return text_at(console, r, c, len); }
  std::uint8_t attr(int r, int c) const { return attr_at(console, r, c); }
};

// A temporary current folder with the printer "LPT1:" in it (PRINTER.OUT) and QV.CFG written
// from the given settings.
struct PrintFolder {
  TempFolder folder;
  std::string printer_file = (folder.path / "PRINTER.OUT").string();

  explicit PrintFolder(const ConfigRecord& config = print_test_config()) {
    ::setenv("QV_PRINTER", printer_file.c_str(), 1);
    printer_faults() = {};
    save_config(config);
  }
  ~PrintFolder() {
    printer_faults() = {};
    ::unsetenv("QV_PRINTER");
  }
  PrintFolder(const PrintFolder&) = delete;
  PrintFolder& operator=(const PrintFolder&) = delete;

  std::string printed() const { return read_host_file(printer_file); }
  std::string file(const std::string& name) const { return read_host_file(folder.path / name); }

  // The test configuration: no clock, the first-start colours and report defaults.
  static ConfigRecord print_test_config() {
    ConfigRecord config = default_config();
    config.clock_on = 0;
    return config;
  }
};

// Report settings as QV.CFG gives them.
struct ReportLayout {
  int page_length = 66;
  int printed_lines = 60;
  int left_margin = 0;
  int column_spacing = 2;
  int line_spacing = 1;
  bool record_numbers = false;
  bool page_numbers = false;
  bool date = false;
  std::string page_number_format = "Page #";
  int page_number_column = 0;
  bool laser = false;
};

inline ConfigRecord config_for(const ReportLayout& layout) {
  ConfigRecord config = PrintFolder::print_test_config();
  config.page_length = layout.page_length;
  config.printed_lines = layout.printed_lines;
  config.left_margin = layout.left_margin;
  config.column_spacing = layout.column_spacing;
  config.line_spacing = layout.line_spacing;
  config.print_record_number = layout.record_numbers ? 16 : 0;
  config.print_page_numbers = layout.page_numbers ? 4 : 0;
  config.print_date = layout.date ? -1 : 1;
  config.page_number_format = layout.page_number_format;
  config.page_number_column = layout.page_number_column;
  config.laser_printer = layout.laser ? 1 : 0;
  config.names_underline = '-';
  return config;
}

// A Report job typed as a person would: settings, print fields, confirmation, "6  all
// records", the print options, "Go print" and the Enter of the end of the run.
struct ReportJob {
  std::string header_line_1;
  std::string header_line_2;
  std::vector<int> fields;  // picked in this order; empty: F2 for all
  int field_count = 0;      // picking ends by itself when every field is picked
  std::string disk_file;    // "" prints to the printer
  bool include_deleted = false;
  int copies = 1;
  bool end_of_run = true;   // press Enter on the count screen
  int start_record = 1;
};

// Home, then Right to field n, then Enter: picks field n on the field list.
inline void pick_field(HeadlessBackend& keys, int field) {
  keys.press(kHome);
  for (int i = 1; i < field; ++i) keys.press(kRight);
  keys.press(kEnter);
}

// "R", the settings (with the header lines), the print fields and the confirmation.
inline void type_report_fields(HeadlessBackend& keys, const ReportJob& job) {
  keys.type("R");
  if (!job.header_line_1.empty()) {
    keys.press(kEnter);
    keys.type(job.header_line_1);
    keys.press(kEnter);
  }
  if (!job.header_line_2.empty()) {
    keys.press(kDown);
    keys.press(kEnter);
    keys.type(job.header_line_2);
    keys.press(kEnter);
  }
  keys.press(kF2);
  for (int field : job.fields) pick_field(keys, field);
  if (static_cast<int>(job.fields.size()) < job.field_count || job.fields.empty()) {
    keys.press(kF2);
  }
  keys.press(kF2);  // confirmation
}

// The print options of the job, "Go print", and the Enter of the end of the run.
inline void type_print_options(HeadlessBackend& keys, const ReportJob& job) {
  if (!job.disk_file.empty()) {
    keys.type("P" + job.disk_file);
    keys.press(kEnter);
  }
  if (job.include_deleted) keys.type("I");
  if (job.start_record != 1) {
    keys.type("R" + std::to_string(job.start_record));
    keys.press(kEnter);
  }
  if (job.copies != 1) {
    keys.type("N" + std::to_string(job.copies));
    keys.press(kEnter);
  }
  keys.type("G");
  if (job.end_of_run) keys.press(kEnter);
}

inline void type_report_job(HeadlessBackend& keys, const ReportJob& job) {
  type_report_fields(keys, job);
  keys.type("6");
  type_print_options(keys, job);
}

// "7  statistics": the fields picked in the phases Total, running total and Average, then F2
// on the confirmation.
struct StatisticsChoice {
  std::vector<int> totals;
  std::vector<int> running;
  std::vector<int> averages;
};

inline void type_statistics(HeadlessBackend& keys, const StatisticsChoice& choice) {
  keys.type("7");
  for (const std::vector<int>* phase : {&choice.totals, &choice.running, &choice.averages}) {
    for (int field : *phase) pick_field(keys, field);
    keys.press(kF2);
  }
  keys.press(kF2);
}

// The subtotal dialog's answers, then F2. key_field 0 keeps the default (the first print field).
struct SubtotalChoice {
  bool print_subtotals = false;
  int key_field = 0;
  bool indent = false;
  bool new_page = false;
};

inline void type_subtotal_dialog(HeadlessBackend& keys, const SubtotalChoice& choice) {
  int item = 1;
  auto go_to = [&](int wanted) {
    for (; item < wanted; ++item) keys.press(kDown);
  };
  auto answer_yes = [&](int wanted) {
    go_to(wanted);
    keys.press(kEnter);
    keys.type("Y");
    keys.press(kEnter);
  };
  if (choice.print_subtotals) answer_yes(1);
  if (choice.key_field != 0) {
    go_to(2);
    keys.press(kEnter);
    pick_field(keys, choice.key_field);
  }
  if (choice.indent) answer_yes(3);
  if (choice.new_page) answer_yes(4);
  keys.press(kF2);
}

// The sort fields with their directions, F2 when fewer than three, then "OK".
struct SortField {
  int field = 0;
  bool descending = false;
};

inline void type_sort_fields(HeadlessBackend& keys, const std::vector<SortField>& fields) {
  for (const SortField& key : fields) {
    pick_field(keys, key.field);
    keys.type(key.descending ? "D" : "A");
  }
  if (fields.size() < 3) keys.press(kF2);
  keys.type("O");
}

// Typed criteria of one item: the field, the search type's hot key, the value, then "Done".
inline void type_one_criterion(HeadlessBackend& keys, int field, char search_type,
                               const std::string& value) {
  pick_field(keys, field);
  keys.type(std::string(1, search_type));
  keys.type(value);
  keys.press(kEnter);
  keys.type("D");
}

}  // namespace qv::testing
