// What the terminal's terminfo entry says about it, when libtinfo is there to read it.
#pragma once

#include <vector>

#include "platform/terminal/key_decoder.h"

namespace qv {

struct TerminfoFacts {
  int colours = -1;                        // -1: not known
  std::vector<TerminalKeyString> keys;     // the key strings of the keys the programs use
};

// Reads the entry of $TERM for the terminal on fd; empty facts when there is none.
TerminfoFacts read_terminfo(int fd);

}  // namespace qv
