// A live ruler and its styles. GraphicRuler owns the ruler's picture (drawn
// at hiDPI_scale times its control's size), keeps the user origin in ruler
// units so that it survives changes of scale and zoom, and the scroll
// offset; every change redraws the whole picture through its style, and the
// control only copies the picture. FSRulerStyle paints background, marks,
// labels, selection band and border; FScm10 chooses the graduations from the
// ruler's scale, for metric and imperial units alike.
#pragma once

#include <QtGui/QImage>
#include <memory>

#include "document/KolmRuler.h"

class Picture;

class GraphicRuler : public KolmRuler {
 public:
  // The ruler of a control width × height points on the given side.
  GraphicRuler(int width, int height, std::int64_t side, std::int64_t hiDPI);
  ~GraphicRuler() override;

  // Scroll offset in picture pixels.
  std::int64_t offset = 0;
  std::int64_t oldMouse = 0;
  // The user origin in ruler units: the scale's zero lies at picture
  // coordinate position × scale − offset.
  double position = 0;
  std::unique_ptr<Picture> rulerPic;
  // The pointer mark: a dotted line as long as the ruler is thick.
  QImage dashPic;
  std::int64_t selStart = 0;
  std::int64_t selWidth = 0;
  double ZCoef_Zoom = 0;
  // Where the control draws the picture.
  std::int64_t x = 0;
  std::int64_t y = 0;

  void ChangeSize(int width, int height);
  // Rebuilds the divisions for a new style (none keeps the current one),
  // label place, scale and zoom (0 keeps each), keeping the origin's place
  // in ruler units, and redraws.
  void Reset(std::shared_ptr<FSRulerStyle> newStyle, std::int64_t location, double newScale,
             double zoom);
  bool SanityCheck() const { return true; }
  void Scroll(std::int64_t newOffset);
  void Set3D(bool flag);
  // Puts the scale's zero x picture pixels from the ruler's start, or at
  // the drawing's own zero when x is 0.
  void SetOrigin(double xPixels);
  void Update();
  QImage MakeDashPic() const;
  void Selection(std::int64_t start, std::int64_t width);
  // Moves the pointer mark on a surface that already shows the picture.
  void UpdateMousePosition(Graphics& surface, std::int64_t px, std::int64_t py, std::int64_t shift);
  void BlitRuler_old(std::int64_t, std::int64_t) {}
  // The picture as last drawn.
  const QImage& Image();
};

class FSRulerStyle {
 public:
  virtual ~FSRulerStyle() = default;
  QColor selColor = QColor(0, 0, 0);

  virtual void BuildRuler(GraphicRuler&) {}
  virtual void DrawRuler(GraphicRuler& ruler);
  // A label the style places itself; false leaves it to the ruler.
  virtual bool DrawText(Graphics&, const QString&, std::int64_t, std::int64_t, std::int64_t,
                        std::int64_t) {
    return false;
  }
  virtual void DrawSelection(GraphicRuler& ruler, Graphics& surface);
};

// Graduations by the ruler's scale. From a scale of 8 on, units counted in
// feet and inches with fractions take steps of inches.
class FScm10 : public FSRulerStyle {
 public:
  explicit FScm10(bool fractionalUnit = false) : fractional_(fractionalUnit) {}
  void BuildRuler(GraphicRuler& ruler) override;

 private:
  bool fractional_;
};
