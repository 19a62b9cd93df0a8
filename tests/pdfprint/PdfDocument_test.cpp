/*
 * Tests the PDF writer by reading back what it wrote: a document is drawn through PdfDocument and
 * the surface of its open page, closed, and its bytes are handed to PdfReadBack. Patterns on the
 * content stream show which operators were written, and pixels of a rendering show what they look
 * like. The calls go in a fixed order: CreateNewPDF, AppendPage, drawing, EndPage, CloseFile, and
 * only then GetBuffer. Positions are in points from the top-left corner, y down. The document and
 * the surface have separate pens but share the opacity of the extended state.
 */
#include "pdfprint/PdfDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <cmath>

#include "PdfReadBack.h"
#include "pdfprint/PdfGraphicsPath.h"
#include "pdfprint/PdfPageGraphics.h"
#include "support/TestSupport.h"

namespace {

// Pixels per point. Render and At have to get the same value, so that probes can be given in page
// points.
constexpr int kScale = 4;

// Colour channels after anti-aliased rendering: near, not exact.
void ExpectColour(const QColor& actual, int r, int g, int b, const char* where) {
  // A failure is reported at the lines below whichever probe caused it, so the trace names the
  // spot. The tolerance of 4 takes in rounding, such as 127 or 128 for half of 255.
  SCOPED_TRACE(where);
  EXPECT_NEAR(actual.red(), r, 4);
  EXPECT_NEAR(actual.green(), g, 4);
  EXPECT_NEAR(actual.blue(), b, 4);
}

// The pattern is not anchored and matches anywhere in the stream. Latin-1 turns each byte into one
// character, so no byte sequence can fail to decode.
bool Contains(const QByteArray& content, const char* pattern) {
  return QRegularExpression(QString::fromLatin1(pattern))
      .match(QString::fromLatin1(content))
      .hasMatch();
}

// A one-page document in memory; draw fills the page.
template <typename Draw>
QByteArray OnePage(double w, double h, Draw draw) {
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns bytes.
  PdfDocument pdf;
  EXPECT_TRUE(pdf.CreateNewPDF());
  EXPECT_TRUE(pdf.AppendPage(w, h));
  draw(pdf, *pdf.PageGraphics());
  EXPECT_TRUE(pdf.EndPage());
  EXPECT_TRUE(pdf.CloseFile()) << pdf.GetErrorMessage().toStdString();
  return pdf.GetBuffer();
}

}  // namespace

// An empty target keeps the document in memory and a path writes it to disk. Both runs have to
// give the same two pages; in the second GetBuffer stays empty and the bytes come from the file.
TEST(PdfDocument, WritesPagesOfTheirSizeToMemoryAndToFile) {
  const QString file = QDir(TestSupport::UserFoldersRoot()).filePath("pages.pdf");
  for (const QString& target : {QString(), file}) {
    SCOPED_TRACE(target.toStdString());
    PdfDocument pdf;
    ASSERT_TRUE(pdf.CreateNewPDF(target));
    ASSERT_TRUE(pdf.AppendPage(200, 100));
    EXPECT_EQ(pdf.GetPageWidth(), 200);
    EXPECT_EQ(pdf.GetPageHeight(), 100);
    // Whatever a surface leaves of its transform stays on its page.
    pdf.PageGraphics()->Translate(150, 0);
    ASSERT_TRUE(pdf.EndPage());
    // The surface goes with its page, so it is fetched again after the next AppendPage.
    EXPECT_EQ(pdf.PageGraphics(), nullptr);
    ASSERT_TRUE(pdf.AppendPage(300, 400));  // a page left open is ended by CloseFile
    pdf.PageGraphics()->SetColor(Qt::red);
    pdf.PageGraphics()->FillRectangle(0, 0, 10, 10);
    EXPECT_EQ(pdf.GetPageCount(), 2);
    ASSERT_TRUE(pdf.CloseFile()) << pdf.GetErrorMessage().toStdString();

    QByteArray bytes = pdf.GetBuffer();
    if (!target.isEmpty()) {
      EXPECT_TRUE(bytes.isEmpty());
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      bytes = f.readAll();
    }
    ASSERT_EQ(PdfReadBack::PageCount(bytes), 2);
    EXPECT_EQ(PdfReadBack::PageSize(bytes, 0), QSizeF(200, 100));
    EXPECT_EQ(PdfReadBack::PageSize(bytes, 1), QSizeF(300, 400));
    const QImage page2 = PdfReadBack::Render(bytes, 1, kScale);
    // The square covers 0 to 10 both ways. Had the first page's Translate carried over, it would
    // start at x = 150 and this probe would be white; with y running up, the probe at 395 would be
    // the red one.
    ExpectColour(PdfReadBack::At(page2, kScale, 5, 5), 255, 0, 0, "top-left corner");
    ExpectColour(PdfReadBack::At(page2, kScale, 5, 395), 255, 255, 255, "bottom-left corner");
  }
}

TEST(PdfDocument, ADocumentWithoutPagesIsStillAPdf) {
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.CloseFile());
  // The header shows that bytes were written at all, which a page count of 0 alone does not.
  EXPECT_TRUE(pdf.GetBuffer().startsWith("%PDF"));
  EXPECT_EQ(PdfReadBack::PageCount(pdf.GetBuffer()), 0);
}

// One document passes through three stages: not created, created without a page, and with a page
// open. The order matters, because the same kind of call is refused for a different reason in
// each, and a refusal must leave the document usable for the next step.
TEST(PdfDocument, FailuresAnswerFalseWithAMessage) {
  PdfDocument pdf;
  EXPECT_FALSE(pdf.AppendPage(100, 100));
  EXPECT_FALSE(pdf.GetErrorMessage().isEmpty());
  EXPECT_FALSE(pdf.CloseFile());
  // Handles count from 0, so failure is -1 here and not false.
  EXPECT_EQ(pdf.CreateExtGState(PdfExtGState{0.5, 0.5}), -1);
  // A folder cannot be written as a file.
  EXPECT_FALSE(pdf.CreateNewPDF(TestSupport::UserFoldersRoot()));
  EXPECT_TRUE(pdf.GetErrorMessage().contains(TestSupport::UserFoldersRoot()));

  ASSERT_TRUE(pdf.CreateNewPDF());
  EXPECT_FALSE(pdf.SetLineWidth(2));  // no page open yet
  EXPECT_FALSE(pdf.EndPage());
  EXPECT_FALSE(pdf.AppendPage(0, 100));
  EXPECT_FALSE(pdf.AppendPage(100, NAN));
  EXPECT_FALSE(pdf.AppendPage(0.2, 100));  // less than a whole point
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  EXPECT_FALSE(pdf.SetLineCapStyle(3));
  EXPECT_FALSE(pdf.SetLineWidth(-1));
  EXPECT_FALSE(pdf.SetLineWidth(INFINITY));
  EXPECT_FALSE(pdf.SetStrokeColor(QColor()));
  EXPECT_FALSE(pdf.SetExtGState(0));  // nothing registered
  EXPECT_FALSE(pdf.LineTo(10, 10));   // no current point
  EXPECT_FALSE(pdf.MoveTo(NAN, 10));
  EXPECT_FALSE(pdf.StrokePath());  // nothing to stroke
  // The refused LineTo and MoveTo left no piece of a path behind: a fresh one is built and stroked
  // normally.
  EXPECT_TRUE(pdf.MoveTo(0, 0));
  EXPECT_TRUE(pdf.LineTo(10, 10));
  EXPECT_TRUE(pdf.StrokePath());
  EXPECT_FALSE(pdf.StrokePath());  // the stroke used the path up
  // Still the defaults: neither the refused widths nor cap style 3 reached the state. PDF knows
  // the cap styles 0 to 2.
  EXPECT_EQ(pdf.GraphicsState().LineWidth, 1);
  EXPECT_EQ(pdf.GraphicsState().LineCap, 0);
}

TEST(PdfDocument, AnUnfinishedFileIsNotLeftBehind) {
  const QString file = QDir(TestSupport::UserFoldersRoot()).filePath("unfinished.pdf");
  {
    // The end of this scope destroys the document without CloseFile and with a page still open.
    // The check has to come after it, since the destructor is what is being tested.
    PdfDocument pdf;
    ASSERT_TRUE(pdf.CreateNewPDF(file));
    ASSERT_TRUE(pdf.AppendPage(100, 100));
  }
  EXPECT_FALSE(QFile::exists(file));
}

TEST(PdfDocument, ReadsDashTexts) {
  struct Case {
    const char* text;
    bool valid;
    std::vector<double> dash;
  };
  // Numbers are separated by blanks, with or without brackets. One bad item refuses the whole
  // text. A zero is allowed beside a positive length, and an empty text is valid and means a solid
  // line.
  const Case cases[] = {
      {"6 3", true, {6, 3}},
      {" 6 3 2 3", true, {6, 3, 2, 3}},  // a leading blank, as dash records can give
      {"", true, {}},
      {"[4 2]", true, {4, 2}},
      {"2.5 1", true, {2.5, 1}},
      {"0 4", true, {0, 4}},
      {"6 x", false, {}},
      {"6,3", false, {}},
      {"-1 2", false, {}},
      {"0 0", false, {}},  // no dash at all is not a pattern
  };
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from a known pattern and phase, so a refused text can be told from one that
    // was accepted as empty.
    ASSERT_TRUE(pdf.SetLineDashPattern("9 9", 2));
    EXPECT_EQ(pdf.SetLineDashPattern(QString::fromLatin1(c.text), 1), c.valid);
    if (c.valid) {
      EXPECT_EQ(pdf.GraphicsState().Dash, c.dash);
      EXPECT_EQ(pdf.GraphicsState().DashPhase, 1);
    } else {
      // A refused pattern leaves the one before.
      EXPECT_EQ(pdf.GraphicsState().Dash, (std::vector<double>{9, 9}));
      EXPECT_EQ(pdf.GraphicsState().DashPhase, 2);
    }
  }
}

// The calls an object makes to set its state, then the document's own path.
TEST(PdfDocument, ItsOwnPathIsPaintedWithItsState) {
  const QByteArray bytes = OnePage(200, 100, [](PdfDocument& pdf, PdfPageGraphics&) {
    EXPECT_TRUE(pdf.SetLineDashPattern("6 3", 1));
    EXPECT_TRUE(pdf.SetLineCapStyle(0));
    EXPECT_TRUE(pdf.SetStrokeColor(QColor(255, 0, 0)));
    EXPECT_TRUE(pdf.SetFillColor(QColor(0, 0, 255)));
    // The stroke alpha comes first, then the fill alpha. The 0.4 must not touch the lines below,
    // which are expected in full red.
    const int handle = pdf.CreateExtGState(PdfExtGState{1.0, 0.4});
    EXPECT_GE(handle, 0);
    EXPECT_TRUE(pdf.SetExtGState(handle));
    EXPECT_TRUE(pdf.SetLineWidth(4));
    EXPECT_TRUE(pdf.MoveTo(10, 20));
    EXPECT_TRUE(pdf.LineTo(190, 20));
    EXPECT_TRUE(pdf.StrokePath());
    // Solid again, as objects leave it for the next one.
    EXPECT_TRUE(pdf.SetLineDashPattern("", 0));
    EXPECT_TRUE(pdf.MoveTo(10, 60));
    EXPECT_TRUE(pdf.LineTo(190, 60));
    EXPECT_TRUE(pdf.StrokePath());
  });
  const QByteArray content = PdfReadBack::Content(bytes, 0);
  EXPECT_TRUE(Contains(content, "4 w 0 J")) << content.toStdString();
  EXPECT_TRUE(Contains(content, "\\[6 3\\s*\\]\\s*1\\s+d")) << content.toStdString();
  // The operands are the caller's own coordinates, so the flip to PDF's upward axis lies in the
  // matrix. Flipped numbers would read 80 here, on a page 100 high.
  EXPECT_TRUE(Contains(content, "10 20 m\\s+190 20 l\\s+S")) << content.toStdString();
  // No picture or form was used: the strokes stayed path operators.
  EXPECT_EQ(PdfReadBack::XObjectCount(bytes, 0), 0);

  // From x = 10 the phase 1 leaves 5 of the first dash, then 3 gap, 6 dash.
  const QImage img = PdfReadBack::Render(bytes, 0, kScale);
  // Red therefore runs from 10 to 15 and from 18 to 24, white from 15 to 18 and from 24 to 27.
  // Each of the four probes sits in the middle of its run.
  ExpectColour(PdfReadBack::At(img, kScale, 12.5, 20), 255, 0, 0, "first dash");
  ExpectColour(PdfReadBack::At(img, kScale, 16.5, 20), 255, 255, 255, "first gap");
  ExpectColour(PdfReadBack::At(img, kScale, 21, 20), 255, 0, 0, "second dash");
  ExpectColour(PdfReadBack::At(img, kScale, 25.5, 20), 255, 255, 255, "second gap");
  ExpectColour(PdfReadBack::At(img, kScale, 12.5, 80), 255, 255, 255, "mirror image");
  // Butt caps: nothing before the start.
  ExpectColour(PdfReadBack::At(img, kScale, 9, 20), 255, 255, 255, "before the start");
  // 16.5 and 25.5 were gaps in the dashed line, so white there would mean that the empty text had
  // not ended the dash.
  for (double x : {16.5, 25.5, 100.5})
    ExpectColour(PdfReadBack::At(img, kScale, x, 60), 255, 0, 0, "solid line");
}

// The surface keeps its own pen; the document's dash does not reach it.
TEST(PdfPageGraphics, StrokesAndFillsAreVectorPathsWithTheSurfacePen) {
  const QByteArray bytes = OnePage(200, 100, [](PdfDocument& pdf, PdfPageGraphics& g) {
    pdf.SetLineDashPattern("1 1", 0);
    pdf.SetLineWidth(9);
    g.SetColor(QColor(0, 0, 255));
    g.SetPenSize(2);
    g.SetLineDash({3, 2});  // in pen widths: 6 on, 4 off
    PdfGraphicsPath open;
    open.MoveToPoint(10, 10);
    open.AddLineToPoint(110, 10);
    open.AddLineToPoint(110, 50);
    g.DrawPath(open);
    g.SetLineDash({});
    PdfGraphicsPath solid;
    solid.MoveToPoint(10, 80);
    solid.AddLineToPoint(190, 80);
    g.DrawPath(solid);
    PdfGraphicsPath square;
    square.MoveToPoint(150, 10);
    square.AddLineToPoint(190, 10);
    square.AddLineToPoint(190, 50);
    square.AddLineToPoint(150, 50);
    g.SetColor(QColor(0, 255, 0));
    // The square has three lines and no closing one: a fill closes its subpath by itself, so no
    // closing operator is expected in the content.
    g.FillPath(square);
  });
  const QByteArray content = PdfReadBack::Content(bytes, 0);
  EXPECT_TRUE(Contains(content, "\\[6 4\\s*\\]\\s*0\\s+d")) << content.toStdString();
  EXPECT_TRUE(Contains(content, "10 10 m\\s+110 10 l\\s+110 50 l\\s+S")) << content.toStdString();
  EXPECT_TRUE(Contains(content, "150 10 m\\s+190 10 l\\s+190 50 l\\s+150 50 l\\s+f"))
      << content.toStdString();
  EXPECT_EQ(PdfReadBack::XObjectCount(bytes, 0), 0);

  const QImage img = PdfReadBack::Render(bytes, 0, kScale);
  // Dashes of 6 and gaps of 4 from x = 10 give blue up to 16 and white up to 20, so 13 and 18 are
  // the two middles.
  ExpectColour(PdfReadBack::At(img, kScale, 13, 10), 0, 0, 255, "dash");
  ExpectColour(PdfReadBack::At(img, kScale, 18, 10), 255, 255, 255, "gap");
  // (60, 30) is the midpoint between the path's end (110, 50) and its start (10, 10). It would be
  // blue if DrawPath closed the path.
  ExpectColour(PdfReadBack::At(img, kScale, 60, 30), 255, 255, 255, "the open side");
  // The document's dash of 1 on, 1 off from x = 10 would leave 13.5 and 15.5 white, so these
  // probes show that it stays out of the surface's stroke.
  for (double x : {12.5, 13.5, 14.5, 15.5, 100.5})
    ExpectColour(PdfReadBack::At(img, kScale, x, 80), 0, 0, 255, "solid surface line");
  ExpectColour(PdfReadBack::At(img, kScale, 170, 30), 0, 255, 0, "fill");
}

// Objects set their opacity twice, in the colour and in an extended state:
// it counts once. Without an extended state the colour's alpha counts.
TEST(PdfPageGraphics, OpacityComesFromTheExtendedStateOnce) {
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QByteArray bytes = OnePage(200, 100, [&](PdfDocument& pdf, PdfPageGraphics& g) {
    g.SetColor(QColor(0, 0, 255, 128));  // half transparent, no state yet
    g.FillRectangle(0, 0, 20, 20);
    pdf.SetExtGState(pdf.CreateExtGState(PdfExtGState{0.5, 0.5}));
    g.SetColor(QColor(255, 0, 0, 128));
    g.FillRectangle(30, 0, 20, 20);
    g.SetPenSize(10);
    g.DrawLine(60, 10, 90, 10);
    pdf.SetExtGState(pdf.CreateExtGState(PdfExtGState{-1, 0.25}));  // stroke alpha kept
    // The colour is opaque now, yet the rectangle is expected at 0.25 and the line at 0.5: while
    // an extended state gives an alpha, it replaces the colour's and is not multiplied with it.
    g.SetColor(QColor(255, 0, 0));
    g.FillRectangle(100, 0, 20, 20);
    g.DrawLine(130, 10, 160, 10);
    // A picture follows the fill alpha, so its opaque red fades just as the rectangle does.
    g.DrawPicture(red, 170, 0, 20, 20, 0, 0, 8, 8);
    pdf.SetExtGState(pdf.CreateExtGState(PdfExtGState{1, 1}));
    g.DrawLine(10, 50, 190, 50);
  });
  const QImage img = PdfReadBack::Render(bytes, 0, kScale);
  // Over white, an alpha of a leaves 255 * (1 - a) in the channels the colour lacks: 127 for 0.5
  // and 191 for 0.25. An opacity counted twice would turn the 127 of a half into 191.
  ExpectColour(PdfReadBack::At(img, kScale, 10, 10), 127, 127, 255, "colour alpha");
  ExpectColour(PdfReadBack::At(img, kScale, 40, 10), 255, 127, 127, "fill 0.5, not 0.25");
  ExpectColour(PdfReadBack::At(img, kScale, 75, 10), 255, 127, 127, "stroke 0.5");
  ExpectColour(PdfReadBack::At(img, kScale, 110, 10), 255, 191, 191, "fill 0.25");
  ExpectColour(PdfReadBack::At(img, kScale, 145, 10), 255, 127, 127, "stroke alpha kept");
  ExpectColour(PdfReadBack::At(img, kScale, 180, 10), 255, 191, 191, "picture");
  ExpectColour(PdfReadBack::At(img, kScale, 100, 50), 255, 0, 0, "opaque again");

  // The opacities reach the file as constant alphas of extended states.
  const std::vector<double> fills = PdfReadBack::FillAlphas(bytes, 0);
  // The colour's alpha of 128 is 128 / 255 = 0.502, which the tolerance accepts as 0.5 too.
  auto has = [&](double a) {
    return std::any_of(fills.begin(), fills.end(),
                       [a](double v) { return std::abs(v - a) < 0.01; });
  };
  EXPECT_TRUE(has(0.5));
  EXPECT_TRUE(has(0.25));
  // An opaque stroke is a stroke operator, also right after a picture.
  EXPECT_TRUE(Contains(PdfReadBack::Content(bytes, 0), "10 50 m\\s+190 50 l\\s+S"));
}

TEST(PdfPageGraphics, EachPageStartsFromTheDefaultState) {
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  pdf.SetLineDashPattern("6 3", 1);
  pdf.SetLineCapStyle(1);
  pdf.SetLineWidth(3);
  pdf.SetExtGState(pdf.CreateExtGState(PdfExtGState{0.2, 0.2}));
  // The first page was not ended: AppendPage ends it and resets the state for the new one.
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  const PdfGraphicsState& s = pdf.GraphicsState();
  EXPECT_TRUE(s.Dash.empty());
  EXPECT_EQ(s.LineCap, 0);
  EXPECT_EQ(s.LineWidth, 1);
  // No value differs from an alpha of 1: without one, the alpha of the colour counts.
  EXPECT_FALSE(s.StrokeAlpha.has_value());
  EXPECT_FALSE(s.FillAlpha.has_value());
  // States are the document's: the handle of the first page still works.
  EXPECT_TRUE(pdf.SetExtGState(0));
  EXPECT_EQ(pdf.GraphicsState().FillAlpha, 0.2);
  // Each call registers a state of its own.
  EXPECT_NE(pdf.CreateExtGState(PdfExtGState{0.2, 0.2}), 0);
}

TEST(PdfPageGraphics, TextTakesTheFillOpacityOnce) {
  const QByteArray bytes = OnePage(200, 100, [](PdfDocument& pdf, PdfPageGraphics& g) {
    pdf.SetExtGState(pdf.CreateExtGState(PdfExtGState{0.25, 0.25}));
    g.SetColor(QColor(0, 0, 0, 128));
    g.state().FontSize = 40;
    g.DrawText("TI", 10, 60);
  });
  const std::vector<double> fills = PdfReadBack::FillAlphas(bytes, 0);
  EXPECT_TRUE(
      std::any_of(fills.begin(), fills.end(), [](double v) { return std::abs(v - 0.25) < 0.01; }));
  // Multiplying the colour's half with the state's 0.25 would give about 0.125, which this bound
  // catches.
  EXPECT_FALSE(std::any_of(fills.begin(), fills.end(), [](double v) { return v < 0.2; }));
  const QByteArray content = PdfReadBack::Content(bytes, 0);
  // BT opens a text object, so the string was written as text and not as outlines.
  EXPECT_TRUE(Contains(content, "BT")) << content.toStdString();
}
