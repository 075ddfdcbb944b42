#pragma once
// 转换法杀号's 指标剖析 meets the analysis window: a column of its conversion
// table is handed over embedded, as every opener hands a series over.

namespace tesmira {

struct app_context;
class Tf_fxd;
class Tf_zbpxz;

void wire_fxd_conversion_tab(app_context& ctx, Tf_fxd& page, Tf_zbpxz& analysis);

}  // namespace tesmira
