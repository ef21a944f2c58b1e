/*
 * Tests the console's clock line, its type-ahead buffer and its key script against a headless
 * backend that supplies the time and the typed keys.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/headless_backend.h"

namespace qv {
namespace {

// Hour 0 reads as 12 am and hour 12 as 12 pm; hour 13 becomes 01 pm, every field two digits.
TEST(ClockText, TwelveHourDial) {
  struct Case { int h, m, s; const char* text; };
  const Case cases[] = {
      {0, 0, 0, "12:00:00 am"}, {12, 0, 0, "12:00:00 pm"}, {11, 59, 59, "11:59:59 am"},
      {13, 5, 9, "01:05:09 pm"}, {23, 59, 59, "11:59:59 pm"},
  };
  for (const Case& c : cases) EXPECT_EQ(clock_text(c.h, c.m, c.s), c.text) << c.h;
}

TEST(Clock, WrittenWhenTheSecondChangesAndKeptWhenOff) {
  HeadlessBackend backend;
  Console console{.backend = &backend};
  backend.time = {2026, 12, 12, 14, 30, 5};
  set_clock(console, 25, 1, 0x1E, true);
  auto shown = [&] {
    std::string s;
    // The clock fills 11 cells of row 25 from column 1 on page 0, as in 02:30:05 pm.
    for (int c = 1; c <= 11; ++c) s += static_cast<char>(video_cell(console.video, 0, 25, c).ch);
    return s;
  };
  EXPECT_EQ(shown(), "02:30:05 pm");
  EXPECT_EQ(video_cell(console.video, 0, 25, 1).attr, 0x1E);
  backend.time.second = 6;
  // Taking a key is what redraws the clock, so a keystroke follows the change of second.
  backend.type("x");
  EXPECT_EQ(take_key(console), ordinary_key('x'));
  EXPECT_EQ(shown(), "02:30:06 pm");
  // Once the clock is off, its cells keep the last time written.
  set_clock(console, 25, 1, 0x1E, false);
  backend.time.second = 7;
  backend.type("y");
  take_key(console);
  EXPECT_EQ(shown(), "02:30:06 pm");
}

TEST(TypeAhead, HoldsFifteenKeystrokesAndSurvivesAProgramChange) {
  HeadlessBackend backend;
  Console console{.backend = &backend};
  console.type_ahead.push_back(ordinary_key('z'));
  std::vector<KeyCode> keys;
  for (int i = 0; i < 20; ++i) keys.push_back(ordinary_key(static_cast<std::uint8_t>('A' + i)));
  keys[1] = extended_key(60);
  // The waiting 'z' is gone and only the first 15 of the 20 keys are kept, so A leads.
  stuff_type_ahead(console, keys);
  ASSERT_EQ(console.type_ahead.size(), 15u);
  EXPECT_EQ(console.type_ahead.front(), ordinary_key('A'));

  std::string text = encode_type_ahead(console.type_ahead);
  // Each key is four hex digits: A is 41 then 00, extended key 60 is 00 then 3C.
  EXPECT_EQ(text.substr(0, 8), "4100003C");
  std::vector<KeyCode> back = decode_type_ahead(text);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), console.type_ahead.begin(),
                         console.type_ahead.end()));
  EXPECT_EQ(decode_type_ahead("41004G00").size(), 1u);  // malformed tail is dropped
  EXPECT_TRUE(decode_type_ahead("").empty());
}

TEST(Keys, ScriptUsedUpEndsTheRunButAPollFindsNothing) {
  HeadlessBackend backend;
  Console console{.backend = &backend};
  // A poll on an empty script returns nothing, but a take ends the run by throwing.
  EXPECT_FALSE(peek_key(console).has_value());
  EXPECT_THROW(take_key(console), InputExhausted);
}

}  // namespace
}  // namespace qv
