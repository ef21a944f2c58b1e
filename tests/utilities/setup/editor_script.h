// One editor of file setup run on its own over a prepared SetupState, with a key script.
#pragma once

#include <string>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/key_script.h"
#include "utilities/setup/file_setup.h"

namespace qv::testing {

inline FieldDefinition named_field(const std::string& name, std::int16_t length, FieldType type) {
  FieldDefinition field;
  field.name = name;
  field.length = length;
  field.type = type;
  return field;
}

// An editor's run: its SetupState, and the editor run over it until the script runs out or
// the editor returns.
template <typename Run>
struct EditorScript : KeyScript<Run> {
  SetupState setup;
  bool ended = false;  // the editor returned

  EditorScript() { this->s.ui.menus = load_utilities_menu_table(); }
  EditorScript(const EditorScript&) = delete;

  // True when the editor returned, false when the script ran out first.
  bool run(void (*editor)(UiState&, SetupState&)) {
    try {
      editor(this->s.ui, setup);
      ended = true;
    } catch (const InputExhausted&) {
    }
    return ended;
  }
};

struct EditorRun : EditorScript<EditorRun> {
  explicit EditorRun(const DatabaseDefinition& definition) { setup.definition = definition; }
};

}  // namespace qv::testing
