// "Build screen": the data-entry screen of qv drawn inside its frame, with the builder menu and
// its modes: placing and taking off field labels, inserting and removing lines, typing text.
#include <algorithm>

#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "utilities/setup/builder_texts.h"
#include "utilities/setup/screen_builder.h"

namespace qv {
namespace {

// The data-entry screen: the text on rows 2-22 inside a double frame over rows 1-23 and
// columns 1-80, which hides text columns 1 and 80.
constexpr int kFrameTop = 1;
// The frame's four sides; drawn after the text, it covers rows 1 and 23 and the text's columns 1
// and 80.
constexpr int kFrameBottom = 23;
constexpr int kFrameLeft = 1;
constexpr int kFrameRight = 80;
constexpr int kTextTopRow = kScreenTextFirstRow;  // 2
constexpr int kTextBottomRow = 22;
constexpr int kLastLabelColumn = 79;  // labels and typed text stay left of the frame
// The 1680 cells of the 21 text lines: k = 0 is text character 1 at row 2, column 1, and k = 1679
// is row 22, column 80.
constexpr int kCursorCells = kScreenTextLength;   // k runs 0-1679
// By row_of_cursor and column_of_cursor, k = 1 is the first cell inside the frame.
constexpr int kCursorStart = 1;                   // row 2, column 2
constexpr int kLineWidth = kScreenTextLineWidth;  // 80

// The builder menu: box 22 (row 16, column 50) with "Screen" at row 16, column 55.
constexpr int kBuilderBox = 22;
constexpr int kBuilderTitleRow = 16;
constexpr int kBuilderTitleColumn = 55;
enum BuilderItem : int { kAddField = 1, kDeleteField, kInsertLine, kRemoveLine, kTextEntry };

// Titles over the top frame line, prompts below the frame.
constexpr int kTitleRow = 1;
constexpr int kAddTitleColumn = 36;
constexpr int kDeleteTitleColumn = 35;
constexpr int kLineTitleColumn = 35;
constexpr int kTextTitleColumn = 36;
constexpr int kPositionRow = 24;
constexpr int kPositionColumn = 1;
constexpr int kConfirmBox = 10;  // prompt position row 24, column 19
constexpr int kRepeatRow = 25;
constexpr int kRepeatLabelColumn = 20;
constexpr int kRepeatCharColumn = 25;

// screen_label puts this after the ":", and add_field shows it as a blank in the preview.
constexpr char kLabelGap = '\xFF';  // after the ":" of a placed label; a blank in the preview
constexpr char kUnderline = '_';
constexpr int kLastBeepingScan = scan::kHome;  // extended keys up to Home beep in text entry

// Worked: k = 1 gives 161 / 80 = row 2 and 161 % 80 + 1 = column 2; k = 79 gives row 2, column 80;
// k = 80 gives row 3, column 1.
int row_of_cursor(int k) { return (k + 160) / kLineWidth; }
int column_of_cursor(int k) { return (k + 160) % kLineWidth + 1; }

std::string& full_text(SetupState& setup) {
  // Resizing pads a short text with blanks and cuts a long one, so every index 0-1679 used below
  // is in range.
  setup.screen_text.resize(kScreenTextLength, ' ');
  return setup.screen_text;
}

void show_data_entry_screen(UiState& ui, SetupState& setup) {
  const std::uint8_t attr = ui.attrs.normal_attr;
  clear_screen(ui);
  hide_cursor(ui.console);
  // The text goes first so the frame drawn next overwrites its columns 1 and 80, and the labels
  // drawn last sit over both.
  put_text(ui.console, full_text(setup), kTextTopRow, 1, attr);
  draw_frame(ui.console, kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, kDoubleFrame, attr);
  for (const FieldDefinition& field : setup.definition.fields) {
    const int position = field.screen_position;
    if (position == 0) continue;
    // A position is row * 80 + column: position 405 gives row 5, column 5.
    const int row = position / kLineWidth;
    const int column = position % kLineWidth;
    // A position no placing can give (a damaged definition) is left off the screen.
    if (row < kTextTopRow || row > kTextBottomRow || column < 1) continue;
    std::string label = screen_label(field);
    // The label is cut so it ends by column 79: a label at column 70 keeps at most 10 characters.
    label.resize(std::min<std::size_t>(label.size(), kLastLabelColumn - column + 1));
    put_text(ui.console, label, row, column, attr);
  }
}

// Reads a key with the cursor cell shown in input_attr.
void read_key_at_cursor(UiState& ui, int k) {
  const int row = row_of_cursor(k);
  const int column = column_of_cursor(k);
  // Only the cursor cell is repainted, and it goes back to normal_attr once a key is read.
  paint_attributes(ui.console, row, column, row, column, ui.attrs.input_attr);
  read_menu_key(ui);
  paint_attributes(ui.console, row, column, row, column, ui.attrs.normal_attr);
}

// Moves the cursor for an arrow key; false for any other key.
bool move_cursor(const UiState& ui, int& k) {
  if (is_extended_key(ui, scan::kUp)) {
    // Up stops on the top text row and Down on the bottom one; Left and Right run across line
    // ends, so Right from column 80 reaches column 1 of the next row.
    if (k >= kLineWidth) k -= kLineWidth;
  } else if (is_extended_key(ui, scan::kDown)) {
    if (k + kLineWidth < kCursorCells) k += kLineWidth;
  } else if (is_extended_key(ui, scan::kLeft)) {
    if (k > 0) --k;
  } else if (is_extended_key(ui, scan::kRight)) {
    if (k + 1 < kCursorCells) ++k;
  } else {
    return false;
  }
  return true;
}

void show_position_prompt(UiState& ui, const std::string& action) {
  clear_lines(ui, kPositionRow);
  show_at(ui, builder_text::kPositionCursor + action + builder_text::kOrEscToExit, kPositionRow,
          kPositionColumn, ui.attrs.normal_attr);
}

// The field list with the mode's title, then select_field.
int select_listed_field(UiState& ui, const DatabaseDefinition& definition, const char* title,
                        int title_column, FieldFilter takes) {
  show_field_columns(ui, definition);
  show_at(ui, title, kTitleRow, title_column, ui.attrs.normal_attr);
  return select_field(ui, definition, takes);
}

bool unplaced_and_not_note(const FieldDefinition& field) {
  return field.screen_position == 0 && field.type != FieldType::kNote;
}

// Whether the w cells from the cursor are inside the frame and blank.
bool label_room_at(const UiState& ui, int k, int width) {
  const int row = row_of_cursor(k);
  const int column = column_of_cursor(k);
  // Example: a 16-cell label at column 65 would end at column 80, past the last label column, so
  // it is refused.
  if (column + width - 1 > kLastLabelColumn) return false;
  for (int c = column; c < column + width; ++c) {
    // The check reads the console, so text and labels already shown both count as taken.
    if (char_at(ui.console, row, c) != ' ') return false;
  }
  return true;
}

void add_field(UiState& ui, SetupState& setup) {
  const int n = select_listed_field(ui, setup.definition, builder_text::kAddFieldTitle,
                                    kAddTitleColumn, unplaced_and_not_note);
  if (n == 0) return;
  FieldDefinition& field = setup.definition.fields[static_cast<std::size_t>(n - 1)];
  // Name, ":", the gap character and one underline per character, the same length as screen_label:
  // name "City" with length 10 gives 16 cells.
  const int width = static_cast<int>(field.name.size()) + std::max<int>(field.length, 0) + 2;
  show_data_entry_screen(ui, setup);
  show_position_prompt(ui, enter_prompt_text(ui));
  int k = kCursorStart;
  for (;;) {
    read_key_at_cursor(ui, k);
    if (is_ordinary_key(ui, key_char::kEsc)) return;
    // Arrows move the cursor and keys other than Enter are ignored; only Enter tries to place the
    // label.
    if (move_cursor(ui, k) || !is_ordinary_key(ui, key_char::kEnter)) continue;
    if (!label_room_at(ui, k, width)) {
      beep(ui.console);
      continue;
    }
    const int row = row_of_cursor(k);
    const int column = column_of_cursor(k);
    std::string preview = screen_label(field);
    // Index name.size() + 1 is the gap character just after the ":", shown as a blank in the
    // preview.
    preview[field.name.size() + 1] = ' ';
    show_at(ui, preview, row, column, ui.attrs.input_attr);
    if (ask_yes_no_at(ui, kConfirmBox, builder_text::kConfirm) == YesNoAnswer::kYes) {
      // k + 161 equals row * 80 + column of the cursor cell: k = 1 stores 162, row 2, column 2.
      field.screen_position = static_cast<std::int16_t>(k + kScreenPositionOffset);
      return;
    }
    // Declined: the cells were blank before the preview, so writing blanks restores them before
    // the cursor moves on.
    show_at(ui, std::string(static_cast<std::size_t>(width), ' '), row, column,
            ui.attrs.normal_attr);
    show_position_prompt(ui, enter_prompt_text(ui));
  }
}

void delete_field(UiState& ui, SetupState& setup) {
  const int n = select_listed_field(ui, setup.definition, builder_text::kDeleteFieldTitle,
                                    kDeleteTitleColumn, any_field);
  // Position 0 takes the label off; the next show_data_entry_screen skips it.
  if (n != 0) setup.definition.fields[static_cast<std::size_t>(n - 1)].screen_position = 0;
}

// Whether screen row r shows a character above 32 in columns 2 to 79.
bool row_in_use(const UiState& ui, int row) {
  for (int c = kFrameLeft + 1; c <= kLastLabelColumn; ++c) {
    // The screen is read, so labels count as well as text; callers draw the data-entry screen
    // first.
    if (char_at(ui.console, row, c) > ' ') return true;
  }
  return false;
}

void move_lines(UiState& ui, SetupState& setup, bool insert) {
  for (;;) {
    // Each pass redraws so the result of the last insert or removal shows, and the cursor starts
    // again at k = 1; only Esc leaves.
    show_data_entry_screen(ui, setup);
    show_at(ui, insert ? builder_text::kInsertLineTitle : builder_text::kRemoveLineTitle,
            kTitleRow, kLineTitleColumn, ui.attrs.normal_attr);
    show_position_prompt(ui, enter_prompt_text(ui));
    int k = kCursorStart;
    for (;;) {
      read_key_at_cursor(ui, k);
      if (is_ordinary_key(ui, key_char::kEsc)) return;
      if (!move_cursor(ui, k) && is_ordinary_key(ui, key_char::kEnter)) break;
    }
    const int row = row_of_cursor(k);
    // Insert needs row 22 free, since its content is pushed out; removal needs the chosen row
    // free, since that row is dropped.
    if (row_in_use(ui, insert ? kTextBottomRow : row)) {
      beep(ui.console);
    } else if (insert) {
      insert_screen_line(setup, row);
    } else {
      remove_screen_line(setup, row);
    }
  }
}

void show_repeat_character(UiState& ui, char repeat) {
  show_at(ui, std::string(1, repeat), kRepeatRow, kRepeatCharColumn, ui.attrs.normal_attr);
}

// Types ch at the cursor unless the cursor is on column 1 or 80 or on a label.
void type_character(UiState& ui, SetupState& setup, int& k, char ch, char& repeat) {
  const int row = row_of_cursor(k);
  const int column = column_of_cursor(k);
  std::string& text = full_text(setup);
  const auto at = static_cast<std::size_t>(k);
  // Outside columns 1 and 80, a blank text cell under a non-blank screen cell is covered by a
  // label; typed text can still be overtyped.
  const bool on_label = text[at] == ' ' && char_at(ui.console, row, column) != ' ';
  // Column 80 is refused, so the ++k below never leaves 0-1679: k = 1679 is column 80.
  if (column == kFrameLeft || column == kFrameRight || on_label) {
    beep(ui.console);
    return;
  }
  show_at(ui, std::string(1, ch), row, column, ui.attrs.normal_attr);
  text[at] = ch;
  ++k;
  // The last typed character becomes the one F2 repeats, shown again on row 25.
  repeat = ch;
  show_repeat_character(ui, repeat);
}

void text_entry(UiState& ui, SetupState& setup) {
  show_data_entry_screen(ui, setup);
  show_at(ui, builder_text::kTextEntryTitle, kTitleRow, kTextTitleColumn, ui.attrs.normal_attr);
  show_position_prompt(ui, builder_text::kTypeText);
  show_at(ui, builder_text::kRepeatKey, kRepeatRow, kRepeatLabelColumn, ui.attrs.normal_attr);
  char repeat = ' ';
  show_repeat_character(ui, repeat);
  int k = kCursorStart;
  for (;;) {
    read_key_at_cursor(ui, k);
    // A key_scan of 2 or more takes this branch; otherwise key_char is read as the character.
    if (ui.key.key_scan >= 2) {
      if (move_cursor(ui, k)) continue;
      if (ui.key.key_scan == scan::kF2) {
        // F2 types the repeat character, a blank until something has been typed.
        type_character(ui, setup, k, repeat, repeat);
      } else if (ui.key.key_scan <= kLastBeepingScan) {
        beep(ui.console);
      }
      continue;  // PgUp, PgDn, End, Ins, Del and the like do nothing
    }
    const int ch = ui.key.key_char;
    if (ch == key_char::kEsc) return;
    // Characters 32 to 254 are typed; any other character beeps.
    if (ch >= ' ' && ch <= 254) {
      type_character(ui, setup, k, static_cast<char>(ch), repeat);
    } else {
      beep(ui.console);
    }
  }
}

// Characters 1 to 79 of text line `to` (1-21) become those of line `from`, or blanks for 0.
void copy_line_body(std::string& text, int to, int from) {
  // Only 79 of each line's 80 characters are replaced: with to = 3 the target is offsets 160-238,
  // and offset 239 stays.
  const auto width = static_cast<std::size_t>(kLineWidth - 1);
  const auto target = static_cast<std::size_t>((to - 1) * kLineWidth);
  if (from == 0) {
    text.replace(target, width, width, ' ');
  } else {
    // Source offset (from - 1) * 80 is the start of line from in the same string.
    text.replace(target, width, text, static_cast<std::size_t>((from - 1) * kLineWidth), width);
  }
}

}  // namespace

bool any_field(const FieldDefinition&) { return true; }

int select_field(UiState& ui, const DatabaseDefinition& definition, FieldFilter takes) {
  show_at(ui, std::string(builder_text::kSelectField) + builder_text::kOrEscToCancel, kSelectRow,
          kSelectColumn, ui.attrs.normal_attr);
  int field = 1;
  for (;;) {
    field = point_to_field(ui, field, kFieldSlots);
    if (is_ordinary_key(ui, key_char::kEsc)) return 0;
    if (!is_ordinary_key(ui, key_char::kEnter)) continue;
    // Enter outside 1 to fields_in_use, on an unnamed field or on one the filter refuses is
    // ignored and the pointer keeps waiting.
    if (field < 1 || field > fields_in_use(definition)) continue;
    const FieldDefinition& chosen = definition.fields[static_cast<std::size_t>(field - 1)];
    if (!chosen.name.empty() && takes(chosen)) return field;
  }
}

std::string screen_label(const FieldDefinition& field) {
  // A negative length gives no underlines.
  return field.name + ":" + kLabelGap +
         std::string(static_cast<std::size_t>(std::max<int>(field.length, 0)), kUnderline);
}

void insert_screen_line(SetupState& setup, int row) {
  for (FieldDefinition& field : setup.definition.fields) {
    // row * 80 is column 0 of that row, so each label on the row or below moves 80 positions, one
    // row down.
    if (field.screen_position >= row * kLineWidth) {
      field.screen_position = static_cast<std::int16_t>(field.screen_position + kLineWidth);
    }
  }
  std::string& text = full_text(setup);
  const int line = row - 1;
  // Walking from the bottom up copies each line before the line above is written into it.
  for (int l = kScreenTextLines - 1; l >= line; --l) copy_line_body(text, l + 1, l);
  // The line at the chosen row is left blank.
  copy_line_body(text, line, 0);
}

void remove_screen_line(SetupState& setup, int row) {
  for (FieldDefinition& field : setup.definition.fields) {
    // Each label from the removed row down moves 80 positions, one row up.
    if (field.screen_position >= row * kLineWidth) {
      field.screen_position = static_cast<std::int16_t>(field.screen_position - kLineWidth);
    }
  }
  std::string& text = full_text(setup);
  const int line = row - 1;
  // Walking from the top down copies each line before the line below moves into it.
  for (int l = line + 1; l <= kScreenTextLines; ++l) copy_line_body(text, l - 1, l);
  copy_line_body(text, kScreenTextLines, 0);
}

void run_build_screen(UiState& ui, SetupState& setup) {
  for (;;) {
    // Set on every pass, whether or not a mode changed anything, so the setup menu's exit then
    // asks about leaving without saving.
    setup.unsaved_changes = true;
    show_data_entry_screen(ui, setup);
    ui.current_box = kBuilderBox;
    draw_menu_box(ui, kBuilderBox);
    show_at(ui, builder_text::kScreenTitle, kBuilderTitleRow, kBuilderTitleColumn,
            ui.attrs.title_attr);
    draw_menu_items(ui, kBuilderBox);
    // Each mode returns here, and the loop redraws the screen and menu; a result outside items 1-5
    // leaves.
    switch (run_menu_bar(ui, kBuilderBox)) {
      case kAddField: add_field(ui, setup); break;
      case kDeleteField: delete_field(ui, setup); break;
      case kInsertLine: move_lines(ui, setup, true); break;
      case kRemoveLine: move_lines(ui, setup, false); break;
      case kTextEntry: text_entry(ui, setup); break;
      default: return;  // "Esc-exit"
    }
  }
}

}  // namespace qv
