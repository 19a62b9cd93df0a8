#include "ui/WDessinWindow.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QTextEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/Pallet_Library.h"
#include "objects/StyledTextDocument.h"
#include "platform/AsWritten.h"
#include "platform/FloatingWindows.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/PopupMenu.h"
#include "ui/MenuItems.h"
#include "ui/TextAreas.h"

// --- Canvases ------------------------------------------------------------------

DrawingCanvas::DrawingCanvas(WDessin& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Typed letters choose tools and arrows nudge the selection: the canvas
  // holds the keyboard focus, and a click on it takes the focus back.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAcceptDrops(true);
  // The press shows the drawing's own contextual menu; the window's (the
  // main window's tool bar menu) never shows over the canvas.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void DrawingCanvas::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && event->mimeData()->hasFormat(Pallet_Library::DragMimeType))
    event->acceptProposedAction();
  else
    event->ignore();
}

void DrawingCanvas::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() && event->mimeData()->hasFormat(Pallet_Library::DragMimeType))
    event->acceptProposedAction();
  else
    event->ignore();
}

void DrawingCanvas::dropEvent(QDropEvent* event) {
  Guarded("WDessin:DropObject", [&] {
    const QMimeData* data = event->mimeData();
    if (!data) return;
    // The dragged rectangle's corner: the pointer less where it holds it.
    QPointF corner = event->position();
    if (Module1::mPallet_Library) corner -= Module1::mPallet_Library->DragHotSpot;
    if (doc_.Canvas1_DropObject(*data, corner.x(), corner.y()))
      event->acceptProposedAction();
    else
      event->ignore();
  });
}

void DrawingCanvas::paintEvent(QPaintEvent* event) {
  RuntimeFailure::PaintScope scope;
  // What the paint shows by the modifiers held (Option shows the
  // selection's corners) follows the last input event, which carries them:
  // asking the window system would be a round trip at every paint.
  const Keys::EventModifiers held(QGuiApplication::keyboardModifiers());
  const QRegion painted = event->region();
  ++paints_;
  const bool whole = (QRegion(rect()) - painted).isEmpty() ||
                     (!shownPart_.isEmpty() && (shownPart_ - painted).isEmpty());
  if (!whole) ++partialPaints_;
  for (const QRect& part : painted) paintedPixels_ += std::int64_t{part.width()} * part.height();
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  g.SetPixelGrid(true);
  CanvasRenderer& r = renderer();
  // A part painted over another picture than the rest of the canvas shows
  // leaves the canvas mixed: the next refresh paints it whole.
  const bool samePicture = whole || r.Paints_Same_Picture();
  r.Canvas1_Paint(g);
  if (auto* w = dynamic_cast<WDessinWindow*>(window())) w->BurstNotchPainted();
  if (!g.FollowsReach()) {
    // Nothing was drawn over a picture (no drawing, or the paint failed).
    overlay_ = QRegion(rect());
    r.Forget_Painted();
    return;
  }
  if (samePicture)
    r.Note_Painted();
  else
    r.Forget_Painted();
  // What this paint drew over the picture lies within its reach; where the
  // reach runs past the part painted, the next paint takes the whole reach
  // (the rest alone would leave what this one drew to be asked again).
  const QRegion reach = g.Reach() & rect();
  overlay_ = (overlay_ - painted) + (reach & painted);
  // Under the bars and buttons nothing shows.
  const QRegion needed = shownPart_.isEmpty() ? reach : reach & shownPart_;
  if (!(needed - painted).isEmpty()) update(needed);
}

CanvasRenderer& DrawingCanvas::renderer() {
  if (!renderer_) renderer_ = std::make_unique<CanvasRenderer>(doc_);
  return *renderer_;
}

void DrawingCanvas::EndWheelBurst() {
  if (auto* w = dynamic_cast<WDessinWindow*>(window())) w->EndWheelBurst();
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event) {
  EndWheelBurst();
  const Keys::EventModifiers held(event->modifiers());
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  const bool contextual = Keys::IsContextualClick(event->button(), event->modifiers());
  pressTaken_ = doc_.Canvas1_MouseDown(p.x(), p.y(), contextual);
  // A contextual press the drawing declined, between gestures, asks for
  // the contextual menu.
  if (contextual && !pressTaken_ && doc_.gesture.MMouseDown == 0)
    ShowContextualMenu(p, event->globalPosition().toPoint());
}

void DrawingCanvas::ShowContextualMenu(const QPoint& at, const QPoint& global) {
  QMenu base(this);
  if (!doc_.Canvas1_ConstructContextualMenu(base, at.x(), at.y()) || base.isEmpty()) return;
  // Menu_View_Stored and Menu_LayersLayout entries act as they are chosen;
  // the drawing then takes the choice.
  if (QAction* chosen = PopupMenu::ShowAndRun(base, global))
    doc_.Canvas1_ContextualMenuItemSelected(chosen);
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event) {
  // A hand on the wheel moves the pointer a little: the burst goes on.
  const Keys::EventModifiers held(event->modifiers());
  ++moves_;
  looked_ = false;
  const QPoint p = event->position().toPoint();
  if (event->buttons() == Qt::NoButton)
    doc_.Canvas1_MouseMove(p.x(), p.y());
  else if (pressTaken_)
    doc_.Canvas1_MouseDrag(p.x(), p.y());
}

std::int64_t DrawingCanvas::PointerMoves() {
  // While a search runs, newer events wait in the queue: a look at the
  // pointer tells whether the user moved on. Searches ask every few thousand
  // objects, so the round trip to the window system stays rare.
  const QPoint now = QCursor::pos();
  if (looked_ && (std::abs(now.x() - look_.x()) > 3 || std::abs(now.y() - look_.y()) > 3))
    ++moves_;
  else if (looked_)
    return moves_;
  look_ = now;
  looked_ = true;
  return moves_;
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event) {
  EndWheelBurst();
  const Keys::EventModifiers held(event->modifiers());
  if (!pressTaken_) return;
  pressTaken_ = false;
  const QPoint p = event->position().toPoint();
  doc_.Canvas1_MouseUp(p.x(), p.y());
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  EndWheelBurst();
  const Keys::EventModifiers held(event->modifiers());
  const QPoint p = event->position().toPoint();
  pressTaken_ = doc_.Canvas1_MouseDown(
      p.x(), p.y(), Keys::IsContextualClick(event->button(), event->modifiers()));
  doc_.Canvas1_DoublePressed(p.x(), p.y());
}

void DrawingCanvas::enterEvent(QEnterEvent*) { doc_.Canvas1_MouseEnter(); }

void DrawingCanvas::wheelEvent(QWheelEvent* event) {
  // The window's wheel, whichever control the pointer is over.
  if (auto* w = dynamic_cast<WDessinWindow*>(window()))
    w->HandleWheel(event);
  else
    event->ignore();
}
void DrawingCanvas::leaveEvent(QEvent*) { doc_.Canvas1_MouseExit(); }

RulerWidget::RulerWidget(RulerCanvas& ruler, QWidget* parent) : QWidget(parent), ruler_(ruler) {
  setFocusPolicy(Qt::NoFocus);
  ruler_.Refresh = [this] { update(); };
}

void RulerWidget::paintEvent(QPaintEvent*) {
  RuntimeFailure::PaintScope scope;
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  ruler_.Event_Paint(g);
}

OriginCorner::OriginCorner(WDessin& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setFocusPolicy(Qt::NoFocus);
}

void OriginCorner::paintEvent(QPaintEvent*) {
  RuntimeFailure::PaintScope scope;
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  doc_.Originator_Paint(g);
}

void OriginCorner::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  pressTaken_ = doc_.Originator_MouseDown(p.x(), p.y());
}

void OriginCorner::mouseMoveEvent(QMouseEvent* event) {
  if (!pressTaken_ || event->buttons() == Qt::NoButton) return;
  const QPoint p = event->position().toPoint();
  doc_.Originator_MouseDrag(p.x(), p.y());
}

void OriginCorner::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressTaken_) return;
  pressTaken_ = false;
  const QPoint p = event->position().toPoint();
  doc_.Originator_MouseUp(p.x(), p.y());
}

StatusButton::StatusButton(WDessin& doc, int number, QWidget* parent)
    : QWidget(parent), doc_(doc), number_(number) {
  setFocusPolicy(Qt::NoFocus);
}

void StatusButton::paintEvent(QPaintEvent*) {
  RuntimeFailure::PaintScope scope;
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  g.SetPixelGrid(true);
  switch (number_) {
    case 2: doc_.Canvas2_Paint(g); break;
    case 3: doc_.Canvas3_Paint(g); break;
    case 4: doc_.Canvas4_Paint(g); break;
    case 5: doc_.Canvas5_Paint(g); break;
    case 6: doc_.Canvas6_Paint(g); break;
    case 7: doc_.Canvas7_Paint(g); break;
    case 8: doc_.Canvas8_Paint(g); break;
    case 9: doc_.Canvas9_Paint(g); break;
    default: break;
  }
}

void StatusButton::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  switch (number_) {
    case 2: pressTaken_ = doc_.Canvas2_MouseDown(p.x(), p.y()); break;
    case 3: pressTaken_ = doc_.Canvas3_MouseDown(p.x(), p.y()); break;
    case 4: pressTaken_ = doc_.Canvas4_MouseDown(p.x(), p.y()); break;
    case 5: pressTaken_ = doc_.Canvas5_MouseDown(p.x(), p.y()); break;
    case 6: pressTaken_ = doc_.Canvas6_MouseDown(p.x(), p.y()); break;
    case 7: pressTaken_ = doc_.Canvas7_MouseDown(p.x(), p.y()); break;
    case 8: pressTaken_ = doc_.Canvas8_MouseDown(p.x(), p.y()); break;
    case 9: pressTaken_ = doc_.Canvas9_MouseDown(p.x(), p.y()); break;
    default: pressTaken_ = false;
  }
}

void StatusButton::mouseMoveEvent(QMouseEvent* event) {
  if (!pressTaken_ || event->buttons() == Qt::NoButton) return;
  const QPoint p = event->position().toPoint();
  switch (number_) {
    case 2: doc_.Canvas2_MouseDrag(p.x(), p.y()); break;
    case 3: doc_.Canvas3_MouseDrag(p.x(), p.y()); break;
    case 4: doc_.Canvas4_MouseDrag(p.x(), p.y()); break;
    case 5: doc_.Canvas5_MouseDrag(p.x(), p.y()); break;
    default: break;
  }
}

void StatusButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressTaken_) return;
  pressTaken_ = false;
  const QPoint p = event->position().toPoint();
  switch (number_) {
    case 2: doc_.Canvas2_MouseUp(p.x(), p.y()); break;
    case 3: doc_.Canvas3_MouseUp(p.x(), p.y()); break;
    case 4: doc_.Canvas4_MouseUp(p.x(), p.y()); break;
    case 5: doc_.Canvas5_MouseUp(p.x(), p.y()); break;
    default: break;
  }
}

namespace {

// What a command-line field takes, told by its caption's help tag: the
// captions are two letters each.
QString CommandCaptionTip(const QString& caption) {
  static const std::pair<const char*, const char*> tips[] = {
      {"x1", "x of the first point"},
      {"y1", "y of the first point"},
      {"xc", "x of the center"},
      {"yc", "y of the center"},
      {"x2", "x of the second point"},
      {"y2", "y of the second point"},
      {"dx", "Horizontal distance from the first point to the second"},
      {"dy", "Vertical distance from the first point to the second"},
      {"L", "Length"},
      {"A", "Angle"},
      {"rx", "Horizontal radius of the corners"},
      {"ry", "Vertical radius of the corners"},
      {"R", "Radius"},
      {"r", "Radius"},
      {"D", "Diameter"},
      {"ad", "Start angle of the arc"},
      {"aa", "Angle the arc spans from its start"},
      {"WL", "Line thickness (empty: the Attributes palette's)"},
      {"CL", "Line color, as a number of the color table (empty: the Attributes palette's)"},
      {"CB", "Fill color, as a number of the color table (empty: no fill)"},
  };
  for (const auto& [shown, tip] : tips)
    if (caption == QLatin1String(shown)) return QString::fromLatin1(tip);
  return {};
}

// The zoom pop-up. In a window kept light under a dark system, the area
// under the pop-up's rounded frame is dark, as the system's pop-up expects.
class ZoomPopup : public QComboBox {
 public:
  ZoomPopup(WDessin& doc, QWidget* parent) : QComboBox(parent), doc_(doc) {}

  // The face shows its row whole on its narrow width: in the pop-up's own
  // size, or where the face has no room for the widest row at the screen's
  // scale, in the largest size that fits. The list keeps the pop-up's size.
  void FitText() {
    QFont f = font();
    const double room = WDessinWindow::ZoomTextRoom(this);
    while (f.pointSizeF() > 4) {
      const QFontMetricsF m(f, this);
      double widest = 0;
      for (int i = 0; i < count(); ++i) widest = std::max(widest, m.horizontalAdvance(itemText(i)));
      if (widest <= room) break;
      f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    if (f == face_) return;
    face_ = f;
    update();
  }
  const QFont& Face() const { return face_; }
  // What the closed face shows of a row: a percentage without the "..."
  // that marks its row as asking, which on the face reads as a number cut
  // short.
  static QString FaceText(const QString& row) {
    if (row.size() > 3 && row.at(0).isDigit() && row.endsWith(QLatin1String("...")))
      return row.chopped(3);
    return row;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    if (doc_.view().SystemIsDark() && !doc_.w_IsDarkMode()) p.fillRect(rect(), QColor(27, 27, 27));
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = FaceText(option.currentText);
    p.setFont(face_);
    p.drawControl(QStyle::CE_ComboBoxLabel, option);
  }
  void resizeEvent(QResizeEvent* event) override {
    QComboBox::resizeEvent(event);
    FitText();
  }
  void changeEvent(QEvent* event) override {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) FitText();
  }

 private:
  WDessin& doc_;
  QFont face_;
};

// The pop-up's rows; a row "-" is a separator line.
void FillZoomPopup(ZoomPopup* popup, const QStringList& rows) {
  popup->clear();
  for (const QString& row : rows) {
    if (row == QLatin1String("-"))
      popup->insertSeparator(popup->count());
    else
      popup->addItem(row);
  }
  popup->FitText();
}

// A command-line field shows its value whole where a smaller size lets it:
// "11.4000" is wider than the field at its 10 points. Down to 6 points; a
// longer value shows from its first digit and scrolls.
void FitCommandField(QLineEdit& f) {
  QFont font = f.font();
  font.setPointSizeF(10);
  const int frame =
      f.hasFrame() ? f.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &f) : 0;
  const QMargins margins = f.textMargins();
  // The field's own margin of 2 pixels a side, and the caret's pixel.
  const double room = f.width() - 2 * frame - 4 - margins.left() - margins.right() - 1;
  while (font.pointSizeF() > 6 && QFontMetricsF(font, &f).horizontalAdvance(f.text()) > room)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  if (font != f.font()) f.setFont(font);
}

}  // namespace

// --- The window ------------------------------------------------------------------

namespace {

// The palettes of a drawing window (alike whether or not it is the active
// one) and of its content (white behind the canvas), the application's for
// their classes, made again when the application's own changes. Qt's style
// keeps what it draws (a combo box's frame, a scroll bar's groove) in its
// picture cache under the palette's key, and a palette set on a widget
// gets a key of its own: set on each window, it gave each window pictures
// of its own, which stayed after the window had gone, some 17 KB for each
// drawing opened and closed until the cache was full (10 MB). The palette
// of their class is every window's, under one key.
void SharePalettes() {
  static qint64 madeFrom = 0;
  const QPalette natural = QApplication::palette();
  if (madeFrom == natural.cacheKey()) return;
  QPalette alike = natural;
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    alike.setBrush(QPalette::Inactive, r, alike.brush(QPalette::Active, r));
  }
  QPalette white = alike;
  white.setColor(QPalette::Window, Qt::white);
  // As a natural palette is: a child then takes its parent's as it is,
  // under the same key, rather than a copy of its own.
  alike.setResolveMask(0);
  white.setResolveMask(0);
  QApplication::setPalette(alike, "WDessinWindow");
  QApplication::setPalette(white, "WDessinContent");
  madeFrom = QApplication::palette().cacheKey();
}

}  // namespace

WDessinWindow::WDessinWindow(Ref<WDessin> doc, QWidget* parent)
    : QMainWindow(parent), doc_(std::move(doc)) {
  setAttribute(Qt::WA_DeleteOnClose, true);
  setMenuBar(DocumentHost::instance().BuildMenuBar(this));
  // The window draws alike whether or not it is the active one. Qt paints a
  // window whole again (the canvas's picture, rulers, bars and buttons) at
  // each change of activation when its palette's active and inactive
  // colours differ, and the window gives the activation away often: Tab
  // hands the caret to the edit palette, a palette's field takes a typed
  // value.
  SharePalettes();
  content_ = new WDessinContent(this);
  content_->setAutoFillBackground(true);
  setCentralWidget(content_);
  content_->resize(WDessin::DesignWidth, WDessin::DesignHeight);
  resize(WDessin::DesignWidth, WDessin::DesignHeight + menuBar()->sizeHint().height());
  setMinimumSize(WDessin::MinWidth, WDessin::MinHeight);
  setMaximumSize(WDessin::MaxSize, WDessin::MaxSize);

  if (!gMenuItemTargets.ShowWindow)
    gMenuItemTargets.ShowWindow = [](WDessin& d) { d.view().ShowWindow(); };

  CreateControls();
  content_->setMouseTracking(true);
  content_->installEventFilter(this);
  doc_->AttachView(this);
  doc_->AddMenuHandlers();
  doc_->topRuler_Opening();
  doc_->leftRuler_Opening();
  doc_->Originator_Opening();
  doc_->Canvas1_Opening();
  doc_->TextField1_Opening();
  if (!Module1::fl_HelpTags) {
    // Help tags follow the preference as the window opens.
    for (QWidget* b : statusButtons_) b->setToolTip(QString());
    TextField1->setToolTip(QString());
    Originator->setToolTip(QString());
  }
  doc_->Event_Opening();
  // Kept out of sight until the text editing places it.
  EditField1->setGeometry(-200, EditField1->y(), 20, EditField1->height());
  ControlsChanged();
  setFocusProxy(Canvas1);
  Canvas1->setFocus(Qt::OtherFocusReason);
  FloatingWindows::KeepClearOf(this, [this] { return StripsKeptClear(); });
}

WDessinWindow::~WDessinWindow() {
  FloatingWindows::StopKeepingOff(this);
  doc_->display.topRuler.Refresh = nullptr;
  doc_->display.leftRuler.Refresh = nullptr;
  doc_->AttachView(nullptr);
}

QWidget* WDessinWindow::Add(QWidget* w, const QString& name, QRect rect, bool left, bool top,
                            bool right, bool bottom) {
  w->setObjectName(name);
  w->setGeometry(rect);
  placed_.push_back(
      {w, rect, QSize(WDessin::DesignWidth, WDessin::DesignHeight), left, top, right, bottom});
  return w;
}

void WDessinWindow::CreateControls() {
  WDessin& d = *doc_;
  Canvas1 = new DrawingCanvas(d, content_);
  Canvas1->renderer();
  Add(Canvas1, "Canvas1", {16, 16, 829, 473}, true, true, true, true);

  auto* zoom = new ZoomPopup(d, content_);
  PopupMenuZoom = zoom;
  PopupMenuZoom->setFocusPolicy(Qt::NoFocus);
  QFont small = PopupMenuZoom->font();
  small.setPointSize(11);
  PopupMenuZoom->setFont(small);
  FillZoomPopup(zoom, d.display.PopupMenuZoom.Rows);
  PopupMenuZoom->setCurrentIndex(6);
  // activated, not currentIndexChanged: choosing the row already selected
  // (the custom percentage) asks again.
  connect(PopupMenuZoom, &QComboBox::activated, this,
          GuardedSlot("WDessin:PopupMenuZoom.SelectionChanged", [this](int row) {
            if (syncing_) return;
            doc_->PopupMenuZoom_SelectionChanged(row);
            ControlsChanged();
          }));
  Add(PopupMenuZoom, "PopupMenuZoom", {35, 530, 65, 20}, true, false, false, true);

  ScrollBar1 = new QScrollBar(Qt::Horizontal, content_);
  Add(ScrollBar1, "ScrollBar1", {280, 535, 565, 15}, true, false, true, true);
  ScrollBar2 = new QScrollBar(Qt::Vertical, content_);
  Add(ScrollBar2, "ScrollBar2", {845, 0, 15, 535}, false, true, true, true);
  for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setTracking(true);
    bar->installEventFilter(this);
    connect(bar, &QScrollBar::valueChanged, this,
            GuardedSlot("WDessin:ScrollBar.ValueChanged", [this, bar](int v) {
              if (syncing_) return;
              doc_->SetScrollBarValue(
                  bar == ScrollBar1 ? doc_->display.ScrollBar1 : doc_->display.ScrollBar2, v);
            }));
  }

  auto button = [&](const QString& name, int left, const QString& tip) {
    auto* b = new StatusButton(d, name.mid(6).toInt(), content_);
    b->setToolTip(tip);
    Add(b, name, {left, 530, 20, 20}, true, false, false, true);
    statusButtons_.push_back(b);
  };
  button("Canvas2", 15, Translation::dc_zoomout());
  button("Canvas3", 100, Translation::dc_zoomin());
  button("Canvas4", 120, Translation::dc_Print());
  button("Canvas5", 140, Translation::dc_Save());

  auto textArea = [&](const QString& name, QRect rect) {
    auto* t = new TextArea(content_);
    t->setVisible(false);
    t->setEnabled(false);
    Add(t, name, rect, true, true, false, false);
    return t;
  };
  EditField1 = textArea("EditField1", {566, -106, 40, 22});
  EditField1->setFrameShape(QFrame::NoFrame);
  EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EditField1->setAcceptRichText(true);
  EditField1->setLineWrapMode(QTextEdit::WidgetWidth);
  // The sizing leaves 10 pixels beside and below the text's lines.
  EditField1->document()->setDocumentMargin(2);
  EditField1->installEventFilter(this);
  // Presses and the pointer's coming and going reach the text area's
  // viewport, not the area itself.
  EditField1->viewport()->installEventFilter(this);
  connect(EditField1, &QTextEdit::textChanged, this, [this] {
    if (EditField1->isVisible()) doc_->EditField1_TextChanged();
  });
  connect(EditField1, &QTextEdit::cursorPositionChanged, this,
          GuardedSlot("WDessin:EditField1.SelChange", [this] {
            if (EditField1->isVisible()) doc_->EditField1_SelectionChanged();
          }));

  topRuler = new RulerWidget(d.display.topRuler, content_);
  Add(topRuler, "topRuler", {16, 0, 844, 16}, true, true, true, false);
  leftRuler = new RulerWidget(d.display.leftRuler, content_);
  Add(leftRuler, "leftRuler", {0, 16, 16, 534}, true, true, false, true);
  Originator = new OriginCorner(d, content_);
  Originator->setToolTip(Translation::dc_ht_origine());
  Add(Originator, "Originator", {0, 0, 16, 16}, true, true, false, false);

  TimerPeriodicSave.setSingleShot(true);
  TimerPeriodicSave.setInterval(10000);
  connect(&TimerPeriodicSave, &QTimer::timeout, this,
          GuardedSlot("WDessin:TimerPeriodicSave.Action",
                      [this] { doc_->TimerPeriodicSave_Action(); }));
  // A hand turning the wheel sends its notches 50 to 80 ms apart (a quick
  // flick 5 to 20): a burst is over once none came for longer than that.
  // The first notch is drawn at once; each that follows shows its zoom at
  // once on the picture held, and only its drawing anew waits for the
  // burst's end.
  wheelBurst_.setSingleShot(true);
  wheelBurst_.setInterval(kWheelBurstQuietMs);
  connect(&wheelBurst_, &QTimer::timeout, this,
          GuardedSlot("WDessin:MouseWheel", [this] { EndWheelBurst(); }));
  TimerKeypressed.setInterval(100);
  connect(
      &TimerKeypressed, &QTimer::timeout, this,
      GuardedSlot("WDessin:TimerKeypressed.Action", [this] { doc_->TimerKeypressed_Action(); }));

  button("Canvas6", 180, Translation::dc_Pagebreak());
  button("Canvas7", 160, "AutoSave");

  PopupMenu1 = new QComboBox(content_);
  PopupMenu1->setFocusPolicy(Qt::NoFocus);
  PopupMenu1->addItems({"Line", "Oval", "Rect", "RdRect", "Arc", "Line by center", "Rect by center",
                        "RdRect by center", "Circle by diameter", "Circle by center"});
  Add(PopupMenu1, "PopupMenu1", {25, 510, 20, 18}, true, false, false, true);
  // No row shows as chosen: the pop-up only picks a tool.
  PopupMenu1->setCurrentIndex(-1);
  connect(PopupMenu1, &QComboBox::activated, this,
          GuardedSlot("WDessin:PopupMenu1.SelectionChanged", [this](int row) {
            doc_->PopupMenu1_SelectionChanged(PopupMenu1->itemText(row));
            PopupMenu1->setCurrentIndex(-1);
          }));

  Command_Input.assign(9, nullptr);
  data_Labels.assign(9, nullptr);
  auto input = [&](int i) {
    auto* f = new QLineEdit(content_);
    QFont ten = f->font();
    ten.setPointSize(10);
    f->setFont(ten);
    Command_Input[static_cast<std::size_t>(i)] = f;
    // White with black text while it takes a value; a field the command
    // does not use (or any, with no command) shows itself disabled.
    f->setStyleSheet(
        "QLineEdit:enabled { background: rgb(255,255,255); color: rgb(0,0,0); }"
        "QLineEdit:disabled { background: palette(window); color: palette(mid); }");
    f->installEventFilter(this);
    connect(f, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      doc_->display.CommandLine.Command_Input[static_cast<std::size_t>(i)].Text = text;
    });
    connect(f, &QLineEdit::textChanged, f, [f] { FitCommandField(*f); });
    Add(f, QString("Command_Input(%1)").arg(i), {150 + 52 * i, 511, 50, 19}, true, false, false,
        true);
  };
  for (int i = 8; i >= 2; --i) input(i);
  Command_Label = AsWritten::Label("Command", content_);
  Command_Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A long command ("Circle by diameter") takes two lines rather than lose
  // its first letters.
  Command_Label->setWordWrap(true);
  Add(Command_Label, "Command_Label", {48, 494, 96, 36}, true, false, false, true);
  input(1);
  input(0);
  static const char* const labelTexts[] = {"x1", "y1", "x2", "y2", "rx", "ry", "WL", "CL", "CB"};
  for (int i = 8; i >= 0; --i) {
    auto* l = AsWritten::Label(labelTexts[i], content_);
    l->setAlignment(Qt::AlignCenter);
    QFont ten = l->font();
    ten.setPointSize(10);
    l->setFont(ten);
    data_Labels[static_cast<std::size_t>(i)] = l;
    Add(l, QString("data_Labels(%1)").arg(i), {150 + 52 * i, 494, 50, 13}, true, false, false,
        true);
    // The captions as laid out tell what they take too, before any tool
    // gives the line its command.
    const QString tip = Module1::fl_HelpTags ? CommandCaptionTip(l->text()) : QString();
    l->setToolTip(tip);
    Command_Input[static_cast<std::size_t>(i)]->setToolTip(tip);
  }
  for (int i = 0; i < 8; ++i) setTabOrder(Command_Input[i], Command_Input[i + 1]);

  button("Canvas8", 200, Translation::dc_AttractionNames());
  // The arrow-key step: it takes typing only from a press on it until the
  // pointer leaves it. A disabled field would receive no press, so it is
  // read-only and out of the focus chain meanwhile.
  TextField1 = new QLineEdit(d.display.TextField1.Text, content_);
  TextField1->setReadOnly(true);
  TextField1->setFocusPolicy(Qt::NoFocus);
  TextField1->setAlignment(Qt::AlignCenter);
  TextField1->installEventFilter(this);
  connect(TextField1, &QLineEdit::textEdited, this,
          GuardedSlot("WDessin:TextField1.TextChanged", [this](const QString& text) {
            doc_->display.TextField1.Text = text;
            doc_->TextField1_TextChanged();
          }));
  TextField1->setToolTip(Translation::dc_dMoveArrow());
  QFont bold = TextField1->font();
  bold.setPointSize(11);
  bold.setBold(true);
  TextField1->setFont(bold);
  TextField1->setStyleSheet("background: rgb(145,145,145); color: black;");
  Add(TextField1, "TextField1", {240, 530, 40, 20}, true, false, false, true);
  TimerHideScrollBar.setSingleShot(true);
  TimerHideScrollBar.setInterval(1000);
  connect(&TimerHideScrollBar, &QTimer::timeout, this,
          GuardedSlot("WDessin:TimerHideScrollBar.Action",
                      [this] { doc_->TimerHideScrollBar_Action(); }));
  EditField_NoStyled = textArea("EditField_NoStyled", {665, -178, 80, 22});
  // Plain, borderless and see-through over the drawing, sized by the
  // document to its lines: no margin, no scroll bars.
  EditField_NoStyled->setFrameShape(QFrame::NoFrame);
  EditField_NoStyled->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EditField_NoStyled->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EditField_NoStyled->setAcceptRichText(false);
  EditField_NoStyled->setTabChangesFocus(true);
  EditField_NoStyled->setLineWrapMode(QTextEdit::WidgetWidth);
  EditField_NoStyled->document()->setDocumentMargin(0);
  EditField_NoStyled->viewport()->setAutoFillBackground(false);
  {
    QPalette pal = EditField_NoStyled->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, Qt::black);
    EditField_NoStyled->setPalette(pal);
  }
  EditField_NoStyled->installEventFilter(this);
  EditField_NoStyled->viewport()->installEventFilter(this);
  connect(EditField_NoStyled, &QTextEdit::textChanged, this, [this] {
    if (EditField_NoStyled->isVisible()) doc_->EditField_NoStyled_TextChanged();
  });
  button("Canvas9", 220, Translation::dc_HighlightObjects());
}

QWidget* WDessinWindow::control(const QString& name) const {
  for (const Placed& p : placed_)
    if (p.widget->objectName() == name) return p.widget;
  return nullptr;
}

void WDessinWindow::Relayout() {
  const QSize now = content_->size();
  for (const Placed& p : placed_) {
    // The in-place editors lie where the text editing placed them.
    if (p.widget == EditField1 || p.widget == EditField_NoStyled) continue;
    const int dw = now.width() - p.ref.width();
    const int dh = now.height() - p.ref.height();
    QRect r = p.rect;
    if (p.left && p.right)
      r.setWidth(p.rect.width() + dw);
    else if (p.right)
      r.moveLeft(p.rect.left() + dw);
    if (p.top && p.bottom)
      r.setHeight(p.rect.height() + dh);
    else if (p.bottom)
      r.moveTop(p.rect.top() + dh);
    p.widget->setGeometry(r);
  }
  FitCanvasAboveCommandLine();
}

void WDessinWindow::FitCanvasAboveCommandLine() {
  if (!commandLineShown_ || data_Labels.empty() || !data_Labels[0]) return;
  QRect r = Canvas1->geometry();
  const int bottom = data_Labels[0]->y() - 2;
  if (r.bottom() <= bottom) return;
  r.setBottom(std::max(r.top(), bottom));
  Canvas1->setGeometry(r);
}

void WDessinWindow::KeepPalettesOffCommandLine() {
  if (!commandLineShown_ || !isActiveWindow()) return;
  QRect band;
  for (QWidget* w : std::initializer_list<QWidget*>{PopupMenu1, Command_Label})
    band |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  for (QWidget* w : Command_Input) band |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  for (QWidget* w : data_Labels) band |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  FloatingWindows::KeepPalettesOff(band, this);
}

void WDessinWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (QLayout* l = layout()) l->activate();
  Relayout();
  doc_->Event_Resized();
  KeepPalettesOffCommandLine();
}

void WDessinWindow::closeEvent(QCloseEvent* event) {
  if (!forceClose_ && doc_->Event_CancelClosing(Module1::fl_AppIsQuitting)) {
    event->ignore();
    return;
  }
  event->accept();
  doc_->Event_Closing();
}

void WDessinWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Without a window manager a window shown later lies above the palettes,
  // and nothing brings them back over it: they are raised once it is up.
  QTimer::singleShot(0, this, [] { FloatingWindows::RaisePalettes(); });
}

void WDessinWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    FitOnceFramed();
    FloatingWindows::RaiseAbove(this, menuBar());
    KeepPalettesOffCommandLine();
    doc_->Event_Activated();
  } else
    doc_->Event_Deactivated();
}

// --- DrawingView ---------------------------------------------------------------------

void WDessinWindow::RefreshCanvas() {
  // The scroll bars and the status buttons lie over the canvas's edges and
  // paint the whole of their rectangle: the canvas under them is not asked
  // for again, or every hover would paint them all with it.
  QRegion shown(Canvas1->rect());
  auto leaveOut = [&](const QWidget* w) {
    if (w->isVisible() && w->parentWidget() == Canvas1->parentWidget())
      shown -= QRegion(w->geometry().translated(-Canvas1->pos()));
  };
  leaveOut(ScrollBar1);
  leaveOut(ScrollBar2);
  for (const QWidget* b : statusButtons_) leaveOut(b);
  Canvas1->SetShownPart(shown);
  // Over the same picture only what is drawn over it changes: where the
  // last paints drew it, and where the next will. What the next draws
  // beyond that is painted right after it (DrawingCanvas::paintEvent).
  if (Canvas1->renderer().Paints_Same_Picture()) {
    const QRegion over =
        Canvas1->OverlayShown() + doc_->Overlay_Due(Canvas1->width(), Canvas1->height());
    shown &= over;
  }
  Canvas1->update(shown);
}
void WDessinWindow::PaintNow() {
  if (isVisible()) Canvas1->repaint();
}
int WDessinWindow::CanvasWidth() const { return Canvas1->width(); }
int WDessinWindow::CanvasHeight() const { return Canvas1->height(); }

QSize WDessinWindow::CanvasVisibleSize() const {
  // The bars hide themselves a moment after a scroll, and show again with
  // the next one: the room they take counts whether they show or not.
  const QRect canvas = Canvas1->geometry();
  int w = canvas.width(), h = canvas.height();
  const QRect right = ScrollBar2->geometry();
  if (right.intersects(canvas)) w = std::min(w, right.left() - canvas.left());
  const QRect bottom = ScrollBar1->geometry();
  if (bottom.intersects(canvas)) h = std::min(h, bottom.top() - canvas.top());
  return {std::max(1, w), std::max(1, h)};
}
void WDessinWindow::SetTitle(const QString& title) { setWindowTitle(AsWritten::Title(title)); }
int WDessinWindow::WindowWidth() const { return content_->width(); }
int WDessinWindow::WindowHeight() const { return content_->height(); }

QRect WDessinWindow::FitInArea(const QRect& content, const QMargins& frame, const QRect& area) {
  QRect r = content;
  r.setWidth(std::max(1, std::min(r.width(), area.width() - frame.left() - frame.right())));
  r.setHeight(std::max(1, std::min(r.height(), area.height() - frame.top() - frame.bottom())));
  const int minLeft = area.left() + frame.left();
  const int minTop = area.top() + frame.top();
  const int maxLeft = area.right() + 1 - frame.right() - r.width();
  const int maxTop = area.bottom() + 1 - frame.bottom() - r.height();
  r.moveTo(std::clamp(r.left(), minLeft, std::max(minLeft, maxLeft)),
           std::clamp(r.top(), minTop, std::max(minTop, maxTop)));
  return r;
}

QMargins WDessinWindow::FrameMargins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                       frame.right() - client.right(), frame.bottom() - client.bottom());
  if (known.top() > 0) return known;
  // Before the window manager has framed the window: a title bar of the
  // usual height and thin borders.
  const int title = fontMetrics().height() + 12;
  return QMargins(2, title, 2, 2);
}

void WDessinWindow::SetBounds(int left, int top, int w, int h) {
  const QMargins frame = FrameMargins();
  const QRect area = AvailableScreenArea();
  QRect r = FitInArea(QRect(left, top, w, h), frame, area);
  if (!isVisible()) {
    // A new window steps down and right from the windows already there by
    // the height of a title bar, so that none hides another exactly; it
    // gives up what would pass the area's edge, and starts again at the
    // top once it would become too small. A window there counts if it lies
    // within a few pixels of the place: once framed, the window manager's
    // real title bar may have moved it from the estimate.
    const QRect first = r;
    for (int step = 0; step < 64; ++step) {
      bool taken = false;
      for (QWidget* other : QApplication::topLevelWidgets())
        if (other != this && other->isVisible() && dynamic_cast<WDessinWindow*>(other) &&
            (other->geometry().topLeft() - r.topLeft()).manhattanLength() <= frame.top() / 2)
          taken = true;
      if (!taken) break;
      QRect next(r.topLeft() + QPoint(frame.top(), frame.top()), first.size());
      next.setRight(std::min(next.right(), area.right() - frame.right()));
      next.setBottom(std::min(next.bottom(), area.bottom() - frame.bottom()));
      if (next.width() < first.width() / 2 || next.height() < first.height() / 2) {
        next = QRect(first.topLeft() + QPoint(3 * (step + 1), 0), first.size());
        next.setRight(std::min(next.right(), area.right() - frame.right()));
      }
      r = FitInArea(next, frame, area);
    }
    fitPending_ = true;
  }
  // The window's own menu bar takes its share of the height.
  const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
  setGeometry(r);
  if (QLayout* l = layout()) l->activate();
  content_->resize(r.width(), std::max(0, r.height() - bar));
  Relayout();
}

void WDessinWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (isActiveWindow()) FloatingWindows::RaiseAbove(this, menuBar());
  KeepPalettesOffCommandLine();
  FitOnceFramed();
}

void WDessinWindow::FitOnceFramed() {
  // Once the window manager has framed the new window, its real title bar
  // and borders may not fit where the estimate put it: fit it again, once.
  // The frame may be known only after the window's first move (Qt hears of
  // it on the window manager's own time): its activation tries again.
  if (!fitPending_ || frameGeometry() == geometry()) return;
  fitPending_ = false;
  // Maximised or full screen, the window manager has fitted it: a geometry
  // set now (from a frame Qt has not yet heard has changed) would take the
  // window out of that state again at once.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect fitted = FitInArea(geometry(), FrameMargins(), AvailableScreenArea());
  if (fitted != geometry()) setGeometry(fitted);
}

QRect WDessinWindow::Bounds() const { return geometry(); }

QRect WDessinWindow::RestoredBounds() const {
  // Maximised, the window covers the screen: brought back at that size as
  // an ordinary window, its menus' titles would lie under the palettes
  // along the screen's edge, which would step off them into the canvas.
  if (isMaximized() || isFullScreen()) {
    const QRect normal = normalGeometry();
    if (normal.isValid() && !normal.isEmpty()) return normal;
  }
  return geometry();
}

int WDessinWindow::NarrowestWhole() const {
  // The strips under the canvas, whose controls keep to the left and bottom
  // edges: the last command-line field reaches farthest, the bottom bar's
  // controls less far.
  int right = 0;
  for (const Placed& p : placed_)
    if (p.left && p.bottom && !p.right && !p.top)
      right = std::max(right, p.widget->geometry().right());
  return right + 1 + 8;
}

QList<QRect> WDessinWindow::StripsKeptClear() const {
  QList<QRect> strips;
  if (!isVisible()) return strips;
  if (const QWidget* bar = menuBar(); bar && bar->isVisible())
    strips.append(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
  if (const QWidget* ruler = rulerWidget(true); ruler && ruler->isVisible()) {
    const QRect strip(ruler->mapToGlobal(QPoint(0, 0)), ruler->size());
    const int left = mapToGlobal(QPoint(0, 0)).x();
    strips.append(QRect(QPoint(std::min(left, strip.left()), strip.top()), strip.bottomRight()));
  }
  if (const QRect below = StripsBelowCanvas(); !below.isEmpty()) strips.append(below);
  return strips;
}

QRect WDessinWindow::StripsBelowCanvas() const {
  // The status bar's controls (the zoom field, the buttons beside it) lie
  // over the canvas's last rows.
  int top = Canvas1->mapTo(this, QPoint(0, Canvas1->height())).y();
  if (PopupMenuZoom && PopupMenuZoom->isVisible())
    top = std::min(top, PopupMenuZoom->mapTo(this, QPoint(0, 0)).y());
  if (top >= height()) return {};
  return QRect(mapToGlobal(QPoint(0, top)), QSize(width(), height() - top));
}

QFont WDessinWindow::ZoomFaceFont(const QComboBox* popup) {
  if (const auto* zoom = dynamic_cast<const ZoomPopup*>(popup)) return zoom->Face();
  return popup->font();
}

QString WDessinWindow::ZoomFaceText(const QComboBox* popup) {
  return ZoomPopup::FaceText(popup->currentText());
}

double WDessinWindow::ZoomTextRoom(const QComboBox* popup) {
  QStyleOptionComboBox option;
  option.initFrom(popup);
  option.editable = false;
  option.frame = true;
  const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, popup);
  // The label is drawn a pixel in from each side of the field.
  return field.width() - 2;
}

QRect WDessinWindow::AvailableScreenArea() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

double WDessinWindow::ScaleFactor() const { return devicePixelRatioF(); }

void WDessinWindow::PlaceCanvas(int left, int top, int w, int h) {
  Canvas1->setGeometry(left, top, w, h);
  for (Placed& p : placed_)
    if (p.widget == Canvas1) {
      p.rect = QRect(left, top, w, h);
      p.ref = content_->size();
    }
  FitCanvasAboveCommandLine();
}

void WDessinWindow::ShowWindow() {
  show();
  raise();
  activateWindow();
  FloatingWindows::RaiseAbove(this, menuBar());
}

void WDessinWindow::HideWindow() { hide(); }
bool WDessinWindow::IsVisible() const { return isVisible(); }

void WDessinWindow::CloseAsCloseBox() { close(); }

void WDessinWindow::CloseWindow() {
  forceClose_ = true;
  close();
}

void WDessinWindow::SyncTimer(QTimer& timer, const TimerState& state, std::int64_t& seenStarts) {
  timer.setSingleShot(state.RunMode == TimerState::Single);
  timer.setInterval(static_cast<int>(std::clamp<std::int64_t>(state.Period, 0, 2147483647)));
  if (state.RunMode == TimerState::Off) {
    timer.stop();
  } else if (state.Starts != seenStarts) {
    timer.start();
  }
  seenStarts = state.Starts;
}

void WDessinWindow::FindExtentEdgesLater() {
  if (edgesDue_) return;
  edgesDue_ = true;
  // After the command that took the step: a shortfall of the search then
  // leaves the step as it was recorded.
  QTimer::singleShot(0, this, [this] {
    edgesDue_ = false;
    doc_->Find_Extent_Edges();
  });
}

void WDessinWindow::ControlsChanged() {
  syncing_ = true;
  WDessin& d = *doc_;
  auto sync = [](QScrollBar* bar, const ScrollBarState& s) {
    bar->setRange(static_cast<int>(s.Minimum),
                  static_cast<int>(std::min<std::int64_t>(s.Maximum, 2147483647)));
    bar->setSingleStep(static_cast<int>(std::clamp<std::int64_t>(s.LineStep, 1, 2147483647)));
    bar->setPageStep(static_cast<int>(std::clamp<std::int64_t>(s.PageStep, 0, 2147483647)));
    bar->setValue(static_cast<int>(std::clamp<std::int64_t>(s.Value, 0, 2147483647)));
  };
  sync(ScrollBar1, d.display.ScrollBar1);
  sync(ScrollBar2, d.display.ScrollBar2);
  if (PopupMenuZoom->count() != d.display.PopupMenuZoom.Rows.size() ||
      PopupMenuZoom->itemText(PopupMenuZoom->count() - 1) !=
          d.display.PopupMenuZoom.Rows.value(9)) {
    FillZoomPopup(static_cast<ZoomPopup*>(PopupMenuZoom), d.display.PopupMenuZoom.Rows);
  }
  PopupMenuZoom->setCurrentIndex(static_cast<int>(d.display.PopupMenuZoom.ListIndex));
  SyncTimer(TimerPeriodicSave, d.display.TimerPeriodicSave, periodicStarts_);
  SyncTimer(TimerKeypressed, d.display.TimerKeypressed, keyStarts_);
  SyncTimer(TimerHideScrollBar, d.display.TimerHideScrollBar, hideStarts_);
  syncing_ = false;
}

void WDessinWindow::TimersChanged() {
  WDessin& d = *doc_;
  SyncTimer(TimerPeriodicSave, d.display.TimerPeriodicSave, periodicStarts_);
  SyncTimer(TimerKeypressed, d.display.TimerKeypressed, keyStarts_);
  SyncTimer(TimerHideScrollBar, d.display.TimerHideScrollBar, hideStarts_);
}

void WDessinWindow::UpdateRulers() {
  topRuler->update();
  leftRuler->update();
  Originator->update();
}

QWidget* WDessinWindow::rulerWidget(bool top) const {
  return top ? static_cast<QWidget*>(topRuler) : leftRuler;
}

void WDessinWindow::Replace(QWidget* w, const QRect& rect) {
  for (Placed& p : placed_)
    if (p.widget == w) {
      p.rect = rect;
      p.ref = content_->size();
    }
  w->setGeometry(rect);
}

void WDessinWindow::SetRulerThickness(RulerPart part, int thickness) {
  QWidget* w = part == RulerPart::Corner ? static_cast<QWidget*>(Originator)
               : part == RulerPart::Top  ? static_cast<QWidget*>(topRuler)
                                         : static_cast<QWidget*>(leftRuler);
  QRect r = w->geometry();
  if (part != RulerPart::Left) r.setHeight(thickness);
  if (part != RulerPart::Top) r.setWidth(thickness);
  Replace(w, r);
  w->setVisible(thickness > 0);
}

int WDessinWindow::RulerThickness(RulerPart part) const {
  switch (part) {
    case RulerPart::Corner: return Originator->isVisible() ? Originator->width() : 0;
    case RulerPart::Top: return topRuler->height();
    default: return leftRuler->width();
  }
}

QSize WDessinWindow::RulerSize(bool top) const {
  return top ? topRuler->size() : leftRuler->size();
}

void WDessinWindow::PlaceVerticalBar(int top, int h) {
  Replace(ScrollBar2, QRect(ScrollBar2->x(), top, ScrollBar2->width(), std::max(0, h)));
}

void WDessinWindow::RefreshOriginCorner() { Originator->update(); }

void WDessinWindow::StatusFieldChanged() {
  const ViewState::TextFieldState& f = doc_->display.TextField1;
  if (TextField1->text() != f.Text) TextField1->setText(f.Text);
  if (f.Enabled == !TextField1->isReadOnly()) return;
  TextField1->setReadOnly(!f.Enabled);
  if (f.Enabled) {
    TextField1->setFocusPolicy(Qt::ClickFocus);
    TextField1->setFocus(Qt::MouseFocusReason);
    TextField1->setSelection(static_cast<int>(f.SelStart), static_cast<int>(f.SelLength));
  } else {
    TextField1->setFocusPolicy(Qt::NoFocus);
    TextField1->deselect();
    // The keys go back to the drawing.
    if (TextField1->hasFocus()) Canvas1->setFocus(Qt::OtherFocusReason);
  }
}

bool WDessinWindow::OtherWindowHoldsFocus() const {
  if (QApplication::activeModalWidget()) return true;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this) continue;
    if (w->windowTitle() == Translation::dc_Layers()) return true;
    if (w->isVisible() && qobject_cast<QDialog*>(w)) return true;
  }
  return false;
}

void WDessinWindow::RefreshStatusBar() {
  for (QWidget* b : statusButtons_) b->update();
}

void WDessinWindow::ShowCommandLine(bool show) {
  // A tool change hides the strip and shows it again at once: the field
  // that had the keyboard gets it back, caret and all.
  if (!show) {
    commandFocusHidden_ = -1;
    for (std::size_t i = 0; i < Command_Input.size(); ++i)
      if (Command_Input[i]->hasFocus()) {
        commandFocusHidden_ = static_cast<int>(i);
        commandCaretHidden_ = Command_Input[i]->cursorPosition();
      }
  }
  PopupMenu1->setVisible(show);
  Command_Label->setVisible(show);
  for (QLineEdit* f : Command_Input) f->setVisible(show);
  for (QLabel* l : data_Labels) l->setVisible(show);
  if (show != commandLineShown_) {
    commandLineShown_ = show;
    // The canvas gives the strip its rows, or takes them back.
    Relayout();
    doc_->Event_Resized();
    if (show)
      KeepPalettesOffCommandLine();
    else
      FloatingWindows::StopKeepingOff(this);
  }
  if (show && commandFocusHidden_ >= 0) {
    QLineEdit* f = Command_Input[static_cast<std::size_t>(commandFocusHidden_)];
    commandFocusHidden_ = -1;
    if (f->isEnabled()) {
      f->setFocus(Qt::OtherFocusReason);
      f->setCursorPosition(commandCaretHidden_);
    }
  }
}

void WDessinWindow::CommandLineChanged() {
  const ViewState::CommandLineState& c = doc_->display.CommandLine;
  if (Command_Label->text() != c.Command_Label) Command_Label->setText(c.Command_Label);
  for (std::size_t i = 0; i < 9; ++i) {
    if (data_Labels[i]->text() != c.data_Labels[i]) data_Labels[i]->setText(c.data_Labels[i]);
    QLineEdit* f = Command_Input[i];
    const QString tip = Module1::fl_HelpTags ? CommandCaptionTip(c.data_Labels[i]) : QString();
    data_Labels[i]->setToolTip(tip);
    f->setToolTip(tip);
    if (f->text() != c.Command_Input[i].Text) {
      f->setText(c.Command_Input[i].Text);
      // A number wider than its field shows from its first digit.
      f->setCursorPosition(0);
    }
    f->setEnabled(c.Command_Input[i].Enabled);
  }
  if (commandFocusSeen_ == c.FocusAsked) return;
  commandFocusSeen_ = c.FocusAsked;
  if (c.Focus < 0 || c.Focus > 8) return;
  QLineEdit* f = Command_Input[static_cast<std::size_t>(c.Focus)];
  if (!f->isEnabled() || !f->isVisible()) return;
  // A tool chosen on a palette leaves that palette active: the keys typed
  // next belong to the field asked for.
  if (!isActiveWindow()) activateWindow();
  f->setFocus(Qt::OtherFocusReason);
  if (c.CaretAtEnd) {
    f->end(false);
  } else {
    // Selected with the caret before the first digit, which stays in view.
    const int n = static_cast<int>(f->text().size());
    f->setSelection(n, -n);
  }
}

bool WDessinWindow::SystemIsDark() const {
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QPoint WDessinWindow::PointerPosition() const { return content_->mapFromGlobal(QCursor::pos()); }

std::int64_t WDessinWindow::PointerMoves() const { return Canvas1->PointerMoves(); }
std::int64_t WDessinWindow::PointerMovesSeen() const { return Canvas1->PointerMovesSeen(); }

bool WDessinWindow::MouseButtonDown() const {
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void WDessinWindow::RulerMousePosition(bool top, int x, int y) {
  (top ? doc_->display.topRuler : doc_->display.leftRuler).MousePosition(x, y);
}

void WDessinWindow::ShowScrollBars() {
  ScrollBar1->setVisible(true);
  ScrollBar2->setVisible(true);
}

void WDessinWindow::HideScrollBars() {
  ScrollBar1->setVisible(false);
  ScrollBar2->setVisible(false);
}

bool WDessinWindow::EditField1Visible() const { return EditField1->isVisible(); }
bool WDessinWindow::EditFieldNoStyledVisible() const { return EditField_NoStyled->isVisible(); }
bool WDessinWindow::EditField1ReadOnly() const { return EditField1->isReadOnly(); }
void WDessinWindow::SetEditField1ReadOnly(bool readOnly) { EditField1->setReadOnly(readOnly); }
void WDessinWindow::HideEditField1() { EditField1->setVisible(false); }
void WDessinWindow::RefreshEditField1() { EditField1->viewport()->update(); }
namespace {

// The points a text area shows a size in so that it shows that many pixels,
// as the canvas lays texts out, whatever the screen's dots per inch.
double PointsPerSize(const QWidget& area) {
  const int dpi = area.logicalDpiY();
  return dpi > 0 ? 72.0 / dpi : 1.0;
}

}  // namespace

double WDessinWindow::EditField1PointsPerSize() const { return PointsPerSize(*EditField1); }
StyledText WDessinWindow::EditField1Text() const {
  return StyledTextFromDocument(*EditField1->document(), EditField1PointsPerSize());
}
void WDessinWindow::SetEditField1Text(const StyledText& text) {
  const QSignalBlocker quiet(EditField1);
  StyledTextToDocument(text, *EditField1->document(), EditField1PointsPerSize());
  // The text the editor opens with is not typing to undo: undone, the
  // emptied editor would remove the text as it closed.
  EditField1->document()->clearUndoRedoStacks();
}
void WDessinWindow::SetEditField1TypingFont(const QString& name, float size) {
  QTextCharFormat f;
  if (!name.isEmpty()) f.setFontFamilies(QStringList{name});
  f.setFontPointSize(size * EditField1PointsPerSize());
  EditField1->mergeCurrentCharFormat(f);
  editField1Size_ = size;
}
float WDessinWindow::EditField1FontSize() const { return editField1Size_; }
void WDessinWindow::SetEditField1TypingStyle(int style, bool on) {
  QTextCharFormat f;
  if (style == 1) f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  if (style == 2) f.setFontItalic(on);
  if (style == 3) f.setFontUnderline(on);
  EditField1->mergeCurrentCharFormat(f);
}
bool WDessinWindow::EditField1TypingStyle(int style) const {
  const QTextCharFormat f = EditField1->currentCharFormat();
  return style == 1   ? f.fontWeight() >= QFont::Bold
         : style == 2 ? f.fontItalic()
                      : style == 3 && f.fontUnderline();
}
namespace {
// The drawing places the styled editor so that a text inside it starts 5
// pixels in from its left and at its top; this editor's own margin is 2
// pixels all round. Moved by the difference, the text stays where it is
// drawn as the edit opens and ends, rather than jumping when it ends.
constexpr QPoint kEditField1Shift(5 - 2, 0 - 2);
}  // namespace

QRect WDessinWindow::EditField1Rect() const {
  return EditField1->geometry().translated(-kEditField1Shift);
}
void WDessinWindow::PlaceEditField1(const QRect& rect) {
  EditField1->setGeometry(rect.translated(kEditField1Shift));
}
void WDessinWindow::ShowEditField1(bool dark) {
  QPalette pal = EditField1->palette();
  pal.setColor(QPalette::Base, dark ? QColor(0xFF, 0xFE, 0xFE, 0xFF - 0x27) : QColor(Qt::white));
  pal.setColor(QPalette::Text, Qt::black);
  EditField1->setPalette(pal);
  EditField1->setVisible(true);
  EditField1->setEnabled(true);
  EditField1->raise();
  EditField1->setFocus(Qt::OtherFocusReason);
}
void WDessinWindow::CloseEditField1() {
  QTextCharFormat plain;
  plain.setFontWeight(QFont::Normal);
  plain.setFontItalic(false);
  plain.setFontUnderline(false);
  EditField1->mergeCurrentCharFormat(plain);
  EditField1->setAlignment(Qt::AlignLeft);
  EditField1->setReadOnly(false);
  EditField1->setGeometry(-200, EditField1->y(), 20, EditField1->height());
  EditField1->setVisible(false);
  EditField1->setEnabled(false);
  Canvas1->setFocus(Qt::OtherFocusReason);
}
namespace {

// A text area's selection, start and length in characters (a caret has
// length 0), kept within its text.
void SelectionOf(const QTextEdit& area, long& start, long& length) {
  const QTextCursor c = area.textCursor();
  start = c.selectionStart();
  length = c.selectionEnd() - c.selectionStart();
}
void Select(QTextEdit& area, long start, long length) {
  QTextCursor c = area.textCursor();
  const int last = area.document()->characterCount() - 1;
  c.setPosition(std::clamp<int>(start, 0, last));
  c.setPosition(std::clamp<int>(start + length, 0, last), QTextCursor::KeepAnchor);
  area.setTextCursor(c);
}

}  // namespace

void WDessinWindow::EditField1Selection(long& start, long& length) const {
  SelectionOf(*EditField1, start, length);
}
void WDessinWindow::SetEditField1Selection(long start, long length) {
  Select(*EditField1, start, length);
}

QString WDessinWindow::EditFieldNoStyledText() const { return EditField_NoStyled->toPlainText(); }
void WDessinWindow::SetEditFieldNoStyledText(const QString& text) {
  const QSignalBlocker quiet(EditField_NoStyled);
  EditField_NoStyled->setPlainText(text);
  ApplyNoStyledFormats();
}
TextFont WDessinWindow::EditFieldNoStyledFont() const { return noStyledFont_; }
void WDessinWindow::SetEditFieldNoStyledFont(const TextFont& font) {
  noStyledFont_ = font;
  QFont f = EditField_NoStyled->font();
  if (!font.FontName.isEmpty()) f.setFamilies(QStringList{font.FontName});
  if (font.Size > 0) f.setPointSizeF(font.Size * PointsPerSize(*EditField_NoStyled));
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  const QSignalBlocker quiet(EditField_NoStyled);
  EditField_NoStyled->document()->setDefaultFont(f);
  ApplyNoStyledFormats();
}
void WDessinWindow::SetEditFieldNoStyledColor(const QColor& colour) {
  QPalette pal = EditField_NoStyled->palette();
  pal.setColor(QPalette::Text, colour);
  EditField_NoStyled->setPalette(pal);
}
void WDessinWindow::SetEditFieldNoStyledAlignment(std::int64_t alignment) {
  noStyledAlignment_ = alignment;
  const QSignalBlocker quiet(EditField_NoStyled);
  ApplyNoStyledFormats();
}
void WDessinWindow::SetEditFieldNoStyledLineSpacing(double spacing) {
  noStyledSpacing_ = spacing;
  const QSignalBlocker quiet(EditField_NoStyled);
  ApplyNoStyledFormats();
}
// One font, alignment and spacing over every paragraph; a new line takes
// its paragraph's settings and typing the default character format.
void WDessinWindow::ApplyNoStyledFormats() {
  QTextDocument* doc = EditField_NoStyled->document();
  QTextCursor all(doc);
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    SetBlockAlignment(f, noStyledAlignment_);
    f.setLineHeight(noStyledSpacing_ * 100, QTextBlockFormat::ProportionalHeight);
    if (f != b.blockFormat()) QTextCursor(b).setBlockFormat(f);
  }
  EditField_NoStyled->setCurrentCharFormat(QTextCharFormat());
}
QRect WDessinWindow::EditFieldNoStyledRect() const { return EditField_NoStyled->geometry(); }
void WDessinWindow::PlaceEditFieldNoStyled(const QRect& rect) {
  EditField_NoStyled->setGeometry(rect);
}
void WDessinWindow::SetEditFieldNoStyledReadOnly(bool readOnly) {
  EditField_NoStyled->setReadOnly(readOnly);
}
void WDessinWindow::ShowEditFieldNoStyled() {
  EditField_NoStyled->setVisible(true);
  EditField_NoStyled->setEnabled(true);
  EditField_NoStyled->raise();
  EditField_NoStyled->setFocus(Qt::OtherFocusReason);
}
void WDessinWindow::HideEditFieldNoStyled() {
  EditField_NoStyled->setVisible(false);
  EditField_NoStyled->setEnabled(false);
  Canvas1->setFocus(Qt::OtherFocusReason);
}
void WDessinWindow::RefreshEditFieldNoStyled() { EditField_NoStyled->viewport()->update(); }
void WDessinWindow::EditFieldNoStyledSelection(long& start, long& length) const {
  SelectionOf(*EditField_NoStyled, start, length);
}
void WDessinWindow::SetEditFieldNoStyledSelection(long start, long length) {
  Select(*EditField_NoStyled, start, length);
}

// --- Keys and the pointer outside the canvas -------------------------------------------

namespace {

// The typed character the document's key handler reads: the arrow keys are
// the characters 28 to 31, the others their text.
QString KeyText(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    // Not every keyboard layout gives these keys a text.
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    default: return event.text();
  }
}

}  // namespace

void WDessinWindow::keyPressEvent(QKeyEvent* event) {
  EndWheelBurst();
  // A key a command field left unused (Return, an arrow up, Escape its rule
  // already passed on) ends there: the drawing hears of a field's keys only
  // through the field's own rule.
  if (const QWidget* holder = focusWidget())
    for (const QLineEdit* field : Command_Input)
      if (holder == field) {
        event->accept();
        return;
      }
  const Keys::EventModifiers held(event->modifiers());
  const QString text = KeyText(*event);
  if (!text.isEmpty() && doc_->Event_KeyDown(text)) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool WDessinWindow::focusNextPrevChild(bool next) {
  // With no other control to go to, Qt leaves the focus where it is and
  // paints the control holding it whole again for a focus frame, the
  // canvas with every bar and button over it: the key goes on to the key
  // handler without that.
  if (!OtherControlTakesTab()) return false;
  return QMainWindow::focusNextPrevChild(next);
}

bool WDessinWindow::OtherControlTakesTab() const {
  const QWidget* holder = focusWidget();
  // Whatever Qt's own search could take (it asks more of a control, never
  // less).
  int left = 10000;
  for (const QWidget* w = nextInFocusChain(); w && w != this && --left > 0;
       w = w->nextInFocusChain()) {
    if (w == holder) continue;
    const QWidget* proxy = w->focusProxy();
    const bool tabs =
        (w->focusPolicy() & Qt::TabFocus) || (proxy && (proxy->focusPolicy() & Qt::TabFocus));
    if (tabs && w->isEnabled() && w->isVisibleTo(this)) return true;
  }
  return false;
}

void WDessinWindow::leaveEvent(QEvent* event) {
  QMainWindow::leaveEvent(event);
  doc_->Event_MouseExit();
}

void WDessinWindow::wheelEvent(QWheelEvent* event) { HandleWheel(event); }

void WDessinWindow::HandleWheel(QWheelEvent* event) {
  const QPoint a = event->angleDelta();
  int ax = a.x();
  int ay = a.y();
  // X11 turns the wheel with Alt held into a horizontal movement: with
  // Option the vertical wheel must still zoom.
  if ((event->modifiers() & Qt::AltModifier) && ay == 0 && ax != 0) {
    ay = ax;
    ax = 0;
  }
  // Qt counts 120 per notch, positive away from the user and to the left;
  // the drawing counts whole steps toward the user and to the right.
  wheelRestX_ -= ax;
  wheelRestY_ -= ay;
  const int dX = wheelRestX_ / 120;
  const int dY = wheelRestY_ / 120;
  wheelRestX_ -= dX * 120;
  wheelRestY_ -= dY * 120;
  if (dX != 0 || dY != 0) {
    // Each notch takes its step at once, with the modifiers its event
    // carried (Option or Command zooms). A burst's first notch is drawn at
    // once, so that a lone notch waits for no timer. The notches that
    // follow it within the burst show the picture scaled and moved to each
    // new view rather than drawing it anew for each (the first notch's
    // rebuild, where it is still drawn in parts, is given up): the burst's
    // end draws it once.
    const Keys::EventModifiers held(event->modifiers());
    if (Keys::IsAlt_Option_Command_KeyDown()) {
      if (WheelBurstOpen()) {
        Canvas1->renderer().Hold_Rebuilds(true);
        wheelHeld_ = true;
        firstNotch_.invalidate();
        wheelBurst_.start();
      } else {
        firstNotchUnpainted_ = true;
        firstNotch_.start();
      }
    }
    const QPoint at = event->position().toPoint();
    doc_->Event_MouseWheel(at.x(), at.y(), dX, dY);
  }
  event->accept();
}

void WDessinWindow::BurstNotchPainted() {
  // Notches that came while the first was drawn wait behind its paint: the
  // burst's quiet time counts from there, or a long first paint would end
  // the burst before they are seen and each would be drawn at once.
  if (firstNotchUnpainted_ && firstNotch_.isValid() && !wheelHeld_) firstNotch_.restart();
  firstNotchUnpainted_ = false;
}

bool WDessinWindow::WheelBurstOpen() const {
  return wheelBurst_.isActive() ||
         (firstNotch_.isValid() && firstNotch_.elapsed() < wheelBurst_.interval());
}

void WDessinWindow::EndWheelBurst() {
  wheelBurst_.stop();
  firstNotch_.invalidate();
  firstNotchUnpainted_ = false;
  if (!wheelHeld_) return;
  wheelHeld_ = false;
  Canvas1->renderer().Hold_Rebuilds(false);
  // Pages of an annotated PDF that came meanwhile are drawn with the rest.
  if (!doc_->Show_PDFPages_Drawn()) doc_->UpdateWPictAndRedraw();
}

bool WDessinWindow::CommandInputKey(std::int64_t field, QKeyEvent* event) {
  const Keys::EventModifiers held(event->modifiers());
  QString text = KeyText(*event);
  // Enter is told from Return; Shift-Tab is a Tab.
  if (event->key() == Qt::Key_Enter) text = QString(QChar(3));
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) text = QString(QChar(9));
  if (text.isEmpty()) return false;
  return Guarded("WDessin:Command_Input.KeyDown", false,
                 [&] { return doc_->Command_Input_KeyDown(field, text); });
}

bool WDessinWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // A command field would keep Ctrl+Z and the other editing keys for its
    // own text; typed shapes are undone from the keyboard like any other,
    // so keys held with a modifier go to the menus first (a key no item
    // takes still reaches the field). Select All stays the field's: in an
    // empty field it selects the drawing through the field's own rule.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Undo and redo while the styled editor is open are the drawing's,
    // which commits the typing first; the editor keeps them only when the
    // menu item takes no key.
    if (watched == EditField1 &&
        (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))) {
      event->ignore();
      return true;
    }
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        !key->matches(QKeySequence::SelectAll))
      for (QLineEdit* field : Command_Input)
        if (watched == field) {
          event->ignore();
          return true;
        }
  }
  if (event->type() == QEvent::KeyPress) {
    // Before the field and Qt's focus chain see it: Tab walks the fields
    // by the command's rules.
    for (std::size_t i = 0; i < Command_Input.size(); ++i)
      if (watched == Command_Input[i])
        return CommandInputKey(static_cast<std::int64_t>(i), static_cast<QKeyEvent*>(event));
  }
  if (watched == EditField1 && event->type() == QEvent::KeyPress) {
    // Enter (not Return) commits and Escape reaches the window's key
    // handler. The editor takes every other key; an editor these closed
    // has nothing to take them into, and Escape must not reach the
    // window's key handler a second time.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Enter) doc_->EditField1_KeyDown(QString(QChar(3)));
    if (key == Qt::Key_Escape) doc_->EditField1_KeyDown(QString(QChar(27)));
    return key == Qt::Key_Escape || (key == Qt::Key_Enter && !EditField1->isVisible());
  }
  if (watched == EditField_NoStyled && event->type() == QEvent::KeyPress) {
    // As in the styled editor; Return also reaches the document, which
    // makes room for the line the editor then inserts.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Enter) doc_->EditField_NoStyled_KeyDown(QString(QChar(3)));
    if (key == Qt::Key_Return) doc_->EditField_NoStyled_KeyDown(QString(QChar(13)));
    if (key == Qt::Key_Escape) doc_->EditField_NoStyled_KeyDown(QString(QChar(27)));
    return key == Qt::Key_Escape || (key == Qt::Key_Enter && !EditField_NoStyled->isVisible());
  }
  if (EditField_NoStyled && watched == EditField_NoStyled->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      doc_->EditField_NoStyled_MouseDown(p.x(), p.y());
    } else if (event->type() == QEvent::Enter) {
      doc_->EditField_NoStyled_MouseEnter();
    } else if (event->type() == QEvent::Leave) {
      doc_->EditField_NoStyled_MouseExit();
    }
    return false;
  }
  if (EditField1 && watched == EditField1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      Guarded("WDessin:EditField1.MouseDown", [&] { doc_->EditField1_MouseDown(p.x(), p.y()); });
    } else if (event->type() == QEvent::Enter) {
      doc_->EditField1_MouseEnter();
    } else if (event->type() == QEvent::Leave) {
      doc_->EditField1_MouseExit();
    }
    return false;
  }
  if (event->type() == QEvent::Leave) {
    if (watched == ScrollBar1) doc_->ScrollBar1_MouseExit();
    if (watched == ScrollBar2) doc_->ScrollBar2_MouseExit();
    if (watched == TextField1) doc_->TextField1_MouseExit();
  } else if (event->type() == QEvent::MouseButtonPress && watched == TextField1) {
    doc_->TextField1_MouseDown();
  }
  if (watched == content_) {
    if (event->type() == QEvent::Enter) {
      doc_->Event_MouseEnter();
    } else if (event->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      doc_->Event_MouseMove(p.x(), p.y());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
