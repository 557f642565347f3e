#include "logger/transverter/frequency_place.h"

#include "formats/text_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zentrel::transverter {

namespace {

struct Allocation {
    double lowMhz;
    double highMhz;
};

// The amateur allocations of bands 1..18 (Laser has none).
constexpr std::array<Allocation, 19> Allocations{{
    {0, 0},
    {50, 54},
    {144, 148},
    {222, 225},
    {420, 450},
    {902, 928},
    {1240, 1300},
    {2300, 2450},
    {3300, 3500},
    {5650, 5925},
    {10000, 10500},
    {24000, 24250},
    {47000, 47200},
    {75500, 81000},
    {119980, 123000},
    {134000, 149000},
    {241000, 250000},
    {275000, 1000000},
    {0, 0},
}};

// A transverter's IF covers a few megahertz around the calling frequency's dial.
constexpr double IfSpanMhz = 2.0;

std::optional<double> number(const std::string& field)
{
    const std::string trimmed = formats::trimBlanks(field);
    double value = 0;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || ec != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> callingOf(const TransverterTable& table, int band)
{
    if (band < 1 || static_cast<std::size_t>(band) >= table.records().size())
        return std::nullopt;
    return number(table.records()[static_cast<std::size_t>(band)].calling);
}

// The band's transverter takes the reading: the frequency on the band.
std::optional<double> throughTransverter(const TransverterTable& table, int band, double mhz)
{
    const auto calling = callingOf(table, band);
    const auto dial = callingDial(table, band);
    if (!calling || !dial || std::abs(mhz - *dial) > IfSpanMhz)
        return std::nullopt;
    return mhz + (*calling - *dial);
}

} // namespace

std::string mhzText(double hz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", hz / 1e6);
    return text;
}

int bandHolding(double mhz)
{
    for (std::size_t b = 1; b < Allocations.size(); ++b)
        if (mhz >= Allocations[b].lowMhz && mhz <= Allocations[b].highMhz)
            return static_cast<int>(b);
    return 0;
}

std::optional<double> callingDial(const TransverterTable& table, int band)
{
    if (band < 1 || static_cast<std::size_t>(band) >= table.records().size())
        return std::nullopt;
    const formats::TransverterRecord& r = table.records()[static_cast<std::size_t>(band)];
    if (const auto ifMhz = number(r.ifFreq))
        return *ifMhz;
    const auto calling = number(r.calling);
    const auto multiplier = number(r.multiplier);
    const auto pll = number(r.pll);
    if (calling && multiplier && pll)
        return *calling - *multiplier * *pll;
    return std::nullopt;
}

std::optional<FrequencyPlace> placeFrequency(const TransverterTable& table, int bandInUse, double mhz)
{
    if (!std::isfinite(mhz) || mhz <= 0)
        return std::nullopt;
    if (const auto onBand = throughTransverter(table, bandInUse, mhz))
        return FrequencyPlace{bandInUse, *onBand};
    if (const int band = bandHolding(mhz))
        return FrequencyPlace{band, mhz};
    std::optional<FrequencyPlace> found;
    for (int band = 1; band < static_cast<int>(Allocations.size()); ++band) {
        const auto onBand = throughTransverter(table, band, mhz);
        if (!onBand || std::abs(*onBand - mhz) < 0.001)
            continue; // no transverter: the band itself was tried above
        if (found)
            return std::nullopt; // two transverters share the IF: which one is in use is not known
        found = FrequencyPlace{band, *onBand};
    }
    return found;
}

} // namespace zentrel::transverter
