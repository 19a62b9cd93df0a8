// The content-stream interpreter: walks a page's content (and the forms it
// draws) with qpdf's tokenizer and reports each operation to the parser's
// events (PdfContentEvents). It keeps what the events need to be told
// exactly: the text state and text matrix (each string is placed where a
// viewer puts it, its characters decoded through /ToUnicode or the simple
// encodings), the colour spaces, named resources, and the path being built,
// which it hands over at the painting operator: the path's elements, then
// the clip (W, W*) when one was asked, then the painting. A path ended by n
// without a clip is dropped.
//
// Bounds: a walk spends a budget of operators and objects made, which
// the pages of one extraction share, and a content stream that decodes to
// more than its bound is not walked: either ends the walk there. Forms nest
// at most MaxFormDepth deep and a form that draws itself is skipped; saves
// beyond MaxSaveDepth are ignored with their restores, and a restore without
// a save is ignored; the budget counts what these passed over, for the end
// message. An operator whose operands are missing, of the wrong kind or not
// finite is skipped, not the page.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QByteArray;

class PdfContentEvents;
class PdfSource;
class QPDFObjectHandle;

class PdfContentWalker {
 public:
  static constexpr int MaxFormDepth = 16;
  static constexpr int MaxSaveDepth = 256;
  static constexpr int MaxOperands = 64;

  // The work a walk may take; one budget serves every page of a file.
  struct Budget {
    enum Limit { None, Objects, Operators, StreamSize, Stopped };
    // The bounds a new budget takes (tests lower them).
    static inline std::int64_t MaxObjects = 1000000;
    static inline std::int64_t MaxOperators = 10000000;
    static inline std::int64_t MaxStreamBytes = std::int64_t{64} << 20;

    std::int64_t maxObjects = MaxObjects;
    std::int64_t maxOperators = MaxOperators;
    std::int64_t maxStreamBytes = MaxStreamBytes;
    std::int64_t operators = 0;
    Limit reached = None;
    // Asked every StopCheck operators: true ends the walk there, as the
    // user asked (the stop keys). No stop is asked when it is unset.
    static constexpr std::int64_t StopCheck = 2048;
    std::function<bool()> stopAsked;

    bool Reached() const { return reached != None; }
    // What the user is told once the budget has ended an extraction.
    QString Message() const;

    // What the walks passed over without ending: forms nested beyond
    // MaxFormDepth (or drawn with MaxSaveDepth states saved), a form's
    // repeats inside itself, and saves beyond MaxSaveDepth, whose restores
    // are ignored with them.
    std::int64_t deepForms = 0;
    std::int64_t selfForms = 0;
    std::int64_t deepSaves = 0;
    // A form left out counts with every form drawing it would have made:
    // the drawings under each form (by object and generation number), read
    // once a file, and the operators read to find them, within a bound of
    // their own.
    std::map<std::pair<int, int>, std::int64_t> leftOutDrawings;
    std::int64_t leftOutOperators = 0;
    // Those told for the end message, a line each; empty when none.
    QString PassedOver() const;
  };

  explicit PdfContentWalker(PdfContentEvents& events);
  PdfContentWalker(PdfContentEvents& events, Budget& budget);
  ~PdfContentWalker();

  // Walks page n (from 1) of the source. False when there is no such page
  // or qpdf could not read its content to the end (the failure is put to
  // the user through the source's events); what came before it has been
  // reported to the events.
  bool WalkPage(PdfSource& source, int n);
  // Whether the user chose to stop at a failure.
  bool Stopped() const;
  // Walks content as a page's content whose resources offer a font /F1, a
  // graphics state /GS0, colour spaces /CS0 and /CS1 and the same content
  // as the form /Fm0 (for fuzzing).
  bool WalkContent(const QByteArray& content);
  // Walks content (a stream or an array of streams) with its resources.
  bool Walk(QPDFObjectHandle contents, QPDFObjectHandle resources);

  // Operators skipped for bad operands since the walker was made.
  int Skipped() const;
  // The budget the walker spends.
  const Budget& Spent() const;

  // The walk in progress (PdfContentWalker.cpp).
  struct State;

 private:
  std::unique_ptr<State> s_;
};
