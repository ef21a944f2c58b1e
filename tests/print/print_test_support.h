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

namespace qv::testing {

inline const KeyCode kEnterKey = ordinary_key(13);
inline const KeyCode kEscKey = ordinary_key(27);
inline const KeyCode kF2Key = extended_key(scan::kF2);
inline const KeyCode kF3Key = extended_key(scan::kF3);
inline const KeyCode kUpKey = extended_key(scan::kUp);
inline const KeyCode kDownKey = extended_key(scan::kDown);
inline const KeyCode kRightKey = extended_key(scan::kRight);
inline const KeyCode kHomeKey = extended_key(scan::kHome);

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
};

inline void type_report_job(HeadlessBackend& keys, const ReportJob& job) {
  keys.type("R");
  if (!job.header_line_1.empty()) {
    keys.press(kEnterKey);
    keys.type(job.header_line_1);
    keys.press(kEnterKey);
  }
  if (!job.header_line_2.empty()) {
    keys.press(kDownKey);
    keys.press(kEnterKey);
    keys.type(job.header_line_2);
    keys.press(kEnterKey);
  }
  keys.press(kF2Key);
  for (int field : job.fields) {
    keys.press(kHomeKey);
    for (int i = 1; i < field; ++i) keys.press(kRightKey);
    keys.press(kEnterKey);
  }
  if (static_cast<int>(job.fields.size()) < job.field_count || job.fields.empty()) {
    keys.press(kF2Key);
  }
  keys.press(kF2Key);  // confirmation
  keys.type("6");
  if (!job.disk_file.empty()) {
    keys.type("P" + job.disk_file);
    keys.press(kEnterKey);
  }
  if (job.include_deleted) keys.type("I");
  if (job.copies != 1) {
    keys.type("N" + std::to_string(job.copies));
    keys.press(kEnterKey);
  }
  keys.type("G");
  if (job.end_of_run) keys.press(kEnterKey);
}

}  // namespace qv::testing
