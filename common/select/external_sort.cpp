// The external sort: entries, the in-memory sort, runs in SCR.Q_V and their merge into
// POINT.Q_V.
#include "common/select/external_sort.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/select/select_texts.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr int kPointerLength = 2;

// The progress window: rows 3-19 in the utilities program, 3-14 in the print program; the
// messages at column 20 and the counts at column 33.
constexpr int kWindowTop = 3;
constexpr int kWindowRowsUtilities = 15;
constexpr int kWindowRowsPrint = 10;
constexpr int kConfiguringRow = 4;
constexpr int kReadingRow = 7;
constexpr int kSortingRow = 9;
constexpr int kWritingRow = 11;
constexpr int kMessageColumn = 20;
constexpr int kCountColumn = 33;
constexpr int kCountWidth = 6;       // wide enough for 32767 and a blank after it
constexpr int kWindowInnerLeft = 11;  // dialog windows span columns 10-71
constexpr int kWindowInnerWidth = 60;

constexpr int kShowEvery = 256;  // records between two looks at the clock
// The real screen follows the progress window at most this often.
constexpr auto kPresentInterval = std::chrono::milliseconds(50);

// An entry as four numbers that compare as its 30 bytes do: bytes 1-8, 9-16, 17-24, and 25-30
// in the high 48 bits of the last (its low 16 bits are 0); in each the first byte is highest.
// Sorting these instead of the bytes turns a comparison into at most four of whole numbers.
struct SortItem {
  std::array<std::uint64_t, 4> words;
};

std::uint64_t big_endian_at(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

void store_big_endian(unsigned char* bytes, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  std::memcpy(bytes, &word, sizeof word);
}

// Without branches, for the merge, which uses the answer without branching either: which
// number decides is as hard to foresee as the answer itself.
bool item_less(const SortItem& a, const SortItem& b) {
  const std::array<std::uint64_t, 4>& x = a.words;
  const std::array<std::uint64_t, 4>& y = b.words;
  // Each comparison as 0 or 1, combined bit by bit so that none of them is skipped.
  const unsigned lt[4] = {x[0] < y[0], x[1] < y[1], x[2] < y[2], x[3] < y[3]};
  const unsigned eq[3] = {x[0] == y[0], x[1] == y[1], x[2] == y[2]};
  return (lt[0] | (eq[0] & (lt[1] | (eq[1] & (lt[2] | (eq[2] & lt[3])))))) != 0;
}

SortItem item_of(const SortEntry& entry) {
  static_assert(kSortEntryLength == 30);
  const unsigned char* bytes = entry.data();
  return {{big_endian_at(bytes), big_endian_at(bytes + 8), big_endian_at(bytes + 16),
           big_endian_at(bytes + 22) << 16}};
}

SortEntry entry_of(const SortItem& item) {
  SortEntry entry;
  // Bytes 23-30 first: the third number then writes bytes 23 and 24 over their zeros.
  store_big_endian(entry.data() + 22, item.words[3] >> 16);
  store_big_endian(entry.data() + 16, item.words[2]);
  store_big_endian(entry.data() + 8, item.words[1]);
  store_big_endian(entry.data(), item.words[0]);
  return entry;
}

// Bytes 29-30 sit in bits 31-24 and 23-16 of the last number.
int record_number_of(const SortItem& item) {
  return static_cast<int>(((item.words[3] >> 24) & 0xFF) | ((item.words[3] >> 8) & 0xFF00));
}

// The same with a branch for each number: cheaper inside std::sort, which branches on the
// answer anyway.
bool item_less_early(const SortItem& a, const SortItem& b) {
  if (a.words[0] != b.words[0]) return a.words[0] < b.words[0];
  if (a.words[1] != b.words[1]) return a.words[1] < b.words[1];
  if (a.words[2] != b.words[2]) return a.words[2] < b.words[2];
  return a.words[3] < b.words[3];
}

void sort_items(SortItem* items, int count) { std::sort(items, items + count, item_less_early); }

constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes with the letters a-z among the bytes whose bit 7 is set in `letters` upper-cased.
std::uint64_t upper_cased_word(std::uint64_t word, std::uint64_t letters) {
  constexpr std::uint64_t kToA = 0x1F1F1F1F1F1F1F1Full;    // 0x80 - 'a' in every byte
  constexpr std::uint64_t kPastZ = 0x0505050505050505ull;  // 0x80 - ('z' + 1)
  // Bit 7 of a byte of `lower` is set when the byte is 'a' to 'z': its low seven bits reach
  // 'a' and not past 'z', and its own bit 7 is clear. No sum carries into the next byte.
  const std::uint64_t low = word & kLowSeven;
  const std::uint64_t lower = (low + kToA) & ~(low + kPastZ) & ~word & letters;
  return word ^ (lower >> 2);  // bit 5, 0x20: lower case to upper case
}

// A key field's bytes upper-cased (a-z) and, for a descending key, taken exclusive-or 255:
// eight bytes at a time, then the rest one by one.
void prepare_key_bytes(unsigned char* bytes, int count, bool descending) {
  const std::uint64_t flip = descending ? ~std::uint64_t{0} : 0;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    word = upper_cased_word(word, kHighBits) ^ flip;
    std::memcpy(bytes + i, &word, sizeof word);
  }
  for (; i < count; ++i) {
    const unsigned c = bytes[i];
    const unsigned upper = c - ((static_cast<unsigned char>(c - 'a') < 26 ? 1u : 0u) << 5);
    bytes[i] = static_cast<unsigned char>(upper ^ static_cast<unsigned>(flip & 0xFF));
  }
}

// When the progress window last went to the real screen.
struct ScreenPace {
  std::chrono::steady_clock::time_point last_present{};

  bool due() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_present < kPresentInterval) return false;
    last_present = now;
    return true;
  }
};

// A count on the progress window. Every few hundred records the clock is looked at, and the
// real screen follows when its last showing is long enough ago: the count is written then,
// and at the last count of the step.
void show_count(UiState& ui, ScreenPace& pace, int row, int count, int last) {
  const bool shown = count % kShowEvery == 0 && pace.due();
  if (!shown && count != last) return;
  std::string text = std::to_string(count);
  text.resize(kCountWidth, ' ');
  show_at(ui, text, row, kCountColumn, ui.attrs.normal_attr);
  if (shown) present(ui.console);
}

void clear_window_row(UiState& ui, int row) {
  show_at(ui, std::string(kWindowInnerWidth, ' '), row, kWindowInnerLeft, ui.attrs.normal_attr);
}

void open_progress_window(UiState& ui) {
  clear_screen(ui);
  open_dialog_window(ui, kWindowTop,
                     ui.program == ProgramKind::kPrint ? kWindowRowsPrint : kWindowRowsUtilities);
  show_at(ui, select_text::kConfiguring, kConfiguringRow, kMessageColumn, ui.attrs.normal_attr);
}

void put_pointer(std::string& bytes, int record_number) {
  bytes.push_back(static_cast<char>(record_number & 0xFF));
  bytes.push_back(static_cast<char>((record_number >> 8) & 0xFF));
}

// A sort file created (or emptied) for this sort. A signal that ends the program before
// delete_sort_files removes it too.
File open_sort_file(const std::string& name) {
  File file = File::open(name, FileMode::kCreate);
  register_transient_file(name);
  return file;
}

// The print program's write of record N, which gives a file its full size from the start.
void write_last_record(File& file, int record_count, int record_length) {
  if (record_count < 1) throw QvError(error::kBadRecordNumber);
  const std::string filler(static_cast<std::size_t>(record_length), ' ');
  file.write_at(static_cast<std::uint64_t>(record_count - 1) * record_length, filler.data(),
                filler.size());
}

// How the entries of one sort are built from records of one size, worked out once for all
// of them: the key fields to prepare in the record and the copies from it into the entry, and
// which bytes of the entry those copies leave to upper-case and to take exclusive-or 255.
struct EntryRecipe {
  struct Prepare {
    int begin = 0;
    int count = 0;
    bool descending = false;
  };
  struct Copy {
    int from = 0;  // in the record
    int to = 0;    // in the entry
    int count = 0;
  };
  std::array<Prepare, kMaxSortKeys> prepares{};
  int prepare_count = 0;
  std::array<Copy, kMaxSortKeys> copies{};
  int copy_count = 0;
  // Over the entry and two bytes more, in the order of its bytes in memory: 0x80 in a byte
  // copied from a key field, 0xFF in one copied from a field that is taken exclusive-or 255.
  std::array<std::uint64_t, 4> letters{};
  std::array<std::uint64_t, 4> flips{};
};

EntryRecipe entry_recipe(const SortPlan& plan, const RecordLayout& layout,
                         std::size_t record_size) {
  // A plan has at most three keys (the print program's; the utilities program's one).
  const std::size_t keys = std::min<std::size_t>(plan.keys.size(), kMaxSortKeys);
  auto bytes_of = [&](const SortKey& key) {
    const FieldView& view = layout.fields[static_cast<std::size_t>(key.field - 1)];
    const int end = std::min<int>(view.offset + view.width, static_cast<int>(record_size));
    return std::pair<int, int>(std::min<int>(view.offset, end), end);
  };
  EntryRecipe recipe;
  // Only the key fields reach the entry, so only they are upper-cased (and a field that is
  // two keys at once only once). Such a field is taken exclusive-or 255 once, when its first
  // key is descending: the first key's direction decides, and two descending keys on it do
  // not cancel out into an ascending order. Both in one pass over the field's bytes.
  std::array<bool, kMaxSortKeys> flipped{};  // by key: its field's first key is descending
  for (std::size_t j = 0; j < keys; ++j) {
    std::size_t first = j;
    for (std::size_t i = 0; i < j && first == j; ++i) {
      if (plan.keys[i].field == plan.keys[j].field) first = i;
    }
    flipped[j] = plan.keys[first].descending;
    if (first != j) continue;
    const auto [begin, end] = bytes_of(plan.keys[j]);
    recipe.prepares[static_cast<std::size_t>(recipe.prepare_count++)] = {begin, end - begin,
                                                                          plan.keys[j].descending};
  }
  std::array<std::uint8_t, 32> letters{};
  std::array<std::uint8_t, 32> flips{};
  auto add_copy = [&](int from, int to, int count, bool flip) {
    recipe.copies[static_cast<std::size_t>(recipe.copy_count++)] = {from, to, count};
    // A later copy overwrites an earlier one, and its bytes come from its own field.
    for (int at = to; at < to + count; ++at) {
      letters[static_cast<std::size_t>(at)] = 0x80;
      flips[static_cast<std::size_t>(at)] = flip ? 0xFF : 0;
    }
  };
  if (plan.program == ProgramKind::kPrint) {
    int start = 0;  // 0-based byte of the entry where the key begins
    for (std::size_t j = 0; j < keys; ++j) {
      const auto [begin, end] = bytes_of(plan.keys[j]);
      const int count = std::min(end - begin, kSortEntryLength - start);
      if (count > 0) add_copy(begin, start, count, flipped[j]);
      start += plan.allotment[j];
    }
  } else if (keys > 0) {
    const auto [begin, end] = bytes_of(plan.keys[0]);
    const int count = std::min(end - begin, kSortKeyAreaLength);
    if (count > 0) add_copy(begin, 0, count, flipped[0]);
  }
  std::memcpy(recipe.letters.data(), letters.data(), sizeof recipe.letters);
  std::memcpy(recipe.flips.data(), flips.data(), sizeof recipe.flips);
  return recipe;
}

// The record's key fields as its entry has them: upper-cased, descending ones exclusive-or 255.
void prepare_record_keys(const EntryRecipe& recipe, std::string& record) {
  auto* bytes = reinterpret_cast<unsigned char*>(record.data());
  for (int k = 0; k < recipe.prepare_count; ++k) {
    const EntryRecipe::Prepare& prepare = recipe.prepares[static_cast<std::size_t>(k)];
    prepare_key_bytes(bytes + prepare.begin, prepare.count, prepare.descending);
  }
}

// The entry of a record, straight from its bytes, which stay as they are: the key bytes are
// copied first and then upper-cased and flipped in the entry, eight at a time.
SortItem item_by_recipe(const EntryRecipe& recipe, const char* record, int record_number,
                        int run_number) {
  std::array<unsigned char, 32> image;
  image.fill(' ');
  for (int k = 0; k < recipe.copy_count; ++k) {
    const EntryRecipe::Copy& copy = recipe.copies[static_cast<std::size_t>(k)];
    std::memcpy(image.data() + copy.to, record + copy.from, static_cast<std::size_t>(copy.count));
  }
  for (std::size_t w = 0; w < 4; ++w) {
    std::uint64_t word;
    std::memcpy(&word, image.data() + 8 * w, sizeof word);
    word = upper_cased_word(word, recipe.letters[w]) ^ recipe.flips[w];
    std::memcpy(image.data() + 8 * w, &word, sizeof word);
  }
  if (run_number > 0) image[kRunNumberByte - 1] = static_cast<std::uint8_t>(run_number);
  image[28] = static_cast<std::uint8_t>(record_number & 0xFF);
  image[29] = static_cast<std::uint8_t>((record_number >> 8) & 0xFF);
  image[30] = 0;
  image[31] = 0;
  return {{big_endian_at(image.data()), big_endian_at(image.data() + 8),
           big_endian_at(image.data() + 16), big_endian_at(image.data() + 24)}};
}

// Reads records first .. first + count - 1 and builds their entries into items[0 ..], as
// build_sort_entry does. The record buffer ends as reading each record into it would leave it:
// the last record, its key fields prepared.
void read_run(UiState& ui, ScreenPace& pace, DataFile& data, const EntryRecipe& recipe,
              int first, int count, int run_number, SortItem* items) {
  show_at(ui, select_text::kReading, kReadingRow, kMessageColumn, ui.attrs.normal_attr);
  for (int i = 0; i < count; ++i) {
    const int r = first + i;
    show_count(ui, pace, kReadingRow, r, first + count - 1);
    // record_length bytes, the key fields within them
    items[i] = item_by_recipe(recipe, read_record_in_block(data, r), r, run_number);
  }
  if (count > 0) {
    read_record(data, first + count - 1);
    prepare_record_keys(recipe, data.record);
  }
}

// A sorted run written in place to the scratch file, as 30-byte entries.
void write_run(File& scratch, int first_position, const SortItem* items, int count,
               std::string& bytes) {
  bytes.resize(static_cast<std::size_t>(count) * kSortEntryLength);
  for (int i = 0; i < count; ++i) {
    const SortEntry entry = entry_of(items[i]);
    std::memcpy(bytes.data() + static_cast<std::size_t>(i) * kSortEntryLength, entry.data(),
                kSortEntryLength);
  }
  scratch.write_at(static_cast<std::uint64_t>(first_position) * kSortEntryLength, bytes.data(),
                   bytes.size());
}

// The record numbers of the items, in their order, to the pointer file.
void write_pointers(File& pointers, const SortItem* items, int count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * kPointerLength);
  for (int i = 0; i < count; ++i) put_pointer(out, record_number_of(items[i]));
  if (!out.empty()) pointers.write_at(0, out.data(), out.size());
}

// The runs, sorted and written to the scratch file, are still in memory: they are merged from
// there instead of being read back. A tree of losers over the runs' heads gives the smallest
// head with one comparison per level; no two entries are equal, so the order is the one the
// entries have, whatever the method.
void merge_runs(UiState& ui, File& pointers, const std::vector<SortItem>& items) {
  clear_window_row(ui, kWritingRow);
  show_at(ui, select_text::kMerging, kWritingRow, kMessageColumn, ui.attrs.normal_attr);
  const std::size_t count = items.size();
  const std::size_t runs = (count + kSortRunLength - 1) / kSortRunLength;
  // Each run's head, copied to a small table that stays in the cache; a run that has ended
  // shows an item after every entry (an entry's last number has its low 16 bits 0).
  constexpr SortItem kAfterAll{{~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0},
                                ~std::uint64_t{0}}};
  std::vector<SortItem> head(runs);
  std::vector<const SortItem*> next(runs);  // the head's place in its run
  std::vector<const SortItem*> end(runs);
  for (std::size_t k = 0; k < runs; ++k) {
    next[k] = items.data() + k * kSortRunLength;
    end[k] = items.data() + std::min((k + 1) * kSortRunLength, count);
    head[k] = *next[k];
  }
  // Nodes 1 .. runs - 1 hold the run that lost there; the runs are the leaves runs .. 2 runs - 1,
  // node i the parent of 2i and 2i + 1.
  std::vector<std::size_t> loser(runs);
  std::vector<std::size_t> winner(2 * runs);
  for (std::size_t k = 0; k < runs; ++k) winner[runs + k] = k;
  for (std::size_t node = runs - 1; node >= 1; --node) {
    const std::size_t left = winner[2 * node];
    const std::size_t right = winner[2 * node + 1];
    const bool right_first = item_less(head[right], head[left]);
    winner[node] = right_first ? right : left;
    loser[node] = right_first ? left : right;
  }
  std::size_t first = winner[1];

  std::string out;
  out.reserve(count * kPointerLength);
  for (std::size_t position = 0; position < count; ++position) {
    put_pointer(out, record_number_of(head[first]));
    head[first] = ++next[first] == end[first] ? kAfterAll : *next[first];
    // The runs are read from 64 places at once, too many for the processor to see coming:
    // each run's next lines are asked for ahead of their turn.
    constexpr std::ptrdiff_t kAhead = 8;  // items: two lines of 64 bytes
    if (end[first] - next[first] > kAhead) __builtin_prefetch(next[first] + kAhead);
    // Up the tree, the run that comes first going on at each node: exchanged by arithmetic,
    // not by a branch, which would be mistaken half of the time.
    for (std::size_t node = (first + runs) / 2; node >= 1; node /= 2) {
      const std::size_t held = loser[node];
      const auto held_first = static_cast<std::size_t>(item_less(head[held], head[first]));
      const std::size_t exchange = (held ^ first) & (std::size_t{0} - held_first);
      loser[node] = held ^ exchange;
      first ^= exchange;
    }
  }
  pointers.write_at(0, out.data(), out.size());
}

}  // namespace

SortKey sort_key_from_signed(int signed_field) {
  return SortKey{.field = signed_field < 0 ? -signed_field : signed_field,
                 .descending = signed_field < 0};
}

std::array<int, kMaxSortKeys> allot_key_bytes(const std::vector<int>& key_lengths) {
  std::array<int, kMaxSortKeys> widths{};
  const std::size_t count = std::min<std::size_t>(key_lengths.size(), kMaxSortKeys);
  for (std::size_t i = 0; i < count; ++i) widths[i] = std::max(key_lengths[i], 0);

  std::array<int, kMaxSortKeys> share{};
  switch (count) {
    case 0: return share;
    case 1: share = {27, 0, 0}; break;
    case 2: share = {13, 14, 0}; break;  // 27 / 2 rounded half to even is 14
    default: share = {9, 9, 9}; break;
  }
  for (std::size_t i = 0; i < kMaxSortKeys; ++i) share[i] = std::min(share[i], widths[i]);
  auto total = [&] { return share[0] + share[1] + share[2]; };
  for (;;) {
    bool grown = false;
    for (std::size_t i = 0; i < kMaxSortKeys; ++i) {
      if (total() < kSortKeyAreaLength && widths[i] > share[i]) {
        ++share[i];
        grown = true;
      }
    }
    if (!grown || total() >= kSortKeyAreaLength) break;
  }
  return share;
}

SortPlan make_sort_plan(ProgramKind program, const std::vector<SortKey>& keys,
                        const RecordLayout& layout) {
  SortPlan plan;
  plan.program = program;
  const std::size_t wanted = program == ProgramKind::kPrint ? kMaxSortKeys : 1;
  std::vector<int> lengths;
  for (const SortKey& key : keys) {
    if (plan.keys.size() == wanted) break;
    if (key.field < 1 || key.field > static_cast<int>(layout.fields.size())) continue;
    plan.keys.push_back(key);
    lengths.push_back(layout.fields[static_cast<std::size_t>(key.field - 1)].width);
  }
  if (program == ProgramKind::kUtilities) {
    for (SortKey& key : plan.keys) key.descending = false;  // one ascending key
  }
  plan.allotment = allot_key_bytes(lengths);
  return plan;
}

SortEntry build_sort_entry(const SortPlan& plan, const RecordLayout& layout, std::string& record,
                           int record_number, int run_number) {
  const EntryRecipe recipe = entry_recipe(plan, layout, record.size());
  const SortEntry entry =
      entry_of(item_by_recipe(recipe, record.data(), record_number, run_number));
  prepare_record_keys(recipe, record);
  return entry;
}

int record_number_of(const SortEntry& entry) { return entry[28] | (entry[29] << 8); }

void sort_entries(SortEntry* entries, int count) {
  std::vector<SortItem> items(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) items[static_cast<std::size_t>(i)] = item_of(entries[i]);
  sort_items(items.data(), count);
  for (int i = 0; i < count; ++i) entries[i] = entry_of(items[static_cast<std::size_t>(i)]);
}

std::string pointer_file_name(const std::string& temp_folder) {
  return temp_folder + select_text::kPointerFile;
}

std::string scratch_file_name(const std::string& temp_folder) {
  return temp_folder + select_text::kScratchFile;
}

void sort_records(UiState& ui, DataFile& data, int record_count, const std::vector<SortKey>& keys,
                  const std::string& temp_folder) {
  const bool print = ui.program == ProgramKind::kPrint;
  const SortPlan plan = make_sort_plan(ui.program, keys, data.layout);
  const EntryRecipe recipe =
      entry_recipe(plan, data.layout, static_cast<std::size_t>(data.layout.record_length));
  const int n = std::max(record_count, 0);

  open_progress_window(ui);
  File pointers = open_sort_file(pointer_file_name(temp_folder));
  if (print) write_last_record(pointers, record_count, kPointerLength);
  std::vector<SortItem> items(static_cast<std::size_t>(n));
  ScreenPace pace;

  if (n <= kSortRunLength) {
    read_run(ui, pace, data, recipe, 1, n, 0, items.data());
    show_at(ui, select_text::kSorting, kSortingRow, kMessageColumn, ui.attrs.normal_attr);
    sort_items(items.data(), n);
    show_at(ui, select_text::kWriting, kWritingRow, kMessageColumn, ui.attrs.normal_attr);
    for (int i = 1; i <= n; ++i) show_count(ui, pace, kWritingRow, i, n);
    write_pointers(pointers, items.data(), n);
    return;
  }

  File scratch = open_sort_file(scratch_file_name(temp_folder));
  if (print) write_last_record(scratch, record_count, kSortEntryLength);
  std::string run_bytes;
  int run_number = 0;
  for (int r = 0; r < n;) {
    ++run_number;
    const int size = std::min(kSortRunLength, n - r);
    SortItem* run = items.data() + r;
    read_run(ui, pace, data, recipe, r + 1, size, run_number, run);
    clear_window_row(ui, kSortingRow);
    clear_window_row(ui, kWritingRow);
    show_at(ui, select_text::kSorting, kSortingRow, kMessageColumn, ui.attrs.normal_attr);
    sort_items(run, size);
    show_at(ui, select_text::kWriting, kWritingRow, kMessageColumn, ui.attrs.normal_attr);
    for (int i = 1; i <= size; ++i) show_count(ui, pace, kWritingRow, i, size);
    write_run(scratch, r, run, size, run_bytes);
    r += size;
  }
  merge_runs(ui, pointers, items);
}

std::vector<int> read_sort_pointers(const std::string& temp_folder, int record_count) {
  std::vector<int> numbers;
  if (record_count < 1) return numbers;
  File pointers = File::open(pointer_file_name(temp_folder), FileMode::kRead);
  std::string bytes(static_cast<std::size_t>(record_count) * kPointerLength, '\0');
  const std::size_t got = pointers.read_at(0, bytes.data(), bytes.size());
  if (got != bytes.size()) throw QvError(error::kInputPastEnd);
  numbers.reserve(static_cast<std::size_t>(record_count));
  for (std::size_t i = 0; i < bytes.size(); i += kPointerLength) {
    numbers.push_back(static_cast<std::uint8_t>(bytes[i]) |
                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  return numbers;
}

void delete_sort_files(const std::string& temp_folder) {
  for (const std::string& name : {pointer_file_name(temp_folder), scratch_file_name(temp_folder)}) {
    unregister_transient_file(name);
    if (file_exists(name)) delete_file(name);
  }
}

}  // namespace qv
