#pragma once
// The texts "from" .. "to" of a box's long list of numbers (a thousand values
// in many boxes made at every start), for one insertion: item by item, each
// such box costs the start milliseconds.

#include <QString>
#include <QStringList>

namespace tesmira {

inline QStringList number_items(int from, int to) {
  QStringList list;
  if (to >= from) list.reserve(to - from + 1);
  for (int v = from; v <= to; ++v) list.append(QString::number(v));
  return list;
}

}  // namespace tesmira
