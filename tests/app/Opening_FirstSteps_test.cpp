// What the first steps after opening need is made by the opening's own
// work: a drawing of labels among other objects, opened from File > Open
// and left until its picture is whole, takes its first wheel notch, Select
// All and a notch back without shaping a text again, and the picture after
// the notch is the one the same file opened afresh at that zoom draws.
#include <gtest/gtest.h>

#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWheelEvent>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "fileformat/DocumentFile.h"
#include "palettes/Text_PaletteWindow.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class OpeningFirstSteps : public DrawingAppFixture {
 protected:
  // Labels in a face the character map shapes and in one laid out, lines
  // and ovals between them, written twice.
  void WritePlan(const QString& first, const QString& second) {
    TestSupport::Building::Run(*doc, [&] {
      for (int k = 0; k < 240; ++k) {
        const double x = 20 + (k % 16) * 34, y = 20 + (k / 16) * 26;
        doc->Add_String(QString("Nr %1").arg(k), x, y,
                        TextFormat{.size = 9, .font = k % 2 ? "Helvetica" : "DejaVu Sans"},
                        ObjectStyle{.lineColour = 7 + k % 5});
        doc->Add_Line(x, y + 12, x + 25, y + 20, ObjectStyle{.width = 1, .lineColour = 3});
        doc->Add_Oval(x + 18, y + 2, x + 28, y + 12, ObjectStyle{.width = 1, .lineColour = 5});
      }
    });
    doc->Hierarchise_Objets(1);
    for (const QString& path : {first, second}) {
      QSaveFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_TRUE(DocumentFile::Write_Document(*doc, file, false));
      ASSERT_TRUE(file.commit());
    }
  }

  // The file opened from File > Open, its picture whole.
  WDessinWindow* Open(const QString& path) {
    services->files = {path};
    Choose("FileOpen");
    auto* w = dynamic_cast<WDessinWindow*>(&Module1::FDessin->view());
    if (!w || !QTest::qWaitForWindowExposed(w, TestSupport::kWaitLimitMs)) return nullptr;
    Settle(*w);
    return w;
  }

  // The window left until the burst is over and the picture is whole.
  static void Settle(WDessinWindow& w) {
    w.EndWheelBurst();
    for (int turn = 0; turn < 200 && (turn < 3 || w.canvas()->renderer().Rebuilding()); ++turn)
      QApplication::processEvents();
  }

  static void Notch(WDessinWindow& w, int steps) {
    QWidget* canvas = w.canvas();
    const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &e);
    Settle(w);
  }

  static QImage PictureOf(WDessinWindow& w) { return w.canvas()->renderer().WPict->image().copy(); }
};

TEST_F(OpeningFirstSteps, TheFirstStepsAfterOpeningShapeNoTextAgain) {
  QTemporaryDir dir;
  const QString first = dir.filePath("plan.twkd"), second = dir.filePath("again.twkd");
  WritePlan(first, second);
  WDessinWindow* w = Open(first);
  ASSERT_NE(w, nullptr);
  WDessin& d = w->doc();
  ASSERT_EQ(d.Dim_Liste, 720);
  // The count is the drawing's: the text palette, which follows the
  // selection, paints its underlined style button as a text of its own
  // whenever the window system lets it, and is put away.
  if (Text_PaletteWindow* palette = Text_PaletteWindow::Existing()) palette->hide();
  Settle(*w);
  const std::int64_t shaped = Graphics::TextsShaped(),
                     rebuilds = w->canvas()->renderer().WPict_Rebuilds;

  Notch(*w, -1);
  EXPECT_EQ(Graphics::TextsShaped(), shaped) << "the first notch";
  EXPECT_GT(w->canvas()->renderer().WPict_Rebuilds, rebuilds);
  const double zoom = d.display.Coef_Zoom, dx = d.display.deltax, dy = d.display.deltay;
  const QImage notched = PictureOf(*w);

  w->activateWindow();
  Choose("EditSelectAll");
  Settle(*w);
  EXPECT_EQ(d.NbSelected, d.Dim_Liste);
  EXPECT_EQ(Graphics::TextsShaped(), shaped) << "Select All";
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    d.Deselect_All(true);
  }
  Settle(*w);
  Notch(*w, 1);
  EXPECT_EQ(Graphics::TextsShaped(), shaped) << "Select All and a notch back";

  // The same drawing opened afresh and brought to the notch's view draws
  // the very same picture.
  WDessinWindow* fresh = Open(second);
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh, w);
  fresh->resize(w->size());
  Settle(*fresh);
  ASSERT_EQ(fresh->canvas()->size(), w->canvas()->size());
  WDessin& e = fresh->doc();
  e.display.Coef_Zoom = zoom;
  e.display.deltax = dx;
  e.display.deltay = dy;
  e.UpDate_Coef_Zoom(1, -dx, -dy);
  Settle(*fresh);
  ASSERT_EQ(e.display.Coef_Zoom, zoom);
  ASSERT_EQ(e.display.deltax, dx);
  ASSERT_EQ(e.display.deltay, dy);
  EXPECT_TRUE(PictureOf(*fresh) == notched);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

}  // namespace
