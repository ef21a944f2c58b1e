// Reorganize without the dialogue: the new definition and the copy of a save.
#include "utilities/maintenance/reorganize.h"

#include "common/database/appended_records.h"
#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "common/database/new_database_files.h"
#include "common/database/record_layout.h"
#include "common/database/screen_text_file.h"
#include "platform/files.h"

namespace qv {

namespace {

// The files a reorganized database is built of, and the companions copied from the source.
const std::vector<std::string> kBuiltSuffixes = {".QV", "A", "X", "V", "Y", "Z", "1", "2", "3",
                                                 "4",   "5", "6", "7", "8", "9"};
// These are the suffixes from Y onward in kBuiltSuffixes. The other built files (.QV, A, X and V)
// are not copied from the source.
constexpr std::string_view kCopiedCompanions = "YZ123456789";

}  // namespace

DatabaseDefinition reorganized_definition(const DatabaseDefinition& source,
                                          const std::vector<int>& field_list) {
  DatabaseDefinition definition;
  definition.data_keys = source.data_keys;
  // n counts the new fields. Entries that would go past kFieldSlots, or that name no source field,
  // are skipped; for example, {1, 0, 3} gives two fields, source 1 and source 3.
  int n = 0;
  for (const int kept : field_list) {
    if (n == kFieldSlots || kept < 1 || kept > kFieldSlots) continue;
    FieldDefinition field = source.fields[static_cast<std::size_t>(kept - 1)];
    field.lookup_source = 0;
    field.lookup_target = 0;
    field.calculation_slot = 0;
    field.factor = 0;
    definition.fields[static_cast<std::size_t>(n++)] = field;
  }
  // Only the first entry decides this: {1, 5} brings the label design along, while {5, 1} does
  // not.
  if (!field_list.empty() && field_list.front() == 1) definition.label_design = source.label_design;
  // The count comes from n, the number of fields actually placed, not from field_list's size.
  definition.field_count = static_cast<std::int16_t>(n);
  update_derived_values(definition);
  return definition;
}

int copy_reorganized_database(UiState& ui, const ReorganizeSource& source,
                              const DatabaseDefinition& definition, const std::string& screen_text,
                              const std::string& target, RecordChoice choice,
                              const SearchCriteria& criteria, const std::vector<int>& order) {
  // The source layout is used to read fields out of each old record, and the new layout to place
  // them in the new one.
  const RecordLayout source_layout = record_layout_of(source.definition);
  const RecordLayout new_layout = record_layout_of(definition);
  // files records the staged names, so the catch below can discard everything built so far if any
  // step fails.
  NewDatabaseFiles files;
  int copied = 0;
  try {
    const std::string base = staged_base(files, target, kBuiltSuffixes);
    create_empty_data_file(data_file_name(base), new_layout.record_length);
    create_index_with_header(key_index_file_name(base), new_index_header_record());
    {
      DataFile source_data = open_data_file(data_file_name(source.base), source_layout, true);
      DataFile new_data = open_data_file(data_file_name(base), new_layout);
      KeyIndex index = open_key_index(key_index_file_name(base));
      AppendedRecords block{.keys_later = true};
      read_all_records(source_data, source.record_count);
      copied = export_records(
          ui, source_data, source.record_count, choice, criteria, order,
          [&](const std::string& record) {
            // Each new record starts as all blanks, so a new field with no valid source field
            // stays blank.
            new_data.record.assign(static_cast<std::size_t>(new_layout.record_length), ' ');
            // i walks the new fields and field_list together. A field_list entry outside the
            // source layout leaves that new field blank.
            for (std::size_t i = 0; i < new_layout.fields.size() && i < source.field_list.size();
                 ++i) {
              const int kept = source.field_list[i];
              if (kept < 1 || kept > static_cast<int>(source_layout.fields.size())) continue;
              store_left(new_data.record, new_layout.fields[i],
                         field_text(record, source_layout.fields[static_cast<std::size_t>(kept - 1)]));
            }
            append_record_bytes(new_data, index, block, new_data.record);
          });
      finish_appended_records(new_data, index, block);
      write_back_header(index);
    }
    DatabaseDefinition saved = definition;
    // The flag comes from the screen text, and the screen text file is written only when that flag
    // says the text is in use.
    saved.screen_text_flag = screen_text_flag_of(screen_text);
    write_definition_file(base, saved);
    if (saved.screen_text_flag == kScreenTextInUse) write_screen_text_file(base, screen_text);
    // Companions missing from the source are skipped; those present are copied with their file
    // times kept.
    for (const char letter : kCopiedCompanions) {
      if (file_exists(source.base + letter)) {
        copy_file_keeping_time(source.base + letter, base + letter);
      }
    }
    // The staged files are put in place only after every step succeeds, so until then the target
    // name is untouched.
    put_new_files_in_place(files);
  } catch (...) {
    discard_new_files(files);
    throw;
  }
  return copied;
}

}  // namespace qv
