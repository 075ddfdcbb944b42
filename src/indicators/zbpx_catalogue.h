#pragma once
// The indicator-management page's own catalogue: nine lists of an indicator
// key or ready-made formula, blanks and its display name (663 items), kept
// apart from the formula-input dialog's lists. The names are fixed texts and
// do not follow the lottery kind. The derived lists apply one template to a
// common sequence of base indicators, so they are built, not written out.

#include <string>
#include <utility>
#include <vector>

namespace tesmira {

struct zbpx_tab {
  std::string caption;    // the tab's caption
  std::string list_name;  // object name of its list box
  std::vector<std::string> items;
};

// The nine catalogue tabs in their order (常规系列 .. 蓝号系列).
const std::vector<zbpx_tab>& zbpx_catalogue();

// One item: the key, four blanks, the name.
std::string zbpx_item(const std::string& key, const std::string& name);

// A list item (or a saved line) split at its first blank: the key or formula
// before it and the rest trimmed at both ends; a text without a blank is all
// key with an empty name.
std::pair<std::string, std::string> split_catalogue_item(const std::string& item);

}  // namespace tesmira
