// File setup on the headless screen: a program state with the utilities menu table, key
// scripts that read like what a user types, and a run of the command until it ends.
#pragma once

#include <set>
#include <string>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/key_script.h"
#include "utilities/program_state.h"
#include "utilities/setup/file_setup.h"

namespace qv::testing {

struct SetupRun : KeyScript<SetupRun> {
  ProgramState state{.ui = {.console = s.console}};

  explicit SetupRun(const std::string& data_folder = "") {
    state.ui.menus = load_utilities_menu_table();
    state.data_path = data_folder;
  }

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
};

}  // namespace qv::testing
