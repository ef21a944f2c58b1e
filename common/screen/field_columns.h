// The two-column field list: the 36 field slots of a database, two to a row (odd fields left,
// even right), and the pointer with which the user picks one of them. Every command of both
// programs that asks for a field draws this list and points on it; the callers differ only in
// the look below, the marks they set left of a name and the names they show in inverse video.
//
// The list stands in a window over rows 2-21 and columns 10-71, split by a middle line
// (character 179) at column 40 that characters 194 and 193 join to the frame. Field n stands on
// row (n + 1) / 2 + 2 (rows 3 to 20), in these columns:
//
// | what                  | odd n | even n |
// |-----------------------|-------|--------|
// | pointer (16)          | 10    | 40     |
// | number, right-aligned | 11-12 | 41-42  |
// | marks                 | 13-14 | 43-44  |
// | name                  | 15    | 45     |
//
// The pointer stands on the window's left frame or on the middle line, so the vertical line it
// leaves behind (179) is the line that was there.
#pragma once

#include <string>

#include "common/database/definition_file.h"
#include "common/screen/ui_state.h"

namespace qv {

// How the list shows the slots.
struct FieldColumnsLook {
  // Slots after this one show their number only (the print program names only the fields the
  // database has).
  int named_fields = kFieldSlots;
  // Names cut to 21 characters; a lookup field's name followed by character 219 and the number
  // of its source field, written with a blank before and after (the lookup field editor).
  bool lookup_marks = false;
};

// Clears the screen and draws the window and the list, all in normal_attr.
void show_field_columns(UiState& ui, const DatabaseDefinition& definition,
                        const FieldColumnsLook& look = {});

// Field n's name again at its place, in input_attr: a field the user has picked. A field
// outside 1-36 shows nothing.
void show_field_name_inverse(UiState& ui, const DatabaseDefinition& definition, int field);

// The two cells left of a name where callers set marks: columns 13 and 14 (odd fields) or 43
// and 44 (even fields).
enum class MarkCell { kFirst, kSecond };
// A mark of one or two characters from that cell on, in input_attr.
void show_field_mark(UiState& ui, int field, MarkCell cell, const std::string& mark);

// Lets the user point at one of count fields with the arrows, Home and End, starting at
// current. The hint "Use" and the four arrows " and press ENTER" stands on row 25 at column 28
// meanwhile; the hint and the pointer are drawn in normal_attr. Ends on ENTER, Esc, F2 and, in
// the utilities program, F3; returns the field and leaves the ending key in ui.key.
int point_to_field(UiState& ui, int current, int count);

// The field list with a hint (row, column, text) under it, then point_to_field from field 1
// until ENTER on a field of the definition: that field, or 0 after Esc.
int choose_one_field(UiState& ui, const DatabaseDefinition& definition, const std::string& hint,
                     int hint_row, int hint_column);

}  // namespace qv
