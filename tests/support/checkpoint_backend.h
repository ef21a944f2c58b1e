// A headless keyboard that runs checks part-way through a key script: a check added after n
// keys runs when the program asks for key n + 1, so it sees the screen as the user would while
// the program waits there. A check after the last key runs before the script is used up.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "platform/headless_backend.h"

namespace qv::testing {

class CheckpointBackend : public HeadlessBackend {
 public:
  std::optional<KeyCode> read_key(int timeout_ms) override {
    while (!checks_.empty() && checks_.front().first == taken_) {
      const std::function<void()> check = std::move(checks_.front().second);
      checks_.pop_front();
      check();
    }
    std::optional<KeyCode> key = HeadlessBackend::read_key(timeout_ms);
    if (key) ++taken_;
    return key;
  }
  // Runs `check` once every key pushed so far has been taken.
  void then(std::function<void()> check) {
    checks_.emplace_back(taken_ + script.size(), std::move(check));
  }
  // Checks that never ran (the program stopped reading keys before them).
  std::size_t checks_left() const { return checks_.size(); }

 private:
  std::size_t taken_ = 0;
  std::deque<std::pair<std::size_t, std::function<void()>>> checks_;
};

}  // namespace qv::testing
