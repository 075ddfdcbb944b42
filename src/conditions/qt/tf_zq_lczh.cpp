/*
 * Builds a modal window around one memo and turns the memo's text into the list of combinations to
 * remove. That text is the only list kept: loading replaces it, saving writes its lines, and
 * lines() and parsed_list() split it afresh on each call. The OK and cancel buttons merely close
 * the window with a modal result, so applying the list is left to the code that shows it.
 */
#include "conditions/qt/tf_zq_lczh.h"

#include <filesystem>
#include <system_error>

#include <QGridLayout>
#include <QVBoxLayout>

#include "conditions/qt/tf_hint.h"
#include "core/app_context.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

// With the error_code form a working directory that can't be read doesn't throw; the file dialogs
// then get an empty start folder.
std::string current_folder() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace

Tf_zq_lczh::Tf_zq_lczh(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
  setObjectName("f_zq_lczh");
  setWindowTitle("滤除组号");
  resize(546, 473);
  auto* layout = new QVBoxLayout(this);
  l_hint = new QLabel("要滤除的组号列表：", this);
  l_hint->setObjectName("l_hint");
  layout->addWidget(l_hint);
  m_delete = new memo(this);
  m_delete->setObjectName("m_delete");
  m_delete->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(m_delete, 1);
  auto* grid = new QGridLayout;
  struct button_design {
    button** target;
    const char* name;
    const char* caption;
  };
  const button_design designs[] = {{&b_ok, "b_ok", "确定"},     {&b_cancel, "b_cancel", "取消"},
                                   {&b_load, "b_load", "载入"}, {&b_save, "b_save", "保存"},
                                   {&Button1, "Button1", "清空"}, {&Button2, "Button2", "提示"}};
  int i = 0;
  for (const button_design& b : designs) {
    *b.target = new button(b.caption, this);
    (*b.target)->setObjectName(b.name);
    // Three buttons to a row: index 2 lands in row 0, column 2, and index 4 in row 1, column 1, so
    // the table's order is the screen order.
    grid->addWidget(*b.target, i / 3, i % 3);
    ++i;
  }
  layout->addLayout(grid);

  b_ok->set_modal_result(modal_result::ok);
  b_cancel->set_modal_result(modal_result::cancel);
  Button1->on_click = [this] { Button1Click(); };
  b_save->on_click = [this] { b_saveClick(); };
  b_load->on_click = [this] { b_loadClick(); };
  Button2->on_click = [this] { Button2Click(); };
}

std::vector<std::string> Tf_zq_lczh::lines() const { return split_lines(m_delete->text_u8()); }

exclude_list_parse Tf_zq_lczh::parsed_list() const {
  return parse_exclude_list(lines(), ctx_.kind.main_count, ctx_.kind.main_min, ctx_.kind.main_max);
}

void Tf_zq_lczh::Button1Click() { m_delete->set_text_u8(std::string()); }

void Tf_zq_lczh::b_saveClick() {
  const auto chosen = get_dialogs().save_file(
      {"要滤除的组号文件(*.txt)|*.txt", "保存要滤除的组号", current_folder(), ".txt"});
  if (!chosen) return;
  // The lines go out unparsed, so text that is no valid combination is handed over as well.
  save_exclude_list(*chosen, lines());
}

void Tf_zq_lczh::b_loadClick() {
  const auto chosen = get_dialogs().open_file({"组号文件(*.txt)|*.txt", " 打开要滤除的组号存储文件", current_folder()});
  if (!chosen) return;
  // Read first: a file that cannot be read leaves the memo as it was.
  const std::vector<std::string> loaded = load_exclude_list(*chosen);
  std::string text;
  for (std::size_t k = 0; k < loaded.size(); ++k) {
    // The break goes between lines only: three lines give two breaks and no empty line at the end.
    if (k) text += '\n';
    text += loaded[k];
  }
  m_delete->set_text_u8(text);
}

void Tf_zq_lczh::Button2Click() {
  if (!f_hint) return;
  // The text is appended below, so what an earlier use left must go first; the title is put back
  // once the modal call returns.
  f_hint->m_hint->set_text_u8(std::string());
  f_hint->setWindowTitle("滤除组号输入提示");
  f_hint->m_hint->append_line_u8(exclude_hint(ctx_.kind.main_count));
  f_hint->show_modal();
  f_hint->setWindowTitle("提示");
}

}  // namespace tesmira
