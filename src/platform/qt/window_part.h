#pragma once
// The state a builder adds to a window without the window's class knowing
// of it (a tab's object, the links the program plugs in later): a child of
// the window under its own name, found again by the builder's own code.
// Nothing here reaches another window's controls.

#include <string_view>

#include <QObject>
#include <QString>

namespace tesmira {

// The part of type T named `name` directly under `owner`, null before it is made.
template <class T>
T* part_of(const QObject& owner, std::string_view name) {
  return owner.findChild<T*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                             Qt::FindDirectChildrenOnly);
}

}  // namespace tesmira
