// The TABLES section after the viewport table: line types, layers, the text
// style, the empty VIEW and UCS tables, the applications, the dimension
// style and the block records. Also the two tables of one export that the
// later sections read: the layers' written names and the texture blocks.
#include <QtCore/QHash>
#include <QtCore/QSet>

#include "core/Data_Prefs.h"
#include "core/TPointille.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Sheet.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Texture.h"
#include "platform/TextEncoding.h"
#include "platform/WorkCount.h"

namespace DXF_Module {

void Prepare_Layer_Names(const WDessin& window);
void Collect_Texture_Blocks(const WDessin& window);

bool Layer_Exported(const WDessin& window, std::int64_t index) {
  if (index < 0 || index > window.drawing.Tab_Layers.LastIndex()) return false;
  return Fl_AllLayers || window.drawing.Tab_Layers[index]->Fl_Visible;
}

namespace {

// The characters of a table name DXF readers take from R2000 on; the
// written name is counted, each escape its characters.
constexpr qsizetype kDxfNameLength = 255;

// A name whose bytes kept from a file (not UTF-8) are the characters the
// file's code page ($DWGCODEPAGE, cp1252) gives them, as this program's
// reader takes them back, rather than U+FFFD.
QString In_Code_Page(const QString& name) {
  if (!TextEncoding::HasKeptBytes(name)) return name;
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      out += c;
      out += name[++i];
    } else if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
      const char byte = static_cast<char>(c.unicode() - 0xDC00);
      out += TextEncoding::FromCp1252(QByteArrayView(&byte, 1));
    } else {
      out += c;
    }
  }
  return out;
}

// The name cut where its written form would pass room characters (never
// inside a character), a blank at the cut's end made "-" as VerifNomLayer
// makes it; cut tells whether it was.
QString Fit_Name_Length(const QString& name, qsizetype room, bool* cut = nullptr) {
  qsizetype used = 0;
  for (qsizetype i = 0; i < name.size();) {
    const bool pair =
        name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
    // One byte in cp1252, else its escapes "\U+XXXX".
    const qsizetype length = In_Cp1252(name[i]) ? 1 : pair ? 14 : 7;
    if (used + length > room) {
      if (cut) *cut = true;
      QString left = name.left(i);
      if (left.endsWith(QLatin1Char(' '))) left[left.size() - 1] = QLatin1Char('-');
      return left;
    }
    used += length;
    i += pair ? 2 : 1;
  }
  return name;
}

}  // namespace

// Every exported layer gets a name no other exported layer has, letter
// case ignored, within the length DXF readers take; "0" goes to the first
// layer of that name, or to the default layer record when none is exported.
void Prepare_Layer_Names(const WDessin& window) {
  State& s = g_state;
  const long count = window.drawing.Tab_Layers.Count();
  s.Layer_Names.assign(static_cast<std::size_t>(count), QByteArray());
  s.Layer_Names_Cut = 0;
  QSet<QString> used{QStringLiteral("0")};
  std::vector<QString> fitted(static_cast<std::size_t>(count));
  bool zeroTaken = false;
  for (long i = 0; i < count; ++i) {
    if (!Layer_Exported(window, i)) continue;
    // Told apart as they are written.
    bool cut = false;
    fitted[i] = Fit_Name_Length(
        VerifNomLayer(In_Code_Page(window.drawing.Tab_Layers[i]->NameLayer)), kDxfNameLength, &cut);
    if (cut) ++s.Layer_Names_Cut;
    if (!zeroTaken && fitted[i] == QLatin1String("0")) {
      s.Layer_Names[i] = "0";
      zeroTaken = true;
    }
  }
  // The suffix each name (folded) tries next: the smallest free one is never
  // below the one it last took, since names are only ever added, so many
  // layers of one name do not try every suffix taken before theirs.
  QHash<QString, int> nextSuffix;
  for (long i = 0; i < count; ++i) {
    if (!Layer_Exported(window, i) || !s.Layer_Names[i].isEmpty()) continue;
    QString name = fitted[i];
    const QString base = name.toCaseFolded();
    WorkCount::Add(1);  // each name tried
    if (used.contains(base)) {
      int k = nextSuffix.value(base, 2);
      for (;; ++k) {
        const QString suffix = QLatin1Char('_') + QString::number(k);
        name = Fit_Name_Length(fitted[i], kDxfNameLength - suffix.size()) + suffix;
        WorkCount::Add(1);
        if (!used.contains(name.toCaseFolded())) break;
      }
      nextSuffix.insert(base, k + 1);
    }
    used.insert(name.toCaseFolded());
    // Characters cp1252 lacks are written as the texts write them, which
    // readers decode in names too.
    s.Layer_Names[i] = Text_Bytes(name);
  }
}

void Collect_Texture_Blocks(const WDessin& window) {
  State& s = g_state;
  s.Texture_Blocks.clear();
  std::int64_t n = 0;
  for (std::int64_t i = 1; i <= window.Dim_Liste; ++i) {
    const Ref<Objet_Dessin>& o = window.Liste_Objet[i];
    if (!o || !Layer_Exported(window, o->Num_Layer)) continue;
    if (o.as<Objet_Texture>() || o->FillStrokes()) s.Texture_Blocks.insert(o.get(), ++n);
  }
}

std::int64_t Texture_Block(const Objet_Dessin* object) {
  return g_state.Texture_Blocks.value(object, 0);
}

namespace {

void DxfTableHead(DXF_Stream& s, const char* table, const char* handle, std::int64_t count) {
  s.Pair(0, "TABLE");
  s.Pair(2, table);
  s.Pair(5, handle);
  s.Pair(330, "0");
  s.Pair(100, "AcDbSymbolTable");
  s.Int(70, count);
}

void DxfRecordHead(DXF_Stream& s, const char* type, const QByteArray& handle, const char* owner,
                   const char* marker) {
  s.Pair(0, type);
  s.Pair(5, handle);
  s.Pair(330, owner);
  s.Pair(100, "AcDbSymbolTableRecord");
  s.Pair(100, marker);
}

QByteArray DxfCounted() { return Handle_Text(++Hex_Handle); }

void DxfLineTypes(DXF_Stream& s, bool withDashes) {
  DxfTableHead(s, "LTYPE", "5", Nb_Pointille + 2);
  struct Fixed {
    const char* name;
    const char* handle;
    const char* description;
  };
  for (const Fixed& f : {Fixed{"ByBlock", "14", ""}, Fixed{"ByLayer", "15", ""},
                         Fixed{"CONTINUOUS", "16", "Solid line"}}) {
    DxfRecordHead(s, "LTYPE", f.handle, "5", "AcDbLinetypeTableRecord");
    s.Pair(2, f.name);
    s.Pair(70, "0");
    s.Pair(3, f.description);
    s.Pair(72, "65");
    s.Pair(73, "0");
    s.Pair(40, "0");
  }
  if (withDashes) {
    for (std::int64_t l = 0; l <= Nb_Pointille; ++l) {
      const std::vector<double> elements = Dxf_Dash_Elements(*LPointille[l]);
      double length = 0;
      for (const double e : elements) length += e;
      DxfRecordHead(s, "LTYPE", DxfCounted(), "5", "AcDbLinetypeTableRecord");
      s.Pair(2, Dxf_Line_Type_Name(l));
      s.Pair(70, "0");
      s.Pair(3, "");
      s.Pair(72, "65");
      s.Int(73, static_cast<std::int64_t>(elements.size()));
      s.Number(40, length * Coef_Ech);
      for (std::size_t j = 0; j < elements.size(); ++j) {
        s.Number(49, (j % 2 == 0 ? elements[j] : -elements[j]) * Coef_Ech);
        s.Pair(74, "0");
      }
    }
  }
  s.Pair(0, "ENDTAB");
}

void DxfLayers(DXF_Stream& s, const WDessin* window) {
  std::int64_t n = 0;
  if (window) {
    if (Fl_AllLayers) {
      n = window->drawing.Tab_Layers.LastIndex();
    } else {
      for (const Ref<Layer>& l : window->drawing.Tab_Layers)
        if (l->Fl_Visible) ++n;
    }
  }
  DxfTableHead(s, "LAYER", "2", n + 1);
  if (window) {
    const State& st = g_state;
    bool zeroWritten = false;
    for (const QByteArray& name : st.Layer_Names)
      if (name == "0") zeroWritten = true;
    if (!zeroWritten) {
      DxfRecordHead(s, "LAYER", "10", "2", "AcDbLayerTableRecord");
      Write_Pairs(s, "2 0\n70 0\n62 7\n6 CONTINUOUS\n370 -3\n390 F");
    }
    // Last layer first: a reader that puts each record before the ones
    // read, as this program's does, gets the drawing's order back.
    for (long i = window->drawing.Tab_Layers.LastIndex(); i >= 0; --i) {
      if (!Layer_Exported(*window, i)) continue;
      const Layer& l = *window->drawing.Tab_Layers[i];
      DxfRecordHead(s, "LAYER", DxfCounted(), "2", "AcDbLayerTableRecord");
      s.Pair(2, st.Layer_Names[i]);
      s.Pair(70, "0");
      // A hidden layer is off: its colour is negative. The colour itself
      // follows where the number shows another.
      const DxfColourGroups colour = Dxf_Colour_Groups(l.Couleur, l.hexCouleur);
      s.Int(62, l.Fl_Visible ? colour.number : -colour.number);
      DXF_Write_True_Colour(s, colour);
      Write_Pairs(s, "6 CONTINUOUS\n370 -3\n390 F");
    }
  }
  s.Pair(0, "ENDTAB");
}

constexpr const char* kStyleToDimStyle = R"(
0 TABLE
2 STYLE
5 3
330 0
100 AcDbSymbolTable
70 1
0 STYLE
5 11
330 3
100 AcDbSymbolTableRecord
100 AcDbTextStyleTableRecord
2 Standard
70 0
40 0.0
41 1.0
50 0.0
71 0
42 2.5
3 txt
4 
0 ENDTAB
0 TABLE
2 VIEW
5 6
330 0
100 AcDbSymbolTable
70 0
0 ENDTAB
0 TABLE
2 UCS
5 7
330 0
100 AcDbSymbolTable
70 0
0 ENDTAB
0 TABLE
2 APPID
5 9
330 0
100 AcDbSymbolTable
70 1
0 APPID
5 12
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD
70 0
0 APPID
5 13
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 KLT_VRM
70 0
0 ENDTAB
0 TABLE
2 DIMSTYLE
5 A
330 0
100 AcDbSymbolTable
70 1
100 AcDbDimStyleTable
0 DIMSTYLE
105 27
330 A
100 AcDbSymbolTableRecord
100 AcDbDimStyleTableRecord
2 ISO-25
70 0
)";

// The rest of the dimension style after its overall scale.
constexpr const char* kDimStyleSizes = R"(
41 2.5
42 0.625
43 3.75
44 1.25
73 0
74 0
77 1
78 8
140 2.5
141 2.5
143 0.03937007874016
147 0.625
171 3
172 1
271 2
272 2
274 3
278 44
283 0
284 8
340 11
0 ENDTAB
)";

}  // namespace

void DXF_Write_Tables(DXF_Stream& stream, WDessin* window) {
  const std::int64_t savedPatterns = Nb_Pointille;
  if (window) {
    Prepare_Layer_Names(*window);
    Collect_Texture_Blocks(*window);
  } else {
    Nb_Pointille = 0;
  }
  Hex_Handle = 42;
  DxfLineTypes(stream, window != nullptr);
  DxfLayers(stream, window);
  Write_Pairs(stream, kStyleToDimStyle);
  // The style's sizes are the sheet's: its overall scale makes them the
  // coordinates' unit, as the header's $DIMSCALE does.
  const double millimetre = window
                                ? DXF_Sheet::Sheet_Of(Export_Scale(*window), window->file.File_Unit,
                                                      window->file.File_Insunits)
                                      .millimetre
                                : 1;
  if (millimetre == 1)
    stream.Pair(40, "1.0");
  else
    stream.Number(40, millimetre);
  Write_Pairs(stream, kDimStyleSizes);

  nbBlock_texture = window ? g_state.Texture_Blocks.size() : 0;
  DxfTableHead(stream, "BLOCK_RECORD", "1", nbBlock_texture + 1);
  struct Fixed {
    const char* name;
    const char* handle;
    const char* layout;
  };
  for (const Fixed& f : {Fixed{"*Model_Space", "1F", "22"}, Fixed{"*Paper_Space", "1B", "1E"},
                         Fixed{"*Paper_Space0", "23", "26"}}) {
    DxfRecordHead(stream, "BLOCK_RECORD", f.handle, "1", "AcDbBlockTableRecord");
    stream.Pair(2, f.name);
    stream.Pair(340, f.layout);
  }
  if (window) {
    Hex_Handle_Blocks = Hex_Handle;
    for (std::int64_t k = 1; k <= nbBlock_texture; ++k) {
      DxfRecordHead(stream, "BLOCK_RECORD", DxfCounted(), "1", "AcDbBlockTableRecord");
      stream.Pair(2, "Texture" + QByteArray::number(k));
      stream.Pair(340, "0");
    }
  }
  stream.Pair(0, "ENDTAB");
  stream.Pair(0, "ENDSEC");
  Nb_Pointille = savedPatterns;
}

}  // namespace DXF_Module
