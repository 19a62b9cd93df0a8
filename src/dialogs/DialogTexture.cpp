#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <array>
#include <functional>

#include "core/Module1.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/TypedFields.h"
#include "document/DialogHost.h"
#include "document/TextureChooser.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "tools/TextureCanvas.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/Module1_WindowPlacement.h"

// The window of DialogTexture: built, shown modally and read back by Run.
class DialogTextureWindow {
 public:
  explicit DialogTextureWindow(DialogTexture& d) : d_(d) {}
  void Run();

 private:
  void Show(QDialog& box);

  DialogTexture& d_;
};

// --- The rules ---------------------------------------------------------------------

// --- The window --------------------------------------------------------------------

namespace {

// A canvas that paints itself through a callback and takes no focus: the
// swatches and the preview.
class TextureArea : public QWidget {
 public:
  TextureArea(QWidget* parent, std::function<void(Graphics&, int, int)> paint)
      : QWidget(parent), paint_(std::move(paint)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  std::function<void()> onPress;
  std::function<void()> onDoublePress;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    Guarded("DialogTexture:Paint", [&] { paint_(g, width() - 1, height() - 1); });
  }
  void mousePressEvent(QMouseEvent*) override {
    if (onPress) onPress();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (onDoublePress) onDoublePress();
  }

 private:
  std::function<void(Graphics&, int, int)> paint_;
};

Ref<TTexture> TextureAt(std::int64_t i) { return Module1::Tab_Textures[static_cast<long>(i)]; }

}  // namespace

// The window is ended before a failure goes on (WithWindow).
void DialogTextureWindow::Run() {
  WithWindow<QDialog>([this](QDialog& box) { Show(box); });
}

void DialogTextureWindow::Show(QDialog& box) {
  box.setObjectName("DialogTexture");
  box.setWindowTitle(Translation::dc_MTextures());
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowMinimizeButtonHint);
  box.setMinimumSize(64, 64);
  box.resize(500, 266);
  // The pointer over the chooser is the arrow, whatever tool a drawing had.
  box.setCursor(Qt::ArrowCursor);

  std::array<TextureArea*, DialogTexture::SwatchCount> swatches{};
  for (int i = 0; i < d_.SwatchCount; ++i) {
    auto* s = new TextureArea(&box, [this, i](Graphics& g, int w, int h) {
      // Swatches always show the tile at scale 1 with strokes 1 wide.
      const double width = Module1::Epaisseur_Hachure;
      Module1::Epaisseur_Hachure = 1;
      Module1::Texture_Canvas(g, w, h, TextureAt(i), 1, i == d_.STex);
      Module1::Epaisseur_Hachure = width;
    });
    s->setObjectName(QString("CTab_T%1").arg(i));
    s->setGeometry(13 + 40 * (i % 6), 13 + 40 * (i / 6), 40, 40);
    swatches[static_cast<std::size_t>(i)] = s;
  }
  auto* preview = new TextureArea(&box, [this](Graphics& g, int w, int h) {
    Module1::Texture_Canvas(g, w, h, TextureAt(d_.STex), d_.PreviewScale(), false);
  });
  preview->setObjectName("Canvas1");
  preview->setGeometry(273, 13, 205, 160);

  auto* ok = new QPushButton(d_.PushButton1_Caption, &box);
  ok->setObjectName("PushButton1");
  ok->setGeometry(287, 227, 70, 20);
  ok->setDefault(true);
  auto* cancel = new QPushButton(Translation::dc_CancelButton(), &box);
  cancel->setObjectName("PushButton2");
  cancel->setGeometry(396, 227, 70, 20);
  auto field = [&](const char* name, const QString& text, int x, int y, int w) {
    auto* f = new QLineEdit(text, &box);
    f->setObjectName(name);
    f->setGeometry(x, y, w, 22);
    f->setStyleSheet("QLineEdit { background: white; color: black; }");
    return f;
  };
  auto label = [&](const char* name, const QString& text, int x, int y, int w,
                   Qt::Alignment align) {
    auto* l = AsWritten::Label(text, &box);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 20);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
  };
  QLineEdit* scale = field("TextField1", d_.TextField1, 312, 190, 40);
  label("Label1", Translation::dc_Scale(), 260, 191, 48, Qt::AlignRight);
  QLineEdit* width = field("EditField4", d_.EditField4, 402, 190, 45);
  label("Label8", Translation::dc_pixels(), 451, 191, 44, Qt::AlignLeft);
  label("Label7", Translation::dc_Lines(), 349, 190, 48, Qt::AlignRight);
  QWidget::setTabOrder(ok, cancel);
  QWidget::setTabOrder(cancel, scale);
  QWidget::setTabOrder(scale, width);

  // Opening: Cancel on the left, OK on the right; then the interface scale.
  const int okLeft = ok->x();
  ok->move(cancel->x(), ok->y());
  cancel->move(okLeft, cancel->y());
  Module1::Adap_For_Cocoa(&box);
  Module1::Adap_SizeUI(&box);
  box.setFixedSize(box.size());  // not resizable, at the interface's scale
  scale->selectAll();

  // Only what the rules asked for repaints: a click redraws two swatches
  // and the preview, not the grid.
  auto serve = [this, swatches, preview] {
    for (int r : d_.repaints) {
      if (r == d_.Preview)
        preview->update();
      else if (r >= 0 && r < d_.SwatchCount)
        swatches[static_cast<std::size_t>(r)]->update();
    }
    d_.repaints.clear();
  };
  for (int i = 0; i < d_.SwatchCount; ++i) {
    TextureArea* s = swatches[static_cast<std::size_t>(i)];
    s->onPress = [this, i, serve] {
      Guarded("DialogTexture:CTab_T.MouseDown", [&] {
        d_.CTab_T_MouseDown(i);
        serve();
      });
    };
    s->onDoublePress = [this, &box] {
      if (TypedFields::Refused(box, DialogTexture::TakesNumber)) return;
      d_.CTab_T_DoublePressed();
      box.accept();
    };
  }
  QObject::connect(
      scale, &QLineEdit::textChanged, &box,
      GuardedSlot("DialogTexture:TextField1.TextChanged", [this, serve](const QString& t) {
        d_.TextField1_TextChanged(t);
        serve();
      }));
  QObject::connect(
      width, &QLineEdit::textChanged, &box,
      GuardedSlot("DialogTexture:EditField4.TextChanged", [this, serve](const QString& t) {
        d_.EditField4_TextChanged(t);
        serve();
      }));
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("DialogTexture:PushButton1.Pressed", [&] {
                     if (TypedFields::Refused(box, DialogTexture::TakesNumber)) return;
                     d_.PushButton1_Pressed();
                     box.accept();
                   }));
  QObject::connect(cancel, &QPushButton::clicked, &box,
                   GuardedSlot("DialogTexture:PushButton2.Pressed", [&] {
                     d_.PushButton2_Pressed();
                     box.reject();
                   }));
  // Escape, or a window closed another way, cancels.
  if (Services::instance().RunModal(box) != QDialog::Accepted) d_.PushButton2_Pressed();
}

void DialogWindows::Install_DialogTexture() {
  DialogHost::Install<DialogTexture>([](DialogTexture& d) { DialogTextureWindow(d).Run(); });
}
