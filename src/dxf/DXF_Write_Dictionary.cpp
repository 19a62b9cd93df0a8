// The OBJECTS section and the end of the file: the dictionaries, the plot
// style placeholder, the standard multiline style and three layouts, the
// same in every file but for the paper layout, which is the header's paper.
#include <string_view>

#include "document/WDessinState.h"
#include "dxf/DXF_Export.h"

namespace DXF_Module {

namespace {

constexpr const char* kObjectsHead = R"(
0 SECTION
2 OBJECTS
0 DICTIONARY
5 C
330 0
100 AcDbDictionary
281 1
3 ACAD_GROUP
350 D
3 ACAD_PLOTSTYLENAME
350 E
3 ACAD_MLINESTYLE
350 17
3 ACAD_PLOTSETTINGS
350 19
3 ACAD_LAYOUT
350 1A
0 DICTIONARY
5 D
102 {ACAD_REACTORS
330 C
102 }
330 C
100 AcDbDictionary
281 1
0 ACDBDICTIONARYWDFLT
5 E
102 {ACAD_REACTORS
330 C
102 }
330 C
100 AcDbDictionary
281 1
3 Normal
350 F
100 AcDbDictionaryWithDefault
340 F
0 DICTIONARY
5 17
102 {ACAD_REACTORS
330 C
102 }
330 C
100 AcDbDictionary
281 1
3 Standard
350 18
0 DICTIONARY
5 19
102 {ACAD_REACTORS
330 C
102 }
330 C
100 AcDbDictionary
281 1
0 DICTIONARY
5 1A
102 {ACAD_REACTORS
330 C
102 }
330 C
100 AcDbDictionary
281 1
3 Presentation1
350 1E
3 Model
350 22
3 Presentation2
350 26
0 ACDBPLACEHOLDER
5 F
102 {ACAD_REACTORS
330 E
102 }
330 E
0 MLINESTYLE
5 18
102 {ACAD_REACTORS
330 17
102 }
330 17
100 AcDbMlineStyle
2 STANDARD
70 0
3 
62 256
51 90.0
52 90.0
71 2
49 0.5
62 256
6 BYLAYER
49 -0.5
62 256
6 BYLAYER
)";

struct DxfLayout {
  const char* handle;
  const char* name;
  const char* flags;
  const char* type;
  const char* scale;
  const char* tab;
  const char* limx;
  const char* limy;
  const char* emin;
  const char* emax;
  const char* record;
};

constexpr DxfLayout kLayouts[] = {
    {"1E", "Presentation1", "688", "5", "16", "1", "420.0", "297.0", "1.000000000000000E+20",
     "-1.000000000000000E+20", "1B"},
    {"22", "Model", "1712", "0", "0", "0", "12.0", "9.0", "0.0", "0.0", "1F"},
    {"26", "Presentation2", "688", "5", "16", "2", "12.0", "9.0", "0.0", "0.0", "23"},
};

void DxfWriteLayout(DXF_Stream& s, const DxfLayout& l, const DXF_Sheet::Export_Sheet& sheet) {
  s.Pair(0, "LAYOUT");
  s.Pair(5, l.handle);
  Write_Pairs(s, R"(
102 {ACAD_REACTORS
330 1A
102 }
330 1A
100 AcDbPlotSettings
1 
2 hpLaserJet1300nPCL6
4 
6 
40 0.0
41 0.0
42 0.0
43 0.0
44 0.0
45 0.0
46 0.0
47 0.0
48 0.0
49 0.0
140 0.0
141 0.0
142 1.0
143 1.0
)");
  s.Pair(70, l.flags);
  s.Pair(72, "0");
  s.Pair(73, "0");
  s.Pair(74, l.type);
  s.Pair(7, "");
  s.Pair(75, l.scale);
  s.Pair(147, "1.0");
  s.Pair(148, "0.0");
  s.Pair(149, "0.0");
  s.Pair(100, "AcDbLayout");
  s.Pair(1, l.name);
  s.Pair(70, "1");
  s.Pair(71, l.tab);
  // The paper layout is the header's paper; where a file of others left
  // a variable of it out, the template's.
  using Paper = FileState::Paper;
  const bool paper = std::string_view(l.handle) == "1E";
  // A corner (codes x and x + 10): the sheet's where it is given, as the
  // header writes it, else the template's texts.
  const auto corner = [&](int bit, int code, double x, double y, double fixedX, double fixedY,
                          const char* textX, const char* textY, const char* otherX,
                          const char* otherY) {
    if (paper && (sheet.paperGiven & bit) != 0) {
      DXF_Write_Sheet_Number(s, code, x, fixedX, textX);
      DXF_Write_Sheet_Number(s, code + 10, y, fixedY, textY);
    } else {
      s.Pair(code, otherX);
      s.Pair(code + 10, otherY);
    }
  };
  corner(Paper::kMin, 10, sheet.paperMinX, sheet.paperMinY, 0, 0, "0.0", "0.0", "0.0", "0.0");
  corner(Paper::kMax, 11, sheet.paperMaxX, sheet.paperMaxY, 420, 297, "420.0", "297.0", l.limx,
         l.limy);
  corner(Paper::kBase, 12, sheet.paperBaseX, sheet.paperBaseY, 0, 0, "0.0", "0.0", "0.0", "0.0");
  s.Pair(32, "0.0");
  for (const int code : {14, 24, 34}) s.Pair(code, l.emin);
  for (const int code : {15, 25, 35}) s.Pair(code, l.emax);
  Write_Pairs(s, R"(
146 0.0
13 0.0
23 0.0
33 0.0
16 1.0
26 0.0
36 0.0
17 0.0
27 1.0
37 0.0
76 0
)");
  s.Pair(330, l.record);
}

}  // namespace

void DXF_Write_Dictionary(DXF_Stream& stream, const DXF_Sheet::Export_Sheet& sheet) {
  Write_Pairs(stream, kObjectsHead);
  for (const DxfLayout& l : kLayouts) DxfWriteLayout(stream, l, sheet);
  stream.Pair(0, "ENDSEC");
  stream.Pair(0, "EOF");
}

}  // namespace DXF_Module
