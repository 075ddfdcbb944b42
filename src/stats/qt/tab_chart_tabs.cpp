#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

void build_chart_tabs(Tf_moredb&) {}

}  // namespace tesmira
