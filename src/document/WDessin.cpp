#include "document/WDessin.h"

#include "core/Module1.h"
#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

WDessin::WDessin() : headless_(std::make_unique<DrawingView>()), view_(headless_.get()) {}

WDessin::~WDessin() {
  // The front-window reference must never outlive the window.
  if (Module1::Activ_FDessin == this) Module1::Activ_FDessin = nullptr;
}

void WDessin::AttachView(DrawingView* view) { view_ = view ? view : headless_.get(); }

void WDessin::SetTitle(const QString& title) {
  title_ = title;
  view_->SetTitle(title);
}

void WDessin::Canvas1_Paint(Graphics& g) {
  Guarded("WDessin:Canvas1.Paint", [&] { g.ClearRectangle(0, 0, g.Width(), g.Height()); });
}
