// A label whose text its callers set and repaint at once: the progress
// windows' labels, written while a long reading holds the event loop.
#pragma once

#include <QtCore/QString>

class QLabel;

class TextLabel {
 public:
  explicit TextLabel(QLabel* widget) : widget_(widget) {}
  QString Text() const;
  void SetText(const QString& text);
  // Paints the label now.
  void Refresh();
  QLabel* widget() const { return widget_; }

 private:
  QLabel* widget_;
};
