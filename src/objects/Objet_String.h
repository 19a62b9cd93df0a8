// The text object (kind 5): styled, multi-line text in a rotatable box. The
// plain characters are in Texte and the styled content (runs of font, size,
// colour and style; paragraph alignments) in mRTFData. The layout into
// lines (textArray, mTabPara, lmini) is measured by Min_Max when fl_doCalcul
// is set, and Min_Max fits the box to it: its width is the line width (never
// less than the widest word) and its height follows the text. Whoever
// changes Texte or mRTFData sets fl_doCalcul (CreateST does) and calls
// Min_Max. Painting keeps what it drew from (PaintLayout) and draws it again
// while nothing it was laid out from has changed.
#pragma once

#include <QtGui/QColor>
#include <array>
#include <cstdint>
#include <memory>

#include "objects/Objet_4Poignees.h"
#include "objects/RTFContent.h"
#include "objects/mStyledParagraph.h"
#include "platform/SmallDoubleArray.h"

class StyledText;
struct TextFont;

// The characters a text's layout was measured from, line ends as line
// feeds, one a position: held as one string (the text's own characters,
// shared, where they are the same), not a string per character, since a
// drawing holds tens of thousands of texts.
class LayoutChars {
 public:
  long Count() const { return static_cast<long>(s_.size()); }
  long LastIndex() const { return Count() - 1; }
  bool empty() const { return s_.isEmpty(); }
  QChar operator[](long i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException();
    return s_.at(i);
  }
  const QString& Text() const { return s_; }
  void Assign(QString s) { s_ = std::move(s); }
  void clear() { s_.clear(); }
  bool operator==(const LayoutChars&) const = default;

 private:
  QString s_;
};

class Objet_String : public Objet_4Poignees {
 public:
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_String_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  Objet_String();
  ~Objet_String() override;

  // --- Operations of the method table ----------------------------------------
  void Affiche_Attributs() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  void AFont(const QString& fontName) override;
  void AOption1(std::int64_t option) override;
  void AOption2(std::int64_t option) override;
  bool Clic_On(double x, double y, double tolerance) override;
  bool Clic_OnText(double x, double y) override;
  // The box's bounds after laying the text out and fitting the box to it.
  void Min_Max() override;
  void Constructor(const Ref<Objet_Dessin>& source) override;
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;
  std::int64_t Return_type() const override { return 5; }
  void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) override;
  // Its place scaled by f, its letters kept: a box fitted to its lines
  // keeps its size at the place its alignment holds, so that the text keeps
  // the lines it had (a paste into a drawing of another scale).
  void Scale_KeepingLines(double f);
  bool Taille_Nulle() override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
  QString Return_Name() override;
  // Undo record (Undo_TextPicture.cpp).
  void WriteUndo(Undo_Data& data) override;

  // --- The text's own operations ----------------------------------------------
  // The box outline in device coordinates into Lx, Ly: entries 1 to 4 the
  // corners, 0 the smallest and 5 the largest; r is a turn in radians.
  void Calcul_Lx_Ly(Graphics* g, std::int64_t dx, std::int64_t dy, double s, double r);
  // The text with the characters a PostScript string cannot carry escaped.
  QString Convertit(const QString& text) const;
  // Builds a uniformly styled content from mFont, Ep_Trait, the line colour,
  // Option1 and Option2, stores it in mRTFData and asks for a new layout.
  void CreateST();
  // CreateST for a text made in bulk (an import's thousands), with the
  // layout Min_Max would measure: a text whose characters read back from
  // RTF as they are written is measured from its styled text as it reads
  // back, so the content is written but never read again. Any other text
  // is left to CreateST.
  void CreateST_LaidOut();
  // A copy of source as it is laid out: its characters, content, style, box
  // and measured lines, without measuring them again (the thousands of
  // copies a block's insertion makes of one text). A copy made by the
  // copying constructor takes the lines too where they were measured from
  // the source's present content, and measures anew otherwise.
  static Ref<Objet_String> Laid_Out_Copy(const Ref<Objet_String>& source);
  // Takes the measured lines of other when it is a text laid out from the
  // content this one holds (the text an undo's record takes the place of),
  // so that fitting the box measures nothing again; false otherwise.
  bool Take_Layout_Of(const Objet_Dessin& other);
  // The layout in textArray and mTabPara was measured from mRTFData as it
  // stands, and nothing asks for a new one.
  bool LaidOutFromContent() const;
  // Where painting draws the baselines of the first and of the last line,
  // at a point across the box (0 its left side, 1 its right side), turned
  // with the text as it is drawn: what places a text read from others'
  // files by its baseline. False when the text has no layout of its
  // present content to tell it by.
  struct Drawn_Baselines {
    double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
  };
  bool Baselines_Drawn(double across, Drawn_Baselines& out) const;
  // Kept for the method table; draws nothing.
  void DessineNew(Graphics* g, std::int64_t dx, std::int64_t dy, double scale) const;
  // Measures the styled text word by word into textArray, mTabPara and lmini.
  void DoCalculSText(Graphics* g, const StyledText& st);
  // How many layouts DoCalculSText has measured so far, for tests that count
  // the work of laying texts out.
  static std::int64_t Layouts_Measured();
  // The same into the lists given; g, when given, takes each run's font.
  void Measure(const StyledText& st, LayoutChars& chars, ParagraphList& paras, double& widest,
               Graphics* g) const;
  // The uniformly styled content CreateST stores.
  QString UniformRTF() const;
  // The bytes kept for painting the text again at the scale it was last
  // painted at; 0 when none is kept.
  std::size_t PaintLayoutBytes() const;
  // Pixels beyond its bounds the text may put ink at the zoom: from the
  // largest font size and longest line of the laid-out content; negative
  // while the layout is not that of the content or the content holds what
  // cannot be bounded (controls, combining marks, scripts set otherwise).
  float Draw_Overhang(double zoom, bool zoomWidth) const override;

  // --- Fields ---------------------------------------------------------------------
  QString Texte;
  // Its head shared with every text of the same style (RTFContent).
  RTFContent mRTFData;
  QString mFont;
  // The font a record named that is not installed here: the text is drawn
  // in the stand-in (mFont is Stand_In_Font), and while it keeps that font
  // a save writes the name as the record named it. Empty for a text whose
  // font is its own; a font chosen for the text clears it.
  QString Font_As_Named;
  static constexpr QLatin1StringView Stand_In_Font{"Helvetica"};
  // The installed family of that name, letter case aside, with installed
  // true; else the stand-in, with installed false. The families are listed
  // once: a font not installed costs no search of them, and all such fonts
  // are the one stand-in.
  static QString Installed_Font(const QString& name, bool& installed);
  // The font name a record of the text writes.
  const QString& Font_Written() const {
    return !Font_As_Named.isEmpty() && mFont == Stand_In_Font ? Font_As_Named : mFont;
  }
  std::int64_t Option1 = 0;  // 2 bold + 3 italic + 4 underline
  std::int64_t Option2 = 0;  // 0 left, 1 centred, 2 right
  LayoutChars textArray;
  ParagraphList mTabPara;
  double lmini = 0;
  // The outline Calcul_Lx_Ly last computed, six zeros before. Few texts are
  // ever outlined: it is kept beside the text once computed.
  const SmallDoubleArray<6>& Lx() const { return outline().x; }
  const SmallDoubleArray<6>& Ly() const { return outline().y; }
  // Declared with the class, but nothing reads or writes them: constants,
  // so that they cost a drawing's thousands of texts nothing.
  static constexpr std::int32_t l_TextAscent = 0;
  static constexpr std::int32_t l_TextHeight = 0;
  static constexpr double RotAngle_old = 0;
  bool fl_doCalcul = true;

  // The font name given, as one copy shared by the texts that name it: a
  // drawing's thousands of texts name a few fonts.
  static QString SharedFontName(const QString& name);

  // The bold, italic and underline that a style code marks.
  static void StyleOfOption1(std::int64_t option1, bool& bold, bool& italic, bool& underline);
  // The style code of bold, italic and underline.
  static std::int64_t Option1OfStyle(bool bold, bool italic, bool underline);
  // The width of the widest paragraph of a layout laid out on one line.
  static double WidestParagraph(const ParagraphList& paras);
  // The paragraph alignment of an Option2 code.
  static std::int64_t AlignmentOfOption2(std::int64_t option2);
  // The Option2 code of a paragraph alignment: right 2, centre 1, else 0.
  static std::int64_t Option2OfAlignment(std::int64_t alignment);

 private:
  // The two points (x0, y0, x1, y1) and the angle the typed values give.
  std::array<double, 5> Typed_Place(double coef, double factor, double dxOrigine, double dyOrigine,
                                    bool invertY, double unite) const;
  // (Declared beside fl_doCalcul, so that the small fields share one word.)
  // Counts the layouts measured into textArray and mTabPara, so that a kept
  // paint layout knows the one it was made from.
  std::uint32_t layoutGeneration_ = 0;
  // Of the content in laidOutRTF_, as last measured: its largest font size
  // (negative when its ink cannot be bounded) and the most characters one
  // of its lines holds.
  float inkSize_ = -1;
  std::uint32_t inkLineChars_ = 0;

  // Where the last line of a layout ends: its baseline and the descent below.
  struct LinesEnd {
    double y;
    double d;
  };
  // The text laid out for painting at one scale, and what it was laid out
  // from, in one block (Objet_String_Draw.cpp); the draft it is made from.
  struct PaintLayout;
  struct PaintDraft;
  struct PaintLayoutDrop {
    void operator()(PaintLayout* layout) const;
  };
  using PaintLayoutPtr = std::unique_ptr<PaintLayout, PaintLayoutDrop>;
  // The drawing shared by the screen and the PDF page; pdf null on screen.
  void drawText(Graphics& g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy, double scale,
                bool handles) const;
  // The lines of the layout fitted to the width W from the top, in pixels
  // at the scale: what drawing them does recorded into out when given, and
  // where they end. Where they end depends on the styled text
  // only through its number of runs: st (with that many runs) is needed
  // only to record.
  LinesEnd layLines(PaintDraft* out, const StyledText* st, long runs, const LayoutChars& chars,
                    const ParagraphList& paras, double W, double top, double scale) const;
  // The measured lines of s and what refitting and bounding need of them.
  void Take_Layout(const Objet_String& s);
  // Measures the text when its layout is stale and fits the box to it.
  void Fit_Box();
  // Every paragraph lies on one line of the box, laid out afresh when stale:
  // the box was fitted to the text, not sized to wrap it.
  bool LinesFitBox();
  // Measures the styled text unless the layout is already its own and, when
  // it is what mRTFData reads back as (own), keeps what refitting the box
  // needs without reading the content again. Gives its number of runs.
  long Lay_Out(const StyledText& st, bool own);
  // The uniformly styled content of the characters given.
  StyledText UniformStyled(const QString& text) const;
  // The layout in textArray and mTabPara is that of the styled text's
  // characters and nothing asks for a new one.
  bool LayoutMatches(const StyledText& st) const;
  // The line colour as stored, without the dark appearance's exchange.
  QColor trueLineColor() const;
  // Sets a run's font and colour on g for drawing at the scale.
  void applyRun(Graphics& g, const TextFont& font, const QColor& colour) const;
  // The content the present layout was measured from, while it is (shared,
  // not copied), and its number of style runs: refitting the box after a
  // move then needs no second reading of the content.
  RTFContent laidOutRTF_;
  long laidOutRuns_ = 0;
  // The layout for painting at the scale: the kept one while it was laid
  // out from what the text holds now, else a new one (kept when keep is set
  // and the content is the text's own). Null when there is nothing to draw.
  // Given a surface, its pieces are also shaped for it, to be drawn without
  // shaping.
  const PaintLayout* paintLayout(double scale, bool keep, PaintLayoutPtr& once,
                                 Graphics* shapeFor) const;
  // The paint layout of the last painting; only what the present scale
  // needs: another scale replaces it.
  mutable PaintLayoutPtr paintLayout_;
  // The text lies on an annotated PDF page, whose colours stay as they are
  // in the dark appearance.
  bool OnAnnotatedPDF() const;
  struct Outline {
    SmallDoubleArray<6> x{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    SmallDoubleArray<6> y{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  };
  std::unique_ptr<Outline> outline_;
  const Outline& outline() const;
};
