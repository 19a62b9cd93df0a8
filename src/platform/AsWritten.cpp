#include "platform/AsWritten.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace AsWritten {

QLabel* Label(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Before the text: an automatic format would already have parsed it.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

void Keep(QLabel& label) { label.setTextFormat(Qt::PlainText); }

void Keep(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  for (QLabel* label : box.findChildren<QLabel*>()) Keep(*label);
}

QString ToolTip(const QString& text) {
  // Written as the markup of that text, which shows it as it stands.
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

QString Title(const QString& text) {
  QString t = text;
  return t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString Caption(const QString& text) {
  QString t = text;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace AsWritten
