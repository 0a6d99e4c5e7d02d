/*
 * Walks a parsed source for the first fread outside the system headers whose destination has an
 * int or long in it, and describes that call as text. The visitor reduces the call's first
 * argument to the object behind its casts and hands that object's type to a test that recurses
 * through structures. The text travels through the client data pointer of the libclang visit, so
 * it stays empty when no call matches.
 */
#include "suggest.h"

namespace {

bool holds_int(CXType type);

CXVisitorResult field_holds_int(CXCursor field, CXClientData found) {
  if (!holds_int(clang_getCursorType(field))) return CXVisit_Continue;
  *static_cast<bool *>(found) = true;
  return CXVisit_Break;
}

// Through the program's own typedefs and arrays; the system's typedefs (size_t, uint32_t)
// keep their sizes under --int16.
bool holds_int(CXType type) {
  // Each turn peels one layer: an array of a typedef of int takes two turns to reach int. Pointers
  // are not peeled, so a structure that only points to ints does not count.
  for (;;) {
    if (type.kind == CXType_Elaborated) {
      type = clang_Type_getNamedType(type);
    } else if (type.kind == CXType_Typedef) {
      CXCursor typedef_decl = clang_getTypeDeclaration(type);
      // Tested before unwrapping, since size_t would otherwise unwrap to a plain unsigned type and
      // count as resized.
      if (in_system_header(typedef_decl)) return false;
      type = clang_getTypedefDeclUnderlyingType(typedef_decl);
    } else if (type.kind == CXType_ConstantArray || type.kind == CXType_IncompleteArray) {
      type = clang_getArrayElementType(type);
    } else {
      break;
    }
  }
  switch (type.kind) {
    case CXType_Int:
    case CXType_UInt:
    case CXType_Long:
    case CXType_ULong:
      return true;
    case CXType_Record: {
      if (in_system_header(clang_getTypeDeclaration(type))) return false;
      bool found = false;
      clang_Type_visitFields(type, field_holds_int, &found);
      return found;
    }
    default:
      return false;
  }
}

// The object read into: fread's first argument without its casts and parentheses.
CXType destination(CXCursor arg) {
  // Unary operators are kept: for (char *)&n with an int n this stops at &n, whose pointee is int.
  CXType type = clang_getCursorType(inner_expression(arg, false));
  if (type.kind == CXType_Pointer) return clang_getPointeeType(type);
  if (type.kind == CXType_ConstantArray || type.kind == CXType_IncompleteArray)
    return clang_getArrayElementType(type);
  // An invalid type falls to the default case of holds_int and so counts as no match.
  return CXType{CXType_Invalid, {nullptr, nullptr}};
}

CXChildVisitResult find(CXCursor c, CXCursor, CXClientData data) {
  if (in_system_header(c)) return CXChildVisit_Continue;
  if (clang_getCursorKind(c) != CXCursor_CallExpr || take(clang_getCursorSpelling(c)) != "fread" ||
      clang_Cursor_getNumArguments(c) < 1)
    return CXChildVisit_Recurse;
  CXType type = destination(clang_Cursor_getArgument(c, 0));
  // Recursing goes on into the arguments, where another fread may be nested.
  if (!holds_int(type)) return CXChildVisit_Recurse;
  CXString file;
  unsigned line = 0;
  clang_getPresumedLocation(clang_getCursorLocation(c), &file, &line, nullptr);
  *static_cast<std::string *>(data) =
      take(file) + ":" + std::to_string(line) + ": " + take(clang_getTypeSpelling(type));
  return CXChildVisit_Break;
}

}  // namespace

std::string fread_into_int(const Unit &unit) {
  std::string found;
  clang_visitChildren(clang_getTranslationUnitCursor(unit.tu), find, &found);
  return found;
}
