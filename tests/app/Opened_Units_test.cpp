// A drawing opened with the Mouse position shown, in millimetres at 1:1:
// its rulers and the Mouse position read its own scale and unit from the
// start, before any zoom or pointer move, whether it came from a DXF file
// through the options window or from a file of the program's own.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <functional>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "app/Module1_RecentFiles.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "document/GraphicRuler.h"
#include "document/Pallet_Library.h"
#include "document/WMousePosition.h"
#include "fileformat/DocumentFile.h"
#include "support/Building.h"

namespace {

class OpenedUnitsTest : public DrawingAppFixture {
 protected:
  QTemporaryDir dir;
};

// A 120 x 80 plate of four lines.
QByteArray PlateDxf() {
  QByteArray text;
  auto pair = [&](int code, const QByteArray& value) {
    text += QByteArray::number(code) + "\n" + value + "\n";
  };
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  const double corners[5][2] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    pair(0, "LINE");
    pair(8, "0");
    pair(10, QByteArray::number(corners[k][0]));
    pair(20, QByteArray::number(corners[k][1]));
    pair(11, QByteArray::number(corners[k + 1][0]));
    pair(21, QByteArray::number(corners[k + 1][1]));
  }
  pair(0, "ENDSEC");
  pair(0, "EOF");
  return text;
}

}  // namespace

TEST_F(OpenedUnitsTest, RulersAndMousePositionReadTheOpenedDrawingsScaleAndUnit) {
  const QString dxf = dir.filePath("plate.dxf");
  WriteTestFile(dxf, PlateDxf());
  const QString own = dir.filePath("section.twkd");
  {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    d->file.w_Data_Prefs->unite = 1000;
    d->file.w_Data_Prefs->echelle = 1;
    for (const Ref<Layer>& layer : d->drawing.Tab_Layers) layer->Scale = 1;
    TestSupport::Building(*d)->Add_Line(0, 0, 120, 80, ObjectStyle{.width = 1});
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  // The Mouse position is up before the drawing comes, as after a restart.
  Choose("WindowsMouseposition");
  if (!MenuBar::IsChecked("WindowsMouseposition")) Choose("WindowsMouseposition");
  ASSERT_NE(Module1::mWMousePosition, nullptr);

  struct Case {
    const char* name;
    QString path;
    std::function<void(QDialog&)> options;
  };
  const Case cases[] = {
      {"a drawing of the program's own in millimetres", own, nullptr},
      {"a DXF file taken at 1:1 in millimetres", dxf,
       [](QDialog& box) {
         auto* field = box.findChild<QLineEdit*>("EditField1");
         field->selectAll();
         QTest::keyClicks(field, "1");
         auto* unit = box.findChild<QComboBox*>("PopupMenu1");
         QTest::keyClick(unit, Qt::Key_Down);
         QTest::keyClick(unit, Qt::Key_Down);
         QTest::keyClick(field, Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The drawing in front reads metres, as a new one does.
    Module1::mWMousePosition->update_unitLabels(Module1::string_Unite(1));
    services->onModal = [&](QDialog& box) {
      if (c.options) {
        box.show();
        c.options(box);
      } else {
        box.reject();
      }
    };
    services->files = {c.path};
    WDessin* const before = Module1::Activ_FDessin;
    Choose("FileOpen");
    services->onModal = nullptr;
    WDessin* d = Module1::Activ_FDessin;
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d, before);
    ASSERT_EQ(d->file.w_Data_Prefs->unite, 1000);
    ASSERT_EQ(d->file.w_Data_Prefs->echelle, 1);
    ASSERT_TRUE(d->display.topRuler.ruler);
    // One label unit is one millimetre at 1:1.
    EXPECT_NEAR(d->display.topRuler.ruler->scale, 100.0 / 1000 * d->display.Coef_Zoom, 1e-12);
    EXPECT_EQ(d->display.topRuler.ruler->L_Unite, 1000);
    EXPECT_EQ(Module1::mWMousePosition->unitLabel[0].Text, Module1::string_Unite(1000));
    EXPECT_FALSE(Crashed());
  }
}

// A drawing whose active layer is at 2:1, the last object of its file on a
// layer at 1:1 (the reading leaves the last object's scale): its rulers
// read the active layer's scale from the start, however it is opened, as
// they do after a zoom out and in again; the scale field says the same.
TEST_F(OpenedUnitsTest, RulersOfEveryOpeningReadTheActiveLayersScale) {
  const QString shaft = dir.filePath("shaft.twkd");
  const QString model = dir.filePath("shaft model.twkd");
  for (const bool asModel : {false, true}) {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    d->file.w_Data_Prefs->unite = 1000;
    TestSupport::Building(*d)->Add_Line(0, -88, 220, -112, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(0, 0, 100, 40, ObjectStyle{.width = 1});
    d->New_Layer(false, true);
    d->drawing.Tab_Layers[0]->Scale = 0.5;
    d->drawing.Tab_Layers[1]->Scale = 1;
    d->Liste_Objet[1]->Ech_Obj = 0.5;
    d->Liste_Objet[2]->Ech_Obj = 1;
    d->Liste_Objet[2]->Num_Layer = 1;
    d->Ordonne_Liste();
    d->Set_Activ_Layer(0);
    QFile f(asModel ? model : shaft);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, asModel));
  }
  QByteArray plist = TestSupport::ReadWholeFile(QString(TARNWICK_FIXTURES) + "/plist/t.plist");
  plist.replace("<key>name</key>", "<key>layerScale</key><real>0.5</real><key>name</key>");
  const QString property = dir.filePath("shaft.plist");
  WriteTestFile(property, plist);

  const auto open = [&](const QString& path) {
    services->files = {path};
    Choose("FileOpen");
  };
  // The drawing the case before opened.
  WDessin* last = nullptr;
  struct Case {
    const char* name;
    std::function<void()> opening;
  };
  const Case cases[] = {
      {"File > Open", [&] { open(shaft); }},
      {"a model", [&] { open(model); }},
      {"File > Open recent",
       [&] {
         Module1::Update_OpenRecent(QFileInfo(shaft));
         for (QAction* a : Module1::OpenRecentMenu(window->menuBar())->actions())
           if (a->text().startsWith("shaft")) return a->trigger();
         ADD_FAILURE() << "no recent item";
       }},
      {"reopened as it is on disk", [&] { Module1::Reopen_Drawing(*last); }},
      {"a property list", [&] { open(property); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WDessin* const before = Module1::FDessin;
    Module1::FDessin = nullptr;
    c.opening();
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d, before);
    last = d;
    ASSERT_EQ(d->drawing.Tab_Layers[d->drawing.Actif_Layer]->Scale, 0.5);
    EXPECT_EQ(d->file.w_Data_Prefs->echelle, 0.5);
    ASSERT_TRUE(d->display.topRuler.ruler && d->display.leftRuler.ruler);
    const double top = d->display.topRuler.ruler->scale;
    const double left = d->display.leftRuler.ruler->scale;
    const double zoom = d->display.Coef_Zoom;
    // Ctrl+minus, Ctrl+plus.
    d->DoZoomOut(0.5);
    d->DoZoomIn(2, false);
    ASSERT_EQ(d->display.Coef_Zoom, zoom);
    EXPECT_EQ(top, d->display.topRuler.ruler->scale);
    EXPECT_EQ(left, d->display.leftRuler.ruler->scale);
    auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
    ASSERT_NE(shown, nullptr);
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown, TestSupport::kWaitLimitMs));
    EXPECT_EQ(Edit_Palette::Current().EditField8.Text, "0.5");
    EXPECT_FALSE(Crashed());
  }
}
