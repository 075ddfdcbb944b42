#pragma once
// A control with the object name that the forms and the tests find it by.

#include <string_view>

#include <QString>

namespace tesmira {

template <class W>
W* named(W* w, std::string_view name) {
  w->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  return w;
}

}  // namespace tesmira
