// Handing over to another program, and what a program takes over at start-up.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace qv {

// Puts the keystrokes handed over by the previous program (QV_TYPEAHEAD) into the type-ahead
// buffer and removes the variable.
void take_handed_over_keys(Console& console);

// Replaces the running program by `program` (found next to the running program, else on the
// PATH) with the given arguments, handing over the waiting keystrokes. The terminal is restored
// first. Returns only when the program could not be started; the caller then ends normally.
void start_program(Console& console, const std::string& program,
                   const std::vector<std::string>& arguments);

}  // namespace qv
