// What the progress windows of long readings share: one instance at a time,
// made hidden on first use; painted on request by work that holds the event
// loop; hidden and discarded when closed, so that every use starts afresh.
// W is the window's own class, which makes this base its friend.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

template <class W>
class ProgressWindow : public QDialog {
 public:
  // The window, made (hidden) when there is none.
  static W& Instance() {
    QPointer<W>& instance = Slot();
    if (!instance) instance = new W();
    return *instance;
  }
  // Whether an instance exists now.
  static bool Exists() { return !Slot().isNull(); }

  // Paints the whole window now.
  void Refresh() { repaint(); }
  // A process without a user that reads file after file (the fuzz
  // targets): the window is made once, kept hidden and never discarded, so
  // that no reading pays for a window.
  static inline bool Kept_Hidden = false;

  // Hides and discards the window; the next Instance() is a new one.
  void Close() {
    if (Kept_Hidden) {
      hide();
      return;
    }
    QPointer<W>& instance = Slot();
    if (instance == static_cast<W*>(this)) instance = nullptr;
    hide();
    // The work may still be inside one of the window's own events.
    deleteLater();
  }

 protected:
  ProgressWindow() : QDialog(nullptr) { setAttribute(Qt::WA_DeleteOnClose, false); }

 private:
  static QPointer<W>& Slot() {
    static QPointer<W> instance;
    return instance;
  }
};
