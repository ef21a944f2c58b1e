// Key scripts that read like what a user types, pressed on a headless screen before the
// program under test runs: run.type("CUST").enter().down(2).esc(). A harness derives from
// KeyScript<itself> so that every key returns the harness for the next one.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv::testing {

template <typename Run>
struct KeyScript {
  HeadlessScreen s;

  Run& press(KeyCode code, int times = 1) {
    for (int i = 0; i < times; ++i) s.backend.press(code);
    return self();
  }
  Run& type(const std::string& text) {
    s.backend.type(text);
    return self();
  }
  Run& enter(int times = 1) { return press(key_codes::kEnter, times); }
  Run& esc() { return press(key_codes::kEsc); }
  Run& key(std::uint8_t scan_code, int times = 1) {
    return press(extended_key(scan_code), times);
  }
  Run& up(int times = 1) { return key(scan::kUp, times); }
  Run& down(int times = 1) { return key(scan::kDown, times); }
  Run& left(int times = 1) { return key(scan::kLeft, times); }
  Run& right(int times = 1) { return key(scan::kRight, times); }

  std::string text(int row, int column, int length) const { return s.text(row, column, length); }
  std::string row(int r) const { return s.row(r); }

 private:
  Run& self() { return static_cast<Run&>(*this); }
};

}  // namespace qv::testing
