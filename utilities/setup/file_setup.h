// "Setup a new data file": the name prompt, the setup menu and its commands, the check and the
// save of the new database, and the field definition editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/screen/ui_state.h"
#include "utilities/program_state.h"
#include "utilities/setup/setup_state.h"

namespace qv {

// The command of the utilities menu. Returns when the user leaves file setup (Esc at the first
// name prompt, or "Esc-exit"); the program then restarts. Errors are reported by setup's own
// handler, which resumes at the setup menu once a name is accepted, else at the name prompt.
void run_file_setup(ProgramState& state);

// ---- Name prompt (name_prompt.cpp) ----

enum class NamePromptOutcome { kAccepted, kCancelled };
// Asks for the base name until one is acceptable; the name of an existing database is taken
// only after "Write over old file? " is answered Yes. As a rename (setup.name_accepted) Esc
// restores the previous name.
NamePromptOutcome run_name_prompt(UiState& ui, SetupState& setup);
// The rules of a typed base name: not empty, no blank, ".", ":", "\" or "/".
bool is_acceptable_base_name(const std::string& typed);

// ---- Setup menu (setup_menu.cpp) ----

enum class SetupOutcome { kStay, kLeave };
// Draws the setup menu (box 21) and runs its commands until the user leaves.
SetupOutcome run_setup_menu(UiState& ui, SetupState& setup);
// "Error" and the number on row 25 at column 28, "..." and the ENTER prompt, ENTER.
void report_setup_error(UiState& ui, int error_number);

// ---- Save (save_file.cpp) ----

// The fields that fail the check before saving, in field order: a missing name, a second (or
// later) Note or Update field, a length outside 1-750, a Numeric field over 20, a field other
// than a Note over 50, a Note whose length is not a multiple of 50.
std::vector<int> invalid_definition_fields(const DatabaseDefinition& definition);
// The check before a save: computes the derived header values, and lists the invalid fields
// (then waits for ENTER and returns false).
bool passes_save_check(UiState& ui, DatabaseDefinition& definition);
// "Save file": reports the invalid fields, or writes the whole file set and clears the
// unsaved-changes mark.
void save_file(UiState& ui, SetupState& setup);

// ---- Mailing labels design (label_design.cpp) ----

// The label design string: character 3, then each of the label's lines ended by character
// 30; inside a line codes 1-18 stand for fields 1-18, codes from 32 are themselves. On screen
// field n is its letter (A for 1 ... R for 18) followed by "#".
inline constexpr char kLabelDesignStart = 3;
inline constexpr char kLabelDesignLineEnd = 30;
inline constexpr int kLabelDesignFields = 18;
inline constexpr int kLeastLabelHeight = 6;
inline constexpr int kMostLabelHeight = 48;
inline constexpr int kMostDesignedLines = 9;  // lines of a label that can be designed
inline constexpr int kLabelDesignWidth = 47;  // columns 33-79 of the label area

// "Mailing labels design": the height prompt, then the design screen; F2 keeps the drawn
// design in the definition, Esc leaves the old one. The unsaved-changes mark is not set.
void run_label_design(UiState& ui, SetupState& setup);
// The first `designed_lines` lines of a design as the screen shows them.
std::vector<std::string> label_design_screen_lines(const std::string& design,
                                                   int designed_lines);
// The design string of the screen's lines (each as read from the label area) for a label of
// `height` lines: "A#" to "R#" (or a# to r#) become codes 1-18, each line is cut after its last
// non-blank and ended by character 30, and a character 30 follows for each undesigned line.
std::string label_design_of_screen_lines(const std::vector<std::string>& lines, int height);

// ---- Calculated fields (calculated_fields.cpp) ----

// A typed equation turned into the definition's form: the steps in pairs ("+B*C$_"), the
// constant of its "$" step (0 without one) and the text as typed with its "+" in front.
struct EncodedEquation {
  std::string encoded;
  float factor = 0;
  std::string typed;
};
// Encodes the equation typed for field `field`: operands are fields 2 to field - 1 that are
// Numeric, written with one digit or two; one "$" constant of up to 8 characters, not 0.
// Nothing for an invalid equation.
std::optional<EncodedEquation> encode_equation(const std::string& typed, int field,
                                               const DatabaseDefinition& definition);
// "Calculated fields": box 32 with Define and List, until Esc-exit.
void run_calculated_fields(UiState& ui, SetupState& setup);

// ---- Validate and Lookup (validation_lookup.cpp), Data keys (data_keys.cpp) ----

// "Validate": the characters a one-character Character field (2 to 35) may hold.
void run_validation_editor(UiState& ui, SetupState& setup);
// "Lookup": links a Character field (2 to 36) to a named Character source below it; F2
// deletes a link.
void run_lookup_editor(UiState& ui, SetupState& setup);
// "Data keys": the 26 texts of the keys A to Z.
void run_data_keys_editor(UiState& ui, SetupState& setup);

// ---- Field definition editor (field_list.cpp, field_form.cpp, normalise_fields.cpp) ----

// The list of the 36 fields in two pages; ENTER opens the form of the pointed field, Esc
// returns to the setup menu.
void run_field_definition_editor(UiState& ui, SetupState& setup);
// The form of field f (box 36) and its moves to other fields, until Esc.
void run_field_form(UiState& ui, SetupState& setup, int field_number);
// After every form: brings all 36 fields into a consistent state and recomputes field_count.
void normalise_fields(SetupState& setup);
// The part of it that a save runs as well: lookup links removed at both ends unless both
// fields are named Character fields with the source below; equations freed when an operand is
// no longer a Numeric field below their field.
void drop_broken_references(SetupState& setup);

}  // namespace qv
