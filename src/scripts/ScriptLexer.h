// The script language's words: numbers, quoted texts, names and operators,
// one line at a time. A ' starts a comment that runs to the end of the line.
#pragma once

#include <QtCore/QString>
#include <vector>

namespace Script {

struct Token {
  enum class Kind { Number, Text, Name, Operator, EndOfLine, Bad };
  Kind kind = Kind::EndOfLine;
  QString text;         // a name as written, an operator, a text's contents
  double number = 0;    // a number's value
  bool integer = true;  // a number written without a point, within 64 bits
  long long whole = 0;  // its value then
  int line = 0;
};

// The tokens of a whole source, each line closed by an EndOfLine token; a
// character the language does not know gives one Bad token holding it.
std::vector<Token> Tokenize(const QString& source);

}  // namespace Script
