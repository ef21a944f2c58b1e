// The interactive search dialog.
#include <algorithm>
#include <string>

#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/select/search_entry.h"
#include "common/select/select_texts.h"

namespace qv {

namespace {

// The value editor's width is the field length clamped to 1 to 50.
constexpr int kMaxValueWidth = 50;
constexpr int kHeadingRow = 1;  // "Search n Level m "
constexpr int kHeadingColumn = 10;
constexpr int kFieldPromptRow = 24;
constexpr int kFieldPromptColumnUtilities = 14;
constexpr int kFieldPromptColumnPrint = 10;
constexpr int kSearchTypeTitleRow = 18;  // on the bottom frame line of the search type box
constexpr int kSearchTypeTitleColumn = 61;
constexpr int kValueRow = 23;            // "Search for:" and its field

// The boxes of each program's menu table.
struct SearchBoxes {
  int search_type;
  int continue_and_or;  // Done, AND, OR, Esc=cancel
  int continue_and;     // Done, AND, Esc=cancel
  int continue_or;      // Done, OR, Esc=cancel
  int continue_done;    // Done, Esc=cancel
};
constexpr SearchBoxes kUtilitiesBoxes{6, 12, 13, 14, 15};
constexpr SearchBoxes kPrintBoxes{4, 5, 6, 7, 8};

// Matched against the chosen continuation box's hot_keys; any other character, Esc included, goes
// back to the search type.
constexpr char kDoneKey = 'D';
constexpr char kAndKey = 'N';
constexpr char kOrKey = 'Z';

// The steps of enter_criteria's loop; each pass does one step on the slot given by the current
// level and item.
enum class EntryStep { kPointField, kSearchType, kValue, kContinue };

bool is_print(const UiState& ui) { return ui.program == ProgramKind::kPrint; }

// The item is shown as it is and the level plus one: level 0, item 1 gives "Search 1 Level 1 ".
void show_heading(UiState& ui, int level, int item) {
  const std::string heading = std::string(select_text::kSearch) + " " + std::to_string(item) +
                              " " + select_text::kLevel + " " + std::to_string(level + 1) + " ";
  show_at(ui, heading, kHeadingRow, kHeadingColumn, ui.attrs.normal_attr);
}

// Step 2: the field list and the pointer. Returns 0 when the user cancels.
int point_at_search_field(UiState& ui, const DatabaseDefinition& definition,
                          const FieldListPainter& show_field_list, int level, int item) {
  show_field_list(ui, definition);
  show_heading(ui, level, item);
  if (is_print(ui)) {
    show_at(ui, select_text::kSelectSearchFieldPrint, kFieldPromptRow, kFieldPromptColumnPrint,
            ui.attrs.normal_attr);
  } else {
    show_at(ui, select_text::kSelectSearchFieldUtilities, kFieldPromptRow,
            kFieldPromptColumnUtilities, ui.attrs.normal_attr);
  }
  // The pointer starts at field 1. ENTER on a slot beyond fields_in_use is ignored and pointing
  // goes on from there.
  int field = 1;
  for (;;) {
    field = point_to_field(ui, field, kFieldSlots);
    if (ui.key.key_char == key_char::kEsc) return 0;
    if (ui.key.key_char == key_char::kEnter && field >= 1 &&
        field <= fields_in_use(definition)) {
      show_field_name_inverse(ui, definition, field);
      return field;
    }
  }
}

// Step 3: the "Search type" menu; 0 for Esc.
int choose_search_type(UiState& ui, int box) {
  draw_menu_box(ui, box);
  show_at(ui, select_text::kSearchType, kSearchTypeTitleRow, kSearchTypeTitleColumn,
          ui.attrs.title_attr);
  draw_menu_items(ui, box);
  const int choice = run_menu_bar(ui, box);
  // Esc, or any result outside the box's items, becomes 0.
  return choice >= 1 && choice <= menu_box(ui, box).item_count ? choice : 0;
}

// Step 5: the value, upper-cased by the caller's preparation.
std::string enter_search_value(UiState& ui, const FieldDefinition& field) {
  const std::string prompt =
      is_print(ui) ? select_text::kSearchForPrint : select_text::kSearchForUtilities;
  for (;;) {
    clear_lines(ui, kValueRow);
    show_at(ui, prompt, kValueRow, 1, ui.attrs.normal_attr);
    // The editor starts right after the prompt.
    set_cursor(ui.console, kValueRow, 1 + static_cast<int>(prompt.size()));
    // Esc ends the editor as ENTER does: both accept.
    const TypedLine typed = input_text(ui, std::clamp<int>(field.length, 1, kMaxValueWidth));
    // The utilities program asks again for an empty value; the print program takes it.
    if (!typed.text.empty() || is_print(ui)) return typed.text;
  }
}

// Step 6: the continuation menu, shrunk to what remains; returns its hot key.
char choose_continuation(UiState& ui, const SearchBoxes& boxes, int level, int item) {
  const bool more_items = item < kItemsPerLevel;
  const bool more_levels = level < kSearchLevels - 1;
  // At item 8 AND is not offered, and at level 4 OR is not: level 4, item 8 gets the box with Done
  // only.
  const int box = more_items && more_levels ? boxes.continue_and_or
                  : more_items              ? boxes.continue_and
                  : more_levels             ? boxes.continue_or
                                            : boxes.continue_done;
  draw_menu_box(ui, box);
  draw_menu_items(ui, box);
  const int choice = run_menu_bar(ui, box);
  const std::string& keys = menu_box(ui, box).hot_keys;
  // A choice that has no hot key is treated as Esc.
  if (choice < 1 || choice > static_cast<int>(keys.size())) return key_char::kEsc;
  return keys[static_cast<std::size_t>(choice - 1)];
}

}  // namespace

SearchOutcome enter_criteria(UiState& ui, const DatabaseDefinition& definition,
                             SearchCriteria& criteria, const FieldListPainter& show_field_list) {
  const SearchBoxes& boxes = is_print(ui) ? kPrintBoxes : kUtilitiesBoxes;
  clear_criteria(criteria);
  int level = 0;
  int item = 1;
  int search_type = 0;
  EntryStep step = EntryStep::kPointField;
  for (;;) {
    // Fetched again on every pass, because AND and OR change level and item.
    SearchCriterion& criterion = slot(criteria, slot_number(level, item));
    switch (step) {
      case EntryStep::kPointField: {
        criterion.negate = 0;
        // The slot counts as empty until a value is set, so if the dialog is cancelled or left at
        // this slot, record_selected ends the level here.
        criterion.comparison = ComparisonCode::kEmpty;
        const int field = point_at_search_field(ui, definition, show_field_list, level, item);
        if (field == 0) {
          clear_criteria(criteria);
          return SearchOutcome::kCancelled;
        }
        criterion.field = static_cast<std::int16_t>(field);
        step = EntryStep::kSearchType;
        break;
      }
      case EntryStep::kSearchType:
        search_type = choose_search_type(ui, boxes.search_type);
        // Esc at the search type goes back to the pointer for the same slot.
        step = search_type == 0 ? EntryStep::kPointField : EntryStep::kValue;
        break;
      case EntryStep::kValue: {
        // The pointer step only returns fields from 1 to fields_in_use.
        const FieldDefinition& field =
            definition.fields[static_cast<std::size_t>(criterion.field - 1)];
        set_criterion(criterion, static_cast<SearchType>(search_type), field,
                      enter_search_value(ui, field));
        step = EntryStep::kContinue;
        break;
      }
      case EntryStep::kContinue:
        switch (choose_continuation(ui, boxes, level, item)) {
          case kDoneKey:
            // highest_level is set only by Done. AND and OR advance without bounds checks, because
            // choose_continuation offers them only while a further item or level exists.
            criteria.highest_level = level;
            return SearchOutcome::kDone;
          case kAndKey:
            ++item;
            step = EntryStep::kPointField;
            break;
          case kOrKey:
            ++level;
            item = 1;
            step = EntryStep::kPointField;
            break;
          default:  // Esc=cancel: the search type of the same slot again
            // The slot keeps the comparison just stored; choosing a type again overwrites it, and
            // Esc there resets it at the pointer.
            step = EntryStep::kSearchType;
            break;
        }
        break;
    }
  }
}

}  // namespace qv
