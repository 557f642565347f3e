#include "logger/road/route_plan.h"

#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/grid/grid_path.h"

#include <cstdio>
#include <sstream>

namespace zentrel::road {

namespace {

constexpr long MinutesPerDay = 24 * 60;

std::optional<int> minutesOf(std::string_view text)
{
    std::string digits(text);
    if (digits.size() == 5 && digits[2] == ':')
        digits.erase(2, 1);
    if (digits.size() != 4)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    const int hours = std::stoi(digits.substr(0, 2)), minutes = std::stoi(digits.substr(2, 2));
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<std::string> bandName(std::string_view text)
{
    for (std::size_t i = 1; i < core::BandNames.size(); ++i)
        if (formats::equalsIgnoreCase(core::BandNames[i], text))
            return std::string(core::BandNames[i]);
    return std::nullopt;
}

std::optional<std::string> locator(std::string_view text)
{
    if (!grid::isLogLocator(text))
        return std::nullopt;
    std::string grid = formats::toUpperAscii(text);
    if (grid.size() == 6)
        grid = grid.substr(0, 4) + formats::toLowerAscii(grid.substr(4));
    return grid;
}

// Signed minutes from `from` to `to` on the clock face, the nearer way.
long clockDifference(long from, long to)
{
    long d = ((to - from) % MinutesPerDay + MinutesPerDay) % MinutesPerDay;
    return d > MinutesPerDay / 2 ? d - MinutesPerDay : d;
}

std::string squareOf(std::string_view grid) { return formats::toUpperAscii(grid.substr(0, std::min<std::size_t>(4, grid.size()))); }

} // namespace

RoutePlan readRoutePlan(std::string_view text)
{
    RoutePlan plan;
    const std::vector<std::string> lines = formats::splitTextLines(text).lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& raw = lines[i];
        const std::string trimmed = formats::trimBlanks(raw);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const auto fault = [&](std::string reason) { plan.faults.push_back({i + 1, raw, std::move(reason)}); };
        std::istringstream words(trimmed);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        PlannedGrid planned;
        planned.line = i + 1;
        const auto grid = locator(tokens[0]);
        if (!grid) {
            fault("\"" + tokens[0] + "\" is no grid (4 or 6 characters, e.g. FN20 or FN20jk)");
            continue;
        }
        planned.grid = *grid;
        if (tokens.size() < 2 || !minutesOf(tokens[1])) {
            fault("the arrival time is missing or no time (HHMM, UTC)");
            continue;
        }
        planned.arrive = *minutesOf(tokens[1]);
        std::size_t next = 2;
        if (tokens.size() > 2 && minutesOf(tokens[2])) {
            planned.leave = minutesOf(tokens[2]);
            next = 3;
        }
        bool bandsGood = true;
        for (; next < tokens.size(); ++next) {
            const auto band = bandName(tokens[next]);
            if (!band) {
                fault("\"" + tokens[next] + "\" is no band (50, 144, 222, 432, 903, 1296, ... 10368, 24G ...)");
                bandsGood = false;
                break;
            }
            planned.bands.push_back(*band);
        }
        if (bandsGood)
            plan.grids.push_back(std::move(planned));
    }
    return plan;
}

RoutePlan readRoutePlanFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    const auto bytes = formats::readWholeFile(file);
    if (!bytes) {
        RoutePlan plan;
        plan.faults.push_back({0, {}, "cannot read " + file.filename().string() + ": " + bytes.error()});
        return plan;
    }
    return readRoutePlan(bytes.value());
}

std::string clockText(int minutes)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    return text;
}

std::string scheduleText(const RoutePlan& plan)
{
    std::string text;
    for (const auto& planned : plan.grids) {
        std::string times = clockText(planned.arrive);
        times += planned.leave ? "-" + clockText(*planned.leave) : std::string(6, ' ');
        std::string line = planned.grid;
        line.resize(8, ' ');
        line += times + " UTC";
        if (!planned.bands.empty()) {
            line += " ";
            for (const auto& band : planned.bands)
                line += " " + band;
        }
        text += line + "\n";
    }
    return text;
}

PlanStatus planStatus(const RoutePlan& plan, std::string_view ownGrid, long secondOfDay,
                      std::optional<long> etaSeconds, const std::set<std::string>& activated)
{
    PlanStatus status;
    if (plan.grids.empty())
        return status;
    const long now = (secondOfDay / 60) % MinutesPerDay;
    const std::string here = squareOf(ownGrid);
    // Where the rover is in the plan: the planned stop in its own square
    // nearest to now on the clock.
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < plan.grids.size(); ++i)
        if (squareOf(plan.grids[i].grid) == here &&
            (!current || std::abs(clockDifference(now, plan.grids[i].arrive)) <
                             std::abs(clockDifference(now, plan.grids[*current].arrive))))
            current = i;
    if (current) {
        if (*current + 1 < plan.grids.size())
            status.next = *current + 1;
    } else {
        // Between planned grids: the first stop not worked from yet.
        for (std::size_t i = 0; i < plan.grids.size() && !status.next; ++i)
            if (!activated.contains(squareOf(plan.grids[i].grid)))
                status.next = i;
    }
    if (!status.next) {
        status.text = "Route plan done";
        return status;
    }
    const PlannedGrid& next = plan.grids[*status.next];
    if (etaSeconds) {
        status.minutesAhead = clockDifference(now + (*etaSeconds + 30) / 60, next.arrive);
    } else if (current && plan.grids[*current].leave && clockDifference(*plan.grids[*current].leave, now) > 0) {
        status.minutesAhead = -clockDifference(*plan.grids[*current].leave, now);
    } else if (!current && clockDifference(next.arrive, now) > 0) {
        status.minutesAhead = -clockDifference(next.arrive, now);
    }
    status.text = "Next " + next.grid + " at " + clockText(next.arrive);
    if (status.minutesAhead) {
        const long m = *status.minutesAhead;
        if (m == 0)
            status.text += ", on time";
        else
            status.text += ", " + std::to_string(m > 0 ? m : -m) + " min " + (m > 0 ? "ahead" : "behind");
    }
    return status;
}

} // namespace zentrel::road
