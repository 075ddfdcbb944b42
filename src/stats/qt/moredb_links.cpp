#include "stats/qt/moredb_links.h"

#include "stats/qt/tf_moredb.h"

namespace tesmira {

moredb_links& moredb_links_of(Tf_moredb& w) {
  if (auto* l = w.findChild<moredb_links*>("moredb_links", Qt::FindDirectChildrenOnly)) return *l;
  return *new moredb_links(&w);
}

}  // namespace tesmira
