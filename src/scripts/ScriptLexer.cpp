/*
 * Cuts a source into tokens in one pass from left to right. The character at the position picks a
 * branch, and that branch moves past everything it used, so the loop gets nearer to the end each
 * time. Text that cannot be read does not stop it but becomes a Bad token, which the parser
 * reports when it meets it. The line count is stamped on each token.
 */
#include "scripts/ScriptLexer.h"

#include <cmath>

namespace Script {

namespace {

bool IsNameStart(QChar c) { return c.isLetter() || c == '_'; }
bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

std::vector<Token> Tokenize(const QString& source) {
  std::vector<Token> out;
  int line = 1;
  const qsizetype n = source.size();
  qsizetype p = 0;
  auto push = [&](Token::Kind kind, QString text) {
    Token t;
    t.kind = kind;
    t.text = std::move(text);
    t.line = line;
    out.push_back(std::move(t));
  };
  while (p < n) {
    const QChar c = source[p];
    if (c == '\n' || c == '\r') {
      // Pushed before the count grows, so the token carries the number of the line it closes.
      push(Token::Kind::EndOfLine, {});
      // A carriage return and a line feed end one line.
      if (c == '\r' && p + 1 < n && source[p + 1] == '\n') ++p;
      ++p;
      ++line;
    } else if (c == ' ' || c == '\t') {
      ++p;
    } else if (c == '\'') {
      while (p < n && source[p] != '\n' && source[p] != '\r') ++p;
    } else if (c.isDigit() || (c == '.' && p + 1 < n && source[p + 1].isDigit())) {
      const qsizetype start = p;
      while (p < n && source[p].isDigit()) ++p;
      bool integer = true;
      // A number holds one point at most: 1.5.2 gives 1.5 and then .2, while 1. is a double
      // because a point was written.
      if (p < n && source[p] == '.') {
        integer = false;
        ++p;
        while (p < n && source[p].isDigit()) ++p;
      }
      Token t;
      t.kind = Token::Kind::Number;
      t.text = source.mid(start, p - start);
      t.line = line;
      bool ok = false;
      t.number = t.text.toDouble(&ok);
      t.integer = false;
      if (integer) {
        // An integer literal beyond 64 bits is a double, as it reads.
        bool fits = false;
        t.whole = t.text.toLongLong(&fits);
        t.integer = fits;
      }
      if (!ok || !std::isfinite(t.number)) t.kind = Token::Kind::Bad;
      out.push_back(std::move(t));
    } else if (IsNameStart(c)) {
      const qsizetype start = p;
      while (p < n && IsNamePart(source[p])) ++p;
      push(Token::Kind::Name, source.mid(start, p - start));
    } else if (c == '"') {
      ++p;
      QString text;
      bool closed = false;
      while (p < n && source[p] != '\n' && source[p] != '\r') {
        if (source[p] == '"') {
          // Two quotes inside a text stand for one.
          if (p + 1 < n && source[p + 1] == '"') {
            text += '"';
            p += 2;
            continue;
          }
          closed = true;
          ++p;
          break;
        }
        text += source[p++];
      }
      // A text still open at the line's end loses its contents and becomes a Bad token holding one
      // quote; the line end is left for the next round.
      push(closed ? Token::Kind::Text : Token::Kind::Bad, closed ? text : QStringLiteral("\""));
    } else {
      static const char* const pairs[] = {"<>", "<=", ">="};
      QString op;
      for (const char* two : pairs)
        if (p + 1 < n && source[p] == QLatin1Char(two[0]) && source[p + 1] == QLatin1Char(two[1]))
          op = QLatin1String(two);
      // A point not opening a number names an object's field.
      if (op.isEmpty() && QStringLiteral("+-*/^=<>(),.").contains(c)) op = c;
      if (op.isEmpty()) {
        push(Token::Kind::Bad, QString(c));
        ++p;
      } else {
        push(Token::Kind::Operator, op);
        p += op.size();
      }
    }
  }
  // Closes the last line even when the source is empty, so the list has at least one token, which
  // the parser's Peek counts on.
  push(Token::Kind::EndOfLine, {});
  return out;
}

}  // namespace Script
