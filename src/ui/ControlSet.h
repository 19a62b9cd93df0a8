// A control set: controls of one kind that share a name in their window and
// are told apart by an index, whose events reach one handler with it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <algorithm>

namespace ControlSet {

// Marks w as member index of its set.
inline void SetIndex(QObject* w, int index) { w->setProperty("index", index); }
inline int Index(const QObject* w) { return w->property("index").toInt(); }

// The members named name below window, in index order.
template <class W>
QList<W*> Members(const QObject& window, const char* name) {
  QList<W*> members = window.findChildren<W*>(name);
  std::sort(members.begin(), members.end(), [](W* a, W* b) { return Index(a) < Index(b); });
  return members;
}

}  // namespace ControlSet
