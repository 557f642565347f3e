#pragma once
// The earlier contacts with a call, listed when the call is entered, and
// the grid of the latest one as a guess for the grid field.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::grid {

inline constexpr std::size_t MaxListedContacts = 30;

struct EarlierContacts {
    bool found = false;
    // The Worked list: call + " worked:", a blank line when fewer than six
    // contacts follow, then "FN20 on 144 in FN21" per contact, by band.
    std::vector<std::string> lines;
    // For the grid field: the received grid of the latest contact.
    std::string grid;
};

// `logLines` holds the log from its first line (the title); QSOs start with
// the third. `bandNames` is the band table in its order, which orders the
// list; a band matches by its numeric value ("24G" is 24). The first 30
// contacts are listed; the grid still comes from the latest one.
EarlierContacts earlierContactsOf(std::span<const std::string> logLines, std::string_view call,
                        std::span<const std::string_view> bandNames);

} // namespace zentrel::grid
