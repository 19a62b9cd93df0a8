// A selection too large to draw at each paint is drawn in parts between
// which the window takes its keys: Ctrl+S typed after the first part saves
// the drawing before the rest is drawn, and once whole the canvas shows what
// drawing the selection at once shows. A large drawing opened is drawn in
// parts that end, and the program then rests.
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <random>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

class CanvasSelectionInParts : public DrawingAppFixture {
 protected:
  void TearDown() override {
    CanvasRenderer::Selection_In_Parts = inParts_;
    DrawingAppFixture::TearDown();
  }

  // n lines across the view, all selected.
  void SelectLinesAcrossTheView(int n) {
    TestSupport::Building::Run(*doc, [&] {
      for (int k = 0; k < n; ++k)
        doc->Add_Line(20, 20 + 0.1 * k, 500 + 0.05 * k, 400, ObjectStyle{.lineColour = 7});
    });
    DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = n;
    Choose("EditSelectAll");
  }

  static void LetPaint() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // The canvas as it shows now, painted at once.
  QImage Shown() {
    window->canvas()->repaint();
    return window->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

 private:
  const std::int64_t inParts_ = CanvasRenderer::Selection_In_Parts;
};

// How many pixels of two pictures of one size differ by more than a few
// levels in a channel (a layer put over the picture rounds its edges' shades
// once more).
int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 3 || std::abs(qGreen(p) - qGreen(q)) > 3 ||
          std::abs(qBlue(p) - qBlue(q)) > 3)
        ++n;
    }
  return n;
}

// A drawing file of n objects, lines, ovals, arcs, rectangles and texts in
// turn, scattered over a square of 3 180 points, with a stored view that
// shows them all at 23 %.
QByteArray MixedDrawingFile(int n) {
  std::mt19937 rng(10);
  std::uniform_real_distribution<double> at(2000, 5180), unit(0, 1);
  const auto num = [](double v) { return QByteArray::number(v, 'g', 17); };
  const QByteArray tail = "0\n0 0\n0\n0\n";
  QByteArray f = "TWKD\n5.40\n" + QByteArray::number(n) + "\n";
  for (int i = 0; i < n; ++i) {
    const double x = at(rng), y = at(rng), a = unit(rng), b = unit(rng);
    switch (i % 5) {
      case 0:
        f += "1\n0.25\n50\n7 100\n" + num(x) + "\n" + num(y) + "\n" + num(x + 160 * a - 80) +
             "\n" + num(y + 160 * b - 80) + "\n" + tail;
        break;
      case 1: {
        const double s = 5 + 75 * a;
        f += "3\n0.25 0\n50\n7 100\n" + num(x) + "\n" + num(y) + "\n" + num(x + s) + "\n" +
             num(y + s) + "\n0 100\n0\n" + tail;
        break;
      }
      case 2: {
        const double s = 3 + 37 * a;
        f += "8\n0.25\n50\n7 100\n" + num(x) + "\n" + num(y) + "\n" + num(s) + " " + num(s) +
             "\n" + num(-360 * b) + "\n" + num(-360 * a) + "\n0 100\n0\n" + tail;
        break;
      }
      case 3: {
        const double w = 5 + 25 * a, h = 5 + 25 * b;
        f += "7\n0.25\n50\n7 100\n0 100\n0\n4\n";
        for (const auto& [px, py] : {std::pair{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}, {x, y}})
          f += num(px) + "\n" + num(py) + "\n";
        f += tail;
        break;
      }
      default: {
        const QByteArray t = "T" + QByteArray::number(i);
        f += "5\n7.086614173228347\n50\n7 100\n" + num(x) + " " + num(y) + " " + num(x + 12) +
             "\n" + num(y + 10) +
             " {\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\&13\\{\\fonttbl{\\f0\\fnil "
             "Helvetica;}}\\&13\\{\\colortbl;\\red0\\green0\\blue0;}\\&13\\\\pard\\ql\\f0\\fs14"
             "\\cf1\\b0\\i0\\ulnone " +
             t + "}\n" + t + "\nHelvetica\n0\n0\n0 100\n0\n" + tail;
      }
    }
  }
  f += "0 1 1\nLayer0\t50\t7\t1\t1\t0\t1\t" + QByteArray::number(n) + "\t1\t\t100\n";
  f += "5.669291338582678 1 1 1 1 1 2 253 0  0\n1\n2\n4\n64\n0\n5 Helvetica 10 0 0.25 7 100 7 100 0 "
       "64 -1\n15 Name:\n0 20/QV/R = /QV/D = /QV/0\n1\n0\n1\t2\t2\t0\t0\t1\t0\n\n1\n4\n9000 0 0 "
       "-1869 0.234 -1 0\n7000 0 0 -1910 0 -1\n-1\n-1\n-1\n\n";
  return f;
}

}  // namespace

// A drawing of 100 000 objects opened from File > Open: its picture is drawn
// in parts, each of as many objects as a part takes, until it is whole; then
// nothing is drawn again, however long the program waits.
TEST_F(CanvasSelectionInParts, ALargeDrawingOpenedIsDrawnInPartsOnceAndThenTheProgramRests) {
  const int n = 100000;
  QTemporaryDir dir;
  const QString path = dir.filePath("mixed.twkd");
  WriteTestFile(path, MixedDrawingFile(n));
  services->files = {path};
  ItemOf(window, "FileOpen")->trigger();
  WDessin* opened = Module1::FDessin;
  ASSERT_NE(opened, doc);
  ASSERT_EQ(opened->Dim_Liste, n);
  auto* w = dynamic_cast<WDessinWindow*>(&opened->view());
  ASSERT_NE(w, nullptr);
  DrawingCanvas& canvas = *w->canvas();
  CanvasRenderer& renderer = canvas.renderer();
  constexpr std::int64_t kPart = 4096;
  std::int64_t largestPart = 0;
  renderer.Rebuild_Part_Over = [&](std::int64_t drawn) {
    largestPart = std::max(largestPart, drawn);
    return drawn >= kPart;
  };
  const std::int64_t parts = renderer.Rebuild_Parts, rebuilds = renderer.WPict_Rebuilds;

  // The event loop runs while the picture is drawn, a turn or a few a part.
  const auto partsAtMost = [&] {
    const WDessin& d = *opened;
    const double zoom = d.display.Coef_Zoom;
    const std::int64_t inView =
        static_cast<std::int64_t>(opened
                                      ->Objects_Meeting(-d.display.deltax, -d.display.deltay,
                                                        canvas.width() / zoom - d.display.deltax,
                                                        canvas.height() / zoom - d.display.deltay)
                                      .size());
    return inView / kPart + 2;
  };
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, TestSupport::kWaitLimitMs));
  for (int turn = 0; turn < 20 && renderer.Rebuild_Parts == parts; ++turn)
    QApplication::processEvents();
  ASSERT_GT(renderer.Rebuild_Parts, parts) << "a drawing of this size is drawn in parts";
  const std::int64_t bound = partsAtMost(), paintsFirst = canvas.Paints();
  EXPECT_GT(bound, 10) << "most of the drawing is in view";
  for (std::int64_t turn = 0; turn < 8 * bound && renderer.Rebuilding(); ++turn)
    QApplication::processEvents();
  EXPECT_FALSE(renderer.Rebuilding());
  const std::int64_t partsDrawn = renderer.Rebuild_Parts - parts;
  EXPECT_LE(partsDrawn, bound);
  EXPECT_LE(largestPart, kPart + 255);
  EXPECT_EQ(renderer.WPict_Rebuilds, rebuilds + 1);
  // With no input waiting, the canvas is not painted after each part.
  LetPaint();
  EXPECT_LE((canvas.Paints() - paintsFirst) * 4, partsDrawn)
      << canvas.Paints() - paintsFirst << " paints after the first, for " << partsDrawn << " parts";

  // Whole now: the program rests.
  const std::int64_t partsWhole = renderer.Rebuild_Parts, paints = canvas.Paints();
  for (int turn = 0; turn < 50; ++turn) QApplication::processEvents();
  EXPECT_EQ(renderer.Rebuild_Parts, partsWhole);
  EXPECT_EQ(renderer.WPict_Rebuilds, rebuilds + 1);
  EXPECT_LE(canvas.Paints(), paints + 1);
  renderer.Rebuild_Part_Over = nullptr;
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

TEST_F(CanvasSelectionInParts, TheWindowTakesKeysBetweenTheParts) {
  const int lines = 3000;
  SelectLinesAcrossTheView(lines);
  ASSERT_EQ(doc->NbSelected, lines);

  CanvasRenderer& renderer = window->canvas()->renderer();
  std::int64_t largestPart = 0;
  renderer.Selection_Part_Over = [&](std::int64_t drawn) {
    largestPart = std::max(largestPart, drawn);
    return drawn >= 500;
  };
  const std::int64_t partsBefore = renderer.Selection_Parts;
  window->canvas()->repaint();
  EXPECT_EQ(largestPart, 500);
  EXPECT_FALSE(renderer.Selection_Whole());
  EXPECT_EQ(renderer.Selection_Parts, partsBefore + 1);

  // Ctrl+S now saves before the rest is drawn.
  QTemporaryDir dir;
  const QString path = dir.filePath("many lines.twkd");
  services->files.push_back(path);
  QTest::keyClick(Win(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_FALSE(renderer.Selection_Whole());

  // The rest follows in parts, one a turn of the event loop.
  EXPECT_TRUE(TestSupport::WaitFor([&] { return renderer.Selection_Whole(); }));
  EXPECT_GE(renderer.Selection_Parts, partsBefore + lines / 500);
  EXPECT_LE(largestPart, 500);
  const QImage inParts = Shown();

  // The same selection drawn at once, at each paint.
  CanvasRenderer::Selection_In_Parts = lines;
  doc->Everything_Changed();
  const std::int64_t parts = renderer.Selection_Parts;
  const QImage atOnce = Shown();
  EXPECT_EQ(renderer.Selection_Parts, parts);
  EXPECT_EQ(Differing(inParts, atOnce), 0);
  EXPECT_FALSE(Crashed());
}

// Handles of every kind (squares with their rims, the arc's middle disc,
// the edit palette's segment marks), over each other, are written into the
// selection's layer in parts and filled by the painter on the canvas at
// once: both show the same pixels.
TEST_F(CanvasSelectionInParts, HandlesOfEveryKindInPartsAreThoseDrawnAtOnce) {
  const int n = 1200;
  TestSupport::Building::Run(*doc, [&] {
    for (int k = 0; k < n; ++k) {
      const double x = 30 + (k * 37) % 460, y = 30 + (k * 53) % 340;
      const ObjectStyle style{.lineColour = 7};
      switch (k % 4) {
        case 0: doc->Add_Line(x, y, x + 25.3, y + 11.7, style); break;
        case 1: doc->Add_Arc(x, y, 9.5, 6.25, 10, 250, style); break;
        case 2: doc->Add_Rect(x + 0.4, y + 0.6, x + 17.2, y + 9.9, style); break;
        default: doc->Add_Oval(x + 0.25, y, x + 12.5, y + 15.75, style); break;
      }
    }
  });
  DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = n;
  Choose("EditSelectAll");
  ASSERT_EQ(doc->NbSelected, n);
  CanvasRenderer& renderer = window->canvas()->renderer();
  renderer.Selection_Part_Over = [](std::int64_t drawn) { return drawn >= 300; };
  const std::int64_t partsBefore = renderer.Selection_Parts;
  EXPECT_TRUE(TestSupport::WaitFor([&] {
    window->canvas()->update();
    return renderer.Selection_Whole();
  }));
  EXPECT_GE(renderer.Selection_Parts, partsBefore + n / 300);
  const QImage inParts = Shown();

  CanvasRenderer::Selection_In_Parts = n;
  doc->Everything_Changed();
  const QImage atOnce = Shown();
  EXPECT_EQ(Differing(inParts, atOnce), 0);
  renderer.Selection_Part_Over = nullptr;
  EXPECT_FALSE(Crashed());
}

// The click that deselects them leaves the picture of the unselected
// objects to draw again: a long rebuild is drawn in parts too, Ctrl+S typed
// after the first saves before the rest is drawn, and the whole picture is
// what a rebuild at once shows.
TEST_F(CanvasSelectionInParts, TheRebuildAfterTheDeselectingClickTakesKeysBetweenItsParts) {
  const std::int64_t rebuildInParts = CanvasRenderer::Rebuild_In_Parts;
  struct Restore {
    std::int64_t value;
    ~Restore() { CanvasRenderer::Rebuild_In_Parts = value; }
  } restore{rebuildInParts};
  const int lines = 3000;
  SelectLinesAcrossTheView(lines);
  ASSERT_EQ(doc->NbSelected, lines);
  CanvasRenderer& renderer = window->canvas()->renderer();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return renderer.Selection_Whole(); }));

  CanvasRenderer::Rebuild_In_Parts = 1000;
  std::int64_t largestPart = 0;
  renderer.Rebuild_Part_Over = [&](std::int64_t drawn) {
    largestPart = std::max(largestPart, drawn);
    return drawn >= 500;
  };
  // A click on the empty canvas deselects them.
  const QPoint empty = window->canvas()->mapTo(window, QPoint(window->canvas()->width() - 30, 30));
  services->ticks += 60;
  QTest::mousePress(Win(), Qt::LeftButton, {}, empty);
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, empty);
  ASSERT_EQ(doc->NbSelected, 0);
  const std::int64_t partsBefore = renderer.Rebuild_Parts;
  window->canvas()->repaint();
  EXPECT_TRUE(renderer.Rebuilding());
  EXPECT_EQ(renderer.Rebuild_Parts, partsBefore + 1);
  // A hover's paint of a part of the canvas now would show more of the
  // picture there than the rest shows: the canvas is painted whole.
  EXPECT_FALSE(renderer.Paints_Same_Picture());

  QTemporaryDir dir;
  const QString path = dir.filePath("many lines.twkd");
  services->files.push_back(path);
  QTest::keyClick(Win(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_TRUE(renderer.Rebuilding());

  EXPECT_TRUE(TestSupport::WaitFor([&] { return !renderer.Rebuilding(); }));
  EXPECT_GE(renderer.Rebuild_Parts, partsBefore + lines / 500);
  EXPECT_LE(largestPart, 500 + 16);
  const QImage inParts = Shown();

  CanvasRenderer::Rebuild_In_Parts = rebuildInParts;
  doc->Everything_Changed();
  const std::int64_t parts = renderer.Rebuild_Parts;
  const QImage atOnce = Shown();
  EXPECT_EQ(renderer.Rebuild_Parts, parts);
  EXPECT_EQ(inParts, atOnce);
  EXPECT_TRUE(renderer.Paints_Same_Picture());
  renderer.Rebuild_Part_Over = nullptr;
  EXPECT_FALSE(Crashed());
}

// Translucent shapes over one place, every one selected (Ctrl+A), then
// nudged with an arrow and a dialog opened and closed over the window: the
// selection's layer is drawn once for the selection and once for the nudge
// (the nudge's undo step, taken as the arrow is let go, changes nothing
// drawn), its shapes and handles in batches of many rather than one a
// shape, and the window exposed again after the dialog is painted from
// the layer and picture already drawn.
TEST_F(CanvasSelectionInParts, ANudgedTranslucentSelectionIsDrawnOnceAndADialogOverItDrawsNothing) {
  const int n = 3000;
  TestSupport::Building::Run(*doc, [&] {
    for (int k = 0; k < n; ++k) {
      const double x = 40 + (k * 37) % 97 * 0.5, y = 40 + (k * 53) % 89 * 0.5;
      doc->Add_Oval(x, y, x + 200, y + 150,
                    ObjectStyle{.width = 1,
                                .lineColour = 7,
                                .fillColour = 12,
                                .filled = true,
                                .lineOpacity = 50,
                                .fillOpacity = 50});
    }
  });
  DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = n;
  CanvasRenderer& renderer = window->canvas()->renderer();
  constexpr int kPart = 500;
  renderer.Selection_Part_Over = [](std::int64_t drawn) { return drawn >= kPart; };
  const auto drawWhole = [&] {
    return TestSupport::WaitFor([&] {
      window->canvas()->update();
      return renderer.Selection_Whole();
    });
  };
  std::int64_t parts = renderer.Selection_Parts, batches = Graphics::Batches_Drawn();
  Choose("EditSelectAll");
  ASSERT_EQ(doc->NbSelected, n);
  ASSERT_TRUE(drawWhole());
  // Parts of 500 shapes, each shape a fill, an outline and the squares of
  // its four handles (eight with their rims): a batch holds 1 024 of them,
  // and each part ends one.
  const std::int64_t partsOnce = n / kPart + 1;
  const std::int64_t batchesOnce = partsOnce * (kPart * 10 / 1024 + 1);
  EXPECT_LE(renderer.Selection_Parts - parts, partsOnce);
  EXPECT_LE(Graphics::Batches_Drawn() - batches, batchesOnce);
  EXPECT_GE(Graphics::Batches_Drawn() - batches, n * 2 / 1024);

  // The nudge: the arrow pressed, then let go.
  parts = renderer.Selection_Parts;
  batches = Graphics::Batches_Drawn();
  const double x = doc->Liste_Objet[1]->LPointsX[0];
  services->keysDown = {124};
  QTest::keyPress(window->canvas(), Qt::Key_Right);
  window->canvas()->repaint();
  services->keysDown = {};
  ASSERT_TRUE(TestSupport::WaitFor(
      [&] { return doc->display.TimerKeypressed.RunMode == TimerState::Off; }));
  ASSERT_TRUE(drawWhole());
  EXPECT_GT(doc->Liste_Objet[1]->LPointsX[0], x);
  EXPECT_LE(renderer.Selection_Parts - parts, partsOnce);
  EXPECT_LE(Graphics::Batches_Drawn() - batches, batchesOnce);
  const QImage nudged = Shown();

  // A dialog over the window, closed; the window exposed again.
  parts = renderer.Selection_Parts;
  batches = Graphics::Batches_Drawn();
  const std::int64_t rebuilds = renderer.WPict_Rebuilds, partials = renderer.WPict_Partials;
  {
    QDialog dialog(window);
    dialog.resize(300, 200);
    QTimer::singleShot(0, &dialog, [&] {
      QApplication::processEvents();
      dialog.reject();
    });
    dialog.exec();
  }
  for (int turn = 0; turn < 20; ++turn) QApplication::processEvents();
  const QImage exposed = Shown();
  EXPECT_EQ(renderer.Selection_Parts, parts);
  EXPECT_EQ(Graphics::Batches_Drawn(), batches);
  EXPECT_EQ(renderer.WPict_Rebuilds, rebuilds);
  EXPECT_EQ(renderer.WPict_Partials, partials);
  EXPECT_EQ(exposed, nudged);

  // As drawn at once.
  CanvasRenderer::Selection_In_Parts = n;
  doc->Everything_Changed();
  EXPECT_EQ(Differing(exposed, Shown()), 0);
  renderer.Selection_Part_Over = nullptr;
  EXPECT_FALSE(Crashed());
}

// A selected outline of many points is drawn on the selection's layer once,
// with its handles, on another thread, and shown from there by the paints
// that follow (a pointer moving over it), as drawn at once.
TEST_F(CanvasSelectionInParts, ASelectedLongOutlineIsDrawnOnceOnItsLayer) {
  struct Restore {
    ~Restore() { CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default; }
  } restore;
  CanvasRenderer::Draw_Away_From = 5000;
  TestSupport::Building::Run(*doc, [&] {
    doc->Add_Polygon(260, 60, ObjectStyle{.lineColour = 7, .fillColour = 12, .filled = true});
    for (int k = 1; k < 6000; ++k) {
      const double a = k * 6.283185307179586 / 6000;
      doc->Add_PointToPolygon(100 + 160 * std::cos(a) + 3 * std::sin(k * 0.7),
                              200 + 140 * std::sin(a));
    }
  });
  DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = 1;
  Choose("EditSelectAll");
  ASSERT_EQ(doc->NbSelected, 1);
  CanvasRenderer& renderer = window->canvas()->renderer();
  const std::int64_t jobs = renderer.Drawn_Away;
  EXPECT_TRUE(TestSupport::WaitFor([&] {
    window->canvas()->update();
    return renderer.Selection_Whole() && !renderer.Rebuilding();
  }));
  EXPECT_GE(renderer.Drawn_Away, jobs + 1);
  const QImage onLayer = Shown();
  const std::int64_t parts = renderer.Selection_Parts;
  for (int k = 0; k < 3; ++k) Shown();
  EXPECT_EQ(renderer.Selection_Parts, parts);

  CanvasRenderer::Draw_Away_From = 0;
  doc->Everything_Changed();
  EXPECT_EQ(Differing(onLayer, Shown()), 0);
  EXPECT_FALSE(Crashed());
}
