// A picture by its name: a pipe there holds the start in open().
#include <QIcon>
QIcon tab_icon(const QString& picture) {
  const QIcon ours(picture);
  return ours;
}
