#pragma once
// Delimited-field files: each value written as a quoted text, values separated
// by commas or line ends; read back with the quotation marks removed.

#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

// Splits text (a whole file or one line) into values. Separators are commas
// and line ends (CR LF, LF). A quoted value runs to its closing quotation
// mark and may hold commas; an unquoted value runs to the next separator and
// has the blanks around it stripped. A blank line is no value; a missing
// closing quotation mark ends the value at the line end.
std::vector<std::string> readDelimited(std::string_view text);

// "value" in double quotation marks. A quotation mark inside the value cannot
// be represented and is dropped; a CR or LF becomes a blank so the value
// stays on its line.
std::string quoteField(std::string_view value);

// The values quoted and joined with commas, for one line of a file.
std::string writeDelimitedLine(const std::vector<std::string>& values);

} // namespace zentrel::formats
