#include "document/ModalPrompt.h"

#include <QtGui/QCursor>
#include <utility>

#include "document/DialogHost.h"
#include "document/DocumentHost.h"

ModalPrompt::ModalPrompt(Frame frame) : frame_(std::move(frame)) {}

void ModalPrompt::Event_MouseEnter() {
  if (frame_.arrowOnEnter) Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
}

void ModalPrompt::ShowModal() {
  if (DialogHost::Run(*this)) return;
  // No window: as if closed without a button, which is the second button.
  if (!frame_.caption1.isEmpty()) PushButton2_Pressed();
}

void PromptFrameShaping::Apply() {
  if (DialogHost::Run(*this)) return;
  if (between) between();
}
