#include "platform/qt/control_label.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/conversion.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

TEST(control_label, names_a_control_by_what_the_user_reads_beside_it) {
  testing::qt_app();
  QWidget window;
  auto* column = new QVBoxLayout(&window);

  // A label above the edit in a column, its colon dropped.
  auto* issue_label = new QLabel("期数:", &window);
  auto* issue = new QLineEdit(&window);
  column->addWidget(issue_label);
  column->addWidget(issue);

  // A grid row: the label in the cell to the left, blanks collapsed.
  auto* grid = new QGridLayout;
  column->addLayout(grid);
  auto* cold = new QLineEdit(&window);
  grid->addWidget(new QLabel("冷号的定义:   在规定期数内出现次数", &window), 0, 0);
  grid->addWidget(cold, 0, 1);
  grid->addWidget(new QLabel("次以下", &window), 0, 2);

  // A buddy wins over the layout; a check box names itself.
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  auto* named = new QLabel("上限：", &window);
  auto* before = new QLabel("不相干", &window);
  auto* upper = new QLineEdit(&window);
  named->setBuddy(upper);
  row->addWidget(named);
  row->addWidget(before);
  row->addWidget(upper);
  auto* box = new QCheckBox("总容错", &window);
  column->addWidget(box);

  // A radio button before a box names it too.
  auto* choice_row = new QHBoxLayout;
  column->addLayout(choice_row);
  auto* radio = new QRadioButton("最大值", &window);
  auto* y_max = new QLineEdit(&window);
  choice_row->addWidget(radio);
  choice_row->addWidget(y_max);

  // Inside a group box with no label of its own: the group's caption.
  auto* group = new QGroupBox("数据添加", &window);
  auto* in_group = new QLineEdit(group);
  (new QVBoxLayout(group))->addWidget(in_group);
  column->addWidget(group);

  // Nothing names a lone edit.
  QLineEdit lone;

  EXPECT_EQ(label_of(issue), "期数");
  EXPECT_EQ(label_of(cold), "冷号的定义: 在规定期数内出现次数");
  EXPECT_EQ(label_of(upper), "上限");
  EXPECT_EQ(label_of(box), "总容错");
  EXPECT_EQ(label_of(y_max), "最大值");
  EXPECT_EQ(label_of(in_group), "数据添加");
  EXPECT_EQ(label_of(&lone), "");

  try {
    control_int(issue, " 20x1 ");
    FAIL();
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "期数：'20x1' 不是有效的整数值");
  }
  EXPECT_EQ(control_int(issue, " 2020001 "), 2020001);
}

}  // namespace
}  // namespace tesmira
