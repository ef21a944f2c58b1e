// QV.CFG: the package-wide settings, one fixed-layout binary record in the current folder,
// shared with the data-entry program qv. The utilities program reads it with a record length
// of 419 bytes and writes it from the Defaults menu; the print program reads 413 bytes and
// never writes. Integers are 16-bit little-endian two's complement; texts are blank-padded to
// their width; a character field is one byte.
//
// | Offset        | Width | Field                      | Values                                  |
// |---------------|-------|----------------------------|-----------------------------------------|
// |   0           |   2   | normal_text_color          | 0-15                                    |
// |   2           |   2   | normal_background          | 0-7                                     |
// |   4           |   2   | page_number_column         | 0-240 blanks before the page-number line|
// |   6           |   2   | background_char            | desktop fill: 32, 176, 177, 178         |
// |   8           |   2   | laser_printer              | 1 yes (form feed ends a page), 0 no     |
// |  10           |   2   | clock_on                   | 1 yes, 0 no                             |
// |  12           |   2   | menu_text_color            | 0-15                                    |
// |  14           |   2   | menu_background            | 0-15                                    |
// |  16           |  25   | temp_folder                | text: folder of the sort files          |
// |  41           |  25   | data_folder                | text: folder of the data files          |
// |  66           |  25   | transfer_folder            | text: import/export and disk output     |
// |  91           |   1   | total_separator            | character under totals                  |
// |  92           |   1   | subtotal_separator         | character under subtotals               |
// |  93           |   1   | names_underline            | character under field names             |
// |  94           |   1   | display_flags              | digit "0"-"3": bit 0 View commands,     |
// |               |       |                            |   bit 1 Help colors                     |
// |  95           |   2   | menu_border_color          | 0-15                                    |
// |  97           |   2   | menu_title_color           | 0-15                                    |
// |  99           |   8   | master_password            | upper-cased, blank-padded, XOR 255      |
// | 107           |   2   | pause_between_pages        | 0 no, 8 yes                             |
// | 109           |   2   | page_length                | 24-112 lines                            |
// | 111           |   2   | printed_lines              | 8 to page_length - 6                    |
// | 113           |   2   | left_margin                | 0-25                                    |
// | 115           |   2   | column_spacing             | 1-9 blanks between columns              |
// | 117           |   2   | line_spacing               | 1-2                                     |
// | 119           |   2   | print_record_number        | 0 no, 16 yes                            |
// | 121           |   2   | print_page_numbers         | 0 no, 4 yes                             |
// | 123 + 30(k-1) |  14   | printer code k (k = 1-6)   | code bytes, padded with bytes 0         |
// | 137 + 30(k-1) |  16   | printer code description k | text                                    |
// | 303           |  15   | page_number_format         | text, "#" where the number goes         |
// | 318           |  85   | (reserved)                 | kept as found when the record is saved  |
// | 403           |   2   | print_date                 | -1 yes, 1 no                            |
// | 405           |   2   | safeguard                  | 1 yes, 0 no                             |
// | 407           |   2   | time_color                 | 0-15 (clock)                            |
// | 409           |   2   | field_names_color          | 0-15 (used by qv)                       |
// | 411           |   2   | screen_text_color          | 0-15 (used by qv)                       |
// | 413           |   2   | tabular_color              | 0-15 (used by qv)                       |
// | 415           |   2   | note_color                 | 0-15 (used by qv)                       |
// | 417           |   2   | screen_data_color          | 0-15 (used by qv)                       |
//
// The print program reads bytes 0-317 except data_folder and master_password, 403-404 and
// 407-408; the fields it does not read keep their built-in defaults in its record.
//
// A missing QV.CFG, or one shorter than the record, is a first start: the missing bytes are
// taken from the built-in default record (default_config_bytes). Nothing is written until the
// user saves the Defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/screen/ui_state.h"

namespace qv {

inline constexpr char kConfigFileName[] = "QV.CFG";
inline constexpr std::size_t kUtilitiesConfigLength = 419;
inline constexpr std::size_t kPrintConfigLength = 413;
inline constexpr int kPrinterCodeSlots = 6;
inline constexpr std::size_t kPrinterCodeLength = 14;
inline constexpr std::size_t kPrinterDescriptionLength = 16;
inline constexpr std::size_t kFolderLength = 25;
inline constexpr std::size_t kPasswordLength = 8;
inline constexpr std::size_t kPageNumberFormatLength = 15;

// Byte offsets of the fields (table above).
namespace config_offset {
inline constexpr std::size_t kNormalTextColor = 0;
inline constexpr std::size_t kNormalBackground = 2;
inline constexpr std::size_t kPageNumberColumn = 4;
inline constexpr std::size_t kBackgroundChar = 6;
inline constexpr std::size_t kLaserPrinter = 8;
inline constexpr std::size_t kClockOn = 10;
inline constexpr std::size_t kMenuTextColor = 12;
inline constexpr std::size_t kMenuBackground = 14;
inline constexpr std::size_t kTempFolder = 16;
inline constexpr std::size_t kDataFolder = 41;
inline constexpr std::size_t kTransferFolder = 66;
inline constexpr std::size_t kTotalSeparator = 91;
inline constexpr std::size_t kSubtotalSeparator = 92;
inline constexpr std::size_t kNamesUnderline = 93;
inline constexpr std::size_t kDisplayFlags = 94;
inline constexpr std::size_t kMenuBorderColor = 95;
inline constexpr std::size_t kMenuTitleColor = 97;
inline constexpr std::size_t kMasterPassword = 99;
inline constexpr std::size_t kPauseBetweenPages = 107;
inline constexpr std::size_t kPageLength = 109;
inline constexpr std::size_t kPrintedLines = 111;
inline constexpr std::size_t kLeftMargin = 113;
inline constexpr std::size_t kColumnSpacing = 115;
inline constexpr std::size_t kLineSpacing = 117;
inline constexpr std::size_t kPrintRecordNumber = 119;
inline constexpr std::size_t kPrintPageNumbers = 121;
inline constexpr std::size_t kPrinterCode1 = 123;         // slot k at + 30(k-1)
inline constexpr std::size_t kPrinterDescription1 = 137;  // slot k at + 30(k-1)
inline constexpr std::size_t kPrinterSlotStride = 30;
inline constexpr std::size_t kPageNumberFormat = 303;
inline constexpr std::size_t kReserved = 318;
inline constexpr std::size_t kReservedLength = 85;
inline constexpr std::size_t kPrintDate = 403;
inline constexpr std::size_t kSafeguard = 405;
inline constexpr std::size_t kTimeColor = 407;
inline constexpr std::size_t kFieldNamesColor = 409;
inline constexpr std::size_t kScreenTextColor = 411;
inline constexpr std::size_t kTabularColor = 413;
inline constexpr std::size_t kNoteColor = 415;
inline constexpr std::size_t kScreenDataColor = 417;
}  // namespace config_offset

// display_flags bits.
inline constexpr int kViewCommandsFlag = 1;
inline constexpr int kHelpColorsFlag = 2;

struct PrinterCodeSetting {
  std::string code = std::string(kPrinterCodeLength, '\0');  // 14 bytes, padding 0s included
  std::string description = std::string(kPrinterDescriptionLength, ' ');  // as stored
  friend bool operator==(const PrinterCodeSetting&, const PrinterCodeSetting&) = default;
};

// The working values of QV.CFG. The member defaults are the built-in first-start settings.
struct ConfigRecord {
  int normal_text_color = 7;   // light grey ...
  int normal_background = 1;   // ... on blue
  int page_number_column = 35;
  int background_char = 176;   // light shade
  int laser_printer = 0;
  int clock_on = 1;
  int menu_text_color = 0;     // black ...
  int menu_background = 7;     // ... on light grey
  std::string temp_folder;     // trailing blanks removed; "" is the current folder
  std::string data_folder;
  std::string transfer_folder;
  std::uint8_t total_separator = '=';
  std::uint8_t subtotal_separator = '-';
  std::uint8_t names_underline = '-';
  int display_flags = kViewCommandsFlag;
  int menu_border_color = 0;   // black frame
  int menu_title_color = 4;    // red titles
  std::string master_password = std::string(kPasswordLength, '\xdf');  // none: 8 blanks XOR 255
  int pause_between_pages = 0;
  int page_length = 66;
  int printed_lines = 60;
  int left_margin = 0;
  int column_spacing = 2;
  int line_spacing = 1;
  int print_record_number = 0;
  int print_page_numbers = 4;
  std::array<PrinterCodeSetting, kPrinterCodeSlots> printer_codes;
  // The utilities program keeps the 15 stored characters; the print program removes the
  // trailing blanks.
  std::string page_number_format = "Page #         ";
  int print_date = -1;
  int safeguard = 1;
  int time_color = 14;         // yellow clock on the normal background
  int field_names_color = 14;
  int screen_text_color = 7;
  int tabular_color = 15;
  int note_color = 11;
  int screen_data_color = 15;
  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

// The built-in defaults: the record as default-initialised, plus six common printer codes
// (ESC/P): reset, condensed on and off, bold on and off, form feed.
ConfigRecord default_config();
// The default record as 419 bytes (reserved bytes 0): the source of the missing bytes of a
// missing or short QV.CFG.
std::string default_config_bytes();

// Little-endian get/put of 16-bit integers in a record.
int get_int16(const std::string& record, std::size_t offset);
void put_int16(std::string& record, std::size_t offset, int value);

// Decodes the bytes of QV.CFG as the given program reads them: the program's record length,
// missing bytes from the default record, and only the fields that program reads.
ConfigRecord decode_config(const std::string& file_bytes, ProgramKind program);
// Puts the working values into a record read again from QV.CFG, field by field in the order
// the utilities program saves them; bytes it does not manage (318-402, anything beyond 419)
// are kept.
std::string encode_config(const ConfigRecord& config, std::string record);

// The monochrome reduction on an adapter of class 1 or 2 (MDA, Hercules); working copy only.
bool is_monochrome_adapter(int adapter_class);
void reduce_to_monochrome(ConfigRecord& config, ProgramKind program);

// Loading at start-up: read QV.CFG in the current folder (a missing file is a first start),
// decode for the program, reduce to monochrome when asked. Read errors throw QvError.
ConfigRecord load_config(ProgramKind program, bool monochrome);
// Saving from the Defaults (utilities program): read QV.CFG again, put the values in, and
// replace the file atomically; a failure throws QvError and leaves the old file as it was.
void save_config(const ConfigRecord& config);

// The master password: the typed text upper-cased, blank-padded (or cut) to 8, XOR 255.
std::string scramble_password(const std::string& typed);
bool password_matches(const ConfigRecord& config, const std::string& typed);
// False when the stored bytes are a scrambled empty password (or an empty record's zeros).
bool has_master_password(const ConfigRecord& config);

// The derived attributes (background*16 + foreground), with the border rule: when the menu
// background equals the normal background and the menu border colour, the border takes the
// menu attribute so that it is never drawn invisible.
ScreenAttributes derive_screen_attributes(const ConfigRecord& config);
// The clock: normal background*16 + time colour; on when clock_on is 1.
std::uint8_t clock_attribute(const ConfigRecord& config);
bool clock_is_on(const ConfigRecord& config);
// The desktop fill character.
std::uint8_t background_character(const ConfigRecord& config);
// Printer code k (1-6): 14 code bytes as stored (sent as they are) and the description.
const PrinterCodeSetting& printer_code(const ConfigRecord& config, int k);
// The display flag bits.
bool view_commands_on(const ConfigRecord& config);
bool help_colors_on(const ConfigRecord& config);

// Start-up: attributes, background character and clock into the program's screen state.
void apply_screen_settings(const ConfigRecord& config, UiState& ui);

}  // namespace qv
