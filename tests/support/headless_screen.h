// A program's screen and keyboard on the headless backend, for screen tests.
#pragma once

#include <string>

#include "common/screen/primitives.h"
#include "common/screen/ui_state.h"
#include "platform/headless_backend.h"

namespace qv::testing {

struct HeadlessScreen {
  HeadlessBackend backend;
  Console console{.backend = &backend};
  UiState ui{.console = console};

  std::string row(int r) const { return text_at(console, r, 1, kScreenColumns); }
  std::string text(int r, int c, int len) const { return text_at(console, r, c, len); }
  std::uint8_t attr(int r, int c) const { return attr_at(console, r, c); }
};

}  // namespace qv::testing
