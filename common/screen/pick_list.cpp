/*
 * Shows a list of texts as a grid filled column by column and lets the arrow keys move a highlight
 * until another key ends it. Each loop draws the whole page, reads one key and moves the current
 * item. When that item leaves the page, the page shifts by one column. The final item, first item
 * shown and ending code are written back to the PickList, so a call with kResumePickList can
 * reopen the same page.
 */
#include "common/screen/pick_list.h"

#include <algorithm>

#include "common/screen/primitives.h"

namespace qv {

namespace {

struct Page {
  int rows;
  int columns;
  int gap;
  int width;  // of every item: the first text's
  int count;
  int size() const { return rows * columns; }
};

void draw_page(Console& console, const std::vector<std::string>& texts, const PickList& list,
               const Page& page, int first, int current) {
  for (int slot = 0; slot < page.size(); ++slot) {
    int item = first + slot;
    // Slots fill column by column: with 5 rows, slot 7 is row top_row + 2 in the second column.
    int row = list.top_row + slot % page.rows;
    int column = list.left_column + (slot / page.rows) * (page.width + page.gap);
    // Slots past the last item are written as blanks, so texts left from a longer page are wiped.
    std::string text(static_cast<std::size_t>(page.width), ' ');
    std::uint8_t attr = list.normal_attr;
    if (item <= page.count) {
      text = texts[static_cast<std::size_t>(item - 1)];
      text.resize(static_cast<std::size_t>(page.width), ' ');
      if (item == current) attr = list.highlight_attr;
    }
    put_text(console, text, row, column, attr);
  }
}

}  // namespace

void pick_from_list(Console& console, const std::vector<std::string>& texts, PickList& list) {
  // Rows and columns are at least 1, so a page always has a size and the modulo below cannot
  // divide by zero; count is kept within the number of texts.
  Page page{.rows = std::max(list.rows, 1),
            .columns = std::max(list.columns, 1),
            .gap = std::max(list.gap, 0),
            .width = texts.empty() ? 0 : static_cast<int>(texts.front().size()),
            .count = std::clamp(list.count, 0, static_cast<int>(texts.size()))};

  int current = 0;  // no item when the list is empty
  int first = 1;
  if (page.count > 0) {
    current = std::clamp(list.current, 1, page.count);
    first = list.first_shown;
    bool resume = list.code == kResumePickList && first >= 1 && current >= first &&
                  current < first + page.size();
    // Unless a resume still shows the current item, the page starts at the page boundary before
    // it: with 10 slots and item 23, first is 23 - 22 % 10 = 21.
    if (!resume) first = current - (current - 1) % page.size();
  }

  int code = 0;
  while (code == 0) {
    draw_page(console, texts, list, page, first, current);
    KeyCode key = take_key(console);
    if (!key.extended()) {  // any ordinary key ends the list
      code = key.ch;
      break;
    }
    // An empty list ignores arrows and ends on any other extended key.
    if (page.count == 0) {
      bool arrow = key.scan == scan::kDown || key.scan == scan::kUp ||
                   key.scan == scan::kRight || key.scan == scan::kLeft;
      if (!arrow) code = -key.scan;
      continue;
    }
    switch (key.scan) {
      case scan::kDown:
        if (current < page.count) ++current;
        break;
      case scan::kUp:
        if (current > 1) --current;
        break;
      case scan::kRight:
        // Right jumps one column ahead and stops at the last item.
        current = std::min(current + page.rows, page.count);
        break;
      case scan::kLeft:
        if (current > page.rows) {
          current -= page.rows;
        } else {
          // Left from the first column goes to item 1 and back to the first page.
          current = 1;
          first = 1;
        }
        break;
      default:
        code = -key.scan;
        break;
    }
    // A move off the page moves the page by one column.
    if (current >= first + page.size()) first += page.rows;
    if (current < first) first = std::max(first - page.rows, 1);
  }

  list.current = current;
  // count is overwritten with the final item, as the header states for its out value.
  list.count = current;
  list.first_shown = first;
  list.code = code;
}

}  // namespace qv
