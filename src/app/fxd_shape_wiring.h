#pragma once
// Where 形态走势, 形态图表 and 指标拼图 of the comprehensive page hand their
// work: 辅助输入 for their edits, 指标剖析 through the indicator management
// page, the shape value dialog and the combination page's custom indicators,
// and the jigsaw's editor.

namespace tesmira {

class Tf_fxd;
class Tf_zbzh_set;
class Tf_xtqz;
class Tf_zbpx;
class Tf_zbpxz;
class Tf_zh;
class Tf_fzsr;
class Tf_main;

struct fxd_shape_windows {
  Tf_zbzh_set* f_zbzh_set = nullptr;
  Tf_xtqz* f_xtqz = nullptr;
  Tf_zbpx* f_zbpx = nullptr;
  Tf_zbpxz* f_zbpxz = nullptr;
  Tf_zh* f_zh = nullptr;
  Tf_fzsr* f_fzsr = nullptr;
  Tf_main* f_main = nullptr;
};

void wire_fxd_shape_tabs(Tf_fxd& page, const fxd_shape_windows& w);

}  // namespace tesmira
