// The ruler base: paints one ruler into a surface, the graduation marks of a
// linear scale in two families (major divisions across the whole ruler,
// minor ticks hanging from the edge that faces the drawing) and the number
// labels of the major divisions. It knows nothing of drawing windows: it is
// given a surface, a side, a scale, an origin and the division lists.
// Everything is in picture pixels; lengths in points are multiplied by
// hiDPI_scale while drawing.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/TextMetrics.h"

class Graphics;
class FSRulerStyle;

// The labels of one major division.
struct TextData {
  bool bold = false;
  bool italic = false;
  // Labels count again from 0 every `skip` steps.
  bool repeat = false;
  QString suffix;
  QColor textColor = QColor(0, 0, 0);
  QString textFont;
  // The value of one step: the label at index i shows i × textMultiplier.
  double textMultiplier = 0;
  std::int64_t textSize = 0;
};

// One division: a family of marks.
struct LineData {
  bool drawZero = false;
  QColor lineColor = QColor(0, 0, 0);
  // Major: the step between marks in ruler units. Minor: ticks per step of
  // the finest major division.
  double multiplier = 0;
  // 0, or every skip-th index is left out.
  std::int64_t skip = 0;
  // Major: pen width in pixels. Minor: tick length in points.
  std::int64_t width = 0;
  std::shared_ptr<TextData> textInfo;
};

class KolmRuler {
 public:
  KolmRuler() = default;
  virtual ~KolmRuler() = default;
  KolmRuler(const KolmRuler&) = delete;
  KolmRuler& operator=(const KolmRuler&) = delete;

  QColor backColor = QColor(0, 0, 0);
  QColor color3D = QColor(0, 0, 0);
  bool draw3D = false;
  Graphics* g = nullptr;
  std::vector<LineData> major;
  std::vector<LineData> minor;
  // Picture coordinate (x across a horizontal ruler, y down a vertical one)
  // of the scale's zero.
  double origin = 0;
  std::int64_t picDepth = 0;
  double scale = 0;
  // 1 top, 2 right, 3 bottom, 4 left.
  std::int64_t side = 0;
  // The style that builds the divisions and draws the ruler; none: the
  // ruler is neither built nor drawn.
  std::shared_ptr<FSRulerStyle> style;
  // Units digit: 1 label ends at its mark, 2 centred on it, 3 starts just
  // after it, other: at the ruler's start. 10 or more keeps the labels of
  // vertical rulers upright.
  std::int64_t textLocation = 0;
  std::int64_t textX = 0;
  std::int64_t textY = 0;
  bool transparent = false;
  double unitLength = 0;
  // -4 feet and inches with fractions, -5 inches with fractions; other
  // codes print plain numbers.
  std::int64_t L_Unite = 0;
  std::int64_t L_Frac_Denominator = 0;
  // The drawing's Y axis is shown growing upward: a vertical ruler's
  // labels count up from the origin.
  bool L_InvertY = false;
  std::int64_t hiDPI_scale = 1;

  bool Horizontal() const { return side == 1 || side == 3; }

  virtual void AdjustText(std::int64_t x, std::int64_t y);
  virtual void ChangeFont(const QString& name, std::int64_t size, bool bold, bool italic);
  virtual void DrawHMarks(std::int64_t length, bool drawZero, std::int64_t skip, double interval);
  virtual void DrawHText(const QString& text, std::int64_t index, std::int64_t position);
  virtual void DrawRuler();
  virtual void DrawText(const TextData& settings, bool drawZero, std::int64_t skip,
                        double interval);
  virtual void DrawVMarks(std::int64_t length, bool drawZero, std::int64_t skip, double interval);
  virtual void DrawVText(const QString& text, std::int64_t index, std::int64_t position);
  virtual void InitRuler(double unitLength);
  virtual QImage RotatePic(const QImage& source) const;
  virtual void SetMajor(double multiplier, std::int64_t width, std::int64_t skip, bool drawZero);
  virtual void SetMajor(double multiplier, std::int64_t width, std::int64_t skip, bool drawZero,
                        const QColor& colour);
  virtual void SetMinor(double multiplier, std::int64_t width, std::int64_t skip);
  virtual void SetMinor(double multiplier, std::int64_t width, std::int64_t skip,
                        const QColor& colour);
  virtual void SetText(double multiplier, bool repeat, const QString& suffix);
  virtual void SetText(double multiplier, bool repeat, const QString& suffix, const QColor& colour);
  // The label's picture: made once for its text, font and colours.
  virtual QImage StringToPic(const QString& text) const;
  virtual QString Version() const { return "2.0"; }

  // The text of a label's value: a plain decimal number without the noise
  // of binary fractions (0.15, not 0.15000000000000002), never "-0".
  static QString LabelNumber(double value);

 protected:
  // Draws the label's picture anew.
  QImage DrawLabel(const QString& text, const TextFont& f, const TextMetrics& m,
                   const QColor& ink) const;
  // The font last set on the surface, for measuring and for the labels'
  // pictures.
  TextFont font_;

 private:
  // One family of marks or labels along the ruler: calls visit(i, p) for
  // each index that gets one, p its rounded position.
  template <class F>
  void Walk(bool drawZero, std::int64_t skip, double interval, double farEnd, F&& visit) const;
  void ApplyFont();
};
