/*
 * Shows how far a DXF reading has got in an application-modal window without buttons. The section
 * name and the share done are kept apart and joined into one label whenever either changes. A
 * request to close the window becomes a request to stop the work, which needs Stopped_By to have
 * been called first. The wait cursor is set each time the window becomes active.
 */
#include "dxf/DXFReading.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QLabel>
#include <cmath>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/ModalPrompt.h"
#include "platform/AsWritten.h"
#include "platform/WorkStop.h"

namespace {

QLabel* ReadingLabel(QWidget* parent, const char* name, const QRect& at, Qt::Alignment align) {
  auto* label = AsWritten::Label(QString(), parent);
  label->setObjectName(name);
  label->setGeometry(at);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

// The window on the prompts' frame, as the reading progress window: no
// buttons, no minimise button.
const ModalPrompt::Frame& ReadingFrame() {
  // Built on the first call and then kept, so the title stays in the language in use at that
  // moment.
  static const ModalPrompt::Frame frame{.name = "DXFReading",
                                        .title = Translation::dc_ReadingDXFFile(),
                                        .size = {DXFReading::DesignWidth, DXFReading::DesignHeight},
                                        .minimizeButton = false,
                                        .opening = {ModalPrompt::Step::AdaptPopups},
                                        .caption1 = {},
                                        .bounds1 = {},
                                        .caption2 = {},
                                        .bounds2 = {},
                                        .arrowOnEnter = false};
  return frame;
}

// How to stop, named with the keys of this platform.
QString StopText() {
  QString text = Translation::dc_ToStop();
  // The longer phrase goes first: replacing "Command" before it would leave "Ctrl-period", which
  // this line would no longer match.
  text.replace(QLatin1String("Command-period"), QLatin1String("Esc or Ctrl+period"));
  text.replace(QLatin1String("Command"), QLatin1String("Ctrl"));
  return text;
}

}  // namespace

DXFReading::DXFReading()
    : Label1(ReadingLabel(this, "Label1", QRect(8, 14, 50, 16), Qt::AlignRight)),
      Label2(ReadingLabel(this, "Label2", QRect(63, 14, 160, 16), Qt::AlignLeft)),
      Label3(ReadingLabel(this, "Label3", QRect(13, 40, 205, 16), Qt::AlignLeft)),
      Label4(ReadingLabel(this, "Label4", QRect(13, 101, 191, 16), Qt::AlignLeft)) {
  PromptFrameShaping{*this, ReadingFrame(),
                     [this] {
                       setWindowModality(Qt::ApplicationModal);
                       Label1.SetText(Translation::dc_Reading());
                       Label3.SetText(StopText());
                     }}
      .Apply();
}

DXFReading::~DXFReading() = default;

void DXFReading::Show() {
  // Kept hidden, the window is neither shown nor raised, but its labels can still be written.
  if (Kept_Hidden) return;
  show();
  raise();
  activateWindow();
}

void DXFReading::Set_Section(const QString& text) {
  section_ = text;
  // A negative share means none is known, so a new section starts without the percentage of the
  // one before.
  share_ = -1;
  Show_Label2();
}

void DXFReading::Set_Share(double share) {
  share_ = share;
  Show_Label2();
}

void DXFReading::Show_Label2() {
  QString text = section_;
  // A negative or non-finite share, or an empty section, shows no percentage. Otherwise it is cut
  // down, not rounded, and held at 100: 0.376 gives 37% and 1.2 gives 100%.
  if (share_ >= 0 && std::isfinite(share_) && !section_.isEmpty())
    text += QStringLiteral(" %1%").arg(static_cast<int>(std::floor(std::min(share_, 1.0) * 100)));
  Label2.SetText(text);
  Label2.Refresh();
}

void DXFReading::Event_Activated() {
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
}

void DXFReading::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends this event on losing activation too, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
}

void DXFReading::Stopped_By(WorkStop& work) {
  // Only the address is kept, so the work must outlive any later call of reject.
  work_ = &work;
  work.SetWindow(this);
}

// QDialog's own reject is not called, so Esc or the close box leaves the window up while the work
// is asked to stop.
void DXFReading::reject() {
  if (work_) work_->Ask();
}
