// A command that has finished, been cancelled or failed ends with a restart: the program starts
// over from its first step with fresh working state.
#pragma once

namespace qv {

struct Restart {};

// How a program's run ended: the user left it, or its start-up failed (the error was reported)
// and it left at once, since every restart would fail the same way.
enum class ProgramEnd { kLeft, kStartFailed };

// The exit status when no qv is started after the run: 1 for a start that failed, else 0.
inline int exit_status_of(ProgramEnd end) { return end == ProgramEnd::kStartFailed ? 1 : 0; }

}  // namespace qv
