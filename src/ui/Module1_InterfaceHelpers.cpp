#include "ui/Module1_InterfaceHelpers.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>
#include <algorithm>

#include "core/Module1.h"

namespace Module1 {

namespace {

// Ascending, letter case ignored (and telling apart only names that differ
// in nothing else), the same in every locale.
bool FamilyOrder(const QString& a, const QString& b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

bool setWindowTransparent(QWidget* window, float opacity) {
  if (window) window->setWindowOpacity(static_cast<double>(opacity));
  return false;
}

bool Test_Position_Screen(std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height) {
  QList<QRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) areas.append(s->availableGeometry());
  return Test_Position_Screen(left, top, width, height, areas);
}

void buildFontFamilyTab() { buildFontFamilyTab(QFontDatabase::families()); }

void buildFontFamilyTab(const QStringList& fontNames) {
  if (fontNames.isEmpty()) return;
  QString family = fontNames.first();
  fontFamilyNames.append(family);
  for (qsizetype i = 1; i < fontNames.size(); ++i) {
    const QString& name = fontNames[i];
    if (name.startsWith(family, Qt::CaseSensitive)) {
      // A name that begins with the family's is one of its styles, unless it
      // ends in one of the words that name a family of its own.
      const QString lastWord = name.mid(name.lastIndexOf(QLatin1Char(' ')) + 1);
      if (lastWord != QLatin1String("Next") && lastWord != QLatin1String("New") &&
          lastWord != QLatin1String("Neue"))
        continue;
    }
    family = name;
    fontFamilyNames.append(name);
  }
  std::sort(fontFamilyNames.begin(), fontFamilyNames.end(), FamilyOrder);
}

}  // namespace Module1
