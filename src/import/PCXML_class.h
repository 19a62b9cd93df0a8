// The import of drawings stored as XML property lists (".plist") by another
// CAD program: the file parsed into a node tree, its tables filed by ID, a
// new drawing window built from its layers and objects, all inside one
// DocumentEdit. One import at a time: the state below is the module's.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QRectF>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "geometry/Point.h"
#include "import/PCXML_Node.h"
#include "platform/RuntimeFailure.h"

class DocumentEdit;
class THachure;
class TTexture;
class TArrow;
class WDessin;

// A failure that ends the whole import with a message of its own (a limit
// passed, a document whose structure holds no drawing); the object
// dispatcher passes it on instead of skipping the entry.
class PCXML_Failure : public std::runtime_error {
 public:
  explicit PCXML_Failure(const QString& problem)
      : std::runtime_error(problem.toStdString()), problem_(problem) {}
  const QString& Problem() const { return problem_; }

 private:
  QString problem_;
};

// The value a key read gives: empty, a text or a node.
struct PCXML_Value {
  enum class Kind { Empty, Text, Node } kind = Kind::Empty;
  QString text;
  PCXML::Node node;

  bool IsEmpty() const { return kind == Kind::Empty; }
  QString ToText() const { return kind == Kind::Text ? text : QString(); }
  // A text read as a number (0 when none); the empty value and a node 0.
  double ToNumber() const;
  // The node; throws the nil-object failure for a text or the empty value.
  PCXML::Node ToNode() const;
  // The markup of a true element is true, every other text false.
  bool ToBool() const;
};

class PCXML_class {
 public:
  // --- The driver and its tables ----------------------------------------------------
  // Parses the file and imports its drawing into a new drawing window.
  static void Do_Open_PCXML_File(const QString& path);
  // Walks the top-level dict, files the tables and builds the drawing.
  static void LoadPCXML(const PCXML::Document& document);
  static QHash<QString, PCXML::Node> Build_Dictionary(const PCXML::Node& node);

  // --- Value readers ----------------------------------------------------------------
  static PCXML_Value Read_XML_xxxx(const PCXML::Node& node, const QString& key, int kind);
  static Point Read_XML_Pt(const PCXML::Node& node);
  static QRectF Read_XML_Rect(const PCXML::Node& node);
  static QRectF Read_XML_Line(const PCXML::Node& node);
  static QColor Read_XML_Color(const PCXML::Node& node);
  static std::vector<Point> Read_XML_ArrayPts(const PCXML::Node& node);
  static std::vector<double> Read_XML_Dash(const PCXML::Node& node);
  // The text value of a node's first child; throws when it has none.
  static QString TextOf(const PCXML::Node& node);
  // A number read from a file, checked finite and within the range the
  // drawing can hold; throws past it.
  static double Coordinate(double v);
  static double AngleOf(double radians);

  // --- Drawing and layers ---------------------------------------------------------
  static void Build_DocumentLayers(const PCXML::Node& node);
  static void LoadPCDrawing();
  static void LoadPCLayers(WDessin& window);

  // --- Lists, the dispatcher and attributes -------------------------------------------
  static void LoadPCListObjects(const QString& listID, WDessin& window, std::int64_t n);
  static void LoadPCObject(const QString& objectID, WDessin& window, std::int64_t n);
  // The entries that loading the list at that nesting would read, the
  // members of its groups, symbols and pattern fills included, as the
  // loaders walk them (an upper bound: a failing entry still counts).
  static std::int64_t CountListEntries(const QString& listID, int depth);
  static void Forget_Counts();
  static QString LoadPCAttributs(const QString& attributesID, const QString& name,
                                 const QString& fallback, bool& found);
  static Ref<TArrow> Read_XML_End(const PCXML::Node& node);
  // The attribute sets read so far, forgotten with the tables.
  static void Forget_AttributeSets();

  // --- Per-kind loaders -------------------------------------------------------------
  static void LoadPCRtRect(WDessin& window, const PCXML::Node& node);
  static void LoadPCRtOval(WDessin& window, const PCXML::Node& node);
  static void LoadPCArc(WDessin& window, const PCXML::Node& node);
  static void LoadPCPoly(WDessin& window, const PCXML::Node& node);
  static void LoadPCSmooth(WDessin& window, const PCXML::Node& node);
  static void LoadPCBezier(WDessin& window, const PCXML::Node& node);
  static void LoadPCDimLine(WDessin& window, const PCXML::Node& node);
  static void LoadPCDimArc(WDessin& window, const PCXML::Node& node);
  static void LoadPCUserObject(WDessin& window, const PCXML::Node& node);
  static void LoadPCGroupObject(WDessin& window, const PCXML::Node& node);
  static void LoadPCBitsObject(WDessin& window, const PCXML::Node& node);
  static void LoadPCAdvText(WDessin& window, const PCXML::Node& node);
  static void Read_XML_Hatch(const QString& hatchID, WDessin& window);

  // Every member back to its starting value; each import starts so.
  static void Reset_State();

  // --- Module state -------------------------------------------------------------------
  static inline QString fName;
  static inline QStringList documentLayers;
  static inline QHash<QString, PCXML::Node> attributesDict, listsDict, objectsDict, layersDict,
      symbolsDict, hatchesDict, dashesDict, endsDict;
  static inline QHash<QString, std::int64_t> colorsDict;
  static inline double atrPensize = 0.75;
  static inline std::int64_t atrPenAlpha = 0;
  static inline std::int64_t atrPenColor = 0;
  static inline std::int64_t atrFillAlpha = 0;
  static inline std::int64_t atrFillColor = 0;
  static inline bool atrIsFilled = false;
  static inline Ref<THachure> atrHachure;
  static inline Ref<TTexture> atrTexture;

  // The edit the import builds its drawing in (open while the layers and
  // their objects are read).
  static inline DocumentEdit* edit = nullptr;
  // Nesting of groups, symbols and pattern fills, and the lists and
  // hatches being loaded: a repeat fails that entry only.
  static constexpr int MaxNesting = 32;
  static inline int nesting = 0;
  static inline QSet<QString> listsInProgress;
  static inline QSet<QString> hatchesInProgress;
  // Objects an import may make, and layers it may read; past either the
  // import stops with its message.
  static inline std::int64_t Max_Objects = 4000000;
  static inline std::int64_t Max_Layers = 10000;
  static constexpr std::int64_t MaxPoints = 1000000;
  static inline std::int64_t entriesLoaded = 0;
  // Entries of the file skipped as damaged (a missing piece, a number out
  // of its range, a list leading back to itself), told in the last message.
  static inline std::int64_t entriesSkipped = 0;
  // Entries whose objects lay beyond the largest coordinate, left out.
  static inline std::int64_t entriesOutOfRange = 0;
  // Limits of the parse (the fuzz target lowers them).
  static inline PCXML::ParseLimits parseLimits;

  // What the import needs of the application: a new drawing window, made
  // hidden. Start-up sets it.
  struct Links {
    std::function<Ref<WDessin>(bool show, bool plan)> New_Dessin;
  };
  static inline Links links;
};
