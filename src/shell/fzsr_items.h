#pragma once
// The catalogues of the formula input dialog: eleven lists of "code, blanks,
// Chinese explanation" items. The derived lists wrap the base codes in a
// function or append an operator, so they are built from the base groups
// rather than written out. The saved custom indicators come from
// save/selfzb.txt, one whole line an item.

#include <optional>
#include <string>
#include <vector>

namespace tesmira {

struct fzsr_tab {
  std::string caption;    // the tab's caption
  std::string list_name;  // object name of its list box
  std::vector<std::string> items;
};

// The eleven tabs in their order; the saved-indicator tab (lb_save) is empty.
std::vector<fzsr_tab> fzsr_tabs();

// One item: the code, at least one blank, the explanation ("" for both gives
// the empty item).
std::string fzsr_item(const std::string& code, const std::string& explanation);

// What a double click inserts: the text before the first blank; an item
// without a blank gives nothing.
std::string fzsr_item_code(const std::string& item);
// The explanation of an item: the text after the code and its blanks ("" for
// an item without a blank).
std::string fzsr_item_explanation(const std::string& item);

// The path of the saved custom indicators under app_dir (which ends in '/').
std::string custom_indicator_path(const std::string& app_dir);

// Every line of the file, whole; nothing when the file does not exist.
// A file that exists but cannot be read raises io_error.
std::optional<std::vector<std::string>> read_custom_indicators(const std::string& app_dir);

}  // namespace tesmira
