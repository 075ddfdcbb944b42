/*
 * Builds a plain window whose centred label shows the caption and a fixed notice; its role decides
 * the window type and whether it gets a close button that answers cancel.
 */
#include "app/placeholder_pages.h"

#include <QVBoxLayout>


namespace tesmira {

placeholder_window::placeholder_window(dialogs& d, const std::string& instance_name, const std::string& caption,
                                       role r)
    : form(d, nullptr, r == role::dialog ? Qt::Dialog : Qt::Window) {
  setObjectName(QString::fromStdString(instance_name));
  setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromStdString(caption + "：本页面正在建设中。"), this);
  label->setObjectName("l_placeholder");
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label, 1);
  // For a page b_close stays null, so users of the pointer must check it.
  if (r == role::dialog) {
    resize(360, 160);
    b_close = new button("关闭", this);
    b_close->setObjectName("b_close");
    bind_modal_button(b_close, modal_result::cancel);
    layout->addWidget(b_close, 0, Qt::AlignRight);
  }
}


}  // namespace tesmira
