#include "logger/maps/grid_map.h"

#include "formats/delimited.h"
#include "formats/log_line.h"
#include "formats/text_file.h"

#include <algorithm>
#include <array>
#include <set>

namespace zentrel::maps {

namespace {

constexpr std::array<MapInfo, 4> Maps = {{
    {MapType::East, "EASTGRID.MAP", 351, "Eastern US ", " East US Map      <F5> to print map"},
    {MapType::Mid, "MIDGRID.MAP", 351, "Middle US ", " Mid US Map      <F5> to print map"},
    {MapType::West, "WESTGRID.MAP", 351, "Western US ", " West US Map      <F5> to print map"},
    {MapType::UnitedStates, "NTHAMER.MAP", 1001, "United States", " United States Grid Map      <F5> to print map"},
}};

constexpr std::array<int, 30> UsColumns = {3,  8,  12, 16, 20, 24, 28, 32, 36,  40,  45,  49,  53,  57,  61,
                                           65, 69, 73, 77, 82, 86, 90, 94, 98, 102, 106, 110, 114, 118, 122};

constexpr std::size_t CellWidth = 4;
constexpr int MaxOddCellsTold = 3;

// Rows of a layout of `cells` cells.
int rowsOf(MapType type, int cells)
{
    if (type == MapType::UnitedStates)
        return cells / 30;
    return cells / 11 + (type == MapType::Mid ? 1 : 0);
}

int columnsOf(MapType type) { return type == MapType::UnitedStates ? 30 : 12; }

std::string upper(std::string_view text) { return formats::toUpperAscii(formats::trimBlanks(text)); }

// Writes runs at text columns the way a character display does: a column
// left of the position reached starts a new line.
class LineWriter {
public:
    void tab(int column)
    {
        if (column < cursor_)
            newLine();
        cursor_ = column;
    }
    void print(std::string_view text, bool white = false, bool worked = false, bool cell = false)
    {
        if (!text.empty())
            current_.push_back(MapRun{cursor_, std::string(text), white, worked, cell});
        cursor_ += static_cast<int>(text.size());
    }
    void newLine()
    {
        lines_.push_back(std::move(current_));
        current_.clear();
        cursor_ = 1;
    }
    std::vector<MapLine> finish()
    {
        if (!current_.empty())
            newLine();
        return std::move(lines_);
    }

private:
    std::vector<MapLine> lines_;
    MapLine current_;
    int cursor_ = 1;
};

} // namespace

const MapInfo& mapInfo(MapType type) { return Maps[static_cast<std::size_t>(type) - 1]; }

LayoutCells readLayoutText(std::string_view text, MapType type)
{
    const MapInfo& info = mapInfo(type);
    LayoutCells layout;
    layout.cells = formats::readDelimited(text);
    const std::string file = info.fileName;
    const int count = static_cast<int>(layout.cells.size());
    if (count > info.capacity) {
        layout.problems.push_back(file + " holds " + std::to_string(count) + " cells; the map draws only the first " +
                                  std::to_string(info.capacity) + ".");
        layout.cells.resize(static_cast<std::size_t>(info.capacity));
    }
    const int reach = rowsOf(type, static_cast<int>(layout.cells.size())) * columnsOf(type);
    if (reach > info.capacity)
        layout.problems.push_back(file + " is too long for its map: the layout reaches cell " + std::to_string(reach) +
                                  " of at most " + std::to_string(info.capacity) + "; the cells beyond are not drawn.");
    int odd = 0;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        std::string& cell = layout.cells[i];
        const bool control = std::any_of(cell.begin(), cell.end(),
                                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
        if (cell.size() <= CellWidth && !control)
            continue;
        if (++odd <= MaxOddCellsTold)
            layout.problems.push_back(file + ": cell " + std::to_string(i + 1) + " \"" + formats::trimBlanks(cell) +
                                      "\" is not a locator or a filler of at most 4 characters.");
        for (char& c : cell)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = ' ';
        if (cell.size() > CellWidth)
            cell.resize(CellWidth);
    }
    if (odd > MaxOddCellsTold)
        layout.problems.push_back(file + ": " + std::to_string(odd - MaxOddCellsTold) + " more odd cells.");
    return layout;
}

LayoutCells readLayoutFile(const std::filesystem::path& folder, MapType type)
{
    const auto path = formats::resolveInFolder(folder, mapInfo(type).fileName);
    auto text = formats::readWholeFile(path);
    if (!text) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return {}; // a missing file draws headings and footer only
        return LayoutCells{{}, {text.error()}};
    }
    return readLayoutText(text.value(), type);
}

std::vector<std::string> workedLocators(std::span<const std::string> qsoLines, const std::optional<std::string>& band)
{
    std::vector<std::string> worked;
    std::set<std::string> seen;
    for (const std::string& text : qsoLines) {
        const formats::LogLine line(text);
        if (band && line.band() != *band)
            continue;
        std::string grid = upper(formats::LogLine::columns(text, 58, 61));
        if (!grid.empty() && seen.insert(grid).second)
            worked.push_back(std::move(grid));
    }
    return worked;
}

TextMap drawTextMap(const MapRequest& request, const LayoutCells& layout, const std::vector<std::string>& worked)
{
    const MapType type = request.type;
    const bool us = type == MapType::UnitedStates;
    const MapInfo& info = mapInfo(type);
    TextMap map;
    map.caption = info.caption;

    // Each worked locator marks the first cell that holds it.
    std::vector<bool> marked(layout.cells.size(), false);
    for (const std::string& grid : worked)
        for (std::size_t i = 0; i < layout.cells.size(); ++i)
            if (!marked[i] && upper(layout.cells[i]) == grid) {
                marked[i] = true;
                ++map.shown;
                break;
            }

    LineWriter out;
    out.newLine();
    out.tab(10);
    if (request.byLog) {
        out.print(us ? "Grids worked in the " : "Grids worked in the  ");
        out.print("Log", true);
    } else {
        out.print(us ? "Grids worked on " : "Grids worked on  ");
        out.print(request.band, true);
        out.print(" MHz");
    }
    out.tab(us ? (request.byLog ? 55 : 65) : 46);
    out.print(info.regionName, true);
    out.print(us ? "  Grid Map" : "  Grid Map ");
    out.newLine();
    out.newLine();

    const int cellCount = static_cast<int>(layout.cells.size());
    const int rows = rowsOf(type, cellCount);
    const int columns = columnsOf(type);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (type == MapType::West && c == 11 && r == rows - 1)
                continue;
            const int index = r + rows * c;
            out.tab(us ? UsColumns[static_cast<std::size_t>(c)] : 4 + 6 * c);
            if (index > cellCount || index > info.capacity)
                continue;
            const std::string& cell = layout.cells[static_cast<std::size_t>(index - 1)];
            if (marked[static_cast<std::size_t>(index - 1)]) {
                const std::string text = cell.size() > 4 ? cell.substr(cell.size() - 4) : cell;
                out.print(text, true, true, true);
            } else {
                out.print(cell, false, false, true);
            }
        }
        out.newLine();
    }

    for (int i = 0; i < (us ? 3 : 2); ++i)
        out.newLine();
    out.tab(10);
    out.print("Hit a ");
    out.print("<key>", true);
    if (request.byLog) {
        out.tab(us ? 40 : 27);
        out.print("Grids Worked on " + request.band + (us ? " =" : " = "));
    } else {
        out.tab(us ? 45 : 33);
        out.print(us ? "Grids Worked =" : "Grids Worked = ");
    }
    const int count = request.bandMultCount != 0 ? request.bandMultCount : map.shown;
    out.print((us ? " " : "") + std::to_string(count), true);
    out.print(us ? "  Shown =" : "  Shown = ");
    out.print((us ? " " : "") + std::to_string(map.shown), true);
    map.lines = out.finish();
    return map;
}

std::string plainMapText(const TextMap& map)
{
    std::string text;
    for (const MapLine& line : map.lines) {
        std::string row;
        for (const MapRun& run : line) {
            const std::size_t at = static_cast<std::size_t>(std::max(1, run.worked ? run.column - 1 : run.column) - 1);
            if (row.size() < at)
                row.append(at - row.size(), ' ');
            row += run.worked ? "[" + run.text + "]" : run.text;
        }
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        text += row + "\n";
    }
    return text;
}

} // namespace zentrel::maps
