// The combination page's 继续过滤 and what every run shows when it ends.

#include "combine/continue_filter.h"
#include "combine/fast_filter.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "platform/message_sink.h"

namespace tesmira {

void Tf_zh::show_run_outcome() {
  // Whatever stopped the run, the store may have changed (a full list keeps
  // the rows found so far; a failed run gives back the earlier list).
  result_list_->show_result_page();
  using outcome = filter_run_result::outcome;
  // The result page comes before the run's final status text, which stays.
  if (last_run_.result == outcome::completed) status(last_run_.status);
  if (!last_run_.notice.empty() && ctx_.messages) {
    // The work is done: the banner must not lie over the notice.
    if (hide_banner) hide_banner();
    ctx_.messages->show_message(last_run_.notice);
  }
}

void Tf_zh::batch_filterClick() {
  regular_only_ = true;
  struct reset {
    bool& flag;
    ~reset() { flag = false; }
  } r{regular_only_};
  b_filterClick(panel_->b_filter);
}

void Tf_zh::b_contfilterClick() {
  if (running_) return;
  run_hold hold(*this);

  run_options options;
  options.back_test_issue = panel_->cb_glqh->text_u8();
  options.restore_ring = &restore_ring_;
  options.app_dir = ctx_.app_dir;
  options.on_status = [this](std::string_view text) {
    status(text);
    if (text == continue_banner_text && show_banner) show_banner(std::string(text));
  };
  fast_filter fast;
  options.test = &fast;
  const condition_model snapshot = *conditions_;
  last_run_ = run_continue_filter(ctx_, *engine_, snapshot, options);
  show_run_outcome();
}

}  // namespace tesmira
