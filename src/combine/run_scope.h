#pragma once
// Puts draw_store back on every path out of a run of the combination page:
// first the test row goes (it is the last record), then the cut draws come
// back after the last remaining record, then the cursor returns.

#include "combine/combination_engine.h"
#include "combine/filter_run.h"
#include "core/app_context.h"
#include "core/draw_store.h"

namespace tesmira {

class run_scope {
 public:
  run_scope(app_context& ctx, int recno) : ctx_(ctx), recno_(recno) {}
  run_scope(const run_scope&) = delete;
  run_scope& operator=(const run_scope&) = delete;
  ~run_scope() { finish(); }

  void cut_done() { cut_ = true; }
  // Idempotent; the normal path calls it where the run restores the draws.
  void restore() {
    remove_test_rows(ctx_);
    if (cut_) {
      cut_ = false;
      restore_cut_draws(ctx_);
    }
  }
  void finish() {
    if (done_) return;
    done_ = true;
    restore();
    ctx_.draw_store.go_to(recno_);
  }

 private:
  app_context& ctx_;
  int recno_;
  bool cut_ = false;
  bool done_ = false;
};

}  // namespace tesmira
