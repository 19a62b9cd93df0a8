#include "platform/AsWritten.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include "platform/TextEncoding.h"

namespace AsWritten {

QLabel* Label(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Before the text: an automatic format would already have parsed it.
  label->setTextFormat(Qt::PlainText);
  label->setText(TextEncoding::Shown(text));
  return label;
}

void Keep(QLabel& label) { label.setTextFormat(Qt::PlainText); }

void Keep(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  for (QLabel* label : box.findChildren<QLabel*>()) Keep(*label);
}

QString ToolTip(const QString& text) {
  // Written as the markup of that text, which shows it as it stands.
  const QString shown = TextEncoding::Shown(text);
  return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNoWrap) : shown;
}

QString Title(const QString& text) {
  QString t = TextEncoding::Shown(text);
  return t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString Caption(const QString& text) {
  QString t = TextEncoding::Shown(text);
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace AsWritten
