#include "logger/transverter/transverter_table.h"

#include "formats/text_file.h"
#include "logger/grid/numeric_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zentrel::transverter {

using grid::leadingValue;

namespace {

constexpr int Band903 = 5;
constexpr int Band10368 = 10;
constexpr int Band76G = 13;

bool isNumber(std::string_view text)
{
    const std::string trimmed = formats::trimBlanks(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty())
        return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::fixed);
    return ec == std::errc() && end == digits.data() + digits.size();
}

// A field as the display shows it: numbers in "#####.000", anything else
// ("*") as it stands.
std::string fieldText(std::string_view field)
{
    return isNumber(field) ? frequencyText(leadingValue(field)) : std::string(field);
}

// "#####.##0": up to three decimals, at least one.
std::string shortFrequencyText(double mhz)
{
    std::string text = frequencyText(mhz);
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    return text;
}

// The part of a frequency text from its "." (searched from the third
// character on) to the end, as a number; 0 without one.
double fraction(std::string_view text, std::string* head = nullptr)
{
    const std::size_t dot = text.size() > 2 ? text.find('.', 2) : std::string_view::npos;
    if (head)
        *head = std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
    return dot == std::string_view::npos ? 0.0 : leadingValue(text.substr(dot));
}

} // namespace

std::string frequencyText(double mhz)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", mhz);
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}

std::string TransverterTable::load(const std::filesystem::path& loggingFolder)
{
    records_.clear();
    partlyRead_ = false;
    const auto file = formats::resolveInFolder(loggingFolder, formats::TransverterFileName);
    if (auto made = formats::ensureExists(file); !made)
        return made.error();
    auto text = formats::readWholeFile(file);
    if (!text)
        return text.error();
    auto read = formats::readTransverterRecords(text.value(), TransverterRows);
    records_ = std::move(read.records);
    std::string note;
    if (read.lastRecordShort)
        note = "Xtalx.dat ends inside a band record; its missing fields are left empty.";
    if (read.recordsBeyondCapacity)
        note += (note.empty() ? "" : "\n") + std::string("Xtalx.dat holds ") +
                std::to_string(read.recordsBeyondCapacity) +
                " records more than the logger's 14 bands; they were not loaded.";
    partlyRead_ = !note.empty();
    return note;
}

formats::FileStatus TransverterTable::save(const std::filesystem::path& loggingFolder) const
{
    const auto file = formats::resolveInFolder(loggingFolder, formats::TransverterFileName);
    return formats::replaceAtomically(file, formats::writeTransverterRecords(records_));
}

formats::FileStatus TransverterTable::saveReadings(const std::filesystem::path& loggingFolder) const
{
    if (readings_.empty())
        return {};
    TransverterTable now;
    if (const std::string note = now.load(loggingFolder); !note.empty() && now.records_.empty())
        return formats::FileError{note};
    // A file emptied meanwhile gets the table as the logger holds it.
    if (now.records_.empty())
        now.records_ = records_;
    for (const auto& [band, reading] : readings_)
        if (static_cast<std::size_t>(band) < now.records_.size())
            now.records_[static_cast<std::size_t>(band)].pll = reading;
    return now.save(loggingFolder);
}

const formats::TransverterRecord* TransverterTable::row(int band) const
{
    // Row 1 is the header; band b is on row b + 1, record b.
    if (band < 1 || static_cast<std::size_t>(band) >= records_.size())
        return nullptr;
    return &records_[static_cast<std::size_t>(band)];
}

std::string TransverterTable::ifDialText(int band, std::string_view bandName) const
{
    if (bandName == "Laser" || records_.empty() || band < 1 || band > Band76G)
        return {};
    static const formats::TransverterRecord missing;
    const formats::TransverterRecord& r = row(band) ? *row(band) : missing;
    std::string ifText;
    if (band <= Band903 || r.ifFreq != "*")
        ifText = fieldText(r.ifFreq);
    else
        ifText = frequencyText(leadingValue(r.calling) - leadingValue(r.multiplier) * leadingValue(r.pll));
    std::string text = fieldText(r.calling) + " = " + ifText;
    if (band <= Band10368)
        text += " IF";
    if ((band <= Band10368 && text == " =  IF") || (band > Band10368 && text == " = "))
        return "no data";
    return text;
}

std::optional<std::string> TransverterTable::pllOf(int band) const
{
    const auto* r = row(band);
    if (!r || r->pll == "*")
        return std::nullopt;
    return r->pll;
}

std::string TransverterTable::enterPllReading(int band, const std::string& reading)
{
    if (!row(band))
        return {};
    auto& r = records_[static_cast<std::size_t>(band)];
    const double ifMhz = leadingValue(r.calling) - leadingValue(reading) * leadingValue(r.multiplier);
    r.pll = reading;
    readings_[band] = reading;
    std::string text = r.calling + " = " + shortFrequencyText(ifMhz);
    if (band <= Band10368)
        text += " IF";
    return text;
}

std::optional<std::string> TransverterTable::dialForFrequency(std::string_view command, int band,
                                                              std::string_view bandName) const
{
    if (command == "F0000" || command == "F000" || command == "F00")
        return std::nullopt;
    if (records_.empty() || band < 1 || band > Band76G)
        return std::nullopt;
    const std::string digits(command.substr(1));
    const double f = leadingValue("." + digits);
    // The millimetre bands are named "24G": their megahertz come from the
    // first five characters of the calling frequency.
    std::string mhzText = std::string(bandName);
    if (band > Band10368)
        mhzText = row(band) ? row(band)->calling.substr(0, 5) : std::string();
    const std::string operating = frequencyText(leadingValue(mhzText + "." + digits));
    const double operatingMhz = leadingValue(mhzText) + f;

    std::string dial;
    if (const auto* r = row(band)) {
        if (r->pll == "*") {
            // Crystal oscillator: the dial moves by as much as the frequency
            // moves from the calling frequency, within the IF's megahertz.
            std::string head;
            const double ifFraction = fraction(r->ifFreq, &head);
            const double shift = std::round((f - (fraction(r->calling) - ifFraction)) * 1000.0) / 1000.0;
            if (shift >= 0 && shift < 1) {
                std::string tail = frequencyText(shift);
                dial = head + tail.substr(tail.find('.'));
            } else {
                // A shift that leaves the megahertz carries into it instead
                // of writing "144-.050".
                dial = frequencyText(leadingValue(head) + shift);
            }
        } else if (band > Band903 && r->ifFreq == "*") {
            dial = frequencyText(operatingMhz - leadingValue(r->multiplier) * leadingValue(r->pll));
        }
    }
    std::string text = operating + " = " + dial;
    if (band <= Band10368)
        text += " IF";
    return text;
}

} // namespace zentrel::transverter
