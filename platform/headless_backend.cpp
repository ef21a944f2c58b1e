/*
 * Hands the test's scripted keys to the program one at a time, in order, and lets a test queue
 * text or single keys beforehand.
 */
#include "platform/headless_backend.h"

#include "platform/errors.h"

namespace qv {

std::optional<KeyCode> HeadlessBackend::read_key(int timeout_ms) {
  if (script.empty()) {
    if (timeout_ms == 0) return std::nullopt;  // a poll simply finds nothing waiting
    throw InputExhausted();
  }
  KeyCode key = script.front();
  script.pop_front();
  return key;
}

void HeadlessBackend::type(const std::string& text) {
  for (char c : text) script.push_back(ordinary_key(static_cast<std::uint8_t>(c)));
}

}  // namespace qv
