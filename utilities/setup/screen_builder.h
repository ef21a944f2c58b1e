// "Build screen", "Tabular screen" and "Print file definitions" of file setup (and of
// reorganize's menu): the data-entry screen's text and field labels, the two tabular screens of
// the key index header, and the definition in memory on the printer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/screen/ui_state.h"
#include "utilities/setup/setup_state.h"

namespace qv {

// ---- Build screen (screen_builder.cpp) ----

// The "Select field " prompt at row 24, column 14 under a field list already shown, then the
// pointer until ENTER on a named field 1 to field_count that `takes` accepts; 0 for Esc.
inline constexpr int kSelectRow = 24;
inline constexpr int kSelectColumn = 14;
using FieldFilter = bool (*)(const FieldDefinition& field);
bool any_field(const FieldDefinition& field);
int select_field(UiState& ui, const DatabaseDefinition& definition, FieldFilter takes);

// The cursor k (0-1679) stands on text character k + 1; a field placed there gets screen
// position k + 161 (row * 80 + column of the label's first character).
inline constexpr int kScreenPositionOffset = 161;

// The builder menu (box 22) and its modes until Esc. Entering sets the unsaved-changes mark.
void run_build_screen(UiState& ui, SetupState& setup);
// The label of a placed field: name, ":", character 255 and one "_" per character of the field.
std::string screen_label(const FieldDefinition& field);
// Insert line at screen row r (2-22): labels from row r one row down, text lines r - 1 to 20
// one line down (line 21 lost), line r - 1 blank. Characters 80 of the lines stay put.
void insert_screen_line(SetupState& setup, int row);
// Remove line at screen row r: labels after row r one row up, text lines r to 21 one line up,
// line 21 blank. Characters 80 of the lines stay put.
void remove_screen_line(SetupState& setup, int row);

// ---- Tabular screen (tabular_screens.cpp) ----

inline constexpr int kTabularWidth = 78;  // columns a tabular screen can use
inline constexpr int kTabularListLength = 36;

// The header line and field list of tabular screen t, worked on until "Esc-exit".
void run_tabular_screen(UiState& ui, SetupState& setup);
// Sum over the listed fields of length + 1.
int tabular_used_width(const DatabaseDefinition& definition, const TabularScreen& screen);
// Add: false (nothing changes) when the field's length plus the used width exceeds 78;
// otherwise the field leaves the list and is appended at its end.
bool add_to_tabular_screen(const DatabaseDefinition& definition, TabularScreen& screen,
                           int field);
// Delete: every entry of the field becomes NUL, then the first NUL is taken out and the list
// closes up over it.
void remove_from_tabular_screen(TabularScreen& screen, int field);

// ---- Print file definitions (print_definitions.cpp) ----

// The printout of the definition in memory, one text a line; the form feed that ends it for a
// laser printer is not among them.
std::vector<std::string> definition_printout(const SetupState& setup);
// Asks "Printer not ready...retry? " until the printer is ready or the user gives up, then
// prints. A printer failure afterwards is thrown to the caller's error handler.
void print_file_definitions(UiState& ui, SetupState& setup);

}  // namespace qv
