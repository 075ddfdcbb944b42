/*
 * Puts the same issue texts into several combo boxes in one insertion each, then chooses a default
 * range that ends at the last issue.
 */
#include "analysis/qt/issue_lists.h"

#include <QStringList>

#include "analysis/shape_trend.h"
#include "core/app_context.h"
#include "platform/qt/controls.h"

namespace tesmira {

void replace_items(std::initializer_list<combo_box*> lists, const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& s : items) list.append(QString::fromStdString(s));
  for (combo_box* c : lists) {
    c->clear();
    c->addItems(list);
  }
}

void fill_issue_lists(app_context& ctx, combo_box* from, combo_box* to) {
  const std::vector<std::string> items = issue_items(ctx);
  replace_items({from, to}, items);
  // An empty history has no item to choose; the last index would come out as -1.
  if (items.empty()) return;
  from->set_item_index(default_first_item(static_cast<int>(items.size())));
  to->set_item_index(static_cast<int>(items.size()) - 1);
}

}  // namespace tesmira
