// What the move and copy command and the circular copies share: reading
// the prompt's counts, lengths and angles, the bound on the number of
// copies, and a series of duplications made off the list and placed in it
// once, so that a thousand copies cost one pass over the list, not one each.
#pragma once

#include <QtCore/QString>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "document/WDessin_GroupMap.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace CopySeries {

// More copies than this in one operation would hold the program for long
// and may exhaust its memory: the operation beeps, says why and changes
// nothing. So would copies holding more points than kMaxCopiedPoints (a
// hundred copies of an outline of ten million points).
inline constexpr std::int64_t kMaxCopies = 100000;
inline constexpr double kMaxCopiedPoints = 20000000;

// The points a copy of the object holds: its outline's, or its strokes'.
inline double PointsOf(const Objet_Dessin& o) {
  double points = double(o.LPointsX.Count());
  if (const auto* strokes = dynamic_cast<const Objet_Texture*>(&o))
    points += double(strokes->Tabx.Count());
  return points;
}

// A count: the leading number of the text as typed numbers are read,
// truncated toward zero ("2*3" is 2, "-0,5" is 0), 0 when the text does not
// begin with one (the prompt refused one that could be read two ways).
inline std::int64_t Count(const QString& text) {
  return Numbers::ToInt64(Numbers::ValTyped(text).value_or(0));
}

// Whether `copies` copies of each of the sources stay within the bounds;
// otherwise beeps and says why. The product is checked for overflow.
inline bool WithinBound(std::int64_t copies, const std::vector<Ref<Objet_Dessin>>& sources) {
  const auto objects = static_cast<std::int64_t>(sources.size());
  std::int64_t total = 0;
  if (copies <= 0 || objects <= 0) return true;
  auto refuse = [](const QString& text, double count, double bound) {
    Services::instance().Beep();
    Services::instance().ShowMessage(text.arg(Numbers::CountOf(count), Numbers::CountOf(bound)));
    return false;
  };
  if (__builtin_mul_overflow(copies, objects, &total) || total > kMaxCopies)
    return refuse(Translation::dc_TooManyCopies(), double(copies) * double(objects),
                  double(kMaxCopies));
  double points = 0;
  for (const Ref<Objet_Dessin>& o : sources) points += PointsOf(*o);
  if (!(double(copies) * points <= kMaxCopiedPoints))
    return refuse(Translation::dc_TooManyCopiedPoints(), double(copies) * points, kMaxCopiedPoints);
  return true;
}

// Lengths typed in the drawing's unit at a scale, in drawing units.
class Lengths {
 public:
  Lengths(const Data_Prefs& p, double scale) : unit_(Numbers::ToInt64(p.unite)) {
    Module1::Calcul_Coef_Ech_LUnite(coef_, factor_, p.unite, scale, true);
  }
  // Nothing, after a beep, for a text without a finite value ("1/0", or a
  // number too large for a double, which the expression would read as 0).
  std::optional<double> Read(const QString& text) const {
    if (HasHugeNumber(text)) {
      Services::instance().Beep();
      return std::nullopt;
    }
    return Module1::Evalue_Str_Finite(0, text, coef_, factor_, 0, unit_);
  }

  // Whether a number written in the text is beyond the range of a double.
  static bool HasHugeNumber(const QString& text) {
    const std::string t = Numbers::FromTyped(text).value_or(QString()).toStdString();
    for (std::size_t k = 0; k < t.size();) {
      const bool digit = t[k] >= '0' && t[k] <= '9';
      const bool start =
          digit || (t[k] == '.' && k + 1 < t.size() && t[k + 1] >= '0' && t[k + 1] <= '9');
      if (!start ||
          (k > 0 && (std::isalnum(static_cast<unsigned char>(t[k - 1])) || t[k - 1] == '.'))) {
        ++k;
        continue;
      }
      double v = 0;
      const auto [end, error] = std::from_chars(t.data() + k, t.data() + t.size(), v);
      if (error == std::errc::result_out_of_range) return true;
      k = end == t.data() + k ? k + 1 : static_cast<std::size_t>(end - t.data());
    }
    return false;
  }

 private:
  double coef_ = 1;
  double factor_ = 1;
  std::int64_t unit_ = 0;
};

// An angle typed in the drawing's angle unit, in radians: the leading
// number of the text as the user writes it (0 when there is none). Nothing,
// after a beep, for a number too large for a double ("1e999") or one that
// could be meant otherwise than it reads ("1,500").
inline std::optional<double> Angle(const QString& text, double angleUnit) {
  const std::optional<QString> typed = Numbers::FromTyped(text);
  if (!typed) {
    Services::instance().Beep();
    return std::nullopt;
  }
  const std::string t = typed->trimmed().toStdString();
  const char* first = t.c_str();
  if (*first == '+') ++first;
  double v = 0;
  const auto [end, error] = std::from_chars(first, t.c_str() + t.size(), v);
  if (error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(v))) {
    Services::instance().Beep();
    return std::nullopt;
  }
  if (error != std::errc()) v = 0;
  (void)end;
  if (angleUnit == 2) return v / 180 * 3.141592653589793;
  if (angleUnit == 3) return v / 200 * 3.141592653589793;
  return v;
}

// The duplications of one operation. Each is made as the drawing's own
// duplication of the selection makes it (copies of the objects of visible
// layers, groups numbered anew), but off the list; Place then appends every
// copy and puts it at the end of its layer's run, in the order made.
class Batch {
 public:
  explicit Batch(WDessin& d) : d_(d) {}

  // The selected objects a duplication copies, in list order: those placed
  // in the run of a visible layer.
  std::vector<Ref<Objet_Dessin>> Sources() const {
    std::vector<Ref<Objet_Dessin>> out;
    out.reserve(static_cast<std::size_t>(d_.NbSelected));
    for (long n = 0; n <= d_.drawing.Tab_Layers.LastIndex(); ++n) {
      const Layer& layer = *d_.drawing.Tab_Layers[n];
      if (!layer.Fl_Visible) continue;
      const std::int64_t end = layer.first_object + layer.nombre_object;
      for (std::int64_t j = layer.first_object; j < end; ++j)
        if (d_.Liste_Objet[j]->isSelected) out.push_back(d_.Liste_Objet[j]);
    }
    return out;
  }

  // One duplication of `from` (in list order); the copies, in that order.
  std::vector<Ref<Objet_Dessin>> Duplicate(const std::vector<Ref<Objet_Dessin>>& from) {
    GroupRenumbering groups(d_.drawing.Nb_groupe);
    std::vector<Ref<Objet_Dessin>> copies(from.size());
    // From the last, as the drawing's duplication hands out group numbers.
    for (std::size_t k = from.size(); k-- > 0;) {
      Ref<Objet_Dessin> copy = Module1::duplicObject(from[k]);
      copy->isSelected = false;
      if (from[k]->isGrouped) groups.Renumber(*from[k], *copy);
      copies[k] = copy;
    }
    d_.drawing.Nb_groupe += groups.Count();
    made_.insert(made_.end(), copies.begin(), copies.end());
    return copies;
  }

  std::size_t Made() const { return made_.size(); }

  // Appends the copies and places them in their layers' runs, once. The
  // objects of `was` that lost their selection mark are redrawn.
  void Place(DocumentEdit& edit, const std::vector<Ref<Objet_Dessin>>& was) {
    if (!made_.empty()) {
      std::vector<Ref<Objet_Dessin>> list = d_.Liste_Objet.vec();
      list.reserve(list.size() + made_.size());
      const std::int64_t first = d_.Dim_Liste + 1;
      for (const Ref<Objet_Dessin>& copy : made_) {
        d_.Adopt_Object(copy);
        list.push_back(copy);
      }
      made_.clear();
      edit.Replace_List(std::move(list));
      d_.Hierarchise_Objets(first);
      edit.Objects_Changed();
    }
    // The selection follows the marks, in list order; the objects that left
    // it come back into the cached picture.
    std::unordered_set<const Objet_Dessin*> left;
    for (const Ref<Objet_Dessin>& o : was)
      if (!o->isSelected) left.insert(o.get());
    edit.Clear_Selection();
    for (std::int64_t j = 1; j <= d_.Dim_Liste; ++j) {
      const Ref<Objet_Dessin>& o = d_.Liste_Objet[j];
      if (o->isSelected)
        edit.Add_Selected(j);
      else if (!left.empty() && left.count(o.get()))
        edit.Deselected(j);
    }
  }

 private:
  WDessin& d_;
  std::vector<Ref<Objet_Dessin>> made_;
};

}  // namespace CopySeries
