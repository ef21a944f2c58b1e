// Reading the custom menu file.
#include "common/config/custom_menu_file.h"

#include <cmath>
#include <sstream>

#include "common/toolbox/toolbox.h"
#include "platform/files.h"
#include "platform/video.h"

namespace qv {

namespace {

constexpr std::size_t kMostScriptKeys = 15;  // the keyboard buffer's keystrokes
constexpr int kSmallestBoxWidth = 3;        // two frame lines and one cell of item
constexpr double kNoNumber = 1e9;           // further off than any menu can be

// A number as read from the file: decimal, rounded; a huge one stays out of every range.
int file_number(std::string_view text) {
  const double value = leading_decimal(text);
  if (value >= kNoNumber) return static_cast<int>(kNoNumber);
  if (value <= -kNoNumber) return -static_cast<int>(kNoNumber);
  return static_cast<int>(std::lround(value));
}

// The numbers of a line, separated by commas or blanks; missing ones are 0.
std::vector<int> numbers_of_line(std::string line, std::size_t count) {
  for (char& c : line)
    if (c == ',') c = ' ';
  std::istringstream words(line);
  std::vector<int> numbers;
  std::string word;
  while (numbers.size() < count && words >> word) numbers.push_back(file_number(word));
  numbers.resize(count, 0);
  return numbers;
}

std::string converted_script(const std::string& line) {
  std::string script = line;
  for (char& c : script) {
    if (c == '#') c = '\x1B';
    else if (c == '+') c = '\0';
    else if (c == '*') c = '\r';
  }
  return script;
}

// Keystrokes of a converted script: character 0 and the character after it make one.
std::size_t script_keys(const std::string& script) {
  std::size_t keys = 0;
  for (std::size_t i = 0; i < script.size(); ++i, ++keys)
    if (script[i] == '\0') ++i;
  return keys;
}

}  // namespace

std::optional<CustomMenu> parse_custom_menu_file(const std::string& bytes) {
  const std::vector<std::string> lines = split_text_lines(bytes);
  auto line = [&lines](std::size_t number) {
    return number <= lines.size() ? lines[number - 1] : std::string();
  };

  const std::vector<int> head = numbers_of_line(line(1), 5);
  const int count = head[0];
  CustomMenu menu{.row = head[1], .column = head[2], .width = head[3], .title_column = head[4]};
  if (count < 1 || count > kMostCustomMenuItems) return std::nullopt;
  // The box, count + 2 rows high, and its title on the 80 x 25 screen.
  if (menu.row < 1 || menu.row + count + 1 > kScreenRows || menu.column < 1 ||
      menu.width < kSmallestBoxWidth || menu.column + menu.width - 1 > kScreenColumns)
    return std::nullopt;

  menu.hot_keys = upper_cased(line(2)).substr(0, static_cast<std::size_t>(count));
  menu.title = line(3);
  if (menu.title_column < 0 ||
      (menu.title_column > 0 &&
       menu.title_column + static_cast<int>(menu.title.size()) - 1 > kScreenColumns))
    return std::nullopt;

  for (int i = 1; i <= count; ++i) {
    const std::size_t first = 3 * static_cast<std::size_t>(i) + 1;
    CustomMenuItem item{.text = line(first), .script = converted_script(line(first + 1)),
                        .target = file_number(line(first + 2))};
    if (script_keys(item.script) > kMostScriptKeys) return std::nullopt;
    menu.items.push_back(std::move(item));
  }
  return menu;
}

std::optional<CustomMenu> read_custom_menu_file(const std::string& dos_name) {
  return parse_custom_menu_file(read_whole_file(dos_name));
}

}  // namespace qv
