// "Password protect" on the screen: the master password, the database prompt, the level
// screen with its pointer, the password entries and the save, with the command's own error
// handler.
#include "utilities/maintenance/password_protect.h"

#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "utilities/defaults/master_password.h"
#include "utilities/program_state.h"
#include "utilities/texts.h"

namespace qv {

namespace {

// The database prompt.
constexpr int kNameWindowTop = 8;  // rows 8-14
constexpr int kNameWindowRows = 5;
constexpr ScreenText kNamePrompt{"File to password protect", 9, 12};
// input_text stops at seven characters, so the definition file name is built from a base of at
// most seven characters.
constexpr int kBaseNameWidth = 7;
// choose_database completes this message with kDateField or kNumericField, according to what
// protection_refusal returns.
constexpr ScreenText kCannotProtect{"File cannot be protected. Field 36 is a ", 13, 12};
constexpr const char* kDateField = "date field";
constexpr const char* kNumericField = "numeric field";

// The level screen in box 7 (row 6, column 16, 14 rows by 50 columns).
constexpr int kLevelBox = 7;
constexpr ScreenText kTitle{"Protect file: ", 6, 29};  // the typed name follows
constexpr ScreenText kLevelHeading{"ACCESS LEVEL", 8, 18};
constexpr ScreenText kPasswordHeading{"PASSWORD", 8, 56};
constexpr int kLevelCount = 5;        // "No protection" and the four levels
constexpr int kLevelNameColumn = 18;  // level k on row 2k + 8
constexpr int kPasswordColumn = 57;
constexpr int kPointerColumn = 17;
// The pointer sits in column 17, just left of the level names in column 18. draw_pointer writes it
// there, and writes a space there to erase it.
constexpr char kPointer = 16;
constexpr char kNoPassword = '_';     // shown six times for "No protection"
constexpr ScreenText kLevelHelp{"Move pointer to access level and ", 25, 12};

// The entries.
constexpr int kConfirmBox = 24;       // prompt position row 24, column 10
constexpr const char* kConfirmNoProtection =
    "NO PROTECTION will clear all passwords...confirm (Y/N) ";
constexpr ScreenText kPasswordPrompt{"Type in password", 25, 12};
constexpr int kSaveBox = 9;           // prompt position row 25, column 18
constexpr const char* kSaveChanges = "Save changes? ";

// If a typed password contains this byte, level_password_of returns nothing, so enter_password
// beeps and asks again.
constexpr unsigned char kUnstorableCharacter = 221;  // scrambled it is a double quote

// Gives the screen row of level k, from row 10 for level 1 ("No protection") to row 18 for level
// 5, with one blank row between levels.
int row_of_level(int level) { return 2 * level + 8; }

// Holds everything one pass of the command carries from the database prompt to the save.
// password_protect builds a fresh one on each pass of its loop, so nothing from an earlier
// database reaches the next one.
struct ProtectSession {
  std::string typed_name;
  std::string definition_file;  // data folder + typed name + "X"
  StoredDefinition stored;      // as read; only line 36 changes
  LevelPasswords passwords;
};

// Steps 2 to 5: the database, read and checked. False on Esc.
bool choose_database(ProgramState& state, ProtectSession& session) {
  UiState& ui = state.ui;
  // Repeats until a database passes protection_refusal or Esc is pressed. A refused database shows
  // its reason and waits for Enter, then the window and prompt are drawn again.
  for (;;) {
    clear_status_line(ui);
    open_dialog_window(ui, kNameWindowTop, kNameWindowRows);
    const std::string prompt = std::string(kNamePrompt.text) + utilities_text::kLongExitHint;
    show_at(ui, prompt, kNamePrompt.row, kNamePrompt.column, ui.attrs.normal_attr);
    TypedLine typed;
    // Asks again without leaving the window when the entry is empty or starts with any byte below
    // '!'. For example, " ABC" with a leading blank is refused this way.
    do {
      // The prompt includes the exit hint, so the cursor column is the prompt's start column plus
      // the prompt's full length.
      set_cursor(ui.console, kNamePrompt.row,
                 kNamePrompt.column + static_cast<int>(prompt.size()));
      typed = input_text(ui, kBaseNameWidth);
      if (ended_with_char(typed, key_char::kEsc)) return false;
    } while (typed.text.empty() || static_cast<unsigned char>(typed.text[0]) < '!');

    session.typed_name = typed.text;
    session.definition_file = definition_file_name(state.data_path + typed.text);
    session.stored = parse_definition_text(read_whole_file(session.definition_file));
    const StoredField& line_36 = session.stored.lines[kFieldSlots - 1];
    const ProtectionRefusal refusal = protection_refusal(line_36);
    if (refusal == ProtectionRefusal::kNone) {
      // The existing passwords are loaded, so the level screen shows them and levels left
      // untouched keep them on save.
      session.passwords = passwords_of_protection_block(line_36.picture);
      return true;
    }
    show_at(ui,
            std::string(kCannotProtect.text) +
                (refusal == ProtectionRefusal::kDateField ? kDateField : kNumericField),
            kCannotProtect.row, kCannotProtect.column, ui.attrs.normal_attr);
    press_enter_prompt(ui);
  }
}

// Writes one character in the pointer column of a level's row: kPointer to show the pointer, or a
// space to erase it.
void draw_pointer(UiState& ui, int level, char ch) {
  show_at(ui, std::string(1, ch), row_of_level(level), kPointerColumn, ui.attrs.menu_attr);
}

// Step 7.
void draw_level_screen(UiState& ui, const ProtectSession& session, int pointer) {
  // Rebuilds the whole screen from the session, so edit_levels can call this after each Enter to
  // show the changed passwords.
  clear_screen(ui);
  draw_desktop(ui);
  ui.current_box = kLevelBox;
  draw_menu_box(ui, kLevelBox);
  hide_cursor(ui.console);
  show_at(ui, std::string(kTitle.text) + session.typed_name, kTitle.row, kTitle.column,
          ui.attrs.title_attr);
  show_at(ui, kLevelHeading, ui.attrs.menu_attr);
  show_at(ui, kPasswordHeading, ui.attrs.menu_attr);
  for (int level = 1; level <= kLevelCount; ++level) {
    const int row = row_of_level(level);
    show_at(ui, utilities_text::kProtectionLevels[level - 1], row, kLevelNameColumn,
            ui.attrs.menu_attr);
    // Level 1 has no password of its own, so it shows a row of underscores. Levels 2 to 5 show
    // passwords[0] to passwords[3]; level 3, for example, shows passwords[1].
    const std::string shown = level == 1
                                  ? std::string(kProtectionPasswordLength, kNoPassword)
                                  : session.passwords[static_cast<std::size_t>(level - 2)];
    show_at(ui, shown, row, kPasswordColumn, ui.attrs.menu_attr);
  }
  // The pointer is drawn at the level edit_levels keeps across redraws, so it stays on the level
  // just edited.
  draw_pointer(ui, pointer, kPointer);
  show_at(ui,
          std::string(kLevelHelp.text) + enter_prompt_text(ui) + utilities_text::kLongExitHint,
          kLevelHelp.row, kLevelHelp.column, ui.attrs.normal_attr);
}

// Step 9 on a level: its new password, unless the entry ends with Esc.
void enter_password(UiState& ui, std::string& password) {
  clear_status_line(ui);
  const std::string prompt = std::string(kPasswordPrompt.text) + utilities_text::kLongCancelHint;
  show_at(ui, prompt, kPasswordPrompt.row, kPasswordPrompt.column, ui.attrs.normal_attr);
  // Esc leaves the password as it was. A rejected entry beeps and puts the cursor back in the same
  // spot without redrawing the prompt.
  for (;;) {
    set_cursor(ui.console, kPasswordPrompt.row,
               kPasswordPrompt.column + static_cast<int>(prompt.size()));
    const TypedLine typed = input_text(ui, kProtectionPasswordLength);
    if (ended_with_char(typed, key_char::kEsc)) return;
    // An empty entry also passes: it is padded to all blanks, the same form that "No protection"
    // writes into every level.
    if (const std::optional<std::string> stored = level_password_of(typed.text)) {
      password = *stored;
      return;
    }
    beep(ui.console);
  }
}

// Steps 6 to 10; ends with a restart, after the save when the user asks for it.
[[noreturn]] void edit_levels(UiState& ui, ProtectSession& session) {
  // The pointer starts on "No protection" each time edit_levels begins. It then keeps its position
  // through every redraw.
  int pointer = 1;
  for (;;) {
    draw_level_screen(ui, session, pointer);
    bool redraw = false;
    // The arrow keys repaint only the two pointer cells. Enter sets redraw, so the outer loop
    // repaints the whole screen with the new passwords.
    while (!redraw) {
      read_menu_key(ui);
      // Up on level 1 and Down on level 5 match no branch, and neither does any other key, so the
      // loop just reads the next key.
      if (is_extended_key(ui, scan::kUp) && pointer > 1) {
        // The post-decrement blanks the old cell first and then draws the pointer one row up. The
        // Down branch mirrors this with a post-increment.
        draw_pointer(ui, pointer--, ' ');
        draw_pointer(ui, pointer, kPointer);
      } else if (is_extended_key(ui, scan::kDown) && pointer < kLevelCount) {
        draw_pointer(ui, pointer++, ' ');
        draw_pointer(ui, pointer, kPointer);
      } else if (is_ordinary_key(ui, key_char::kEnter)) {
        if (pointer == 1) {
          clear_status_line(ui);
          // Only Yes blanks the passwords; No keeps them. Either way the screen is redrawn.
          if (ask_yes_no_at(ui, kConfirmBox, kConfirmNoProtection) == YesNoAnswer::kYes) {
            session.passwords.fill(std::string(kProtectionPasswordLength, ' '));
          }
        } else {
          // Screen level k edits passwords[k - 2], so level 2 edits passwords[0] and level 5 edits
          // passwords[3].
          enter_password(ui, session.passwords[static_cast<std::size_t>(pointer - 2)]);
        }
        redraw = true;
      } else if (is_ordinary_key(ui, key_char::kEsc)) {
        clear_status_line(ui);  // the help line would show around the question
        // Esc ends the command whatever the answer. Nothing reaches the file before this point, so
        // answering No drops every change made on the level screen.
        if (ask_yes_no_at(ui, kSaveBox, kSaveChanges) == YesNoAnswer::kYes) {
          clear_status_line(ui);
          put_protection(session.stored, session.passwords);
          write_file_atomically(session.definition_file, format_definition_text(session.stored));
        }
        // Restart is thrown after the save, or after the user declines it, and password_protect
        // passes it on out of its loop.
        throw Restart{};
      }
    }
  }
}

}  // namespace

// The subtype test comes first, so a date field is reported as a date field even when its picture
// also looks numeric.
ProtectionRefusal protection_refusal(const StoredField& line_36) {
  if (line_36.subtype < 0) return ProtectionRefusal::kDateField;
  if (is_numeric_picture(line_36.picture) && !is_protection_block(line_36.picture)) {
    return ProtectionRefusal::kNumericField;
  }
  return ProtectionRefusal::kNone;
}

// The text is upper-cased and padded before the check, so the returned value is exactly what the
// block stores; "pw1", for example, becomes "PW1" followed by three blanks.
std::optional<std::string> level_password_of(const std::string& typed) {
  const std::string password = padded(upper_cased(typed), kProtectionPasswordLength);
  if (password.find(static_cast<char>(kUnstorableCharacter)) != std::string::npos) {
    return std::nullopt;
  }
  return password;
}

void put_protection(StoredDefinition& stored, const LevelPasswords& passwords) {
  StoredField& line_36 = stored.lines[kFieldSlots - 1];
  line_36.picture = make_protection_block(passwords);
  line_36.subtype = protection_flag_of(line_36.picture);
}

// The master password is checked once. After that, only Restart and InputExhausted leave the loop;
// any other exception is reported and the database prompt returns with a fresh session.
void password_protect(ProgramState& state) {
  UiState& ui = state.ui;
  if (!check_master_password(ui, state.config)) throw BackToMainMenu{};
  for (;;) {
    try {
      ProtectSession session;
      // Esc at the database prompt also ends with Restart, not with BackToMainMenu.
      if (!choose_database(state, session)) throw Restart{};
      edit_levels(ui, session);
    } catch (const Restart&) {
      // Restart and InputExhausted are rethrown here so the catch-all below cannot swallow them.
      throw;
    } catch (const InputExhausted&) {
      throw;
    } catch (...) {
      // Back to the database prompt; a failed save left the old definition file as it was.
      report_error(ui, error_number_of_current_exception());
    }
  }
}

}  // namespace qv
