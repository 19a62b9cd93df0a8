// The custom-drawn button of the palettes, dialogs and about box: a caption
// with its own font, an optional icon, several bevel shapes, push, toggle and
// sticky kinds, and an optional pop-up menu built from text rows or handed
// over whole as a menu tree.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/RuntimeFailure.h"

class Graphics;
class QAction;

// An operation the object does not support in its present state.
class UnsupportedOperationException : public RuntimeException {
 public:
  explicit UnsupportedOperationException(const std::string& message) : RuntimeException(message) {}
};

class bevelButtonReplacement : public QWidget {
  Q_OBJECT

 public:
  explicit bevelButtonReplacement(QWidget* parent = nullptr);
  ~bevelButtonReplacement() override;

  // --- Events raised to the owner; one left empty is not implemented (an
  // event with a result then counts as false).
  std::function<void()> Action;
  std::function<bool(const QString& key)> KeyDown;
  std::function<void(QAction* item)> MenuAction;
  std::function<bool(int x, int y)> MouseDown;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
  std::function<void()> Open;
  // Whether the owner handles the event of that name ("Action", "MouseDown"...).
  bool IsEventImplemented(const QString& name) const;

  // --- Properties. Every setter stores the value as given and asks for a
  // repaint, except SetUseBevelButtonTextColor, which only stores.
  QColor BackColor() const { return mBackColor; }
  void SetBackColor(const QColor& v);
  std::int64_t Bevel() const { return mBevel; }
  void SetBevel(std::int64_t v);
  bool Bold() const { return mBold; }
  void SetBold(bool v);
  // 0 push, 1 toggle, 2 sticky; any other value acts as push.
  std::int64_t ButtonType() const { return mButtonType; }
  void SetButtonType(std::int64_t v);
  // The caption as set; painting shows it shortened in the middle when it
  // does not fit (ShownCaption).
  QString Caption() const { return mCaption; }
  void SetCaption(const QString& v);
  std::int64_t CaptionAlign() const { return mCaptionAlign; }
  void SetCaptionAlign(std::int64_t v);
  std::int64_t CaptionDelta() const { return mCaptionDelta; }
  void SetCaptionDelta(std::int64_t v);
  std::int64_t CaptionPlacement() const { return mCaptionPlacement; }
  void SetCaptionPlacement(std::int64_t v);
  bool HasBackColor() const { return mHasBackColor; }
  void SetHasBackColor(bool v);
  // 0 none; 1 a menu below the button, 2 to its right; others none.
  std::int64_t HasMenu() const { return mHasMenu; }
  void SetHasMenu(std::int64_t v);
  QImage Icon() const { return mIcon; }
  void SetIcon(const QImage& v);
  std::int64_t IconAlign() const { return mIconAlign; }
  void SetIconAlign(std::int64_t v);
  std::int64_t IconDX() const { return mIconDX; }
  void SetIconDX(std::int64_t v);
  std::int64_t IconDY() const { return mIconDY; }
  void SetIconDY(std::int64_t v);
  bool Italic() const { return mItalic; }
  void SetItalic(bool v);
  // The text row checked in the row menu; negative checks none.
  std::int64_t MenuValue() const { return mMenuValue; }
  void SetMenuValue(std::int64_t v);
  QColor TextColor() const { return mTextColor; }
  void SetTextColor(const QColor& v);
  QString TextFont() const { return mTextFont; }
  void SetTextFont(const QString& v);
  // Caption size; 0 leaves it to the standard size.
  std::int64_t TextSize() const { return mTextSize; }
  void SetTextSize(std::int64_t v);
  int TextUnit() const { return mTextUnit; }
  void SetTextUnit(int v);
  bool Underline() const { return mUnderline; }
  void SetUnderline(bool v);
  bool UseBevelButtonTextColor() const { return mUseBevelButtonTextColor; }
  void SetUseBevelButtonTextColor(bool v);
  // The down state; setting it raises no event.
  bool Value() const { return mValue; }
  void SetValue(bool v);

  // --- Menu rows, or a menu tree: a button uses one of them, never both.
  virtual void AddRow(const QString& text);
  virtual void AddSeparator();
  virtual void DeleteAllRows();
  virtual QString List(std::int64_t index) const;
  virtual void RemoveRow(std::int64_t index);
  // Keeps the menu itself, not a copy, without owning it; null removes it.
  virtual void SetMenu(QMenu* menu);
  QMenu* Menu() const { return mMenu; }
  std::int64_t RowCount() const { return mMenuTextRows.Count(); }

  // A deep copy of a menu tree that shares no action or menu with it; the
  // caller owns it.
  static std::unique_ptr<QMenu> CloneMenuItem(const QMenu* item);

  // Value moved by 0.2 of its range in the HSV model, clamped; hue,
  // saturation and alpha unchanged.
  static QColor darken(const QColor& c);
  static QColor lighten(const QColor& c);

  // A press is under way (the pressed look of the push kind).
  bool mMouseIsDown = false;

  // State the press cycle and painting leave behind.
  // The menu is up, or closed less than a quarter of a second ago.
  bool IsMenuShowing() const;
  bool MouseInside() const { return mMouseInside; }
  QString ShownCaption() const { return mShownCaption; }
  int IconLeft() const { return mIconLeft; }
  int IconTop() const { return mIconTop; }

  // The whole paint pass: background, icon, menu indicator, caption.
  void Event_Paint(Graphics& g);

 protected:
  virtual void DrawBackAndBevel(Graphics& g);
  virtual void DrawIcon(Graphics& g);
  virtual void DrawMenuIndicator(Graphics& g);
  virtual void DrawCaption(Graphics& g);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  bool mMouseInside = false;

 private:
  void DoAction();
  void FigureMenuPopupLocation(int& x, int& y) const;
  [[noreturn]] static void RaiseMenuError();
  std::unique_ptr<QMenu> BuildRowMenu() const;

  QColor mBackColor;
  std::int64_t mBevel = 0;
  bool mBold = false;
  std::int64_t mButtonType = 0;
  QString mCaption;
  std::int64_t mCaptionAlign = 0;
  std::int64_t mCaptionDelta = 0;
  std::int64_t mCaptionPlacement = 0;
  bool mHasBackColor = false;
  std::int64_t mHasMenu = 0;
  QImage mIcon;
  std::int64_t mIconAlign = 0;
  std::int64_t mIconDX = 0;
  std::int64_t mIconDY = 0;
  bool mItalic = false;
  std::int64_t mMenuValue = 0;
  QColor mTextColor;
  QString mTextFont;
  std::int64_t mTextSize = 0;
  int mTextUnit = 0;
  bool mUnderline = false;
  bool mUseBevelButtonTextColor = false;
  bool mValue = false;

  int mIconLeft = 0;
  int mIconTop = 0;
  bool mIsMenuShowing = false;
  // The tick before which a press opens no new menu.
  std::int64_t mMenuBlockedUntil = 0;
  QPointer<QMenu> mMenu;
  CheckedArray<QString> mMenuTextRows;
  bool mRaiseActionEvent = false;
  // The release of the current press belongs to the button.
  bool mTracking = false;
  bool mOpened = false;
  // The caption as last painted, shortened to the width. Kept apart from the
  // caption so that a button that grows shows its whole text again.
  QString mShownCaption;
};
