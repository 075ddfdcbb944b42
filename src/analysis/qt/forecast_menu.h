#pragma once
// The pick menu pm2 of the comprehensive page (清除选号区, 将选号导入到预测区,
// 清除预测区), opened on the pick row of the red omission table or of the
// red distribution map. It acts on whichever of the two is the active tab,
// each through the hooks its tab plugged into the page (the red table's
// side, the map's hooks); a tab not built yet has nothing to act on.

#include <cstdint>
#include <functional>
#include <vector>

namespace tesmira {

class Tf_fxd;
class combo_box;

struct red_table_side {
  std::function<std::vector<std::int32_t>()> picks;  // ascending
  std::function<void()> clear_picks;                 // every pick, repainted at once
  std::function<void()> rebuild;                     // b_zhyltb
  combo_box* end_list = nullptr;                     // cb_zhyltb_to
  combo_box* tail_end_list = nullptr;                // cb_ws_to
};

// Adds the three items (object names n_clearxh, n_xhtoyc, n_clearyc) to w.pm2.
void build_pick_menu(Tf_fxd& w);

}  // namespace tesmira
