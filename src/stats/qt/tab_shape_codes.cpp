#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

void build_shape_codes_tab(Tf_moredb&) {}

}  // namespace tesmira
