// The view of a drawing with no window: it answers with fixed sizes and
// remembers what the document asked of it (repaints, bounds, visibility,
// ruler marks, the edited mark), so tests can read it back.
#pragma once

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <algorithm>
#include <optional>

#include "document/DrawingView.h"
#include "objects/StyledTextDocument.h"

class HeadlessDrawingView : public DrawingView {
 public:
  // Asks for the canvas to be painted again.
  void RefreshCanvas() override { ++refreshes; }
  void PaintNow() override { ++paintsNow; }
  int CanvasWidth() const override { return width; }
  int CanvasHeight() const override { return height; }
  void SetTitle(const QString&) override {}

  // The window's content size and its placement on the screen.
  int WindowWidth() const override { return windowWidth; }
  int WindowHeight() const override { return windowHeight; }
  void SetBounds(int left, int top, int w, int h) override {
    bounds = QRect(left, top, w, h);
    windowWidth = w;
    windowHeight = h;
  }
  QRect Bounds() const override { return bounds; }
  // The part of the first screen the system leaves to windows.
  QRect AvailableScreenArea() const override { return QRect(0, 0, 1280, 800); }
  // Device pixels per window point.
  double ScaleFactor() const override { return scaleFactor; }
  // Places the drawing canvas in the window's content area.
  void PlaceCanvas(int left, int top, int w, int h) override {
    canvasLeft = left;
    canvasTop = top;
    width = w;
    height = h;
  }

  void ShowWindow() override { visible = true; }
  void HideWindow() override { visible = false; }
  bool IsVisible() const override { return visible; }
  // Closes the window at once, without asking the document first.
  void CloseWindow() override { closed = true; }
  // Closes the window as its close box does: the document may keep it open.
  void CloseAsCloseBox() override { closeAsked = true; }

  // The document changed values its controls show: scroll bars, the zoom
  // pop-up, the timers.
  void ControlsChanged() override {}
  // Redraws the rulers for the current zoom and scroll.
  void UpdateRulers() override {}
  // Asks the status-bar buttons to redraw.
  void RefreshStatusBar() override {}
  // Shows or hides the command-line controls under the canvas.
  void ShowCommandLine(bool show) override { commandLineShown = show; }
  // The window's mark of unsaved changes.
  void SetDocumentEdited(bool edited) override { documentEdited = edited; }
  // Whether the system shows its dark appearance.
  bool SystemIsDark() const override { return false; }

  // --- Pointer, rulers and the in-place text editors ------------------------
  // The pointer's position in the window, in pixels, read now.
  QPoint PointerPosition() const override { return pointer; }
  // How many times the pointer has moved over the canvas. A long search
  // reads it every few thousand objects and gives up once it changes: the
  // user moved on and a newer move will search again.
  std::int64_t PointerMoves() const override { return pointerMoves; }
  // Whether the mouse button is held now.
  bool MouseButtonDown() const override { return mouseButtonDown; }
  // Marks the pointer on a ruler (top: the horizontal one); a value of 0 or
  // below clears that mark.
  void RulerMousePosition(bool top, int x, int y) override {
    (top ? topRulerMark : leftRulerMark) = QPoint(x <= 0 ? -1 : x, y <= 0 ? -1 : y);
  }
  void ShowScrollBars() override { scrollBarsShown = true; }
  void HideScrollBars() override { scrollBarsShown = false; }
  // The document restarted or stopped one of its timers.
  void TimersChanged() override {}
  // The rulers and their corner: a thickness of 16 shows one, 0 hides it.
  void SetRulerThickness(RulerPart part, int thickness) override {
    rulerThickness[static_cast<int>(part)] = thickness;
  }
  int RulerThickness(RulerPart part) const override {
    return rulerThickness[static_cast<int>(part)];
  }
  // A ruler control's size: the top ruler runs along the window's width
  // after the corner, the left one down its height.
  QSize RulerSize(bool top) const override {
    return top ? QSize(windowWidth - 16, RulerThickness(RulerPart::Top))
               : QSize(RulerThickness(RulerPart::Left), windowHeight - 16);
  }
  // Places the vertical scroll bar beside the rulers or the window's top.
  void PlaceVerticalBar(int top, int h) override {
    verticalBarTop = top;
    verticalBarHeight = h;
  }
  // Asks the origin corner and the status-bar field to show their state.
  void RefreshOriginCorner() override {}
  // Whether a dialog or floating window of the application keeps the
  // keyboard, so that the pointer passing over the drawing must not take it.
  bool OtherWindowHoldsFocus() const override { return false; }
  void StatusFieldChanged() override {}
  // The styled editor EditField1 and the plain one EditField_NoStyled.
  bool EditField1Visible() const override { return editField1Visible; }
  bool EditFieldNoStyledVisible() const override { return editFieldNoStyledVisible; }
  bool EditField1ReadOnly() const override { return editField1ReadOnly; }
  void SetEditField1ReadOnly(bool readOnly) override { editField1ReadOnly = readOnly; }
  void HideEditField1() override { editField1Visible = false; }
  // EditField1's rectangle in window pixels.
  QRect EditField1Rect() const override { return editField1Rect; }
  // Asks EditField1 to repaint, without waiting for the paint.
  void RefreshEditField1() override { ++editField1Refreshes; }
  StyledText EditField1Text() const override { return editField1Text; }
  void SetEditField1Text(const StyledText& text) override {
    editField1Text = text;
    editField1Pending.reset();
  }
  void SetEditField1TypingFont(const QString& name, float size) override {
    editField1Typing.FontName = name;
    editField1Typing.Size = size;
  }
  float EditField1FontSize() const override { return editField1Typing.Size; }
  // A style chosen at the caret holds for what is typed next, until the
  // caret or the text changes, as in the window's editor.
  void SetEditField1TypingStyle(int style, bool on) override {
    QTextCharFormat f = editField1Pending.value_or(QTextCharFormat());
    if (style == 1) f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    if (style == 2) f.setFontItalic(on);
    if (style == 3) f.setFontUnderline(on);
    editField1Pending = f;
  }
  bool EditField1TypingStyle(int style) const override {
    QTextDocument doc;
    StyledTextToDocument(editField1Text, doc);
    QTextCursor c(&doc);
    c.setPosition(std::clamp<int>(editField1SelStart, 0, doc.characterCount() - 1));
    QTextCharFormat f = c.charFormat();
    if (editField1Pending) f.merge(*editField1Pending);
    return style == 1   ? f.fontWeight() >= QFont::Bold
           : style == 2 ? f.fontItalic()
                        : style == 3 && f.fontUnderline();
  }
  void PlaceEditField1(const QRect& rect) override { editField1Rect = rect; }
  void ShowEditField1(bool dark) override {
    editField1Visible = true;
    editField1Dark = dark;
  }
  void CloseEditField1() override {
    editField1Visible = false;
    editField1ReadOnly = false;
    editField1Typing.Bold = editField1Typing.Italic = editField1Typing.Underline = false;
    editField1Rect.moveLeft(-200);
  }
  void EditField1Selection(long& start, long& length) const override {
    start = editField1SelStart;
    length = editField1SelLength;
  }
  void SetEditField1Selection(long start, long length) override {
    editField1Pending.reset();
    editField1SelStart = start;
    editField1SelLength = length;
  }
  QString EditFieldNoStyledText() const override { return noStyledText; }
  void SetEditFieldNoStyledText(const QString& text) override { noStyledText = text; }
  TextFont EditFieldNoStyledFont() const override { return noStyledFont; }
  void SetEditFieldNoStyledFont(const TextFont& font) override { noStyledFont = font; }
  void SetEditFieldNoStyledColor(const QColor& colour) override { noStyledColour = colour; }
  void SetEditFieldNoStyledAlignment(std::int64_t alignment) override {
    noStyledAlignment = alignment;
  }
  void SetEditFieldNoStyledLineSpacing(double spacing) override { noStyledSpacing = spacing; }
  QRect EditFieldNoStyledRect() const override { return noStyledRect; }
  void PlaceEditFieldNoStyled(const QRect& rect) override { noStyledRect = rect; }
  void SetEditFieldNoStyledReadOnly(bool readOnly) override { noStyledReadOnly = readOnly; }
  void ShowEditFieldNoStyled() override {
    editFieldNoStyledVisible = true;
    noStyledFocused = true;
  }
  void HideEditFieldNoStyled() override {
    editFieldNoStyledVisible = false;
    noStyledFocused = false;
  }
  void RefreshEditFieldNoStyled() override { ++noStyledRefreshes; }
  void EditFieldNoStyledSelection(long& start, long& length) const override {
    start = noStyledSelStart;
    length = noStyledSelLength;
  }
  void SetEditFieldNoStyledSelection(long start, long length) override {
    noStyledSelStart = start;
    noStyledSelLength = length;
  }
  // Typing into the plain editor: the characters replace the selection.
  // The caller tells the document, as the window's text-changed event does.
  void TypeInEditFieldNoStyled(const QString& chars) {
    const long n = static_cast<long>(noStyledText.size());
    const long at = std::clamp(noStyledSelStart, 0L, n);
    noStyledText.replace(at, std::clamp(noStyledSelLength, 0L, n - at), chars);
    noStyledSelStart = at + static_cast<long>(chars.size());
    noStyledSelLength = 0;
  }

  // Typing as an editor takes it: the characters replace the selection, in
  // the style of the character before it (the typing style when empty).
  void TypeInEditField1(const QString& chars) {
    QTextDocument doc;
    StyledTextToDocument(editField1Text, doc);
    QTextCursor c(&doc);
    c.setPosition(std::clamp<int>(editField1SelStart, 0, doc.characterCount() - 1));
    c.setPosition(
        std::clamp<int>(editField1SelStart + editField1SelLength, 0, doc.characterCount() - 1),
        QTextCursor::KeepAnchor);
    if (editField1Text.Text().isEmpty()) {
      QTextCharFormat f;
      f.setFontFamilies(QStringList{editField1Typing.FontName});
      f.setFontPointSize(editField1Typing.Size);
      c.setCharFormat(f);
    }
    if (editField1Pending) {
      QTextCharFormat typed = c.charFormat();
      typed.merge(*editField1Pending);
      editField1Pending.reset();
      c.insertText(chars, typed);
    } else {
      c.insertText(chars);
    }
    editField1Text = StyledTextFromDocument(doc);
    editField1SelStart = c.position();
    editField1SelLength = 0;
  }

  // What a headless view reports and remembers.
  int refreshes = 0;
  int paintsNow = 0;
  int editField1Refreshes = 0;
  double scaleFactor = 1.0;
  QPoint pointer{0, 0};
  std::int64_t pointerMoves = 0;
  bool mouseButtonDown = false;
  QPoint topRulerMark{-1, -1};
  QPoint leftRulerMark{-1, -1};
  bool scrollBarsShown = false;
  bool editField1Visible = false;
  bool editFieldNoStyledVisible = false;
  bool editField1ReadOnly = false;
  QRect editField1Rect;
  StyledText editField1Text;
  TextStyle editField1Typing;
  std::optional<QTextCharFormat> editField1Pending;
  bool editField1Dark = false;
  long editField1SelStart = 0;
  long editField1SelLength = 0;
  QString noStyledText;
  TextFont noStyledFont;
  QColor noStyledColour;
  std::int64_t noStyledAlignment = StyledText::AlignDefault;
  double noStyledSpacing = 1.0;
  QRect noStyledRect{665, -178, 80, 22};
  bool noStyledReadOnly = false;
  bool noStyledFocused = false;
  int noStyledRefreshes = 0;
  long noStyledSelStart = 0;
  long noStyledSelLength = 0;
  int width = 829;
  int height = 473;
  int canvasLeft = 16;
  int canvasTop = 16;
  int windowWidth = 860;
  int windowHeight = 550;
  QRect bounds{0, 0, 860, 550};
  bool visible = false;
  bool closed = false;
  bool closeAsked = false;
  bool commandLineShown = false;
  bool documentEdited = false;
  int rulerThickness[3] = {16, 16, 16};
  int verticalBarTop = 0;
  int verticalBarHeight = 535;
};

// The headless view behind view, for reading back what it remembered; a
// bad_cast when the drawing has a window.
inline HeadlessDrawingView& Headless(DrawingView& view) {
  return dynamic_cast<HeadlessDrawingView&>(view);
}
