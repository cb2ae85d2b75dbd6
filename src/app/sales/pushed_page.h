#pragma once
#include <QObject>
#include <QPointer>

namespace crumbwise::app {

// A screen keeps the view-model of the page it pushed last. Opening the next page means the last
// one has left the stack, so its view-model can go; deleting it at pop time instead would leave
// the page's bindings reading a dead object while it animates out.
inline void replacePage(QPointer<QObject>& current, QObject* next) {
  if (current) current->deleteLater();
  current = next;
}

}  // namespace crumbwise::app
