/*
 * Owns a libclang index with the translation unit parsed in it, and gives the small helpers for
 * asking about its cursors, locations and strings. A failed parse leaves the unit null, which the
 * destructor allows for.
 */
#include "unit.h"

Unit::Unit(const std::string &source, const std::vector<std::string> &args) {
  index = clang_createIndex(0, 0);  // the compiler reports the program's errors, not us
  // These pointers borrow from the strings of args, which outlive the parse call.
  std::vector<const char *> argv;
  for (const std::string &a : args) argv.push_back(a.c_str());
  // The preprocessing record gives the macro expansions, which the rewrite looks through.
  unsigned options = CXTranslationUnit_DetailedPreprocessingRecord | CXTranslationUnit_KeepGoing;
  if (clang_parseTranslationUnit2(index, source.c_str(), argv.data(), int(argv.size()), nullptr, 0,
                                  options, &tu) != CXError_Success)
    tu = nullptr;
}

Unit::~Unit() {
  // libclang wants the units of an index disposed of before the index itself.
  if (tu) clang_disposeTranslationUnit(tu);
  clang_disposeIndex(index);
}

Place place_of(CXSourceLocation location) {
  Place p;
  clang_getExpansionLocation(location, &p.file, nullptr, nullptr, &p.offset);
  return p;
}

std::string take(CXString text) {
  const char *c = clang_getCString(text);
  // The text is copied before the dispose, which ends the life of c; a null string becomes an
  // empty one.
  std::string s = c ? c : "";
  clang_disposeString(text);
  return s;
}

std::string real_path(CXFile file) {
  std::string path = take(clang_File_tryGetRealPathName(file));
  return path.empty() ? take(clang_getFileName(file)) : path;
}

bool in_system_header(CXCursor cursor) {
  return clang_Location_isInSystemHeader(clang_getCursorLocation(cursor)) != 0;
}

static CXChildVisitResult last_child(CXCursor c, CXCursor, CXClientData data) {
  *static_cast<CXCursor *>(data) = c;
  // Each child overwrites the one before, so the last remains when the visit ends.
  return CXChildVisit_Continue;
}

CXCursor inner_expression(CXCursor e, bool through_unary) {
  for (;;) {
    CXCursorKind kind = clang_getCursorKind(e);
    if (kind != CXCursor_UnexposedExpr && kind != CXCursor_ParenExpr &&
        kind != CXCursor_CStyleCastExpr && !(through_unary && kind == CXCursor_UnaryOperator))
      return e;
    CXCursor inner = clang_getNullCursor();
    clang_visitChildren(e, last_child, &inner);  // a cast's type comes first, its operand last
    // Without a child there is nothing further to unwrap, so the wrapper itself is the answer.
    if (clang_Cursor_isNull(inner)) return e;
    e = inner;
  }
}
