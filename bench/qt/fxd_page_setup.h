#pragma once
// The comprehensive page as its benchmarks time it (qt/page_setup.h) over a
// 3,000-draw 双色球 history.

#include <QCoreApplication>
#include <QTabWidget>

#include <functional>
#include <string>

#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "qt/page_setup.h"

namespace tesmira::bench {

// Which 3,000 draws: the 2,054 real ones then random ones, or random only.
enum class fxd_draws { real_then_random, random };

struct fxd_page_setup : embedded_page<Tf_fxd> {
  explicit fxd_page_setup(fxd_draws draws, const std::function<void(const std::string&)>& files = {})
      : embedded_page(
            [draws](app_context& ctx) {
              if (draws == fxd_draws::real_then_random) test::fill_real_history_to(ctx, 3000, 12345);
              else test::fill_history(ctx, test::random_rows(ctx, 3000));
            },
            files) {}

  void show_tab(int tab) {
    w->pc_redfxd->setCurrentIndex(tab);
    QCoreApplication::processEvents();
  }
};

}  // namespace tesmira::bench
