#pragma once
// The kind switch (彩种选择) without its windows: what changes in the shared
// state when the chooser has closed on a kind, and the rules the windows
// follow afterwards (which special-number sheets show, tab captions, the
// edit dialog's masks). The windows' part is the main window's.

#include <cstdint>
#include <optional>
#include <string>

#include "core/kinds.h"
#include "shell/scheme_files.h"

namespace tesmira {

struct app_context;
class result_store;
struct special_zone_state;

// Makes kind `index` current for the whole program, in this order: the data
// transform off (transform_mode 0), the current-kind values and group names
// from the kind table, the zone tables, the draw store reopened on the kind's
// draw file (created when missing; every change held only in memory is
// dropped), a forecast row that was saved at the end of the file deleted and
// the file saved, the cursor 9 draws back from the last, and the five scheme
// files read into `schemes` (each created when missing). A draw file that
// cannot be read or saved is told through ctx.messages, and so is a damaged
// one (records left out, among them draws outside a range narrowed in the
// chooser, or a cut end); the switch goes on.
void switch_kind(app_context& ctx, int index, kind_schemes& schemes);

// Visibility of the sheets that depend on the special numbers; nullopt leaves
// a sheet as it is. lhgl 蓝号过滤, fqgl 副区过滤, sqzh 双区组合 (the
// combination page); fqtd 副区定胆, lmsh 蓝码杀号 (the banker/kill page).
struct special_sheet_visibility {
  std::optional<bool> lhgl, fqgl, sqzh, fqtd, lmsh;
};
// 0 special numbers: all hidden; 1: lhgl, sqzh and lmsh shown, fqgl and fqtd
// hidden; 2: all but lhgl shown; 3 or more: unchanged. Then a kind whose
// special numbers are called "特别号" has no sqzh.
special_sheet_visibility special_sheets_for(int special_count, const std::string& special_group_name);

// The combination page's tab captions: group name + "过滤".
std::string zone_tab_caption(const std::string& group_name);

// The edit mask of a row of `count` numbers ("!99-99;1;_" for 2); a plain
// edit (";1;_") for none.
std::string number_row_mask(int count);

// Whether the combination page's rows belong to the kind switched to: the
// kind's count of main numbers, and every number within its range. Rows
// that do not could never be saved, checked or continued under it.
bool main_results_fit_kind(const result_store& rows, const kind_values& kind);
// The same of the special results and the two-zone tickets made under
// `before`: the same counts of main and special numbers, every number
// within the new kind's ranges.
bool zone_results_fit_kind(const special_zone_state& zones, const kind_values& before, const kind_values& kind);
// The status text of a switch that emptied results of the previous kind:
// "原有的206846注组号不属于超级大乐透（应为5个1到35之间互不相同的号码），已清空",
// and / or "原有的特别号结果和双区组合不属于超级大乐透，已清空" ("" when
// nothing was emptied).
std::string dropped_results_text(std::int32_t dropped_rows, bool dropped_zone_results, const std::string& kind_name,
                                 const kind_values& kind);

// The main window's caption after the switch: kind name + "(原始数据)".
std::string untransformed_caption(const std::string& kind_name);

}  // namespace tesmira
