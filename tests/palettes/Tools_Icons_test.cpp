// The tool icons: drawn inside the button, shifted by the pressed offset,
// scaled by the interface size but not in their line widths, and marked
// with the two dots when the tool has options.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <set>

#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "palettes/Tools_Palette_Icons.h"
#include "platform/Graphics.h"

namespace {

class ToolIcons : public ::testing::Test {
 protected:
  void SetUp() override { coef_ = Module1::coef_DimUI; }
  void TearDown() override {
    Module1::coef_DimUI = coef_;
    Module1::mDrawingColor = QColor(0, 0, 0);
  }

  static std::vector<Graphics::Op> Ops(std::int64_t tool, std::int64_t state) {
    RecordingGraphics g(nullptr, 56, 48);
    ToolsPaletteIcons::DrawIcon(Tool::FromNumber(tool), g, state);
    return g.ops;
  }

  static QImage Render(std::int64_t tool) {
    QImage image(28, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Graphics g(&painter, 28, 24);
    ToolsPaletteIcons::DrawIcon(Tool::FromNumber(tool), g, 0);
    return image;
  }

 private:
  double coef_ = 1;
};

// Which values of an operation are positions (shifted by the pressed
// offset); the others are sizes and angles.
bool IsPosition(const QString& kind, std::size_t i) {
  if (kind == "DrawLine" || kind.endsWith("Polygon") || kind == "DrawText") return true;
  return i < 2;
}

}  // namespace

TEST_F(ToolIcons, PressedOffsetMovesPositionsOnly) {
  Module1::coef_DimUI = 2;
  for (std::int64_t tool = 0; tool < Tools_Palette::ButtonCount; ++tool) {
    const auto up = Ops(tool, 0);
    const auto down = Ops(tool, 1);
    ASSERT_FALSE(up.empty()) << tool;
    ASSERT_EQ(up.size(), down.size()) << tool;
    for (std::size_t k = 0; k < up.size(); ++k) {
      ASSERT_EQ(up[k].kind, down[k].kind);
      for (std::size_t i = 0; i < up[k].values.size(); ++i) {
        const double shift = IsPosition(up[k].kind, i) ? 1 : 0;
        EXPECT_DOUBLE_EQ(down[k].values[i], up[k].values[i] + shift)
            << "tool " << tool << " " << up[k].kind.toStdString() << " value " << i;
      }
      // Line widths do not follow the interface size.
      EXPECT_LE(up[k].state.PenSize, 1) << tool;
    }
  }
}

TEST_F(ToolIcons, SizesAndFontFollowTheInterfaceSize) {
  Module1::coef_DimUI = 2;
  const auto square = Ops(2, 1).front();  // square (3, 5) 3
  EXPECT_EQ(square.kind, "FillRectangle");
  EXPECT_EQ(square.values, (std::vector<double>{7, 11, 6, 6}));
  Module1::coef_DimUI = 1.5;
  const auto letter = Ops(1, 0).front();
  EXPECT_EQ(letter.kind, "DrawText");
  EXPECT_EQ(letter.text, "A");
  EXPECT_EQ(letter.state.FontName, "Times");
  EXPECT_EQ(letter.state.FontSize, 34.5);
}

TEST_F(ToolIcons, BezierControlLinesAreThinAndThePenComesBack) {
  RecordingGraphics g(nullptr, 28, 24);
  g.SetPenSize(1);
  ToolsPaletteIcons::drawTool_Bezier(g, 0);
  int thin = 0;
  for (const Graphics::Op& op : g.ops) thin += op.kind == "DrawLine" && op.state.PenSize == 0.5;
  EXPECT_EQ(thin, 3);
  EXPECT_EQ(g.state().PenSize, 1);
}

TEST_F(ToolIcons, IconsStayInTheButtonAndCarryTheOptionsMark) {
  Module1::coef_DimUI = 1;
  const std::set<std::int64_t> marked = {10, 11, 12, 13, 16, 17, 18, 28, 30, 31,
                                         32, 33, 34, 35, 36, 37, 38, 40, 41};
  for (std::int64_t tool = 0; tool < Tools_Palette::ButtonCount; ++tool) {
    const QImage image = Render(tool);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(inked, 10) << tool;
    // The two dots: squares (20, 19) and (23, 19) of side 2.
    const bool mark = qAlpha(image.pixel(20, 20)) == 255 && qAlpha(image.pixel(24, 20)) == 255;
    EXPECT_EQ(mark, marked.count(tool) == 1) << tool;
  }
}
