#pragma once
// The comprehensive page's trend tabs meet the other windows: 主号遗漏走势's
// 指标剖析 shows its rows in the analysis window over a scratch history, and
// 指标走势's tree lists the management page's indicators, with the two dialogs
// of its line charts.

namespace tesmira {

class Tf_fxd;
class Tf_zbpx;
class Tf_zbpxz;
class Tf_largerset;
class Tf_zsdset;

void wire_fxd_trend_tabs(Tf_fxd& page, Tf_zbpx& management, Tf_zbpxz& analysis, Tf_largerset& larger,
                         Tf_zsdset& chart_settings);

}  // namespace tesmira
