// Writing a drawing as a DXF file of the 2000 release (AC1015): the pair
// stream every writer appends to, the driver, the section writers, the
// value conversions and the entity writers. The section writers take only
// a stream (and, for TABLES and BLOCKS, a drawing or none), so that other
// writers of DXF files (the converter's temporary files) call them on their
// own: HEADER, then CLASSES with the start of TABLES, then TABLES.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <vector>

#include "dxf/DXF_Sheet.h"
#include "platform/RuntimeFailure.h"

class QIODevice;
class ScratchFile;
class Objet_Dessin;
class TPointille;
class WDessin;
class WorkStop;

namespace DXF_Module {

// --- The pair stream -------------------------------------------------------------

// The text of a DXF file as it grows: one line per group code and one per
// value, each ended by "\n". Names and texts are written in cp1252, the code
// page the header declares.
class DXF_Stream {
 public:
  // The text not yet set aside in spill.
  QByteArray bytes;
  // A value that is not a finite number was asked for (written as "0").
  bool nonFinite = false;
  // Where the text goes once bytes holds spillBytes or more (at the start
  // of a pair), so that a large file is never held whole: spilled bytes
  // there, then bytes. None: the whole text stays in bytes.
  ScratchFile* spill = nullptr;
  qsizetype spillBytes = qsizetype(4) << 20;
  qint64 spilled = 0;
  // A piece could not be set aside (a full disk): the text is not whole.
  bool spillFailed = false;
  // Whether a piece that cannot be set aside is held instead (the spill is
  // not on the disk the file goes to, which may still have room), and
  // whether that has happened: the rest of the text then stays in bytes.
  bool spillMayStop = false;
  bool spillStopped = false;
  // The most bytes held at once, for the benchmarks and tests.
  qsizetype mostHeld = 0;
  // The export's work when it is shown as long: a step every few megabytes
  // of text; once it is asked to stop, stopped is set and the rest of the
  // text is not made (what is made then is no file).
  WorkStop* work = nullptr;
  bool stopped = false;
  qint64 nextStep = 0;

  // The length of the whole text written so far.
  qint64 Size() const { return spilled + bytes.size(); }
  // The text cut back to its first size bytes (an object taken back).
  void Take_Back(qint64 size);

  void Line(QByteArrayView ascii) {
    bytes.append(ascii);
    bytes.append('\n');
  }
  void Code(int code);
  // A pair whose value is ASCII text as given.
  void Pair(int code, QByteArrayView value) {
    Code(code);
    Line(value);
  }
  // A computed real: the shortest text that reads back the same double,
  // with "." as the decimal point.
  void Number(int code, double value);
  void Int(int code, std::int64_t value);
  // A handle: upper-case hexadecimal digits, no leading zeros.
  void Hex(int code, std::int64_t value);
  // A text value: cp1252, characters outside it as "\U+XXXX".
  void Text(int code, const QString& value);
  // An MTEXT's content, as every DXF reader takes it back whole: its bytes
  // in chunks of up to 250 in group 3 and the rest, shorter, in group 1;
  // no chunk ends inside an escape ("\U+XXXX", "\\", "\P") nor between
  // the two escapes of a surrogate pair, since some readers decode each
  // chunk on its own.
  void Chunked_Text(const QString& value);
};

// Fixed pairs, one a line: the code, a blank, the value (nothing after the
// blank: an empty value).
void Write_Pairs(DXF_Stream& stream, const char* pairs);
// The hexadecimal text of a handle.
QByteArray Handle_Text(std::int64_t value);
// Whether every character of the text has a place in cp1252.
bool In_Cp1252(QChar c);
// A text as a value line: cp1252, other characters as \U+ escapes.
QByteArray Text_Bytes(const QString& value);

// --- The driver and the sections --------------------------------------------------

// Writes the drawing of the window into path, replacing a file of that
// name only once the whole file is written. Fl_AllLayers chooses the
// layers. Failures show their message and leave an existing file as it
// was; false then. The wait cursor stays: the caller sets the cursor again.
// The messages name toldAs where given: the file the user asked for, when
// path is a step on the way to it (the DXF a DWG is converted from).
bool DXF_Write_File(WDessin& window, const QString& path, const QString& toldAs = QString());
// The whole file of the window into one buffer (no file is touched).
QByteArray DXF_Write_Text(WDessin& window);
// The drawing's scale a file of it is written at, which gives the file its
// unit (millimetres at 1:1, metres at any other), its sheet and its mark:
// the window's; but where that is only the active layer's among layers of
// several scales, the same whichever layer is active: 1:1 for a drawing in
// millimetres (the unit the user works in) with a layer at 1:1, else the
// scale most of its layers have (the first's among as many).
double Export_Scale(const WDessin& window);

// The comment an export's file begins with, before its HEADER: this
// version's mark, with the drawing's scale, which the import proposes again.
void DXF_Write_Mark(DXF_Stream& stream, double scale,
                    const DXF_Sheet::Export_Sheet& sheet = DXF_Sheet::Sheet_Of(1));
// The largest corner of the entities of the file being written ($EXTMAX),
// set by the driver.
inline double ExtMaxX_Written = 0;
inline double ExtMaxY_Written = 0;
// The file's x of the drawing's origin, set by the driver: the x of a point
// is XoWritten + x * Coef_Ech, as its y is HautDXF - y * Coef_Ech.
inline double XoWritten = 0;
// Each layer's objects are written at their size in the world, at that
// layer's own scale in the file's unit, whichever layer is active: the
// file units per drawing unit of each layer, by index, set by the driver,
// with the drawing's origin (its file's, in drawing units) and the file
// units per drawing unit at the drawing's scale (Export_Scale), in which
// the line types are measured.
inline std::vector<double> Layer_Coefs;
inline double Frame_Xo = 0;
inline double Frame_Yo = 0;
inline double Frame_Coef = 0;
// The line type scale (48) of the entities being written: their layer's
// file units per drawing unit over the drawing scale's, 1 at that scale.
inline double Line_Type_Scale = 1;
// Sets Coef_Ech, XoWritten, HautDXF and Line_Type_Scale for the objects of
// a layer; the drawing scale's for an index without a frame (-1).
void Use_Layer_Frame(std::int64_t layer);
// HEADER: 898 lines. first is the Y and second the X of $EXTMIN; $EXTMAX
// is ExtMaxX_Written, ExtMaxY_Written; $LIMMAX is LargDXF, HautDXF;
// $HANDSEED is Hex_Handle + 2; $INSUNITS is the unit the coordinates are
// written in (the sheet's), and $DIMSCALE and $TEXTSIZE fit the sheet's
// millimetre in that unit.
void DXF_Write_Header(DXF_Stream& stream, double first, double second,
                      const DXF_Sheet::Export_Sheet& sheet = DXF_Sheet::Sheet_Of(1));
// CLASSES, then the start of TABLES with the VPORT table: 172 lines; the
// viewport record's handle is Hex_Handle + 1.
void DXF_Write_Classes(DXF_Stream& stream);
// The rest of TABLES and its end. Starts the handle counter at 42. Without
// a window only the fixed records are written.
void DXF_Write_Tables(DXF_Stream& stream, WDessin* window);
// BLOCKS: the three fixed blocks and one block of strokes per texture block.
void DXF_Write_Blocks(DXF_Stream& stream, WDessin& window);
// OBJECTS and the end of the file: 572 lines, then "0", "EOF". The paper
// layout's limits and insertion base are the sheet's paper, as the header
// gives it, so that a reader that takes the header from the layout on its
// save writes the same paper back.
void DXF_Write_Dictionary(DXF_Stream& stream,
                          const DXF_Sheet::Export_Sheet& sheet = DXF_Sheet::Sheet_Of(1));
// A number of the sheet: the template's fixed text where it is that value.
void DXF_Write_Sheet_Number(DXF_Stream& stream, int code, double value, double fixed,
                            const char* text);

// --- Value conversions ---------------------------------------------------------------

// The DXF colour number (1 to 255) of a colour reference, the one that the
// reader (Couleur_PCToMac) takes back to it: table colours 1 to 252 as they
// are, 253 as 255; white (0, 255 or custom) as 255; the other table entries
// and custom colours (negative, hex holding the colour) as the number whose
// colour lies nearest both to what other programs show for it and to what
// the reader takes it back as, so that a second trip changes nothing.
std::int64_t Couleur_MacToPC(std::int64_t colour, const QString& hex = QString());
// The colour groups of an entity or a layer: the number (62; 256 by layer)
// and, where other programs show that number in another colour than the
// drawing's, or this program's reader takes it back as another (255, white
// to others, is its grey 187), the colour itself (420: red, green and blue
// in one number), which readers of 420 show instead; -1 when there is none.
struct DxfColourGroups {
  std::int64_t number = 256;
  std::int64_t trueColour = -1;
  bool ByLayer() const { return number == 256; }
  QByteArray Number() const { return QByteArray::number(number); }
};
// The groups of a colour reference written as itself.
DxfColourGroups Dxf_Colour_Groups(std::int64_t colour, const QString& hex = QString());
// The groups of a fill's colour: white as Paper_White, which other programs
// print white.
DxfColourGroups Dxf_Fill_Colour_Groups(std::int64_t colour, const QString& hex);
// The standard lineweight, in hundredths of a millimetre, at or below a pen
// width.
QByteArray DXF_Epaisseur_Trait(double width);
bool Meme_Pointille(const TPointille& first, const TPointille& second);
// A dash pattern's line type elements as drawn: a dash, a gap, and so on,
// each above 0, from the pattern's complete pairs; empty for one that draws
// a solid line.
std::vector<double> Dxf_Dash_Elements(const TPointille& p);
// The line type name of LPointille[pattern] in this export: a standard name
// where the pattern's shape has one (DASHED, CENTER, DASHDOT...) that other
// programs draw by, "DASHn" otherwise.
const QByteArray& Dxf_Line_Type_Name(std::int64_t pattern);
// A name a DXF table may hold: the characters DXF forbids in names, control
// characters and characters outside cp1252 become "-", and so does a blank
// at the end; an empty name becomes "Layer". Letter case is kept.
QString VerifNomLayer(const QString& name);

// --- Entities --------------------------------------------------------------------

// Whether the objects of a layer go to the file: every layer, or the
// visible ones.
bool Layer_Exported(const WDessin& window, std::int64_t index);
// An entity's layer name, line type ("CONTINUOUS" or the dash table's
// "DASHn") and line colour: by layer (256) where the drawing shows the
// layer's colour, the layer drawn in its colour or the colour the layer's
// own; otherwise the colour's own groups.
const QByteArray& DxfLayerText(std::int64_t layer);
QByteArray DxfLineType(const Objet_Dessin& o);
DxfColourGroups DxfColour(const WDessin& w, std::int64_t layer, std::int64_t colour,
                          const QString& hex);
// The colour groups after a record's 62, where it has one: 420 when given.
void DXF_Write_True_Colour(DXF_Stream& stream, const DxfColourGroups& colour);

// The entities of one object of the drawing; a failure inside one object is
// reported, its records are taken back, and the next object follows.
void DXF_Write_Object(DXF_Stream& stream, WDessin& window, const Ref<Objet_Dessin>& object,
                      std::int64_t index);
// The texture block of an object of the drawing (1 upwards); 0 when it has
// none in this export.
std::int64_t Texture_Block(const Objet_Dessin* object);

}  // namespace DXF_Module
