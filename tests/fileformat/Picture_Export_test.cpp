// File > Save as > Other...: the drawing as PNG, JPEG, BMP and TIFF files,
// read back; the window's settings back afterwards; cancel and failures.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <cmath>

#include "core/Module1_Colors.h"
#include "document/CanvasRenderer.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PictureExport.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PictureFile.h"
#include "platform/WorkStop.h"
#include "platform/WorkThreads.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class PictureExportTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    ASSERT_TRUE(dir.isValid());
  }

  // A black 100 × 50 rectangle from (100, 100), selected, grid and page
  // breaks shown, zoom 2, scrolled.
  Ref<WDessin> Plan() {
    Ref<WDessin> d = NewDrawing();
    TestSupport::Building(*d)->Add_Rect(100, 100, 200, 150,
                                        ObjectStyle{.width = 1, .lineColour = 7});
    d->Hierarchise_Objets(d->Dim_Liste);
    d->Selectionne_Objet(d->Dim_Liste, false);
    d->display.Coef_Zoom = 2;
    d->file.w_Data_Prefs->fl_Grid_visible = true;
    d->file.w_Data_Prefs->fl_DessinePage = true;
    d->display.ScrollBar1.Value = 30;
    d->display.ScrollBar2.Value = 40;
    d->display.deltax = -30;
    d->display.deltay = -40;
    return d;
  }

  static bool White(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }
  static bool Dark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

  QTemporaryDir dir;
};

}  // namespace

TEST_F(PictureExportTest, EachFormatWritesTheDrawingWithItsMarginAndReadsBack) {
  struct Case {
    const char* name;
    const char* format;
  };
  for (const Case& c : {Case{"plan.png", "png"}, Case{"plan.jpg", "jpeg"}, Case{"plan.bmp", "bmp"},
                        Case{"plan.tif", "tiff"}}) {
    SCOPED_TRACE(c.name);
    Ref<WDessin> d = Plan();
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    ui->files.push_back(path);
    const int beeps = ui->beeps;
    ASSERT_TRUE(d->HandleMenuItem("SaveasOther"));
    EXPECT_EQ(ui->beeps, beeps);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(img.size(), QSize(220, 120));
    // White margins and corners (no grid, no page break), the outline dark
    // 5 units in, nothing of a selection handle outside it.
    for (QPoint p : {QPoint(0, 0), QPoint(219, 0), QPoint(0, 119), QPoint(219, 119), QPoint(4, 4),
                     QPoint(60, 60), QPoint(3, 60)})
      EXPECT_TRUE(White(img.pixel(p))) << p.x() << "," << p.y();
    EXPECT_TRUE(Dark(img.pixel(110, 10)));
    EXPECT_TRUE(Dark(img.pixel(10, 60)));

    // The window is as it was, but for the selection, which is empty.
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_TRUE(d->file.w_Data_Prefs->fl_Grid_visible);
    EXPECT_TRUE(d->file.w_Data_Prefs->fl_DessinePage);
    EXPECT_EQ(d->display.deltax, -30);
    EXPECT_EQ(d->display.deltay, -40);
    EXPECT_FALSE(Module1::fl_Imprimante);
    EXPECT_TRUE(Module1::fl_doActiv_WDessin);
    ui->messages.clear();
  }
}

TEST_F(PictureExportTest, TheDialogProposesTheDrawingsNameWithoutItsLayer) {
  // The window's title adds the active layer's name after a dash; the
  // picture is named after the drawing alone, dots and all, with the first
  // format's ending.
  struct Case {
    const char* drawing;
    const char* proposed;
  };
  for (const Case& c :
       {Case{"plan1.twkd", "plan1.png"}, Case{"Untitled 1", "Untitled 1.png"},
        Case{"site.v2", "site.v2.png"}, Case{"OLD.TWKD", "OLD.png"}, Case{"map.PNG", "map.PNG"}}) {
    SCOPED_TRACE(c.drawing);
    Ref<WDessin> d = Plan();
    d->file.WName = QString::fromLatin1(c.drawing);
    d->SetTitle(d->file.WName + "-Walls");
    Module1::previous_folder = dir.path();
    d->HandleMenuItem("SaveasOther");
    EXPECT_EQ(ui->lastSaveProposed, dir.path() + "/" + QString::fromLatin1(c.proposed));
  }
}

// The dialog comes before the picture is drawn, however long the drawing
// takes to draw: while it is up the drawing is as it was (drawing the
// picture gives the selection up), and a cancel leaves it so.
TEST_F(PictureExportTest, TheDialogComesBeforeThePictureIsDrawn) {
  Ref<WDessin> d = Plan();
  std::int64_t selectedDuringDialog = -1;
  ui->duringSave = [&] { selectedDuringDialog = d->NbSelected; };
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(selectedDuringDialog, 1);
  EXPECT_EQ(d->NbSelected, 1);
  ui->files.push_back(dir.filePath("plan.png"));
  selectedDuringDialog = -1;
  d->HandleMenuItem("SaveasOther");
  ui->duringSave = nullptr;
  EXPECT_EQ(selectedDuringDialog, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(QImage(dir.filePath("plan.png")).size(), QSize(220, 120));
}

TEST_F(PictureExportTest, HiddenLayersAndAnEmptyDrawing) {
  // A drawing with nothing visible, empty or its only layer hidden, says so
  // and writes nothing.
  Ref<WDessin> empty = NewDrawing();
  Ref<WDessin> hidden = NewDrawing();
  FillLayers(*hidden, {1});
  hidden->drawing.Tab_Layers[0]->Fl_Visible = false;
  for (WDessin* shown : {empty.get(), hidden.get()}) {
    EXPECT_FALSE(::PictureExport::SaveasOther_Picture(*shown));
    ui->messages.clear();
    ui->files.push_back(dir.filePath("nothing.png"));
    shown->HandleMenuItem("SaveasOther");
    EXPECT_EQ(ui->messages,
              QStringList{"Nothing of this drawing is visible: there is no picture to save."});
    EXPECT_EQ(ui->files.size(), 1u);
    ui->files.clear();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }

  // A hidden layer's objects neither count nor show, active or not.
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1, 1});
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  d->drawing.Tab_Layers[1]->Fl_Actif = true;
  const Ref<Picture> pict = ::PictureExport::SaveasOther_Picture(*d);
  ASSERT_TRUE(pict);
  const QImage img = pict->image();
  EXPECT_EQ(img.size(), QSize(11, 11));  // the first layer's line (0,0)-(1,1)
  d->drawing.Tab_Layers[1]->Fl_Visible = true;
  EXPECT_EQ(::PictureExport::SaveasOther_Picture(*d)->image().size(),
            QSize(12, 11));  // and (1,0)-(2,1)
}

TEST_F(PictureExportTest, CancelTooLargeAndAFailedWriteLeaveNoFile) {
  Ref<WDessin> d = Plan();
  // Cancelled: one beep, nothing written.
  int beeps = ui->beeps;
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(ui->beeps, beeps + 1);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  // A picture too large to make: two beeps, words, and no dialog.
  d->display.Coef_Zoom = 1000;
  ui->files.push_back(dir.filePath("huge.png"));
  beeps = ui->beeps;
  ui->messages.clear();
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(ui->beeps, beeps + 2);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].contains("110,000 × 60,000 pixels")) << ui->messages[0].toStdString();
  EXPECT_EQ(ui->files.size(), 1u);
  EXPECT_TRUE(d->file.w_Data_Prefs->fl_Grid_visible);
  ui->files.clear();

  // A name without a known suffix is written as PNG under its own name
  // with the suffix added.
  d->display.Coef_Zoom = 1;
  ui->files.push_back(dir.filePath("plain"));
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(QImageReader(dir.filePath("plain.png")).format(), QByteArray("png"));

  // A write that fails says so and leaves the file that was there.
  const QString kept = dir.filePath("kept.png");
  {
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("good");
  }
  QString error;
  EXPECT_FALSE(PictureFile::Write(QImage(), kept, "png", error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(kept);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("good"));

  // A place that cannot be written (here below a plain file, which even the
  // superuser cannot write into): the message names the file.
  ui->files.push_back(kept + "/plan.png");
  ui->messages.clear();
  d->HandleMenuItem("SaveasOther");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].contains("plan.png")) << ui->messages[0].toStdString();
}

// A large drawing's picture is long work: drawn a part at a time, a long
// outline on another thread, with the window's own view while the events
// run between two steps; the same pixels as drawn at once, and a stop
// leaves no file and nothing said.
TEST_F(PictureExportTest, ALargeDrawingsPictureIsDrawnInStepsAndItsStopWritesNothing) {
  const std::int64_t shownFrom = DocumentFile::Save_Shown_From;
  const std::int64_t part = WDessin::Liste_Objet_Part;
  const std::size_t awayFrom = CanvasRenderer::Draw_Away_From;
  struct Back {
    std::int64_t shownFrom, part;
    std::size_t awayFrom;
    ~Back() {
      DocumentFile::Save_Shown_From = shownFrom;
      WDessin::Liste_Objet_Part = part;
      CanvasRenderer::Draw_Away_From = awayFrom;
      WorkStop::Stepped() = nullptr;
      Graphics::Away_Started = nullptr;
    }
  } back{shownFrom, part, awayFrom};
  int away = 0;
  Graphics::Away_Started = [&](const Graphics::AwayJob&) { ++away; };
  // Lines on two layers, then on the first a filled outline of 5 000
  // points; grid shown, zoom 2, scrolled.
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {40, 40});
  {
    TestSupport::Building b(*d);
    b->Add_Polygon(0, 0, ObjectStyle{.width = 2, .lineColour = 7, .fillColour = 3, .filled = true});
    Objet_Dessin& p = *d->Liste_Objet[d->Dim_Liste];
    p.LPointsX.clear();
    p.LPointsY.clear();
    // A wavy ring.
    for (int i = 0; i < 5000; ++i) {
      const double t = 6.283185307179586 * i / 5000, r = 30 + 2 * (i % 2);
      p.LPointsX.Append(40 + r * std::cos(t));
      p.LPointsY.Append(40 + r * std::sin(t));
    }
    p.Min_Max();
  }
  d->Hierarchise_Objets(d->Dim_Liste);
  ASSERT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 41);
  ASSERT_EQ(d->drawing.Tab_Layers[1]->first_object, 42);
  d->display.Coef_Zoom = 2;
  d->file.w_Data_Prefs->fl_Grid_visible = true;
  d->display.ScrollBar1.Value = 30;
  d->display.ScrollBar2.Value = 40;
  d->display.deltax = -30;
  d->display.deltay = -40;
  const auto offsets = [&] { return QPointF(d->display.deltax, d->display.deltay); };
  // Drawn at once, as a small drawing's picture is.
  const QString once = dir.filePath("once.png");
  ui->files.push_back(once);
  d->HandleMenuItem("SaveasOther");
  const QImage whole(once);
  ASSERT_FALSE(whole.isNull());
  ASSERT_TRUE(QFile::remove(once));

  DocumentFile::Save_Shown_From = 100;
  WDessin::Liste_Objet_Part = 8;
  CanvasRenderer::Draw_Away_From = 1000;
  // Each step posts an event, which sees the window's own view (those
  // still waiting go with the test's context).
  std::int64_t steps = 0, stopAt = 0;
  std::vector<QPointF> seen;
  QObject context;
  QStringList titles;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (titles.isEmpty() || titles.back() != work.Title()) titles << work.Title();
    QTimer::singleShot(0, &context, [&] { seen.push_back(offsets()); });
    if (++steps == stopAt) work.Ask();
  };
  const QString path = dir.filePath("plan.png");
  ui->files.push_back(path);
  const int beeps = ui->beeps;
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(away, 1);
  EXPECT_EQ(titles, QStringList{"Saving \"plan.png\""});
  EXPECT_GE(steps, d->Dim_Liste / WDessin::Liste_Objet_Part);
  ASSERT_FALSE(seen.empty());
  for (const QPointF& at : seen) EXPECT_EQ(at, QPointF(-30, -40));
  const QImage written(path);
  EXPECT_EQ(written, whole);
  EXPECT_EQ(ui->beeps, beeps);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();

  // Stopped at its third step: no file, nothing said, the window as it was.
  ASSERT_TRUE(QFile::remove(path));
  ui->files.push_back(path);
  steps = 0;
  stopAt = 3;
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_EQ(ui->beeps, beeps);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
  EXPECT_EQ(offsets(), QPointF(-30, -40));
  EXPECT_TRUE(d->file.w_Data_Prefs->fl_Grid_visible);
  EXPECT_FALSE(Module1::fl_Imprimante);
}

// One outline of a few thousand scattered points, whose edges cross the
// picture, is long work however few the objects: drawn away with the
// progress and its stop, the pixels of the steps drawn here; a stop while
// it is drawn writes nothing.
TEST_F(PictureExportTest, AnOutlineCostlyToDrawIsLongWorkWithItsStop) {
  const std::size_t awayFrom = CanvasRenderer::Draw_Away_From;
  struct Back {
    std::size_t awayFrom;
    ~Back() {
      CanvasRenderer::Draw_Away_From = awayFrom;
      WorkStop::Stepped() = nullptr;
      Graphics::Away_Started = nullptr;
    }
  } back{awayFrom};
  int away = 0;
  Graphics::Away_Started = [&](const Graphics::AwayJob&) { ++away; };
  Ref<WDessin> d = NewDrawing();
  {
    TestSupport::Building b(*d);
    b->Add_Polygon(0, 0, ObjectStyle{.width = 1, .lineColour = 7});
    Objet_Dessin& p = *d->Liste_Objet[d->Dim_Liste];
    p.LPointsX.clear();
    p.LPointsY.clear();
    std::uint32_t seed = 9;
    for (int i = 0; i < 6000; ++i)
      for (auto* list : {&p.LPointsX, &p.LPointsY}) {
        seed = seed * 1664525u + 1013904223u;
        list->Append(20 + static_cast<double>(seed >> 8) / 16777216.0 * 300);
      }
    p.Min_Max();
  }
  d->Hierarchise_Objets(d->Dim_Liste);
  d->display.Coef_Zoom = 1;
  std::int64_t steps = 0, stopAt = 0;
  QStringList titles;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (titles.isEmpty() || titles.back() != work.Title()) titles << work.Title();
    if (++steps == stopAt) work.Ask();
  };
  const QString path = dir.filePath("cloud.png");
  // Drawn here, in the steps.
  CanvasRenderer::Draw_Away_From = 0;
  ui->files.push_back(path);
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(away, 0);
  const QImage here(path);
  ASSERT_FALSE(here.isNull());
  ASSERT_TRUE(QFile::remove(path));
  // Drawn away, while the steps show its progress.
  CanvasRenderer::Draw_Away_From = awayFrom;
  titles.clear();
  ui->files.push_back(path);
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(away, 1);
  EXPECT_EQ(titles, QStringList{"Saving \"cloud.png\""});
  EXPECT_EQ(QImage(path), here);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
  // Stopped at its first step: no file, nothing said.
  ASSERT_TRUE(QFile::remove(path));
  ui->files.push_back(path);
  steps = 0;
  stopAt = 1;
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
}

// A picture of many pixels is long work however little the drawing holds:
// drawn, then encoded on the program's pool (one job handed over) while its
// window shows the writing, with the bytes of a picture written at once;
// stopped while it is written, the file saved before stays as it was and
// nothing is left beside it. With one pool thread and two.
TEST_F(PictureExportTest, ALargePictureIsWrittenAwayAndItsStopKeepsTheOldFile) {
  const std::int64_t awayFrom = ::PictureExport::Written_Away_From;
  struct Back {
    std::int64_t awayFrom;
    ~Back() {
      ::PictureExport::Written_Away_From = awayFrom;
      WorkStop::Stepped() = nullptr;
      WorkThreads::Set_Threads(0);
    }
  } back{awayFrom};
  Ref<WDessin> d = Plan();
  const QString path = dir.filePath("plan.png");
  ui->files.push_back(path);
  std::uint64_t handed = WorkThreads::Jobs_Handed;
  d->HandleMenuItem("SaveasOther");
  EXPECT_EQ(WorkThreads::Jobs_Handed - handed, 0u);
  QFile once(path);
  ASSERT_TRUE(once.open(QIODevice::ReadOnly));
  const QByteArray whole = once.readAll();
  ASSERT_FALSE(whole.isEmpty());

  ::PictureExport::Written_Away_From = 220 * 120;
  QStringList texts;
  bool stopWriting = false;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (texts.isEmpty() || texts.back() != work.Text()) texts << work.Text();
    if (stopWriting && work.Text() == "Writing the picture") work.Ask();
  };
  for (const int threads : {1, 2}) {
    SCOPED_TRACE(threads);
    WorkThreads::Set_Threads(threads);
    ASSERT_TRUE(QFile::remove(path));
    texts.clear();
    stopWriting = false;
    ui->files.push_back(path);
    const int beeps = ui->beeps;
    handed = WorkThreads::Jobs_Handed;
    d->HandleMenuItem("SaveasOther");
    EXPECT_EQ(WorkThreads::Jobs_Handed - handed, 1u);
    EXPECT_EQ(texts, (QStringList{"Drawing the picture", "Writing the picture"}));
    EXPECT_EQ(TestSupport::ReadWholeFile(path), whole);
    EXPECT_EQ(ui->beeps, beeps);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();

    // Stopped as it is written: the picture saved before is there whole.
    d->display.Coef_Zoom = 3;
    stopWriting = true;
    ui->files.push_back(path);
    d->HandleMenuItem("SaveasOther");
    d->display.Coef_Zoom = 2;
    EXPECT_EQ(TestSupport::ReadWholeFile(path), whole);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.png"});
    EXPECT_EQ(ui->beeps, beeps);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    EXPECT_EQ(QPointF(d->display.deltax, d->display.deltay), QPointF(-30, -40));
    EXPECT_TRUE(d->file.w_Data_Prefs->fl_Grid_visible);
  }
}
