// "Save file": the check of the definition, then the whole file set.
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/save_database.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

constexpr int kLongestNote = kMaxFieldLength;  // 750
constexpr int kLongestNumeric = 20;
constexpr int kLongestOtherField = 50;
constexpr int kNoteLineWidth = 50;

constexpr int kLastReportRow = 24;  // the invalid-field lines run from row 1
constexpr int kEnterRow = 25;
constexpr int kEnterColumn = 34;
constexpr int kSavingWindowTop = 8;
constexpr int kSavingWindowInnerRows = 6;
constexpr int kSavingRow = 12;
constexpr int kSavingColumn = 34;

}  // namespace

std::vector<int> invalid_definition_fields(const DatabaseDefinition& definition) {
  std::vector<int> invalid;
  int notes = 0;    // running totals; one over 1 goes back to 1 once its field is reported
  int updates = 0;
  // field_count is capped at the number of slots, so a larger count never reads past the field
  // array. Fields after the count are not checked.
  const int count = std::min<int>(definition.field_count, kFieldSlots);
  for (int n = 1; n <= count; ++n) {
    const FieldDefinition& field = definition.fields[n - 1];
    const bool note = field.type == FieldType::kNote;
    if (note) ++notes;
    if (field.type == FieldType::kUpdate) ++updates;
    // A Numeric field of 25 fails the limit of 20, and a Character field of 60 fails the limit of
    // 50. A Note of 100 passes, while a Note of 120 fails because 120 is not a multiple of 50.
    // With three Notes, the second and third are reported and the first is kept.
    const bool valid = !field.name.empty() && notes <= 1 && updates <= 1 && field.length >= 1 &&
                       field.length <= kLongestNote &&
                       (field.type != FieldType::kNumeric || field.length <= kLongestNumeric) &&
                       (note || field.length <= kLongestOtherField) &&
                       (!note || field.length % kNoteLineWidth == 0);
    if (valid) continue;
    invalid.push_back(n);
    notes = std::min(notes, 1);
    updates = std::min(updates, 1);
  }
  return invalid;
}

bool passes_save_check(UiState& ui, DatabaseDefinition& definition) {
  const std::vector<int> invalid = invalid_definition_fields(definition);
  // The derived values are written into the definition in memory whether or not the check passes.
  update_derived_values(definition);
  if (!invalid.empty()) {
    clear_screen(ui);
    int row = 1;
    for (int n : invalid) {
      // At most 24 fields are listed, one per row. Any further invalid fields go unlisted but
      // still stop the save.
      if (row > kLastReportRow) break;
      show_at(ui, setup_text::kInvalidField + number_with_leading_blank(n) + " ", row++, 1,
              ui.attrs.normal_attr);
    }
    clear_status_line(ui);
    show_at(ui, enter_prompt_text(ui), kEnterRow, kEnterColumn, ui.attrs.normal_attr);
    wait_for_enter(ui);
    return false;
  }
  return true;
}

void save_file(UiState& ui, SetupState& setup) {
  // A lookup field may be linked before it is named; the file never names one that cannot
  // hold the link.
  drop_broken_references(setup);
  if (!passes_save_check(ui, setup.definition)) return;
  open_dialog_window(ui, kSavingWindowTop, kSavingWindowInnerRows);
  show_at(ui, setup_text::kSavingFile, kSavingRow, kSavingColumn, ui.attrs.normal_attr);
  // The definition as saved replaces the one in memory, so its flag and derived values match the
  // files. If the write throws, the unsaved-changes mark below stays set.
  setup.definition = save_new_database(setup.database_name, setup.definition, setup.screen_text,
                                       setup.tabular_screens);
  setup.unsaved_changes = false;
}

}  // namespace qv
