#include "ui/Module1_LayoutScaling.h"

#include <QtCore/QVariant>
#include <QtGui/QFontInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>
#include <cmath>
#include <map>

#include "core/Module1.h"
#include "platform/Numbers.h"
#include "ui/WindowControls.h"
#include "ui/bevelButtonReplacement.h"

namespace Module1 {

namespace {

bool ShowsText(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabWidget*>(w);
}

// A font size as the window was designed: points, or pixels for a font
// given in pixels; 0 for the standard size.
struct FontSize {
  double size = 0;
  bool pixels = false;
};

FontSize SizeOf(const QWidget* w) {
  const QFont f = w->font();
  if (!(f.resolveMask() & QFont::SizeResolved)) return {};
  if (f.pointSizeF() > 0) return {f.pointSizeF(), false};
  if (f.pixelSize() > 0) return {static_cast<double>(f.pixelSize()), true};
  return {};
}

void SetSize(QWidget* w, const FontSize& s, double size) {
  QFont f = w->font();
  if (s.pixels)
    f.setPixelSize(std::max(1, Numbers::RoundToInt(size)));
  else if (size > 0)
    f.setPointSizeF(size);
  w->setFont(f);
}

QHeaderView* ColumnsOf(QWidget* w) {
  if (auto* tree = qobject_cast<QTreeView*>(w)) return tree->header();
  if (auto* table = qobject_cast<QTableView*>(w)) return table->horizontalHeader();
  return nullptr;
}

void ScaleColumns(QHeaderView* header, double c) {
  if (!header || header->count() == 0) return;
  QStringList widths;
  for (int i = 0; i < header->count(); ++i) widths.append(QString::number(header->sectionSize(i)));
  const QStringList scaled =
      ScaleColumnWidths(widths.join(QLatin1Char(',')), c).split(QLatin1Char(','));
  for (int i = 0; i < header->count() && i < scaled.size(); ++i)
    header->resizeSection(i, Numbers::RoundToInt(Numbers::Val(scaled[i])));
}

int Scaled(int v, double c) { return Numbers::RoundToInt(v * c); }

// Puts a control at its scaled bounds, which are in the window's frame: a
// control inside another scaled one is placed relative to it; one whose
// parent was not scaled (a tab page, placed by its tab widget) at its own
// place scaled within that parent.
void PlaceScaled(QWidget* w, const QWidget* window, std::map<const QWidget*, QRect>& newBounds,
                 QPoint ownPlace, double c) {
  const QRect r = newBounds[w];
  const QWidget* parent = w->parentWidget();
  QPoint topLeft;
  if (parent == window) {
    topLeft = r.topLeft();
  } else if (auto it = newBounds.find(parent); it != newBounds.end()) {
    topLeft = r.topLeft() - it->second.topLeft();
  } else {
    topLeft = QPoint(Scaled(ownPlace.x(), c), Scaled(ownPlace.y(), c));
  }
  w->setGeometry(QRect(topLeft, r.size()));
}

}  // namespace

QString ScaleColumnWidths(const QString& widths, double c) {
  QStringList out;
  for (const QString& piece : widths.split(QLatin1Char(','))) {
    // Four decimals at most, so that a product such as 13.200000000000001
    // is written as the width it stands for.
    const double v = std::round(Numbers::Val(piece) * c * 10000) / 10000;
    out.append(Numbers::Str(v));
  }
  return out.join(QLatin1Char(','));
}

void Adap_SizeUI(QWidget* window) {
  if (!window) return;
  const double c = coef_DimUI;

  // Window size, truncated rather than rounded.
  window->resize(Numbers::ToInt(window->width() * c), window->height());
  window->resize(window->width(), Numbers::ToInt(window->height() * c));

  // Bounds in window coordinates and font sizes as they were, taken before
  // anything changes: moving or resizing a container moves what it holds,
  // and a control that inherits its font follows its container's new size.
  const QList<QWidget*> controls = WindowControls::Of(window);
  std::map<const QWidget*, QRect> newBounds;
  std::map<const QWidget*, FontSize> fonts;
  for (QWidget* w : controls) {
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    newBounds[w] =
        QRect(Scaled(r.x(), c), Scaled(r.y(), c), Scaled(r.width(), c), Scaled(r.height(), c));
    fonts[w] = SizeOf(w);
  }

  for (QWidget* w : controls) {
    const FontSize& fs = fonts[w];
    if (ShowsText(w) && fs.size > 0) SetSize(w, fs, Numbers::RoundToInt(fs.size * c));
    if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
      if (fs.size > 0) SetSize(w, fs, static_cast<float>(fs.size * c));
      ScaleColumns(ColumnsOf(list), c);
    }
    if (auto* button = qobject_cast<bevelButtonReplacement*>(w)) {
      const std::int64_t size = button->TextSize();
      button->SetTextSize(Numbers::RoundToInt64((size > 0 ? static_cast<double>(size) : 13.0) * c));
    }

    PlaceScaled(w, window, newBounds, w->pos(), c);
  }
}

namespace {

// What a control had at the window's base size.
struct BaseLayout {
  QRect bounds;  // in the window's coordinates
  FontSize font;
  QString columns;
  std::int64_t textSize = 0;
};

const char* const kBaseScale = "tarnwickBaseScale";
const char* const kBaseSize = "tarnwickBaseSize";
const char* const kLastSize = "tarnwickLastSize";
const char* const kBase = "tarnwickBaseLayout";

QString ColumnWidthsOf(QWidget* w) {
  auto* list = qobject_cast<QAbstractItemView*>(w);
  QHeaderView* header = list ? ColumnsOf(list) : nullptr;
  if (!header) return {};
  QStringList widths;
  for (int i = 0; i < header->count(); ++i) widths.append(QString::number(header->sectionSize(i)));
  return widths.join(QLatin1Char(','));
}

}  // namespace

void Rescale_UI(QWidget* window, double from, double to) {
  if (!window || !(from > 0) || !(to > 0) || !std::isfinite(from) || !std::isfinite(to)) return;
  double base = window->property(kBaseScale).toDouble();
  if (!(base > 0)) {
    base = from;
    window->setProperty(kBaseScale, base);
  }
  // Back from the present size to the base: exact for what the base itself
  // gave, close for what came after it.
  const double back = base / from;
  const QSize baseSize = window->property(kLastSize).toSize() == window->size() &&
                                 window->property(kBaseSize).isValid()
                             ? window->property(kBaseSize).toSize()
                             : QSize(Numbers::RoundToInt(window->width() * back),
                                     Numbers::RoundToInt(window->height() * back));
  window->setProperty(kBaseSize, baseSize);
  const QList<QWidget*> controls = WindowControls::Of(window);
  std::map<const QWidget*, BaseLayout> layouts;
  for (QWidget* w : controls) {
    BaseLayout b;
    if (const QVariant kept = w->property(kBase); kept.isValid()) {
      const QVariantList v = kept.toList();
      b.bounds = v.value(0).toRect();
      b.font = {v.value(1).toDouble(), v.value(2).toBool()};
      b.columns = v.value(3).toString();
      b.textSize = v.value(4).toLongLong();
    } else {
      const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
      b.bounds = QRect(Scaled(r.x(), back), Scaled(r.y(), back), Scaled(r.width(), back),
                       Scaled(r.height(), back));
      b.font = SizeOf(w);
      b.font.size *= back;
      b.columns = ColumnWidthsOf(w);
      if (!b.columns.isEmpty()) b.columns = ScaleColumnWidths(b.columns, back);
      if (auto* button = qobject_cast<bevelButtonReplacement*>(w))
        b.textSize = Numbers::RoundToInt64(
            (button->TextSize() > 0 ? static_cast<double>(button->TextSize()) : 13.0) * back);
      w->setProperty(kBase, QVariantList{b.bounds, b.font.size, b.font.pixels, b.columns,
                                         static_cast<qlonglong>(b.textSize)});
    }
    layouts[w] = b;
  }

  const double c = to / base;
  window->resize(Numbers::ToInt(baseSize.width() * c), Numbers::ToInt(baseSize.height() * c));
  window->setProperty(kLastSize, window->size());
  std::map<const QWidget*, QRect> newBounds;
  for (QWidget* w : controls) {
    const QRect& r = layouts[w].bounds;
    newBounds[w] =
        QRect(Scaled(r.x(), c), Scaled(r.y(), c), Scaled(r.width(), c), Scaled(r.height(), c));
  }
  for (QWidget* w : controls) {
    const BaseLayout& b = layouts[w];
    if (ShowsText(w) && b.font.size > 0) SetSize(w, b.font, Numbers::RoundToInt(b.font.size * c));
    if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
      if (b.font.size > 0) SetSize(w, b.font, static_cast<float>(b.font.size * c));
      if (QHeaderView* header = ColumnsOf(list); header && !b.columns.isEmpty()) {
        const QStringList scaled = ScaleColumnWidths(b.columns, c).split(QLatin1Char(','));
        for (int i = 0; i < header->count() && i < scaled.size(); ++i)
          header->resizeSection(i, Numbers::RoundToInt(Numbers::Val(scaled[i])));
      }
    }
    if (auto* button = qobject_cast<bevelButtonReplacement*>(w); button && b.textSize > 0)
      button->SetTextSize(Numbers::RoundToInt64(static_cast<double>(b.textSize) * c));
    PlaceScaled(w, window, newBounds, b.bounds.topLeft(), c);
  }
}

namespace {

// The width a caption needs. A push button's own wish holds the style's
// least width for buttons (80 pixels), which a short caption ("OK") does not
// need: its text and the button's margins are what must fit.
int CaptionNeeds(const QWidget* w) {
  if (const auto* b = qobject_cast<const QPushButton*>(w)) {
    const QStyle* style = b->style();
    int needed = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() +
                 style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (!b->icon().isNull()) needed += b->iconSize().width() + 4;
    return needed;
  }
  return w->sizeHint().width();
}

}  // namespace

void Fit_Captions(QWidget* window) {
  if (!window) return;
  for (QWidget* w : WindowControls::Of(window)) {
    auto* label = qobject_cast<QLabel*>(w);
    const bool caption = (label && !label->wordWrap() && !label->text().contains('\n')) ||
                         qobject_cast<QAbstractButton*>(w);
    if (!caption) continue;
    QFont f = w->font();
    int pixels = QFontInfo(f).pixelSize();
    while (CaptionNeeds(w) > w->width() && pixels > 7) {
      f.setPixelSize(--pixels);
      w->setFont(f);
    }
  }
}

}  // namespace Module1
