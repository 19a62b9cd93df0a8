#include "pdfprint/PdfPageWatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>

#include "platform/Services.h"

namespace PdfPageWatch {

Hooks& hooks() {
  static Hooks h;
  return h;
}

LongDrawing::LongDrawing(const QString& text, std::function<void()> stop)
    : stop_(std::move(stop)), text_(text) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  if (hooks().begun) hooks().begun(text_);
}

LongDrawing::~LongDrawing() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  if (hooks().ended) hooks().ended();
}

void LongDrawing::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  if (hooks().changed) hooks().changed(text_);
}

bool LongDrawing::StopAsked() const { return asked_ || Services::instance().StopKeysDown(); }

bool LongDrawing::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool stopKey = key->key() == Qt::Key_Escape ||
                         (key->key() == Qt::Key_Period && key->modifiers() & Qt::ControlModifier);
    if (stopKey) {
      if (event->type() == QEvent::KeyPress && !asked_) {
        asked_ = true;
        // Stopped once the key's delivery has returned: the stop lets this
        // go.
        if (stop_) QTimer::singleShot(0, this, [this] { stop_(); });
      }
      // A quick press is not missed between two looks at the keys, and no
      // window takes it for one of its own.
      event->accept();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace PdfPageWatch
