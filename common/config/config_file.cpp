// QV.CFG reading and writing (layout in config_file.h).
#include "common/config/config_file.h"

#include <algorithm>

#include "common/toolbox/toolbox.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

using namespace config_offset;

// The pad byte of the stored password: a blank XORed with 255, the same byte scramble_password
// makes of each blank it pads with, so an unused position reads alike whether it was encoded or
// typed.
constexpr char kScrambledBlank = static_cast<char>(' ' ^ 0xFF);

// One built-in printer-code slot; code_length is given explicitly so the code string is built from
// exactly that many bytes rather than up to a terminating zero.
struct DefaultPrinterCode {
  const char* code;
  std::size_t code_length;
  const char* description;
};
// Common ESC/P codes that most printers understand.
constexpr DefaultPrinterCode kDefaultPrinterCodes[kPrinterCodeSlots] = {
    {"\x1b@", 2, "Reset printer"},
    {"\x0f", 1, "Condensed on"},
    {"\x12", 1, "Condensed off"},
    {"\x1b" "E", 2, "Bold on"},
    {"\x1b" "F", 2, "Bold off"},
    {"\x0c", 1, "Form feed"},
};

// Slot k (1-6) lies 30 bytes after slot k-1: k = 3 gives 123 + 60 = 183 for the code and 137 + 60
// = 197 for its description; callers here pass only 1 to kPrinterCodeSlots.
std::size_t code_offset(int k) { return kPrinterCode1 + kPrinterSlotStride * static_cast<std::size_t>(k - 1); }
std::size_t description_offset(int k) {
  return kPrinterDescription1 + kPrinterSlotStride * static_cast<std::size_t>(k - 1);
}

// Records reaching here are already full length (program_record or encode_config), so the offsets
// of the fields read stay inside them.
std::string get_text(const std::string& record, std::size_t offset, std::size_t width) {
  return record.substr(offset, width);
}

// The record keeps its fixed length only while padded yields exactly width characters; every later
// offset depends on that.
void put_text(std::string& record, std::size_t offset, std::size_t width, const std::string& text,
              char pad = ' ') {
  record.replace(offset, width, padded(text, width, pad));
}

// Character fields are single bytes read as 0-255, so a separator above 127 does not turn
// negative.
std::uint8_t get_char(const std::string& record, std::size_t offset) {
  return static_cast<std::uint8_t>(record[offset]);
}

void put_char(std::string& record, std::size_t offset, std::uint8_t code) {
  record[offset] = static_cast<char>(code);
}

// The record as a program reads it: its record length, the bytes the file lacks taken from
// the default record.
std::string program_record(const std::string& file_bytes, std::size_t length) {
  // Bytes of the file beyond the program's record length are ignored here.
  std::string record = file_bytes.substr(0, length);
  // A short or missing file takes its tail from the default record: a 300-byte QV.CFG read by the
  // print program gets bytes 300-412 from default_config_bytes, which is 419 long, so the substr
  // stays in range.
  if (record.size() < length) {
    record += default_config_bytes().substr(record.size(), length - record.size());
  }
  return record;
}

// Background in the high nibble: background 1 with foreground 7 gives 23; the mask keeps the
// result a byte for values beyond 15.
std::uint8_t attribute(int background, int foreground) {
  return static_cast<std::uint8_t>((background * 16 + foreground) & 0xFF);
}

// Only light grey survives a monochrome reduction; every other colour becomes black.
int reduced_color(int color) { return color == 7 ? 7 : 0; }

}  // namespace

// Rebuilds the signed 16-bit value: bytes FF FF give 65535, above 0x7FFF, so 65535 - 65536 = -1
// (print_date yes); bytes 01 00 give 1.
int get_int16(const std::string& record, std::size_t offset) {
  const int low = static_cast<std::uint8_t>(record[offset]);
  const int high = static_cast<std::uint8_t>(record[offset + 1]);
  const int value = low | (high << 8);
  return value >= 0x8000 ? value - 0x10000 : value;
}

// Low byte first; -1 is stored as FF FF, and bits above the sixteenth are dropped.
void put_int16(std::string& record, std::size_t offset, int value) {
  record[offset] = static_cast<char>(value & 0xFF);
  record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Member defaults first, then the six codes, padded with zero bytes to 14 and their descriptions
// with blanks to 16.
ConfigRecord default_config() {
  ConfigRecord config;
  for (int k = 1; k <= kPrinterCodeSlots; ++k) {
    const DefaultPrinterCode& code = kDefaultPrinterCodes[k - 1];
    PrinterCodeSetting& slot = config.printer_codes[static_cast<std::size_t>(k - 1)];
    slot.code = padded(std::string(code.code, code.code_length), kPrinterCodeLength, '\0');
    slot.description = padded(code.description, kPrinterDescriptionLength);
  }
  return config;
}

// Encoding into 419 zero bytes leaves the reserved bytes 318-402 zero; encode_config does not call
// program_record, so this default source cannot loop back on itself.
std::string default_config_bytes() {
  return encode_config(default_config(), std::string(kUtilitiesConfigLength, '\0'));
}

ConfigRecord decode_config(const std::string& file_bytes, ProgramKind program) {
  const bool utilities = program == ProgramKind::kUtilities;
  const std::string record =
      program_record(file_bytes, utilities ? kUtilitiesConfigLength : kPrintConfigLength);
  // Starting from the defaults means fields the program does not read (data_folder,
  // master_password and the colours for the print program) keep their built-in values.
  ConfigRecord config = default_config();

  config.normal_text_color = get_int16(record, kNormalTextColor);
  config.normal_background = get_int16(record, kNormalBackground);
  config.page_number_column = get_int16(record, kPageNumberColumn);
  config.background_char = get_int16(record, kBackgroundChar);
  config.laser_printer = get_int16(record, kLaserPrinter);
  config.clock_on = get_int16(record, kClockOn);
  config.menu_text_color = get_int16(record, kMenuTextColor);
  config.menu_background = get_int16(record, kMenuBackground);
  // Folder texts lose their trailing blanks, so an all-blank folder becomes "", the current
  // folder.
  config.temp_folder = without_trailing_blanks(get_text(record, kTempFolder, kFolderLength));
  config.transfer_folder =
      without_trailing_blanks(get_text(record, kTransferFolder, kFolderLength));
  config.total_separator = get_char(record, kTotalSeparator);
  config.subtotal_separator = get_char(record, kSubtotalSeparator);
  config.names_underline = get_char(record, kNamesUnderline);
  // Stored as an ASCII digit; '3' gives 3 (both bits), and any byte outside '0'-'9' gives 0, all
  // flags off.
  const char flags = record[kDisplayFlags];
  config.display_flags = (flags >= '0' && flags <= '9') ? flags - '0' : 0;
  config.menu_border_color = get_int16(record, kMenuBorderColor);
  config.menu_title_color = get_int16(record, kMenuTitleColor);
  config.pause_between_pages = get_int16(record, kPauseBetweenPages);
  config.page_length = get_int16(record, kPageLength);
  config.printed_lines = get_int16(record, kPrintedLines);
  config.left_margin = get_int16(record, kLeftMargin);
  config.column_spacing = get_int16(record, kColumnSpacing);
  config.line_spacing = get_int16(record, kLineSpacing);
  config.print_record_number = get_int16(record, kPrintRecordNumber);
  config.print_page_numbers = get_int16(record, kPrintPageNumbers);
  // Codes keep all 14 bytes, their zero padding included, since they are sent as stored.
  for (int k = 1; k <= kPrinterCodeSlots; ++k) {
    PrinterCodeSetting& slot = config.printer_codes[static_cast<std::size_t>(k - 1)];
    slot.code = get_text(record, code_offset(k), kPrinterCodeLength);
    slot.description = get_text(record, description_offset(k), kPrinterDescriptionLength);
  }
  // Read at full width here; only the print program trims it below, so the utilities program
  // writes back the same 15 characters.
  config.page_number_format = get_text(record, kPageNumberFormat, kPageNumberFormatLength);
  config.print_date = get_int16(record, kPrintDate);
  config.time_color = get_int16(record, kTimeColor);

  // The print program's 413-byte record ends before these fields, so only the utilities program
  // reads them.
  if (utilities) {
    config.data_folder = without_trailing_blanks(get_text(record, kDataFolder, kFolderLength));
    config.master_password = get_text(record, kMasterPassword, kPasswordLength);
    config.safeguard = get_int16(record, kSafeguard);
    config.field_names_color = get_int16(record, kFieldNamesColor);
    config.screen_text_color = get_int16(record, kScreenTextColor);
    config.tabular_color = get_int16(record, kTabularColor);
    config.note_color = get_int16(record, kNoteColor);
    config.screen_data_color = get_int16(record, kScreenDataColor);
  } else {
    config.page_number_format = without_trailing_blanks(config.page_number_format);
  }
  return config;
}

std::string encode_config(const ConfigRecord& config, std::string record) {
  // A short record is widened with zeros so every offset up to 418 can be written; a longer one
  // keeps its extra bytes untouched.
  if (record.size() < kUtilitiesConfigLength) record.resize(kUtilitiesConfigLength, '\0');
  // The order in which the utilities program puts the fields.
  put_int16(record, kNormalTextColor, config.normal_text_color);
  put_int16(record, kNormalBackground, config.normal_background);
  put_int16(record, kMenuTextColor, config.menu_text_color);
  put_int16(record, kMenuBackground, config.menu_background);
  put_int16(record, kPageNumberColumn, config.page_number_column);
  put_int16(record, kBackgroundChar, config.background_char);
  put_int16(record, kLaserPrinter, config.laser_printer);
  put_text(record, kTempFolder, kFolderLength, config.temp_folder);
  for (int k = 1; k <= kPrinterCodeSlots; ++k) {
    const PrinterCodeSetting& slot = config.printer_codes[static_cast<std::size_t>(k - 1)];
    put_text(record, code_offset(k), kPrinterCodeLength, slot.code, '\0');
    put_text(record, description_offset(k), kPrinterDescriptionLength, slot.description);
  }
  // Clamped before being turned into a digit: 12 is stored as '9', -1 as '0'.
  put_char(record, kDisplayFlags,
           static_cast<std::uint8_t>('0' + std::clamp(config.display_flags, 0, 9)));
  put_int16(record, kPauseBetweenPages, config.pause_between_pages);
  put_int16(record, kPageLength, config.page_length);
  put_int16(record, kPrintedLines, config.printed_lines);
  put_int16(record, kLeftMargin, config.left_margin);
  put_int16(record, kColumnSpacing, config.column_spacing);
  put_int16(record, kLineSpacing, config.line_spacing);
  put_int16(record, kPrintRecordNumber, config.print_record_number);
  put_int16(record, kPrintPageNumbers, config.print_page_numbers);
  put_char(record, kTotalSeparator, config.total_separator);
  put_char(record, kSubtotalSeparator, config.subtotal_separator);
  put_char(record, kNamesUnderline, config.names_underline);
  put_int16(record, kPrintDate, config.print_date);
  // Padded with the scrambled blank, so a stored password shorter than 8 reads back as scrambled
  // blanks.
  put_text(record, kMasterPassword, kPasswordLength, config.master_password, kScrambledBlank);
  put_int16(record, kMenuBorderColor, config.menu_border_color);
  put_int16(record, kMenuTitleColor, config.menu_title_color);
  put_text(record, kDataFolder, kFolderLength, config.data_folder);
  put_text(record, kTransferFolder, kFolderLength, config.transfer_folder);
  put_text(record, kPageNumberFormat, kPageNumberFormatLength, config.page_number_format);
  put_int16(record, kClockOn, config.clock_on);
  put_int16(record, kTimeColor, config.time_color);
  put_int16(record, kFieldNamesColor, config.field_names_color);
  put_int16(record, kScreenTextColor, config.screen_text_color);
  put_int16(record, kTabularColor, config.tabular_color);
  put_int16(record, kNoteColor, config.note_color);
  put_int16(record, kScreenDataColor, config.screen_data_color);
  put_int16(record, kSafeguard, config.safeguard);
  return record;
}

bool is_monochrome_adapter(int adapter_class) { return adapter_class == 1 || adapter_class == 2; }

// Each background is derived from its already reduced text colour: text 14 becomes 0 and its
// background 7 (black on light grey), while text 7 keeps a black background.
void reduce_to_monochrome(ConfigRecord& config, ProgramKind program) {
  config.normal_text_color = reduced_color(config.normal_text_color);
  config.normal_background = config.normal_text_color == 0 ? 7 : 0;
  config.menu_text_color = reduced_color(config.menu_text_color);
  config.menu_background = config.menu_text_color == 0 ? 7 : 0;
  config.menu_border_color = config.menu_text_color;
  config.menu_title_color = config.menu_text_color;
  config.time_color = config.normal_text_color;
  if (program == ProgramKind::kUtilities) {
    config.field_names_color = config.normal_text_color;
    config.screen_text_color = config.normal_text_color;
    config.tabular_color = config.normal_text_color;
    config.note_color = config.normal_text_color;
    config.screen_data_color = config.normal_text_color;
    // The utilities program only loses Help colors; the print program below loses every flag.
    config.display_flags &= ~kHelpColorsFlag;
  } else {
    config.display_flags = 0;
  }
}

ConfigRecord load_config(ProgramKind program, bool monochrome) {
  const std::size_t length =
      program == ProgramKind::kUtilities ? kUtilitiesConfigLength : kPrintConfigLength;
  std::string bytes;
  try {
    File file = File::open(kConfigFileName, FileMode::kRead);
    // Sized to the record length, then shrunk to the count read_at returns, so a short file leaves
    // fewer bytes for program_record to complete from the defaults.
    bytes.resize(length);
    bytes.resize(file.read_at(0, bytes.data(), length));
  } catch (const QvError& e) {
    // Any other read error propagates to the caller.
    if (e.number != error::kFileNotFound) throw;  // a missing QV.CFG is a first start
  }
  ConfigRecord config = decode_config(bytes, program);
  if (monochrome) reduce_to_monochrome(config, program);
  return config;
}

void save_config(const ConfigRecord& config) {
  std::string file_bytes;
  try {
    // The whole file is read, whatever its length, so bytes beyond 419 survive the save through
    // encode_config.
    file_bytes = read_whole_file(kConfigFileName);
  } catch (const QvError& e) {
    if (e.number != error::kFileNotFound) throw;
  }
  // Only a file shorter than the record is completed from the default record before the values are
  // put in.
  if (file_bytes.size() < kUtilitiesConfigLength) {
    file_bytes = program_record(file_bytes, kUtilitiesConfigLength);
  }
  write_file_atomically(kConfigFileName, encode_config(config, file_bytes));
}

// "abc" becomes "ABC" plus five blanks, each byte then XORed with 255; typing is case-insensitive
// as a result.
std::string scramble_password(const std::string& typed) {
  std::string password = padded(typed, kPasswordLength);
  upcase_in_place(password);
  xor_in_place(password, 255);
  return password;
}

bool password_matches(const ConfigRecord& config, const std::string& typed) {
  // Both sides are brought to 8 bytes in scrambled form, so a stored value shorter than 8 still
  // compares with the typed one.
  return padded(config.master_password, kPasswordLength, kScrambledBlank) ==
         scramble_password(typed);
}

bool has_master_password(const ConfigRecord& config) {
  // No password when the field holds only scrambled blanks (what an empty typed password scrambles
  // to) or only zero bytes.
  const std::string stored = padded(config.master_password, kPasswordLength, kScrambledBlank);
  return stored != std::string(kPasswordLength, kScrambledBlank) &&
         stored != std::string(kPasswordLength, '\0');
}

ScreenAttributes derive_screen_attributes(const ConfigRecord& config) {
  ScreenAttributes attrs;
  attrs.normal_attr = attribute(config.normal_background, config.normal_text_color);
  // Input and bar swap foreground and background, giving the reverse of the normal and menu
  // attributes.
  attrs.input_attr = attribute(config.normal_text_color, config.normal_background);
  attrs.menu_attr = attribute(config.menu_background, config.menu_text_color);
  attrs.bar_attr = attribute(config.menu_text_color, config.menu_background);
  attrs.border_attr = attribute(config.menu_background, config.menu_border_color);
  attrs.title_attr = attribute(config.menu_background, config.menu_title_color);
  // Without this the border would be drawn in the menu background colour on that same background.
  if (config.menu_background == config.normal_background &&
      config.menu_background == config.menu_border_color) {
    attrs.border_attr = attrs.menu_attr;
  }
  return attrs;
}

std::uint8_t clock_attribute(const ConfigRecord& config) {
  return attribute(config.normal_background, config.time_color);
}

bool clock_is_on(const ConfigRecord& config) { return config.clock_on == 1; }

std::uint8_t background_character(const ConfigRecord& config) {
  // Only the low byte counts as the fill character.
  return static_cast<std::uint8_t>(config.background_char & 0xFF);
}

const PrinterCodeSetting& printer_code(const ConfigRecord& config, int k) {
  // A slot outside 1-6 throws before the array is indexed.
  if (k < 1 || k > kPrinterCodeSlots) throw QvError(error::kIllegalFunctionCall);
  return config.printer_codes[static_cast<std::size_t>(k - 1)];
}

bool view_commands_on(const ConfigRecord& config) {
  return (config.display_flags & kViewCommandsFlag) != 0;
}

bool help_colors_on(const ConfigRecord& config) {
  return (config.display_flags & kHelpColorsFlag) != 0;
}

void apply_screen_settings(const ConfigRecord& config, UiState& ui) {
  ui.attrs = derive_screen_attributes(config);
  ui.background_char = background_character(config);
  // The clock sits at row 25, column 1, in the clock attribute, shown only when clock_on is 1.
  set_clock(ui.console, 25, 1, clock_attribute(config), clock_is_on(config));  // row 25, col 1
}

}  // namespace qv
