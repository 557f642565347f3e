#include "formats/adif_fields.h"

#include <algorithm>
#include <charconv>

namespace zentrel::formats::adif {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::optional<std::string_view> Record::value(std::string_view name) const
{
    for (const Field& field : fields)
        if (sameName(field.name, name))
            return field.value;
    return std::nullopt;
}

FieldText readFields(std::string_view text)
{
    FieldText read;
    Record current;
    bool headerEnded = false;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        // A tag runs to the next ">"; a "<" before it starts the tag over.
        const std::size_t close = text.find_first_of("<>", pos + 1);
        if (close == std::string_view::npos)
            break;
        if (text[close] == '<') {
            pos = close;
            continue;
        }
        const std::string_view tag = text.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        const std::size_t colon = tag.find(':');
        if (colon == std::string_view::npos) {
            if (sameName(tag, "eor")) {
                read.records.push_back(std::move(current));
                current = {};
            } else if (sameName(tag, "eoh") && !headerEnded && read.records.empty()) {
                read.header = std::move(current.fields);
                current = {};
                headerEnded = true;
            }
            continue;
        }
        const std::string_view afterName = tag.substr(colon + 1);
        const std::size_t typeColon = afterName.find(':');
        const std::string_view lengthText = afterName.substr(0, typeColon);
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
        if (lengthText.empty() || ec != std::errc() || end != lengthText.data() + lengthText.size())
            continue;
        if (length > text.size() - pos) {
            read.truncated = true;
            break;
        }
        current.fields.push_back({tag.substr(0, colon),
                                  typeColon == std::string_view::npos ? std::string_view() : afterName.substr(typeColon + 1),
                                  text.substr(pos, length)});
        pos += length;
    }
    if (!current.fields.empty())
        read.records.push_back(std::move(current));
    return read;
}

} // namespace zentrel::formats::adif
