/*
 * Copies, scales, hit-tests and encodes a styled text box while keeping its measured lines in step
 * with its content. Copying and scaling first change the points or the styled content, then settle
 * fl_doCalcul, and call Min_Max last, which fits the box and measures again where the lines are
 * stale. Lines pass from one text to another only through Take_Layout, together with the content
 * they were measured from, which LaidOutFromContent later compares with mRTFData. Font names and
 * the list of installed families are held once for the whole program.
 */
#include "objects/Objet_String.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QFontDatabase>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <typeinfo>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/RTFData.h"

void Objet_String::Constructor(const Ref<Objet_Dessin>& source) {
  Guarded("Objet_String:Constructor", [&] {
    Objet_4Poignees::Constructor(source);
    const Ref<Objet_String> s = source.as<Objet_String>();
    // A source of another kind gives only what the base class copies; the text fields stay as they
    // were.
    if (!s) return;
    mFont = s->mFont;
    Font_As_Named = s->Font_As_Named;
    Option1 = s->Option1;
    Option2 = s->Option2;
    Texte = s->Texte;
    // The copy keeps the source's styling run by run, not only its base
    // attributes.
    mRTFData = s->mRTFData;
    // Stale unless proved otherwise: Take_Layout below overwrites the flag with the source's
    // cleared one, and Min_Max then measures nothing.
    fl_doCalcul = true;
    // Lines measured from this very content hold for the copy, wherever it
    // goes and however wide its box: only a change of the content or of its
    // fonts lays a text out again. A source whose lines are stale, or were
    // measured from other content, leaves the copy to measure its own.
    if (s->LaidOutFromContent()) Take_Layout(*s);
    Min_Max();
  });
}

// The flag alone is not enough, since mRTFData may have been replaced without setting it. The
// sizes are compared first, so that contents of different length are told apart without reading
// them.
bool Objet_String::LaidOutFromContent() const {
  return !fl_doCalcul && !mTabPara.empty() && !laidOutRTF_.isNull() &&
         laidOutRTF_.size() == mRTFData.size() && laidOutRTF_ == mRTFData;
}

// Lines, flag and laidOutRTF_ must travel together: lines without the content they came from would
// fail LaidOutFromContent and be measured again.
void Objet_String::Take_Layout(const Objet_String& s) {
  textArray = s.textArray;
  mTabPara = s.mTabPara;
  lmini = s.lmini;
  fl_doCalcul = s.fl_doCalcul;
  laidOutRTF_ = s.laidOutRTF_;
  laidOutRuns_ = s.laidOutRuns_;
  inkSize_ = s.inkSize_;
  inkLineChars_ = s.inkLineChars_;
}

bool Objet_String::Take_Layout_Of(const Objet_Dessin& other) {
  // Texts only, asked by their type alone: most objects an undo reads take
  // the places of lines, and a cast would walk the kinds of each.
  if (typeid(other) != typeid(Objet_String) || &other == this) return false;
  // The exact type was checked above, so the static cast holds.
  const auto* s = static_cast<const Objet_String*>(&other);
  if (!s->LaidOutFromContent() || !(s->laidOutRTF_ == mRTFData)) return false;
  Take_Layout(*s);
  return true;
}

Ref<Objet_String> Objet_String::Laid_Out_Copy(const Ref<Objet_String>& source) {
  const Ref<Objet_String> copy = Make<Objet_String>();
  Guarded("Objet_String:Laid_Out_Copy", [&] {
    const Objet_String& s = *source;
    // The qualified call copies the base part only; the text's own Constructor would compare
    // contents and fit the box an extra time.
    copy->Objet_4Poignees::Constructor(source);
    copy->mFont = s.mFont;
    copy->Font_As_Named = s.Font_As_Named;
    copy->Option1 = s.Option1;
    copy->Option2 = s.Option2;
    copy->Texte = s.Texte;
    copy->mRTFData = s.mRTFData;
    // The lines measured from that content, and what refitting the box and
    // bounding the ink need of them: the box is fitted again from them alone.
    copy->Take_Layout(s);
    copy->Min_Max();
  });
  return copy;
}

// The result has the installed family's own spelling, not the caller's. The list is filled at the
// first call and not refreshed afterwards.
QString Objet_String::Installed_Font(const QString& name, bool& installed) {
  static bool listed = false;
  static QHash<QString, QString> byLower;
  if (!listed) {
    listed = true;
    for (const QString& f : QFontDatabase::families()) {
      const QString lower = f.toLower();
      // Of families differing only in letter case, the first listed is kept.
      if (!byLower.contains(lower)) byLower.insert(lower, f);
    }
  }
  const auto it = byLower.constFind(name.toLower());
  installed = it != byLower.constEnd();
  return installed ? it.value() : QString(Stand_In_Font);
}

void Objet_String::AFont(const QString& fontName) {
  mFont = SharedFontName(fontName);
  Font_As_Named.clear();
}

QString Objet_String::SharedFontName(const QString& name) {
  // Bounded, so that odd input (a new name per text) costs only what it
  // did before.
  constexpr qsizetype kMaxNames = 256;
  static std::mutex lock;
  // Allocated and not deleted, so the set remains usable while other statics are destroyed at
  // exit.
  static QSet<QString>* names = new QSet<QString>;
  if (name.isEmpty()) return name;
  const std::lock_guard<std::mutex> hold(lock);
  const auto found = names->constFind(name);
  if (found != names->cend()) return *found;
  // Once 256 names are held, a new one is returned unshared, which is still correct but costs its
  // own storage.
  if (names->size() >= kMaxNames) return name;
  // Just its characters: the name may have room to spare.
  return *names->insert(QString(name.constData(), name.size()));
}
void Objet_String::AOption1(std::int64_t option) { Option1 = option; }
void Objet_String::AOption2(std::int64_t option) { Option2 = option; }

void Objet_String::Affiche_Attributs() {
  Guarded("Objet_String:Affiche_Attributs", [&] {
    Objet_4Poignees::Affiche_Attributs();
    if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->fl_ObjectWithArrow = false;
  });
  EndAttributeDisplay();
}

bool Objet_String::Clic_On(double x, double y, double tolerance) {
  return Guarded("Objet_String:Clic_on", false, [&] {
    if (!(Min_x - tolerance <= x && x <= Max_x + tolerance && Min_y - tolerance <= y &&
          y <= Max_y + tolerance))
      return false;
    // A level text fills its bounds. A turned one leaves empty corners in them, so its outline
    // decides.
    if (angle == 0) return true;
    std::int64_t edge = -1;
    return Geometrie::Clic_On_Polygon(x, y, LocalPointsX.Checked(), LocalPointsY.Checked(), true,
                                      tolerance, edge, true);
  });
}

bool Objet_String::Clic_OnText(double x, double y) {
  if (!Clic_On(x, y, 0)) return false;
  isSelected = true;
  return true;
}

void Objet_String::Scale(double fx, double fy, bool scaleTexts, bool /*scaleArrows*/) {
  Guarded("Objet_String:Scale", [&] {
    LPointsX[0] = LPointsX[0] * fx;
    LPointsX[1] = LPointsX[1] * fx;
    LPointsY[0] = LPointsY[0] * fy;
    LPointsY[1] = LPointsY[1] * fy;
    if (scaleTexts) {
      // Letters have one size for both directions, hence the mean: factors 2 and 1 enlarge them by
      // 1.5.
      const double f = (fx + fy) / 2;
      Ep_Trait = Ep_Trait * f;
      mRTFData = Module1::DuplicateRTFData(mRTFData, f, 0);
    }
    fl_doCalcul = true;
    Min_Max();
  });
}

void Objet_String::Scale_KeepingLines(double f) {
  Guarded("Objet_String:Scale_KeepingLines", [&] {
    // Asked before w and h are read, because LinesFitBox may itself widen the box and move its
    // bottom edge.
    const bool keepBox = f > 0 && LinesFitBox();
    const double w = LPointsX[1] - LPointsX[0];
    const double h = LPointsY[1] - LPointsY[0];
    Scale(f, f, false, false);
    if (!keepBox) return;
    const double share = Option2 == 1 ? 0.5 : Option2 == 2 ? 1 : 0;
    // With f = 2, a box from 0 to 100 becomes 0 to 200; its width of 100 is then put back at 0 to
    // 100 for left, 50 to 150 for centred and 100 to 200 for right alignment.
    LPointsX[0] += (LPointsX[1] - LPointsX[0] - w) * share;
    LPointsX[1] = LPointsX[0] + w;
    LPointsY[1] = LPointsY[0] + h;
    Min_Max();
  });
}

bool Objet_String::LinesFitBox() {
  Fit_Box();
  // The small margin keeps a rounding difference from counting as a wrapped line.
  return !mTabPara.empty() && WidestParagraph(mTabPara) <= LPointsX[1] - LPointsX[0] + 1e-6;
}

double Objet_String::WidestParagraph(const ParagraphList& paras) {
  double widest = 0;
  for (const mStyledParagraph* p : paras) {
    const long words = p->lg_cumul_mots.Count();
    // The widths are cumulative, so the last entry is the whole paragraph's: 30, 55, 90 gives 90.
    if (words > 0) widest = std::max(widest, p->lg_cumul_mots[words - 1]);
  }
  return widest;
}

// An empty text counts as null too; a tab does not, being none of the three characters passed
// over.
bool Objet_String::Taille_Nulle() {
  for (const QChar c : Texte)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) return false;
  return true;
}

QString Objet_String::Return_Name() { return Translation::dc_Text(); }

QString Objet_String::Convertit(const QString& text) const {
  QString out;
  // Taken by code point, so a surrogate pair gives one question mark, not two.
  for (const char32_t code : text.toUcs4()) {
    if (code == 40 || code == 41) {
      // Three octal digits, padded with zeros: an opening parenthesis, code 40, becomes \050.
      out += QStringLiteral("\\%1").arg(code, 3, 8, QLatin1Char('0'));
    } else if (code == 338) {
      out += QLatin1String("\\200");
    } else if (code == 339) {
      out += QLatin1String("\\201");
    } else if (code == 8364) {
      out += QLatin1String("euro");
    } else if (code >= 127 && code <= 377) {
      out += QStringLiteral("\\%1").arg(code, 3, 8, QLatin1Char('0'));
    } else if (code > 377) {
      out += QLatin1Char('?');
    } else {
      out += QChar(static_cast<char16_t>(code));
    }
  }
  return out;
}

void Objet_String::DessineNew(Graphics*, std::int64_t, std::int64_t, double) const {}

// The codes are sums of 2, 3 and 4, and no two combinations share one: 5 is bold italic, 7 italic
// underlined, 9 all three. Codes such as 0 or 8 mark no style.
void Objet_String::StyleOfOption1(std::int64_t option1, bool& bold, bool& italic, bool& underline) {
  bold = option1 == 2 || option1 == 5 || option1 == 6 || option1 == 9;
  italic = option1 == 3 || option1 == 5 || option1 == 7 || option1 == 9;
  underline = option1 == 4 || option1 == 6 || option1 == 7 || option1 == 9;
}

std::int64_t Objet_String::Option1OfStyle(bool bold, bool italic, bool underline) {
  return (bold ? 2 : 0) + (italic ? 3 : 0) + (underline ? 4 : 0);
}

std::int64_t Objet_String::Option2OfAlignment(std::int64_t alignment) {
  switch (alignment) {
    case 2: return 1;
    case 3: return 2;
    default: return 0;
  }
}

// Undoes Option2OfAlignment for codes 0 to 2. An unknown code gives 0, not the 1 that stands for
// left.
std::int64_t Objet_String::AlignmentOfOption2(std::int64_t option2) {
  switch (option2) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}
