// The backend for tests: nothing is drawn, keys come from a script, the time is set by the test.
#pragma once

#include <deque>
#include <string>

#include "platform/backend.h"

namespace qv {

class HeadlessBackend : public Backend {
 public:
  void present(const VideoMemory&) override { ++presents; }
  // Keys come from the script; when it is used up a read that would wait throws InputExhausted.
  std::optional<KeyCode> read_key(int timeout_ms) override;
  void beep() override { ++beeps; }
  int colour_count() const override { return colours; }
  LocalTime now() const override { return time; }
  void restore() override { ++restores; }

  // Append keys to the script. Text is typed as ordinary keys.
  void type(const std::string& text);
  void press(KeyCode key) { script.push_back(key); }

  std::deque<KeyCode> script;
  LocalTime time;
  int colours = 256;
  int presents = 0;
  int beeps = 0;
  int restores = 0;
};

}  // namespace qv
