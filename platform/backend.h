// The boundary to the outside world for the screen and keyboard. Two backends: the terminal
// (platform/terminal) and the headless one used by tests. The programs never talk to a backend
// directly; they go through the Console (console.h).
#pragma once

#include <optional>

#include "platform/keys.h"
#include "platform/video.h"

namespace qv {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Show page 0 of the video memory and the cursor.
  virtual void present(const VideoMemory& video) = 0;
  // Wait up to timeout_ms (negative: no limit) for the next keystroke typed by the user.
  virtual std::optional<KeyCode> read_key(int timeout_ms) = 0;
  virtual void beep() = 0;
  // Number of colours the display can show (fewer than 8 counts as monochrome).
  virtual int colour_count() const = 0;
  virtual LocalTime now() const = 0;
  // Give the terminal back as it was found (before another program starts or at the end).
  virtual void restore() = 0;
};

}  // namespace qv
