// The HEADER section: a fixed set of 197 variables, of which only the
// extents, the limits, the handle seed, the unit, the paper and the sizes
// of texts and dimensions on the drawing's sheet depend on the file; and the comment
// before it that says which version wrote the file, at what scale.
#include <QtCore/QList>

#include "document/WDessinState.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Sheet.h"

namespace DXF_Module {

namespace {

// One row per line: the variables, separated by commas, then "|" and the
// value pairs of each, separated by ";", each as its code, a blank and the
// value (nothing after the blank: an empty value). "@" rows are computed.
constexpr const char* kHeaderRows = R"(
$ACADVER|1 AC1015
$ACADMAINTVER|70 6
$DWGCODEPAGE|3 ANSI_1252
$INSBASE|10 0.0;20 0.0;30 0.0
$EXTMIN|@EXTMIN
$EXTMAX|@EXTMAX
$LIMMIN|10 0;20 0
$LIMMAX|@LIMMAX
$ORTHOMODE|70 0
$REGENMODE,$FILLMODE|70 1
$QTEXTMODE|70 0
$MIRRTEXT|70 1
$LTSCALE|40 1.0
$ATTMODE|70 1
$TEXTSIZE|@TEXTSIZE
$TRACEWID|40 1.0
$TEXTSTYLE|7 STANDARD
$CLAYER|8 0
$CELTYPE|6 ByLayer
$CECOLOR|62 256
$CELTSCALE|40 1.0
$DISPSILH|70 0
$DIMSCALE|@DIMSCALE
$DIMASZ|40 2.5
$DIMEXO|40 0.625
$DIMDLI|40 3.75
$DIMRND,$DIMDLE|40 0.0
$DIMEXE|40 1.25
$DIMTP,$DIMTM|40 0.0
$DIMTXT,$DIMCEN|40 2.5
$DIMTSZ|40 0.0
$DIMTOL,$DIMLIM,$DIMTIH,$DIMTOH,$DIMSE1,$DIMSE2|70 0
$DIMTAD|70 1
$DIMZIN|70 8
$DIMBLK|1 
$DIMASO,$DIMSHO|70 1
$DIMPOST,$DIMAPOST|1 
$DIMALT|70 0
$DIMALTD|70 3
$DIMALTF|40 0.03937007874016
$DIMLFAC|40 1.0
$DIMTOFL|70 1
$DIMTVP|40 0.0
$DIMTIX,$DIMSOXD,$DIMSAH|70 0
$DIMBLK1,$DIMBLK2|1 
$DIMSTYLE|2 ISO-25
$DIMCLRD,$DIMCLRE,$DIMCLRT|70 0
$DIMTFAC|40 1.0
$DIMGAP|40 0.625
$DIMJUST,$DIMSD1,$DIMSD2,$DIMTOLJ|70 0
$DIMTZIN|70 8
$DIMALTZ,$DIMALTTZ,$DIMUPT|70 0
$DIMDEC,$DIMTDEC,$DIMALTU|70 2
$DIMALTTD|70 3
$DIMTXSTY|7 Standard
$DIMAUNIT,$DIMADEC|70 0
$DIMALTRND|40 0.0
$DIMAZIN|70 0
$DIMDSEP|70 44
$DIMATFIT|70 3
$DIMFRAC|70 0
$DIMLDRBLK|1 
$DIMLUNIT|70 2
$DIMLWD,$DIMLWE|70 -2
$DIMTMOVE|70 0
$LUNITS|70 2
$LUPREC|70 4
$SKETCHINC|40 1.0
$FILLETRAD|40 10.0
$AUNITS,$AUPREC|70 0
$MENU|1 .
$ELEVATION,$PELEVATION,$THICKNESS|40 0.0
$LIMCHECK|70 0
$CHAMFERA,$CHAMFERB|40 10.0
$CHAMFERC|40 20.0
$CHAMFERD|40 0.0
$SKPOLY|70 0
$TDCREATE,$TDUCREATE,$TDUPDATE,$TDUUPDATE,$TDINDWG,$TDUSRTIMER|40 0.0
$USRTIMER|70 1
$ANGBASE|50 0.0
$ANGDIR,$PDMODE|70 0
$PDSIZE,$PLINEWID|40 0.0
$SPLFRAME|70 0
$SPLINETYPE|70 6
$SPLINESEGS|70 8
$HANDSEED|@HANDSEED
$SURFTAB1,$SURFTAB2,$SURFTYPE,$SURFU,$SURFV|70 6
$UCSBASE,$UCSNAME|2 
$UCSORG|10 0.0;20 0.0;30 0.0
$UCSXDIR|10 1.0;20 0.0;30 0.0
$UCSYDIR|10 0.0;20 1.0;30 0.0
$UCSORTHOREF|2 
$UCSORTHOVIEW|70 0
$UCSORGTOP,$UCSORGBOTTOM,$UCSORGLEFT,$UCSORGRIGHT,$UCSORGFRONT,$UCSORGBACK|10 0.0;20 0.0;30 0.0
$PUCSBASE,$PUCSNAME|2 
$PUCSORG|10 0.0;20 0.0;30 0.0
$PUCSXDIR|10 1.0;20 0.0;30 0.0
$PUCSYDIR|10 0.0;20 1.0;30 0.0
$PUCSORTHOREF|2 
$PUCSORTHOVIEW|70 0
$PUCSORGTOP,$PUCSORGBOTTOM,$PUCSORGLEFT,$PUCSORGRIGHT,$PUCSORGFRONT,$PUCSORGBACK|10 0.0;20 0.0;30 0.0
$USERI1,$USERI2,$USERI3,$USERI4,$USERI5|70 0
$USERR1,$USERR2,$USERR3,$USERR4,$USERR5|40 0.0
$WORLDVIEW|70 1
$SHADEDGE|70 3
$SHADEDIF|70 70
$TILEMODE|70 1
$MAXACTVP|70 64
$PINSBASE|@PINSBASE
$PLIMCHECK|70 0
$PEXTMIN|10 1.0000000000000000E+020;20 1.0000000000000000E+020;30 1.0000000000000000E+020
$PEXTMAX|10 -1.0000000000000000E+020;20 -1.0000000000000000E+020;30 -1.0000000000000000E+020
$PLIMMIN|@PLIMMIN
$PLIMMAX|@PLIMMAX
$UNITMODE|70 0
$VISRETAIN|70 1
$PLINEGEN|70 0
$PSLTSCALE|70 1
$TREEDEPTH|70 3020
$CMLSTYLE|2 Standard
$CMLJUST|70 0
$CMLSCALE|40 20.0
$PROXYGRAPHICS,$MEASUREMENT|70 1
$CELWEIGHT|370 -1
$ENDCAPS,$JOINSTYLE|280 0
$LWDISPLAY|290 1
$INSUNITS|@INSUNITS
$HYPERLINKBASE,$STYLESHEET|1 
$XEDIT|290 1
$CEPSNTYPE|380 0
$PSTYLEMODE,$EXTNAMES|290 1
$PSVPSCALE|@PSVPSCALE
$OLESTARTUP|290 0
)";

// Whether a row of the paper is written: each one the sheet gives.
bool DxfPaperWritten(const QByteArray& values, int given) {
  using Paper = FileState::Paper;
  if (values == "@PLIMMIN") return (given & Paper::kMin) != 0;
  if (values == "@PLIMMAX") return (given & Paper::kMax) != 0;
  if (values == "@PSVPSCALE") return (given & Paper::kScale) != 0;
  if (values == "@PINSBASE") return (given & Paper::kBase) != 0;
  return true;
}

}  // namespace

void DXF_Write_Sheet_Number(DXF_Stream& stream, int code, double value, double fixed,
                            const char* text) {
  if (value == fixed)
    stream.Pair(code, text);
  else
    stream.Number(code, value);
}

void DXF_Write_Mark(DXF_Stream& stream, double scale, const DXF_Sheet::Export_Sheet& sheet) {
  // A comment: others' readers pass over it, and an earlier version's file
  // has none, which is how the import tells the two apart. A sheet in a
  // unit the mark cannot name goes without.
  if (sheet.markUnits == 0) return;
  stream.Pair(999, DXF_Sheet::Mark(scale, sheet.markUnits));
}

void DXF_Write_Header(DXF_Stream& stream, double first, double second,
                      const DXF_Sheet::Export_Sheet& sheet) {
  stream.Pair(0, "SECTION");
  stream.Pair(2, "HEADER");
  const QList<QByteArray> rows = QByteArray(kHeaderRows).trimmed().split('\n');
  for (const QByteArray& row : rows) {
    const qsizetype bar = row.indexOf('|');
    const QByteArray names = row.first(bar);
    const QByteArray values = row.sliced(bar + 1);
    for (const QByteArray& name : names.split(',')) {
      // A file of others that named no unit is written back naming none.
      if (values == "@INSUNITS" && sheet.insunits < 0) continue;
      // So is one that left a variable of its paper out.
      if (!DxfPaperWritten(values, sheet.paperGiven)) continue;
      stream.Pair(9, name);
      if (values == "@EXTMIN") {
        stream.Number(10, second);
        stream.Number(20, first);
        stream.Pair(30, "-0.00000001");
      } else if (values == "@EXTMAX") {
        stream.Number(10, ExtMaxX_Written);
        stream.Number(20, ExtMaxY_Written);
        stream.Pair(30, "0.00000001");
      } else if (values == "@LIMMAX") {
        stream.Number(10, LargDXF);
        stream.Number(20, HautDXF);
      } else if (values == "@DIMSCALE") {
        // A millimetre of the sheet in file units: the dimension sizes
        // below are the sheet's, as a peer draws a new dimension (2.5 mm
        // texts, 0.125 m at 1:50 in metres).
        if (sheet.millimetre == 1)
          stream.Pair(40, "1.0");
        else
          stream.Number(40, sheet.millimetre);
      } else if (values == "@TEXTSIZE") {
        // A new text's height, 2.5 mm of the sheet.
        if (sheet.textSize == 2.5)
          stream.Pair(40, "2.5");
        else
          stream.Number(40, sheet.textSize);
      } else if (values == "@INSUNITS") {
        // The unit the coordinates are written in.
        stream.Int(70, sheet.insunits);
      } else if (values == "@PLIMMIN") {
        DXF_Write_Sheet_Number(stream, 10, sheet.paperMinX, 0, "0.0");
        DXF_Write_Sheet_Number(stream, 20, sheet.paperMinY, 0, "0.0");
      } else if (values == "@PLIMMAX") {
        DXF_Write_Sheet_Number(stream, 10, sheet.paperMaxX, 420, "420.0");
        DXF_Write_Sheet_Number(stream, 20, sheet.paperMaxY, 297, "297.0");
      } else if (values == "@PINSBASE") {
        DXF_Write_Sheet_Number(stream, 10, sheet.paperBaseX, 0, "0.0");
        DXF_Write_Sheet_Number(stream, 20, sheet.paperBaseY, 0, "0.0");
        stream.Pair(30, "0.0");
      } else if (values == "@PSVPSCALE") {
        // The paper's scale, so that others print the drawing at its size
        // on its sheet. A file of others' 0 goes as "0": the versions before
        // the paper wrote "0.0" whatever the drawing, which the import
        // tells by it.
        DXF_Write_Sheet_Number(stream, 40, sheet.paperScale, 1, "1.0");
      } else if (values == "@HANDSEED") {
        stream.Hex(5, Hex_Handle + 2);
      } else {
        for (const QByteArray& pair : values.split(';')) {
          const qsizetype blank = pair.indexOf(' ');
          stream.Pair(pair.first(blank).toInt(), pair.sliced(blank + 1));
        }
      }
    }
  }
  stream.Pair(0, "ENDSEC");
}

}  // namespace DXF_Module
