/*
 * Offers the kinds as radio buttons and edits the name, counts and ranges of the selected one.
 * FormShow and the radio buttons go through select_kind, which copies a kind_table entry into the
 * boxes and records its index in selected_. Button1Click goes the other way: texts() gathers the
 * boxes, apply_kind_edit puts them into a copy, and the copy is saved once any question is
 * answered with yes. b_ok only closes the dialog, so edits not confirmed with Button1 are not
 * stored.
 */
#include "shell/qt/tf_cpstyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/kind_file.h"
#include "platform/record_file.h"

namespace tesmira {

Tf_cpstyle::Tf_cpstyle(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ctx_(ctx) {
  setObjectName("f_cpstyle");
  setWindowTitle("彩种");
  auto* layout = new QVBoxLayout(this);
  // A single-border dialog: its size is what its controls need.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  GroupBox1 = new QGroupBox("彩种", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* kinds = new QGridLayout(GroupBox1);
  for (int i = 0; i < kind_count; ++i) {
    auto* r = new radio_button(QString(), GroupBox1);
    r->setObjectName(QString("rb%1").arg(i));
    r->on_click = [this, i] { select_kind(i); };
    rb[static_cast<std::size_t>(i)] = r;
    // Four buttons to a row: index 5 goes to row 1, column 1. Buttons from 7 on are created all
    // the same, because FormShow writes a caption to every index and would otherwise meet null
    // pointers.
    if (i < 7)
      kinds->addWidget(r, i / 4, i % 4);
    else
      r->hide();
  }
  layout->addWidget(GroupBox1);

  GroupBox2 = new QGroupBox("当前选中的彩种设置", this);
  GroupBox2->setObjectName("GroupBox2");
  auto* g = new QGridLayout(GroupBox2);
  auto label = [this](const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), GroupBox2);
    l->setObjectName(name);
    return l;
  };
  // Both bounds are included, so 1 to 7 gives seven items. For the four range boxes this is only a
  // first filling, which FormCreate replaces.
  auto combo = [this](const char* name, int from, int to) {
    auto* c = new combo_box(GroupBox2, true);
    c->setObjectName(name);
    for (int v = from; v <= to; ++v) c->add_item_u8(std::to_string(v));
    c->setMinimumWidth(60);
    return c;
  };
  Label2 = label("Label2", "彩种命名:");
  e_cpmm = new edit(GroupBox2);
  e_cpmm->setObjectName("e_cpmm");
  g->addWidget(Label2, 0, 0);
  g->addWidget(e_cpmm, 0, 1, 1, 3);

  Label3 = label("Label3", "彩种范围设置:（支持49以下的取值）");
  g->addWidget(Label3, 1, 0, 1, 4);

  Label1 = label("Label1", "开奖主号个数：");
  combo_zh_count = combo("combo_zh_count", 1, 7);
  g->addWidget(Label1, 2, 0);
  g->addWidget(combo_zh_count, 2, 1);
  g->addWidget(label("Label6", "个"), 2, 2);

  combo_zh_from = combo("combo_zh_from", 0, 49);
  Label5 = label("Label5", "<=主号取值范围<=");
  combo_zh_to = combo("combo_zh_to", 0, 49);
  g->addWidget(combo_zh_from, 3, 0);
  g->addWidget(Label5, 3, 1, 1, 2, Qt::AlignCenter);
  g->addWidget(combo_zh_to, 3, 3);

  cb_hasspec = new check_box("是否有特别号码", GroupBox2);
  cb_hasspec->setObjectName("cb_hasspec");
  cb_hasspec->on_click = [this] { cb_hasspecClick(); };
  g->addWidget(cb_hasspec, 4, 0, 1, 2);
  l_spec_count = label("l_spec_count", "特别号个数：");
  combo_spec_count = combo("combo_spec_count", 0, 7);
  g->addWidget(l_spec_count, 5, 0);
  g->addWidget(combo_spec_count, 5, 1);
  g->addWidget(label("Label7", "个"), 5, 2);

  combo_spec_from = combo("combo_spec_from", 0, 49);
  Label4 = label("Label4", "<=特别号取值范围<=");
  combo_spec_to = combo("combo_spec_to", 0, 49);
  g->addWidget(combo_spec_from, 6, 0);
  g->addWidget(Label4, 6, 1, 1, 2, Qt::AlignCenter);
  g->addWidget(combo_spec_to, 6, 3);

  // The hidden label stores the kind type as text: select_kind writes it and texts() reads it
  // back, so an edit carries the type along although no box shows it.
  l_kind_type = label("l_kind_type", kind_type_lotto);
  l_kind_type->hide();

  Button1 = new button("确定修改", GroupBox2);
  Button1->setObjectName("Button1");
  Button1->on_click = [this] { Button1Click(); };
  g->addWidget(Button1, 7, 3);
  layout->addWidget(GroupBox2);

  b_ok = new button("确定", this);
  b_ok->setObjectName("b_ok");
  b_ok->on_click = [this] { b_okClick(); };
  layout->addWidget(b_ok, 0, Qt::AlignRight);

  on_show = [this] { FormShow(); };
  // Must come after the four range boxes are made, since FormCreate uses their pointers.
  FormCreate();
}

// Clearing first keeps the numbers from the constructor from appearing twice. The upper bound is
// kind_number_limit itself, included.
void Tf_cpstyle::FormCreate() {
  for (combo_box* c : {combo_zh_from, combo_zh_to, combo_spec_from, combo_spec_to}) {
    c->clear();
    for (int v = 0; v <= kind_number_limit; ++v) c->add_item_u8(std::to_string(v));
  }
}

void Tf_cpstyle::FormShow() {
  for (int i = 0; i < kind_count; ++i)
    rb[static_cast<std::size_t>(i)]->setText(QString::fromStdString(ctx_.kind_table[static_cast<std::size_t>(i)].name));
  // Each opening starts from the kind in force, not from the one clicked last time.
  selected_ = ctx_.kind.index;
  radio_button* current = rb[static_cast<std::size_t>(selected_ % kind_count)];
  // Checking an already checked button runs nothing: the step is run here.
  current->set_checked(true);
  select_kind(selected_);
}

// An index outside the table is ignored: the boxes and selected_ keep their former kind. selected_
// is set last, when the boxes already show kind n.
void Tf_cpstyle::select_kind(int n) {
  if (n < 0 || n >= kind_count) return;
  const kind_edit_texts t = kind_edit_texts_of(ctx_.kind_table[static_cast<std::size_t>(n)]);
  e_cpmm->set_text_u8(t.name);
  combo_zh_count->set_text_u8(t.main_count);
  combo_zh_from->set_text_u8(t.main_from);
  combo_zh_to->set_text_u8(t.main_to);
  combo_spec_count->set_text_u8(t.special_count);
  combo_spec_from->set_text_u8(t.special_from);
  combo_spec_to->set_text_u8(t.special_to);
  cb_hasspec->set_checked(t.has_special);
  // Run directly so that the special boxes are enabled or disabled to match even when the tick did
  // not change.
  cb_hasspecClick();
  l_kind_type->setText(QString::fromStdString(t.kind_type));
  selected_ = n;
}

// The special boxes are only disabled, not emptied. Their texts still reach texts(), and
// has_special tells whether they count.
void Tf_cpstyle::cb_hasspecClick() {
  const bool on = cb_hasspec->checked();
  for (QWidget* w : std::initializer_list<QWidget*>{combo_spec_from, combo_spec_to, combo_spec_count}) w->setEnabled(on);
}

kind_edit_texts Tf_cpstyle::texts() const {
  kind_edit_texts t;
  t.name = e_cpmm->text_u8();
  t.main_count = combo_zh_count->text_u8();
  t.special_count = combo_spec_count->text_u8();
  t.main_from = combo_zh_from->text_u8();
  t.main_to = combo_zh_to->text_u8();
  t.special_from = combo_spec_from->text_u8();
  t.special_to = combo_spec_to->text_u8();
  t.has_special = cb_hasspec->checked();
  t.kind_type = l_kind_type->text().toStdString();
  return t;
}

void Tf_cpstyle::Button1Click() {
  // kind refers to the entry in the table and edited is a separate copy. A fault, a refused
  // question or a failed save can therefore return without this method having touched the entry.
  const tcpstyle& kind = ctx_.kind_table[static_cast<std::size_t>(selected_)];
  tcpstyle edited = kind;
  if (const std::string fault = apply_kind_edit(edited, texts()); !fault.empty()) {
    get_dialogs().message(fault);
    return;
  }
  // An empty question means that the change needs no consent and is saved at once.
  if (const std::string q = kind_change_question(ctx_, selected_, kind, edited); !q.empty())
    if (!get_dialogs().ask_yes_no(q, kind_change_title)) {
      // Refused, the change is not in force: left in the boxes, 确定 would
      // close as if it were.
      select_kind(selected_);
      return;
    }
  try {
    kind_file_save_kind(ctx_, selected_, edited);
  } catch (const io_error& e) {
    // After a failed save the boxes keep what was typed and the radio button keeps its old
    // caption, so the user can try again.
    get_dialogs().error(e.what());
    return;
  }
  rb[static_cast<std::size_t>(selected_)]->setText(QString::fromStdString(edited.name));
  // The editor shows what was stored: an unticked box stores no special numbers.
  combo_spec_count->set_text_u8(std::to_string(edited.special_count));
}

void Tf_cpstyle::b_okClick() { set_modal_result(modal_result::ok); }

}  // namespace tesmira
