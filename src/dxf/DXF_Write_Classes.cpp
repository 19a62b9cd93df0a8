// The CLASSES section, and the start of TABLES with its viewport table: a
// fixed template but for the viewport record's handle.
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"

namespace DXF_Module {

// Each line is a group code, one blank and the value, which may itself hold blanks: "3 AutoCAD
// 2000" gives 3 and "AutoCAD 2000". Trimming removes the line breaks at both ends of a raw string,
// which would otherwise be lines without a blank. An empty value still needs its blank after the
// code.
void Write_Pairs(DXF_Stream& stream, const char* pairs) {
  for (const QByteArray& line : QByteArray(pairs).trimmed().split('\n')) {
    const qsizetype blank = line.indexOf(' ');
    stream.Pair(line.first(blank).toInt(), line.sliced(blank + 1));
  }
}

namespace {

constexpr const char* kClassesHead = R"(
0 SECTION
2 CLASSES
0 CLASS
1 ACDBDICTIONARYWDFLT
2 AcDbDictionaryWithDefault
3 AutoCAD 2000
90 0
280 0
281 0
0 CLASS
1 ACDBPLACEHOLDER
2 AcDbPlaceHolder
3 AutoCAD 2000
90 0
280 0
281 0
0 CLASS
1 LAYOUT
2 AcDbLayout
3 AutoCAD 2000
90 0
280 0
281 0
0 ENDSEC
0 SECTION
2 TABLES
0 TABLE
2 VPORT
5 8
330 0
100 AcDbSymbolTable
70 1
0 VPORT
)";

constexpr const char* kViewport = R"(
330 8
100 AcDbSymbolTableRecord
100 AcDbViewportTableRecord
2 *Active
70 0
10 0.0
20 0.0
11 1.0
21 1.0
12 291.2356746765249
22 148.5
13 0.0
23 0.0
14 10.0
24 10.0
15 10.0
25 10.0
16 0.0
26 0.0
36 1.0
17 0.0
27 0.0
37 0.0
40 297.0
41 1.961182994454713
42 50.0
43 0.0
44 0.0
50 0.0
51 0.0
71 0
72 100
73 1
74 3
75 0
76 0
77 0
78 0
281 0
65 1
110 0.0
120 0.0
130 0.0
111 1.0
121 0.0
131 0.0
112 0.0
122 1.0
132 0.0
79 0
146 0.0
0 ENDTAB
)";

}  // namespace

void DXF_Write_Classes(DXF_Stream& stream) {
  Write_Pairs(stream, kClassesHead);
  // The handle belongs between the record's "0 VPORT", which ends the first template, and its
  // owner, which begins the second.
  stream.Hex(5, Hex_Handle + 1);
  Write_Pairs(stream, kViewport);
}

}  // namespace DXF_Module
