#include "ui/Menu_LayersLayout.h"

#include <QtCore/QVariant>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"

Menu_LayersLayout::Menu_LayersLayout(const QString& name, std::int64_t tag, QObject* parent)
    : ActingMenuItem(AsWritten::Caption(name), parent) {
  if (tag >= 0) setData(QVariant::fromValue<qlonglong>(tag));
}

std::int64_t Menu_LayersLayout::Tag() const { return data().isValid() ? data().toLongLong() : 0; }

bool Menu_LayersLayout::Event_MenuItemSelected() {
  WDessin* front = Module1::Activ_FDessin;
  if (!front) return false;
  const std::int64_t t = Tag();
  // A stale item, left from before a layout was deleted, does nothing.
  if (t < 0 || t > front->drawing.Layers_Layout.LastIndex() || !front->drawing.Layers_Layout[t])
    return false;
  // The layers window and its strip follow from there.
  front->Update_Activ_Layout(t);
  return false;
}
