#include "dxf/DXF_Entity.h"

#include <cmath>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Dessin.h"
#include "platform/Numbers.h"

namespace DXF_Module {

namespace {

// The DXF line-type names that draw solid, and the one that means "as the
// layer": an entity that names it explicitly is read as if it named none.
// Nearly every entity asks it of its layer's name: an ASCII name is compared
// byte by byte (Unicode folding gives ASCII letters their ASCII case), any
// other one through Qt.
bool Is_Continuous(const QString& name) {
  static constexpr char kName[] = "CONTINUOUS";
  constexpr qsizetype kLength = sizeof(kName) - 1;
  if (name.size() != kLength) return false;
  const QChar* c = name.constData();
  bool ascii = true;
  bool same = true;
  for (qsizetype i = 0; i < kLength; ++i) {
    const char16_t u = c[i].unicode();
    if (u >= 0x80) ascii = false;
    const char16_t upper = u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - 32) : u;
    if (upper != static_cast<char16_t>(kName[i])) same = false;
  }
  if (ascii) return same;
  return name.compare(QLatin1String(kName), Qt::CaseInsensitive) == 0;
}
bool Is_By_Layer(QByteArrayView name) {
  return name.size() == 7 && qstrnicmp(name.data(), 7, "BYLAYER", 7) == 0;
}

}  // namespace

double Width_Of_Lineweight(double lineweight) {
  const double r = static_cast<double>(Numbers::RoundToInt64(lineweight * Module1::rex / 1000));
  const double width = r / 100;
  return width > 0 && std::isfinite(width) ? width : 0.01;
}

double Text_Turn(double rotation) {
  if (!std::isfinite(rotation)) return 0;
  const double turn = std::remainder(-rotation, 360.0);
  return turn == -180 ? 180 : turn;
}

EntityCommon::EntityCommon(bool block) : block_(block), colour_(block ? 256 : 7) {}

std::int64_t EntityCommon::Layer() const {
  if (layerGiven_ || block_) return layer_;
  return Find_Num_Layer(QByteArrayView("0"));
}

bool EntityCommon::Take(const PairReader& in) {
  switch (in.LVariant1) {
    case 6:
      lineType_ = in.LVariant2.toByteArray();
      lineTypeGiven_ = !Is_By_Layer(in.LVariant2);
      return true;
    case 8:
      layer_ = block_ ? Find_Block_Layer(in.LVariant2) : Find_Num_Layer(in.LVariant2);
      layerGiven_ = true;
      return true;
    case 62: {
      const std::int64_t n = in.Int();
      // 256 is "by layer": the layer's colour, as when no colour is given.
      // A block keeps it, and 0 ("by block"), for its insertion to resolve.
      if (n == 256 && !block_) {
        colourGiven_ = false;
        colour_ = 7;
      } else {
        colour_ = block_ && (n == 256 || n == 0) ? n : Couleur_PCToMac(n);
        colourGiven_ = true;
      }
      return true;
    }
    case 420: trueColour_ = in.Int() & 0xFFFFFF; return true;
    case 230: return true;
    case 370: width_ = Width_Of_Lineweight(in.Num()); return true;
    case 48: return !block_;
    case 60:
      if (block_) return false;
      if (in.Int() == 1) Fl_Entitie_Visible = false;
      return true;
    case 67:
      if (block_) return false;
      if (in.Int() == 1) paperSpace_ = true;
      return true;
    default: return false;
  }
}

bool EntityCommon::Accepted(QByteArrayView kind) const {
  const bool space = paperSpace_ ? Fl_paper_space : Fl_model_space;
  if (!space || !Fl_Entitie_Visible) return false;
  if (Layer() >= 0) return true;
  Count_On_Undefined_Layer(kind);
  return false;
}

namespace {

// The white an export gives white lines and fills, so that others print
// them white, is this program's white.
std::int64_t EntityTrueColour(std::int64_t rgb) { return rgb == Paper_White ? 0xFFFFFF : rgb; }

}  // namespace

std::int64_t EntityCommon::Colour(const WDessin* d) const {
  // In a block a true colour stays its text, which each copy looks up in
  // the table: as a table index it could read as "by block" (white is the
  // table's 0) or "by layer" (256).
  if (trueColour_ >= 0 && block_) return -1;
  if (trueColour_ >= 0)
    return True_Colour_Index(EntityTrueColour(trueColour_), colourGiven_ ? colour_ : -1);
  if (colourGiven_ || block_) return colour_;
  const std::int64_t layer = Layer();
  if (!d || layer < 0 || layer > d->drawing.Tab_Layers.LastIndex()) return 7;
  return d->drawing.Tab_Layers[layer]->Couleur;
}

QString EntityCommon::Hex(const WDessin* d) const {
  QString hex;
  if (trueColour_ >= 0 && block_)
    return Module1::ColourText(QColor::fromRgb(static_cast<QRgb>(EntityTrueColour(trueColour_))));
  if (trueColour_ >= 0) {
    True_Colour_Index(EntityTrueColour(trueColour_), colourGiven_ ? colour_ : -1, &hex);
    return hex;
  }
  if (colourGiven_ || block_) return hex;
  const std::int64_t layer = Layer();
  if (!d || layer < 0 || layer > d->drawing.Tab_Layers.LastIndex()) return hex;
  const ::Layer& l = *d->drawing.Tab_Layers[layer];
  return l.Couleur < 0 ? l.hexCouleur : hex;
}

void EntityCommon::Colour_Block_Object(Objet_Dessin& obj) const {
  obj.CLine = Colour(nullptr);
  obj.hexColorLine = Hex(nullptr);
}

void EntityCommon::Finish(Objet_Dessin& obj, Dash dash) const {
  const std::int64_t layer = Layer();
  obj.Num_Layer = layer;
  if (dash == Dash::None) return;
  QString name = lineTypeGiven_ ? Name_Text(lineType_) : QString();
  if (!lineTypeGiven_) {
    // A block's entity without its own line type stays solid.
    if (block_ || dash == Dash::Named) return;
    name = layer >= 0 && layer < TabLType_Layer.size() ? TabLType_Layer[layer]
                                                       : QStringLiteral("CONTINUOUS");
  }
  if (name.isEmpty() || Is_Continuous(name)) return;
  const std::int64_t i = Find_LType(name);
  if (i < 0) return;
  const TPointille& pattern = *LPointille[i];
  if (block_) {
    obj.isPointille = true;
    obj.SPointille = Ref<TPointille>::make();
    obj.SPointille->Affecte(pattern.valeurs.vec());
  } else {
    obj.APointille(true, pattern.valeurs.vec());
  }
}

}  // namespace DXF_Module
