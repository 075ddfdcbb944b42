#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"

namespace tesmira {

void build_extended_tabs(Tf_fxd&) {}

}  // namespace tesmira
