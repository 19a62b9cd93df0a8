#include "platform/PrinterSetup.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

#include "platform/Numbers.h"

namespace {

// A page size named in the text, case aside; Custom when none matches.
QPageSize::PageSizeId PrinterSetupPageId(const QString& name) {
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto size = static_cast<QPageSize::PageSizeId>(id);
    if (size != QPageSize::Custom && QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0)
      return size;
  }
  return QPageSize::Custom;
}

QString PrinterSetupText(const QPageLayout& layout) {
  QString text;
  const QPageSize& size = layout.pageSize();
  if (size.id() != QPageSize::Custom) {
    text = "paper=" + QPageSize::key(size.id());
  } else {
    const QSizeF points = size.size(QPageSize::Point);
    text = "width=" + Numbers::Str(points.width()) + "\nheight=" + Numbers::Str(points.height());
  }
  text += layout.orientation() == QPageLayout::Landscape ? "\norientation=landscape"
                                                         : "\norientation=portrait";
  return text;
}

}  // namespace

PrinterSetup::PrinterSetup() {
  const QPrinter printer;
  layout_ = printer.pageLayout();
  if (!layout_.isValid())
    layout_ = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  text_ = PrinterSetupText(layout_);
}

void PrinterSetup::SetSetupString(const QString& text) {
  text_ = text;
  QPageSize::PageSizeId id = QPageSize::Custom;
  double width = 0, height = 0;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  // Older documents join their lines with carriage returns.
  for (const QString& line : text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == "paper")
      id = PrinterSetupPageId(value);
    else if (key == "width")
      width = Numbers::Val(value);
    else if (key == "height")
      height = Numbers::Val(value);
    else if (key == "orientation")
      orientation = value.compare("landscape", Qt::CaseInsensitive) == 0 ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait;
  }
  // The page size, from its name or else from a usable width and height.
  constexpr double kLargestPagePoints = 200000;  // beyond any paper or roll
  QPageSize size;
  if (id != QPageSize::Custom)
    size = QPageSize(id);
  else if (width > 0 && height > 0 && width <= kLargestPagePoints && height <= kLargestPagePoints)
    size = QPageSize(QSizeF(width, height), QPageSize::Point);
  layout_ = size.isValid() ? QPageLayout(size, orientation, QMarginsF()) : QPageLayout();
}

double PrinterSetup::PageWidth() const {
  return layout_.isValid() ? layout_.fullRectPoints().width() : 0.0;
}

double PrinterSetup::PageHeight() const {
  return layout_.isValid() ? layout_.fullRectPoints().height() : 0.0;
}
