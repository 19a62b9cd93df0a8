#include "document/Pal_Composed_Lines.h"

#include <cmath>

#include "core/Module1.h"
#include "document/ComposedLineModels.h"
#include "document/DialEditComposedLine.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

// The models of the library: a number whose file could not be read holds
// none.
long ModelCount() {
  long n = 0;
  for (const Ref<Objet_ComposedLine>& m : Module1::Tab_ComposedLines) n += m ? 1 : 0;
  return n;
}

bool HoldsModel(std::int64_t k) {
  return k >= 0 && k <= Module1::Tab_ComposedLines.LastIndex() &&
         Module1::Tab_ComposedLines[static_cast<long>(k)];
}

// Model k leaves the library and each model after it moves down one place,
// over the numbers that hold no model: those stay their files', so every
// other model after k has the number of the one before it.
void RemoveModel(long k) {
  auto& library = Module1::Tab_ComposedLines;
  std::vector<long> held;
  for (long i = k; i <= library.LastIndex(); ++i)
    if (library[i]) held.push_back(i);
  for (std::size_t j = 0; j + 1 < held.size(); ++j) library[held[j]] = library[held[j + 1]];
  const long freed = held.back();
  if (freed == library.LastIndex())
    library.Remove(freed);
  else
    library[freed] = Ref<Objet_ComposedLine>();
}

}  // namespace

int Pal_Composed_Lines::ModelHeight(Objet_ComposedLine& model) {
  const double R = model.CalcLargeurModel();
  const int h = Numbers::ToInt(2 * std::ceil(R) + 2);
  return std::max(h, 40);
}

void Pal_Composed_Lines::Event_Opening() {
  Update();
  editEnabled = HoldsModel(Module1::selectedCL);
  deleteEnabled = editEnabled && ModelCount() >= 2;
}

void Pal_Composed_Lines::Update() {
  Guarded("Pal_Composed_Lines:Update", [&] {
    const auto& library = Module1::Tab_ComposedLines;
    nbCLCanvas = library.Count();
    swatches.assign(1, Swatch{});
    windowHeight = 90;
    // A number without a model takes no room.
    auto height = [&](long i) { return library[i] ? ModelHeight(*library[i]) : 0; };
    if (!library.empty()) {
      swatches[0].height = height(0);
      windowHeight = 90 + swatches[0].height - 40;
    }
    for (long i = 1; i <= library.LastIndex(); ++i) {
      const Swatch& before = swatches.back();
      const Swatch s{before.top + before.height, height(i)};
      swatches.push_back(s);
      windowHeight += s.height;
    }
    for (std::size_t k = 0; k < swatches.size(); ++k)
      repaints.push_back(static_cast<std::int64_t>(k));
    if (rebuilt) rebuilt();
  });
}

void Pal_Composed_Lines::setSelectedCL(std::int64_t n) {
  const std::int64_t old = Module1::selectedCL;
  Module1::selectedCL = n;
  auto repaint = [&](std::int64_t k) {
    repaints.push_back(k);
    if (repaintSwatch) repaintSwatch(k);
  };
  if (old >= 0 && old < static_cast<std::int64_t>(swatches.size())) repaint(old);
  if (n >= 0 && n < static_cast<std::int64_t>(swatches.size())) repaint(n);
  editEnabled = HoldsModel(n);
  deleteEnabled = editEnabled && ModelCount() >= 2;
}

void Pal_Composed_Lines::Event_MouseExit() {
  hidden = true;
  if (hide) hide();
}

// The flows end in other windows: the modal palette goes first, so that they
// are not shown under it.
void Pal_Composed_Lines::Button1_Pressed() {
  const std::int64_t n = nbCLCanvas;
  Event_MouseExit();
  Module1::EditAdd_CompositeLine(n);
}

void Pal_Composed_Lines::Button2_Pressed() {
  Event_MouseExit();
  Module1::Affiche_DialEditComposedLine();
}

void Pal_Composed_Lines::Button3_Pressed() {
  const std::int64_t k = Module1::selectedCL;
  if (!HoldsModel(k)) return;
  // Never the last model: the button is disabled then, and a press that
  // still arrives changes nothing.
  if (ModelCount() < 2) return;
  RemoveModel(static_cast<long>(k));
  setSelectedCL(-1);
  Update();
}

void Pal_Composed_Lines::PaintSwatch(Graphics& g, std::int64_t k, int W, int H) const {
  Guarded("Pal_Composed_Lines:CLCanvas_Paint", [&] {
    if (!HoldsModel(k)) return;
    std::int64_t offset = 0;
    Module1::drawFond_Tool(k == Module1::selectedCL, g, offset);
    ComposedLine_Laid(Module1::Tab_ComposedLines[static_cast<long>(k)], W, H)
        ->Dessine(&g, 0, 0, 1.0, true);
  });
}
