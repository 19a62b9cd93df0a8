// One whole-document undo snapshot: a header of window values and the five
// typed streams (UndoStreams) into which every object writes its record.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "core/UndoStreams.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"

class Objet_Dessin;
class Picture;

// Where one object record starts in each of the five streams.
struct UndoRecordStart {
  std::int64_t ints = 0, doubles = 0, booleans = 0, strings = 0, pictures = 0;
};

class Undo_Data : public UndoStreams {
 public:
  // Large streams are kept emptied for the next snapshot to write into
  // (Reserve_Streams), one snapshot's worth at most.
  virtual ~Undo_Data();

  // Reads one whole object record at the cursors (its type code first, its
  // base record last) into a new object. A failure (a stream that ends too
  // early, a type code no kind writes) throws, leaving the cursors where it
  // happened; no base record is ever read into a missing object.
  virtual Ref<Objet_Dessin> Extract_Object();
  // Where the next record written or read starts: the streams' ends, or
  // the cursors.
  UndoRecordStart Written_End() const;
  UndoRecordStart Cursors() const;
  // Whether the record of a between starts aFrom and aTo holds the same
  // values as the record of b between bFrom and bTo: doubles bit for bit,
  // texts with their nullness, the very same pictures. Reading either gives
  // the same object.
  static bool Same_Record(const Undo_Data& a, const UndoRecordStart& aFrom,
                          const UndoRecordStart& aTo, const Undo_Data& b,
                          const UndoRecordStart& bFrom, const UndoRecordStart& bTo);
  // Puts every read cursor back to the start; streams and header stay.
  virtual void Init_Compteurs();

  // Room in the streams for a snapshot of the given number of object
  // records, at the values per record of a model snapshot of the same
  // drawing when there is one (successive snapshots differ little), and
  // the release of what the writing left unused: snapshots accumulate in
  // memory, so each keeps little more than it holds.
  void Reserve_Streams(std::int64_t records, const Undo_Data* model);
  void Fit_Streams();

  // Reads the base record that every object record ends with (groups,
  // layer, lock, colour texts, hatch or texture) into a freshly made object,
  // recomputing its bounds after the lock flag, as the writer
  // Objet_Dessin::WriteUndo wrote it.
  void Lit_Bloc_Commun(Objet_Dessin& object);
  // Reads the dash-pattern block (Objet_Dessin::WriteUndo_Pointille) into
  // the object: its isPointille, and when true a new pattern from the line.
  void Lit_Pointille(Objet_Dessin& object);

  // Values several kinds share, written and read the same way by each:
  // Ep_Trait and Ech_Obj (doubles) with CLine and TrLine (integers); CFond
  // and TrFond (integers) with isRempli (boolean); a point list as its last
  // index (integers) and the interleaved x, y (doubles).
  void Write_Trait(const Objet_Dessin& object);
  void Lit_Trait(Objet_Dessin& object);
  void Write_Fond(const Objet_Dessin& object);
  void Lit_Fond(Objet_Dessin& object);
  void Write_Points(DoubleView x, DoubleView y);
  void Lit_Points(CheckedArray<double>& x, CheckedArray<double>& y);
  void Lit_Points(SmallDoubleArray<2>& x, SmallDoubleArray<2>& y);
  // A fixed number of defining points, 0 to last, without a count: x then
  // y of each (doubles). The reader overwrites entries the object has.
  void Write_Corners(const Objet_Dessin& object, long last);
  void Lit_Corners(Objet_Dessin& object, long last);
  // What every kind's reader sets alike: no handle is being dragged.
  static void Reset_Handle(Objet_Dessin& object);

  // Header: copies of the drawing window's values.
  std::int64_t UD_Actif_Layer = 0;
  std::int64_t UD_Activ_Layout = 0;
  std::int64_t UD_deltax = 0;
  std::int64_t UD_deltay = 0;
  std::int64_t UD_Dim_Liste = 0;
  double UD_Firstx = 0;
  double UD_Firsty = 0;
  std::int64_t UD_Nb_Groupe = 0;
  double UD_ScaleFactor = 0;

 private:
  // The values of each kind after its type code, up to its base record
  // (defined with the kind's writer, Undo_<Kind>.cpp).
  Ref<Objet_Dessin> Lit_Line();
  Ref<Objet_Dessin> Lit_Box(std::int64_t code);
  Ref<Objet_Dessin> Lit_Arc();
  Ref<Objet_Dessin> Lit_PointList(std::int64_t code);
  Ref<Objet_Dessin> Lit_String();
  Ref<Objet_Dessin> Lit_Picture();
  Ref<Objet_Dessin> Lit_Texture();
  Ref<Objet_Dessin> Lit_ComposedLine();
};
