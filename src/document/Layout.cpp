/*
 * Builds a layout's line in one growing string, putting the layer list's last index before its
 * numbers so that a reader knows where they end.
 */
#include "document/Layout.h"

#include "platform/Numbers.h"

QString Layout::Fichier_Texte() const {
  return Guarded("Layout:Fichier_Texte", QString(), [&] {
    QString out = Name;
    out += QLatin1Char('\t');
    Numbers::AppendInt(out, Activ_Layer);
    out += QLatin1Char('\t');
    Numbers::AppendInt(out, Tab_Num_Layers.LastIndex());
    for (std::int64_t n : Tab_Num_Layers) {
      out += QLatin1Char('\t');
      Numbers::AppendInt(out, n);
    }
    return out;
  });
}
