// "Reorganize a data file": a new database from an existing one (the source) with another field
// layout. The user keeps some of the source's fields in a new order (field 1 only first), may
// edit the new definition with the setup editors, and saves it under a new name in the
// import/export folder, which copies the chosen records field by field. The source is only read.
#pragma once

#include <string>
#include <vector>

#include "common/database/definition_file.h"
#include "common/select/search_criteria.h"
#include "utilities/maintenance/export.h"

namespace qv {

struct ProgramState;
struct UiState;

// The main-menu command.
void reorganize_file(ProgramState& state);

// New field i is the source field named by field_list[i - 1]: its name, length, type, marks,
// validation and screen position. Equations, calculated fields and lookup links are cleared
// (they name fields by number); the data keys stay. The label design comes along only when new
// field 1 is the source's field 1 (another field's picture is no label design), and the
// protection block never does: the new database is not protected.
DatabaseDefinition reorganized_definition(const DatabaseDefinition& source,
                                          const std::vector<int>& field_list);

// What a save copies from.
struct ReorganizeSource {
  std::string base;                // data folder + name
  DatabaseDefinition definition;
  int record_count = 0;
  std::vector<int> field_list;     // source field numbers kept, in the new order
};

// The copy of a save: the new database `target` (data file, fresh index without tabular
// screens, definition, screen text when in use, and the source's companion files Y, Z, 1-9
// with their dates), its records the chosen source records with new field i holding the stored
// text of source field field_list[i - 1] left-justified, every one live. Built under temporary
// names and put in place only when complete. Returns the records copied.
int copy_reorganized_database(UiState& ui, const ReorganizeSource& source,
                              const DatabaseDefinition& definition, const std::string& screen_text,
                              const std::string& target, RecordChoice choice,
                              const SearchCriteria& criteria, const std::vector<int>& order);

}  // namespace qv
