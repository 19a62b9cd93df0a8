// The composed-line palette's state: the library as a column of swatches,
// one per model, with "+" (draw a new model), Edit (the editor on the
// selected model) and Delete. It reads and changes Module1::Tab_ComposedLines
// and Module1::selectedCL directly; the window mirrors the swatches' tops and
// heights and its own height.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/RuntimeFailure.h"

class Graphics;
class Objet_ComposedLine;

class Pal_Composed_Lines {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kSwatchLeft = 2;
  static constexpr int kSwatchWidth = 346;
  static constexpr int kFirstTop = 46;

  struct Swatch {
    int top = kFirstTop;
    int height = 40;
  };

  std::int64_t nbCLCanvas = 1;
  // Swatch 0 always; one per model after a rebuild.
  std::vector<Swatch> swatches{Swatch{}};
  int windowHeight = 88;
  bool editEnabled = false;    // Button2
  bool deleteEnabled = false;  // Button3

  // The height of a model's swatch: 2 × ⌈R⌉ + 2, at least 40, where R is
  // the model's extent across its axis.
  static int ModelHeight(Objet_ComposedLine& model);

  void Event_Opening();
  // Rebuilds the swatches from the library and fixes the window's height.
  void Update();
  // Makes model n the selected model (-1 for none).
  void setSelectedCL(std::int64_t n);
  void CLCanvas_MouseDown(std::int64_t k) { setSelectedCL(k); }
  // "+": the palette goes, then a model window opens on a new model.
  void Button1_Pressed();
  // Edit: the palette goes, then the editor opens on the selected model.
  void Button2_Pressed();
  // Delete: the selected model leaves the library; nothing is selected.
  void Button3_Pressed();
  void Event_MouseExit();

  // Paints swatch k W × H: a pressed face for the selected model, a raised
  // one otherwise, then the model laid along a temporary line through the
  // middle. The library's model is not touched.
  void PaintSwatch(Graphics& g, std::int64_t k, int W, int H) const;

  // What the window does for the state.
  std::function<void(std::int64_t)> repaintSwatch;
  std::function<void()> rebuilt;
  std::function<void()> hide;
  std::vector<std::int64_t> repaints;
  bool hidden = false;
};
