// A command that has finished, been cancelled or failed ends with a restart: the program starts
// over from its first step with fresh working state.
#pragma once

namespace qv {

struct Restart {};

}  // namespace qv
