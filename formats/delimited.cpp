#include "formats/delimited.h"

#include "formats/text_file.h"

namespace zentrel::formats {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

std::vector<std::string> readDelimited(std::string_view text)
{
    std::vector<std::string> values;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t start = i;
        while (start < n && isBlank(text[start]))
            ++start;
        if (start == n || isLineEnd(text[start])) {
            // A blank line, or what follows a comma at the end of a line, is
            // no value: an empty field is always written as "".
            i = start;
            if (i < n && text[i] == '\r')
                ++i;
            if (i < n && text[i] == '\n')
                ++i;
            continue;
        }
        std::size_t end = start;
        if (text[start] == '"') {
            ++end;
            while (end < n && text[end] != '"' && !isLineEnd(text[end]))
                ++end;
            values.emplace_back(text.substr(start + 1, end - start - 1));
            // Whatever stands between the closing mark and the separator is
            // not part of the value.
            while (end < n && text[end] != ',' && !isLineEnd(text[end]))
                ++end;
        } else {
            while (end < n && text[end] != ',' && !isLineEnd(text[end]))
                ++end;
            values.push_back(trimBlanks(text.substr(start, end - start)));
        }
        i = end < n && text[end] == ',' ? end + 1 : end;
    }
    return values;
}

std::string quoteField(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    for (char c : value) {
        if (c == '"')
            continue;
        // A line end would split the value into two on reading and shift
        // every field after it.
        out += isLineEnd(c) ? ' ' : c;
    }
    out += '"';
    return out;
}

std::string writeDelimitedLine(const std::vector<std::string>& values)
{
    std::string line;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0)
            line += ',';
        line += quoteField(values[k]);
    }
    return line;
}

} // namespace zentrel::formats
