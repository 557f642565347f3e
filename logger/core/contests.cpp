#include "logger/core/contests.h"

#include "logger/core/bands.h"

namespace zentrel::core {

std::string contestTitle(int year, std::string_view contestName)
{
    return std::to_string(year) + " " + std::string(contestName);
}

std::string contestCodeForTitle(std::string_view title, int year)
{
    for (const auto& c : Contests)
        if (contestTitle(year, c.name) == title)
            return std::string(c.code);
    return "0";
}

ContestSetup contestSetup(std::string_view title, int year)
{
    ContestSetup setup;
    setup.code = contestCodeForTitle(title, year);
    setup.askSprint = setup.code == "05" || setup.code == "06" || setup.code == "07";
    setup.bandList = setupBandList(setup.code);
    setup.band = isUhfContest(setup.code) ? "222" : "144";
    return setup;
}

SprintChoice sprintChoice(std::string_view contestCode, int year, std::string_view kind)
{
    // The sprints are told apart by the first five characters of the kind.
    struct Row {
        std::string_view prefix;
        std::string_view namedSuffix; // Spring/Fall title after "<band> "
        std::string_view genericBand;
        std::string_view seasonBand;
    };
    static constexpr std::array<Row, 6> rows = {{
        {"All B", "Microwave", "144", "1296"},
        {"50-MH", "50-MHz", "50", "50"},
        {"144-M", "144-MHz", "144", "144"},
        {"222-M", "222-MHz", "222", "222"},
        {"432-M", "432-MHz", "432", "432"},
        {"903-M", "Microwave", "903", "1296"},
    }};
    static constexpr Row other = {"", "Microwave", "1296", "1296"};

    const std::string_view head = kind.substr(0, 5);
    const Row* row = &other;
    for (const auto& r : rows)
        if (r.prefix == head)
            row = &r;

    const std::string year_text = std::to_string(year);
    if (contestCode == "06")
        return {year_text + " " + std::string(row->namedSuffix) + " Spring Sprint", std::string(row->seasonBand)};
    if (contestCode == "07")
        return {year_text + " " + std::string(row->namedSuffix) + " Fall Sprint", std::string(row->seasonBand)};
    return {year_text + " " + std::string(kind), std::string(row->genericBand)};
}

} // namespace zentrel::core
