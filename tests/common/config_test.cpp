/*
 * Tests the QV.CFG record against a 419-byte fixture whose every field is written at its own
 * offset. fixture_bytes builds the bytes from fixture_fields, and fixture_config holds the same
 * values as a ConfigRecord, so each test can compare decode_config against the record and
 * encode_config or save_config against the bytes. Other tests start from these and change one
 * thing: which program kind reads the file, a short or longer file, a monochrome adapter, the
 * password, injected write or read faults, or the colours that make up the screen attributes.
 */
#include "common/config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"
#include "tests/support/headless_screen.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::folder_entries;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Two bytes, low byte first. For example 200 gives 0xC8 then 0x00, and -1 gives 0xFF 0xFF because
// masking keeps the low bytes of the two's-complement value.
std::string int16(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
// Pads the value with `pad` up to `width`, or cuts it to `width`. "C:\\TEMP" has 7 characters, so
// at width 25 it gets 18 blanks.
std::string text(const std::string& value, std::size_t width, char pad = ' ') {
  std::string result = value;
  result.resize(width, pad);
  return result;
}
// Flips every bit. Applying it twice gives back the input, so the same helper gives both the
// stored bytes and the value the tests expect from scramble_password.
std::string scrambled(std::string plain) {
  for (char& c : plain) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xFF);
  return plain;
}
// Gives 85 bytes of 7*i+1, wrapping past 255. Because this differs from the zero fill of a fresh
// record, a test can tell reserved bytes that were kept from bytes that were rewritten.
std::string reserved_pattern() {
  std::string bytes;
  for (int i = 0; i < 85; ++i) bytes.push_back(static_cast<char>(i * 7 + 1));
  return bytes;
}

// Every byte of a 419-byte QV.CFG, field by field at its offset.
struct FieldBytes {
  // The byte in the 419-byte record where this field starts.
  std::size_t offset;
  // The field's exact stored bytes. Their length is the field's width.
  std::string bytes;
};
// Lists the fixed fields and then six printer-code slots of 30 bytes each. Slot k has its 14-byte
// code at 123+30(k-1) and its 16-byte description at 137+30(k-1). For k=6 these are 273 and 287,
// so the slots end at 303, where the page number format starts.
std::vector<FieldBytes> fixture_fields() {
  std::vector<FieldBytes> fields = {
      {0, int16(12)},     {2, int16(5)},      {4, int16(200)},   {6, int16(177)},
      {8, int16(1)},      {10, int16(1)},     {12, int16(14)},   {14, int16(9)},
      {16, text("C:\\TEMP", 25)},             {41, text("D:\\DATA\\CUST", 25)},
      {66, text("\\XFER", 25)},               {91, "="},         {92, "-"},
      {93, "~"},          {94, "3"},          {95, int16(13)},   {97, int16(11)},
      {99, scrambled("SECRET  ")},            {107, int16(8)},   {109, int16(72)},
      {111, int16(60)},   {113, int16(25)},   {115, int16(9)},   {117, int16(2)},
      {119, int16(16)},   {121, int16(4)},    {303, text("Page #", 15)},
      {318, reserved_pattern()},              {403, int16(-1)},  {405, int16(1)},
      {407, int16(10)},   {409, int16(2)},    {411, int16(3)},   {413, int16(5)},
      {415, int16(6)},    {417, int16(8)},
  };
  for (int k = 1; k <= 6; ++k) {
    std::size_t slot = 30 * static_cast<std::size_t>(k - 1);
    // Each code is the two bytes 27 and 40+k, padded with NULs to 14. Slot 6 is therefore 27 then
    // '.', which is what the save test restores at offset 273.
    fields.push_back({123 + slot, text(std::string{27, static_cast<char>(40 + k)}, 14, '\0')});
    fields.push_back({137 + slot, text("Code " + std::to_string(k), 16)});
  }
  return fields;
}

// Starts from 419 zero bytes and lays every field over them.
std::string fixture_bytes() {
  std::string record(419, '\0');
  // Counts how many fields cover each byte, so the check below catches overlaps (a count of 2) and
  // gaps (a count of 0).
  std::vector<int> written(419, 0);
  for (const FieldBytes& field : fixture_fields()) {
    record.replace(field.offset, field.bytes.size(), field.bytes);
    for (std::size_t i = 0; i < field.bytes.size(); ++i) ++written[field.offset + i];
  }
  // The fixture itself: every byte set exactly once.
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], 1) << "byte " << i;
  return record;
}

// The values the fixture holds, as the utilities program reads them.
ConfigRecord fixture_config() {
  // Default-constructed first, then every field the fixture holds is set. This lets operator== in
  // the tests compare whole records.
  ConfigRecord c;
  c.normal_text_color = 12;
  c.normal_background = 5;
  c.page_number_column = 200;
  c.background_char = 177;
  c.laser_printer = 1;
  c.clock_on = 1;
  c.menu_text_color = 14;
  c.menu_background = 9;
  c.temp_folder = "C:\\TEMP";
  c.data_folder = "D:\\DATA\\CUST";
  c.transfer_folder = "\\XFER";
  c.total_separator = '=';
  c.subtotal_separator = '-';
  c.names_underline = '~';
  c.display_flags = 3;
  c.menu_border_color = 13;
  c.menu_title_color = 11;
  // Held in its stored, bit-flipped form, just as decode_config leaves it.
  c.master_password = scrambled("SECRET  ");
  c.pause_between_pages = 8;
  c.page_length = 72;
  c.printed_lines = 60;
  c.left_margin = 25;
  c.column_spacing = 9;
  c.line_spacing = 2;
  c.print_record_number = 16;
  c.print_page_numbers = 4;
  for (int k = 1; k <= 6; ++k) {
    auto& slot = c.printer_codes[static_cast<std::size_t>(k - 1)];
    slot.code = text(std::string{27, static_cast<char>(40 + k)}, 14, '\0');
    slot.description = text("Code " + std::to_string(k), 16);
  }
  // "Page #" is 6 characters, so the 15-byte field keeps 9 trailing blanks for the utilities
  // program.
  c.page_number_format = "Page #         ";
  // The stored bytes 0xFF 0xFF, read as a signed 16-bit value.
  c.print_date = -1;
  c.safeguard = 1;
  c.time_color = 10;
  c.field_names_color = 2;
  c.screen_text_color = 3;
  c.tabular_color = 5;
  c.note_color = 6;
  c.screen_data_color = 8;
  return c;
}

TEST(ConfigFile, EveryFieldAtItsOffset) {
  const std::string bytes = fixture_bytes();
  ConfigRecord config = decode_config(bytes, ProgramKind::kUtilities);
  EXPECT_TRUE(config == fixture_config());
  EXPECT_EQ(config.temp_folder, "C:\\TEMP");
  EXPECT_EQ(config.page_number_format, "Page #         ");  // shown with its blanks
  EXPECT_EQ(config.print_date, -1);
  // Written back into the same record, every byte comes out as it was.
  EXPECT_EQ(encode_config(config, bytes), bytes);
  // Written into an empty record, every field lands at its offset (the reserved bytes are
  // not the program's: they stay as the record had them).
  std::string fresh = encode_config(fixture_config(), std::string(419, '\0'));
  std::string expected = bytes;
  // Offsets 318 to 402 are the reserved pattern. In a fresh zero record they stay zero.
  expected.replace(318, 85, std::string(85, '\0'));
  EXPECT_EQ(fresh, expected);
}

// The print program gets the same result from the full record and from its first 413 bytes.
// Cutting at 413 drops only the last three colour fields, at offsets 413 to 418.
TEST(ConfigFile, PrintProgramReadsItsOwnFieldsOf413Bytes) {
  const std::string bytes = fixture_bytes();
  // Each pass decodes one of the two file lengths.
  for (const std::string& file : {bytes, bytes.substr(0, 413)}) {
    ConfigRecord config = decode_config(file, ProgramKind::kPrint);
    const ConfigRecord defaults = default_config();
    EXPECT_EQ(config.page_number_format, "Page #");  // used without its blanks
    EXPECT_EQ(config.temp_folder, "C:\\TEMP");
    EXPECT_EQ(config.transfer_folder, "\\XFER");
    EXPECT_EQ(config.time_color, 10);
    EXPECT_EQ(config.print_date, -1);
    EXPECT_EQ(config.display_flags, 3);
    EXPECT_EQ(config.printer_codes, fixture_config().printer_codes);
    // Not read by the print program.
    EXPECT_EQ(config.data_folder, defaults.data_folder);
    EXPECT_EQ(config.master_password, defaults.master_password);
    EXPECT_EQ(config.safeguard, defaults.safeguard);
    EXPECT_EQ(config.field_names_color, defaults.field_names_color);
    EXPECT_EQ(config.screen_data_color, defaults.screen_data_color);
  }
}

// Byte 94 holds the display flags as one ASCII digit. '0' to '3' give 0 to 3, and a blank or any
// other character gives 0.
TEST(ConfigFile, DisplayFlagsDigit) {
  const std::pair<char, int> cases[] = {{'0', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {' ', 0}, {'x', 0}};
  for (auto [byte, value] : cases) {
    std::string bytes = fixture_bytes();
    bytes[94] = byte;
    EXPECT_EQ(decode_config(bytes, ProgramKind::kUtilities).display_flags, value) << byte;
  }
}

// The file is the fixture plus 7 extra bytes. Three fields are changed, and the save must rewrite
// only those and keep the file's length.
TEST(ConfigFile, SaveKeepsTheBytesItDoesNotManage) {
  TempFolder temp;
  const std::string original = fixture_bytes() + "TRAILER";
  write_host_file("QV.CFG", original);
  ConfigRecord config = load_config(ProgramKind::kUtilities, false);
  config.normal_text_color = 15;
  config.data_folder = "E:\\NEW";
  // Index 5 is the sixth slot, whose code sits at offset 273 (123+5*30).
  config.printer_codes[5].code = std::string("\x1b", 1);
  save_config(config);

  const std::string saved = read_host_file("QV.CFG");
  ASSERT_EQ(saved.size(), original.size());
  // The reserved bytes come from the old file, not from zero fill.
  EXPECT_EQ(saved.substr(318, 85), reserved_pattern());
  EXPECT_EQ(saved.substr(419), "TRAILER");
  EXPECT_EQ(saved.substr(0, 2), int16(15));
  EXPECT_EQ(saved.substr(41, 25), text("E:\\NEW", 25));
  // The new code is one byte 27 followed by 13 NULs.
  EXPECT_EQ(saved.substr(273, 14), text("\x1b", 14, '\0'));
  // Puts the three original values back into the saved copy. If anything else had changed, the
  // copy would then differ from the original.
  std::string unchanged = saved;
  unchanged.replace(0, 2, int16(12));
  unchanged.replace(41, 25, text("D:\\DATA\\CUST", 25));
  unchanged.replace(273, 14, text("\x1b.", 14, '\0'));
  EXPECT_EQ(unchanged, original);  // nothing else moved
}

TEST(ConfigFile, MonochromeReduction) {
  struct Case {
    int normal_text, normal_background, menu_text, menu_background;
    int reduced_normal_text, reduced_normal_background, reduced_menu_text, reduced_menu_background;
  };
  const Case cases[] = {
      {7, 1, 14, 1, 7, 0, 0, 7},   // light grey on blue: white on black; yellow menu: black on white
      {15, 4, 7, 0, 0, 7, 7, 0},
      {0, 7, 0, 7, 0, 7, 0, 7},
  };
  // Each case sets only the four main colours. The test then checks that border and title follow
  // the reduced menu text, and that the clock and the five screen colours follow the reduced
  // normal text.
  for (const Case& c : cases) {
    ConfigRecord config = fixture_config();
    config.normal_text_color = c.normal_text;
    config.normal_background = c.normal_background;
    config.menu_text_color = c.menu_text;
    config.menu_background = c.menu_background;
    reduce_to_monochrome(config, ProgramKind::kUtilities);
    EXPECT_EQ(config.normal_text_color, c.reduced_normal_text);
    EXPECT_EQ(config.normal_background, c.reduced_normal_background);
    EXPECT_EQ(config.menu_text_color, c.reduced_menu_text);
    EXPECT_EQ(config.menu_background, c.reduced_menu_background);
    EXPECT_EQ(config.menu_border_color, c.reduced_menu_text);
    EXPECT_EQ(config.menu_title_color, c.reduced_menu_text);
    EXPECT_EQ(config.time_color, c.reduced_normal_text);
    for (int color : {config.field_names_color, config.screen_text_color, config.tabular_color,
                      config.note_color, config.screen_data_color}) {
      EXPECT_EQ(color, c.reduced_normal_text);
    }
  }
  EXPECT_TRUE(is_monochrome_adapter(1));
  EXPECT_TRUE(is_monochrome_adapter(2));
  EXPECT_FALSE(is_monochrome_adapter(7));
}

// Loading with the monochrome flag set changes the config in memory only. The utilities program
// keeps display flag 1 (view commands on, help colours off), the print program gets 0, and a later
// load without the flag still reads 3 from the file.
TEST(ConfigFile, HelpColorsOffOnAMonochromeAdapterAndSavedThatWay) {
  TempFolder temp;
  write_host_file("QV.CFG", fixture_bytes());
  ConfigRecord utilities = load_config(ProgramKind::kUtilities, true);
  EXPECT_EQ(utilities.display_flags, 1);
  EXPECT_TRUE(view_commands_on(utilities));
  EXPECT_FALSE(help_colors_on(utilities));
  EXPECT_EQ(load_config(ProgramKind::kPrint, true).display_flags, 0);
  EXPECT_EQ(load_config(ProgramKind::kUtilities, false).display_flags, 3);  // file unchanged

  // Saving writes the reduced values. Byte 94 becomes '1' and both colour pairs become 0 on 7.
  save_config(utilities);
  const std::string saved = read_host_file("QV.CFG");
  EXPECT_EQ(saved[94], '1');
  EXPECT_EQ(saved.substr(0, 4), int16(0) + int16(7));   // 12 on 5 became black on white
  EXPECT_EQ(saved.substr(12, 4), int16(0) + int16(7));  // 14 on 9 as well
  // Offset 407 is time_color, which follows the reduced normal text colour, 0.
  EXPECT_EQ(saved.substr(407, 2), int16(0));
}

// scramble_password upper-cases the typed text, pads it with blanks or cuts it to 8 characters,
// then flips the bits. Matching ignores case and trailing blanks but not leading ones, and the
// length must agree up to the padding.
TEST(ConfigFile, MasterPasswordScrambling) {
  EXPECT_EQ(scramble_password("secret"), scrambled("SECRET  "));
  EXPECT_EQ(scramble_password("toolongpassword"), scrambled("TOOLONGP"));
  EXPECT_EQ(scramble_password(""), scrambled("        "));

  ConfigRecord config = decode_config(fixture_bytes(), ProgramKind::kUtilities);
  EXPECT_TRUE(has_master_password(config));
  for (const char* typed : {"SECRET", "secret", "SeCrEt", "secret  "}) {
    EXPECT_TRUE(password_matches(config, typed)) << typed;
  }
  for (const char* typed : {"secre", "secrets", "", " secret"}) {
    EXPECT_FALSE(password_matches(config, typed)) << typed;
  }
  // Both eight scrambled blanks and eight NUL bytes count as no password, and the defaults hold
  // none.
  config.master_password = scramble_password("");
  EXPECT_FALSE(has_master_password(config));
  config.master_password = std::string(8, '\0');
  EXPECT_FALSE(has_master_password(config));
  EXPECT_FALSE(has_master_password(default_config()));
}

// With no QV.CFG, loading gives default_config. The print program again gets the page number
// format without its blanks.
TEST(ConfigFile, FirstStartUsesTheBuiltInDefaults) {
  TempFolder temp;
  EXPECT_TRUE(load_config(ProgramKind::kUtilities, false) == default_config());
  EXPECT_EQ(load_config(ProgramKind::kPrint, false).page_number_format, "Page #");
  EXPECT_TRUE(folder_entries(".").empty());  // loading writes nothing

  // A short file: its bytes where it has them, the defaults for the rest.
  const std::string bytes = fixture_bytes();
  // A 100-byte file. Fields lying wholly inside it, such as menu_title_color at offsets 97 and 98,
  // are read from it. page_length at offset 109 and everything after it come from the defaults.
  write_host_file("QV.CFG", bytes.substr(0, 100));
  ConfigRecord config = load_config(ProgramKind::kUtilities, false);
  EXPECT_EQ(config.normal_text_color, 12);
  EXPECT_EQ(config.transfer_folder, "\\XFER");
  EXPECT_EQ(config.menu_title_color, 11);  // offset 97
  EXPECT_EQ(config.print_record_number, default_config().print_record_number);
  EXPECT_EQ(config.page_length, default_config().page_length);
  EXPECT_EQ(config.time_color, default_config().time_color);
  // Loading leaves the short file as it was.
  EXPECT_EQ(read_host_file("QV.CFG").size(), 100u);

  // Saving then writes the whole record.
  save_config(config);
  const std::string saved = read_host_file("QV.CFG");
  EXPECT_EQ(saved.size(), 419u);
  EXPECT_EQ(saved.substr(0, 100), bytes.substr(0, 100));
  // Past byte 100 the saved record equals the bytes of the built-in default record.
  EXPECT_EQ(saved.substr(100), default_config_bytes().substr(100));
}

// The default colours must produce exactly a default-constructed ScreenAttributes, and the default
// bytes must decode to default_config.
TEST(ConfigFile, DefaultsAreTheScreenDefaults) {
  const ConfigRecord defaults = default_config();
  const ScreenAttributes derived = derive_screen_attributes(defaults);
  const ScreenAttributes screen_defaults;
  EXPECT_EQ(derived.normal_attr, screen_defaults.normal_attr);
  EXPECT_EQ(derived.input_attr, screen_defaults.input_attr);
  EXPECT_EQ(derived.menu_attr, screen_defaults.menu_attr);
  EXPECT_EQ(derived.bar_attr, screen_defaults.bar_attr);
  EXPECT_EQ(derived.border_attr, screen_defaults.border_attr);
  EXPECT_EQ(derived.title_attr, screen_defaults.title_attr);
  EXPECT_TRUE(decode_config(default_config_bytes(), ProgramKind::kUtilities) == defaults);
  EXPECT_EQ(printer_code(defaults, 1).code, text("\x1b@", 14, '\0'));
  // There are six slots, so asking for slot 7 raises error 5.
  EXPECT_EQ(error_number_of([&] { printer_code(defaults, 7); }), 5);
}

TEST(ConfigFile, FailureMidSaveLeavesTheOldFile) {
  TempFolder temp;
  const std::string original = fixture_bytes();
  write_host_file("QV.CFG", original);
  ConfigRecord config = load_config(ProgramKind::kUtilities, false);
  config.page_length = 88;
  // The disk fills 200 bytes into the save. The save fails with error 61, the old file stays
  // intact, and no other file is left in the folder.
  file_faults().disk_full_after_bytes = file_faults().bytes_written + 200;
  EXPECT_EQ(error_number_of([&] { save_config(config); }), 61);
  EXPECT_EQ(read_host_file("QV.CFG"), original);
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"QV.CFG"});

  file_faults() = {};
  // With reads of QV.CFG failing, save fails as well as load, because save reads the old record to
  // keep the bytes it does not manage.
  file_faults().read_error_path_part = "QV.CFG";
  EXPECT_EQ(error_number_of([&] { save_config(config); }), 57);
  EXPECT_EQ(error_number_of([] { load_config(ProgramKind::kUtilities, false); }), 57);
  EXPECT_EQ(read_host_file("QV.CFG"), original);
}

// Each attribute is background*16+foreground, and only its low byte is kept. Input and bar swap
// their pair. In the first case 7 on 1 gives 0x17 and input 0x71, and the clock is time 14 on
// normal background 1, giving 0x1E. In the last case 16 on 1 gives 0x20, and input is
// 16*16+1=0x101, kept as 0x01.
TEST(ConfigFile, DerivedAttributesAndTheBorderRule) {
  struct Case {
    int normal_text, normal_background, menu_text, menu_background, border, title, time;
    ScreenAttributes expected;
    std::uint8_t clock;
  };
  const Case cases[] = {
      {7, 1, 0, 7, 0, 4, 14, {0x17, 0x71, 0x70, 0x07, 0x70, 0x74}, 0x1E},
      {14, 1, 15, 4, 11, 14, 15, {0x1E, 0xE1, 0x4F, 0xF4, 0x4B, 0x4E}, 0x1F},
      // Menu background = normal background = border colour: the border takes menu_attr.
      {7, 1, 15, 1, 1, 14, 7, {0x17, 0x71, 0x1F, 0xF1, 0x1F, 0x1E}, 0x17},
      // Only two of the three equal: the border keeps its own colour.
      {7, 1, 15, 1, 2, 14, 7, {0x17, 0x71, 0x1F, 0xF1, 0x12, 0x1E}, 0x17},
      {7, 0, 7, 0, 0, 7, 7, {0x07, 0x70, 0x07, 0x70, 0x07, 0x07}, 0x07},
      // Values outside the ranges are not checked: the formula's low byte.
      {16, 1, 0, 20, 0, 0, 0, {0x20, 0x01, 0x40, 0x14, 0x40, 0x40}, 0x10},
  };
  for (const Case& c : cases) {
    ConfigRecord config;
    config.normal_text_color = c.normal_text;
    config.normal_background = c.normal_background;
    config.menu_text_color = c.menu_text;
    config.menu_background = c.menu_background;
    config.menu_border_color = c.border;
    config.menu_title_color = c.title;
    config.time_color = c.time;
    ScreenAttributes attrs = derive_screen_attributes(config);
    EXPECT_EQ(attrs.normal_attr, c.expected.normal_attr);
    EXPECT_EQ(attrs.input_attr, c.expected.input_attr);
    EXPECT_EQ(attrs.menu_attr, c.expected.menu_attr);
    EXPECT_EQ(attrs.bar_attr, c.expected.bar_attr);
    EXPECT_EQ(attrs.border_attr, c.expected.border_attr);
    EXPECT_EQ(attrs.title_attr, c.expected.title_attr);
    EXPECT_EQ(clock_attribute(config), c.clock);
  }
}

// The fixture's 12 on 5 gives normal 0x5C and title 11 on 9 gives 0x9B. The clock is time 10 on
// background 5, 0x5A, shown at row 25, column 1.
TEST(ConfigFile, StartUpTakesColoursBackgroundAndClock) {
  testing::HeadlessScreen screen;
  ConfigRecord config = fixture_config();
  config.clock_on = 1;
  apply_screen_settings(config, screen.ui);
  EXPECT_EQ(screen.ui.attrs.normal_attr, 0x5C);
  EXPECT_EQ(screen.ui.attrs.title_attr, 0x9B);
  EXPECT_EQ(screen.ui.background_char, 177);
  EXPECT_TRUE(screen.console.clock.on);
  EXPECT_EQ(screen.console.clock.attr, 0x5A);
  EXPECT_EQ(screen.console.clock.row, 25);
  EXPECT_EQ(screen.console.clock.column, 1);

  // Applying the settings again with the clock off turns it off.
  config.clock_on = 0;
  apply_screen_settings(config, screen.ui);
  EXPECT_FALSE(screen.console.clock.on);
}

}  // namespace
}  // namespace qv
