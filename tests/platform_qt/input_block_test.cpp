#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/wait_gate.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

struct input_block_fixture : ::testing::Test, testing::with_qt_app {
  QWidget window;
  QPushButton* button = new QPushButton("按钮", &window);
  QLineEdit* edit = new QLineEdit(&window);
  int clicks = 0;

  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(edit);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    window.show();
    testing::process_events();
  }
};

// Clicks, keys and the wheel given while a block stands are gone for good:
// none of them runs then, nor once the block is over; what comes after runs.
TEST_F(input_block_fixture, input_while_it_stands_is_dropped_and_input_after_it_runs) {
  {
    const input_block block;
    EXPECT_TRUE(input_block::active());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClicks(edit, "abc");
    {
      const input_block nested;
    }
    // The nested one ending leaves the outer one standing.
    EXPECT_TRUE(input_block::active());
    QTest::mouseClick(button, Qt::LeftButton);
    testing::process_events();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit->text(), "");
  }
  EXPECT_FALSE(input_block::active());
  testing::process_events();
  EXPECT_EQ(clicks, 0);
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit->text(), "abc");
}

// A box that opens while a block stands (an error the work must tell) can
// be answered; the window the wait began over still takes nothing.
TEST_F(input_block_fixture, a_box_opened_during_the_block_takes_input) {
  const input_block block;
  QDialog box(&window);
  box.setModal(true);
  auto* ok = new QPushButton("确定", &box);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTimer::singleShot(2000, &box, &QDialog::reject);
  EXPECT_EQ(box.exec(), QDialog::Accepted);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace tesmira
