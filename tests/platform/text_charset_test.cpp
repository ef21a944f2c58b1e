// Code page 437 text leaving for Linux as UTF-8: ASCII and control bytes unchanged, every byte
// from 128 on as its character, in order, wherever it falls in the text.
#include "platform/text_charset.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(TextCharset, Cp437TextBecomesUtf8InOrder) {
  struct Case {
    std::string text;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"Page  1\r\n", "Page  1\r\n"},
      {"\x1b" "E\x0c", "\x1b" "E\x0c"},  // printer codes and the form feed pass unchanged
      {"\x81", "\xC3\xBC"},             // u with diaeresis
      {"Gr\x81\xE1" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
      // Bytes from 128 on before, inside and after runs of eight and more ASCII bytes.
      {"\xC4\xC4 twelve chars \xB3", "\xE2\x94\x80\xE2\x94\x80 twelve chars \xE2\x94\x82"},
      {"abcdefgh\xDB", "abcdefgh\xE2\x96\x88"},
      {"abcdefg\xDBhijklmnopq", "abcdefg\xE2\x96\x88hijklmnopq"},
      {"\xFF", "\xC2\xA0"},  // the no-break space
      // ... and of 32 and more, a report line's length.
      {std::string(31, 'a') + "\xB3" + std::string(40, 'b'),
       std::string(31, 'a') + "\xE2\x94\x82" + std::string(40, 'b')},
      {std::string(64, 'c') + "\xC4" + std::string(33, 'd') + "\xC4",
       std::string(64, 'c') + "\xE2\x94\x80" + std::string(33, 'd') + "\xE2\x94\x80"},
      {std::string(150, 'e') + "\r\n", std::string(150, 'e') + "\r\n"},
  };
  for (const Case& c : cases) {
    std::string out = "kept:";
    append_cp437_as_utf8(out, c.text);
    EXPECT_EQ(out, "kept:" + c.utf8) << c.text;
  }
}

}  // namespace
}  // namespace qv
