// File > Open of a DXF file in the real windows: the options window typed
// into, the drawing shown in front with its layers in the layers window,
// and the drawing that was in front left as it was; the fills of a file
// brought in round or told as left out.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "document/DialogLayers.h"
#include "document/WMousePosition.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Polygon.h"
#include "platform/WorkStop.h"

namespace {

class DxfOpenTest : public DrawingAppFixture {
 protected:
  QTemporaryDir dir;
};

QByteArray SiteDxf() {
  QByteArray text;
  auto pair = [&](int code, const QByteArray& value) {
    text += QByteArray::number(code) + "\n" + value + "\n";
  };
  pair(0, "SECTION");
  pair(2, "HEADER");
  pair(9, "$EXTMIN");
  pair(10, "0");
  pair(20, "0");
  pair(9, "$EXTMAX");
  pair(10, "21000");
  pair(20, "14850");
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "TABLES");
  pair(0, "TABLE");
  pair(2, "LAYER");
  for (const char* name : {"0", "WALLS", "DOORS"}) {
    pair(0, "LAYER");
    pair(2, name);
    pair(62, "3");
  }
  pair(0, "ENDTAB");
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  for (const char* layer : {"WALLS", "DOORS", "0"}) {
    pair(0, "LINE");
    pair(8, layer);
    pair(10, "0");
    pair(20, "0");
    pair(11, "1000");
    pair(21, "500");
  }
  pair(0, "ENDSEC");
  pair(0, "EOF");
  return text;
}

}  // namespace

TEST_F(DxfOpenTest, FileOpenAsksTheOptionsAndShowsTheDrawingInFront) {
  const QString path = dir.filePath("site.dxf");
  WriteTestFile(path, SiteDxf());
  doc->drawing.Tab_Layers[0]->NameLayer = "FRONT";
  const double frontScale = doc->drawing.Tab_Layers[0]->Scale;
  WDessin* front = doc;
  QString shown;
  services->onModal = [&](QDialog& box) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, TestSupport::kWaitLimitMs));
    auto* field = box.findChild<QLineEdit*>("EditField1");
    // The scale "1" is selected: typing replaces it.
    QTest::keyClicks(field, "50");
    auto* unit = box.findChild<QComboBox*>("PopupMenu1");
    QTest::keyClick(unit, Qt::Key_Down);
    QTest::keyClick(unit, Qt::Key_Down);
    shown = box.findChild<QLabel*>("Label5")->text();
    QTest::keyClick(field, Qt::Key_Return);
  };
  services->files = {path};
  Choose("FileOpen");
  // What the file draws, 1000 x 500 mm at 1:50, not its header's extents.
  EXPECT_EQ(shown, "0.02x0.01");
  EXPECT_EQ(services->modals.count("Options DWG-DXF"), 1);
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d, front);
  auto* window = dynamic_cast<WDessinWindow*>(&d->view());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window, TestSupport::kWaitLimitMs));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Module1::Activ_FDessin, d);
  EXPECT_EQ(d->file.WName, "site");
  // The title names the active layer, as every drawing window's does.
  EXPECT_EQ(window->windowTitle(),
            "site-" + d->drawing.Tab_Layers[d->drawing.Actif_Layer]->NameLayer);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 50);
  // Taken in millimetres, the drawing reads in millimetres, its dimensions
  // and the Mouse position too.
  EXPECT_EQ(d->file.w_Data_Prefs->unite, 1000);
  EXPECT_EQ(d->file.w_Data_Cote->Cote_Unite, 1000);
  Choose("WindowsMouseposition");
  if (!MenuBar::IsChecked("WindowsMouseposition")) Choose("WindowsMouseposition");
  ASSERT_NE(Module1::mWMousePosition, nullptr);
  EXPECT_EQ(Module1::mWMousePosition->unitLabel[0].Text, Module1::string_Unite(1000));
  EXPECT_FALSE(DXFReading::Exists());
  // Undo has nothing to take away.
  MenuBar::Event_MenuBarSelected();
  EXPECT_FALSE(ItemOf(window, "EditUndo")->isEnabled());
  // The layers window lists the drawing's layers, the last one first.
  QStringList rows;
  const LayerList& list = Module1::mDialogLayers->ListBox1;
  for (std::int64_t r = 0; r < list.Count(); ++r) rows << list[r].Cells[0].Text;  // the name column
  EXPECT_EQ(rows, QStringList({"0", "WALLS", "DOORS"}));
  // The drawing that was in front is as it was.
  EXPECT_EQ(front->drawing.Tab_Layers[0]->NameLayer, "FRONT");
  EXPECT_EQ(front->drawing.Tab_Layers[0]->Scale, frontScale);
  EXPECT_EQ(front->Dim_Liste, 0);
  EXPECT_FALSE(Crashed());
}

// A file of three fills: a junction dot bounded by one elliptic edge, a
// shape bounded by a spline edge and a line, and a stadium of 30 by 10
// whose half circles are bulged sides. File > Open brings the stadium in
// round, and its end message tells the two fills it left out.
TEST_F(DxfOpenTest, FileOpenKeepsBulgedFillsRoundAndTellsTheFillsItLeavesOut) {
  services->onModal = [&](QDialog& box) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, TestSupport::kWaitLimitMs));
    QTest::keyClick(box.findChild<QLineEdit*>("EditField1"), Qt::Key_Return);
  };
  services->files = {TARNWICK_FIXTURES "/dxf/filled_round_and_passed_over.dxf"};
  Choose("FileOpen");
  EXPECT_EQ(services->modals.count("Options DWG-DXF"), 1);
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d, doc);
  ASSERT_EQ(d->Dim_Liste, 1);
  const Objet_Dessin& stadium = *d->Liste_Objet[1];
  EXPECT_NE(dynamic_cast<const Objet_Polygon*>(&stadium), nullptr);
  EXPECT_TRUE(stadium.isRempli);
  EXPECT_GT(stadium.LPointsX.Count(), 40);
  // Three times as wide as tall, not the rectangle of its four vertices.
  EXPECT_NEAR((stadium.Max_x - stadium.Min_x) / (stadium.Max_y - stadium.Min_y), 3, 0.01);
  const QString message = services->messages.join("\r");
  EXPECT_TRUE(message.contains(
      "Solid HATCH boundary paths with an elliptic-arc or spline edge, left out: 2"))
      << message.toStdString();
  EXPECT_FALSE(Crashed());
}

// A key recorded as held before the reading began (an Escape whose release
// the program never saw) does not stop it: the reading looks whether it was
// asked to stop at every count of pairs, and reads every line.
TEST_F(DxfOpenTest, AKeyHeldBeforeTheReadingBeganDoesNotStopIt) {
  QByteArray text = "0\nSECTION\n2\nENTITIES\n";
  const int lines = 3000;
  for (int i = 0; i < lines; ++i)
    text += "0\nLINE\n8\n0\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n" +
            QByteArray::number(i) + "\n21\n10\n";
  text += "0\nENDSEC\n0\nEOF\n";
  const QString path = dir.filePath("held.dxf");
  WriteTestFile(path, text);
  services->keysDown = {Keys::Escape};
  Keys::KeyState::instance().Press(Keys::Escape);
  services->onModal = [&](QDialog& box) {
    if (box.objectName() != "DialogDXF") return;
    box.findChild<QPushButton*>("PushButton1")->click();
    DXF_Module::g_state.Watch_Interval_Ms = 0;
  };
  int looks = 0;
  WorkStop::Stepped() = [&](WorkStop&) { ++looks; };
  services->files = {path};
  Choose("FileOpen");
  WorkStop::Stepped() = nullptr;
  services->keysDown.clear();
  Keys::KeyState::instance().ReleaseAll();
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, doc);
  EXPECT_GT(looks, 2);
  EXPECT_EQ(d->Dim_Liste, lines);
  EXPECT_FALSE(Crashed());
}
