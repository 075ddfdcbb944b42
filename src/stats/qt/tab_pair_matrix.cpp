#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

void build_pair_matrix_tab(Tf_moredb&) {}

}  // namespace tesmira
