#pragma once
// The view every image chart of a page stands in: its image, the horizontal
// scroll bar that moves the store's cursor through the history (a record a
// position, large step 10) or a window over N entries of the page's own (an
// entry a position, large step 10, the cursor left alone), the 显示N期 choice
// of the charts that have one, the redraw and the crosshair that every redraw
// removes. A tab gives it a function from the cursor or its window (and the
// image's size and the number of draws shown) to a chart scene; showing,
// scrolling, choosing and the timer step of automatic scrolling are the
// view's.

#include <cstdint>
#include <functional>

#include <QWidget>

#include "charts/chart_scene.h"
#include "platform/qt/controls.h"
#include "platform/qt/image_control.h"

namespace tesmira {

class t_s_dm;

class chart_view : public QWidget {
  Q_OBJECT
 public:
  // What the scroll bar runs over.
  enum class window { history, entries };
  // An image filling the view above a scroll bar (when `scroll_name` is
  // set). The image and the bar take the object names given.
  chart_view(t_s_dm& store, QWidget* parent, const QString& image_name, const QString& scroll_name = {},
             window over = window::history);

  image_control* image() const { return image_; }
  // Null when the chart does not scroll.
  scroll_bar* scroll() const { return scroll_; }

  // A window over entries: the bar runs 1 .. count (1 .. 1 for none) and
  // stands at `position`; nothing is drawn and on_entry is not called.
  void set_entries(std::int32_t count, std::int32_t position);
  // The window over entries at `position`, its count kept.
  void move_entries_to(std::int32_t position);
  // The keys step the window from now on (the page was shown).
  void focus_window();
  // The position the user (or a step) moved the window over entries to; the
  // view redraws afterwards.
  std::function<void(std::int32_t position)> on_entry;

  // The combo "显示36期" .. "显示66期" (at "显示36期"), for the tab to place;
  // a choice redraws.
  combo_box* add_shown_choice(const QString& object_name, QWidget* parent);
  combo_box* shown_choice() const { return shown_; }
  // The number of draws the choice asks for (36 without a choice).
  std::int32_t shown() const;

  struct size {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };
  std::function<chart_scene(size image, std::int32_t shown)> scene_for;
  // Run after every redraw.
  std::function<void()> on_redrawn;

  // The crosshair: an overlay of the image that follows the mouse over it
  // (the picture below never changes) and goes at every redraw. On unless
  // the chart has none.
  void track_crosshair(bool on);

  // Draws the scene of the cursor; the crosshair goes.
  void redraw();
  // Once drawn, the chart follows its image's size: a larger or smaller
  // image (the window maximised or restored) redraws the picture it shows,
  // from the record it was drawn from, at the new size; one resized while
  // out of sight is redrawn when it is shown again. On unless the tab
  // repaints at a new size itself.
  void follow_size(bool on) { follow_size_ = on; }
  // What showing the tab does: draw, then the scroll bar takes its range
  // 1 .. number of draws and the cursor's record as its position (a window
  // over entries keeps its own).
  void show_chart();
  // One step of automatic scrolling: the position + 1 or - 1, kept within
  // the bar's range; a moved position moves the cursor and redraws. False
  // when the bar stood at its end already.
  bool step(int direction);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void scrolled();
  void redraw_at_new_size();

  t_s_dm& store_;
  window over_;
  image_control* image_;
  scroll_bar* scroll_ = nullptr;
  combo_box* shown_ = nullptr;
  std::int32_t drawn_from_ = -1;  // the record the picture was drawn from
  bool syncing_ = false;  // the bar's range and position set by code
  bool crosshair_ = true;
  bool follow_size_ = true;
  bool drawn_ = false;        // a picture stands in the image
  bool size_changed_ = false;  // resized while hidden: redrawn at the next show
};

}  // namespace tesmira
