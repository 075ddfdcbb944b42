#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"

namespace tesmira {

void build_conversion_tab(Tf_fxd&) {}

}  // namespace tesmira
