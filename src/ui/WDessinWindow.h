// The drawing window: the widgets of a drawing (canvas, rulers, origin box,
// scroll bars, bottom bar with the zoom pop-up, command line, hidden text
// areas, timers) laid out as designed, forwarding Qt's events to the
// WDessin it shows and mirroring the control values the drawing sets.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>
#include <vector>

#include "document/CanvasRenderer.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "platform/RuntimeFailure.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTextEdit;

// The drawing canvas: paints through the document's paint handler and
// forwards the pointer to the document. Qt reports a double click as press,
// release, double-click, release; the double-click is the second press,
// followed by the document's double-press step.
class DrawingCanvas : public QWidget {
 public:
  DrawingCanvas(WDessin& doc, QWidget* parent);

  // The mouse moves received, and one more each time a look at the pointer
  // finds it more than 3 pixels from where the previous look saw it.
  std::int64_t PointerMoves();
  // The same count as it stands, without a look.
  std::int64_t PointerMovesSeen() const { return moves_; }
  // The canvas's cached picture of the drawing, made at the first paint
  // (the window's controls all exist by then).
  CanvasRenderer& renderer();
  // Where what the paints drew over the picture may still show (the
  // hover's highlight, snap marks, the selection): the part of the canvas a
  // paint over the same picture has to clear.
  const QRegion& OverlayShown() const { return overlay_; }
  // How many paints the canvas made, and of those how many covered only a
  // part of it.
  std::int64_t Paints() const { return paints_; }
  std::int64_t PartialPaints() const { return partialPaints_; }
  // The pixels all paints covered.
  std::int64_t PaintedPixels() const { return paintedPixels_; }
  // The part of the canvas no control of the window lies over: a paint
  // that covers it shows one picture on the whole canvas.
  void SetShownPart(const QRegion& shown) { shownPart_ = shown; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Only a symbol dragged from the library palette is taken.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The canvas shows no mark of the keyboard focus: taking or giving it up
  // (Tab handing the caret to the edit palette, a click back on the canvas)
  // paints nothing again.
  void focusInEvent(QFocusEvent*) override {}
  void focusOutEvent(QFocusEvent*) override {}

 private:
  // The contextual menu of a press at (canvas, screen) position.
  void ShowContextualMenu(const QPoint& at, const QPoint& global);
  // A burst of wheel notches ends before any other input is taken.
  void EndWheelBurst();

  WDessin& doc_;
  std::unique_ptr<CanvasRenderer> renderer_;
  // The document took the current press: its drags and release follow.
  bool pressTaken_ = false;
  std::int64_t moves_ = 0;
  QPoint look_;
  bool looked_ = false;
  QRegion overlay_;
  QRegion shownPart_;
  std::int64_t paints_ = 0, partialPaints_ = 0, paintedPixels_ = 0;
};

// A ruler along the top (horizontal) or the left edge of the canvas: it
// paints the drawing's ruler state.
class RulerWidget : public QWidget {
 public:
  RulerWidget(RulerCanvas& ruler, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RulerCanvas& ruler_;
};

// The square where the rulers meet: it paints itself through the drawing and
// forwards the press, drag and release that set the user origin.
class OriginCorner : public QWidget {
 public:
  OriginCorner(WDessin& doc, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WDessin& doc_;
  bool pressTaken_ = false;
};

// A small button of the status bar (Canvas2 to Canvas9), drawn by the
// drawing's paint handler of that button, its pointer events forwarded.
class StatusButton : public QWidget {
 public:
  StatusButton(WDessin& doc, int number, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WDessin& doc_;
  int number_;
  bool pressTaken_ = false;
};

// What lies behind the canvas, white. A class of its own, so that its
// palette is the application's for its class (WDessinWindow.cpp).
class WDessinContent : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
};

class WDessinWindow : public QMainWindow, public DrawingView {
  Q_OBJECT

 public:
  // The window shows doc and owns it; it runs the drawing's canvas opening
  // and window opening once its controls exist. It deletes itself when
  // closed.
  explicit WDessinWindow(Ref<WDessin> doc, QWidget* parent = nullptr);
  ~WDessinWindow() override;

  // Where a window whose content would be at content goes so that its whole
  // frame lies inside area: smaller when it must be, moved as little as can be.
  static QRect FitInArea(const QRect& content, const QMargins& frame, const QRect& area);

  WDessin& doc() const { return *doc_; }
  DrawingCanvas* canvas() const { return Canvas1; }
  QScrollBar* horizontalBar() const { return ScrollBar1; }
  QScrollBar* verticalBar() const { return ScrollBar2; }
  QComboBox* zoomPopup() const { return PopupMenuZoom; }
  // The width the zoom pop-up's face leaves to the text of its row, and
  // the font its face shows the row in.
  static double ZoomTextRoom(const QComboBox* popup);
  static QFont ZoomFaceFont(const QComboBox* popup);
  // The text the pop-up's closed face shows for its current row.
  static QString ZoomFaceText(const QComboBox* popup);
  QWidget* rulerWidget(bool top) const;
  QLineEdit* arrowStepField() const { return TextField1; }
  // On the screen, the strips under the canvas (the command line when it
  // shows, the scroll bar and the status bar), which a palette opened over
  // them would hide.
  QRect StripsBelowCanvas() const;
  // On the screen, what of the window a palette placed by the program keeps
  // clear of: the menu bar, the top ruler with the corner box (the ruler's
  // figures start there) and the strips under the canvas.
  QList<QRect> StripsKeptClear() const;
  // A wheel or trackpad movement over the window, in whole steps.
  void HandleWheel(QWheelEvent* event);
  // How long a burst of zoom notches waits for the next before it ends:
  // longer than a hand leaves between the notches of one turn.
  static constexpr int kWheelBurstQuietMs = 120;
  // The burst of wheel zoom notches is over. Its first notch was drawn at
  // once; where notches followed it, the picture shown meanwhile, scaled
  // and moved to each notch's view, is drawn anew now. The burst's timer
  // ends it when no notch came for a while; a press or a key ends it first.
  void EndWheelBurst();
  // The canvas painted: the paint of a burst's first notch starts the
  // burst's quiet time again.
  void BurstNotchPainted();
  // Whether a notch now belongs to the burst of the notches before it: the
  // quiet time after its first notch is not over, or its timer runs.
  bool WheelBurstOpen() const;
  QWidget* control(const QString& name) const;
  const QTimer& periodicSaveTimer() const { return TimerPeriodicSave; }
  QTimer& wheelBurstTimer() { return wheelBurst_; }

  // DrawingView
  void RefreshCanvas() override;
  void PaintNow() override;
  bool HoldsPicture() const override { return wheelHeld_; }
  int CanvasWidth() const override;
  int CanvasHeight() const override;
  QSize CanvasVisibleSize() const override;
  void SetTitle(const QString& title) override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  void SetBounds(int left, int top, int w, int h) override;
  QRect Bounds() const override;
  QRect RestoredBounds() const override;
  int NarrowestWhole() const override;
  QRect AvailableScreenArea() const override;
  double ScaleFactor() const override;
  void PlaceCanvas(int left, int top, int w, int h) override;
  void ShowWindow() override;
  void HideWindow() override;
  bool IsVisible() const override;
  void CloseWindow() override;
  void CloseAsCloseBox() override;
  void ControlsChanged() override;
  void FindExtentEdgesLater() override;
  void UpdateRulers() override;
  void RefreshStatusBar() override;
  void ShowCommandLine(bool show) override;
  void CommandLineChanged() override;
  // No mark shows: the window's title carries no placeholder for it.
  void SetDocumentEdited(bool) override {}
  bool SystemIsDark() const override;
  QPoint PointerPosition() const override;
  std::int64_t PointerMoves() const override;
  std::int64_t PointerMovesSeen() const override;
  bool MouseButtonDown() const override;
  void RulerMousePosition(bool top, int x, int y) override;
  void ShowScrollBars() override;
  bool EditField1Visible() const override;
  bool EditFieldNoStyledVisible() const override;
  bool EditField1ReadOnly() const override;
  void SetEditField1ReadOnly(bool readOnly) override;
  void HideEditField1() override;
  QRect EditField1Rect() const override;
  void RefreshEditField1() override;
  StyledText EditField1Text() const override;
  void SetEditField1Text(const StyledText& text) override;
  void SetEditField1TypingFont(const QString& name, float size) override;
  void SetEditField1TypingStyle(int style, bool on) override;
  bool EditField1TypingStyle(int style) const override;
  float EditField1FontSize() const override;
  double EditField1PointsPerSize() const;
  void PlaceEditField1(const QRect& rect) override;
  void ShowEditField1(bool dark) override;
  void CloseEditField1() override;
  void EditField1Selection(long& start, long& length) const override;
  void SetEditField1Selection(long start, long length) override;
  QString EditFieldNoStyledText() const override;
  void SetEditFieldNoStyledText(const QString& text) override;
  TextFont EditFieldNoStyledFont() const override;
  void SetEditFieldNoStyledFont(const TextFont& font) override;
  void SetEditFieldNoStyledColor(const QColor& colour) override;
  void SetEditFieldNoStyledAlignment(std::int64_t alignment) override;
  void SetEditFieldNoStyledLineSpacing(double spacing) override;
  QRect EditFieldNoStyledRect() const override;
  void PlaceEditFieldNoStyled(const QRect& rect) override;
  void SetEditFieldNoStyledReadOnly(bool readOnly) override;
  void ShowEditFieldNoStyled() override;
  void HideEditFieldNoStyled() override;
  void RefreshEditFieldNoStyled() override;
  void EditFieldNoStyledSelection(long& start, long& length) const override;
  void SetEditFieldNoStyledSelection(long start, long length) override;
  void HideScrollBars() override;
  void TimersChanged() override;
  void SetRulerThickness(RulerPart part, int thickness) override;
  int RulerThickness(RulerPart part) const override;
  QSize RulerSize(bool top) const override;
  void PlaceVerticalBar(int top, int h) override;
  void RefreshOriginCorner() override;
  void StatusFieldChanged() override;
  bool OtherWindowHoldsFocus() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A key typed in a command-line field; true when the field must not get it.
  bool CommandInputKey(std::int64_t field, QKeyEvent* event);
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // The new window fitted again once its real frame is known.
  void FitOnceFramed();
  void wheelEvent(QWheelEvent* event) override;
  // Tab moves the keyboard focus to another control of the window only
  // where one can take it.
  bool focusNextPrevChild(bool next) override;

 private:
  // Whether a control of the window other than the one holding the focus
  // may take it by Tab.
  bool OtherControlTakesTab() const;
  // The window manager's frame around the content, or an estimate while the
  // window has none yet.
  QMargins FrameMargins() const;
  // A control placed at rect for the content size ref, keeping its
  // distance to the edges it is locked to.
  struct Placed {
    QWidget* widget;
    QRect rect;
    QSize ref;
    bool left, top, right, bottom;
  };
  void CreateControls();
  QWidget* Add(QWidget* w, const QString& name, QRect rect, bool left, bool top, bool right,
               bool bottom);
  void Relayout();
  // While the command line shows, the canvas ends above it and the
  // palettes keep off it.
  void FitCanvasAboveCommandLine();
  void KeepPalettesOffCommandLine();
  bool commandLineShown_ = false;
  // Sets the placed rectangle of a control for the current content size.
  void Replace(QWidget* w, const QRect& rect);
  void SyncTimer(QTimer& timer, const TimerState& state, std::int64_t& seenStarts);

  Ref<WDessin> doc_;
  WDessinContent* content_ = nullptr;
  std::vector<Placed> placed_;
  bool syncing_ = false;
  bool forceClose_ = false;
  bool fitPending_ = false;

  DrawingCanvas* Canvas1 = nullptr;
  QComboBox* PopupMenuZoom = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  RulerWidget* topRuler = nullptr;
  RulerWidget* leftRuler = nullptr;
  OriginCorner* Originator = nullptr;
  QTextEdit* EditField1 = nullptr;
  QTextEdit* EditField_NoStyled = nullptr;
  float editField1Size_ = 12;
  // The plain editor's one font and its lines' alignment and spacing,
  // given again to every paragraph it holds.
  TextFont noStyledFont_;
  std::int64_t noStyledAlignment_ = 0;
  double noStyledSpacing_ = 1.0;
  void ApplyNoStyledFormats();
  QLineEdit* TextField1 = nullptr;
  QComboBox* PopupMenu1 = nullptr;
  QLabel* Command_Label = nullptr;
  std::vector<QLineEdit*> Command_Input;
  // The document's last focus request the fields followed.
  std::int64_t commandFocusSeen_ = 0;
  // The field that had the keyboard when the strip was hidden, and its caret.
  int commandFocusHidden_ = -1;
  int commandCaretHidden_ = 0;
  std::vector<QLabel*> data_Labels;
  std::vector<QWidget*> statusButtons_;
  QTimer TimerPeriodicSave;
  QTimer TimerKeypressed;
  QTimer TimerHideScrollBar;
  std::int64_t periodicStarts_ = 0;
  std::int64_t keyStarts_ = 0;
  std::int64_t hideStarts_ = 0;
  // Wheel movement short of a whole step, kept for the next event.
  int wheelRestX_ = 0;
  int wheelRestY_ = 0;
  // Runs from each notch of a burst after its first to the burst's end;
  // the canvas holds its picture meanwhile. The first notch starts no
  // timer: its quiet time (the timer's interval) is read off the clock by
  // the next notch, so that nothing wakes the program after a lone notch,
  // which is over once its paint is.
  QTimer wheelBurst_;
  QElapsedTimer firstNotch_;
  bool wheelHeld_ = false;
  bool firstNotchUnpainted_ = false;
  // A search for the objects past the sheet's edges is due once the
  // events at hand are done.
  bool edgesDue_ = false;
};
