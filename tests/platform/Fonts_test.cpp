// The faces behind the font names drawings and the factory defaults use:
// the metric-compatible URW faces, so that a text has the width here that
// it had where it was drawn.
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>

namespace {

TEST(Fonts, HelveticaCourierAndTimesResolveToTheirMetricCompatibleFaces) {
  // Someone trying the tests with other fonts chose other faces.
  const QString config = qEnvironmentVariable("FONTCONFIG_FILE");
  if (QFileInfo(config) != QFileInfo(TARNWICK_TEST_FONTS))
    GTEST_SKIP() << "fonts chosen by FONTCONFIG_FILE=" << config.toStdString();
  const struct {
    const char* name;
    const char* family;
  } rows[] = {
      {"Helvetica", "Nimbus Sans"},   {"Arial", "Nimbus Sans"},
      {"Courier", "Nimbus Mono PS"},  {"Courier New", "Nimbus Mono PS"},
      {"Times", "Nimbus Roman"},      {"Times New Roman", "Nimbus Roman"},
      {"sans-serif", "DejaVu Sans"},  {"serif", "DejaVu Serif"},
      {"monospace", "DejaVu Sans Mono"},
      {"No Such Face", "DejaVu Sans"},
  };
  for (const auto& r : rows) {
    // A family that more than one foundry makes is named with its foundry:
    // "Nimbus Sans [urw]".
    QString family = QFontInfo(QFont(r.name)).family();
    family.remove(QRegularExpression(" \\[[^]]*\\]$"));
    EXPECT_EQ(family, r.family) << r.name;
  }
}

}  // namespace
