#pragma once
// How the indicator windows meet the rest of the program: the analysis
// window's place in the main window (its sheet ts_zbpxz, the status bar, the
// comprehensive page's sheet for the modal shows), the management page's
// dialogs and banner, and the 过滤助手 buttons of the value dialogs, which open
// the analysis window modally over themselves; the main window's 蓝号剖析
// through the management page.

namespace tesmira {

class Tf_main;
class Tf_zbpx;
class Tf_zbpxz;
class Tf_addselfzb;
class Tf_fzsr;
class Tf_showpic;
class value_choice_dialog;
class Tf_xtqz;
class Tf_zh;
class Tf_filter_zbpxz;

struct analysis_windows {
  Tf_main* f_main = nullptr;
  Tf_zbpx* f_zbpx = nullptr;
  Tf_zbpxz* f_zbpxz = nullptr;
  Tf_addselfzb* f_addselfzb = nullptr;
  Tf_fzsr* f_fzsr = nullptr;
  Tf_showpic* f_showpic = nullptr;
  value_choice_dialog* f_getchoiceextend = nullptr;
  value_choice_dialog* f_getchoiceextend_plus = nullptr;
  Tf_xtqz* f_xtqz = nullptr;
  // 过滤设置 of the 信号图 tab and the page it exports to.
  Tf_filter_zbpxz* f_filter_zbpxz = nullptr;
  Tf_zh* f_zh = nullptr;
};

void attach_analysis_windows(const analysis_windows& w);
// The 信号图 tab's 过滤设置: its dialog and the page's three custom-indicator
// tables (main, blue, secondary).
void attach_signal_export(Tf_zbpxz& a, Tf_filter_zbpxz* dialog, Tf_zh* page);

}  // namespace tesmira
