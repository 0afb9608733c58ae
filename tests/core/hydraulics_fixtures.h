#pragma once
// Small hand-made sections and table reading for the hydraulics tests.
#include <cstdlib>
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax::testing {

struct TestPoint {
  float l;
  float h;
  int legend = 0;
};

// Fills `section` with the points given, left to right.
inline void SetPoints(Section& section, const std::vector<TestPoint>& points) {
  section.Clear();
  int k = 0;
  for (const TestPoint& p : points) {
    ++k;
    section.point(k) = {p.legend, p.l, p.h};
  }
  section.header.point_count = k;
}

// The lines of a result text (each must end with CR LF), split at commas.
inline std::vector<std::vector<std::string>> TableRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> fields;
    size_t f = start;
    for (;;) {
      const size_t comma = text.find(',', f);
      if (comma == std::string::npos || comma > end) {
        fields.push_back(text.substr(f, end - f));
        break;
      }
      fields.push_back(text.substr(f, comma - f));
      f = comma + 1;
    }
    rows.push_back(fields);
    start = end + 2;
  }
  return rows;
}

inline double Number(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

}  // namespace kawax::testing
