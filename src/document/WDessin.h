// The drawing document. It holds the drawing and every operation on it under
// the program's names, but it is not a widget: its window forwards events to
// its handlers, and tests drive it without any window.
#pragma once

#include <memory>

#include <QtCore/QString>

#include "document/DrawingView.h"

class Graphics;

class WDessin {
 public:
  WDessin();
  ~WDessin();
  WDessin(const WDessin&) = delete;
  WDessin& operator=(const WDessin&) = delete;

  // The window's side; a headless view until a window attaches its own.
  DrawingView& view() const { return *view_; }
  void AttachView(DrawingView* view);

  // --- Document model -----------------------------------------------------
  // The drawing annotates an imported PDF: its pages keep their colours in
  // dark appearance.
  bool fl_AnnotatePDF = false;
  // Pixels per drawing unit.
  double Coef_Zoom = 1;

  // --- Window -------------------------------------------------------------
  QString Title() const { return title_; }
  void SetTitle(const QString& title);

  // --- Canvas rendering and pointer dispatch --------------------------------
  void Canvas1_Paint(Graphics& g);

 private:
  std::unique_ptr<DrawingView> headless_;
  DrawingView* view_;
  QString title_;
};
