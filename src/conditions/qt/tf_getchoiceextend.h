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
#include "core/hand_over.h"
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

// 过滤助手 of both dialogs: the hand-over of the analysed key (when it is not
// empty) or formula over every draw, shown modally, captioned with the key's
// display name or the formula followed by "（过滤助手）"; the analysed names
// stay as the picker set them.
handover_request filter_helper_handover(app_context& ctx, const std::string& analysed_key,
                                        const std::string& analysed_formula);

// What the two dialogs share: the offered range, the latest value, where the
// pre-marked values come from, the tests of 按条件选择 (the small dialog offers
// remainders 3 .. 5, the plus dialog 3 .. 9 and 尾数), the seven buttons and
// their handlers. A value's mark is a coloured cell in one and a check mark in
// the other; the two hooks below say which.
class value_choice_dialog : public form {
  Q_OBJECT
 public:
  std::int32_t low_value = 0;
  std::int32_t high_value = -1;
  std::int32_t current_value = 0;
  std::int32_t list_index = -999;
  // Where list_index points (value_lists, secondary_value_lists).
  const condition_model* lists = nullptr;
  // The indicator analysis window, shown modally over the dialog.
  analysis_window_port open_analysis;

  // The marked values of low .. high, ascending (read after OK).
  std::vector<std::int32_t> chosen_values() const;

  void b_resetClick();
  void b_allselClick();
  void b_allnotselClick();
  void b_reverseClick();
  void b_tjxzClick();
  void b_filterzsClick();

  // The tests as the controls hold them.
  choice_tests read_tests() const;

  check_box *cb_jo = nullptr, *cb_zh = nullptr, *cb_change = nullptr, *cb_qzfw = nullptr, *cb_twojz = nullptr;
  // 尾数 and its digits (the plus dialog only).
  check_box* cb_ws = nullptr;
  edit* e_ws = nullptr;
  radio_button *rb_js = nullptr, *rb_os = nullptr, *rb_zs = nullptr, *rb_hs = nullptr;
  std::array<check_box*, 10> cb_cys{};                        // cb_c<k>ys
  std::array<std::array<check_box*, 9>, 10> remainder_boxes{};  // [k][r]: cb_c<k>y<r>
  masked_edit *me_changefrom = nullptr, *me_changeto = nullptr, *me_qzfwfrom = nullptr, *me_qzfwto = nullptr;
  edit *me_twojzfrom = nullptr, *me_twojzto = nullptr;
  button *b_tjxz = nullptr, *b_reset = nullptr, *b_allnotsel = nullptr, *b_reverse = nullptr, *b_allsel = nullptr,
         *b_ok = nullptr, *b_cancel = nullptr, *b_filterzs = nullptr;

 protected:
  value_choice_dialog(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent, Qt::WindowFlags flags,
                      int last_divisor);
  virtual bool value_marked(std::int32_t v) const = 0;
  virtual void mark_value(std::int32_t v, bool on) = 0;

  // Builds the tests on `host` from (x, y): a row of 奇偶 and 质合 (and 尾数),
  // one row per divisor, then the row of 振幅, 取值范围, 二期均值 and
  // 按条件选择, with edits of `amplitude_digits` and `range_digits` places.
  // Returns the bottom of the last row.
  int build_tests(QWidget* host, int x, int y, int row_pitch, int amplitude_digits, int range_digits);
  // The seven buttons in a row on `host`, bound to their handlers.
  void build_buttons(QWidget* host, int x, int y);
  // Centres the window on the screen.
  void centre();

  app_context& ctx_;
  shell_state& shell_;

 private:
  int last_divisor_;
};

class Tf_getchoiceextend : public value_choice_dialog {
  Q_OBJECT
 public:
  Tf_getchoiceextend(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent = nullptr);

  // Ranges are clamped into 0 .. 180.
  void choice_set_range(std::int32_t first, std::int32_t last);
  void choice_set_range_cond(std::int32_t first, std::int32_t last, std::int32_t last_value);

  std::int32_t zone_item = 1;
  std::array<std::uint8_t, 100> preset_flags{};

  bool is_marked(std::int32_t v) const { return value_marked(v); }
  QLabel* value_label(std::int32_t v) const { return labels_[static_cast<std::size_t>(v)]; }

  // The opening step (runs on every showing).
  void FormShow();
  void label_click(std::int32_t v);

  QGroupBox *GroupBox1, *gb_oper;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool value_marked(std::int32_t v) const override;
  void mark_value(std::int32_t v, bool on) override;

 private:
  void lay_out(bool with_tests);

  std::array<QLabel*, choice_small_max + 1> labels_{};
};

class Tf_getchoiceextend_plus : public value_choice_dialog {
  Q_OBJECT
 public:
  Tf_getchoiceextend_plus(app_context& ctx, shell_state& shell, dialogs& d, QWidget* parent = nullptr);

  // Clamped into 0 .. 2000; unchecks everything, enables first .. last, resets.
  void set_range(std::int32_t first, std::int32_t last, std::int32_t last_value);

  bool is_checked(std::int32_t v) const { return value_marked(v); }
  void set_item_checked(std::int32_t v, bool on) { mark_value(v, on); }

  void FormShow();

  QListWidget* CheckListBox1;

 protected:
  bool value_marked(std::int32_t v) const override;
  void mark_value(std::int32_t v, bool on) override;
};

}  // namespace tesmira
