#include "platform/qt/dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

TEST(scripted_dialogs, answers_a_yes_no_question_and_a_save_dialog_from_the_script) {
  scripted_dialogs d;
  d.expect_yes_no(false, "是否有蓝号？", "选择").expect_save_file("/tmp/out.txt", "导出到文本文件");
  const auto path = d.save_file({"文本文件(*.txt)|*.txt", "导出到文本文件", "/tmp"});
  ASSERT_FALSE(path);  // out of step: the question comes first
  EXPECT_EQ(d.failures().size(), 1u);

  scripted_dialogs s;
  s.expect_save_file("/tmp/out.txt", "导出到文本文件").expect_yes_no(false, "是否有蓝号？", "选择");
  EXPECT_EQ(s.save_file({"文本文件(*.txt)|*.txt", "导出到文本文件", "/tmp"}), "/tmp/out.txt");
  EXPECT_FALSE(s.ask_yes_no("是否有蓝号？", "选择"));
  EXPECT_TRUE(s.all_answered());
  ASSERT_EQ(s.shown().size(), 2u);
  EXPECT_EQ(s.shown()[0].text, "文本文件(*.txt)|*.txt");
  EXPECT_EQ(s.shown()[0].initial_dir, "/tmp");
}

TEST(scripted_dialogs, a_cancelled_open_dialog_gives_no_path) {
  scripted_dialogs d;
  d.expect_open_file(std::nullopt, " 追加方式导入文件");
  EXPECT_FALSE(d.open_file({" 所要导入的文件(*.txt)|*.txt", " 追加方式导入文件", "."}));
  EXPECT_TRUE(d.all_answered());
}

TEST(scripted_dialogs, an_unexpected_question_fails_and_is_answered_no) {
  scripted_dialogs d;
  std::vector<std::string> reported;
  d.on_failure = [&](const std::string& why) { reported.push_back(why); };
  EXPECT_FALSE(d.ask_yes_no("是否删除当前记录？", "删除"));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("是否删除当前记录？"), std::string::npos);
  EXPECT_FALSE(d.all_answered());
  // An unexpected file dialog is cancelled, so nothing is written.
  EXPECT_FALSE(d.save_file({}));
  EXPECT_EQ(d.failures().size(), 2u);
}

TEST(scripted_dialogs, a_question_with_other_text_or_title_fails_and_a_missing_box_is_pending) {
  scripted_dialogs d;
  d.expect_yes_no(true, "是否退出本软件", "退出提示").expect_message("帮助文件丢失");
  EXPECT_FALSE(d.ask_yes_no("是否退出本软件", "确认"));
  EXPECT_EQ(d.failures().size(), 1u);
  EXPECT_EQ(d.pending(), 2u);
}

TEST(scripted_dialogs, an_answer_that_is_no_button_of_the_box_fails) {
  scripted_dialogs d;
  d.expect_question(modal_result::yes, "范围太宽");
  EXPECT_EQ(d.ask("范围太宽", "提示", question_buttons::ok_cancel), modal_result::cancel);
  EXPECT_EQ(d.failures().size(), 1u);
  d.expect_question(modal_result::ok);
  EXPECT_EQ(d.ask("范围太宽", "提示", question_buttons::ok_cancel), modal_result::ok);
}

TEST(scripted_dialogs, messages_of_the_logic_reach_the_boxes) {
  scripted_dialogs d;
  dialogs_message_sink sink(d);
  d.expect_message("期数必须是七位比如2009001");
  static_cast<message_sink&>(sink).show_message("期数必须是七位比如2009001");
  EXPECT_TRUE(d.all_answered());
}

TEST(qt_file_filter, old_filters_become_qt_filters) {
  // A description ending in its own patterns shows them once.
  EXPECT_EQ(qt_file_filter("文本文件(*.txt)|*.txt"), "文本文件(*.txt)");
  EXPECT_EQ(qt_file_filter(" 所要导入的文件(*.txt)|*.txt|所有文件|*.*"), "所要导入的文件(*.txt);;所有文件 (*.*)");
  EXPECT_EQ(qt_file_filter("条件(*.zh;*.lzh)|*.zh;*.lzh"), "条件(*.zh;*.lzh)");
  // Parentheses that hold other words or other patterns are no pattern list.
  EXPECT_EQ(qt_file_filter("结果(新)|*.txt"), "结果(新) (*.txt)");
  EXPECT_EQ(qt_file_filter("文本(*.txt)|*.txt;*.csv"), "文本(*.txt) (*.txt *.csv)");
  EXPECT_EQ(qt_file_filter(""), "");
}

}  // namespace
}  // namespace tesmira

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/form.h"
#include "platform/temp_folder.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

// Runs `inspect` on the message box once it is up, then answers it as Escape would.
void when_box_is_up(std::function<void(QMessageBox&)> inspect) {
  QTimer::singleShot(0, [inspect] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    inspect(*box);
    if (QAbstractButton* esc = box->escapeButton()) esc->click();
    else box->reject();
  });
}

TEST(qt_dialogs, a_box_belongs_to_the_modal_window_that_opened_it_not_the_main_window) {
  testing::qt_app();
  QWidget main_window;
  qt_dialogs boxes(&main_window);
  form data_window(boxes, nullptr, Qt::Dialog);
  QWidget* owner = nullptr;
  QTimer::singleShot(0, [&] {
    when_box_is_up([&](QMessageBox& box) { owner = box.parentWidget(); });
    boxes.message("数据库中已经存在此期的记录");
    data_window.set_modal_result(modal_result::cancel);
  });
  data_window.show_modal();
  EXPECT_EQ(owner, &data_window);
  // With no window of the program active, the given owner.
  owner = nullptr;
  when_box_is_up([&](QMessageBox& box) { owner = box.parentWidget(); });
  boxes.message("x");
  EXPECT_EQ(owner, &main_window);
}

TEST(qt_dialogs, questions_carry_chinese_captions_default_and_escape_buttons) {
  testing::qt_app();
  qt_dialogs boxes;
  std::vector<std::string> captions;
  QAbstractButton* def = nullptr;
  QAbstractButton* esc = nullptr;
  when_box_is_up([&](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons()) captions.push_back(b->text().toStdString());
    def = box.defaultButton();
    esc = box.escapeButton();
    EXPECT_EQ(def, box.button(QMessageBox::Yes));
    // Nothing answers a 是/否 question for the user.
    EXPECT_EQ(esc, nullptr);
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(boxes.ask_yes_no("是否退出本软件", "退出提示"));
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"否", "是"}));
  captions.clear();
  when_box_is_up([&](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons()) captions.push_back(b->text().toStdString());
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
    EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
  });
  EXPECT_EQ(boxes.ask("清空?", "确认", question_buttons::ok_cancel), modal_result::cancel);
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"取消", "确定"}));
}

// A 是/否 question whose two answers both go on (覆盖导入's "是否有蓝号?": with
// or without the special numbers) was answered 否 by Escape or the close
// box, and the history lost its special numbers unasked. The box stands
// through both until a button answers it; a box with 取消 takes them as 取消.
TEST(qt_dialogs, neither_escape_nor_the_close_box_answers_a_yes_no_question) {
  testing::qt_app();
  qt_dialogs boxes;
  struct case_ {
    question_buttons buttons;
    bool stands;  // through Escape and a close
    modal_result answer;
  };
  for (const case_& c : {case_{question_buttons::yes_no, true, modal_result::yes},
                         case_{question_buttons::yes_no_cancel, false, modal_result::cancel},
                         case_{question_buttons::ok_cancel, false, modal_result::cancel}}) {
    bool stood_escape = false, stood_close = false;
    bool close_box = true;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      close_box = box->windowFlags().testFlag(Qt::WindowCloseButtonHint) ||
                  !box->windowFlags().testFlag(Qt::CustomizeWindowHint);
      // Where a user's key goes: the box's focused button, which passes it on.
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
      QTest::keyClick(focus, Qt::Key_Escape);
      testing::process_events();
      stood_escape = box->isVisible();
      if (!stood_escape) return;
      box->close();  // what the window manager's close asks
      testing::process_events();
      stood_close = box->isVisible();
      if (stood_close) box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(boxes.ask("是否有蓝号?", "选择", c.buttons), c.answer) << static_cast<int>(c.buttons);
    EXPECT_EQ(stood_escape, c.stands) << static_cast<int>(c.buttons);
    EXPECT_EQ(stood_close, c.stands) << static_cast<int>(c.buttons);
    if (c.stands) EXPECT_FALSE(close_box) << "a 是/否 box offers no close box";
  }
}

}  // namespace
}  // namespace tesmira

#include <filesystem>

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QThread>
#include <QTreeView>

#include "platform/qt/desktop.h"

namespace tesmira {
namespace {

TEST(qt_translation, the_standard_dialogs_speak_chinese) {
  QApplication& app = testing::qt_app();
  if (!load_chinese_translation(app)) GTEST_SKIP() << "qt6-translations-l10n is not installed (scripts/install-deps installs it)";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

// The caption a real box showed, the box closed at once.
QString caption_of_next_box(const std::function<void()>& show) {
  QString caption;
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      caption = box->windowTitle();
      box->close();
    }
  });
  show();
  return caption;
}

TEST(qt_dialogs, notices_and_errors_carry_the_main_windows_caption) {
  testing::qt_app();
  QWidget main_window;
  main_window.setWindowTitle("双色球");
  qt_dialogs boxes(&main_window);
  EXPECT_EQ(caption_of_next_box([&] { boxes.message("已保存"); }).toStdString(), "双色球");
  EXPECT_EQ(caption_of_next_box([&] { boxes.error("'' 不是有效的整数值"); }).toStdString(), "双色球");
  // The caption follows a kind switch.
  main_window.setWindowTitle("大乐透");
  EXPECT_EQ(caption_of_next_box([&] { boxes.message("x"); }).toStdString(), "大乐透");
  // Before the main window exists.
  qt_dialogs early;
  EXPECT_EQ(caption_of_next_box([&] { early.message("x"); }).toStdString(), untitled_caption);
}

TEST(qt_dialogs, the_file_dialog_speaks_chinese) {
  // Qt's translation leaves the type column in English; the program's own
  // texts fill it in.
  QApplication& app = testing::qt_app();
  if (!load_chinese_translation(app)) GTEST_SKIP() << "Qt's Chinese translation is not installed";
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder").toStdString(), "文件夹");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("txt").toStdString(), "txt 文件");
  // Qt's own translation still answers the rest.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");
}

// A short notice under a long caption: the window manager cuts a caption
// wider than its box, so the box takes the caption's width and the title
// bar's buttons beside it.
TEST(qt_dialogs, a_narrow_box_is_wide_enough_for_its_whole_caption) {
  testing::qt_app();
  QWidget main_window;
  main_window.setWindowTitle(QString::fromUtf8("超级大乐透(35选5+12选2数据)"));
  qt_dialogs boxes(&main_window);
  const auto caption_room = [](const QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 100;
  };
  int width = 0, needed = 0;
  when_box_is_up([&](QMessageBox& box) {
    width = box.width();
    needed = caption_room(box);
  });
  boxes.message("已保存");
  EXPECT_GE(width, needed);
  when_box_is_up([&](QMessageBox& box) {
    width = box.width();
    needed = caption_room(box);
  });
  EXPECT_FALSE(boxes.ask_yes_no("删除?", "删除超级大乐透(35选5+12选2数据)中的当前记录"));
  EXPECT_GE(width, needed);
}

// The file dialog's own columns: sizes and types of the files it lists.
TEST(qt_dialogs, the_file_dialog_shows_sizes_and_types_in_chinese) {
  testing::qt_app();
  testing::temp_folder dir;
  testing::write_bytes(dir.file("hfset1.zh"), std::string(5'000'000, 'x'));
  testing::write_bytes(dir.file("list.txt"), std::string(500, '1'));
  testing::write_bytes(dir.file("note.xyz"), "x");
  std::filesystem::create_directory(dir.file("save"));
  const auto dialog = make_file_dialog(nullptr, {"过滤条件文件(*.zh)|*.zh|所有文件|*.*", "打开", dir.path()},
                                       file_dialog_purpose::open);
  dialog->selectNameFilter(QStringLiteral("所有文件 (*.*)"));
  QAbstractItemModel* model = dialog->proxyModel();
  ASSERT_NE(model, nullptr);
  auto* files = qobject_cast<QFileSystemModel*>(dialog->findChild<QFileSystemModel*>());
  ASSERT_NE(files, nullptr);
  // The model reads the folder in the background.
  const QModelIndex source_root = files->index(QString::fromStdString(dir.path()));
  for (int i = 0; i < 200 && files->rowCount(source_root) < 4; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  const auto cell = [&](const std::string& name, int column) {
    const QModelIndex source = files->index(QString::fromStdString(dir.file(name)));
    const QModelIndex shown = static_cast<QAbstractProxyModel*>(model)->mapFromSource(source);
    return model->index(shown.row(), column, shown.parent()).data().toString();
  };
  const auto columns = [&](const std::string& name) {
    return std::pair{cell(name, 1).toStdString(), cell(name, 2).toStdString()};
  };
  EXPECT_EQ(columns("hfset1.zh"), (std::pair<std::string, std::string>{"4.77 MB", "过滤条件文件"}));
  EXPECT_EQ(columns("list.txt"), (std::pair<std::string, std::string>{"500 字节", "文本文件"}));
  EXPECT_EQ(columns("note.xyz"), (std::pair<std::string, std::string>{"1 字节", "XYZ 文件"}));
  EXPECT_EQ(columns("save").second, "文件夹");
  EXPECT_EQ(columns("save").first, "");
  // The columns are wide enough for their texts to stand whole.
  auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(details, nullptr);
  const QFontMetrics fm(details->font());
  EXPECT_GT(details->header()->sectionSize(1), fm.horizontalAdvance(QStringLiteral("52.63 MB")));
  EXPECT_GT(details->header()->sectionSize(2), fm.horizontalAdvance(QString::fromUtf8("指标组合格式文件")));
  const QString date = cell("hfset1.zh", 3);
  ASSERT_FALSE(date.isEmpty());
  EXPECT_GT(details->header()->sectionSize(3), fm.horizontalAdvance(date)) << date.toStdString();
}

TEST(qt_dialogs, file_type_and_size_texts) {
  EXPECT_EQ(file_type_text("ZBZ", false), "指标组合格式文件");
  EXPECT_EQ(file_type_text("", false), "文件");
  EXPECT_EQ(file_type_text("zh", true), "文件夹");
  EXPECT_EQ(file_size_text(0), "0 字节");
  EXPECT_EQ(file_size_text(1'536), "1.50 KB");
}

}  // namespace
}  // namespace tesmira

#include <deque>

#include "platform/text_file.h"

namespace tesmira {
namespace {

// Every save asks before its name replaces a file that is there, about the
// name the save writes (the caller's extension added after the dialog); 否
// shows the dialog again on that name, as a desktop's save dialog does.
TEST(save_dialog, asks_before_replacing_an_existing_file_and_shows_again_on_no) {
  testing::temp_folder dir;
  const std::string old = dir.file("old.txt");
  write_gbk_lines(old, {"kept"});
  std::filesystem::create_directories(dir.file("folder.txt"));
  const file_dialog_options o{"组号结果文件(*.txt)|*.txt", "保存组号结果", dir.path(), ".txt"};
  scripted_dialogs d;
  d.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  // A new name (or a folder, whose save then fails on its own) asks nothing.
  d.expect_save_file(dir.file("new"));
  EXPECT_EQ(d.save_file(o), dir.file("new.txt"));
  d.expect_save_file(dir.file("folder"));
  EXPECT_EQ(d.save_file(o), dir.file("folder.txt"));
  // 是 replaces.
  d.expect_save_file(dir.file("old")).expect_replace(true, old);
  EXPECT_EQ(d.save_file(o), old);
  // 否 shows the dialog again, on the refused name; a cancel there saves nothing.
  d.expect_save_file(old).expect_replace(false, old).expect_save_file(std::nullopt);
  EXPECT_EQ(d.save_file(o), std::nullopt);
  ASSERT_GE(d.shown().size(), 2u);
  EXPECT_EQ(d.shown().back().initial_dir, old);
  d.expect_save_file(old).expect_replace(false, old).expect_save_file(dir.file("other"));
  EXPECT_EQ(d.save_file(o), dir.file("other.txt"));
  EXPECT_TRUE(d.all_answered());
  EXPECT_EQ(read_gbk_lines(old), std::vector<std::string>{"kept"});
  EXPECT_EQ(replace_file_question(old), old + " 已经存在。\n要替换它吗？");
}

// A name that ends in '/' names a folder: the save is refused in a box that
// names it as typed, before any question, and nothing is made (before, the
// extension was added to it: "trail/.txt").
TEST(save_dialog, a_name_ending_in_a_slash_is_refused_as_a_folder_named_as_typed) {
  testing::temp_folder dir;
  std::filesystem::create_directories(dir.file("there"));
  write_gbk_lines(dir.file("there.txt"), {"kept"});
  scripted_dialogs d;
  d.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  for (const std::string& typed : {dir.file("trail/"), dir.file("there/")}) {
    d.expect_save_file(typed).expect_error("写入文件“" + typed + "”失败：名称以“/”结尾，是一个文件夹的名称，不能保存为文件");
    EXPECT_EQ(d.save_file({"组号结果文件(*.txt)|*.txt", "保存组号结果", dir.path(), ".txt"}), std::nullopt) << typed;
  }
  EXPECT_TRUE(d.all_answered());
  EXPECT_FALSE(std::filesystem::exists(dir.file("trail")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("there")));
  EXPECT_EQ(read_gbk_lines(dir.file("there.txt")), std::vector<std::string>{"kept"});
}

// The real boxes ask the same question, in Chinese, 否 the refusing answer.
struct picked_save : qt_dialogs {
  std::deque<std::optional<std::string>> picks;
  std::vector<std::string> shown_on;
  std::optional<std::string> choose_save_file(const file_dialog_options& o) override {
    shown_on.push_back(o.initial_dir);
    auto p = picks.front();
    picks.pop_front();
    return p;
  }
};

TEST(save_dialog, the_real_boxes_ask_with_yes_and_no) {
  testing::qt_app();
  testing::temp_folder dir;
  const std::string old = dir.file("old.zbz");
  write_gbk_lines(old, {"kept"});
  picked_save d;
  d.picks = {old, std::nullopt};
  std::string text, title;
  std::vector<std::string> captions;
  when_box_is_up([&](QMessageBox& box) {
    text = box.text().toStdString();
    title = box.windowTitle().toStdString();
    for (QAbstractButton* b : box.buttons()) captions.push_back(b->text().toStdString());
  });
  EXPECT_EQ(d.save_file({"指标组合格式文件(*.zbz)|*.zbz", "保存指标组合", dir.path()}), std::nullopt);
  EXPECT_EQ(text, replace_file_question(old));
  EXPECT_EQ(title, replace_file_title);
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"否", "是"}));
  EXPECT_EQ(d.shown_on, (std::vector<std::string>{dir.path(), old}));
  // Shown again on the refused name, the dialog opens in its folder with the
  // name in place, for the user to change.
  const auto again = make_file_dialog(nullptr, {"指标组合格式文件(*.zbz)|*.zbz", "保存指标组合", old},
                                      file_dialog_purpose::save);
  EXPECT_EQ(std::filesystem::path(again->directory().absolutePath().toStdString()), std::filesystem::path(dir.path()));
  ASSERT_EQ(again->selectedFiles().size(), 1);
  EXPECT_EQ(again->selectedFiles().front().toStdString(), old);
}

}  // namespace
}  // namespace tesmira

#include <cerrno>

#include "platform/record_file.h"

namespace tesmira {
namespace {

// The files a start made anew are flushed in the background after its
// window is up; a flush that fails (a disk answering EIO) is told in an
// error box naming each file and folder, as a failed save is (before, it
// said nothing and the start went on as if they were on the disk).
TEST(background_flush, a_flush_that_fails_is_told_in_an_error_box) {
  testing::qt_app();
  testing::temp_folder dir;
  scripted_dialogs boxes;
  const std::string file = dir.file("cps.typ");
  {
    fresh_files_batch start;
    write_file_atomically(file, "kinds");
    simulate_disk_wait_error_for_test(EIO);
    start.finish_and_wait(error_box_from_any_thread(boxes));
    simulate_disk_wait_error_for_test(0);
  }
  boxes.expect_error("新建的文件没有能写到磁盘上：\n写入文件“" + file + "”失败：读写磁盘时出错\n写入文件夹“" + dir.path() +
                     "”失败：读写磁盘时出错\n它们现在还在，但断电或死机后可能丢失或不完整。请检查磁盘，处理好之后在程序中再保存一次。");
  EXPECT_TRUE(testing::run_events_until([&] { return !boxes.shown().empty(); }, 30000));
  EXPECT_TRUE(boxes.all_answered()) << (boxes.failures().empty() ? "" : boxes.failures().front());
  EXPECT_EQ(read_whole_file(file), "kinds");

  // A flush that reaches the disk tells nothing.
  scripted_dialogs quiet;
  {
    fresh_files_batch start;
    write_file_atomically(dir.file("hfset0.zh"), "set");
    start.finish_and_wait(error_box_from_any_thread(quiet));
  }
  testing::process_events();
  EXPECT_TRUE(quiet.shown().empty());
}

}  // namespace
}  // namespace tesmira
