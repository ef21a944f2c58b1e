// The working state of one run of file setup: the name of the database being made and the
// definition held in memory until "Save file" writes it. Nothing of it survives leaving setup.
#pragma once

#include <array>
#include <string>

#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/screen_text_file.h"

namespace qv {

// An equation slot of the calculated fields: the field it belongs to (0 = free) and the
// equation as typed. Only the encoded form (DatabaseDefinition::equations) is saved.
struct EquationSlot {
  std::int16_t field = 0;
  std::string typed_text;
};

struct SetupState {
  std::string data_folder;    // the data folder of QV.CFG, put before the typed name
  std::string database_name;  // data folder + typed name; every file name is formed from it
  std::string typed_name;     // the base name as typed
  std::string previous_name;  // database name before a rename began
  bool name_accepted = false;    // afterwards the name prompt acts as a rename
  bool unsaved_changes = false;  // set by opening a field form, cleared by a save
  DatabaseDefinition definition;
  std::array<EquationSlot, kEquationSlots> equation_slots;
  int current_tabular_screen = 1;
  std::string screen_text = blank_screen_text();
  std::array<TabularScreen, 2> tabular_screens;
  bool laser_printer = false;  // from QV.CFG: a printed definition ends with a form feed
};

}  // namespace qv
