// The arrow head's record in undo snapshots.
#include "core/TArrow.h"
#include "core/UndoStreams.h"

// Only the order inside each list matters, since every list has its own cursor on reading. A head
// with Type 3 and Nombre 2 adds 3 then 2 to the integers, four doubles and one boolean.
void TArrow::Enregistre_Undo(UndoStreams& data) {
  Guarded("TArrow:Enregistre_Undo", [&] {
    data.UD_TabInteger.Append(Type);
    data.UD_TabDouble.Append(Angle);
    data.UD_TabDouble.Append(Longueur1);
    data.UD_TabDouble.Append(Longueur2);
    data.UD_TabInteger.Append(Nombre);
    data.UD_TabDouble.Append(Delta);
    data.UD_TabBoolean.Append(fl_rempli);
  });
}

void TArrow::Lit_Undo(UndoStreams& data, std::int64_t kind, std::int64_t& iDoub, std::int64_t& iInt,
                      std::int64_t& iBool) {
  Guarded("TArrow:Lit_Undo", [&] {
    // Each cursor moves only once its value has been read.
    auto readDouble = [&] {
      const double v = data.Source().DoubleAt(iDoub);
      ++iDoub;
      return v;
    };
    auto readInteger = [&] {
      const std::int64_t v = data.Source().IntegerAt(iInt);
      ++iInt;
      return v;
    };
    // Taken from the argument because the integer cursor already stands past the kind, on Nombre.
    Type = kind;
    Angle = readDouble();
    Longueur1 = readDouble();
    Longueur2 = readDouble();
    Nombre = readInteger();
    Delta = readDouble();
    fl_rempli = data.Source().BooleanAt(iBool);
    ++iBool;
  });
}

void TArrow::WriteUndoHead(UndoStreams& data, const Ref<TArrow>& head) {
  if (!head || head->Type <= 0)
    data.UD_TabInteger.Append(0);
  else
    head->Enregistre_Undo(data);
}

Ref<TArrow> TArrow::ReadUndoHead(UndoStreams& data) {
  const std::int64_t kind = data.ReadInteger();
  // The writer's single 0 ends the record here, so no double or boolean is consumed.
  if (kind <= 0) return Ref<TArrow>();
  Ref<TArrow> head = Ref<TArrow>::make();
  // The stream's own cursors go in by reference, leaving data at the next record.
  head->Lit_Undo(data, kind, data.i_doub, data.i_int, data.i_bool);
  return head;
}
