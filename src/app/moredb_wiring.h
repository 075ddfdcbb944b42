#pragma once
// What the grid tabs of the more-charts page hand on to the windows made
// after it: 指标剖析 over rows of its own, the indicator and value choosers,
// and the combination page's self-set condition.

namespace tesmira {

class Tf_moredb;
class Tf_zbpxz;
class Tf_selfsh_set;
class Tf_getchoiceextend_plus;
class Tf_zh;

void wire_moredb_grid_tabs(Tf_moredb& page, Tf_zbpxz& analysis, Tf_selfsh_set& indicator_chooser,
                           Tf_getchoiceextend_plus& value_chooser, Tf_zh& combination);

}  // namespace tesmira
