#pragma once
// The more-charts page for the tests of its three grid tabs: the page's
// fixture on the real 双色球 history of tests/data.

#include "stats/qt/moredb_fixture.h"

namespace tesmira::test {

struct grid_tabs_fixture : moredb_fixture {
  explicit grid_tabs_fixture(moredb_setup s = {.real_history = true}) : moredb_fixture(std::move(s)) {}
};

}  // namespace tesmira::test
