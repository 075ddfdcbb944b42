#pragma once
// The dialogs the special-zone tabs of the combination page use, created
// after the page.

#include <functional>
#include <optional>
#include <string>

namespace tesmira {

struct app_context;
class Tf_zh;
class Tf_xgzh;
class Tf_checkreward;

// 添加组号 / 修改组号 through Tf_xgzh, 对奖 through Tf_checkreward, 辅助输入
// through the formula input dialog, and the analysis window closed before
// every picker.
void attach_zone_dialogs(Tf_zh& page, app_context& ctx, Tf_xgzh* xgzh, Tf_checkreward* checkreward,
                         std::function<std::optional<std::string>()> formula_input,
                         std::function<void()> close_analysis_window);

}  // namespace tesmira
