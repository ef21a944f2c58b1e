// qv2, the print program: prints from the database named on its command line, then hands over
// to qv.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/program_start.h"
#include "platform/terminal/terminal_backend.h"
#include "print/print_state.h"
#include "print/texts.h"

int main(int argc, char** argv) {
  const std::vector<std::string> command_line(argv + 1, argv + argc);
  if (qv::base_name_of_command_line(command_line).empty()) {
    std::fprintf(stderr, "%s\n", qv::qv2_text::kUsage);
    return 2;
  }
  // A write past a file-size limit fails with "disk full" instead of ending the program.
  qv::ignore_file_size_signal();
  std::unique_ptr<qv::Backend> backend;
  try {
    backend = qv::make_terminal_backend();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "qv2: %s\n", failure.what());
    return 1;
  }
  qv::Console console{.backend = backend.get()};
  qv::take_handed_over_keys(console);

  const qv::ProgramEnd end = qv::run_print(console, command_line);

  // start_program returns only when there is no qv to start: then the program simply ends,
  // with status 1 when it could not start.
  qv::start_program(console, "qv", command_line);
  backend->restore();
  return qv::exit_status_of(end);
}
