// The backend for a real terminal: raw mode on the alternate screen, page 0 drawn by sending
// only the cells that changed, keys decoded from what the terminal sends. The terminal is given
// back as it was on every way out: the end of the program, Ctrl-C, SIGTERM, SIGHUP, SIGQUIT,
// SIGPIPE and every other signal that ends a program, a crash signal, and around a stop
// (Ctrl-Z) and continue.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/backend.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_render.h"

namespace qv {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output. Throws std::runtime_error when they
  // are not a terminal, std::logic_error when a terminal backend already exists.
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const VideoMemory& video) override;
  std::optional<KeyCode> read_key(int timeout_ms) override;
  void beep() override;
  int colour_count() const override { return colours_; }
  LocalTime now() const override;
  // Leaves raw mode and the alternate screen; the next present or key read takes the terminal
  // over again.
  void restore() override;

 private:
  void take_over();
  void draw();
  void redraw_everything();
  bool drain_wake_pipe();
  [[noreturn]] void terminal_lost();

  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  RenderState render_state_;
  RenderOptions render_options_;
  VideoPage shown_page_{};
  TextCursor shown_cursor_;
  bool have_frame_ = false;
  std::int64_t last_look_ms_ = INT64_MIN / 2;  // when a look without waiting last asked
  int colours_ = 8;
};

// The terminal backend for the programs' main.
std::unique_ptr<Backend> make_terminal_backend();

}  // namespace qv
