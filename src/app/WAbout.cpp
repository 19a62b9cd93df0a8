#include "app/WAbout.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <limits>

#include "app/Tarnwick.h"
#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/bevelButtonReplacement.h"

const char* const WAbout::HomePage = "https://tarnwick.org/";
const char* const WAbout::FrenchPage = "https://tarnwick.org/fr/";
const char* const WAbout::ForumPage = "https://tarnwick.org/forum/";
const char* const WAbout::AuthorMail = "mailto:support@tarnwick.org?subject=Tarnwick";

namespace {

QPointer<WAbout>& SharedAbout() {
  static QPointer<WAbout> instance;
  return instance;
}

// The logo's canvas: the whole picture scaled into the whole canvas.
class AboutLogoCanvas : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded("About:Canvas1.Paint", [&] {
      QPainter p(this);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(rect(), WAbout::Logo());
    });
  }
};

bevelButtonReplacement* AboutLinkButton(QWidget* parent, const char* name, QRect bounds) {
  auto* b = new bevelButtonReplacement(parent);
  b->setObjectName(name);
  b->setGeometry(bounds);
  b->SetTextFont("System");
  b->SetTextSize(0);
  b->SetUnderline(true);
  b->SetCaptionAlign(3);
  b->SetCaptionPlacement(1);
  b->SetBevel(0);
  b->SetButtonType(0);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QLabel* AboutLabel(QWidget* parent, const char* name, const QString& text, QRect bounds) {
  auto* l = AsWritten::Label(text, parent);
  l->setObjectName(name);
  l->setGeometry(bounds);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPointSize(12);
  l->setFont(f);
  return l;
}

// Once the About window went while a long work's window was shown under
// it, the keys belong to that window until the work ends: the system may
// hand them to a palette, or to no window, as the About goes, and then the
// work's Escape works only after a click. A window of the user's that takes
// them (a drawing) keeps them.
class AboutKeysToWork : public QObject {
 public:
  AboutKeysToWork(const WorkStop& work, QWidget& window) : QObject(&window), work_(&work) {
    window_ = &window;
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Give(); });
    Give();
  }

 private:
  void Give() {
    Guarded("About:Hidden", [&] {
      if (!window_ || WorkStop::Current() != work_ || !window_->isVisible()) {
        deleteLater();
        return;
      }
      const QWidget* active = QApplication::activeWindow();
      if (active == window_) return;
      if (active && active->isVisible() && (active->windowFlags() & Qt::WindowType_Mask) != Qt::Tool) {
        deleteLater();
        return;
      }
      window_->raise();
      window_->activateWindow();
    });
  }

  const WorkStop* work_;
  QPointer<QWidget> window_;
};

}  // namespace

void WAbout::ForgetKeys() { WorkStop::KeepStopKeysUntil(std::numeric_limits<std::int64_t>::min()); }

WAbout& WAbout::Instance() {
  QPointer<WAbout>& instance = SharedAbout();
  if (!instance) instance = new WAbout();
  return *instance;
}

bool WAbout::Exists() { return !SharedAbout().isNull(); }

const QImage& WAbout::Logo() {
  static const QImage logo = [] {
    // A drafting triangle beside the name, on a clear ground.
    QImage image(440, 172, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(32, 74, 135);
    p.setPen(QPen(ink, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(114, 159, 207, 90));
    const QPointF triangle[] = {{24, 148}, {24, 24}, {148, 148}};
    p.drawPolygon(triangle, 3);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(52, 120), QPointF(52, 96));
    p.drawLine(QPointF(52, 120), QPointF(76, 120));
    // The name as large as fits beside the triangle.
    const QRectF room(166, 0, 264, 172);
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(90);
    while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance("Tarnwick") > room.width())
      f.setPixelSize(f.pixelSize() - 2);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, "Tarnwick");
    return image;
  }();
  return logo;
}

WAbout::WAbout() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setAttribute(Qt::WA_DeleteOnClose, true);
  setWindowTitle(Translation::dc_About());
  setModal(true);
  resize(DesignWidth, DesignHeight);

  Canvas1 = new AboutLogoCanvas(this);
  Canvas1->setObjectName("Canvas1");
  Canvas1->setGeometry(95, -1, 110, 43);
  Canvas1->setAttribute(Qt::WA_TranslucentBackground);
  Canvas1->setEnabled(false);
  Canvas1->setFocusPolicy(Qt::NoFocus);

  BevelButton3 = AboutLinkButton(this, "BevelButton3", {10, 41, 280, 24});
  BevelButton3->Action = [this] { BevelButton3_Action(); };
  Label7 = AboutLabel(this, "Label7", Translation::dc_traducteur(), {5, 69, 290, 16});
  Label5 = AboutLabel(this, "Label5", Translation::dc_Seeforlatest(), {10, 88, 280, 20});
  BevelButton2 = AboutLinkButton(this, "BevelButton2", {20, 107, 260, 24});
  BevelButton2->SetCaption(Translation::dc_GotoTarnwick());
  BevelButton2->Action = [this] { BevelButton2_Action(); };
  BevelButton5 = AboutLinkButton(this, "BevelButton5", {20, 137, 260, 24});
  BevelButton5->SetCaption(Translation::dc_GotoForum());
  BevelButton5->Action = [this] { BevelButton5_Action(); };

  Timer1.setInterval(SplashPeriod);
  Timer1.setSingleShot(true);
  connect(&Timer1, &QTimer::timeout, this,
          GuardedSlot("WAbout:Timer1.Action", [this] { Timer1_Action(); }));
  Event_Opening();
}

void WAbout::Event_Opening() {
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
  QString line = Translation::dc_Version();
  const qsizetype at = line.indexOf("xxx");
  if (at >= 0) line.replace(at, 3, Tarnwick::ShortVersion());
  BevelButton3->SetCaption(line);
}

void WAbout::ShowAsSplash(int periodMs) {
  Timer1.start(periodMs);
  Services::instance().RunModal(*this);
}

void WAbout::BevelButton2_Action() {
  const bool french =
      Label5->text().compare(QString::fromUtf8("Voir la dernière version de Tarnwick"),
                             Qt::CaseInsensitive) == 0;
  QDesktopServices::openUrl(QUrl(french ? FrenchPage : HomePage));
}

void WAbout::BevelButton3_Action() { QDesktopServices::openUrl(QUrl(AuthorMail)); }

void WAbout::BevelButton5_Action() { QDesktopServices::openUrl(QUrl(ForumPage)); }

void WAbout::Timer1_Action() { close(); }

void WAbout::keyPressEvent(QKeyEvent*) {
  Guarded("About:KeyDown", [&] { hide(); });
}

void WAbout::hideEvent(QHideEvent* event) {
  const WorkStop* work = WorkStop::Current();
  QWidget* window = work ? work->Window() : nullptr;
  // Asked before the window system moves the keys on: had they gone to
  // another window of the user's, that window keeps them.
  const bool hadKeys = isActiveWindow() || (window && window->isActiveWindow());
  // For a moment, a stop key typed in a long work's window is the About's:
  // the file named at the start is read as the About goes, its window takes
  // the keys at once, and an Escape meant for the About that comes a moment
  // late would stop the reading.
  WorkStop::KeepStopKeysUntil(Services::instance().Ticks() + KeysKeptTicks);
  QDialog::hideEvent(event);
  if (hadKeys && window && window != this) new AboutKeysToWork(*work, *window);
}

void WAbout::mousePressEvent(QMouseEvent*) {
  Guarded("About:MouseDown", [&] { hide(); });
}
