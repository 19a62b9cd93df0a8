#include "core/Module1.h"

#include <QtGui/QFont>
#include <QtGui/QFontInfo>

namespace Module1 {

void Init_Globals() {
  black = QColor(0, 0, 0);
  white = QColor(255, 255, 255);
  grey = QColor(127, 127, 127);
  greyLight = QColor(187, 187, 187);
  greyDark = QColor(87, 87, 87);
  fl_AfficheAttributs = false;
  rex = 2834.6456692913384;
  g_Data_Prefs = Ref<Data_Prefs>::make();
  g_Data_Cote = Ref<Data_Cote>::make();
  PTTA_Fleche = Ref<TArrow>::make();
  PTTA_TextFont = "Helvetica";
}

bool isThisFontChecked(const QString& name) {
  for (const QString& f : fontFNamesAvailable)
    if (f.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

qsizetype FontListRow(const QString& name) {
  const auto row = [](const QString& family) -> qsizetype {
    for (qsizetype i = 0; i < fontFNamesAvailable.size(); ++i)
      if (fontFNamesAvailable[i].compare(family, Qt::CaseInsensitive) == 0) return i;
    return -1;
  };
  if (name.isEmpty()) return -1;
  if (const qsizetype r = row(name); r >= 0) return r;
  return row(QFontInfo(QFont(name)).family());
}

}  // namespace Module1
