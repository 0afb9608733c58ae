#include "output/fixed_text.h"

#include <charconv>
#include <cmath>

namespace kawax {

void AppendFixed3(std::string& out, float value, int width) {
  char buffer[64];
  char* end = buffer + sizeof buffer;
  char* begin = end;
  // A float times 1000 is exact in a double (24 + 10 bits), so rounding it to an
  // integer, ties to even, gives the digits printf gives from the exact value.
  const double scaled = static_cast<double>(value) * 1000.0;
  if (std::isfinite(value) && std::fabs(scaled) < 1e15) {
    long long n = static_cast<long long>(std::nearbyint(std::fabs(scaled)));
    for (int i = 0; i < 3; ++i) {
      *--begin = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    *--begin = '.';
    do {
      *--begin = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    if (std::signbit(value)) *--begin = '-';
  } else {
    const auto result = std::to_chars(buffer, end, static_cast<double>(value),
                                      std::chars_format::fixed, 3);
    begin = buffer;
    end = result.ptr;
  }
  const auto length = static_cast<int>(end - begin);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  out.append(begin, end);
}

}  // namespace kawax
