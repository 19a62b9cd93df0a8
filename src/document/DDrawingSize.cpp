/*
 * Converts between the drawing's points and the text of the size dialog. Event_Opening first
 * derives the conversion factors from the unit code, then writes labels and fields, with page
 * counts replacing lengths where they apply. Anything proposed by the caller must therefore be set
 * before it runs. The static helpers format a length, read one back and choose the unit label.
 */
#include "document/DDrawingSize.h"

#include <QtCore/QLocale>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

int DDrawingSize::DecimalsFor(double unit) {
  if (unit == -1) return 0;
  if (unit == -2 || unit == -4) return 3;
  if (unit == -3 || unit == -5) return 1;
  if (unit == 0.001) return 6;
  if (unit == 1) return 3;
  if (unit == 100) return 1;
  if (unit == 1000) return 0;
  return -1;
}

QString DDrawingSize::LengthText(double value, int decimals) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString s = locale.toString(value, 'f', decimals);
  // At most the unit's decimals: trailing zeros are dropped.
  const QString point = locale.decimalPoint();
  // Zeros are trimmed only behind a decimal point: 2.500 becomes 2.5 and 21.0 becomes 21, while a
  // 120 written with no decimals must keep its zero.
  if (decimals > 0 && s.contains(point)) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith(point)) s.chop(point.size());
  }
  return s;
}

QString DDrawingSize::UnitBeside(const QString& field, const QString& unit) {
  const QString t = field.trimmed();
  if (!t.startsWith(QLatin1Char('*'))) return unit;
  double n = 0;
  // ReadTyped has to run before n is compared. "*1" gives the singular; "*2", a lone "*" or an
  // unreadable count gives the plural.
  return ReadTyped(t.mid(1), n) && n == 1 ? QStringLiteral("page") : QStringLiteral("pages");
}

bool DDrawingSize::ReadTyped(const QString& text, double& value) {
  const std::optional<double> v = Numbers::WholeTyped(text);
  // A text that is not a number sets value to 0 as well as returning false, so a previous value
  // does not survive a failed read.
  value = v.value_or(0);
  return v.has_value();
}

void DDrawingSize::Event_Opening(const WDessin& front) {
  const double u = front.file.w_Data_Prefs->unite;
  // A positive unit code is itself the multiplier, while the negative codes only select a fixed
  // one.
  if (u > 0) {
    Coef_Ech = 1 / Module1::rex;
    LLUnite = u;
  } else if (u == -1) {
    Coef_Ech = 1;
    LLUnite = 1;
  } else if (u == -2 || u == -4) {
    Coef_Ech = 1 / Module1::rex;
    LLUnite = 3.280839895013123;
  } else if (u == -3 || u == -5) {
    Coef_Ech = 1 / Module1::rex;
    LLUnite = 39.37007874015748;
  }
  Label3 = Module1::string_Unite(u);
  Label4 = Label7 = Label8 = Label3;
  const int decimals = DecimalsFor(u);
  // For a code outside the table, the printer page labels and the length fields are left as they
  // were.
  if (decimals >= 0) {
    const double k = Coef_Ech * LLUnite;
    Label9 = LengthText(front.display.PageW * k, decimals);
    Label10 = LengthText(front.display.PageH * k, decimals);
    // A proposed size is shown rounded down in the unit, so that the size
    // read back from it is no larger than proposed.
    const double step = std::pow(10.0, decimals);
    // An empty Proposed, which is also its default, makes both sides fall back to the drawing's
    // own size. With one decimal, step is 10, so a proposed 21.37 shows as floor(213.7) / 10 =
    // 21.3, where ordinary rounding would give 21.4.
    auto side = [&](double proposed, std::int64_t own) {
      if (Proposed.isEmpty()) return LengthText(static_cast<double>(own) * k, decimals);
      return LengthText(std::floor(proposed * k * step) / step, decimals);
    };
    EditField1 = side(Proposed.width(), front.display.Largeur_Dessin_initiale);
    EditField2 = side(Proposed.height(), front.display.Hauteur_Dessin_initiale);
  }
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Each side is tested by itself, so one field can hold a page count and the other a length.
  if (front.display.nb_pages_H > 0 && !front.display.fl_onePage)
    EditField1 = "*" + locale.toString(front.display.nb_pages_H, 'g', 15);
  if (front.display.nb_pages_V > 0 && !front.display.fl_onePage)
    EditField2 = "*" + locale.toString(front.display.nb_pages_V, 'g', 15);
  if (!ProposedPages.isEmpty()) {
    EditField1 = "*" + locale.toString(ProposedPages.width(), 'g', 15);
    EditField2 = "*" + locale.toString(ProposedPages.height(), 'g', 15);
  }
  EditField1_SelStart = 0;
  EditField1_SelLength = 255;
  CB_inOnePage = front.display.fl_onePage;
}

DDrawingSize::DDrawingSize(const WDessin* front)
    : ModalPrompt({.name = "DDrawingSize",
                   .title = Translation::dc_MDrawingSize(),
                   .size = {245, 379},
                   .minimizeButton = false,
                   .opening = {Step::AdaptPopups, Step::ExchangeButtons, Step::Scale, Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {40, 344, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {134, 344, 70, 20}}),
      front_(front) {}
