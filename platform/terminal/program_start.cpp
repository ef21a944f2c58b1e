#include "platform/program_start.h"

namespace qv {

void take_handed_over_keys(Console&) {}

void start_program(Console&, const std::string&, const std::vector<std::string>&) {}

}  // namespace qv
