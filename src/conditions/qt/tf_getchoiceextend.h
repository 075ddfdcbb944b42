#pragma once
// The two value-choice dialogs "取值选择": Tf_getchoiceextend (values 0 .. 180
// as coloured cells) and Tf_getchoiceextend_plus (0 .. 2000 as a check list).
//
// Use, before every showing:
//   dlg.choice_set_range(first, last)   or choice_set_range_cond(first, last, latest)
//   dlg.list_index = code;              (-1/-2: preset_flags, -3: zone_item, <-3: none)
//   dlg.lists = &model;                 the condition model holding value_lists
//   if (dlg.show_modal() == modal_result::ok) values = dlg.chosen_values();
// The dialog writes no list itself; chosen_values() walks low .. high upwards.
// 过滤助手 runs open_analysis when it is set; without it the button is disabled.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "conditions/choice_rules.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

class QGroupBox;
class QLabel;
class QListWidget;

namespace tesmira {

struct app_context;
struct condition_model;
struct shell_state;

inline constexpr std::uint32_t choice_marked_rgb = 0xE31CC7;    // RGB(227,28,199)
inline constexpr std::uint32_t choice_unmarked_rgb = 0x35BFCA;  // RGB(53,191,202)

// What 过滤助手 hands to the indicator analysis window once test_column of
// draw_store is filled: the caption and the value range.
struct filter_helper_request {
  std::string caption;
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
};

// Fills test_column (field 10) of every draw with the analysed key or
// formula (the key when it is not empty); on success the request for the
// analysis window, else the message shown ("公式有误:" + the evaluator's text).
struct filter_helper_outcome {
  bool ok = false;
  filter_helper_request request;
  std::string message;
};
filter_helper_outcome prepare_filter_helper(app_context& ctx, const std::string& analysed_key,
                                             const std::string& analysed_formula);

class Tf_getchoiceextend : public form {
  Q_OBJECT
 public:
  Tf_getchoiceextend(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent = nullptr);

  // Ranges are clamped into 0 .. 180.
  void choice_set_range(std::int32_t first, std::int32_t last);
  void choice_set_range_cond(std::int32_t first, std::int32_t last, std::int32_t last_value);

  std::int32_t low_value = 0;
  std::int32_t high_value = -1;
  std::int32_t current_value = 0;
  std::int32_t list_index = -999;
  std::int32_t zone_item = 1;
  std::array<std::uint8_t, 100> preset_flags{};
  // Where list_index points (value_lists, secondary_value_lists).
  const condition_model* lists = nullptr;
  // Opens the indicator analysis window modally over the dialog.
  std::function<void(const filter_helper_request&)> open_analysis;

  // The marked values of low .. high, ascending (read after OK).
  std::vector<std::int32_t> chosen_values() const;
  bool is_marked(std::int32_t v) const;
  QLabel* value_label(std::int32_t v) const { return labels_[static_cast<std::size_t>(v)]; }

  // The opening step (runs on every showing).
  void FormShow();
  void b_resetClick();
  void b_allselClick();
  void b_allnotselClick();
  void b_reverseClick();
  void b_tjxzClick();
  void b_filterzsClick();
  void label_click(std::int32_t v);

  // The tests as the controls hold them.
  choice_tests read_tests() const;

  check_box *cb_jo, *cb_zh, *cb_c3ys, *cb_c4ys, *cb_c5ys, *cb_change, *cb_qzfw, *cb_twojz;
  radio_button *rb_js, *rb_os, *rb_zs, *rb_hs;
  std::array<std::array<check_box*, 5>, 6> remainder_boxes{};  // [k][r], k = 3 .. 5
  masked_edit *me_changefrom, *me_changeto, *me_qzfwfrom, *me_qzfwto;
  edit *me_twojzfrom, *me_twojzto;
  button *b_tjxz, *b_reset, *b_allnotsel, *b_reverse, *b_allsel, *b_ok, *b_cancel, *b_filterzs;
  QGroupBox *GroupBox1, *gb_oper;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void lay_out(bool with_tests);
  void set_marked(std::int32_t v, bool on);

  app_context& ctx_;
  shell_state& shell_;
  std::array<QLabel*, choice_small_max + 1> labels_{};
};

class Tf_getchoiceextend_plus : public form {
  Q_OBJECT
 public:
  Tf_getchoiceextend_plus(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent = nullptr);

  // Clamped into 0 .. 2000; unchecks everything, enables first .. last, resets.
  void set_range(std::int32_t first, std::int32_t last, std::int32_t last_value);

  std::int32_t low_value = 0;
  std::int32_t high_value = -1;
  std::int32_t current_value = 0;
  std::int32_t list_index = -1;
  const condition_model* lists = nullptr;
  std::function<void(const filter_helper_request&)> open_analysis;

  std::vector<std::int32_t> chosen_values() const;
  bool is_checked(std::int32_t v) const;
  void set_item_checked(std::int32_t v, bool on);

  void FormShow();
  void b_resetClick();
  void b_allselClick();
  void b_allnotselClick();
  void b_reverseClick();
  void b_tjxzClick();
  void b_filterzsClick();

  choice_tests read_tests() const;

  QListWidget* CheckListBox1;
  check_box *cb_jo, *cb_ws, *cb_zh, *cb_change, *cb_qzfw, *cb_twojz;
  std::array<check_box*, 10> cb_cys{};  // cb_c<k>ys, k = 3 .. 9
  radio_button *rb_js, *rb_os, *rb_zs, *rb_hs;
  std::array<std::array<check_box*, 9>, 10> remainder_boxes{};  // [k][r]
  edit* e_ws;
  masked_edit *me_changefrom, *me_changeto, *me_qzfwfrom, *me_qzfwto;
  edit *me_twojzfrom, *me_twojzto;
  button *b_tjxz, *b_reset, *b_allnotsel, *b_reverse, *b_allsel, *b_ok, *b_cancel, *b_filterzs;

 private:
  app_context& ctx_;
  shell_state& shell_;
};

}  // namespace tesmira
