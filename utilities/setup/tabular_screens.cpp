// "Tabular screen": the header line and the field list of the two tabular screens kept in the
// key index header, edited one at a time (t, which "Switch" toggles).
#include <algorithm>

#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "utilities/setup/builder_texts.h"
#include "utilities/setup/screen_builder.h"

namespace qv {
namespace {

// The header line at row 1, column 2; under it, on row 2, one run of character 254 per listed
// field, each as long as the field, with one column between them.
constexpr int kHeaderRow = 1;
constexpr int kColumnsRow = 2;
constexpr int kFirstColumn = 2;
constexpr int kLastColumn = kFirstColumn + kTabularWidth - 1;  // 79
constexpr char kColumnMark = '\xFE';  // 254
// "Tabular screen" and t at row 24, column 1.
constexpr int kNumberRow = 24;

// The menu: box 29 (row 10, column 57).
constexpr int kTabularBox = 29;
enum TabularItem : int { kAdd = 1, kDelete, kHeader, kSwitch, kList };

// Header: a box over rows 4-6 and columns 1-80, the line edited at row 5, column 2.
constexpr int kHeaderBoxTop = 4;
constexpr int kHeaderBoxBottom = 6;
constexpr int kHeaderBoxLeft = 1;
constexpr int kHeaderBoxRight = 80;
constexpr int kHeaderEditRow = 5;
constexpr int kHeaderEditColumn = 2;

// List: box 25 (row 1, column 18); list position i at row 1 + i, column 20, names cut or padded
// to 30; "Esc-Exit" at row 23, column 31.
constexpr int kListBox = 25;
constexpr int kListedPositions = 21;
constexpr int kListColumn = 20;
constexpr int kListNameWidth = 30;
constexpr int kListExitRow = 23;
constexpr int kListExitColumn = 31;

using FieldList = std::array<std::uint8_t, kTabularListLength>;

// The list as its 36 bytes: the fields, then NULs.
FieldList bytes_of(const TabularScreen& screen) {
  FieldList bytes{};
  std::copy_n(screen.fields.begin(), std::min<std::size_t>(screen.fields.size(), bytes.size()),
              bytes.begin());
  return bytes;
}

// The fields up to the first NUL.
void store_bytes(TabularScreen& screen, const FieldList& bytes) {
  screen.fields.assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
}

int length_of(const DatabaseDefinition& definition, int field) {
  if (field < 1 || field > kFieldSlots) return 0;
  return std::max<int>(definition.fields[static_cast<std::size_t>(field - 1)].length, 0);
}

TabularScreen& current_screen(SetupState& setup) {
  if (setup.current_tabular_screen != 2) setup.current_tabular_screen = 1;
  return setup.tabular_screens[static_cast<std::size_t>(setup.current_tabular_screen - 1)];
}

// Steps 1 and 2: the field list with the listed names in input_attr, the header line and the
// columns; the screen's number only when no field is being selected.
void show_tabular_screen(UiState& ui, SetupState& setup, bool with_number) {
  const DatabaseDefinition& definition = setup.definition;
  const TabularScreen& screen = current_screen(setup);
  show_field_columns(ui, definition);
  const FieldList bytes = bytes_of(screen);
  for (int i = 0; i < fields_in_use(definition); ++i) {
    if (bytes[static_cast<std::size_t>(i)] != 0) {
      show_field_name_inverse(ui, definition, bytes[static_cast<std::size_t>(i)]);
    }
  }
  std::string header = screen.header_line;
  header.resize(kTabularWidth, ' ');
  show_at(ui, header, kHeaderRow, kFirstColumn, ui.attrs.input_attr);
  show_at(ui, std::string(kTabularWidth, ' '), kColumnsRow, kFirstColumn, ui.attrs.input_attr);
  int column = kFirstColumn;
  for (const std::uint8_t field : screen.fields) {
    const int length = length_of(definition, field);
    // Fields made longer after they were listed could run past the row: the run stops there.
    const int shown = std::min(length, kLastColumn - column + 1);
    if (shown > 0) {
      show_at(ui, std::string(static_cast<std::size_t>(shown), kColumnMark), kColumnsRow, column,
              ui.attrs.input_attr);
    }
    column += length + 1;
  }
  if (with_number) {
    show_at(ui, builder_text::kTabularScreen +
                    number_with_leading_blank(setup.current_tabular_screen) + " ",
            kNumberRow, 1, ui.attrs.normal_attr);
  }
}

// The list, the header and the columns, then select_field.
int choose_field(UiState& ui, SetupState& setup) {
  show_tabular_screen(ui, setup, false);
  return select_field(ui, setup.definition, any_field);
}

void add_field(UiState& ui, SetupState& setup) {
  for (;;) {
    const int field = choose_field(ui, setup);
    if (field == 0 || add_to_tabular_screen(setup.definition, current_screen(setup), field)) {
      return;
    }
  }
}

void delete_field(UiState& ui, SetupState& setup) {
  const int field = choose_field(ui, setup);
  if (field != 0) remove_from_tabular_screen(current_screen(setup), field);
}

void edit_header(UiState& ui, SetupState& setup) {
  TabularScreen& screen = current_screen(setup);
  draw_box(ui.console, ui.attrs.input_attr, kSingleFrame, ui.attrs.input_attr, 0, kHeaderBoxTop,
           kHeaderBoxLeft, kHeaderBoxBottom, kHeaderBoxRight);
  const TypedLine typed =
      input_text_at(ui, kHeaderEditRow, kHeaderEditColumn, kTabularWidth, screen.header_line);
  hide_cursor(ui.console);
  if (!ended_with_char(typed, key_char::kEnter)) return;
  std::string header = typed.text.substr(0, kTabularWidth);
  header.resize(kTabularWidth, ' ');
  screen.header_line = header;
}

void show_list(UiState& ui, SetupState& setup) {
  const FieldList bytes = bytes_of(current_screen(setup));
  draw_menu_box(ui, kListBox);
  const MenuBox& box = menu_box(ui, kListBox);
  for (int i = 1; i <= kListedPositions; ++i) {
    const int field = bytes[static_cast<std::size_t>(i - 1)];
    if (field < 1 || field > kFieldSlots) continue;
    std::string name = setup.definition.fields[static_cast<std::size_t>(field - 1)].name;
    name.resize(kListNameWidth, ' ');
    show_at(ui, name, box.row + i, kListColumn, ui.attrs.menu_attr);
  }
  show_at(ui, builder_text::kListEscExit, kListExitRow, kListExitColumn, ui.attrs.title_attr);
  do {
    read_menu_key(ui);
  } while (!is_ordinary_key(ui, key_char::kEsc));
}

}  // namespace

int tabular_used_width(const DatabaseDefinition& definition, const TabularScreen& screen) {
  int used = 0;
  for (const std::uint8_t field : screen.fields) used += length_of(definition, field) + 1;
  return used;
}

bool add_to_tabular_screen(const DatabaseDefinition& definition, TabularScreen& screen,
                           int field) {
  if (length_of(definition, field) + tabular_used_width(definition, screen) > kTabularWidth) {
    return false;
  }
  remove_from_tabular_screen(screen, field);
  FieldList bytes = bytes_of(screen);
  const auto free_slot = std::find(bytes.begin(), bytes.end(), 0);
  if (free_slot != bytes.end()) *free_slot = static_cast<std::uint8_t>(field);
  store_bytes(screen, bytes);
  return true;
}

void remove_from_tabular_screen(TabularScreen& screen, int field) {
  FieldList bytes = bytes_of(screen);
  std::replace(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(field), std::uint8_t{0});
  const auto first_nul = std::find(bytes.begin(), bytes.end(), 0);
  if (first_nul != bytes.end()) {
    std::copy(first_nul + 1, bytes.end(), first_nul);
    bytes.back() = 0;
  }
  store_bytes(screen, bytes);
}

void run_tabular_screen(UiState& ui, SetupState& setup) {
  for (;;) {
    show_tabular_screen(ui, setup, true);
    ui.current_box = kTabularBox;
    draw_menu_box(ui, kTabularBox);
    draw_menu_items(ui, kTabularBox);
    switch (run_menu_bar(ui, kTabularBox)) {
      case kAdd: add_field(ui, setup); break;
      case kDelete: delete_field(ui, setup); break;
      case kHeader: edit_header(ui, setup); break;
      case kSwitch: setup.current_tabular_screen = 3 - setup.current_tabular_screen; break;
      case kList: show_list(ui, setup); break;
      default: return;  // "Esc-exit"
    }
  }
}

}  // namespace qv
