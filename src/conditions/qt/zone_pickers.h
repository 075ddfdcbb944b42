#pragma once
// The value dialogs as the special-zone tabs of the combination page ask for
// them: a value_pick_request plus the secondary zone's list item, answered by
// the page's two value-choice dialogs (or by a script in tests).

#include <functional>
#include <optional>
#include <vector>

#include "conditions/panel_logic.h"

namespace tesmira {

class Tf_getchoiceextend;
class Tf_getchoiceextend_plus;

// list_index −3 pre-marks secondary_value_lists[zone_item − 1].
inline constexpr int zone_list_index = -3;

struct zone_pick_request {
  value_pick_request r;
  int zone_item = 1;
  // Values the plus dialog starts with ticked (修改 of a custom indicator).
  std::vector<int> preset_values;
};
using zone_picker = std::function<std::optional<std::vector<int>>(const zone_pick_request&)>;

// The picker over the two dialogs; a missing dialog answers as a cancel.
zone_picker make_zone_picker(Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus);

}  // namespace tesmira
