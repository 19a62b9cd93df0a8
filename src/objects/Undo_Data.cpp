#include "objects/Undo_Data.h"

#include <cstring>
#include <vector>

#include "core/RecordKind.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Objet_Dessin.h"
#include "objects/Undo_Streams.h"
#include "platform/Memory.h"
#include "platform/Picture.h"

void Undo_Data::Init_Compteurs() { i_int = i_doub = i_bool = i_str = i_pict = 0; }

UndoRecordStart Undo_Data::Written_End() const {
  return {UD_TabInteger.Count(), UD_TabDouble.Count(), UD_TabBoolean.Count(),
          UD_TabString.Count(), UD_TabPicture.Count()};
}

UndoRecordStart Undo_Data::Cursors() const { return {i_int, i_doub, i_bool, i_str, i_pict}; }

namespace {

// The values [from, to) of two streams, compared with same; false when
// either range is not inside its stream or they differ in length.
template <class T, class Same>
bool SameRange(const std::vector<T>& a, std::int64_t aFrom, std::int64_t aTo,
               const std::vector<T>& b, std::int64_t bFrom, std::int64_t bTo, Same same) {
  const auto aSize = static_cast<std::int64_t>(a.size());
  const auto bSize = static_cast<std::int64_t>(b.size());
  if (aFrom < 0 || aFrom > aTo || aTo > aSize || bFrom < 0 || bFrom > bTo || bTo > bSize)
    return false;
  if (aTo - aFrom != bTo - bFrom) return false;
  for (std::int64_t k = 0; k < aTo - aFrom; ++k)
    if (!same(a[static_cast<std::size_t>(aFrom + k)], b[static_cast<std::size_t>(bFrom + k)]))
      return false;
  return true;
}

}  // namespace

bool Undo_Data::Same_Record(const Undo_Data& a, const UndoRecordStart& aFrom,
                            const UndoRecordStart& aTo, const Undo_Data& b,
                            const UndoRecordStart& bFrom, const UndoRecordStart& bTo) {
  const auto equal = [](const auto& x, const auto& y) { return x == y; };
  // -0 and 0 draw alike but are not the same value; a NaN is itself.
  const auto sameBits = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  const auto sameFlag = [](UndoFlag x, UndoFlag y) { return x.value == y.value; };
  const auto sameText = [](const QString& x, const QString& y) {
    return x.isNull() == y.isNull() && x == y;
  };
  const auto samePicture = [](const Ref<Picture>& x, const Ref<Picture>& y) {
    return x.get() == y.get();
  };
  return SameRange(a.UD_TabInteger.vec(), aFrom.ints, aTo.ints, b.UD_TabInteger.vec(), bFrom.ints,
                   bTo.ints, equal) &&
         SameRange(a.UD_TabDouble.vec(), aFrom.doubles, aTo.doubles, b.UD_TabDouble.vec(),
                   bFrom.doubles, bTo.doubles, sameBits) &&
         SameRange(a.UD_TabBoolean.vec(), aFrom.booleans, aTo.booleans, b.UD_TabBoolean.vec(),
                   bFrom.booleans, bTo.booleans, sameFlag) &&
         SameRange(a.UD_TabString.vec(), aFrom.strings, aTo.strings, b.UD_TabString.vec(),
                   bFrom.strings, bTo.strings, sameText) &&
         SameRange(a.UD_TabPicture.vec(), aFrom.pictures, aTo.pictures, b.UD_TabPicture.vec(),
                   bFrom.pictures, bTo.pictures, samePicture);
}

Ref<Objet_Dessin> Undo_Data::Extract_Object() {
  const std::int64_t code = ReadInteger();
  Ref<Objet_Dessin> object;
  switch (code) {
    case RecordKind::Line: object = Lit_Line(); break;
    case RecordKind::Rect:
    case RecordKind::Oval:
    case RecordKind::RoundRect: object = Lit_Box(code); break;
    case RecordKind::Text: object = Lit_String(); break;
    case RecordKind::Picture: object = Lit_Picture(); break;
    case RecordKind::Polygon:
    case RecordKind::Spline:
    case RecordKind::Bezier: object = Lit_PointList(code); break;
    case RecordKind::Arc: object = Lit_Arc(); break;
    case RecordKind::Texture: object = Lit_Texture(); break;
    case RecordKind::ComposedLine: object = Lit_ComposedLine(); break;
    default:
      // No writer makes such a record: the snapshot cannot be read further.
      throw TypeMismatchException();
  }
  Lit_Bloc_Commun(*object);
  return object;
}

namespace {

// The streams of the last snapshot dropped, emptied, waiting for the next
// snapshot. Undo and redo each take a snapshot and drop one, and a new
// change drops the redo history: without this, at 100 000 objects every
// snapshot would be written into pages the allocator has just given back
// to the system (its streams are far above the size it keeps), each page
// faulting again, while a small drawing's streams are reused warm. Only
// streams the next snapshot fills almost whole are taken; any other spare
// is released then, so no more than one dropped snapshot is ever kept.
constexpr std::size_t kSpareBytes = std::size_t{1} << 20;

template <class T>
std::vector<T>& SpareStream() {
  thread_local std::vector<T> spare;
  return spare;
}

template <class T>
void KeepSpareStream(std::vector<T>& v) {
  if (v.capacity() * sizeof(T) < kSpareBytes) return;
  v.clear();
  SpareStream<T>() = std::move(v);
}

// Room for records at the model's values per record, a little more for the
// drawing's growth; without a model, what a typical record of the mixed
// kinds takes.
//
// A snapshot is written into memory the process has never touched (the
// history keeps every earlier one), and the first write to each page costs
// a fault: at 100 000 objects some 4 500 of them, more than the writing
// itself. Room sized from a model is nearly all written, so it is taken
// from the spare when that fits, or else mapped in one request; a guess
// without a model may be far off and is left to fault page by page, so
// that no unused room is ever made resident.
//
// modelValues is how many values the model's modelRecords records hold in
// this stream; modelRecords is 0 without a model.
template <class T>
void ReserveUndoStream(std::vector<T>& v, double records, double modelValues, double modelRecords,
                       double perRecord) {
  std::vector<T> spare = std::move(SpareStream<T>());
  SpareStream<T>().clear();
  const bool fromModel = modelRecords > 0;
  const double values =
      fromModel ? modelValues / modelRecords * records * 1.02 : perRecord * records;
  const std::size_t room = static_cast<std::size_t>(values) + 64;
  if (fromModel && v.empty() && spare.capacity() >= room && spare.capacity() - room <= room / 32) {
    v = std::move(spare);
    return;
  }
  v.reserve(room);
  if (fromModel) Memory::PrefaultForWriting(v.data(), v.capacity() * sizeof(T));
}

template <class T>
void FitUndoStream(std::vector<T>& v) {
  if (v.capacity() - v.size() > v.size() / 16 + 64) v.shrink_to_fit();
}

}  // namespace

Undo_Data::~Undo_Data() {
  KeepSpareStream(UD_TabInteger.vec());
  KeepSpareStream(UD_TabDouble.vec());
  KeepSpareStream(UD_TabBoolean.vec());
  KeepSpareStream(UD_TabString.vec());
  KeepSpareStream(UD_TabPicture.vec());
}

void Undo_Data::Reserve_Streams(std::int64_t records, const Undo_Data* model) {
  if (records <= 0) return;
  const double n = static_cast<double>(records);
  const double m = model ? static_cast<double>(model->UD_Dim_Liste) + 1 : 0;
  const auto size = [&](auto UndoStreams::*stream) {
    return model ? static_cast<double>((model->*stream).vec().size()) : 0.0;
  };
  ReserveUndoStream(UD_TabInteger.vec(), n, size(&Undo_Data::UD_TabInteger), m, 8);
  ReserveUndoStream(UD_TabDouble.vec(), n, size(&Undo_Data::UD_TabDouble), m, 10);
  ReserveUndoStream(UD_TabBoolean.vec(), n, size(&Undo_Data::UD_TabBoolean), m, 4);
  ReserveUndoStream(UD_TabString.vec(), n, size(&Undo_Data::UD_TabString), m, 3);
  ReserveUndoStream(UD_TabPicture.vec(), n, size(&Undo_Data::UD_TabPicture), m, 0);
}

void Reserve_Undo_Streams_As_Written(Undo_Data& s, std::int64_t written, std::int64_t records) {
  if (written <= 0 || records <= written) return;
  const double n = static_cast<double>(records);
  const double m = static_cast<double>(written);
  // The written part is its own model; the spare, if any, is not taken, as
  // the streams are no longer empty.
  const auto reserve = [&](auto& v) {
    ReserveUndoStream(v, n, static_cast<double>(v.size()), m, 0);
  };
  reserve(s.UD_TabInteger.vec());
  reserve(s.UD_TabDouble.vec());
  reserve(s.UD_TabBoolean.vec());
  reserve(s.UD_TabString.vec());
  reserve(s.UD_TabPicture.vec());
}

void Undo_Data::Fit_Streams() {
  FitUndoStream(UD_TabInteger.vec());
  FitUndoStream(UD_TabDouble.vec());
  FitUndoStream(UD_TabBoolean.vec());
  FitUndoStream(UD_TabString.vec());
  FitUndoStream(UD_TabPicture.vec());
}

void Undo_Data::Write_Trait(const Objet_Dessin& o) {
  UD_TabDouble.Append(o.Ep_Trait);
  UD_TabDouble.Append(o.Ech_Obj);
  UD_TabInteger.Append(o.CLine);
  UD_TabInteger.Append(o.TrLine);
}

void Undo_Data::Lit_Trait(Objet_Dessin& o) {
  o.Ep_Trait = ReadDouble();
  o.Ech_Obj = ReadDouble();
  o.CLine = ReadInteger();
  o.TrLine = ReadInteger();
}

void Undo_Data::Write_Fond(const Objet_Dessin& o) {
  UD_TabInteger.Append(o.CFond);
  UD_TabInteger.Append(o.TrFond);
  UD_TabBoolean.Append(o.isRempli);
}

void Undo_Data::Lit_Fond(Objet_Dessin& o) {
  o.CFond = ReadInteger();
  o.TrFond = ReadInteger();
  o.isRempli = ReadBoolean();
}

void Undo_Data::Write_Points(DoubleView x, DoubleView y) {
  const long n = x.LastIndex();
  UD_TabInteger.Append(n);
  for (long i = 0; i <= n; ++i) {
    UD_TabDouble.Append(x[i]);
    UD_TabDouble.Append(y[i]);
  }
}

namespace {

template <class Coords>
void ReadPoints(Undo_Data& data, Coords& x, Coords& y) {
  const std::int64_t n = data.ReadInteger();
  // The count comes from a snapshot: one that the double stream cannot
  // hold is no count any writer made.
  if (n < -1 || n >= data.UD_TabDouble.Count()) throw OutOfBoundsException();
  x.Redim(static_cast<long>(n));
  y.Redim(static_cast<long>(n));
  for (long i = 0; i <= n; ++i) {
    x[i] = data.ReadDouble();
    y[i] = data.ReadDouble();
  }
}

}  // namespace

void Undo_Data::Lit_Points(CheckedArray<double>& x, CheckedArray<double>& y) {
  ReadPoints(*this, x, y);
}

void Undo_Data::Lit_Points(SmallDoubleArray<2>& x, SmallDoubleArray<2>& y) {
  ReadPoints(*this, x, y);
}

void Undo_Data::Write_Corners(const Objet_Dessin& o, long last) {
  for (long i = 0; i <= last; ++i) {
    UD_TabDouble.Append(o.LPointsX[i]);
    UD_TabDouble.Append(o.LPointsY[i]);
  }
}

void Undo_Data::Lit_Corners(Objet_Dessin& o, long last) {
  for (long i = 0; i <= last; ++i) {
    o.LPointsX[i] = ReadDouble();
    o.LPointsY[i] = ReadDouble();
  }
}

void Undo_Data::Reset_Handle(Objet_Dessin& o) {
  o.isModif = false;
  o.x_modif = -1;
  o.y_modif = -1;
}

void Undo_Data::Lit_Bloc_Commun(Objet_Dessin& o) {
  o.isGrouped = ReadBoolean();
  if (o.isGrouped) {
    const std::int64_t n = ReadInteger();
    for (std::int64_t i = 0; i <= n; ++i) o.Num_Group.Append(ReadInteger());
  }
  o.Num_Layer = ReadInteger();
  o.isLocked = ReadBoolean();
  o.Min_Max();
  o.hexColorBack = ReadString();
  o.hexColorLine = ReadString();
  const std::int64_t k = ReadInteger();
  if (k == 0) {
    o.mType_Hatch = nullptr;
    o.mType_Texture = nullptr;
    return;
  }
  o.ep_Hatch = ReadDouble();
  o.textureScale = ReadDouble();
  if (k == 1) {
    auto h = Ref<THachure>::make();
    h->Angle1 = ReadDouble();
    h->Space1 = ReadDouble();
    h->Space2 = ReadDouble();
    h->Angle2 = ReadDouble();
    h->Space3 = ReadDouble();
    h->Space4 = ReadDouble();
    o.mType_Hatch = h;
    return;
  }
  auto t = Ref<TTexture>::make();
  t->PasdeduplicationX = ReadDouble();
  t->PasdeduplicationY = ReadDouble();
  const std::int64_t m = ReadInteger();
  for (std::int64_t i = 0; i <= m; ++i) {
    TLine s(0, 0, 0, 0);
    s.Pt1X = ReadDouble();
    s.Pt1Y = ReadDouble();
    s.Pt2X = ReadDouble();
    s.Pt2Y = ReadDouble();
    t->TabLines.Append(s);
  }
  o.mType_Texture = t;
}

void Undo_Data::Lit_Pointille(Objet_Dessin& o) {
  o.isPointille = ReadBoolean();
  if (!o.isPointille) return;
  auto pattern = Ref<TPointille>::make();
  o.SPointille = pattern;
  pattern->Lit_Undo(ReadString());
}
