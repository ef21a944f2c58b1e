/*
 * Turns a typed folder into the form kept in the config and runs the dialog that asks for one of
 * the three working folders. folder_from_entry does the checking and normalizing without touching
 * the screen; input_folder repeats the entry until it is accepted or left with Esc; change_folders
 * picks which config field the result replaces.
 */
#include "utilities/defaults/folders.h"

#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// Box 31: row 11, column 21; its title on the top line.
constexpr int kFolderBox = 31;
constexpr ScreenText kFolderTitle{"Change drive/path", 11, 24};
enum FolderItem : int { kDataFiles = 1, kTransferFiles = 2, kTemporaryFiles = 3 };

// The entry window: rows 18-22.
constexpr int kWindowTop = 18;
constexpr int kWindowRows = 3;
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 22, 35};  // on the bottom line
constexpr ScreenText kPrompt{"Enter default drive/path: ", 20, 12};
constexpr int kFolderWidth = 24;

// Only upper-case letters are tested, since the entry has been upper-cased first.
bool is_drive_letter(char c) { return c >= 'A' && c <= 'Z'; }
// A folder typed with a final "/" is taken as one with a final "\", as in every file name.
bool ends_folder(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

std::optional<std::string> folder_from_entry(const std::string& typed) {
  // Examples: "c" gives "C:", "data" gives "DATA\", "d:" stays "D:", "/" stays "/", while ":", "1"
  // and " x" give nothing.
  std::string folder = upper_cased(typed);
  if (folder.empty()) return folder;
  // A first character below '!' (a blank or any control character) rejects the whole entry.
  if (static_cast<unsigned char>(folder[0]) < '!') return std::nullopt;
  if (folder.size() > 1) {
    if (!ends_folder(folder.back())) folder += '\\';
    return folder;
  }
  if (is_drive_letter(folder[0])) return folder + ':';
  if (ends_folder(folder[0]) && folder[0] != ':') return folder;  // the root
  return std::nullopt;
}

std::optional<std::string> input_folder(UiState& ui, const std::string& current) {
  for (;;) {
    open_dialog_window(ui, kWindowTop, kWindowRows);
    show_at(ui, kCancelHint, ui.attrs.normal_attr);
    show_at(ui, kPrompt, ui.attrs.normal_attr);
    set_cursor(ui.console, kPrompt.row,
               kPrompt.column + static_cast<int>(std::string_view(kPrompt.text).size()));
    const TypedLine typed = input_text(ui, kFolderWidth, current);
    // Esc leaves at once, whatever was typed; a rejected entry beeps and the window is drawn again
    // starting from the original current text.
    if (ended_with_char(typed, key_char::kEsc)) return std::nullopt;
    if (std::optional<std::string> folder = folder_from_entry(typed.text)) return folder;
    beep(ui.console);
  }
}

void change_folders(UiState& ui, ConfigRecord& config) {
  draw_menu_box(ui, kFolderBox);
  show_at(ui, kFolderTitle, ui.attrs.title_attr);
  draw_menu_items(ui, kFolderBox);
  std::string* folder = nullptr;
  switch (run_menu_bar(ui, kFolderBox)) {
    case kDataFiles: folder = &config.data_folder; break;
    case kTransferFiles: folder = &config.transfer_folder; break;
    case kTemporaryFiles: folder = &config.temp_folder; break;
    // Any other menu result leaves the config untouched.
    default: return;
  }
  if (std::optional<std::string> typed = input_folder(ui, *folder)) *folder = *typed;
}

}  // namespace qv
