/*
 * Builds the common controls of a dialog that picks members of a group and the counts allowed for
 * them, and carries out select-all, the count picker and the hand-over to the analysis window. A
 * derived dialog fills the check list with fill_members, which also fixes the offset between list
 * rows and member values. Ticks live in the list items and are read back through checked_members,
 * while the counts live in count_list, with e_choosegs as their read-only text. Callers set
 * pick_values and open_analysis after construction.
 */
#include "conditions/qt/group_condition_dialog.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"
#include "conditions/list_conditions.h"

namespace tesmira {

// b_reset and b_ok get no handler in this constructor, so the derived dialog has to supply theirs.
group_condition_dialog::group_condition_dialog(app_context& ctx, shell_state& shell, dialogs& d,
                                               Qt::WindowFlags flags)
    : form(d, nullptr, flags), ctx_(ctx), shell_(shell) {
  members = new QListWidget(this);
  label_choosegs = new QLabel("出现个数选择", this);
  label_choosegs->setObjectName("label_choosegs");
  e_choosegs = new edit(this);
  e_choosegs->setObjectName("e_choosegs");
  e_choosegs->setReadOnly(true);
  b_choosegs = new button("  ...  ", this);
  b_choosegs->setObjectName("b_choosegs");
  tolerance = new check_box("容错", this);
  b_selall = new button("全选", this);
  b_selall->setObjectName("b_selall");
  b_reset = new button("复位", this);
  b_reset->setObjectName("b_reset");
  b_filterzs = new button("过滤助手", this);
  b_filterzs->setObjectName("b_filterzs");
  b_ok = new button("确定", this);
  b_ok->setObjectName("b_ok");
  b_selall->on_click = [this] { b_selallClick(); };
  b_choosegs->on_click = [this] { b_choosegsClick(); };
  b_filterzs->on_click = [this] { b_filterzsClick(); };
}

// Row i stands for member first + i, and first_member_ keeps that offset for the two conversions
// below. With first = 1 and last = 5, row 0 is member 1 and row 4 is member 5; a last below first
// leaves the list empty.
void group_condition_dialog::fill_members(int first, int last) {
  first_member_ = first;
  members->clear();
  for (int v = first; v <= last; ++v) {
    auto* item = new QListWidgetItem(QString::number(v), members);
    // Leaving out ItemIsSelectable means a row can be ticked but not highlighted.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
  }
}

std::vector<int> group_condition_dialog::checked_members() const {
  std::vector<int> out;
  for (int i = 0; i < members->count(); ++i)
    if (members->item(i)->checkState() == Qt::Checked) out.push_back(first_member_ + i);
  return out;
}

// Adds ticks without removing existing ones, so call untick_members first when the list must match
// exactly. Values outside the list are skipped: with first_member_ = 1, value 0 gives i = -1.
void group_condition_dialog::set_checked_members(const std::vector<int>& ticked) {
  for (int v : ticked) {
    const int i = v - first_member_;
    if (i >= 0 && i < members->count()) members->item(i)->setCheckState(Qt::Checked);
  }
}

void group_condition_dialog::untick_members() {
  for (int i = 0; i < members->count(); ++i) members->item(i)->setCheckState(Qt::Unchecked);
}

void group_condition_dialog::b_selallClick() {
  for (int i = 0; i < members->count(); ++i) members->item(i)->setCheckState(Qt::Checked);
}

void group_condition_dialog::set_counts(const tseqlist& counts) {
  count_list = counts;
  e_choosegs->set_text_u8(modify_counts_text(counts));
}

// Cancelling the picker keeps the old counts, whereas an answer with nothing chosen empties them.
void group_condition_dialog::b_choosegsClick() {
  if (!pick_values) return;
  value_pick_request r;
  r.dialog = slot_dialog_kind::range;
  r.low = 0;
  r.high = ctx_.kind.main_count;
  r.list_index = -999;
  const auto chosen = pick_values(r);
  if (!chosen) return;
  count_list.clear();
  // Walking the range instead of the answer keeps count_list ascending, in range and free of
  // repeats: an answer of 3, 1, 3 is stored as 1, 3.
  for (int v = r.low; v <= r.high; ++v)
    if (std::find(chosen->begin(), chosen->end(), v) != chosen->end()) count_list.add(v);
  e_choosegs->set_text_u8(picked_counts_text(count_list));
}

void group_condition_dialog::b_filterzsClick() {
  if (!open_analysis.can_show(analysis_show::modal)) return;
  hand_over(ctx_, filter_handover(checked_members()), open_analysis);
}

// open_analysis is assigned after construction, so the state of b_filterzs is worked out here and
// not in the constructor.
void group_condition_dialog::centre() {
  place_centred(QRect(0, 0, shell_.screen_width, shell_.screen_height));
  b_filterzs->setEnabled(open_analysis.can_show(analysis_show::modal));
}

}  // namespace tesmira
