#include "document/WDessin.h"

#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

WDessin::WDessin() : headless_(std::make_unique<DrawingView>()), view_(headless_.get()) {}

WDessin::~WDessin() = default;

void WDessin::AttachView(DrawingView* view) { view_ = view ? view : headless_.get(); }

void WDessin::SetTitle(const QString& title) {
  title_ = title;
  view_->SetTitle(title);
}

void WDessin::Canvas1_Paint(Graphics& g) {
  Guarded("WDessin:Canvas1.Paint", [&] { g.ClearRectangle(0, 0, g.Width(), g.Height()); });
}
