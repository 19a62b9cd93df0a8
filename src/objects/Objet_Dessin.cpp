// The base object: copying, group numbers, the base geometry operations and
// the hatch and texture assignments.
#include "objects/Objet_Dessin.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "core/Module1.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Graphics.h"
#include "platform/Services.h"

// --- Making and copying ------------------------------------------------------

void Objet_Dessin::Constructor(const Ref<Objet_Dessin>& source) {
  if (!source) return;
  Guarded("Objet_Dessin:Constructor", [&] {
    const Objet_Dessin& s = *source;
    CFond = s.CFond;
    CLine = s.CLine;
    Ech_Obj = s.Ech_Obj;
    Ep_Trait = s.Ep_Trait;
    hexColorBack = s.hexColorBack;
    hexColorLine = s.hexColorLine;
    isGrouped = s.isGrouped;
    if (isGrouped) {
      for (long i = 0; i <= s.Num_Group.LastIndex(); ++i) Num_Group.Append(s.Num_Group[i]);
    }
    isLocked = false;
    isModif = false;
    if (s.isPointille) {
      isPointille = true;
      SPointille = Ref<TPointille>::make();
      SPointille->Affecte(s.SPointille->valeurs.vec());
    } else {
      isPointille = false;
    }
    isRempli = s.isRempli;
    isSelected = false;
    LPointsX[0] = s.LPointsX[0];
    LPointsY[0] = s.LPointsY[0];
    LPointsX[1] = s.LPointsX[1];
    LPointsY[1] = s.LPointsY[1];
    Max_x = s.Max_x;
    Max_y = s.Max_y;
    Min_x = s.Min_x;
    Min_y = s.Min_y;
    Num_Layer = s.Num_Layer;
    TrFond = s.TrFond;
    TrLine = s.TrLine;
    x_modif = -1;
    y_modif = -1;
    if (s.mType_Hatch() || s.mType_Texture()) {
      // The strokes follow once the kind has copied its own shape (Make).
      if (s.mType_Hatch()) {
        const THachure& h = *s.mType_Hatch();
        AssignHatch(h.Angle1, h.Space1, h.Space2, h.Angle2, h.Space3, h.Space4, s.ep_Hatch());
      } else {
        AssignHatch(0, 0, 0, 0, 0, 0, 0);
      }
      AssignTexture(s.mType_Texture(), s.textureScale(), s.ep_Hatch());
    }
  });
}

std::int64_t Objet_Dessin::LastGroupNumber() const {
  const long last = Num_Group.LastIndex();
  if (last < 0) return -1;
  return Num_Group[last];
}

// --- Operations without base behaviour ---------------------------------------

void Objet_Dessin::AArrow(const Ref<TArrow>&, bool, bool) {}
double Objet_Dessin::Affiche_Donnees(double, std::int64_t, std::int64_t, double, double, bool) {
  return 0;
}
void Objet_Dessin::AFont(const QString&) {}
void Objet_Dessin::AOption1(std::int64_t) {}
void Objet_Dessin::AOption2(std::int64_t) {}
bool Objet_Dessin::Clic_OnText(double, double) { return false; }
bool Objet_Dessin::Clic_On_Poignees(double, double, double) { return false; }
void Objet_Dessin::Dessine_Poignees(Graphics*, std::int64_t, std::int64_t, double) const {}

bool Objet_Dessin::Claims_Handle_Cells(double) const { return false; }

void Objet_Dessin::Claim_Handle_Cells(Graphics&, std::int64_t, std::int64_t, double) const {}

QRectF Objet_Dessin::Handles_Area(const Graphics& g) {
  const double reach = static_cast<double>(Module1::z_dim_handles) + 4;
  return g.VisibleArea().adjusted(-reach, -reach, reach, reach);
}
Geometrie::SnapResult Objet_Dessin::Extremite_Near(double, double, double) { return {}; }
void Objet_Dessin::Fichier_Texte2(QTextStream&) {}
void Objet_Dessin::Highlight(Graphics*, std::int64_t, std::int64_t, double, bool) const {}
bool Objet_Dessin::is_Circle() { return false; }
void Objet_Dessin::Lit_Data_EditPalet(double, double, double, double, bool, double) {}
bool Objet_Dessin::Typed_Within_Reach(double, double, double, double, bool, double) const {
  return true;
}
Geometrie::SnapResult Objet_Dessin::Middle_Near(double, double, double) { return {}; }
void Objet_Dessin::Modifie(double, double, const HandleDrag&) {}
void Objet_Dessin::Modifie_Contraint(double, double, const HandleDrag&) {}
std::int64_t Objet_Dessin::Return_type() const { return 0; }
void Objet_Dessin::Rotate(double, double, double) {}
QString Objet_Dessin::Return_Name() { return QString(); }
QString Objet_Dessin::Return_As_String() { return QString(); }

// --- Measures ------------------------------------------------------------------

double Objet_Dessin::Longueur_Objet(double) {
  return Guarded("Objet_Dessin:Longueur_Objet", 0.0, [] { return -1.0; });
}
double Objet_Dessin::Longueur_Segment(double, std::int64_t) { return 0; }
double Objet_Dessin::Perimetre_Objet(double) {
  return Guarded("Objet_Dessin:Perimetre_Objet", 0.0, [] { return -1.0; });
}
double Objet_Dessin::Surface_Objet(double) {
  return Guarded("Objet_Dessin:Surface_Objet", 0.0, [] { return -1.0; });
}

// --- Moving, aligning, mirroring, scaling --------------------------------------

void Objet_Dessin::Deplace(double dx, double dy) {
  Guarded("Objet_Dessin:Deplace", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    // An arc's other entries hold radii and angles: only its centre moves.
    const long last = dynamic_cast<Objet_Arc*>(this) ? 0 : LPointsX.LastIndex();
    if (LPointsY.LastIndex() >= last) {
      // Straight through the lists, their lengths checked once: a nudge
      // moves millions of points.
      double* xs = LPointsX.data();
      double* ys = LPointsY.data();
      for (long i = 0; i <= last; ++i) {
        xs[i] = xs[i] + dx;
        ys[i] = ys[i] + dy;
      }
    } else {
      for (long i = 0; i <= last; ++i) {
        LPointsX[i] = LPointsX[i] + dx;
        LPointsY[i] = LPointsY[i] + dy;
      }
    }
    Min_Max_Moved(dx, dy);
  });
}

void Objet_Dessin::Min_Max_Moved(double dx, double dy) {
  if (!mObj_Texture()) {
    Min_Max();
    return;
  }
  struct Moving {
    Objet_Dessin& object;
    ~Moving() { object.movingStrokes_ = false; }
  } moving{*this};
  movingStrokes_ = true;
  Min_Max();
  mObj_Texture()->Deplace(dx, dy);
  Set_StrokeBase(Min_x, Min_y, Max_x, Max_y);
}

// Every field written out: hatch, texture, strokes, width, scale, box. Set
// before any dynamic initialization, so that objects made then read them.
constinit const Objet_Dessin::FillFields Objet_Dessin::kSharedFills[2] = {
    {}, {{}, {}, {}, 0, 0, 0, 0, 0, 0, false}};

Objet_Dessin::FillFields& Objet_Dessin::Fill() {
  if (!OwnsFill()) fill_ = new FillFields(*fill_);
  // Owned records are made here, never const.
  return const_cast<FillFields&>(*fill_);
}

// A shared record has no hatch, texture, strokes nor box: writing none into
// it changes nothing.
void Objet_Dessin::Set_mType_Hatch(const Ref<THachure>& hatch) {
  if (OwnsFill() || hatch) Fill().hatch = hatch;
}

void Objet_Dessin::Set_mType_Texture(const Ref<TTexture>& texture) {
  if (OwnsFill() || texture) Fill().texture = texture;
}

void Objet_Dessin::Set_mObj_Texture(const Ref<Objet_Texture>& strokes) {
  if (OwnsFill() || strokes) Fill().strokes = strokes;
}

namespace {
// Bit for bit, so that -0 and every NaN stay as they were written.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void Objet_Dessin::Set_FillValues(double width, double scale) {
  if (!OwnsFill()) {
    for (const FillFields& shared : kSharedFills) {
      if (SameBits(shared.ep_Hatch, width) && SameBits(shared.textureScale, scale)) {
        fill_ = &shared;
        return;
      }
    }
  }
  FillFields& f = Fill();
  f.ep_Hatch = width;
  f.textureScale = scale;
}

void Objet_Dessin::Set_ep_Hatch(double width) { Set_FillValues(width, textureScale()); }

void Objet_Dessin::Set_textureScale(double scale) { Set_FillValues(ep_Hatch(), scale); }

void Objet_Dessin::Set_StrokeBase(double x0, double y0, double x1, double y1) {
  FillFields& f = Fill();
  f.x0 = x0;
  f.y0 = y0;
  f.x1 = x1;
  f.y1 = y1;
  f.hasBase = true;
}

void Objet_Dessin::Mark_StrokeBase() {
  if (fill_->hasBase)
    Fill().x0 = -1;
  else if (mObj_Texture() || mType_Hatch() || mType_Texture())
    Set_StrokeBase(-1, 0, 0, 0);
}

void Objet_Dessin::AlignLeft(double x) { Deplace(x - Min_x, 0); }
void Objet_Dessin::AlignRight(double x) { Deplace(x - Max_x, 0); }
void Objet_Dessin::AlignHcenter(double x) { Deplace(x - (Max_x + Min_x) * 0.5, 0); }
void Objet_Dessin::AlignTop(double y) { Deplace(0, y - Min_y); }
void Objet_Dessin::AlignBottom(double y) { Deplace(0, y - Max_y); }
void Objet_Dessin::AlignVcenter(double y) { Deplace(0, y - (Min_y + Max_y) * 0.5); }

void Objet_Dessin::MirrorH(double x) {
  Guarded("Objet_Dessin:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    LPointsX[0] = 2 * x - LPointsX[0];
    LPointsX[1] = 2 * x - LPointsX[1];
    Min_Max();
  });
}

void Objet_Dessin::MirrorV(double y) {
  Guarded("Objet_Dessin:MirrorV", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    LPointsY[0] = 2 * y - LPointsY[0];
    LPointsY[1] = 2 * y - LPointsY[1];
    Min_Max();
  });
}

void Objet_Dessin::Scale(double fx, double fy, bool, bool) {
  Guarded("Objet_Dessin:Scale", [&] {
    LPointsX[0] = LPointsX[0] * fx;
    LPointsY[0] = LPointsY[0] * fy;
    LPointsX[1] = LPointsX[1] * fx;
    LPointsY[1] = LPointsY[1] * fy;
    Min_Max();
  });
}

void Objet_Dessin::Hit_Bounds(double&, double&, double&, double&) const {}

// --- The drawing the object belongs to ----------------------------------------

namespace {

// The drawings objects belong to, each under a number its objects keep. A
// number is given back when the last object holding it leaves, and only
// then, so an object never finds another drawing under its number: one whose
// drawing is gone finds it gone, as a weak pointer would.
class ObjectDocumentSlots {
 public:
  std::uint32_t Take(const std::weak_ptr<ObjectDocument>& document) {
    if (document.expired()) return 0;
    // A drawing adopts its objects one after another: mostly the last one.
    if (last_ != 0 && SameOwner(entries_[last_].document, document)) {
      ++entries_[last_].holders;
      return last_;
    }
    std::uint32_t slot;
    if (const auto found = slots_.find(document); found != slots_.end()) {
      slot = found->second;
    } else {
      if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
      } else {
        // An object keeps its drawing's number in 19 bits.
        if (entries_.size() >= (std::size_t{1} << 19)) throw std::bad_alloc();
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
      }
      entries_[slot].document = document;
      slots_.emplace(document, slot);
    }
    ++entries_[slot].holders;
    last_ = slot;
    return slot;
  }
  void Release(std::uint32_t slot) {
    if (slot == 0) return;
    Entry& e = entries_[slot];
    if (--e.holders != 0) return;
    slots_.erase(e.document);
    e.document.reset();
    free_.push_back(slot);
    if (last_ == slot) last_ = 0;
  }
  std::shared_ptr<ObjectDocument> Lock(std::uint32_t slot) const {
    return slot == 0 ? nullptr : entries_[slot].document.lock();
  }

 private:
  // The same drawing: the same control block, which an expired pointer
  // still holds, so that no later drawing can share it.
  static bool SameOwner(const std::weak_ptr<ObjectDocument>& a,
                        const std::weak_ptr<ObjectDocument>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }
  struct Entry {
    std::weak_ptr<ObjectDocument> document;
    std::uint64_t holders = 0;
  };
  std::vector<Entry> entries_ = std::vector<Entry>(1);  // 0: no drawing
  std::vector<std::uint32_t> free_;
  std::map<std::weak_ptr<ObjectDocument>, std::uint32_t, std::owner_less<>> slots_;
  std::uint32_t last_ = 0;
};

// Never destroyed: objects may outlive every static.
ObjectDocumentSlots& DocumentSlotTable() {
  static ObjectDocumentSlots* const table = new ObjectDocumentSlots;
  return *table;
}

}  // namespace

std::shared_ptr<ObjectDocument> Objet_Dessin::Document() const {
  if (documentSlot_ == 0) return nullptr;
  return DocumentSlotTable().Lock(documentSlot_);
}

Objet_Dessin::~Objet_Dessin() {
  if (OwnsFill()) delete fill_;
  // An object in no drawing (a working copy) holds no number.
  if (documentSlot_ != 0) DocumentSlotTable().Release(documentSlot_);
}

void Objet_Dessin::SetDocument(const std::weak_ptr<ObjectDocument>& document) {
  ObjectDocumentSlots& table = DocumentSlotTable();
  const std::uint32_t slot = table.Take(document);
  if (documentSlot_ != 0) table.Release(documentSlot_);
  documentSlot_ = slot;
}

void Objet_Dessin::Bounds_Changed() const {
  if (documentSlot_ == 0) return;
  if (const std::shared_ptr<ObjectDocument> d = DocumentSlotTable().Lock(documentSlot_))
    d->ObjectBoundsChanged(*this);
}

void Objet_Dessin::Min_Max() {
  Bounds_Changed();
  Max_x = Min_x = LPointsX[0];
  Max_y = Min_y = LPointsY[0];
  if (LPointsX[1] > Max_x) Max_x = LPointsX[1];
  if (LPointsY[1] > Max_y) Max_y = LPointsY[1];
  if (LPointsX[1] < Min_x) Min_x = LPointsX[1];
  if (LPointsY[1] < Min_y) Min_y = LPointsY[1];
}

// --- Snap and hit tests ----------------------------------------------------------

Geometrie::SnapResult Objet_Dessin::Center_Near(double px, double py, double d2) {
  return Guarded("Objet_Dessin:Center_Near", Geometrie::SnapResult{}, [&] {
    const double cx = (LPointsX[0] + LPointsX[1]) * 0.5;
    const double cy = (LPointsY[0] + LPointsY[1]) * 0.5;
    const double s = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    if (d2 >= s) return Geometrie::SnapResult{true, cx, cy, std::sqrt(s)};
    return Geometrie::SnapResult{};
  });
}

bool Objet_Dessin::Clic_On(double x, double y, double tolerance) {
  return Guarded("Objet_Dessin:Clic_on", false, [&] { return Test_PtInObjet(x, y, tolerance); });
}

bool Objet_Dessin::Test_PtInObjet(double x, double y, double t) {
  if (Min_x - t > x || Min_y - t > y || x > Max_x + t || y > Max_y + t) return false;
  return true;
}

Geometrie::SnapResult Objet_Dessin::SnapTo(double px, double py, double x, double y, double d2) {
  const double s = (px - x) * (px - x) + (py - y) * (py - y);
  // A NaN distance never snaps.
  if (!(s <= d2)) return {};
  return {true, x, y, std::sqrt(s)};
}

bool Objet_Dessin::ObjetADessiner(double left, double top, double right, double bottom) const {
  if (left - 0.001 > Max_x || top - 0.001 > Max_y || Min_x > right + 0.001 ||
      Min_y > bottom + 0.001)
    return false;
  return true;
}

bool Objet_Dessin::Taille_Nulle() {
  return Guarded("Objet_Dessin:Taille_Nulle", false, [&] {
    if (const auto* text = dynamic_cast<Objet_String*>(this)) {
      // A text is empty when it holds only blanks and line ends (either form).
      for (const QChar c : text->Texte) {
        if (c != ' ' && c != '\n' && c != '\r') return false;
      }
      return true;
    }
    return std::abs(Max_x - Min_x) < 1e-5 && std::abs(Max_y - Min_y) < 1e-5;
  });
}

bool Objet_Dessin::is_In_Rect(const Ref<Objet_Dessin>& r) {
  return Guarded("Objet_Dessin:is_In_Rect", false, [&] {
    return Geometrie::Point_In_Rect(Min_x, Min_y, r) && Geometrie::Point_In_Rect(Max_x, Max_y, r);
  });
}

// --- Dash pattern ------------------------------------------------------------------

void Objet_Dessin::APointille(bool dashed, const std::vector<double>& values) {
  if (dynamic_cast<Objet_String*>(this) || dynamic_cast<Objet_Picture*>(this)) {
    isPointille = false;
    return;
  }
  if (dashed) {
    if (!SPointille) SPointille = Ref<TPointille>::make();
    SPointille->Affecte(values);
    isPointille = true;
  } else {
    isPointille = false;
  }
}

// --- Hatch and texture assignment ----------------------------------------------

namespace {
double HatchWidth(double w) { return w > 0.009 ? w : Module1::Epaisseur_Hachure; }
}  // namespace

void Objet_Dessin::AssignHatch(double a1, double s1, double s2, double a2, double s3, double s4,
                               double w) {
  // A hatch draws nothing unless one family has a positive first spacing;
  // the sum of the six values is no test of that (30, 0, 0, -30, 0, 0 sums
  // to 0 while 0, 5, 0, 0, 0, 0 would be a valid hatch with angles that
  // cancel out).
  const bool drawsLines = (std::isfinite(s1) && s1 > 0) || (std::isfinite(s3) && s3 > 0);
  if (!drawsLines) {
    Set_mType_Hatch(nullptr);
  } else {
    if (!mType_Hatch()) Set_mType_Hatch(Ref<THachure>::make());
    mType_Hatch()->Affecte(a1, s1, s2, a2, s3, s4);
  }
  Set_ep_Hatch(HatchWidth(w));
  Set_mType_Texture(nullptr);
  Set_mObj_Texture(nullptr);
  Mark_StrokeBase();
}

void Objet_Dessin::AssignTexture(const Ref<TTexture>& t, double k, double w) {
  Set_mType_Texture(t);
  if (k > 0.1)
    Set_textureScale(k);
  else if (k == 0)
    Set_textureScale(1);
  Set_ep_Hatch(HatchWidth(w));
  if (t) Set_mType_Hatch(nullptr);
  Set_mObj_Texture(nullptr);
  Mark_StrokeBase();
}

void Objet_Dessin::Affecte_Hatch(double a1, double s1, double s2, double a2, double s3, double s4,
                                 double w) {
  AssignHatch(a1, s1, s2, a2, s3, s4, w);
  Stale_FillStrokes();
}

void Objet_Dessin::Affecte_Hatch(const Ref<THachure>& h, double w) {
  const THachure& r = *h;
  Affecte_Hatch(r.Angle1, r.Space1, r.Space2, r.Angle2, r.Space3, r.Space4, w);
}

void Objet_Dessin::Affecte_Texture(const Ref<TTexture>& t, double k, double w) {
  AssignTexture(t, k, w);
  Stale_FillStrokes();
}

void Objet_Dessin::Update_FillStrokes() {
  // Kinds without a fill keep no strokes.
  Set_mObj_Texture(nullptr);
}

const Ref<Objet_Texture>& Objet_Dessin::FillStrokes() const {
  if (fillStrokesStale_) {
    fillStrokesStale_ = false;
    // A cache of the shape, not part of it: every object is made through
    // Make, never as a const object, so building it here is sound.
    if (mType_Hatch() || mType_Texture()) const_cast<Objet_Dessin*>(this)->Update_FillStrokes();
  }
  return mObj_Texture();
}
