/*
 * Sets up a layer, checks the scales offered to it, and writes and reads its stored text line.
 * Fichier_Texte joins the fields by position and Lit_Fichier picks them up by number, so their
 * order must change in both together. The scale checks all work from one reason text: empty means
 * the scale is taken, anything else is shown after a beep.
 */
#include "document/Layer.h"

#include <QtCore/QList>
#include <algorithm>

#include "core/TypedReading.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"

namespace {

QString Flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

QString Layer::CleanName(const QString& name) {
  QString clean = name;
  for (QChar& c : clean)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return clean;
}

// NaN fails both comparisons, so it is refused, and LayerScaleReason answers it as it does zero
// and negative values.
bool Layer::Scale_Taken(double scale) { return scale > 0 && scale <= MaxScale; }

namespace {

QString LayerScaleReason(double scale) {
  if (Layer::Scale_Taken(scale)) return {};
  // A scale past the largest would leave every coordinate at nothing and
  // the layers showing a number no field can hold.
  return scale > 0 ? QStringLiteral("Enter a value up to %1!")
                         .arg(QString::number(Layer::MaxScale, 'f', 0))
                   : QStringLiteral("Enter a value > 0!");
}

bool LayerScaleTold(const QString& reason) {
  if (reason.isEmpty()) return false;
  Services& ui = Services::instance();
  ui.Beep();
  ui.ShowMessage(reason);
  return true;
}

}  // namespace

bool Layer::Refuse_Scale(double scale) { return LayerScaleTold(LayerScaleReason(scale)); }

QString Layer::Typed_Scale_Refusal(const QString& typed, double value) {
  // The text is judged before the value: a number read from an ambiguous text proves nothing, even
  // when it lies in range.
  if (!Numbers::FromTyped(typed)) return TypedReading::Message({typed});
  return LayerScaleReason(value);
}

bool Layer::Refuse_Typed_Scale(const QString& typed, double value) {
  return LayerScaleTold(Typed_Scale_Refusal(typed, value));
}

void Layer::Merge_Runs(std::vector<std::pair<std::int64_t, std::int64_t>>& runs) {
  std::sort(runs.begin(), runs.end());
  std::size_t w = 0;
  // Merges in place: w never passes the entry being read, so no unread run is overwritten. Sorted
  // (1,3), (3,5), (7,9) become (1,5), (7,9): 3 <= 3 joins the first two, 7 > 5 starts a new run.
  for (const auto& r : runs) {
    if (w > 0 && r.first <= runs[w - 1].second)
      runs[w - 1].second = std::max(runs[w - 1].second, r.second);
    else
      runs[w++] = r;
  }
  runs.resize(w);
}

void Layer::Init(double scale, const QString& name) {
  Guarded("Layer:Init", [&] {
    Couleur = 7;
    hexCouleur.clear();
    Fl_Visible = true;
    Fl_Color = false;
    Fl_Actif = false;
    Fl_AImprimer = true;
    Scale = scale;
    NameLayer = name;
    first_object_ = 1;
    nombre_object_ = 0;
  });
}

QString Layer::Fichier_Texte() const {
  return Guarded("Layer:Fichier_Texte", QString(), [&] {
    const QStringList fields{CleanName(NameLayer),
                             Numbers::Str(Scale),
                             QString::number(Couleur),
                             Flag(Fl_Actif),
                             Flag(Fl_Visible),
                             Flag(Fl_Color),
                             QString::number(first_object),
                             QString::number(nombre_object),
                             Flag(Fl_AImprimer),
                             hexCouleur,
                             QString::number(Trans)};
    return fields.join(QChar('\t'));
  });
}

bool Layer::Lit_Fichier(const QByteArray& line, double version) {
  return Guarded("Layer:Lit_Fichier", true, [&] {
    const QList<QByteArray> parts = line.split('\t');
    // Fields are numbered from 1; one beyond the line reads as empty.
    auto field = [&](int n) -> QString {
      return n >= 1 && n <= parts.size() ? QString::fromLatin1(parts[n - 1]) : QString();
    };
    auto number = [&](int n) { return Numbers::Val(field(n)); };
    auto flag = [&](int n) { return field(n) == QLatin1String("1"); };

    const QByteArray name = parts.isEmpty() ? QByteArray() : parts[0];
    NameLayer = version > 3.5 ? TextEncoding::FromUtf8Kept(name) : TextEncoding::FromMacRoman(name);
    Scale = number(2);
    // The field of the first of three flags in a row: 4, 5, 6 from version 2 on, but 6, 7, 8 in
    // older lines, whose colour is not read.
    int s = 4;
    if (version >= 2) {
      Couleur = Numbers::ToInt64(number(3));
    } else {
      Couleur = 255;
      s = 6;
    }
    Fl_Actif = flag(s);
    Fl_Visible = flag(s + 1);
    Fl_Color = flag(s + 2);
    if (version < 3.1) return true;
    first_object_ = Numbers::ToInt64(number(7));
    nombre_object_ = Numbers::ToInt64(number(8));
    // Checked before anything adds them up.
    const bool sane = first_object_ >= -kMaxListSize && first_object_ <= kMaxListSize + 1 &&
                      nombre_object_ >= -kMaxListSize && nombre_object_ <= kMaxListSize;
    // A first position of kMaxListSize + 1 still passes, as an empty run behind a full list starts
    // there. Both values are reset together, since either one alone would describe a different
    // run.
    if (!sane) {
      first_object_ = 1;
      nombre_object_ = 0;
    }
    Fl_AImprimer = flag(9);
    hexCouleur = parts.size() >= 10 ? TextEncoding::FromUtf8Kept(parts[9]) : QString();
    // An opacity is a percentage whatever the file says.
    if (parts.size() > 10) Trans = std::clamp<std::int64_t>(Numbers::ToInt64(number(11)), 0, 100);
    // Returned only here so that a damaged run does not cost the layer its remaining fields.
    return sane;
  });
}
