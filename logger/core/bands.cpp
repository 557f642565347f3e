#include "logger/core/bands.h"

#include <charconv>

namespace zentrel::core {

namespace {

struct ShortForms {
    int band;
    std::array<std::string_view, 5> forms;
};

// Tried in this order; the first row with a matching form wins.
constexpr std::array<ShortForms, BandCount> ShortFormTable = {{
    {1, {"50", "6"}},
    {2, {"144", "14", "2"}},
    {3, {"222", "22"}},
    {4, {"432", "43"}},
    {5, {"903", "90", "9"}},
    {6, {"1296", "13", "12", "1.3", "1.2"}},
    {7, {"2304", "23", "2.3"}},
    {8, {"3456", "34", "3.4"}},
    {9, {"5760", "57", "5.7"}},
    {10, {"10368", "10000", "10", "10.3"}},
    {11, {"24G", "24000", "24"}},
    {12, {"47G", "47000", "47"}},
    {13, {"76G", "76000", "76"}},
    {14, {"120G", "120000", "120"}},
    {15, {"142G", "142000", "142"}},
    {16, {"241G", "241000", "241"}},
    {17, {"300G", "300000", "300", "30"}},
    {18, {"LASER", "LAS", "LA"}},
}};

std::vector<std::string> bandsExcept(int from, std::initializer_list<int> left_out)
{
    std::vector<std::string> list;
    for (int i = from; i <= BandCount; ++i) {
        bool skip = false;
        for (int l : left_out)
            skip = skip || l == i;
        if (!skip)
            list.emplace_back(BandNames[static_cast<std::size_t>(i)]);
    }
    return list;
}

constexpr int Band76G = 13;
constexpr int Band300G = 17;

} // namespace

int bandIndex(std::string_view name)
{
    for (int i = 1; i <= BandCount; ++i)
        if (BandNames[static_cast<std::size_t>(i)] == name)
            return i;
    return 0;
}

int bandForShortForm(std::string_view entry)
{
    if (entry.empty())
        return 0;
    for (const auto& row : ShortFormTable)
        for (auto form : row.forms)
            if (!form.empty() && form == entry)
                return row.band;
    return 0;
}

bool isUhfContest(std::string_view contestCode)
{
    if (contestCode == "03")
        return true;
    int value = 0;
    const auto* end = contestCode.data() + contestCode.size();
    auto [p, ec] = std::from_chars(contestCode.data(), end, value);
    return ec == std::errc() && p == end && value == 3;
}

std::vector<std::string> setupBandList(std::string_view contestCode)
{
    return bandsExcept(isUhfContest(contestCode) ? Band222 : Band50, {Band76G, Band300G});
}

std::vector<std::string> loadedBandList(std::string_view contestCode)
{
    return bandsExcept(isUhfContest(contestCode) ? Band222 : Band50, {});
}

int nextBandIndex(int current, std::string_view contestCode)
{
    const int next = current + 1;
    if (next > BandCount)
        return isUhfContest(contestCode) ? Band222 : Band50;
    return next;
}

int downBandIndex(int current, std::string_view contestCode)
{
    const int down = current - 1;
    if (down < 1 || (isUhfContest(contestCode) && down < Band222))
        return BandLaser;
    return down;
}

} // namespace zentrel::core
