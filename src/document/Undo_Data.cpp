/*
 * Plays a snapshot's values back from five tables, one each for integers, doubles, booleans,
 * strings and pictures, each with its own cursor. The values carry no field names, so they must be
 * read in the order they were stored: one read too many or too few shifts every later value of
 * that type. Init_Compteurs sends the cursors back to the start, and the Lit_ methods fill an
 * object from wherever the cursors then stand.
 */
#include "document/Undo_Data.h"

#include "objects/Objet_Dessin.h"
#include "objects/THachure.h"
#include "objects/TPointille.h"
#include "platform/Picture.h"

void Undo_Data::Init_Compteurs() { i_int = i_doub = i_bool = i_str = i_pict = 0; }

// Each read takes the value first and moves the cursor only once it has it,
// so a read past the end leaves the cursor where it was.
std::int64_t Undo_Data::ReadInteger() {
  const std::int64_t value = UD_TabInteger[static_cast<long>(i_int)];
  ++i_int;
  return value;
}

double Undo_Data::ReadDouble() {
  const double value = UD_TabDouble[static_cast<long>(i_doub)];
  ++i_doub;
  return value;
}

bool Undo_Data::ReadBoolean() {
  const bool value = UD_TabBoolean[static_cast<long>(i_bool)];
  ++i_bool;
  return value;
}

QString Undo_Data::ReadString() {
  QString value = UD_TabString[static_cast<long>(i_str)];
  ++i_str;
  return value;
}

Ref<Picture> Undo_Data::ReadPicture() {
  Ref<Picture> value = UD_TabPicture[static_cast<long>(i_pict)];
  ++i_pict;
  return value;
}

void Undo_Data::Lit_Bloc_Commun(Objet_Dessin& o) {
  o.isGrouped = ReadBoolean();
  if (o.isGrouped) {
    const std::int64_t n = ReadInteger();
    // The stored number is the last index, not the count: 2 reads three group numbers, -1 reads
    // none.
    for (std::int64_t i = 0; i <= n; ++i) o.Num_Group.Append(ReadInteger());
  }
  o.Num_Layer = ReadInteger();
  o.isLocked = ReadBoolean();
  o.Min_Max();
  o.hexColorBack = ReadString();
  o.hexColorLine = ReadString();
  const std::int64_t k = ReadInteger();
  // 0 means neither pattern and nothing more to read, 1 a hatch, anything else a texture.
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
  // Again a last index: 1 reads two segments, eight doubles in all.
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
  // An undashed object takes no string, so the string cursor must not move here.
  if (!o.isPointille) return;
  auto pattern = Ref<TPointille>::make();
  o.SPointille = pattern;
  pattern->Lit_Undo(ReadString());
}
