// Font measures for laying out styled text, in the units of the font size:
// a font of size 12 measured here gives its widths in the same units on
// every device. Drawing sets a surface's font so that the size comes out in
// device units on that surface's device (a 96 dpi image, a 72 dpi PDF page),
// so measures and drawn text scale together with the zoom.
#pragma once

#include <QtCore/QString>

class Graphics;

struct TextFont {
  QString FontName;  // empty: the application's font
  double Size = 12;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;

  // Fonts above this size are measured at it and their measures scaled: an
  // unhinted font's measures grow in proportion to its size, and a glyph
  // loaded at thousands of points (the texts of a drawing read at its true
  // scale) costs many times one loaded at this size.
  static constexpr double kLargestMeasured = 256;

  // Width of the text, spaces included.
  virtual double Width(const TextFont& font, const QString& text) const;
  virtual double Ascent(const TextFont& font) const;
  // One line's height: ascent plus descent.
  virtual double Height(const TextFont& font) const;
  // The distance between two lines of a multi-line text area.
  virtual double LineSpacing(const TextFont& font) const;
  // How far above the baseline the middle of the text's ink lies: half way
  // between the top of its highest glyph and the bottom of its lowest.
  virtual double InkMiddle(const TextFont& font, const QString& text) const;
  // Where the text's ink begins and ends along its baseline, from the
  // point its line starts at: its first glyph's left side bearing, and the
  // right edge of its last glyph's ink (short of its advance). Both 0 for
  // a text without ink.
  struct InkSpan {
    double left = 0, right = 0;
  };
  virtual InkSpan InkAcross(const TextFont& font, const QString& text) const;

  // The measures in use: the installed fonts' unless a test installed its own.
  static const TextMetrics& Active();
  // Installs measures (nullptr: back to the installed fonts'); the caller
  // keeps them alive while they are active.
  static void SetActive(const TextMetrics* metrics);

  // Sets the surface's font so that font.Size is that many device units on
  // the surface's device.
  static void Apply(Graphics& g, const TextFont& font);
  // The dots per inch of the surface's device; 72 for a surface that does
  // not paint.
  static double DeviceDpi(const Graphics& g);
};
