// One editor of file setup run on its own over a prepared SetupState: key scripts as in
// setup_script.h, and the editor run until the script runs out or it returns.
#pragma once

#include <string>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/setup/file_setup.h"

namespace qv::testing {

inline FieldDefinition named_field(const std::string& name, std::int16_t length, FieldType type) {
  FieldDefinition field;
  field.name = name;
  field.length = length;
  field.type = type;
  return field;
}

struct EditorRun {
  HeadlessScreen s;
  SetupState setup;

  explicit EditorRun(const DatabaseDefinition& definition) {
    s.ui.menus = load_utilities_menu_table();
    setup.definition = definition;
  }
  EditorRun(const EditorRun&) = delete;

  EditorRun& repeat(KeyCode code, int times) {
    for (int i = 0; i < times; ++i) s.backend.press(code);
    return *this;
  }
  EditorRun& type(const std::string& text) {
    s.backend.type(text);
    return *this;
  }
  EditorRun& enter(int times = 1) { return repeat(key_codes::kEnter, times); }
  EditorRun& esc() { return repeat(key_codes::kEsc, 1); }
  EditorRun& key(std::uint8_t scan_code, int times = 1) {
    return repeat(extended_key(scan_code), times);
  }
  EditorRun& up(int times = 1) { return key(scan::kUp, times); }
  EditorRun& down(int times = 1) { return key(scan::kDown, times); }
  EditorRun& left(int times = 1) { return key(scan::kLeft, times); }
  EditorRun& right(int times = 1) { return key(scan::kRight, times); }

  // True when the editor returned, false when the script ran out first.
  bool run(void (*editor)(UiState&, SetupState&)) {
    try {
      editor(s.ui, setup);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }

  std::string text(int row, int column, int length) const { return s.text(row, column, length); }
  std::string row(int r) const { return s.row(r); }
};

}  // namespace qv::testing
