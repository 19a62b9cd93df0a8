// Fails when two files of one batched target could not share a batch: when
// they define the same name in the same named scope and at least one of the
// two is private to its file, naming both files, the scope and the name.
// Run as: check_file_local_names <root> <list>, where <list> (written by
// CMake) names each target and its files:
//   target NAME     the files below belong to it, until the next target
//   source PATH     a .cpp file compiled in its batches
//   headers FOLDER  every .h below FOLDER may be included by its files (a
//                   line before any target: by every target's files)
//   include FOLDER  where #include "..." looks after the file's own folder
// (a relative path is taken from <root>).
//
// A target compiles its .cpp files in batches, each batch one translation
// unit, so that what one file keeps to itself meets the next file's names,
// whatever the batches hold. Private to a file are, at namespace scope of a
// .cpp:
//   - members of an anonymous namespace (functions, variables, classes,
//     enumerations and their enumerators, aliases);
//   - static functions and variables, and const or constexpr variables
//     (which have internal linkage unless extern or inline);
//   - namespace aliases, using aliases, typedefs and using-declarations;
//   - macros left defined at the end of the file;
//   - names a using-directive brings into the file's scope.
// Such a name clashes with the same name in the same scope in another .cpp
// of the target (private or not), with a name declared by a header the
// target's files may include (a class, a namespace, a function, an alias, a
// variable, an enumerator), and with a macro of the same name. Two classes
// of one name defined in two .cpp files at the same scope, private or not,
// clash too (the batch sees both definitions). Identical aliases and
// using-declarations (namespace fs = std::filesystem in two files) and a
// namespace reopened are no clash: a batch compiles them. A header without
// #pragma once (or an include guard) fails too: two files of one batch that
// include it would define what it holds twice.
//
// Comments and literals are blanked first (CodeText.h); preprocessor lines
// are read only for the macros they define; function bodies, class bodies
// and initializers are skipped. The check reads every file of every target
// in a few seconds and keeps no list of exceptions.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CodeText.h"

namespace {

namespace fs = std::filesystem;

enum class Kind {
  Function,
  Variable,
  Class,       // a class, struct, union or enumeration defined
  ClassName,   // one declared without its body
  Enumerator,  // of an unscoped enumeration
  Alias,       // a namespace alias, using alias or typedef
  Using,       // a using-declaration
  Namespace,
  Macro,
  Brought,  // brought into the scope by a using-directive
};

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Function: return "a function";
    case Kind::Variable: return "a variable";
    case Kind::Class: return "a class";
    case Kind::ClassName: return "a class declared";
    case Kind::Enumerator: return "an enumerator";
    case Kind::Alias: return "an alias";
    case Kind::Using: return "a using-declaration";
    case Kind::Namespace: return "a namespace";
    case Kind::Macro: return "a macro";
    case Kind::Brought: return "a using-directive";
  }
  return "";
}

struct Name {
  std::string scope;  // "" for the global namespace, else "A::B"
  std::string name;
  Kind kind;
  bool local;   // private to its file
  bool header;  // declared by a header
  std::string file;
  int line;
  std::string text;    // an alias's or using-declaration's target, normalised
  std::string origin;  // the namespace a using-declaration or directive takes it from
};

struct Token {
  enum Type { Id, Number, Punct, Text } type;
  std::string s;
  int line;
};

bool IdStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Preprocessor lines (with their continuations) turned to blanks; the
// macros defined and undefined, in order, with their line.
struct Directives {
  std::vector<std::tuple<bool, std::string, int>> macros;  // defined?, name, line
  // #pragma once, or an #ifndef whose macro the next directive defines.
  bool guarded = false;
};

std::string WithoutDirectives(const std::string& code, Directives& out) {
  std::string s = code;
  size_t i = 0;
  int line = 1;
  bool lineStart = true;
  int directives = 0;
  std::string firstIfndef;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      size_t end = i;
      while (end < s.size() && (s[end] != '\n' || (end > i && s[end - 1] == '\\'))) ++end;
      std::istringstream words(s.substr(i + 1, end - i - 1));
      std::string directive, macro;
      words >> directive >> macro;
      macro = macro.substr(0, macro.find('('));
      if (directive == "pragma" && macro == "once") out.guarded = true;
      if (++directives == 2 && directive == "define" && macro == firstIfndef) out.guarded = true;
      if (directives == 1 && directive == "ifndef") firstIfndef = macro;
      if ((directive == "define" || directive == "undef") && !macro.empty())
        out.macros.emplace_back(directive == "define", macro, line);
      for (size_t k = i; k < end; ++k)
        if (s[k] == '\n')
          ++line;
        else
          s[k] = ' ';
      i = end;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
    ++i;
  }
  return s;
}

std::vector<Token> Tokens(const std::string& code) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  const size_t n = code.size();
  while (i < n) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (IdStart(c)) {
      size_t k = i;
      while (k < n && IdChar(code[k])) ++k;
      // A literal's prefix (u8"", R"()", L'') is part of the literal.
      if (k < n && (code[k] == '"' || code[k] == '\'')) {
        i = k;
        continue;
      }
      out.push_back({Token::Id, code.substr(i, k - i), line});
      i = k;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t k = i;
      while (k < n && (IdChar(code[k]) || code[k] == '.' || code[k] == '\'' ||
                       ((code[k] == '+' || code[k] == '-') && std::strchr("eEpP", code[k - 1]))))
        ++k;
      out.push_back({Token::Number, code.substr(i, k - i), line});
      i = k;
    } else if (c == '"' || c == '\'') {
      // The inside is blank already; a raw string's delimiters are too.
      size_t k = i + 1;
      while (k < n && code[k] != c) {
        if (code[k] == '\n') ++line;
        ++k;
      }
      out.push_back({Token::Text, "\"\"", line});
      i = k + 1;
    } else if (c == ':' && i + 1 < n && code[i + 1] == ':') {
      out.push_back({Token::Punct, "::", line});
      i += 2;
    } else if (c == '-' && i + 1 < n && code[i + 1] == '>') {
      out.push_back({Token::Punct, "->", line});
      i += 2;
    } else {
      out.push_back({Token::Punct, std::string(1, c), line});
      ++i;
    }
  }
  return out;
}

const std::set<std::string>& Keywords() {
  static const std::set<std::string> k = {
      "alignas",      "alignof",  "auto",     "bool",          "char",          "char8_t",
      "char16_t",     "char32_t", "class",    "const",         "consteval",     "constexpr",
      "constinit",    "decltype", "double",   "enum",          "explicit",      "extern",
      "final",        "float",    "friend",   "inline",        "int",           "long",
      "mutable",      "noexcept", "operator", "override",      "requires",      "short",
      "signed",       "sizeof",   "static",   "static_assert", "struct",        "template",
      "thread_local", "typedef",  "typename", "union",         "unsigned",      "using",
      "virtual",      "void",     "volatile", "wchar_t",       "__attribute__", "namespace",
      "return",       "new",      "delete",   "this",          "true",          "false",
      "nullptr",      "try",      "catch",    "throw",         "co_await",      "default"};
  return k;
}

bool IsMacroName(const std::string& s) {
  if (s.size() < 2) return false;
  bool letter = false;
  for (char c : s) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    if (std::isupper(static_cast<unsigned char>(c))) letter = true;
  }
  return letter;
}

// Reads one file's declarations at namespace scope.
class Reader {
 public:
  Reader(std::vector<Token> tokens, std::string file, bool header, std::vector<Name>& out)
      : t_(std::move(tokens)), file_(std::move(file)), header_(header), out_(out) {}

  // False when the braces do not balance (a file the check cannot follow).
  bool Read() {
    while (i_ < t_.size()) {
      if (Is("}")) {
        if (scopes_.empty()) return false;
        scopes_.pop_back();
        ++i_;
        continue;
      }
      Statement();
    }
    return scopes_.empty() && !lost_;
  }

 private:
  struct Scope {
    enum Type { Named, Anonymous, Extern } type;
    std::string name;
  };

  bool Is(const char* s, size_t at) const { return at < t_.size() && t_[at].s == s; }
  bool Is(const char* s) const { return Is(s, i_); }
  bool IsId(size_t at) const {
    return at < t_.size() && t_[at].type == Token::Id && !Keywords().count(t_[at].s);
  }

  std::string ScopeName() const {
    std::string s;
    for (const Scope& sc : scopes_)
      if (sc.type == Scope::Named) s += (s.empty() ? "" : "::") + sc.name;
    return s;
  }
  bool InAnonymous() const {
    return std::any_of(scopes_.begin(), scopes_.end(),
                       [](const Scope& s) { return s.type == Scope::Anonymous; });
  }

  void Add(const std::string& name, Kind kind, bool local, int line, std::string text = {}) {
    out_.push_back({ScopeName(),
                    name,
                    kind,
                    !header_ && (local || InAnonymous()),
                    header_,
                    file_,
                    line,
                    std::move(text),
                    {}});
  }

  // The index just past the bracket that closes the one at `at`.
  size_t Skip(size_t at) const {
    int depth = 0;
    for (size_t k = at; k < t_.size(); ++k) {
      const std::string& s = t_[k].s;
      if (s == "(" || s == "[" || s == "{") ++depth;
      if (s == ")" || s == "]" || s == "}") {
        if (--depth == 0) return k + 1;
      }
    }
    return t_.size();
  }
  // Past a template's parameter list, at `at` on its "<".
  size_t SkipAngles(size_t at) const {
    int depth = 0;
    for (size_t k = at; k < t_.size();) {
      const std::string& s = t_[k].s;
      if (s == "(" || s == "[" || s == "{") {
        k = Skip(k);
        continue;
      }
      if (s == "<") ++depth;
      if (s == ">" && --depth == 0) return k + 1;
      if (s == ";") return k;
      ++k;
    }
    return t_.size();
  }
  void SkipPast(const char* end) {
    while (i_ < t_.size() && !Is(end)) {
      if (Is("(") || Is("[") || Is("{"))
        i_ = Skip(i_);
      else
        ++i_;
    }
    if (i_ < t_.size()) ++i_;
  }
  std::string Joined(size_t from, size_t to) const {
    std::string s;
    for (size_t k = from; k < to && k < t_.size(); ++k) s += t_[k].s + " ";
    return s;
  }

  void Statement() {
    if (Is(";")) {
      ++i_;
      return;
    }
    if (Is("inline") && Is("namespace", i_ + 1)) ++i_;
    if (Is("namespace")) return Namespace();
    if (Is("extern") && i_ + 2 < t_.size() && t_[i_ + 1].type == Token::Text && Is("{", i_ + 2)) {
      scopes_.push_back({Scope::Extern, ""});
      i_ += 3;
      return;
    }
    if (Is("using")) return Using();
    if (Is("static_assert")) return SkipPast(";");
    if (Is("template")) {
      ++i_;
      if (Is("<")) i_ = SkipAngles(i_);
      // An explicit instantiation or specialisation declares no new name.
      return Declaration(true);
    }
    if (i_ < t_.size() && t_[i_].type == Token::Id && IsMacroName(t_[i_].s) && Is("(", i_ + 1))
      return MacroCall();
    Declaration(false);
  }

  void Namespace() {
    const int line = t_[i_].line;
    ++i_;
    if (Is("{")) {
      scopes_.push_back({Scope::Anonymous, ""});
      ++i_;
      return;
    }
    std::vector<std::string> parts;
    while (IsId(i_) || Is("::") || Is("inline")) {
      if (IsId(i_)) parts.push_back(t_[i_].s);
      ++i_;
    }
    if (Is("=")) {
      const size_t from = ++i_;
      SkipPast(";");
      if (!parts.empty()) Add(parts.back(), Kind::Alias, true, line, Joined(from, i_ - 1));
      return;
    }
    if (!Is("{") || parts.empty()) {
      lost_ = true;
      return SkipPast(";");
    }
    ++i_;
    for (const std::string& p : parts) {
      Add(p, Kind::Namespace, false, line);
      scopes_.push_back({Scope::Named, p});
    }
    if (parts.size() > 1) {
      // namespace A::B { is closed by one brace: one scope entry.
      std::string joined;
      for (size_t k = 0; k < parts.size(); ++k) {
        joined += (k ? "::" : "") + parts[k];
        scopes_.pop_back();
      }
      scopes_.push_back({Scope::Named, joined});
    }
  }

  void Using() {
    const int line = t_[i_].line;
    ++i_;
    if (Is("namespace")) {
      ++i_;
      const size_t from = i_;
      SkipPast(";");
      std::string target;
      for (size_t k = from; k + 1 < i_; ++k) target += t_[k].s;
      if (!header_) directives_.push_back({ScopeName(), target, line});
      return;
    }
    if (Is("enum")) return SkipPast(";");
    if (Is("typename")) ++i_;
    if (IsId(i_) && (Is("=", i_ + 1) || Is("[", i_ + 1))) {
      const std::string name = t_[i_].s;
      while (!Is("=") && i_ < t_.size()) ++i_;
      const size_t from = ++i_;
      SkipPast(";");
      Add(name, Kind::Alias, true, line, Joined(from, i_ - 1));
      return;
    }
    // using A::B::name;
    const size_t from = i_;
    SkipPast(";");
    const size_t end = i_ - 1;
    if (end > from && IsId(end - 1) && Is("::", end - 2)) {
      Add(t_[end - 1].s, Kind::Using, true, line, Joined(from, end));
      std::string origin;
      for (size_t k = from; k + 2 < end; ++k) origin += t_[k].s;
      if (origin.rfind("::", 0) == 0) origin = origin.substr(2);
      out_.back().origin = origin;
    }
  }

  // A macro's call at namespace scope: TEST(...) { ... }, MATCHER(...),
  // Q_DECLARE_METATYPE(...), BENCHMARK(...)->Arg(...);
  void MacroCall() {
    const std::string macro = t_[i_].s;
    const int line = t_[i_].line;
    const size_t open = i_ + 1;
    i_ = Skip(open);
    // Macros that define a name of their first argument's.
    if ((macro.rfind("MATCHER", 0) == 0 || macro.rfind("ACTION", 0) == 0) && IsId(open + 1))
      Add(t_[open + 1].s, Kind::Function, false, line);
    if (macro == "Q_GLOBAL_STATIC") {
      // Q_GLOBAL_STATIC(Type, name): the last name of its arguments.
      if (IsId(i_ - 2)) Add(t_[i_ - 2].s, Kind::Variable, true, line);
    }
    if (Is("{")) {
      i_ = Skip(i_);
    } else if (Is(";")) {
      ++i_;
    } else if (Is("->") || Is(".")) {
      SkipPast(";");
    }
  }

  // One declaration or definition, up to its ";" or the end of its body.
  void Declaration(bool templated) {
    const size_t start = i_;
    const int line = t_[i_].line;
    std::vector<size_t> top;  // tokens at the top level, brackets skipped
    size_t bodyOpen = 0, bodyClose = 0;
    bool paren = false, assign = false, classBody = false, done = false;
    const bool classKey = [&] {
      for (size_t k = start; k < t_.size(); ++k) {
        const std::string& s = t_[k].s;
        if (s == "class" || s == "struct" || s == "union" || s == "enum") return true;
        if (s == "typedef" || s == "static" || s == "inline" || s == "constexpr" || s == "const" ||
            s == "volatile" || s == "extern")
          continue;
        if (s == "[" && Is("[", k + 1)) {
          k = Skip(k) - 1;
          continue;
        }
        if (s == "alignas") {
          k = Skip(k + 1) - 1;
          continue;
        }
        return false;
      }
      return false;
    }();
    while (i_ < t_.size() && !done) {
      const std::string& s = t_[i_].s;
      if (s == ";") {
        ++i_;
        break;
      }
      if (s == "}") break;  // a scope's end: the declaration lacked its ";"
      if (s == "(" || s == "[") {
        if (s == "(" && !assign && !paren) {
          // decltype(...), noexcept(...), alignas(...), __attribute__((...))
          const bool operand =
              i_ > start && (t_[i_ - 1].s == "decltype" || t_[i_ - 1].s == "noexcept" ||
                             t_[i_ - 1].s == "alignas" || t_[i_ - 1].s == "__attribute__" ||
                             t_[i_ - 1].s == "sizeof");
          if (!operand) paren = true;
        }
        top.push_back(i_);
        i_ = Skip(i_);
        continue;
      }
      if (s == "=") assign = true;
      if (s == ":" && paren && !assign && !classKey) {
        // A constructor's initializers, then its body.
        ++i_;
        while (i_ < t_.size()) {
          if (Is("(") || Is("{")) {
            const size_t after = Skip(i_);
            if (Is("{") && !Is(",", after) && (Is(")", i_ - 1) || Is("}", i_ - 1))) break;
            i_ = after;
            continue;
          }
          ++i_;
        }
        i_ = Skip(i_);
        done = true;
        break;
      }
      if (s == "{") {
        if (classKey && !paren && !assign && !classBody) {
          classBody = true;
          bodyOpen = i_;
          top.push_back(i_);
          i_ = Skip(i_);
          bodyClose = i_;
          continue;
        }
        if (!assign && paren) {
          // A function's body.
          top.push_back(i_);
          i_ = Skip(i_);
          done = true;
          break;
        }
        top.push_back(i_);
        i_ = Skip(i_);
        continue;
      }
      top.push_back(i_);
      ++i_;
    }
    if (top.empty()) return;
    auto has = [&](const char* word, size_t upto) {
      for (size_t k = 0; k < upto && k < top.size(); ++k)
        if (t_[top[k]].s == word) return true;
      return false;
    };
    if (has("friend", top.size())) return;
    if (classKey) return ClassDeclaration(top, bodyOpen, bodyClose, classBody, line);
    if (has("typedef", top.size())) {
      // typedef ... name; or typedef ... (*name)(...);
      for (size_t k = top.size(); k-- > 0;) {
        if (IsId(top[k])) {
          Add(t_[top[k]].s, Kind::Alias, true, line, Joined(top[0], top.back() + 1));
          return;
        }
        if (t_[top[k]].s == "(") {
          for (size_t m = Skip(top[k]); m-- > top[k];)
            if (IsId(m)) {
              Add(t_[m].s, Kind::Alias, true, line, Joined(top[0], top.back() + 1));
              return;
            }
        }
      }
      return;
    }
    if (has("operator", top.size())) return;
    // Template arguments' depth at each token before the initializer, so
    // that std::map<K, V> name is not read as two declarators.
    std::vector<int> depth(top.size(), 0);
    for (size_t k = 0, d = 0; k < top.size(); ++k) {
      const std::string& s = t_[top[k]].s;
      depth[k] = static_cast<int>(d);
      if (s == "=" && d == 0) break;
      if (s == "<" && k > 0 &&
          (IsId(top[k - 1]) || t_[top[k - 1]].type == Token::Id || t_[top[k - 1]].s == ">"))
        ++d;
      else if (s == ">" && d > 0)
        --d;
    }
    auto operand = [&](size_t k) {
      if (k == 0) return false;
      const std::string& s = t_[top[k - 1]].s;
      return s == "decltype" || s == "noexcept" || s == "alignas" || s == "__attribute__" ||
             s == "sizeof";
    };
    // The declarator's name: the last name before the parameters, the
    // initializer, an array's bounds or the end.
    size_t end = top.size();
    for (size_t k = 0; k < top.size(); ++k) {
      const std::string& s = t_[top[k]].s;
      if (depth[k] != 0) continue;
      if (s == "=" || s == "(" || s == "[" || s == "{" || s == "," || s == ";") {
        if (s == "(" && operand(k)) continue;
        end = k;
        break;
      }
    }
    const bool function = end < top.size() && t_[top[end]].s == "(" && paren;
    if (end == 0 || !IsId(top[end - 1])) return;
    if (end >= 2 && t_[top[end - 2]].s == "::") return;  // a member or a qualified name
    if (end >= 2 && t_[top[end - 2]].s == "~") return;
    const std::string name = t_[top[end - 1]].s;
    const bool isStatic = has("static", end);
    const bool isExtern = has("extern", end) || has("inline", end);
    if (function) {
      Add(name, Kind::Function, isStatic, line);
      return;
    }
    // Only a const object has internal linkage, not a pointer to const.
    bool constant = has("constexpr", end);
    for (size_t k = 0; k + 1 < end; ++k) {
      if (t_[top[k]].s == "const") constant = true;
      if (t_[top[k]].s == "*" || t_[top[k]].s == "&") constant = false;
    }
    if (templated) constant = false;  // a variable template
    Add(name, Kind::Variable, isStatic || (constant && !isExtern), line);
    // Further declarators: int a = 1, b;
    for (size_t k = end; k < top.size(); ++k) {
      if (t_[top[k]].s == "=") break;
      if (t_[top[k]].s != "," || depth[k] != 0) continue;
      size_t m = k + 1;
      while (m < top.size() &&
             (t_[top[m]].s == "*" || t_[top[m]].s == "&" || t_[top[m]].s == "const"))
        ++m;
      if (m < top.size() && IsId(top[m]))
        Add(t_[top[m]].s, Kind::Variable, isStatic || (constant && !isExtern), line);
    }
  }

  void ClassDeclaration(const std::vector<size_t>& top, size_t bodyOpen, size_t bodyClose,
                        bool body, int line) {
    size_t k = 0;
    bool typedefd = false, isEnum = false, scoped = false;
    for (; k < top.size(); ++k) {
      const std::string& s = t_[top[k]].s;
      if (s == "typedef") typedefd = true;
      if (s == "class" || s == "struct" || s == "union" || s == "enum") break;
    }
    if (k < top.size() && t_[top[k]].s == "enum") {
      isEnum = true;
      if (k + 1 < top.size() && (t_[top[k + 1]].s == "class" || t_[top[k + 1]].s == "struct")) {
        scoped = true;
        ++k;
      }
    }
    ++k;
    // Attributes and alignas between the key and the name.
    while (k < top.size() &&
           (t_[top[k]].s == "[" || t_[top[k]].s == "alignas" || t_[top[k]].s == "(")) {
      ++k;
    }
    std::string name;
    if (k < top.size() && IsId(top[k])) {
      const bool qualified = k + 1 < top.size() && t_[top[k + 1]].s == "::";
      const bool specialised = k + 1 < top.size() && t_[top[k + 1]].s == "<";
      if (qualified || specialised) return;
      name = t_[top[k]].s;
    }
    // struct Name* variable; is a variable of an elaborated type.
    if (!body) {
      size_t after = k + 1;
      if (!name.empty() && after < top.size() && !typedefd) {
        const std::string& s = t_[top[after]].s;
        if (s == "*" || s == "&" || IsId(top[after])) return;
      }
      if (!name.empty()) Add(name, Kind::ClassName, false, line);
      return;
    }
    if (!name.empty()) Add(name, Kind::Class, false, line);
    if (isEnum && !scoped) {
      // The enumerators of an unscoped enumeration are names of the scope.
      bool expect = true;
      for (size_t m = bodyOpen + 1; m + 1 < bodyClose;) {
        if (expect && IsId(m)) {
          Add(t_[m].s, Kind::Enumerator, false, t_[m].line);
          expect = false;
        }
        if (Is("(", m) || Is("{", m) || Is("[", m)) {
          m = Skip(m);
          continue;
        }
        if (Is(",", m)) expect = true;
        ++m;
      }
    }
    // Declarators after the body: struct {...} instance; typedef struct {...} Name;
    for (size_t m = 0; m < top.size(); ++m) {
      if (top[m] < bodyClose) continue;
      if (IsId(top[m]) &&
          (m + 1 == top.size() || t_[top[m + 1]].s == "," || t_[top[m + 1]].s == "=" ||
           t_[top[m + 1]].s == "[" || t_[top[m + 1]].s == "{" || t_[top[m + 1]].s == ";")) {
        Add(t_[top[m]].s, typedefd ? Kind::Alias : Kind::Variable, typedefd, line);
      }
    }
  }

 public:
  // A using-directive at namespace scope.
  struct Directive {
    std::string scope, target;
    int line;
  };
  std::vector<Directive> directives_;

 private:
  std::vector<Token> t_;
  std::string file_;
  bool header_;
  std::vector<Name>& out_;
  std::vector<Scope> scopes_;
  size_t i_ = 0;
  bool lost_ = false;
};

struct FileNames {
  std::vector<Name> names;
  std::vector<Reader::Directive> directives;
  std::vector<fs::path> includes;  // the files its #include "..." lines name
  bool followed = true;
  bool guarded = true;  // a header: read once however often a batch includes it
};

// Where an #include "..." is looked for after the including file's folder.
std::vector<fs::path> includeRoots;

std::vector<fs::path> Includes(const fs::path& file, const std::string& text) {
  std::vector<fs::path> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') continue;
    const size_t word = line.find("include", hash);
    const size_t open = line.find('"', hash);
    if (word == std::string::npos || open == std::string::npos || open < word) continue;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) continue;
    const std::string named = line.substr(open + 1, close - open - 1);
    std::vector<fs::path> places{file.parent_path()};
    places.insert(places.end(), includeRoots.begin(), includeRoots.end());
    for (const fs::path& place : places) {
      const fs::path candidate = (place / named).lexically_normal();
      if (fs::is_regular_file(candidate)) {
        out.push_back(candidate);
        break;
      }
    }
  }
  return out;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

FileNames Scan(const fs::path& path, const std::string& shown, bool header) {
  FileNames f;
  Directives d;
  const std::string text = Read(path);
  f.includes = Includes(path, text);
  const std::string code = WithoutDirectives(CodeText::CodeOnly(text), d);
  Reader reader(Tokens(code), shown, header, f.names);
  f.followed = reader.Read();
  f.directives = reader.directives_;
  f.guarded = !header || d.guarded;
  if (!header) {
    // A macro still defined at the file's end goes on into the batch.
    std::map<std::string, int> left;
    for (const auto& [defined, macro, line] : d.macros) {
      if (defined)
        left[macro] = line;
      else
        left.erase(macro);
    }
    for (const auto& [macro, line] : left)
      f.names.push_back({"", macro, Kind::Macro, true, false, shown, line, {}, {}});
  } else {
    for (const auto& [defined, macro, line] : d.macros)
      if (defined) f.names.push_back({"", macro, Kind::Macro, false, true, shown, line, {}, {}});
  }
  return f;
}

std::string Shown(const std::string& scope) {
  return scope.empty() ? "the global namespace" : "namespace " + scope;
}

bool Clash(const Name& a, const Name& b) {
  if (a.file == b.file) return false;
  // Macros meet every name, whatever its scope.
  if (a.kind != Kind::Macro && b.kind != Kind::Macro && a.scope != b.scope) return false;
  if (!a.local && !b.local) {
    // The batch sees both classes' bodies.
    return a.kind == Kind::Class && b.kind == Kind::Class && !a.header && !b.header;
  }
  if (a.kind == Kind::Namespace && b.kind == Kind::Namespace) return a.local != b.local;
  const auto same = [](Kind k) { return k == Kind::Alias || k == Kind::Using; };
  if (same(a.kind) && a.kind == b.kind && a.text == b.text) return false;
  // using N::name beside using namespace N: one name.
  const auto taken = [](Kind k) { return k == Kind::Using || k == Kind::Brought; };
  if (taken(a.kind) && taken(b.kind) && a.origin == b.origin) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_file_local_names <root> <list>\n");
    return 2;
  }
  const fs::path root = fs::path(argv[1]).lexically_normal();
  struct Target {
    std::string name;
    std::vector<fs::path> sources;
    std::vector<fs::path> headerFolders;
  };
  std::vector<fs::path> everyTarget;
  std::vector<Target> targets;
  {
    std::ifstream list(argv[2]);
    std::string line;
    while (std::getline(list, line)) {
      const size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      const std::string kind = line.substr(0, space);
      if (kind == "target") {
        targets.push_back({line.substr(space + 1), {}, {}});
        continue;
      }
      // A relative path is taken from the root.
      const std::string value = (root / line.substr(space + 1)).lexically_normal().string();
      if (kind == "source") {
        if (targets.empty() || fs::path(value).extension() != ".cpp") continue;
        targets.back().sources.push_back(value);
      } else if (kind == "headers") {
        (targets.empty() ? everyTarget : targets.back().headerFolders).push_back(value);
      } else if (kind == "include") {
        includeRoots.push_back(value);
      }
    }
  }
  if (targets.empty()) {
    std::fprintf(stderr, "check_file_local_names: no target in %s\n", argv[2]);
    return 2;
  }

  auto shown = [&](const fs::path& p) {
    return fs::path(p).lexically_normal().lexically_relative(root).generic_string();
  };
  // Every file read once, by the path shown.
  std::map<std::string, FileNames> read;
  auto file = [&](const fs::path& p, bool header) -> const FileNames& {
    const std::string s = shown(p);
    auto it = read.find(s);
    if (it == read.end()) it = read.emplace(s, Scan(p, s, header)).first;
    return it->second;
  };
  // The headers a file reads, through the headers it includes.
  std::map<std::string, std::set<std::string>> reaches;
  std::function<const std::set<std::string>&(const fs::path&, bool)> closure =
      [&](const fs::path& p, bool header) -> const std::set<std::string>& {
    const std::string s = shown(p);
    auto it = reaches.find(s);
    if (it != reaches.end()) return it->second;
    std::set<std::string>& into = reaches[s];
    for (const fs::path& inc : file(p, header).includes) {
      const std::string is = shown(inc);
      if (!into.insert(is).second) continue;
      const std::set<std::string>& further = closure(inc, true);
      into.insert(further.begin(), further.end());
    }
    return reaches[s];
  };

  int failures = 0, files = 0;
  std::set<std::string> unfollowed, unguarded;
  for (const Target& target : targets) {
    std::vector<fs::path> visible;
    auto below = [&](const fs::path& folder) {
      std::vector<fs::path> found;
      for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".h") found.push_back(e.path());
      std::sort(found.begin(), found.end());
      visible.insert(visible.end(), found.begin(), found.end());
    };
    for (const fs::path& f : everyTarget) below(f);
    for (const fs::path& f : target.headerFolders) below(f);
    files += static_cast<int>(target.sources.size());

    // Every name by scope and name (macros under "#": they meet every scope).
    std::map<std::pair<std::string, std::string>, std::vector<Name>> byName;
    auto add = [&](const Name& n) {
      byName[{n.kind == Kind::Macro ? std::string("#") : n.scope, n.name}].push_back(n);
    };
    std::map<std::string, std::vector<const Name*>> byScope;  // what each scope declares
    for (const fs::path& h : visible) {
      const FileNames& f = file(h, true);
      if (!f.followed) unfollowed.insert(shown(h));
      if (!f.guarded) unguarded.insert(shown(h));
      for (const Name& n : f.names) {
        add(n);
        byScope[n.scope].push_back(&n);
      }
    }
    for (const fs::path& src : target.sources) {
      const FileNames& f = file(src, false);
      if (!f.followed) unfollowed.insert(shown(src));
      for (const Name& n : f.names) {
        add(n);
        if (!n.local) byScope[n.scope].push_back(&n);
      }
    }
    // A macro meets the name wherever it is declared.
    std::map<std::string, std::vector<Name>> macros;
    for (const auto& [key, names] : byName)
      if (key.first == "#") macros[key.second] = names;
    for (auto& [key, names] : byName) {
      if (key.first == "#") continue;
      auto m = macros.find(key.second);
      if (m != macros.end()) names.insert(names.end(), m->second.begin(), m->second.end());
    }
    // A using-directive at a .cpp's namespace scope brings its namespace's
    // names into that scope, for the rest of the batch.
    for (const fs::path& src : target.sources) {
      for (const Reader::Directive& d : file(src, false).directives) {
        std::string named = d.target.rfind("::", 0) == 0 ? d.target.substr(2) : d.target;
        const std::string nested = d.scope.empty() ? named : d.scope + "::" + named;
        const std::string from = byScope.count(nested) ? nested : named;
        std::set<std::string> seen;
        for (const Name* n : byScope[from]) {
          if (n->kind == Kind::Namespace || !seen.insert(n->name).second) continue;
          auto it = byName.find({d.scope, n->name});
          if (it == byName.end()) continue;
          it->second.push_back({d.scope, n->name, Kind::Brought, true, false, shown(src), d.line,
                                "using namespace " + d.target, from});
        }
      }
    }

    std::set<std::tuple<std::string, std::string, std::string>> told;
    for (const auto& [key, names] : byName) {
      if (names.size() < 2) continue;
      for (size_t x = 0; x < names.size(); ++x) {
        for (size_t y = x + 1; y < names.size(); ++y) {
          const Name& a = names[x];
          const Name& b = names[y];
          if (!Clash(a, b)) continue;
          // A header the file reads anyway: the batch adds nothing to it.
          if (a.header != b.header) {
            const Name& h = a.header ? a : b;
            const Name& c = a.header ? b : a;
            if (closure(root / c.file, false).count(h.file)) continue;
          }
          // A name a directive brings meets what other files define.
          if ((a.kind == Kind::Brought && b.header) || (b.kind == Kind::Brought && a.header))
            continue;
          const Name& first = a.file < b.file ? a : b;
          const Name& second = a.file < b.file ? b : a;
          if (!told.insert({a.name, first.file, second.file}).second) continue;
          const bool macro = a.kind == Kind::Macro || b.kind == Kind::Macro;
          const std::string where = macro ? "" : " in " + Shown(a.scope);
          auto what = [](const Name& n) {
            if (n.kind == Kind::Brought) return n.text;
            std::string s = KindName(n.kind);
            if (n.kind == Kind::Macro) return s + (n.local ? " left defined" : "");
            return n.local ? s + " private to its file" : s;
          };
          std::printf("file-local name clash in %s: %s:%d (%s) and %s:%d (%s) both name `%s`%s\n",
                      target.name.c_str(), first.file.c_str(), first.line, what(first).c_str(),
                      second.file.c_str(), second.line, what(second).c_str(), a.name.c_str(),
                      where.c_str());
          ++failures;
        }
      }
    }
  }
  for (const std::string& f : unfollowed) {
    std::printf("file-local names: cannot follow the braces of %s\n", f.c_str());
    ++failures;
  }
  // Two files of a batch that include it would define what it holds twice.
  for (const std::string& f : unguarded) {
    std::printf("file-local names: %s has no #pragma once: a batch reads it once per file\n",
                f.c_str());
    ++failures;
  }
  if (failures > 0) {
    std::printf(
        "%d finding(s): name what a file keeps to itself after the file (its batch "
        "holds other files)\n",
        failures);
    return 1;
  }
  std::printf(
      "No two files of a target name one thing where a batch would hold both (%d files, "
      "%zu targets)\n",
      files, targets.size());
  return 0;
}
