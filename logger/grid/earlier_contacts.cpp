#include "logger/grid/earlier_contacts.h"

#include "formats/text_file.h"
#include "logger/grid/numeric_text.h"

namespace zentrel::grid {

namespace {

// Columns `first`..`last` (1-based) of a record; a short record gives what
// it has.
std::string_view columns(std::string_view record, std::size_t first, std::size_t last)
{
    if (record.size() < first)
        return {};
    return record.substr(first - 1, last - first + 1);
}

std::string rightTrimmed(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return std::string(text.substr(0, end));
}

struct Contact {
    std::string band;
    std::string sentGrid;
    std::string receivedGrid;
};

} // namespace

EarlierContacts earlierContactsOf(std::span<const std::string> logLines, std::string_view call,
                        std::span<const std::string_view> bandNames)
{
    EarlierContacts result;
    std::vector<Contact> contacts;
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const std::string_view record = logLines[i];
        if (formats::trimBlanks(columns(record, 27, 38)) != call)
            continue;
        Contact contact{rightTrimmed(columns(record, 1, 5)), formats::trimBlanks(columns(record, 45, 49)),
                        formats::trimBlanks(columns(record, 58, 61))};
        result.grid = contact.receivedGrid;
        if (contacts.size() < MaxListedContacts)
            contacts.push_back(std::move(contact));
    }
    if (contacts.empty())
        return result;

    result.found = true;
    result.lines.push_back(std::string(call) + " worked:");
    if (contacts.size() < 6)
        result.lines.emplace_back();
    for (const std::string_view band : bandNames) {
        if (band.empty()) // an unused slot of the band table
            continue;
        const double value = leadingValue(band);
        for (const Contact& c : contacts) {
            if (leadingValue(c.band) == value)
                result.lines.push_back(c.receivedGrid + " on " + c.band + " in " + c.sentGrid);
        }
    }
    return result;
}

} // namespace zentrel::grid
