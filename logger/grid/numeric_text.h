#pragma once
// Numbers read from and written to the texts the operator sees.

#include <string>
#include <string_view>

namespace zentrel::grid {

// The number at the start of a text, the way the logger reads labels and
// answers: leading blanks, an optional sign, digits and an optional
// fraction; whatever follows is ignored ("24G" is 24). No number gives 0.
double leadingValue(std::string_view text);

// One decimal, halves away from zero, at least one digit before the point
// ("0.0", "12.4", "-0.5").
std::string oneDecimal(double value);

} // namespace zentrel::grid
