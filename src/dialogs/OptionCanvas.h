// A picture canvas of an option dialog: painted on the program's surface by
// a routine of the dialog, a left press handed to the dialog. Failures are
// reported under "<dialog>:<canvas>.Paint" or ".MouseDown".
#pragma once

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>
#include <functional>
#include <string>
#include <utility>

#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

class OptionCanvas : public QWidget {
 public:
  OptionCanvas(QWidget* parent, std::string dialog, const QString& name,
               std::function<void(Graphics&)> paint, std::function<void(QWidget&)> press = {})
      : QWidget(parent),
        origin_(std::move(dialog) + ":" + name.toStdString()),
        paint_(std::move(paint)),
        press_(std::move(press)) {
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded((origin_ + ".Paint").c_str(), [&] {
      QPainter p(this);
      Graphics g(&p, width(), height());
      paint_(g);
    });
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!press_ || e->button() != Qt::LeftButton) return;
    Guarded((origin_ + ".MouseDown").c_str(), [&] { press_(*this); });
  }

 private:
  std::string origin_;
  std::function<void(Graphics&)> paint_;
  std::function<void(QWidget&)> press_;
};
