#pragma once
// A page of the test's own for the input tests: a button (it takes no
// input method) that opens a dialog over the page, and a line. The dialog
// holds a box of its own (a name line, or a number box holding 5) with the
// focus, and 确定; what each showing's 确定 took is kept. The dialog opens
// over the page, in the same place each time: input given at its place
// before it stands goes to the page.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/qt/wait_gate.h"
#include "platform_qt/qt_test_app.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira::testing {

struct dialog_page {
  enum class box { name, number };
  QWidget window;
  QPushButton* open = new QPushButton("打开", &window);
  QLineEdit* line = new QLineEdit(&window);
  QDialog dialog{&window};
  QWidget* field;
  QPushButton* ok = new QPushButton("确定", &dialog);
  std::vector<std::string> taken;
  int answered = 0, rejected = 0;
  int rounds = 1;  // the showings one click opens, one after the other
  bool stands = false;

  dialog_page(screen_reader& screen, box kind) {
    // As the program's first window does.
    watch_user_input();
    window.setObjectName("page");
    line->setObjectName("line");
    dialog.setObjectName("dialog");
    auto* layout = new QVBoxLayout(&window);
    open->setMinimumSize(200, 60);
    layout->addWidget(open);
    layout->addWidget(line);
    auto* inside = new QVBoxLayout(&dialog);
    if (kind == box::number) {
      auto* number = new QSpinBox(&dialog);
      number->setObjectName("number");
      number->setRange(0, 100);
      number->setMinimumSize(160, 60);
      field = number;
    } else {
      field = new QLineEdit(&dialog);
      field->setObjectName("name");
    }
    inside->addWidget(field);
    ok->setDefault(true);
    ok->setMinimumSize(160, 50);
    inside->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(open, &QPushButton::clicked, [this] {
      for (int i = 0; i < rounds; ++i) {
        if (auto* number = qobject_cast<QSpinBox*>(field)) number->setValue(5);
        else static_cast<QLineEdit*>(field)->clear();
        field->setFocus();
        if (dialog.exec() == QDialog::Accepted) taken.push_back(value());
        else ++rejected;
        ++answered;
      }
    });
    window.resize(640, 480);
    window.move(80, 80);
    dialog.move(240, 240);
    window.show();
    window.activateWindow();
    open->setFocus();
    stands = stands_ready(window, screen) && run_events_until([&] { return open->hasFocus(); }, hang_bound_ms);
  }
  std::string value() const {
    if (auto* number = qobject_cast<QSpinBox*>(field)) return std::to_string(number->value());
    return static_cast<QLineEdit*>(field)->text().toStdString();
  }
  // The dialog stands on the screen with the focus in its box.
  bool dialog_active() const {
    return dialog.isVisible() && dialog.windowHandle()->isExposed() &&
           QGuiApplication::focusWindow() == dialog.windowHandle() && field->hasFocus();
  }
};

}  // namespace tesmira::testing
