#include "document/Layout.h"

#include "fileformat/DocumentReader.h"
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

void Layout::Lit_Fichier(QByteArrayView line, double version) {
  const DocumentFields f(line, '\t');
  Name = DocumentText::Decode(f(1), version);
  Activ_Layer = f.Int(2);
  const std::int64_t last = f.Int(3);
  // Entries announced beyond the line read as 0; the count is trusted only
  // as far as the line could hold numbers, so a damaged count allocates
  // nothing.
  for (std::int64_t k = 0; k <= last; ++k) {
    if (k + 4 > f.Count() + 64) break;
    Tab_Num_Layers.Append(f.Int(k + 4));
  }
}
