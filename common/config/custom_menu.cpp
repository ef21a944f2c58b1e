/*
 * Finds the first existing custom menu file, turns it into one more menu box appended to ui.menus,
 * runs that box as the main menu, and can name on the bottom row a file that was found but not
 * used. load_custom_menu must run before run_custom_menu, because the box number and the
 * first_item offset it records point into ui.menus as it stood at load time. CustomMenuState
 * carries the box number, the parsed items and the unusable file name from the loader to the other
 * two functions.
 */
#include "common/config/custom_menu.h"

#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr int kNoteRow = 25;
constexpr int kNoteColumn = 13;  // behind the clock (columns 1-11)
constexpr const char* kUnusableNote = " is not a usable menu file";

}  // namespace

CustomMenuState load_custom_menu(UiState& ui, const std::vector<std::string>& file_names) {
  CustomMenuState custom;
  for (const std::string& name : file_names) {
    // Missing names are skipped, but the first existing file decides the outcome whether or not it
    // is usable, so the names after it are never tried.
    if (!file_exists(name)) continue;
    // A file that cannot be read is passed over like one that breaks the limits: the
    // program must still start.
    std::optional<CustomMenu> menu;
    try {
      menu = read_custom_menu_file(name);
    } catch (const QvError&) {
    }
    // Returning here leaves active false, so the built-in main menu stays in use and only the note
    // names the file.
    if (!menu) {
      custom.unusable_file = name;
      return custom;
    }
    // The height is the items plus the two frame lines: 5 items give a box 7 rows high. first_item
    // is the count of texts already in ui.menus, which is the index the first custom text gets
    // from the push below.
    MenuBox box{.row = menu->row,
                .column = menu->column,
                .height = static_cast<int>(menu->items.size()) + 2,
                .width = menu->width,
                .item_count = static_cast<int>(menu->items.size()),
                .first_item = static_cast<int>(ui.menus.items.size()),
                .hot_keys = menu->hot_keys};
    for (const CustomMenuItem& item : menu->items) ui.menus.items.push_back(item.text);
    ui.menus.boxes.push_back(box);
    // Box numbers are taken as 1-based: the count after the push is the new box's number.
    custom.box = static_cast<int>(ui.menus.boxes.size());
    custom.menu = std::move(*menu);
    custom.active = true;
    return custom;
  }
  return custom;
}

int run_custom_menu(UiState& ui, const CustomMenuState& custom) {
  ui.current_box = custom.box;
  draw_menu_box(ui, custom.box);
  hide_cursor(ui.console);
  if (custom.menu.title_column != 0)
    show_at(ui, custom.menu.title, custom.menu.row, custom.menu.title_column,
            ui.attrs.title_attr);
  draw_menu_items(ui, custom.box);
  const int item = run_menu_bar(ui, custom.box);
  // run_menu_bar's result is used as a 1-based item number; at() throws if it lies outside the
  // items.
  const CustomMenuItem& chosen = custom.menu.items.at(static_cast<std::size_t>(item) - 1);
  stuff_keyboard(ui, chosen.script);
  return chosen.target;
}

void note_unusable_custom_menu(UiState& ui, const CustomMenuState& custom) {
  if (custom.unusable_file.empty()) return;
  const std::string note = custom.unusable_file + kUnusableNote;
  // The note is cut to end at the last screen column: with 80 columns, 80 - 13 + 1 = 68 characters
  // starting at column 13.
  show_at(ui, note.substr(0, kScreenColumns - kNoteColumn + 1), kNoteRow, kNoteColumn,
          ui.attrs.normal_attr);
}

}  // namespace qv
