// The utilities program started up on a headless screen whose keyboard runs checks part-way
// through the key script (then), as the screen tests of the main menu's commands drive it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/restart.h"
#include "platform/errors.h"
#include "tests/support/checkpoint_backend.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/program_state.h"

namespace qv::testing {

struct UtilitiesScreen {
  CheckpointBackend keyboard;
  HeadlessScreen s;
  ProgramState state{.ui = {.console = s.console}};

  UtilitiesScreen() {
    s.console.backend = &keyboard;
    start_up(state);
  }
  UtilitiesScreen(const UtilitiesScreen&) = delete;

  UtilitiesScreen& keys(const std::vector<KeyCode>& codes) {
    for (KeyCode k : codes) keyboard.press(k);
    return *this;
  }
  UtilitiesScreen& type(const std::string& text) {
    keyboard.type(text);
    return *this;
  }
  // A typed entry ended by ENTER.
  UtilitiesScreen& line(const std::string& text) { return type(text).keys({key_codes::kEnter}); }
  UtilitiesScreen& then(std::function<void()> check) {
    keyboard.then(std::move(check));
    return *this;
  }
  std::string text(int row, int column, int length) const { return s.text(row, column, length); }

  enum class End { kRestart, kMainMenu, kScriptUsedUp };
  // Runs a command until it restarts the program, goes back to the main menu or uses up the
  // script; a command that returns is a failure, and so is a check that never ran.
  End run(void (*command)(ProgramState&)) {
    End end = End::kScriptUsedUp;
    try {
      command(state);
      ADD_FAILURE() << "the command returned";
    } catch (const Restart&) {
      end = End::kRestart;
    } catch (const BackToMainMenu&) {
      end = End::kMainMenu;
    } catch (const InputExhausted&) {
    }
    EXPECT_EQ(keyboard.checks_left(), 0u);
    return end;
  }
};

}  // namespace qv::testing
