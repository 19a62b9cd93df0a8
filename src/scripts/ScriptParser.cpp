/*
 * Turns a source into a typed program in a single pass, by recursive descent over the token list.
 * Compile makes the tokens and runs one Parser; ParseBlock reads statements up to its closing
 * words, ParseStatement reads one, and the expression methods call each other from the loosest
 * operator to the tightest. Names, types and argument counts are settled while the tree is built,
 * against the open scopes and the binding table, so a variable must be declared before its use.
 * The first error is thrown as a CompileError and ends the pass.
 */
#include "scripts/ScriptParser.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Numbers.h"
#include "scripts/ScriptLexer.h"

namespace Script {

namespace {

// Words of other BASIC dialects that this language does not have: each is
// refused by name, so the report says what is wrong.
const char* const kNotInLanguage[] = {
    "sub",   "function", "else",    "elseif", "do",     "loop",   "select", "case",    "and",
    "or",    "not",      "xor",     "mod",    "exit",   "return", "goto",   "gosub",   "call",
    "class", "const",    "redim",   "each",   "until",  "me",     "self",   "new",     "nothing",
    "byref", "byval",    "private", "public", "static", "try",    "catch",  "boolean", "single"};

const char* const kKeywords[] = {"dim",  "as",    "if",     "then",    "end",
                                 "for",  "to",    "next",   "while",   "wend",
                                 "true", "false", "double", "integer", "string"};

struct BuiltinInfo {
  const char* name;
  Builtin id;
  int arity;
};
// Each entry takes one or two arguments; ParseName reads the type of the first without asking, so
// an entry with none would break it.
const BuiltinInfo kBuiltins[] = {{"val", Builtin::Val, 1}, {"str", Builtin::Str, 1},
                                 {"len", Builtin::Len, 1}, {"round", Builtin::Round, 1},
                                 {"min", Builtin::Min, 2}, {"max", Builtin::Max, 2},
                                 {"abs", Builtin::Abs, 1}, {"sqrt", Builtin::Sqrt, 1}};

bool IsNumeric(Type t) { return t == Type::Integer || t == Type::Double; }

QString TypeName(Type t) {
  switch (t) {
    case Type::Integer: return "Integer";
    case Type::Double: return "Double";
    case Type::String: return "String";
    case Type::Boolean: return "Boolean";
    case Type::Object: return "drawing object";
    case Type::None: return "nothing";
  }
  return {};
}

struct Variable {
  int slot;
  Type type;
};

// Reads one token list once. The statements and expressions it makes point at entries of the
// binding table, so the table must stay in place as long as the program is used.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, const BindingTable& table) : t_(tokens), table_(table) {}

  std::shared_ptr<Program> Run() {
    auto program = std::make_shared<Program>();
    scopes_.emplace_back();
    ParseBlock(program->statements, Block::Top, 0);
    program->slotCount = slots_;
    return program;
  }

 private:
  enum class Block { Top, If, For, While };

  // Throws, so nothing after a call runs. Without a line it blames the token about to be read;
  // callers that have already moved on pass the line they kept.
  [[noreturn]] void Fail(int number, const QString& text, int line = -1) {
    throw CompileError{line < 0 ? Peek().line : line, number, text};
  }

  // Looking past the end gives the last token, the EndOfLine the lexer adds, so callers need no
  // bounds check.
  const Token& Peek(int ahead = 0) const {
    const size_t i = std::min(p_ + static_cast<size_t>(ahead), t_.size() - 1);
    return t_[i];
  }
  // Stays on the last token instead of running past it. The reference points into the token list,
  // which does not change during the pass, so it stays valid after further calls.
  const Token& Take() {
    const Token& tok = t_[p_];
    if (p_ + 1 < t_.size()) ++p_;
    return tok;
  }
  bool AtEnd() const { return p_ + 1 >= t_.size(); }
  bool IsWord(const Token& tok, const char* word) const {
    return tok.kind == Token::Kind::Name &&
           tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }
  bool IsOp(const Token& tok, const char* op) const {
    return tok.kind == Token::Kind::Operator && tok.text == QLatin1String(op);
  }
  void ExpectWord(const char* word) {
    if (!IsWord(Peek(), word)) {
      CheckToken(Peek());
      Fail(SyntaxError, QString("\"%1\" expected").arg(QLatin1String(word)));
    }
    Take();
  }
  void ExpectOp(const char* op) {
    if (!IsOp(Peek(), op)) {
      CheckToken(Peek());
      Fail(SyntaxError, QString("\"%1\" expected").arg(QLatin1String(op)));
    }
    Take();
  }
  void ExpectEndOfLine() {
    const Token& tok = Peek();
    if (tok.kind == Token::Kind::EndOfLine) {
      Take();
      return;
    }
    CheckToken(tok);
    Fail(SyntaxError, "end of line expected");
  }
  // A token that is never valid, or a word of another dialect.
  void CheckToken(const Token& tok) {
    if (tok.kind == Token::Kind::Bad)
      Fail(SyntaxError, QString("unknown character %1").arg(tok.text), tok.line);
    if (tok.kind == Token::Kind::Name)
      for (const char* w : kNotInLanguage)
        if (tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
          Fail(NotInLanguage, QString("%1 is not part of the language").arg(tok.text), tok.line);
  }
  bool IsReserved(const QString& name) const {
    for (const char* w : kKeywords)
      if (name.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    for (const char* w : kNotInLanguage)
      if (name.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    for (const BuiltinInfo& b : kBuiltins)
      if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0) return true;
    return false;
  }

  // Searches from the innermost block outwards, so a name declared again inside a block hides the
  // outer one until that block ends. Null when no open scope has it.
  const Variable* FindVariable(const QString& name) const {
    const QString key = name.toLower();
    for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s) {
      auto it = s->find(key);
      if (it != s->end()) return &it->second;
    }
    return nullptr;
  }

  // The trees a source makes are walked by recursion, so their depth is
  // bounded, each bound counting what the message names: the nesting of a
  // statement's blocks, and of an expression's brackets and signs, as they
  // are entered; the operations in a row, each of which nests the ones
  // before it, as the tree is built (Expr::run). Together they bound every
  // path through the tree, so that the bound the message states is the one
  // met, and brackets do not count against the operations inside them.
  [[noreturn]] void FailTooComplex() {
    Fail(TooComplex,
         QString("the statement is too complex: it holds more than %1 operations in a row, or "
                 "blocks, brackets and signs more than %1 deep; split it over several lines, "
                 "keeping parts in variables")
             .arg(Limits::MaxDepth));
  }
  // Raises the caller's own copy of the depth, since the parsing methods take it by value: the
  // level falls back by itself when they return, and neighbours do not add up. In (1) + (2) both
  // brackets stand at depth 1. Blocks and expressions count apart, as a statement starts its
  // expressions from 0.
  void Enter(int& depth) {
    if (++depth > Limits::MaxDepth) FailTooComplex();
  }
  // The operations in a row below an expression made of these: the longest
  // run among them, one more for an operation.
  static int RunOf(const std::vector<std::unique_ptr<Expr>>& args) {
    int run = 0;
    for (const auto& a : args) run = std::max(run, a->run);
    return run;
  }

  // Statements up to the end of the block; the closing words are taken.
  void ParseBlock(std::vector<Stmt>& out, Block block, int openLine, int depth = 0,
                  int forSlot = -1) {
    for (;;) {
      while (Peek().kind == Token::Kind::EndOfLine && !AtEnd()) Take();
      // Running out of source is right only at the top level. An open block is reported at the
      // line that opened it, not at the end of the source.
      if (AtEnd()) {
        if (block == Block::Top) return;
        static const char* const closers[] = {"", "End If", "Next", "Wend"};
        Fail(BlockNotClosed,
             QString("%1 missing").arg(QLatin1String(closers[static_cast<int>(block)])), openLine);
      }
      const Token& head = Peek();
      if (IsWord(head, "end")) {
        if (block != Block::If || !IsWord(Peek(1), "if")) Fail(SyntaxError, "End without If");
        Take();
        Take();
        return;
      }
      if (IsWord(head, "next")) {
        if (block != Block::For) Fail(SyntaxError, "Next without For");
        Take();
        // The name after Next is optional. Slots are compared, not names, and the body's scope is
        // still open here: if the body declares its own i, Next i finds that one and is refused.
        if (Peek().kind == Token::Kind::Name) {
          const Variable* v = FindVariable(Take().text);
          if (!v || v->slot != forSlot) Fail(SyntaxError, "Next names another variable");
        }
        return;
      }
      if (IsWord(head, "wend")) {
        if (block != Block::While) Fail(SyntaxError, "Wend without While");
        Take();
        return;
      }
      // Each kind of statement must stop in front of its last line end, which is taken here. This
      // also refuses a second statement on the same line.
      out.push_back(ParseStatement(depth));
      ExpectEndOfLine();
    }
  }

  // depth: the blocks the statement stands in.
  Stmt ParseStatement(int depth) {
    const Token& head = Peek();
    CheckToken(head);
    Stmt s;
    s.line = head.line;
    if (head.kind != Token::Kind::Name) Fail(SyntaxError, "statement expected");
    if (IsWord(head, "dim")) {
      Take();
      const Token& name = Peek();
      if (name.kind != Token::Kind::Name) Fail(SyntaxError, "variable name expected");
      CheckToken(name);
      Take();
      ExpectWord("as");
      const Token& typeName = Peek();
      if (IsWord(typeName, "double"))
        s.type = Type::Double;
      else if (IsWord(typeName, "integer"))
        s.type = Type::Integer;
      else if (IsWord(typeName, "string"))
        s.type = Type::String;
      else
        Fail(SyntaxError, "Double, Integer or String expected");
      Take();
      // The value is read before the name enters the scope, so in Dim x As Integer = x the second
      // x is never the one being declared.
      if (IsOp(Peek(), "=")) {
        Take();
        s.value = ParseExpression(0);
        CheckAssignable(s.type, *s.value);
      }
      const QString key = name.text.toLower();
      if (IsReserved(key))
        Fail(SyntaxError, QString("%1 is a reserved word").arg(name.text), name.line);
      // Only the scope at hand is searched: a block may declare again a name that an outer block
      // has, but not one the binding table holds.
      if (HasBinding(table_, key) || scopes_.back().count(key))
        Fail(AlreadyDeclared, QString("%1 is already declared").arg(name.text), name.line);
      s.kind = Stmt::Kind::Dim;
      // A slot is not given out again when its block ends, so the final count covers every Dim in
      // the source, nested ones included.
      s.slot = slots_++;
      scopes_.back().emplace(key, Variable{s.slot, s.type});
      return s;
    }
    if (IsWord(head, "if")) {
      Take();
      s.kind = Stmt::Kind::If;
      s.value = ParseCondition(0);
      ExpectWord("then");
      // Both forms get a scope, so a variable declared after Then on one line is gone once the
      // statement ends. What follows Then picks the form: a line end opens a block, anything else
      // is a single statement that needs no End If of its own.
      scopes_.emplace_back();
      if (Peek().kind == Token::Kind::EndOfLine) {
        Take();
        // The closing words are taken; the caller takes their line's end.
        Enter(depth);
        ParseBlock(s.body, Block::If, s.line, depth);
      } else {
        Enter(depth);
        s.body.push_back(ParseStatement(depth));
      }
      scopes_.pop_back();
      return s;
    }
    if (IsWord(head, "for")) {
      Take();
      s.kind = Stmt::Kind::For;
      const Token& name = Peek();
      if (name.kind != Token::Kind::Name) Fail(SyntaxError, "variable name expected");
      const Variable* v = FindVariable(name.text);
      if (!v || !IsNumeric(v->type))
        Fail(UnknownName, QString("%1 is not a numeric variable").arg(name.text));
      Take();
      s.slot = v->slot;
      s.type = v->type;
      ExpectOp("=");
      s.value = ParseExpression(0);
      CheckAssignable(s.type, *s.value);
      ExpectWord("to");
      s.limit = ParseExpression(0);
      CheckAssignable(s.type, *s.limit);
      ExpectEndOfLine();
      // The bounds were read outside this scope, so they cannot see names declared in the body.
      // The slot goes along for the check at Next.
      scopes_.emplace_back();
      Enter(depth);
      ParseBlock(s.body, Block::For, s.line, depth, s.slot);
      scopes_.pop_back();
      return s;
    }
    if (IsWord(head, "while")) {
      Take();
      s.kind = Stmt::Kind::While;
      s.value = ParseCondition(0);
      ExpectEndOfLine();
      scopes_.emplace_back();
      Enter(depth);
      ParseBlock(s.body, Block::While, s.line, depth);
      scopes_.pop_back();
      return s;
    }
    if (IsReserved(head.text.toLower()) && !IsBuiltinName(head.text))
      Fail(SyntaxError, QString("%1 cannot start a statement").arg(head.text));
    const Token name = Take();
    if (IsOp(Peek(), "=")) {
      Take();
      // The right side is read first, so a fault in it is reported before an unknown or read-only
      // name on the left.
      s.value = ParseExpression(0);
      if (const Variable* v = FindVariable(name.text)) {
        s.kind = Stmt::Kind::Assign;
        s.slot = v->slot;
        s.type = v->type;
      } else if (const Binding* b = FindBinding(table_, name.text, -1)) {
        if (!b->writable)
          Fail(TypeMismatch, QString("%1 cannot be written").arg(name.text), name.line);
        s.kind = Stmt::Kind::AssignProperty;
        s.binding = b;
        s.type = b->type;
      } else {
        FailUnknown(name);
      }
      CheckAssignable(s.type, *s.value);
      return s;
    }
    s.kind = Stmt::Kind::Call;
    s.value = ParseName(name, 0, false);
    if (IsOp(Peek(), ".")) {
      // An object's field written: Liste_Objet(Dim_Liste).isSelected = False.
      auto field = ParseFields(std::move(s.value));
      if (!IsOp(Peek(), "="))
        Fail(SyntaxError, QString("%1 is not a statement").arg(field->binding->name), field->line);
      if (!field->binding->fieldSet)
        Fail(TypeMismatch, QString("%1 cannot be written").arg(field->binding->name), field->line);
      Take();
      s.kind = Stmt::Kind::AssignField;
      s.binding = field->binding;
      s.type = field->binding->type;
      // The last field is the one written, and what stands before it becomes the target: in
      // item(1).part.name = 2 the target is item(1).part and the binding is that of name.
      s.target = std::move(field->args[0]);
      s.value = ParseExpression(0);
      CheckAssignable(s.type, *s.value);
      return s;
    }
    if (s.value->kind != Expr::Kind::Call && s.value->kind != Expr::Kind::Builtin)
      Fail(SyntaxError, QString("%1 is not a statement").arg(name.text), name.line);
    return s;
  }

  // A name that is neither a variable nor a property; a field's name alone
  // says where it belongs.
  [[noreturn]] void FailUnknown(const Token& name) {
    if (const Binding* f = FindField(table_, name.text))
      Fail(UnknownName,
           QString("%1 is a field of an object, as in Liste_Objet(Dim_Liste).%1").arg(f->name),
           name.line);
    Fail(UnknownName, QString("unknown name %1").arg(name.text), name.line);
  }

  // The fields read after an object: Liste_Objet(n).isPointille.
  std::unique_ptr<Expr> ParseFields(std::unique_ptr<Expr> e) {
    // Goes from left to right, each field wrapping the object before it. A field adds nothing to
    // the run, and it must itself be an object for another point to follow.
    while (IsOp(Peek(), ".")) {
      const int line = Take().line;
      const Token& name = Peek();
      if (name.kind != Token::Kind::Name) Fail(SyntaxError, "field name expected");
      if (e->type != Type::Object)
        Fail(TypeMismatch, QString("a %1 has no fields").arg(TypeName(e->type)), line);
      const Binding* f = FindField(table_, name.text);
      if (!f) Fail(UnknownName, QString("%1 is no field of an object").arg(name.text), name.line);
      Take();
      auto field = Make(Expr::Kind::Field, line);
      field->binding = f;
      field->type = f->type;
      field->run = e->run;
      field->args.push_back(std::move(e));
      e = std::move(field);
    }
    return e;
  }

  bool IsBuiltinName(const QString& name) const {
    for (const BuiltinInfo& b : kBuiltins)
      if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0) return true;
    return false;
  }

  // Integer and Double may be given to each other; any other pair must match exactly. Nothing is
  // converted here: the expression keeps its own type.
  void CheckAssignable(Type target, const Expr& e) {
    const bool ok = target == e.type || (IsNumeric(target) && IsNumeric(e.type));
    if (!ok)
      Fail(TypeMismatch,
           QString("a %1 cannot be given a %2").arg(TypeName(target), TypeName(e.type)), e.line);
  }

  std::unique_ptr<Expr> ParseCondition(int depth) {
    auto e = ParseExpression(depth);
    if (e->type != Type::Boolean && !IsNumeric(e->type))
      Fail(TypeMismatch, "a condition must be a comparison or a number", e->line);
    return e;
  }

  std::unique_ptr<Expr> Make(Expr::Kind kind, int line) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = line;
    return e;
  }

  std::unique_ptr<Expr> Binary(Op op, std::unique_ptr<Expr> l, std::unique_ptr<Expr> r, int line) {
    auto e = Make(Expr::Kind::Binary, line);
    e->op = op;
    // A row leans to the left, so each operation adds one: if the three values of x + y + z have
    // run 0, x + y has 1 and the whole has 2. The limit is tested at each step, before the tree
    // can grow past it.
    e->run = std::max(l->run, r->run) + 1;
    if (e->run > Limits::MaxDepth) FailTooComplex();
    const Type a = l->type, b = r->type;
    // Fixes the result type in advance. Two Integers stay Integer under +, - and *, one Double
    // makes the result Double, and / and ^ give Double even for 4 / 2. Only + also joins texts.
    switch (op) {
      case Op::Add:
        if (a == Type::String && b == Type::String)
          e->type = Type::String;
        else if (IsNumeric(a) && IsNumeric(b))
          e->type = a == Type::Integer && b == Type::Integer ? Type::Integer : Type::Double;
        else
          Fail(TypeMismatch, QString("%1 + %2").arg(TypeName(a), TypeName(b)), line);
        break;
      case Op::Sub:
      case Op::Mul:
        if (!IsNumeric(a) || !IsNumeric(b)) Fail(TypeMismatch, "numbers expected", line);
        e->type = a == Type::Integer && b == Type::Integer ? Type::Integer : Type::Double;
        break;
      case Op::Div:
      case Op::Pow:
        if (!IsNumeric(a) || !IsNumeric(b)) Fail(TypeMismatch, "numbers expected", line);
        e->type = Type::Double;
        break;
      default:
        // Past this test the sides have the same type or are both numbers, so the two tests below
        // need to look at the left one only. Two texts or two Booleans pass, also with < and >.
        if (!(IsNumeric(a) && IsNumeric(b)) && a != b)
          Fail(TypeMismatch, QString("%1 compared with %2").arg(TypeName(a), TypeName(b)), line);
        if (a == Type::None) Fail(TypeMismatch, "no value to compare", line);
        if (a == Type::Object) Fail(TypeMismatch, "drawing objects are not compared", line);
        e->type = Type::Boolean;
        break;
    }
    e->args.push_back(std::move(l));
    e->args.push_back(std::move(r));
    return e;
  }

  // Takes at most one comparison. In 1 < 2 < 3 the second < is left over and the caller reports
  // it; (1 < 2) = (3 < 4) works, since brackets start a new expression and two Booleans compare.
  std::unique_ptr<Expr> ParseExpression(int depth) {
    auto left = ParseAdditive(depth);
    static const std::pair<const char*, Op> comparisons[] = {{"=", Op::Eq}, {"<>", Op::Ne},
                                                             {"<", Op::Lt}, {"<=", Op::Le},
                                                             {">", Op::Gt}, {">=", Op::Ge}};
    for (const auto& [text, op] : comparisons) {
      if (IsOp(Peek(), text)) {
        const int line = Take().line;
        auto right = ParseAdditive(depth);
        return Binary(op, std::move(left), std::move(right), line);
      }
    }
    return left;
  }

  // The loop groups from the left: 10 - 4 - 3 is read as (10 - 4) - 3 and gives 3, where recursion
  // on the right side would give 9.
  std::unique_ptr<Expr> ParseAdditive(int depth) {
    auto left = ParseMultiplicative(depth);
    while (IsOp(Peek(), "+") || IsOp(Peek(), "-")) {
      const Token& op = Take();
      const Op o = op.text == "+" ? Op::Add : Op::Sub;
      auto right = ParseMultiplicative(depth);
      left = Binary(o, std::move(left), std::move(right), op.line);
    }
    return left;
  }

  std::unique_ptr<Expr> ParseMultiplicative(int depth) {
    auto left = ParseUnary(depth);
    while (IsOp(Peek(), "*") || IsOp(Peek(), "/")) {
      const Token& op = Take();
      const Op o = op.text == "*" ? Op::Mul : Op::Div;
      auto right = ParseUnary(depth);
      left = Binary(o, std::move(left), std::move(right), op.line);
    }
    return left;
  }

  // Negation binds less tightly than ^: -2 ^ 2 is -4.
  std::unique_ptr<Expr> ParseUnary(int depth) {
    if (IsOp(Peek(), "-") || IsOp(Peek(), "+")) {
      Enter(depth);
      const Token& op = Take();
      auto operand = ParseUnary(depth);
      if (!IsNumeric(operand->type)) Fail(TypeMismatch, "a number expected", op.line);
      if (op.text == "+") return operand;
      auto e = Make(Expr::Kind::Unary, op.line);
      e->op = Op::Neg;
      e->type = operand->type;
      e->run = operand->run;
      e->args.push_back(std::move(operand));
      return e;
    }
    return ParsePower(depth);
  }

  std::unique_ptr<Expr> ParsePower(int depth) {
    auto left = ParsePrimary(depth);
    // Powers group from the left as well: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, or 64.
    while (IsOp(Peek(), "^")) {
      const int line = Take().line;
      std::unique_ptr<Expr> right;
      // ParsePrimary knows no signs, so a signed exponent goes through ParseUnary, which takes the
      // powers after it too: 2 ^ -3 ^ 2 is 2 ^ -(3 ^ 2).
      if (IsOp(Peek(), "-") || IsOp(Peek(), "+"))
        right = ParseUnary(depth);
      else
        right = ParsePrimary(depth);
      left = Binary(Op::Pow, std::move(left), std::move(right), line);
    }
    return left;
  }

  std::unique_ptr<Expr> ParsePrimary(int depth) {
    const Token& tok = Peek();
    CheckToken(tok);
    if (tok.kind == Token::Kind::Number) {
      Take();
      auto e = Make(Expr::Kind::Constant, tok.line);
      if (tok.integer) {
        e->type = Type::Integer;
        e->constant = Value::Int(tok.whole);
      } else {
        e->type = Type::Double;
        e->constant = Value::Dbl(tok.number);
      }
      return e;
    }
    if (tok.kind == Token::Kind::Text) {
      Take();
      auto e = Make(Expr::Kind::Constant, tok.line);
      e->type = Type::String;
      e->constant = Value::Str(tok.text);
      return e;
    }
    // Brackets leave no node; the shape of the tree holds the grouping. The expression inside
    // starts with the raised depth, which ends with this call.
    if (IsOp(tok, "(")) {
      Enter(depth);
      Take();
      auto e = ParseExpression(depth);
      ExpectOp(")");
      return e;
    }
    if (tok.kind == Token::Kind::Name) {
      const Token name = Take();
      if (IsWord(name, "true") || IsWord(name, "false")) {
        auto e = Make(Expr::Kind::Constant, name.line);
        e->type = Type::Boolean;
        e->constant = Value::Bool(IsWord(name, "true"));
        return e;
      }
      return ParseFields(ParseName(name, depth, true));
    }
    if (tok.kind == Token::Kind::EndOfLine) Fail(SyntaxError, "value expected");
    Fail(SyntaxError, QString("unexpected %1").arg(tok.text));
  }

  std::vector<std::unique_ptr<Expr>> ParseArguments(int depth) {
    std::vector<std::unique_ptr<Expr>> args;
    // No bracket means no arguments, the same as an empty pair, so a method without parameters can
    // be written either way. The level is raised once for the whole list, not for each argument.
    if (!IsOp(Peek(), "(")) return args;
    Enter(depth);
    Take();
    if (IsOp(Peek(), ")")) {
      Take();
      return args;
    }
    for (;;) {
      args.push_back(ParseExpression(depth));
      if (IsOp(Peek(), ",")) {
        Take();
        continue;
      }
      ExpectOp(")");
      return args;
    }
  }

  // A variable, a property, a built-in or a method; wantValue: it stands in
  // an expression and must give a value.
  std::unique_ptr<Expr> ParseName(const Token& name, int depth, bool wantValue) {
    if (const Variable* v = FindVariable(name.text)) {
      auto e = Make(Expr::Kind::Variable, name.line);
      e->slot = v->slot;
      e->type = v->type;
      return e;
    }
    for (const BuiltinInfo& b : kBuiltins) {
      if (name.text.compare(QLatin1String(b.name), Qt::CaseInsensitive) != 0) continue;
      auto e = Make(Expr::Kind::Builtin, name.line);
      e->builtin = b.id;
      e->args = ParseArguments(depth);
      e->run = RunOf(e->args);
      // This has to come before args[0] is read: Abs without brackets arrives with an empty list.
      if (static_cast<int>(e->args.size()) != b.arity)
        Fail(ArgumentCount, QString("%1 takes %2 argument(s)").arg(name.text).arg(b.arity),
             name.line);
      const Type a = e->args[0]->type;
      const Type second = b.arity > 1 ? e->args[1]->type : a;
      const bool wantsText = b.id == Builtin::Val || b.id == Builtin::Len;
      if (wantsText ? a != Type::String : !(IsNumeric(a) && IsNumeric(second)))
        Fail(TypeMismatch, QString("%1 is given a %2").arg(name.text, TypeName(a)), name.line);
      switch (b.id) {
        case Builtin::Val:
        case Builtin::Sqrt: e->type = Type::Double; break;
        case Builtin::Str: e->type = Type::String; break;
        case Builtin::Len:
        case Builtin::Round: e->type = Type::Integer; break;
        case Builtin::Abs: e->type = a; break;
        case Builtin::Min:
        case Builtin::Max:
          // Max(1, 2) is Integer and Max(1, 2.5) is Double, whichever of the two values wins.
          e->type = a == Type::Integer && second == Type::Integer ? Type::Integer : Type::Double;
          break;
      }
      return e;
    }
    // A field's name standing alone is refused with advice on where it belongs, unless the table
    // also has it as a property or a bracket follows, which makes it a call.
    if (!HasBinding(table_, name.text) ||
        (FindField(table_, name.text) && !FindBinding(table_, name.text, -1) && !IsOp(Peek(), "(")))
      FailUnknown(name);
    // Without a bracket a property comes before a method of the same name. With a bracket, or when
    // there is no such property, the name is a call, if need be one with zero arguments.
    if (!IsOp(Peek(), "(")) {
      if (const Binding* b = FindBinding(table_, name.text, -1)) {
        auto e = Make(Expr::Kind::Property, name.line);
        e->binding = b;
        e->type = b->type;
        return e;
      }
    }
    auto e = Make(Expr::Kind::Call, name.line);
    e->args = ParseArguments(depth);
    e->run = RunOf(e->args);
    const int arity = static_cast<int>(e->args.size());
    // Wider than CheckAssignable in one way: a number may fill a Boolean parameter. The reverse, a
    // Boolean for a number, is refused.
    auto accepts = [](Type want, Type got) {
      return want == got || (IsNumeric(want) && IsNumeric(got)) ||
             (want == Type::Boolean && IsNumeric(got));
    };
    // Of two forms with as many arguments, the one whose parameters take
    // them (a model's number or a composed line); else the first, to report.
    const Binding* b = nullptr;
    // The first fit in table order wins. Since Integer and Double accept each other, two forms
    // that differ only there cannot be told apart, and the earlier one is taken.
    for (const Binding& candidate : table_) {
      if (candidate.kind != Binding::Kind::Method ||
          candidate.name.compare(name.text, Qt::CaseInsensitive) != 0 ||
          static_cast<int>(candidate.params.size()) != arity)
        continue;
      bool all = true;
      for (int i = 0; i < arity && all; ++i)
        all = accepts(candidate.params[static_cast<size_t>(i)],
                      e->args[static_cast<size_t>(i)]->type);
      if (all) {
        b = &candidate;
        break;
      }
    }
    // No form fitted, so one with the right count is taken to let the loop below name the argument
    // that is wrong. If no form has that count, the count itself is the error.
    if (!b) b = FindBinding(table_, name.text, arity);
    if (!b)
      Fail(ArgumentCount,
           QString("%1 does not take %2 argument(s)").arg(name.text).arg(e->args.size()),
           name.line);
    for (size_t i = 0; i < e->args.size(); ++i) {
      const Type want = b->params[i];
      const Type got = e->args[i]->type;
      const bool ok = accepts(want, got);
      if (!ok)
        Fail(TypeMismatch,
             QString("argument %1 of %2 must be a %3").arg(i + 1).arg(name.text, TypeName(want)),
             e->args[i]->line);
    }
    e->binding = b;
    e->type = b->type;
    if (wantValue && b->type == Type::None)
      Fail(TypeMismatch, QString("%1 gives no value").arg(name.text), name.line);
    return e;
  }

  const std::vector<Token>& t_;
  const BindingTable& table_;
  size_t p_ = 0;
  // Open scopes, innermost last, keyed by lower-case names, so Total and TOTAL are one variable.
  std::vector<std::unordered_map<QString, Variable>> scopes_;
  // Next free slot, shared by all scopes, so no two variables get the same one.
  int slots_ = 0;
};

}  // namespace

// Gives back either a program or an error. Errors of the parse travel as exceptions up to here and
// no further, so callers look at the result instead of catching.
Compiled Compile(const QString& source, const BindingTable& table) {
  Compiled out;
  if (source.size() > Limits::MaxSourceBytes) {
    out.error = CompileError{
        1, SourceTooLarge,
        QStringLiteral("the source is larger than %1").arg(Numbers::Size(Limits::MaxSourceBytes))};
    return out;
  }
  const std::vector<Token> tokens = Tokenize(source);
  try {
    out.program = Parser(tokens, table).Run();
  } catch (const CompileError& e) {
    // The half-built program is dropped as the exception leaves Run, so out.program stays as it
    // was created.
    out.error = e;
  }
  return out;
}

}  // namespace Script
