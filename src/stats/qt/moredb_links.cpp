/*
 * Finds the page's link object by name, or makes one as its child.
 */
#include "stats/qt/moredb_links.h"

#include "platform/qt/window_part.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

moredb_links& moredb_links_of(Tf_moredb& w) {
  if (auto* l = part_of<moredb_links>(w, "moredb_links")) return *l;
  return *new moredb_links(&w);
}

}  // namespace tesmira
