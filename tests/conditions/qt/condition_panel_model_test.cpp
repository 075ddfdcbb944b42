// The condition panel is a view of the condition model: show_model() puts
// every control back from the model, and what the controls show reads back
// as the same model.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QListWidget>

#include "combine/condition_slots.h"
#include "conditions/number_entry.h"
#include "conditions/panel_logic.h"
#include "seqlist_helpers.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

using test::list_of;
using test::value_range;

// Reads decimal numbers separated by any run of blanks and stops at the first thing that is not a
// number. Leading zeros are accepted, so "05  17  " gives {5, 17}; empty text gives an empty
// vector.
std::vector<int> numbers_in(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  int v = 0;
  while (in >> v) out.push_back(v);
  return out;
}

std::vector<std::string> items_of(const QListWidget* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(box->item(i)->text().toStdString());
  return out;
}

// A condition set with something in every place the panel shows.
condition_model full_model(int main_count, int main_max) {
  condition_model m(main_max, 16);
  main_conditions& c = m.main;
  int k = 0;
  for (const condition_slot& s : classic_condition_slots()) {
    // k starts at 1 and spreads the cases: each fifth slot stays off, each third one that is on
    // gets tolerance, and the value step is 1 + k % 4. Slot 3, for example, is on with tolerance
    // and holds low, low + 4, low + 8 and so on up to high.
    ++k;
    if (k % 5 == 0) continue;  // some stay off
    m.set_classic(s.slot, true);
    c.classic[static_cast<std::size_t>(s.slot)].tolerance = k % 3 == 0;
    if (tseqlist* list = m.classic_values(s.slot)) {
      const int low = slot_low(s, main_count, main_max);
      const int high = slot_high(s, main_count, main_max);
      for (int v = low; v <= high; v += 1 + k % 4) list->add(v);
    }
  }
  // Switched on after the loop, so the four band texts below belong to conditions that are on,
  // whatever the loop left there.
  m.set_classic(standard_deviation_slot, true);
  m.set_classic(variation_slot, true);
  c.bzc_from = "3";
  c.bzc_to = "12";
  c.lsxs_from = "20";
  c.lsxs_to = "45";
  // The flags are indexed by the number itself and use -1 for set and 0 for not set. Here 4, 8, 12
  // and so on up to 32 are not selectable.
  for (int n = 1; n <= main_max; ++n) c.main_selectable[static_cast<std::size_t>(n)] = n % 4 == 0 ? 0 : -1;
  c.main_banker[5] = -1;
  c.main_banker[17] = -1;
  c.not_history = true;
  c.not_equal_dist = true;
  c.spec_next = true;
  c.rcnum_limit = true;
  c.rcnum_from = "1";
  c.rcnum_to = "4";
  c.kind = group_kind::random_pick;
  c.random_pick_count = "25";

  m.set_custom_on(true);
  // The list object writes through to m, so the entries added here are part of the model that is
  // returned.
  custom_condition_list red = m.red_custom();
  red.add("z_hz%10", false, list_of({1, 2, 3}));
  red.add("z_ac+z_hw", true, list_of({10, 12}));
  red.add("z_dsgs", false, list_of({2}));
  red.modify(3, list_of({3, 4}), true);  // a line in the 修改 form
  // The three nodes now carry three different spellings of their line. A panel that rebuilt the
  // text from formula and values, instead of showing the stored line, would differ in at least one
  // of them.
  red.node(1).line = "z_hz%10  取值：1  2  3  ";  // a line as a condition file reads it
  m.set_self_conditions_on(true);
  c.self_conditions.add({3, 7, 12}, list_of({1, 2}), true);
  c.self_conditions.add({1, 33}, list_of({0}), false);
  m.set_tail_conditions_on(true);
  c.tail_conditions.add({1, 8}, list_of({0, 1}), true, true);
  c.tail_conditions.add({5}, list_of({2, 3}), false, false);
  return m;
}

// Compares the conditions field by field, and value lists by their text, so a failure names the
// slot or entry. The fatal count checks return from this helper alone; the calling test goes on
// after them.
void expect_same_main(const condition_model& a, const condition_model& b) {
  const main_conditions& x = a.main;
  const main_conditions& y = b.main;
  for (const condition_slot& s : classic_condition_slots()) {
    const auto i = static_cast<std::size_t>(s.slot);
    EXPECT_EQ(x.classic[i].enabled, y.classic[i].enabled) << s.slot;
    EXPECT_EQ(x.classic[i].tolerance, y.classic[i].tolerance) << s.slot;
    // Null means that the slot has no value list. The list of the same slot in b is used without a
    // check, so both models must agree on which slots have one.
    if (const tseqlist* l = a.classic_values(s.slot)) {
      EXPECT_EQ(values_text(*l), values_text(*b.classic_values(s.slot))) << s.slot;
    }
  }
  EXPECT_EQ(x.bzc_from, y.bzc_from);
  EXPECT_EQ(x.bzc_to, y.bzc_to);
  EXPECT_EQ(x.lsxs_from, y.lsxs_from);
  EXPECT_EQ(x.lsxs_to, y.lsxs_to);
  EXPECT_EQ(x.main_selectable, y.main_selectable);
  EXPECT_EQ(x.main_banker, y.main_banker);
  EXPECT_EQ(x.not_history, y.not_history);
  EXPECT_EQ(x.not_equal_dist, y.not_equal_dist);
  EXPECT_EQ(x.spec_next, y.spec_next);
  EXPECT_EQ(x.rcnum_limit, y.rcnum_limit);
  EXPECT_EQ(x.rcnum_from, y.rcnum_from);
  EXPECT_EQ(x.rcnum_to, y.rcnum_to);
  EXPECT_EQ(x.kind, y.kind);
  EXPECT_EQ(x.random_pick_count, y.random_pick_count);
  EXPECT_EQ(x.custom_on, y.custom_on);
  EXPECT_EQ(x.self_conditions_on, y.self_conditions_on);
  EXPECT_EQ(x.tail_conditions_on, y.tail_conditions_on);
  // The counts must match before the loops run, as the loops take their bound from x and index y
  // with it. Nodes and entries are numbered from 1.
  ASSERT_EQ(x.red_custom_indicators.count, y.red_custom_indicators.count);
  for (int i = 1; i <= x.red_custom_indicators.count; ++i) {
    EXPECT_EQ(x.red_custom_indicators.node(i).formula, y.red_custom_indicators.node(i).formula) << i;
    EXPECT_EQ(x.red_custom_indicators.node(i).tolerance, y.red_custom_indicators.node(i).tolerance) << i;
    EXPECT_EQ(x.red_custom_indicators.node(i).line, y.red_custom_indicators.node(i).line) << i;
    EXPECT_EQ(values_text(a.custom_values(i)), values_text(b.custom_values(i))) << i;
  }
  ASSERT_EQ(x.self_conditions.count, y.self_conditions.count);
  for (int e = 1; e <= x.self_conditions.count; ++e) {
    EXPECT_EQ(x.self_conditions.entry(e).line, y.self_conditions.entry(e).line);
    EXPECT_EQ(values_text(x.self_conditions.entry(e).counts), values_text(y.self_conditions.entry(e).counts));
  }
  ASSERT_EQ(x.tail_conditions.count, y.tail_conditions.count);
  for (int e = 1; e <= x.tail_conditions.count; ++e) {
    EXPECT_EQ(x.tail_conditions.entry(e).line, y.tail_conditions.entry(e).line);
    EXPECT_EQ(x.tail_conditions.entry(e).once, y.tail_conditions.entry(e).once);
  }
}

// Gives each test a shown page over a history of two draws. The draws go in before show_window(),
// because showing the page fills the back-test issue box.
struct condition_panel_model_test : test::zh_fixture {
  void SetUp() override {
    make_page();
    test::fill_history(ctx, {{1, 5, 9, 20, 25, 33, 4}, {3, 8, 12, 19, 27, 30, 9}});
    page->show_window();
  }

  // What the controls of `p` say, read back the way their handlers write the
  // model; the tables behind the three lists come from `tables`, whose lines
  // must be exactly the lists' items.
  condition_model read_back(condition_panel& p, const condition_model& tables) {
    condition_model r(ctx.kind.main_max, ctx.kind.special_max);
    main_conditions& c = r.main;
    for (const condition_panel::classic_row& row : p.rows()) {
      const int slot = row.slot->slot;
      // The two values are the slot's enabled flag and its tolerance flag, in that order.
      c.classic[static_cast<std::size_t>(slot)] = {row.cb->checked(), row.rc->checked()};
      if (tseqlist* list = r.classic_values(slot))
        for (int v : numbers_in(row.e->text_u8())) list->add(v);
    }
    // Blanks around the text of a masked edit would otherwise count as a difference from the bare
    // "3" in the model.
    c.bzc_from = trim_blanks(p.me_bzcfrom->text_u8());
    c.bzc_to = trim_blanks(p.me_bzcto->text_u8());
    c.lsxs_from = trim_blanks(p.me_lsxsfrom->text_u8());
    c.lsxs_to = trim_blanks(p.me_lsxsto->text_u8());
    // A fresh model has every number selectable, while the memo names just the chosen ones, so the
    // flags are cleared before those are set. Clearing also covers entry 0, which the whole-array
    // comparison in expect_same_main() looks at too.
    c.main_selectable.fill(0);
    for (int n : numbers_in(p.m_zqkxhm->text_u8())) c.main_selectable[static_cast<std::size_t>(n)] = -1;
    c.main_banker.fill(0);
    for (int n : numbers_in(p.m_zqdm->text_u8())) c.main_banker[static_cast<std::size_t>(n)] = -1;
    c.not_history = p.cb_nothistory->checked();
    c.not_equal_dist = p.cb_notequaldist->checked();
    c.spec_next = p.cb_specnext->checked();
    c.rcnum_limit = p.cb_rcnumlimit->checked();
    c.rcnum_from = p.combo_rcnum_from->text_u8();
    c.rcnum_to = p.combo_rcnum_to->text_u8();
    // With neither of the first two buttons checked, the kind counts as regular; rb_cgzh itself is
    // not asked.
    c.kind = p.rb_jxzh->checked() ? group_kind::random_pick
             : p.rb_xzjz->checked() ? group_kind::wheel
                                    : group_kind::regular;
    c.random_pick_count = trim_blanks(p.me_jxzh->text_u8());
    c.custom_on = p.cb_selfzb->checked();
    c.self_conditions_on = p.cb_selfcond->checked();
    c.tail_conditions_on = p.cb_wsset->checked();
    const main_conditions& t = tables.main;
    // The three tables cannot be rebuilt from a list box, which shows nothing but lines of text.
    // They are copied from `tables`, so comparing them later proves little by itself; the item
    // checks below are what tests the lists.
    c.red_custom_indicators = t.red_custom_indicators;
    // The values of the custom indicators are kept outside main_conditions, so copying the
    // indicator table does not bring them along.
    for (int i = 1; i <= custom_indicator_capacity; ++i) r.custom_values(i) = tables.custom_values(i);
    c.self_conditions = t.self_conditions;
    c.tail_conditions = t.tail_conditions;
    // red_custom() hands out a list that can change its model, so it is called on a copy and not
    // on the const `tables`.
    condition_model copy = tables;
    EXPECT_EQ(items_of(p.lb_selfzb), copy.red_custom().lines());
    EXPECT_EQ(items_of(p.lb_selfcond), t.self_conditions.lines());
    EXPECT_EQ(items_of(p.lb_wsset), t.tail_conditions.lines());
    return r;
  }
};

TEST_F(condition_panel_model_test, model_to_panel_to_model_is_the_identity) {
  const condition_model full = full_model(6, 33);
  // The assignment goes past the controls and their handlers, so show_model() has to follow before
  // anything is read from the panel.
  page->conditions() = full;
  panel().show_model();
  // Showing changes nothing in the model.
  expect_same_main(page->conditions(), full);
  // The first comparison catches handlers that write to the model while the controls are being
  // set; this one catches a control that show_model() left out or filled wrongly.
  expect_same_main(read_back(panel(), full), full);

  // The enabled states are those the handlers leave.
  for (const condition_panel::classic_row& row : panel().rows()) {
    const bool on = full.main.classic[static_cast<std::size_t>(row.slot->slot)].enabled;
    // Rows of conditions without a value list have no picker button, so b can be null; the
    // tolerance box is there for each row.
    if (row.b) {
      EXPECT_EQ(row.b->isEnabled(), on) << row.slot->slot;
    }
    EXPECT_EQ(row.rc->isEnabled(), on) << row.slot->slot;
  }
  EXPECT_TRUE(find<button>("b_addselfzb")->isEnabled());
  EXPECT_TRUE(find<button>("b_addanyzh")->isEnabled());
  EXPECT_TRUE(find<button>("b_wsset_add")->isEnabled());
  EXPECT_TRUE(find<masked_edit>("me_jxzh")->isEnabled());
  EXPECT_TRUE(find<combo_box>("combo_rcnum_from")->isEnabled());
  // show_model() writes bankers 5 and 17 with two digits.
  EXPECT_EQ(find<memo>("m_zqdm")->text_u8(), "05  17  ");
  // List rows count from 0 and nodes from 1, so item 2 is node 3, the one modify() changed: its
  // values are 3 and 4, no longer 2.
  EXPECT_EQ(find<QListWidget>("lb_selfzb")->item(2)->text().toStdString(), "z_dsgs 容错 取值:3  4  ");
  EXPECT_EQ(panel().selected_run_kind(), run_kind::random_pick);

  // And back to an empty set: every control follows.
  page->conditions() = condition_model(33, 16);
  panel().show_model();
  const condition_model empty(33, 16);
  expect_same_main(read_back(panel(), empty), empty);
  // The panel was full a moment ago, so these checks show that show_model() also switches controls
  // off and empties lists, and does not just add to what was there.
  EXPECT_FALSE(find<button>("b_hmhz")->isEnabled());
  EXPECT_FALSE(find<button>("b_addselfzb")->isEnabled());
  EXPECT_EQ(find<QListWidget>("lb_wsset")->count(), 0);
  EXPECT_TRUE(find<radio_button>("rb_cgzh")->checked());
  EXPECT_FALSE(find<masked_edit>("me_jxzh")->isEnabled());
}

TEST_F(condition_panel_model_test, panel_to_model_to_panel_gives_the_same_controls) {
  // A user sets conditions through the controls...
  choose("hmhz", {100, 110});
  click("cb_hmhzrc");
  choose("red1", {1, 2, 3});
  choose("jsgs", {2, 3});
  click("cb_bzc");
  find<masked_edit>("me_bzcfrom")->set_text_u8("3");
  find<masked_edit>("me_bzcto")->set_text_u8("9");
  // The answer is queued before the click, because the picker asks for it while the click handler
  // is still running.
  answers.push_back(std::vector<int>{4, 9});
  click("b_zqdm");
  click("cb_notequaldist");
  click("cb_rcnumlimit");
  find<combo_box>("combo_rcnum_to")->set_text_u8("5");
  click("rb_jxzh");
  click("cb_selfzb");
  find<edit>("e_selfzb")->set_text_u8("z_hz%10");
  answers.push_back(std::vector<int>{3, 4});
  click("b_selfzb");
  // Tolerance and the picked values are taken over at the moment b_addselfzb is clicked, so both
  // must be set before it.
  click("cb_selfzbrc");
  click("b_addselfzb");
  click("cb_selfcond");
  // This entry, like the tail entry below, goes straight into the model without a dialog. The list
  // boxes learn of them through the show_model() call that follows.
  page->conditions().main.self_conditions.add({2, 4}, list_of({1}), false);
  click("cb_wsset");
  page->conditions().main.tail_conditions.add({7}, list_of({1, 2}), true, true);
  panel().show_model();

  // ...the model they wrote, shown on a second page, gives the same controls.
  const condition_model written = page->conditions();
  // The second page has a shell state of its own but shares the context and the message boxes. It
  // is never shown, which is why the issue box has to be left out of the comparison.
  shell_state other_shell;
  Tf_zh other(ctx, other_shell, boxes);
  other.conditions() = written;
  other.panel()->show_model();
  expect_same_main(other.conditions(), written);
  // Controls of the two pages are paired by object name; those without a name cannot be paired and
  // are skipped.
  std::map<std::string, QWidget*> mine;
  for (QWidget* w : panel().findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) mine[w->objectName().toStdString()] = w;
  int compared = 0;
  for (QWidget* w : other.panel()->findChildren<QWidget*>()) {
    const std::string name = w->objectName().toStdString();
    // The back-test issue box is filled when the page is shown, not from the model.
    if (name.empty() || name.starts_with("qt_") || name == "cb_glqh" || !mine.count(name)) continue;
    // The filter above has checked that the name exists, so operator[] finds a widget here and
    // does not insert a null one.
    QWidget* m = mine[name];
    ++compared;
    EXPECT_EQ(w->isEnabled(), m->isEnabled()) << name;
    // The type is tested on the second page's widget alone; the static_cast on its partner relies
    // on equal names meaning equal types. QAbstractButton covers push buttons, check boxes and
    // radio buttons in one branch.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_EQ(b->isChecked(), static_cast<QAbstractButton*>(m)->isChecked()) << name;
      EXPECT_EQ(b->text(), static_cast<QAbstractButton*>(m)->text()) << name;
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
      EXPECT_EQ(items_of(l), items_of(static_cast<QListWidget*>(m))) << name;
    } else if (auto* e = qobject_cast<edit*>(w)) {
      EXPECT_EQ(e->text_u8(), static_cast<edit*>(m)->text_u8()) << name;
    } else if (auto* me = qobject_cast<masked_edit*>(w)) {
      EXPECT_EQ(me->text_u8(), static_cast<masked_edit*>(m)->text_u8()) << name;
    } else if (auto* c = qobject_cast<combo_box*>(w)) {
      EXPECT_EQ(c->text_u8(), static_cast<combo_box*>(m)->text_u8()) << name;
    } else if (auto* mo = qobject_cast<memo*>(w)) {
      // Compared as numbers and not as text, because the spelling depends on how the memo was
      // filled: show_model() writes "05", a picker writes "5".
      EXPECT_EQ(numbers_in(mo->text_u8()), numbers_in(static_cast<memo*>(m)->text_u8())) << name;
    }
  }
  // Guards against a loop that passes because it skipped nearly everything. The 132 classic rows
  // alone bring 264 check boxes, before their edits and buttons are counted.
  EXPECT_GT(compared, 500);
  // This is the spelling of an added line, with two blanks around 容错 and one after the colon; a
  // modified line is spelled differently.
  EXPECT_EQ(find<QListWidget>("lb_selfzb")->item(0)->text().toStdString(), "z_hz%10  容错  取值: 3  4  ");
}

}  // namespace
}  // namespace tesmira
