#pragma once
// The formula search window f_scfa (单个公式搜索 / 优化方案): random formulas of
// a fixed shape made and back-tested while a 10 ms timer runs, each tick a
// batch of candidates within a few milliseconds, so the window repaints and
// 停止生成 works between batches. The banker/kill page sets the hand-over
// fields and the range edits, shows it modally and takes the found formulas
// on 应用.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QLabel>
#include <QProgressBar>

#include "formulas/formula_search.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/desktop.h"

namespace tesmira {

struct app_context;

class Tf_scfa : public form {
  Q_OBJECT
 public:
  Tf_scfa(app_context& ctx, dialogs& d);

  // --- hand-over ------------------------------------------------------------------
  std::uint8_t scheme_mode = 0;  // 1 优化方案, 0 单个公式搜索
  std::string target_kind = "hmsh";
  std::int32_t wanted_count = 1;
  std::array<std::string, 101> found_formulas{};  // 1 .. 100
  std::int32_t accepted_count = 0;
  // Where each search's random numbers start, asked once at every start:
  // the clock, so no two searches find the same formulas (tests fix it).
  std::function<std::uint32_t()> seed_source;
  bool running() const { return running_; }

  void FormShow();
  void b_beginscClick();
  void Timer1Timer();
  void stop_generation();

  combo_box* cb_gszb;
  edit* e_hsqs;
  edit* e_qzfrom;
  edit* e_qzto;
  radio_button* rb_randsc;
  radio_button* rb_sssc;
  edit* e_mbzqlfrom;
  edit* e_mbzqlto;
  combo_box* cb_ssfw_from;
  combo_box* cb_ssfw_to;
  check_box* cb_quick;
  check_box* cb_contwrong;
  combo_box* combo_contwrong;
  check_box* cb_fa_contwrong;
  combo_box* combo_fa_contwrong;
  combo_box* cb_gsgs;
  QLabel* l_fa_contwrong;
  check_box* cb_fags_lastlc;
  combo_box* combo_fags_lastlc;
  combo_box* combo_fags_lastlc_gsgs;
  QLabel* l_fags_lastlc_gsgs;
  check_box* cb_wronggs_per_qs;
  combo_box* combo_wronggs_per_qs;
  combo_box* combo_wronggs_gsgs;
  QLabel* l_wronggs_per_qs;
  edit* e_contwrong;
  button* b_beginsc;
  button* b_apply;
  button* b_cancel;
  QProgressBar* pb1;
  timer* Timer1;

 protected:
  void hideEvent(QHideEvent* e) override;

 private:
  void set_settings_enabled(bool on);
  search_settings read_settings();
  void take_found();

  app_context& ctx_;
  std::unique_ptr<formula_search> search_;
  bool running_ = false;
};

}  // namespace tesmira
