#pragma once
// The hand-overs many windows take alike, made in one place: the formula
// input dialog 辅助输入, the wait banner, the area a modal page opens over
// and the issue picker.

#include <functional>
#include <optional>
#include <string>

#include <QRect>

namespace tesmira {

class Tf_fzsr;
class Tf_showpic;
class Tf_main;
class Tf_qh;

using formula_input_fn = std::function<std::optional<std::string>()>;

// 辅助输入 shown modally: the formula built, nothing on cancel. A null
// dialog gives nothing.
formula_input_fn formula_input_of(Tf_fzsr* dialog);

// The banner shown with its text and painted at once / hidden.
std::function<void(const std::string&)> banner_show_of(Tf_showpic* banner);
std::function<void()> banner_hide_of(Tf_showpic* banner);

// Where a modal page opens over the main window: the comprehensive page's
// sheet, or the page control's place while that sheet is hidden and has no
// place of its own yet.
std::function<QRect()> modal_area_of(Tf_main& main);

// 期号 asked for an issue: the issue chosen or typed, nothing on cancel.
std::function<std::optional<std::string>()> issue_pick_of(Tf_qh& picker);

}  // namespace tesmira
