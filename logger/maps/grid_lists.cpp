#include "logger/maps/grid_lists.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"

#include <algorithm>
#include <cstddef>

namespace zentrel::maps {

namespace {

constexpr int GridsPerRow = 12;
// Lines a printed page holds below its top blanks, as the log pages do.
constexpr std::size_t PrintLinesPerPage = 60;

} // namespace

std::vector<std::string> bandGridMults(std::span<const std::string> qsoLines, const std::string& band)
{
    std::vector<std::string> grids;
    for (const std::string& text : qsoLines) {
        const formats::LogLine line(text);
        if (!line.isNewMult() || line.band() != band)
            continue;
        grids.push_back(formats::trimBlanks(formats::LogLine::columns(text, 58, 61)));
        if (static_cast<int>(grids.size()) == MaxBandGrids)
            break;
    }
    std::sort(grids.begin(), grids.end());
    return grids;
}

std::vector<std::string> bandGridsList(const std::vector<std::string>& grids)
{
    std::vector<std::string> list;
    for (std::size_t i = 0; i < grids.size(); i += GridsPerRow) {
        std::string row;
        for (std::size_t j = i; j < std::min(grids.size(), i + GridsPerRow); ++j) {
            std::string cell = grids[j];
            cell.resize(std::max<std::size_t>(cell.size(), 6), ' ');
            row += cell;
        }
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        list.push_back(row);
    }
    list.emplace_back();
    list.push_back("Tot " + std::to_string(grids.size()));
    return list;
}

GridMultLines gridMultLines(std::span<const std::string> qsoLines)
{
    GridMultLines mults;
    for (int band = 1; band <= core::BandCount; ++band) {
        const std::string name(core::BandNames[static_cast<std::size_t>(band)]);
        bool listed = false;
        for (const std::string& text : qsoLines) {
            const formats::LogLine line(text);
            if (!line.isNewMult() || formats::trimBlanks(formats::LogLine::columns(text, 1, 6)) != name)
                continue;
            mults.lines.push_back(" " + text);
            ++mults.count;
            listed = true;
        }
        if (listed)
            mults.lines.emplace_back();
    }
    return mults;
}

std::vector<std::string> viewGridMults(const GridMultLines& mults)
{
    std::vector<std::string> lines{" Grid Multipliers", ""};
    lines.insert(lines.end(), mults.lines.begin(), mults.lines.end());
    lines.push_back("  Total = " + std::to_string(mults.count) + "    Click text to close... or <Esc>");
    return lines;
}

std::vector<std::vector<std::string>> printGridPages(const GridMultLines& mults, const std::string& contestTitle,
                                                     int topBlanks)
{
    const std::string margin(4, ' ');
    std::vector<std::string> body{margin + "Grid Multipliers " + contestTitle, ""};
    for (const std::string& line : mults.lines)
        body.push_back(line.empty() ? std::string() : margin + line);
    body.push_back(margin + "Total = " + std::to_string(mults.count));

    std::vector<std::vector<std::string>> pages;
    for (std::size_t at = 0; at < body.size(); at += PrintLinesPerPage) {
        std::vector<std::string> page(static_cast<std::size_t>(std::max(0, topBlanks)));
        const auto end = std::min(body.size(), at + PrintLinesPerPage);
        page.insert(page.end(), body.begin() + static_cast<std::ptrdiff_t>(at),
                    body.begin() + static_cast<std::ptrdiff_t>(end));
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace zentrel::maps
