// The state of a drawing that the edit commands change, as lines of text, so
// that a test compares the state before a command, after it, after its
// undo and after its redo. The selection is left out: undo empties it.
#pragma once

#include <QtCore/QStringList>
#include <string>

#include "document/WDessin.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"

inline std::string EditStateFingerprint(const WDessin& d) {
  QStringList out;
  out << QString("objects %1 groups %2 active %3")
             .arg(d.Dim_Liste)
             .arg(d.drawing.Nb_groupe)
             .arg(d.drawing.Actif_Layer);
  for (const Ref<Layer>& l : d.drawing.Tab_Layers)
    out << QString("layer %1 run %2+%3")
               .arg(l->NameLayer)
               .arg(l->first_object)
               .arg(l->nombre_object);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    QString line = QString("%1 L%2 grouped %3 [").arg(i).arg(o.Num_Layer).arg(o.isGrouped);
    for (std::int64_t g : o.Num_Group) line += QString::number(g) + " ";
    line += QString("] lock %1 dash %2 tr %3 w %4 ech %5")
                .arg(o.isLocked)
                .arg(o.isPointille)
                .arg(o.TrLine)
                .arg(o.Ep_Trait, 0, 'g', 17)
                .arg(o.Ech_Obj, 0, 'g', 17);
    // A line has no inside: its fill is not part of it.
    if (!dynamic_cast<const Objet_Line*>(&o))
      line += QString(" fill %1 %2").arg(o.isRempli).arg(o.TrFond);
    line += " pts";
    for (long k = 0; k <= o.LPointsX.LastIndex(); ++k)
      line += QString(" %1,%2").arg(o.LPointsX[k], 0, 'g', 17).arg(o.LPointsY[k], 0, 'g', 17);
    if (auto* t = dynamic_cast<const Objet_String*>(&o)) line += " rtf " + t->mRTFData;
    out << line;
  }
  return out.join('\n').toStdString();
}
