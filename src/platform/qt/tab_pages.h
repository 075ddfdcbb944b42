#pragma once
// The page control of every window that hides tabs. The toolkit's own tab
// bar lets the arrow keys, Ctrl+Tab and the wheel select a hidden tab, which
// shows a sheet nobody opened; here they move among the tabs a user can see
// and pick only (Left/Right, Home/End, Ctrl+Tab, Ctrl+Shift+Tab, the wheel).
// A tab brought to the front by a click, or by code while the focus was in
// the control or nowhere, takes the focus to its first control unless its
// show step put it there already; a key on the bar keeps the focus on the
// bar, so the next key moves on.

#include <QTabWidget>

namespace tesmira {

class tab_pages : public QTabWidget {
  Q_OBJECT
 public:
  explicit tab_pages(QWidget* parent = nullptr);

  bool selectable(int index) const { return isTabVisible(index) && isTabEnabled(index); }
  // The first selectable tab from `from` on in steps of `step` (+1 or -1),
  // round the ends when `wrap`; -1 when there is none.
  int selectable_from(int from, int step, bool wrap) const;
  // The focus to the first control of the tab in front, unless it is in
  // that tab already (opening a page).
  void focus_current_page();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void brought_to_front();
};

}  // namespace tesmira
