#pragma once
// The windows' part of the kind switch, after the shared state follows the
// new kind: the combination page's special-number sheets and captions, the
// edit dialog's masks and labels, the condition panel's rows, the three
// condition resets, and the results that do not belong to the new kind.

#include <functional>
#include <optional>
#include <string>

#include "core/kinds.h"

class QTabWidget;
class QWidget;

namespace tesmira {

struct app_context;
class Tf_zh;
class Tf_xgzh;

struct kind_switch_windows {
  Tf_zh* f_zh = nullptr;
  Tf_xgzh* f_xgzh = nullptr;
  // The banker/kill page's sheets 副区定胆 and 蓝码杀号 and their page
  // control, once that page exists (left alone while they are null).
  QTabWidget* tdsh_pages = nullptr;
  QWidget* ts_fqtd = nullptr;
  QWidget* ts_lmsh = nullptr;
  // The self-set condition dialog's refresh for the new kind (null until
  // that dialog exists).
  std::function<void()> refresh_selfcond;
  // The kind switched from: the special results and tickets made under it
  // stay when they fit the new kind (unknown: they go).
  std::optional<kind_values> before;
};

// Returns the status text that tells of results emptied because they do not
// belong to the new kind ("" when every result stayed or there was none).
std::string apply_kind_to_windows(app_context& ctx, const kind_switch_windows& w);

// Shows or hides a sheet of a page control; nothing when visible is unset.
void set_sheet_visible(QTabWidget* pages, QWidget* sheet, const std::optional<bool>& visible);

}  // namespace tesmira
