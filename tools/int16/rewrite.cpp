#include "rewrite.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

namespace {

// The words of the integer types that change; the type words that keep the run as it is
// (unsigned char, long double); and the words that may stand among them in one declaration.
const std::set<std::string> kIntegerWords = {"int",    "long",     "short",     "unsigned",
                                             "signed", "__signed", "__signed__"};
const std::set<std::string> kOtherTypes = {"char",    "double",   "float",    "_Bool",
                                           "bool",    "wchar_t",  "char16_t", "char32_t",
                                           "char8_t", "_Complex", "__int128", "void"};
const std::set<std::string> kQualifiers = {
    "const",         "volatile", "restrict",   "__restrict",    "__restrict__",
    "static",        "extern",   "register",   "auto",          "typedef",
    "inline",        "__inline", "__inline__", "__const",       "__volatile__",
    "_Thread_local", "__thread", "_Noreturn",  "__extension__", "mutable",
    "virtual",       "friend",   "explicit",   "constexpr",     "thread_local"};

struct Edit {
  unsigned offset, length;
  std::string text;
};

// Type words left as they are: the signatures of main and of the library's callbacks, assembly
// (`int 10h`), and a bit-field wider than its new type (width 0: always).
struct Kept {
  unsigned begin, end;
  int width;
};

// What a macro used in the program's text expands to: nothing (`far`), or words of a type
// (`#define LONG long`), which the run of words beside it cannot be rewritten without.
enum class Body { kNothing, kType, kOther };

struct Expansion {
  unsigned end;
  Body body;
};

struct Notes {
  std::vector<Kept> kept;
  std::map<unsigned, Expansion> macros;  // by where they begin
  std::vector<Edit> edits;
};

struct Context {
  CXTranslationUnit tu;
  const std::set<std::string> &own;
  std::map<CXFile, bool> owned;
  std::map<CXFile, Notes> notes;
  std::set<std::string> callbacks;  // the program's functions handed to the library

  Notes *of(CXFile file) {
    if (!file) return nullptr;
    auto [it, fresh] = owned.try_emplace(file, false);
    if (fresh) it->second = own.count(real_path(file)) != 0;
    return it->second ? &notes[file] : nullptr;
  }
};

Body body_of(CXCursor expansion, CXTranslationUnit tu) {
  CXCursor definition = clang_getCursorReferenced(expansion);
  if (clang_Cursor_isNull(definition) || clang_Cursor_isMacroFunctionLike(definition))
    return Body::kOther;
  CXToken *tokens = nullptr;
  unsigned n = 0;
  clang_tokenize(tu, clang_getCursorExtent(definition), &tokens, &n);
  Body body = n == 1 ? Body::kNothing : Body::kOther;  // its name alone, or more
  for (unsigned i = 1; i < n; ++i) {
    std::string word = take(clang_getTokenSpelling(tu, tokens[i]));
    if (clang_getTokenKind(tokens[i]) == CXToken_Keyword &&
        (kIntegerWords.count(word) || kOtherTypes.count(word)))
      body = Body::kType;
  }
  clang_disposeTokens(tu, tokens, n);
  return body;
}

CXChildVisitResult note_macro(CXCursor c, CXCursor, CXClientData data) {
  auto &ctx = *static_cast<Context *>(data);
  if (clang_getCursorKind(c) != CXCursor_MacroExpansion) return CXChildVisit_Continue;
  CXSourceRange r = clang_getCursorExtent(c);
  Place b = place_of(clang_getRangeStart(r)), e = place_of(clang_getRangeEnd(r));
  if (Notes *n = ctx.of(b.file)) n->macros[b.offset] = {e.offset, body_of(c, ctx.tu)};
  return CXChildVisit_Continue;
}

bool inside_macro(const Notes &n, unsigned offset, bool edge_ok) {
  auto it = n.macros.upper_bound(offset);
  if (it == n.macros.begin()) return false;
  --it;
  return offset < it->second.end && !(edge_ok && offset == it->first);
}

// qsort's comparison or a signal handler is called by the library as the system declares it.
CXChildVisitResult note_callback(CXCursor c, CXCursor, CXClientData data) {
  if (in_system_header(c)) return CXChildVisit_Continue;
  CXCursor callee = clang_getCursorReferenced(c);
  if (clang_getCursorKind(c) != CXCursor_CallExpr || clang_Cursor_isNull(callee) ||
      !in_system_header(callee))
    return CXChildVisit_Recurse;
  for (int i = 0; i < clang_Cursor_getNumArguments(c); ++i) {
    CXCursor arg = inner_expression(clang_Cursor_getArgument(c, unsigned(i)), true);
    CXCursor f = clang_getCursorReferenced(arg);
    if (clang_getCursorKind(arg) == CXCursor_DeclRefExpr &&
        clang_getCursorKind(f) == CXCursor_FunctionDecl && !in_system_header(f))
      static_cast<Context *>(data)->callbacks.insert(take(clang_getCursorUSR(f)));
  }
  return CXChildVisit_Recurse;
}

CXChildVisitResult first_body(CXCursor c, CXCursor, CXClientData data) {
  if (clang_getCursorKind(c) != CXCursor_CompoundStmt) return CXChildVisit_Continue;
  *static_cast<CXCursor *>(data) = c;
  return CXChildVisit_Break;
}

// A long passed through `...` goes as the host's long, so that printf's %ld reads it.
void widen_variadic_longs(CXCursor call, Notes &n, Place at) {
  if (inside_macro(n, at.offset, false)) return;
  CXType type = clang_getCursorType(clang_getCursorReferenced(call));
  if (type.kind == CXType_Pointer) type = clang_getPointeeType(type);
  int fixed = clang_getNumArgTypes(type);
  if (!clang_isFunctionTypeVariadic(type) || fixed < 0) return;
  for (int i = fixed; i < clang_Cursor_getNumArguments(call); ++i) {
    CXCursor arg = clang_Cursor_getArgument(call, unsigned(i));
    CXTypeKind kind = clang_getCanonicalType(clang_getCursorType(arg)).kind;
    if (kind != CXType_Long && kind != CXType_ULong) continue;
    CXSourceRange r = clang_getCursorExtent(arg);
    Place b = place_of(clang_getRangeStart(r)), e = place_of(clang_getRangeEnd(r));
    // Only an argument written whole in the call: a macro may start or end it, not split it.
    if (b.file != at.file || e.file != at.file || b.offset >= e.offset ||
        inside_macro(n, b.offset, true) || inside_macro(n, e.offset, true))
      continue;
    n.edits.push_back({b.offset, 0, kind == CXType_Long ? "(long)(" : "(unsigned long)("});
    n.edits.push_back({e.offset, 0, ")"});
  }
}

CXChildVisitResult note(CXCursor c, CXCursor, CXClientData data) {
  auto &ctx = *static_cast<Context *>(data);
  CXSourceRange extent = clang_getCursorExtent(c);
  Place b = place_of(clang_getRangeStart(extent)), e = place_of(clang_getRangeEnd(extent));
  Notes *n = ctx.of(b.file);
  if (!n) return CXChildVisit_Continue;
  switch (clang_getCursorKind(c)) {
    case CXCursor_FunctionDecl: {
      CXCursorKind parent = clang_getCursorKind(clang_getCursorSemanticParent(c));
      bool main = take(clang_getCursorSpelling(c)) == "main" &&
                  (parent == CXCursor_TranslationUnit || parent == CXCursor_LinkageSpec);
      // The host calls main with an int and takes an int back: its signature stays, as does
      // the signature of a function the library calls.
      if (!main && !ctx.callbacks.count(take(clang_getCursorUSR(c)))) break;
      CXCursor body = clang_getNullCursor();
      clang_visitChildren(c, first_body, &body);
      unsigned end = clang_Cursor_isNull(body)
                         ? e.offset
                         : place_of(clang_getRangeStart(clang_getCursorExtent(body))).offset;
      n->kept.push_back({b.offset, end, 0});
      break;
    }
    case CXCursor_FieldDecl:
      if (clang_Cursor_isBitField(c))
        n->kept.push_back(
            {b.offset, place_of(clang_getCursorLocation(c)).offset, clang_getFieldDeclBitWidth(c)});
      break;
    case CXCursor_MSAsmStmt:
      n->kept.push_back({b.offset, e.offset, 0});
      return CXChildVisit_Continue;
    case CXCursor_CallExpr:
      widen_variadic_longs(c, *n, b);
      break;
    default:
      break;
  }
  return CXChildVisit_Recurse;
}

struct Token {
  CXTokenKind kind;
  std::string text;
  unsigned begin, end;
};

std::vector<Token> tokens_of(CXTranslationUnit tu, CXFile file, unsigned size) {
  CXSourceRange all = clang_getRange(clang_getLocationForOffset(tu, file, 0),
                                     clang_getLocationForOffset(tu, file, size));
  CXToken *raw = nullptr;
  unsigned n = 0;
  clang_tokenize(tu, all, &raw, &n);
  std::vector<Token> tokens;
  for (unsigned i = 0; i < n; ++i) {
    CXSourceRange r = clang_getTokenExtent(tu, raw[i]);
    unsigned b = 0, e = 0;
    clang_getFileLocation(clang_getRangeStart(r), nullptr, nullptr, nullptr, &b);
    clang_getFileLocation(clang_getRangeEnd(r), nullptr, nullptr, nullptr, &e);
    tokens.push_back({clang_getTokenKind(raw[i]), take(clang_getTokenSpelling(tu, raw[i])), b, e});
  }
  clang_disposeTokens(tu, raw, n);
  return tokens;
}

class Rewriter {
 public:
  Rewriter(CXTranslationUnit tu, CXFile file, Notes &notes, Sizes sizes)
      : tu_(tu), file_(file), notes_(notes), int16_(sizes == Sizes::kInt16) {
    size_t size = 0;
    const char *data = clang_getFileContents(tu, file, &size);
    text_.assign(data ? data : "", size);
    tokens_ = tokens_of(tu, file, unsigned(size));
  }

  std::string run() {
    std::vector<Edit> edits;
    if (int16_) edits.push_back({0, 0, "#pragma pack(push, 2)\n" + line_at(0)});
    edits.insert(edits.end(), notes_.edits.begin(), notes_.edits.end());
    size_t i = 0;
    while (i < tokens_.size()) {
      size_t stop = i;
      while (stop < tokens_.size() && !directive_at(stop)) ++stop;
      integer_types(i, stop, edits);
      if (stop == tokens_.size()) break;
      i = directive(stop, edits);
    }
    std::string tail = text_.empty() || text_.back() == '\n' ? "" : "\n";
    if (int16_) edits.push_back({unsigned(text_.size()), 0, tail + "#pragma pack(pop)\n"});
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit &a, const Edit &b) { return a.offset < b.offset; });
    std::string out;
    unsigned at = 0;
    for (const Edit &e : edits) {
      out.append(text_, at, e.offset - at);
      out += e.text;
      at = e.offset + e.length;
    }
    out.append(text_, at, std::string::npos);
    return out;
  }

 private:
  // A `#` first on its line, the line not continuing the one before.
  bool directive_at(size_t i) const {
    if (tokens_[i].text != "#") return false;
    size_t p = tokens_[i].begin;
    while (p > 0 && (text_[p - 1] == ' ' || text_[p - 1] == '\t')) --p;
    if (p == 0) return true;
    if (text_[p - 1] != '\n') return false;
    size_t q = p - 1;
    if (q > 0 && text_[q - 1] == '\r') --q;
    return q == 0 || text_[q - 1] != '\\';
  }

  // The offset after the directive's last line, continuations included.
  unsigned directive_end(unsigned from) const {
    for (size_t p = from; p < text_.size(); ++p) {
      if (text_[p] != '\n') continue;
      size_t q = p;
      if (q > 0 && text_[q - 1] == '\r') --q;
      if (q == 0 || text_[q - 1] != '\\') return unsigned(p + 1);
    }
    return unsigned(text_.size());
  }

  // `#line` naming the line at OFFSET, so that inserted lines leave the compiler's lines alone.
  std::string line_at(unsigned offset) const {
    CXString name;
    unsigned line = 0;
    clang_getPresumedLocation(clang_getLocationForOffset(tu_, file_, offset), &name, &line,
                              nullptr);
    std::string quoted;
    for (char c : take(name)) {
      if (c == '\\' || c == '"') quoted += '\\';
      quoted += c;
    }
    return "#line " + std::to_string(line) + " \"" + quoted + "\"\n";
  }

  // Handles the directive at token I and returns the token after it. A macro's body is the
  // program's own code, rewritten as that; an included header is read at the system's packing.
  size_t directive(size_t i, std::vector<Edit> &edits) {
    unsigned end = directive_end(tokens_[i].begin);
    size_t last = i + 1;
    while (last < tokens_.size() && tokens_[last].begin < end) ++last;
    const std::string name = i + 1 < last ? tokens_[i + 1].text : "";
    if (name == "define" && i + 2 < last) {
      size_t body = i + 3;
      if (body < last && tokens_[body].text == "(" && tokens_[body].begin == tokens_[i + 2].end) {
        while (body < last && tokens_[body].text != ")") ++body;
        ++body;
      }
      integer_types(std::min(body, last), last, edits);
    } else if (int16_ && (name == "include" || name == "include_next" || name == "import")) {
      unsigned begin = tokens_[i].begin;
      while (begin > 0 && text_[begin - 1] != '\n') --begin;
      edits.push_back({begin, 0, "#pragma pack(push)\n#pragma pack()\n" + line_at(begin)});
      edits.push_back({end, 0,
                       end == text_.size() && text_.back() != '\n'
                           ? "\n#pragma pack(pop)\n"
                           : "#pragma pack(pop)\n" + (end < text_.size() ? line_at(end) : "")});
    } else if (int16_ && name == "pragma" && last - i == 5 && tokens_[i + 2].text == "pack" &&
               tokens_[i + 3].text == "(" && tokens_[i + 4].text == ")") {
      // The program's "back to the default" is back to the 16-bit compilers' default.
      edits.push_back({tokens_[i + 3].begin, tokens_[i + 4].end - tokens_[i + 3].begin, "(2)"});
    }
    return last;
  }

  Body expansion_at(const Token &t) const {
    auto it = notes_.macros.find(t.begin);
    return t.kind != CXToken_Identifier || it == notes_.macros.end() ? Body::kOther
                                                                     : it->second.body;
  }

  bool transparent(const Token &t) const {
    if (t.kind == CXToken_Keyword) return kQualifiers.count(t.text) || kOtherTypes.count(t.text);
    return expansion_at(t) == Body::kNothing;
  }

  void integer_types(size_t from, size_t to, std::vector<Edit> &edits) const {
    for (size_t i = from; i < to; ++i) {
      if (tokens_[i].kind != CXToken_Keyword || !kIntegerWords.count(tokens_[i].text)) continue;
      size_t begin = i, end = i;
      while (begin > from && transparent(tokens_[begin - 1])) --begin;
      while (end < to && (transparent(tokens_[end]) || (tokens_[end].kind == CXToken_Keyword &&
                                                        kIntegerWords.count(tokens_[end].text))))
        ++end;
      // `unsigned LONG`: the macro's body is rewritten, so the words beside it stay.
      if ((begin == 0 || expansion_at(tokens_[begin - 1]) != Body::kType) &&
          (end == tokens_.size() || expansion_at(tokens_[end]) != Body::kType))
        integer_type(begin, end, edits);
      i = end;
    }
  }

  // One type's words, TOKENS [BEGIN, END): int and unsigned become short (only for 16 bits),
  // long becomes int; short, long long, char and the floating types stay.
  void integer_type(size_t begin, size_t end, std::vector<Edit> &edits) const {
    int longs = 0;
    bool is_unsigned = false, is_signed = false, stays = false;
    std::vector<size_t> words;
    for (size_t i = begin; i < end; ++i) {
      const std::string &w = tokens_[i].text;
      if (tokens_[i].kind != CXToken_Keyword) continue;
      if (kOtherTypes.count(w) || w == "short") stays = true;
      if (!kIntegerWords.count(w)) continue;
      words.push_back(i);
      longs += w == "long";
      is_unsigned |= w == "unsigned";
      is_signed |= w.find("signed") != std::string::npos && w != "unsigned";
    }
    // `int 21h` is an instruction, not a type.
    if (stays || longs > 1 || (!int16_ && !longs) ||
        (end < tokens_.size() && tokens_[end].kind == CXToken_Literal &&
         std::isdigit(static_cast<unsigned char>(tokens_[end].text[0]))))
      return;
    int bits = longs ? 32 : 16;
    unsigned at = tokens_[words[0]].begin;
    for (const Kept &k : notes_.kept)
      if (k.begin <= at && at < k.end && (k.width == 0 || k.width > bits)) return;
    std::string type = std::string(is_unsigned ? "unsigned "
                                   : is_signed ? "signed "
                                               : "") +
                       (longs ? "int" : "short");
    if (words.back() - words.front() + 1 == words.size()) {
      edits.push_back({at, tokens_[words.back()].end - at, type});
      return;
    }
    edits.push_back({at, tokens_[words[0]].end - at, type});
    for (size_t k = 1; k < words.size(); ++k)
      edits.push_back(
          {tokens_[words[k]].begin, tokens_[words[k]].end - tokens_[words[k]].begin, ""});
  }

  CXTranslationUnit tu_;
  CXFile file_;
  Notes &notes_;
  const bool int16_;  // else only long changes
  std::string text_;
  std::vector<Token> tokens_;
};

void collect_file(CXFile included, CXSourceLocation *, unsigned, CXClientData data) {
  static_cast<std::vector<CXFile> *>(data)->push_back(included);
}

}  // namespace

std::vector<std::string> rewrite_sizes(const Unit &unit, const std::set<std::string> &own,
                                       Sizes sizes) {
  Context ctx{unit.tu, own, {}, {}, {}};
  CXCursor top = clang_getTranslationUnitCursor(unit.tu);
  clang_visitChildren(top, note_macro, &ctx);
  clang_visitChildren(top, note_callback, &ctx);
  clang_visitChildren(top, note, &ctx);
  std::vector<CXFile> files;
  clang_getInclusions(unit.tu, collect_file, &files);
  std::vector<std::string> written;
  for (CXFile f : files) {
    Notes *n = ctx.of(f);
    std::string path = real_path(f);
    if (!n || std::find(written.begin(), written.end(), path) != written.end()) continue;
    std::string text = Rewriter(unit.tu, f, *n, sizes).run();
    std::ofstream(path, std::ios::binary) << text;
    written.push_back(path);
  }
  return written;
}
