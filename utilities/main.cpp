// qv1, the utilities program: runs on the terminal until the user leaves, then hands over to qv.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/program_start.h"
#include "platform/terminal/terminal_backend.h"
#include "utilities/program_state.h"

int main(int argc, char** argv) {
  // A write past a file-size limit fails with "disk full" instead of ending the program.
  qv::ignore_file_size_signal();
  std::unique_ptr<qv::Backend> backend;
  try {
    backend = qv::make_terminal_backend();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "qv1: %s\n", failure.what());
    return 1;
  }
  qv::Console console{.backend = backend.get()};
  qv::take_handed_over_keys(console);
  const std::vector<std::string> command_line(argv + 1, argv + argc);

  const qv::ProgramEnd end = qv::run_utilities(console, command_line);

  // start_program returns only when there is no qv to start: then the program simply ends,
  // with status 1 when it could not start.
  qv::start_program(console, "qv", command_line);
  backend->restore();
  return qv::exit_status_of(end);
}
