#include "analysis/qt/issue_lists.h"

#include <string>
#include <vector>

#include "analysis/shape_trend.h"
#include "core/app_context.h"
#include "platform/qt/controls.h"

namespace tesmira {

void fill_issue_lists(app_context& ctx, combo_box* from, combo_box* to) {
  const std::vector<std::string> items = issue_items(ctx);
  for (combo_box* c : {from, to}) {
    c->clear();
    for (const std::string& s : items) c->addItem(QString::fromStdString(s));
  }
  if (items.empty()) return;
  from->set_item_index(default_first_item(static_cast<int>(items.size())));
  to->set_item_index(static_cast<int>(items.size()) - 1);
}

}  // namespace tesmira
