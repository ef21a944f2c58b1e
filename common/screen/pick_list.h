// A multi-column pick list: equal-width texts shown column by column, one item highlighted,
// moved with the arrow keys. The caller decides what the ending key means and calls again
// with code 3 to go on where the list was left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace qv {

// Code that resumes a list at the page and item it was left on.
inline constexpr int kResumePickList = 3;

struct PickList {
  // Layout: `rows` items a column, `columns` columns a page, `gap` blanks between columns,
  // from (top_row, left_column).
  std::uint8_t normal_attr = 0x07;
  std::uint8_t highlight_attr = 0x70;
  int rows = 1;
  int columns = 1;
  int gap = 0;
  int top_row = 1;
  int left_column = 1;

  // In and out.
  int current = 1;  // in: the item to show; out: the item current when the list ended
  int count = 0;    // in: the number of texts; out: the item current when the list ended
  int code = 0;     // in: kResumePickList to resume; out: the ending character code, or minus
                    // the scan code of an extended key
  int first_shown = 1;  // first item of the page; with kResumePickList current and this are
                        // taken as the last call left them
};

// Shows texts[0 .. count-1] (the width of the first text is used for all) with the current
// item in highlight_attr and moves with Down, Up, Right and Left (a page moves by one column)
// until another key, which ends the list. Keys are read without the macro intercepts.
void pick_from_list(Console& console, const std::vector<std::string>& texts, PickList& list);

}  // namespace qv
