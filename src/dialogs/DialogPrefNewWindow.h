// The preferences window: the widgets of DialogPrefNew's controls, built from
// the layout's table in creation order. The state holds every value; the
// widgets show it and hand the user's changes to its handlers, and after
// each change the window shows the state again.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtWidgets/QDialog>
#include <map>
#include <utility>

#include "document/DialogPrefNew.h"

class QColorDialog;
class QTabBar;

class DialogPrefNewWindow : public QDialog {
 public:
  explicit DialogPrefNewWindow(QWidget* parent = nullptr);
  ~DialogPrefNewWindow() override;

  DialogPrefNew& state() { return state_; }
  // The widget of a control; null for a name the window does not have.
  QWidget* Widget(const QString& name, int index = -1) const;
  // The opening: scaled by the interface size, on the General tab, placed,
  // OK and Cancel exchanged, pop-ups raised, then every tab filled.
  void Open();
  // OK ended the window, and nothing failed on the way.
  bool Confirmed() const { return state_.IsOK && state_.Hidden && !failed_; }
  bool Failed() const { return failed_; }
  void SelectTab(int index);
  QTabBar* TabBar() const { return tabBar_; }

  // Where the window goes: centred across the first screen and at a third
  // of its free height, each cut toward zero.
  static QPoint Placement(QSize window, int screenWidth, int availableHeight);

  // Runs a step of the user's: a failure is reported by the caller's guard,
  // and closes the window with nothing more applied.
  template <class F>
  void Act(F&& f) {
    try {
      f();
    } catch (...) {
      Fail();
      throw;
    }
    SyncAll();
  }

 protected:
  void reject() override;
  void enterEvent(QEnterEvent* e) override;

 private:
  void Build();
  QWidget* Make(PrefControl& c);
  void Connect(PrefControl& c, QWidget* w);
  void Sync(const PrefControl& c);
  void SyncAll();
  void ReadGeometry();
  void FitField(const PrefControl& c);
  void Fail();
  QRect InParent(const PrefControl& c, const QWidget* parent) const;

  DialogPrefNew state_;
  std::map<std::pair<QString, int>, QWidget*> widgets_;
  QTabBar* tabBar_ = nullptr;
  QColorDialog* picker_ = nullptr;
  bool failed_ = false;
  // Once the window is laid out at the interface size, the fields it fills
  // are made wide enough for what it writes in them.
  bool fitting_ = false;
};
