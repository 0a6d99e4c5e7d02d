// A source parsed by libclang, and the places in it as files and offsets.
#pragma once

#include <clang-c/Index.h>

#include <string>
#include <vector>

struct Unit {
  CXIndex index = nullptr;
  CXTranslationUnit tu = nullptr;
  // Parses SOURCE with the compiler's ARGS; tu stays null when libclang cannot.
  Unit(const std::string &source, const std::vector<std::string> &args);
  ~Unit();
  Unit(const Unit &) = delete;
  Unit &operator=(const Unit &) = delete;
};

// Where a location ends up in a file once macros are expanded.
struct Place {
  CXFile file = nullptr;
  unsigned offset = 0;
};

Place place_of(CXSourceLocation location);
std::string take(CXString text);
std::string real_path(CXFile file);
bool in_system_header(CXCursor cursor);
// The expression inside E's implicit conversions, parentheses, casts and unary operators.
CXCursor inner_expression(CXCursor e, bool through_unary);
