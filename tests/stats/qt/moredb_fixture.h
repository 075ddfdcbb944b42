#pragma once
// The more-charts page on a context of its own: the 6 of 33 + 1 of 16 kind
// (红号 / 蓝号) with a random history or the real 双色球 history of
// tests/data, a fresh folder as app_dir (with database/ and save/), scripted
// boxes, and a plain widget standing in for the main window's sheet
// ts_moredb, into which the page is embedded and shown as the main window
// does it.
//
//   struct my_tab : test::moredb_fixture {
//     my_tab() : moredb_fixture({.draws = 120}) {}
//     void before_create() override { write_save_file("tyzsdstyle.txt", {"甲"}); }
//   };

#include <QSize>

#include "platform_qt/page_fixture.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira::test {

struct moredb_setup {
  int draws = 200;
  unsigned seed = 777;
  bool real_history = false;
  bool shown = true;
  QSize sheet_size{1400, 900};
};

struct moredb_fixture : page_fixture<Tf_moredb, moredb_setup> {
  explicit moredb_fixture(moredb_setup s = {}) : page_fixture(std::move(s)) {}

  void show_tab(int tab) {
    w->pc_moredb->setCurrentIndex(tab);
    testing::process_events();
  }

 protected:
  void name_groups() override {
    ctx.kind_table[ctx.kind.index].main_group_name = "红号";
    ctx.kind_table[ctx.kind.index].special_group_name = "蓝号";
  }
};

}  // namespace tesmira::test
