// The fixture of the tests of the drawing file: paths in the test's folders,
// the bytes every writer wrote after the layers, and a drawing opened and
// saved through the program's own opening and saving.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "RecordObjects.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "dialogs/DialogRead.h"
#include "document/Attir_Palette.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/Printing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/PrinterSetup.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

inline QString DocPath(const QString& name) {
  return QDir(TestSupport::UserFoldersRoot()).filePath(name);
}

// What every writer since 4.4 writes after the layers: the drawing's
// settings, no layouts, no stored views and an empty printer setup.
inline const QByteArray kDocSettingsTail =
    "10 1 1 0 10 10 2 7 0  0\n1\n2\n2\n64\n0\n5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n"
    "0 0/QV/R = /QV/D = /QV/0\n1\n0\n1\t2\t3\t20\t0\t1\t0\nHelvetica\n1\n2\n"
    "900 0 0 0 1 -1 0\n800 0 0 0 0 -1\n-1\n-1\n-1\n\n";

// What a writer of version v wrote after the layers: the settings, with
// their lines of that version, the layouts from 2.101 on, the stored views
// from 4.401 on and an empty printer setup.
inline QByteArray DocVersionTail(double v) {
  QByteArray t = "10 1 1 0 10 10 2 7 0  0\n1\n2\n2\n";
  if (v > 3) t += "64\n";
  t += "0\n5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n0 0/QV/R = /QV/D = /QV/0\n1\n0\n";
  t += v > 5.01 ? "1\t2\t3\t20\t0\t1\t0\nHelvetica\n" : "0\n0\n";
  t += "1\n2\n";
  if (v > 3.99)
    t += "900 0 0 0 1 -1 0\n800 0 0 0 0 -1\n";
  else if (v > 2.1)
    t += "900\n800\n";
  if (v > 2.101) t += "-1\n-1\n";
  if (v > 4.401) t += "-1\n";
  return t + "\n";
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

inline QString InstalledFamily() {
  const QStringList families = QFontDatabase::families();
  return families.isEmpty() ? QStringLiteral("Helvetica") : families.first();
}

// Every file in this run's Trash.
inline QStringList TrashedFiles() {
  QStringList names;
  QDirIterator it(QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files"));
  while (it.hasNext()) {
    it.next();
    if (it.fileInfo().isFile()) names << it.fileName();
  }
  return names;
}

class DocumentFileTest : public DrawingTest {
 protected:
  // Appends an object made outside the factory, on layer n.
  void Put(WDessin& d, const Ref<Objet_Dessin>& o, std::int64_t layer) {
    d.Adopt_Object(o);
    DrawingTestAccess::Dim_Liste(d) += 1;
    DrawingTestAccess::Liste_Objet(d).Append(o);
    o->Num_Layer = layer;
    // Every object in the positive quarter, as a user's drawing is.
    const bool locked = o->isLocked;
    o->isLocked = false;
    o->Deplace(200, 200);
    o->isLocked = locked;
    o->Min_Max();
  }

  // A drawing with every kind and attribute variant, several layers, page
  // numbering, layouts, stored views and the settings a file keeps.
  Ref<WDessin> RichDrawing() {
    Ref<WDessin> d = NewDrawing(false);
    while (d->drawing.Tab_Layers.Count() < 7) d->New_Layer(false, true);
    d->drawing.Tab_Layers[1]->NameLayer = "Étage 1";
    d->drawing.Tab_Layers[2]->Couleur = -1;
    d->drawing.Tab_Layers[2]->hexCouleur = "&h00123456";
    d->drawing.Tab_Layers[2]->Trans = 40;
    for (auto& [name, o] : RecordTest::FixtureObjects()) {
      if (name == "picture.rec") continue;
      if (auto* t = dynamic_cast<Objet_String*>(o.get())) {
        t->mFont = InstalledFamily();
        t->Texte = "Hello\nWorld";
      }
      Put(*d, o, o->Num_Layer % 7);
    }
    // A line with filled heads of lengths 2.5 and 3.5 at both ends.
    auto line = Objet_Dessin::Make<Objet_Line>();
    RecordTest::SetCorners(*line, 1, 2, 30, 40);
    line->FlecheD = Ref<TArrow>::make();
    line->FlecheD->Type = 3;
    line->FlecheD->fl_rempli = true;
    line->FlecheD->Longueur1 = 2.5;
    line->FlecheD->Longueur2 = 3.5;
    line->FlecheF = Ref<TArrow>::make();
    line->FlecheF->Type = 1;
    line->FlecheF->Longueur1 = 2.5;
    line->FlecheF->Longueur2 = 3.5;
    line->FlecheF->Delta = 1.25;
    Put(*d, line, 5);
    // An embedded picture and a built-in one.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    auto embedded = Objet_Dessin::Make<Objet_Picture>();
    RecordTest::SetCorners(*embedded, 0, 0, 60, 40);
    embedded->MPict = Ref<Picture>(std::make_shared<Picture>(image));
    embedded->angle = 12;
    Put(*d, embedded, 1);
    auto builtIn = Objet_Dessin::Make<Objet_Picture>();
    RecordTest::SetCorners(*builtIn, 0, 0, 20, 20);
    builtIn->MPict = embedded->MPict;
    builtIn->Texte = "DGamma";
    Put(*d, builtIn, 2);
    d->Ordonne_Liste();
    d->drawing.Actif_Layer = 3;
    for (const Ref<Layer>& l : d->drawing.Tab_Layers) l->Fl_Actif = false;
    d->drawing.Tab_Layers[3]->Fl_Actif = true;

    d->drawing.Fl_Plan = false;
    d->drawing.Cahier_Fl_NPage = true;
    d->drawing.Cahier_Fl_Sauf1 = false;
    d->drawing.Cahier_Intitule = "Page ";
    d->drawing.Cahier_Number = 3;
    d->drawing.Cahier_Position = 2;
    d->drawing.Cahier_Intitule2 = "of plan";
    d->file.w_Data_Prefs->grid_Color = -1;
    d->file.w_Data_Prefs->grid_hexColor = "&h00FF8000";
    d->file.w_Data_Cote->Cote_TextFont = "DejaVu Sans Mono";
    d->file.w_Data_Cote->Cote_AdText_R = "R = ";
    d->file.w_Data_Cote->Cote_AdText_D = " D = ";
    d->file.w_Data_Cote->mPointille = RecordTest::Pattern({6, 2});
    d->file.w_Data_Cote->mPointille->Name = "long dash";
    d->file.w_Data_Cote->Cote_Fleche->Longueur1 = 2.5;
    d->file.w_Data_Cote->Cote_Fleche->Longueur2 = 3.5;
    d->file.w_Data_Cote->Cote_Fleche->Delta = 0.5;
    for (int k = 0; k < 2; ++k) {
      auto layout = Ref<Layout>::make();
      layout->Name = k == 0 ? "Plans" : "Coupes é";
      layout->Activ_Layer = k;
      layout->Tab_Num_Layers = CheckedArray<std::int64_t>{0, 2 + k};
      d->drawing.Layers_Layout.Append(layout);
    }
    d->drawing.Activ_Layout = 1;
    for (int k = 0; k < 2; ++k) {
      auto view = Ref<View_stored>::make();
      view->name_view = k == 0 ? "Whole" : "Detail A";
      view->deltaX_view = -120.5 * k;
      view->deltaY_view = 30;
      view->zoom_View = 2.25;
      d->drawing.Views_stored.Append(view);
    }
    d->file.MySetupString = "paper=A4\norientation=landscape";
    d->Enregistre_Undo(true);
    return d;
  }

  // Saves through the save dialog under path.
  bool SaveAs(WDessin& d, const QString& path, bool model = false) {
    ui->files.push_back(path);
    return DocumentFile::Enregistre_Fichier(d, true, false, model);
  }

  Ref<WDessin> Open(const QString& path, bool interactive = true) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), interactive);
    // The opener leaves the progress window to its caller.
    if (DialogRead::Exists()) DialogRead::Instance().Close();
    return d;
  }
};
