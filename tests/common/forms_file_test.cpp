// The forms file NAMEZ: four records of 5300 bytes, a form's 66 lines of 80 characters and its
// 20-character name.
#include "common/database/forms_file.h"

#include <gtest/gtest.h>

#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Line k (1-66) of form n (1-4) holding `text` from column `column` (1-80).
void put_in_line(std::string& file, int n, int k, int column, const std::string& text) {
  file.replace(static_cast<std::size_t>((n - 1) * 5300 + (k - 1) * 80 + column - 1), text.size(),
               text);
}
void put_name(std::string& file, int n, const std::string& name) {
  // The 20-byte name fills bytes 5280..5299 of the record.
  file.replace(static_cast<std::size_t>((n - 1) * 5300 + 5280), name.size(), name);
}

TEST(FormsFile, RecordsOfTextThenName) {
  TempFolder folder;
  FormsFile forms;
  // forms is indexed from 0, so forms[1] is the second record in the file.
  Form& letter = forms.forms[1];
  letter.text.replace(2 * 80 + 4, 9, "Dear ^1,\\");  // line 3, column 5
  letter.name = "Letter";                           // padded to 20
  Form& last = forms.forms[3];
  last.text.back() = '@';                            // line 66, column 80
  last.name = "A name of more than twenty characters";  // cut to 20
  // write_forms_file takes the base name; the file on disk is CUSTZ.
  write_forms_file("CUST", forms);

  // Four records of 5300 make 21200 bytes, blank except for what is put below.
  std::string expected(21200, ' ');
  put_in_line(expected, 2, 3, 5, "Dear ^1,\\");
  put_name(expected, 2, "Letter");
  put_in_line(expected, 4, 66, 80, "@");
  put_name(expected, 4, "A name of more than ");
  EXPECT_EQ(read_host_file("CUSTZ"), expected);

  const FormsFile read = read_forms_file("CUST");
  EXPECT_EQ(read.forms[1].text, letter.text);
  EXPECT_EQ(read.forms[1].name, "Letter              ");
  EXPECT_EQ(read.forms[3].text, last.text);
  EXPECT_EQ(read.forms[3].name, "A name of more than ");
  // Untouched records are all blanks and read back equal to a default Form.
  EXPECT_EQ(read.forms[0], Form{});
  EXPECT_EQ(read.forms[2], Form{});
}

TEST(FormsFile, MissingShortAndLongFiles) {
  struct Case {
    const char* what;
    bool exists;
    std::string bytes;
    std::array<bool, 4> defined;
    std::string name_1;
    std::string name_4;
  };
  std::string full(21200, ' ');
  put_in_line(full, 1, 1, 1, "Invoice");
  put_name(full, 4, "Fourth");
  put_in_line(full, 4, 10, 1, std::string(5, '\0'));  // NULs count as blanks
  const std::string blank_name(20, ' ');
  // Cut inside form 4's name, 15900 + 5283 keeps three name bytes, "Fou". Form 4 stays undefined
  // in every case, since its text holds only blanks and NULs and its name does not count.
  const Case cases[] = {
      {"no file: four blank forms", false, "", {false, false, false, false}, blank_name,
       blank_name},
      {"empty file", true, "", {false, false, false, false}, blank_name, blank_name},
      {"cut inside form 1's text", true, "Hello", {true, false, false, false}, blank_name,
       blank_name},
      {"cut inside form 4's name", true, full.substr(0, 15900 + 5283), {true, false, false, false},
       blank_name, "Fou" + std::string(17, ' ')},
      {"bytes after record 4", true, full + "more text", {true, false, false, false}, blank_name,
       "Fourth" + std::string(14, ' ')},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // Each case gets a fresh folder, so "no file" really finds none.
    if (c.exists) write_host_file("SHOPZ", c.bytes);
    const FormsFile forms = read_forms_file("SHOP");
    for (int n = 0; n < 4; ++n) {
      // Whatever the length on disk, each form's text comes back as 5280 characters.
      EXPECT_EQ(forms.forms[static_cast<std::size_t>(n)].text.size(), 5280u) << c.what;
      EXPECT_EQ(form_is_defined(forms.forms[static_cast<std::size_t>(n)]),
                c.defined[static_cast<std::size_t>(n)])
          << c.what << ", form " << n + 1;
    }
    EXPECT_EQ(forms.forms[0].name, c.name_1) << c.what;
    EXPECT_EQ(forms.forms[3].name, c.name_4) << c.what;
  }
}

TEST(FormsFile, DefinedByItsTextAlone) {
  struct Case {
    const char* what;
    Form form;
    bool defined;
  };
  Form nuls;
  nuls.text.replace(100, 3, std::string(3, '\0'));
  Form last_cell;
  last_cell.text.back() = '.';
  Form named_only;
  named_only.name = "Named but empty     ";
  const Case cases[] = {
      {"blank", Form{}, false},
      {"blanks and NULs", nuls, false},
      {"one character in the last cell", last_cell, true},
      {"a name without text", named_only, false},
  };
  for (const Case& c : cases) EXPECT_EQ(form_is_defined(c.form), c.defined) << c.what;
}

// Saving one form: its record changes, every other byte of the file stays, a missing or short
// file is first filled out with blank forms; the file is replaced whole or not at all.
TEST(FormsFile, SavingOneFormKeepsTheRest) {
  struct Case {
    const char* what;
    bool exists;
    std::string bytes;
  };
  std::string full(21200, ' ');
  put_in_line(full, 1, 1, 1, "First");
  // The NUL must survive a save of another form, showing the rest of the file is copied byte for
  // byte.
  full[7] = '\0';  // a byte file setup would not write
  put_name(full, 4, "Fourth");
  const Case cases[] = {
      {"no file", false, ""},
      {"a short file", true, "Short"},
      {"four forms and bytes after them", true, full + "tail"},
  };
  Form form;
  form.text.replace(0, 3, "New");
  form.name = "Saved";
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.exists) write_host_file("SHOPZ", c.bytes);
    // Form 3 is the record at 2*5300, so form numbers start at 1.
    write_form("SHOP", 3, form);
    std::string expected = c.bytes;
    // A missing or short file is padded with blanks to four records before the record is replaced;
    // bytes after record 4 stay.
    if (expected.size() < 21200) expected.resize(21200, ' ');
    expected.replace(2 * 5300, 5300, form.text + "Saved" + std::string(15, ' '));
    EXPECT_EQ(read_host_file("SHOPZ"), expected) << c.what;

    // A disk that fills up part-way leaves the file as it was.
    const std::string before = read_host_file("SHOPZ");
    // Faults are cleared before and after, so only this write sees the full disk.
    file_faults() = {};
    file_faults().disk_full_after_bytes = 1000;
    EXPECT_EQ(testing::error_number_of([&] { write_form("SHOP", 1, form); }), 61) << c.what;
    file_faults() = {};
    EXPECT_EQ(read_host_file("SHOPZ"), before) << c.what;
  }
  TempFolder folder;
  // Form numbers outside 1..4 give error 5 and create no file.
  for (int n : {0, 5}) {
    EXPECT_EQ(testing::error_number_of([&] { write_form("SHOP", n, form); }), 5) << n;
  }
  EXPECT_FALSE(file_exists("SHOPZ"));
}

}  // namespace
}  // namespace qv
