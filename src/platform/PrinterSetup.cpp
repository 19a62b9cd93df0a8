/*
 * Turns a page layout and printer name into "key=value" text and back, and moves both to and from
 * a QPrinter. Text, layout and name are set together: the constructor and TakeFrom derive the text
 * from the layout, while SetSetupString keeps the given text as it is and derives the layout from
 * it. The size getters and ApplyTo work from the layout alone, so an invalid layout is how a setup
 * without a page is told. The default layout comes from a source shared by the whole program when
 * one is set, else from a new QPrinter.
 */
#include "platform/PrinterSetup.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <algorithm>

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

QString PrinterSetupText(const QPageLayout& layout, const QString& printerName) {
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
  // Asked for in points whatever unit the layout uses, since SetSetupString reads the numbers back
  // as points.
  const QMarginsF m = layout.margins(QPageLayout::Point);
  text += "\nleft=" + Numbers::Str(m.left()) + "\ntop=" + Numbers::Str(m.top()) +
          "\nright=" + Numbers::Str(m.right()) + "\nbottom=" + Numbers::Str(m.bottom());
  if (!printerName.isEmpty()) text += "\nprinter=" + printerName;
  return text;
}

// Made at its first use, so a setup built during static initialization finds it ready; the
// reference lets the setter replace it.
std::function<QPageLayout()>& DefaultLayoutSource() {
  static std::function<QPageLayout()> source;
  return source;
}

}  // namespace

QPageLayout PrinterSetup::DefaultLayout() {
  if (const auto& source = DefaultLayoutSource()) return source();
  const QPrinter printer;
  return printer.pageLayout();
}

void PrinterSetup::SetDefaultLayoutSource(std::function<QPageLayout()> source) {
  DefaultLayoutSource() = std::move(source);
}

PrinterSetup::PrinterSetup() {
  layout_ = DefaultLayout();
  if (!layout_.isValid())
    layout_ = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  text_ = PrinterSetupText(layout_, printerName_);
}

// Replaces the whole setup rather than merging: a key the text leaves out falls back to portrait,
// zero margins or no printer name.
void PrinterSetup::SetSetupString(const QString& text) {
  text_ = text;
  QPageSize::PageSizeId id = QPageSize::Custom;
  double width = 0, height = 0;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  double margins[4] = {0, 0, 0, 0};
  printerName_.clear();
  // Older documents join their lines with carriage returns.
  for (const QString& line : text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf('=');
    // Drops a line without "=" (-1) and one with nothing before it (0).
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    // Only the first "=" splits, so "printer=Lab=2" names the printer "Lab=2".
    const QString value = line.mid(eq + 1).trimmed();
    if (key == "paper")
      id = PrinterSetupPageId(value);
    else if (key == "width")
      width = Numbers::Val(value);
    else if (key == "height")
      height = Numbers::Val(value);
    else if (key == "left" || key == "top" || key == "right" || key == "bottom")
      margins[key == "left"    ? 0
              : key == "top"   ? 1
              : key == "right" ? 2
                               : 3] = std::max(0.0, Numbers::Val(value));
    else if (key == "printer")
      printerName_ = value;
    else if (key == "orientation")
      orientation = value.compare("landscape", Qt::CaseInsensitive) == 0 ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait;
  }
  // The page size, from its name or else from a usable width and height.
  constexpr double kLargestPagePoints = 200000;  // beyond any paper or roll
  QPageSize size;
  // A known paper name wins over width and height, wherever the lines stand in the text.
  if (id != QPageSize::Custom)
    size = QPageSize(id);
  else if (width > 0 && height > 0 && width <= kLargestPagePoints && height <= kLargestPagePoints)
    size = QPageSize(QSizeF(width, height), QPageSize::Point);
  layout_ = QPageLayout();
  if (size.isValid()) {
    layout_ = QPageLayout(size, orientation, QMarginsF());
    // Margins that leave no printable area are not taken.
    const QMarginsF m(margins[0], margins[1], margins[2], margins[3]);
    // Taken after the orientation is applied: on A4, left and right margins of 400 each fit in
    // landscape (800 < 842) but not in portrait (595). One pair too large drops all four, leaving
    // the zeros set above.
    const QRectF full = layout_.fullRectPoints();
    if (m.left() + m.right() < full.width() && m.top() + m.bottom() < full.height())
      layout_.setMargins(m);
  }
}

double PrinterSetup::PageWidth() const {
  return layout_.isValid() ? layout_.fullRectPoints().width() : 0.0;
}

double PrinterSetup::PageHeight() const {
  return layout_.isValid() ? layout_.fullRectPoints().height() : 0.0;
}

double PrinterSetup::PrintableWidth() const {
  return layout_.isValid() ? layout_.paintRectPoints().width() : 0.0;
}

double PrinterSetup::PrintableHeight() const {
  return layout_.isValid() ? layout_.paintRectPoints().height() : 0.0;
}

// The name goes first, so that the page set last holds for the printer chosen. Output to a file
// format such as PDF ignores the stored name.
void PrinterSetup::ApplyTo(QPrinter& printer) const {
  if (!printerName_.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
    printer.setPrinterName(printerName_);
  if (layout_.isValid()) printer.setPageLayout(layout_);
}

void PrinterSetup::TakeFrom(const QPrinter& printer) {
  layout_ = printer.pageLayout();
  printerName_ =
      printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
  text_ = PrinterSetupText(layout_, printerName_);
}
