// A box of Qt's own, showing the path as the program holds it.
#include <QMessageBox>

void tell(QWidget* owner, const QString& path) { QMessageBox::warning(owner, "提示", path); }
