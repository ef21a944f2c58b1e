// File setup on the headless screen: a program state with the utilities menu table, key
// scripts that read like what a user types, and a run of the command until it ends.
#pragma once

#include <set>
#include <string>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/program_state.h"
#include "utilities/setup/file_setup.h"

namespace qv::testing {

struct SetupRun {
  HeadlessScreen s;
  ProgramState state{.ui = {.console = s.console}};

  explicit SetupRun(const std::string& data_folder = "") {
    state.ui.menus = load_utilities_menu_table();
    state.data_path = data_folder;
  }

  // Keys.
  SetupRun& repeat(KeyCode code, int times) {
    for (int i = 0; i < times; ++i) s.backend.press(code);
    return *this;
  }
  SetupRun& type(const std::string& text) {
    s.backend.type(text);
    return *this;
  }
  SetupRun& enter(int times = 1) { return repeat(key_codes::kEnter, times); }
  SetupRun& esc() { return repeat(key_codes::kEsc, 1); }
  SetupRun& key(std::uint8_t scan_code, int times = 1) {
    return repeat(extended_key(scan_code), times);
  }
  SetupRun& up(int times = 1) { return key(scan::kUp, times); }
  SetupRun& down(int times = 1) { return key(scan::kDown, times); }
  // A new value for a form line: the old one blanked with Alt-End first.
  SetupRun& retype(const std::string& text) { return key(scan::kAltEnd).type(text); }

  // From the setup menu: the field list, the pointer on field n, ENTER.
  SetupRun& open_form(int n) {
    type("F");
    if (n > 18) key(scan::kF3).down(n - 19);
    else down(n - 1);
    return enter();
  }

  // In the field form at line 1: every line from the name to 1stCaps, then back up to the
  // places (the type must be set first) and Esc. type_line is 4 (Character) to 9 (Numeric);
  // flags are lines 10 to 13.
  SetupRun& fill_form(const std::string& name, int length, int places, int type_line,
                      const std::set<int>& flags = {}) {
    retype(name).enter();
    retype(std::to_string(length)).enter();
    enter();
    for (int line = 4; line <= 13; ++line) {
      type(line == type_line || flags.count(line) ? "Y" : "N").enter();
    }
    enter(2);
    return retype(std::to_string(places)).esc();
  }

  // Runs file setup; true when it ended (the user left), false when the script ran out first.
  bool run() {
    try {
      run_file_setup(state);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }

  std::string text(int row, int column, int length) const { return s.text(row, column, length); }
  std::string row(int r) const { return s.row(r); }
};

}  // namespace qv::testing
