// Finding the program to start in place of the running one.
#pragma once

#include <string>

namespace qv {

// Where the program `name` is: in own_folder (the running program's folder) when it is there,
// else in the first folder of the PATH list that holds it, looked up as execvp does (an empty
// entry is the current folder; no list means /bin:/usr/bin). Only executable regular files
// count. Empty when it is nowhere, or when name is not a plain file name.
std::string locate_program(const std::string& name, const std::string& own_folder,
                           const char* path_list);

// The folder of the running program's executable; empty when it cannot be told.
std::string running_program_folder();

}  // namespace qv
