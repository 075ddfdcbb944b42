#pragma once
// The graphical entry f_addsj: a pad of numbers covering the kind's main and
// special ranges, clicked main numbers first and then special ones, a row of
// slot_row showing the choice, and the issue; 添加 appends the draw and saves.

#include <array>
#include <functional>
#include <optional>

#include <QLabel>

#include "platform/canvas.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"
#include "shell/draw_maintenance.h"

namespace tesmira {

struct app_context;

// A pad number: reports the mouse entering, leaving and clicking.
class pad_label : public QLabel {
  Q_OBJECT
 public:
  explicit pad_label(QWidget* parent) : QLabel(parent) {}
  std::function<void()> on_enter, on_leave, on_click;

 protected:
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
};

inline constexpr color pad_normal_colour = rgb(53, 191, 202);
inline constexpr color pad_selected_colour = rgb(227, 28, 199);
inline constexpr color pad_hover_colour = rgb(2, 253, 108);
inline constexpr color slot_main_colour = rgb(255, 219, 247);
inline constexpr color slot_special_colour = rgb(231, 239, 255);

class Tf_addsj : public form {
  Q_OBJECT
 public:
  // Numbers 0 .. 49 (every kind's range lies within them) and 7 + 7 slot_row.
  static constexpr int pad_labels = 50;
  static constexpr int slot_labels = 14;

  Tf_addsj(app_context& ctx, dialogs& d);
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QWidget* pad;
  QWidget* slot_row;
  masked_edit* e_qs;
  button* b_add;
  button* b_reset;
  button* b_cancel;
  std::array<pad_label*, pad_labels> numbers{};
  std::array<QLabel*, slot_labels> slot_boxes{};

  void FormShow();
  void b_resetClick();
  void b_addClick();
  void number_click(int d);
  const graphical_entry& entry() const { return *entry_; }
  // The colour number d is painted in now.
  color pad_colour(int d) const { return pad_colours_[static_cast<std::size_t>(d)]; }

 private:
  void refresh();
  void paint(QLabel* l, color c);

  app_context& ctx_;
  std::optional<graphical_entry> entry_;
  std::array<color, pad_labels> pad_colours_{};
  int hovered_ = -1;
};

}  // namespace tesmira
