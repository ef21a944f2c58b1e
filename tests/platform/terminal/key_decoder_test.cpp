#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

std::string keys_text(const std::vector<KeyCode>& keys) {
  std::string text;
  for (const KeyCode& k : keys) {
    if (!text.empty()) text += ' ';
    text += k.extended() ? "x" + std::to_string(k.scan) : std::to_string(k.ch);
  }
  return text;
}

// Keys as "65 x59": an ordinary key by its character code, an extended one by x and its scan.
TEST(KeyDecoder, SequencesBecomePcKeys) {
  struct Case {
    std::string bytes;
    const char* keys;
  };
  const Case cases[] = {
      // ordinary keys and the control keys
      {"aZ 9", "97 90 32 57"},
      {"\r", "13"}, {"\n", "13"}, {"\x7f", "8"}, {"\b", "8"}, {"\t", "9"}, {"\x01", "1"},
      {std::string(1, '\0'), ""},
      // F1-F10 in all their spellings, with Shift, Ctrl and Alt
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "x59 x60 x61 x62"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "x59 x60 x61 x62 x63"},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "x64 x65 x66 x67 x68"},
      {"\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[21;2~", "x84 x87 x88 x93"},
      {"\x1b[1;5P\x1b[21;5~", "x94 x103"},
      {"\x1b[1;3P\x1b[21;3~\x1b[1;7Q", "x104 x113 x105"},  // Alt wins over Ctrl
      {"\x1bO2P\x1bO5S", "x84 x97"},
      {"\x1b\x1bOP\x1b\x1b[21~", "x104 x113"},
      {"\x1b[[A\x1b[[E", "x59 x63"},
      // cursor keys
      {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD", "x72 x80 x77 x75 x72 x75"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "x71 x79 x71 x79 x71 x79 x71 x79"},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "x73 x81 x82 x83"},
      {"\x1b[1;2A\x1b[1;5D\x1b[Z", "x72 x115 x15"},
      {"\x1b[1;3F\x1b[4;3~\x1b\x1b[F\x1b\x1b[4~", "x159 x159 x159 x159"},
      // Alt with a typewriter key
      {"\x1bq\x1bP\x1b" "a\x1bL\x1bz\x1bM", "x16 x25 x30 x38 x44 x50"},
      {"\x1b" "1\x1b" "2\x1b" "9\x1b" "0", "x120 x121 x128 x129"},
      {"\x1b!", ""},  // Alt with a key that has no code
      // unknown sequences vanish whole, the keys around them survive
      {"a\x1b[99~b\x1b[1;2X\x1b[?1;2c\x1b[<0;1;1Mc", "97 98 99"},
      {"\x1b[1;99Px", "120"},
      // typed UTF-8 becomes code page 437
      {"\xe2\x94\x80\xe2\x95\x94\xe2\x96\x91\xc3\xa9\xc2\xa0", "196 201 176 130 255"},
      {"\xce\xb2", "225"},
      {"\xe2\x82\xac\xf0\x9f\x98\x80x", "120"},  // euro sign and an emoji have no byte
      {"\xe2\x99\xaa", ""},                      // the note glyph would be ENTER: ignored
      {"\xc3(\xff\x80x", "40 120"},              // invalid UTF-8 is dropped
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    EXPECT_EQ(keys_text(decode_keys(decoder, c.bytes, 0)), c.keys) << testing::PrintToString(c.bytes);
    EXPECT_TRUE(decoder.pending.empty()) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheEscDelay) {
  KeyDecoder decoder;
  decoder.esc_delay_ms = 25;
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b", 1000)), "");
  EXPECT_EQ(decoder_wait_ms(decoder, 1010), 15);
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 1024)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 1025)), "27");
  EXPECT_EQ(decoder_wait_ms(decoder, 1025), -1);

  // A key typed after the delay is not taken for Alt with that key.
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b", 2000)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "x", 2030)), "27 120");
  // Within the delay it is.
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b", 3000)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "x", 3010)), "x45");

  // Two quick presses of Esc are two Esc keys; ESC O alone is Alt-O.
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b\x1b", 4000)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 4100)), "27 27");
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1bO", 5000)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 5100)), "x24");

  decoder.esc_delay_ms = 0;  // ESCDELAY=0
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b", 6000)), "");
  EXPECT_EQ(decoder_wait_ms(decoder, 6000), 0);
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 6000)), "27");
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
  KeyDecoder decoder;
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b[1", 0)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "5;5", 5)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "~\xe2\x95", 10)), "x98");
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x90", 12)), "205");

  // A sequence cut off for longer than the delay is dropped; what follows is read afresh.
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b[1;", 100)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 200)), "");
  EXPECT_TRUE(decoder.pending.empty());
  EXPECT_EQ(keys_text(decode_keys(decoder, "5Pz\xe2\x94", 300)), "53 80 122");
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 400)), "");  // half a character: dropped
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b[", 500)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "", 600)), "");

  // Parameters without end do not pile up.
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b[" + std::string(100, '1') + "~q", 700)), "113");
  EXPECT_TRUE(decoder.pending.empty());
}

TEST(KeyDecoder, TerminalKeyStringsAreConsultedFirst) {
  KeyDecoder decoder;
  decoder.terminal_keys = {{"\x1b[25~", extended_key(86)}, {"\x1bOw", extended_key(79)}};
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1b[25~\x1bOw\x1bOP", 0)), "x86 x79 x59");
  // Its prefix waits like any other sequence.
  EXPECT_EQ(keys_text(decode_keys(decoder, "\x1bO", 10)), "");
  EXPECT_EQ(keys_text(decode_keys(decoder, "w", 11)), "x79");
}

}  // namespace
}  // namespace qv
