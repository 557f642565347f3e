#include "ifdial/ifdial_session.h"

#include "formats/delimited.h"
#include "formats/sheet_line.h"
#include "formats/text_file.h"

#include <cstdio>

namespace zentrel::ifdial {

namespace fs = std::filesystem;
using formats::BeaconRecord;
using formats::TransverterRecord;

namespace {

constexpr const char* Title = " IFDIAL";

template <class Record>
std::string skippedText(std::string_view name, const formats::RecordsRead<Record>& read, std::size_t capacity)
{
    std::string text;
    if (read.lastRecordShort)
        text = std::string(name) + " ends inside a record; its missing fields are left empty.";
    if (read.recordsBeyondCapacity)
        text += (text.empty() ? "" : "\n") + std::string(name) + " holds " +
                std::to_string(read.recordsBeyondCapacity) + " records more than the " + std::to_string(capacity) +
                " IFDIAL can hold; they were not loaded.";
    return text;
}

} // namespace

template <class Record, class Read, class Write>
IfdialSession::Loaded IfdialSession::loadOrCreate(const fs::path& path, std::size_t capacity,
                                                  std::vector<Record> defaults, Read read, Write write,
                                                  std::vector<Record>& records, bool& partlyRead)
{
    if (formats::isMissingOrEmpty(path)) {
        records = std::move(defaults);
        if (auto written = formats::replaceAtomically(path, write(records)); !written) {
            dialogs_.message(written.error(), Title, platform::Icon::Warning);
            return Loaded::Failed;
        }
        return Loaded::WroteDefault;
    }
    auto text = formats::readWholeFile(path);
    if (!text) {
        dialogs_.message(text.error(), Title, platform::Icon::Warning);
        return Loaded::Failed;
    }
    auto loaded = read(text.value(), capacity);
    records = std::move(loaded.records);
    if (const std::string skipped = skippedText(path.filename().string(), loaded, capacity); !skipped.empty()) {
        partlyRead = true;
        dialogs_.message(skipped, Title, platform::Icon::Warning);
    }
    return Loaded::Read;
}

IfdialSession::IfdialSession(fs::path folder, platform::Dialogs& dialogs, const platform::Clock& clock)
    : folder_(std::move(folder)), dialogs_(dialogs), clock_(clock)
{
}

fs::path IfdialSession::file(std::string_view name) const
{
    return formats::resolveInFolder(folder_, name);
}

IfdialSession::Start IfdialSession::startUp()
{
    const fs::path nameFile = file("Name.dat");
    if (auto made = formats::ensureExists(nameFile); !made) {
        dialogs_.message(made.error(), Title, platform::Icon::Warning);
        return Start::Failed;
    }
    if (auto text = formats::readWholeFile(nameFile)) {
        const auto fields = formats::readDelimited(text.value());
        call_ = fields.empty() ? std::string() : fields.front();
    }

    const platform::CivilTime now = clock_.localNow();
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
    switch (loadOrCreate(file(formats::TransverterFileName), TransverterCapacity,
                         formats::defaultTransverterRecords(date, call_), formats::readTransverterRecords,
                         formats::writeTransverterRecords, table_, tablePartlyRead_)) {
    case Loaded::Read: break;
    case Loaded::WroteDefault: return Start::WroteTransverterFile;
    case Loaded::Failed: return Start::Failed;
    }
    switch (loadOrCreate(file(formats::BeaconFileName), BeaconCapacity, formats::defaultBeaconRecords(),
                         formats::readBeaconRecords, formats::writeBeaconRecords, beacons_, beaconsPartlyRead_)) {
    case Loaded::Read: break;
    case Loaded::WroteDefault: return Start::WroteBeaconFile;
    case Loaded::Failed: return Start::Failed;
    }
    return Start::Ready;
}

std::vector<TransverterRecord> IfdialSession::bands() const
{
    return table_.size() > 1 ? std::vector<TransverterRecord>(table_.begin() + 1, table_.end())
                             : std::vector<TransverterRecord>();
}

std::string IfdialSession::bandValue(const TransverterRecord& r, BandColumn column)
{
    switch (column) {
    case BandColumn::Calling: return r.calling;
    case BandColumn::IfFreq: return r.ifFreq;
    case BandColumn::Multiplier: return r.multiplier;
    case BandColumn::Pll: return r.pll;
    }
    return {};
}

std::string IfdialSession::bandPrompt(BandColumn column)
{
    switch (column) {
    case BandColumn::Calling: return "Enter Calling Freq.";
    case BandColumn::IfFreq:
        return "Enter the I.F. frequency or actual dial frequency of a commercial radio.\n\nEnter * if using a PLL source.";
    case BandColumn::Multiplier:
        return "Enter the multiplication factor for your PLL.\n\nEnter * if not using a PLL source.";
    case BandColumn::Pll:
        return "Enter the PLL source frequency (90-110 MHz range).\n\nEnter * if not using a PLL source.";
    }
    return {};
}

void IfdialSession::setBandValue(std::size_t row, BandColumn column, const std::string& value)
{
    if (value.empty() || row + 1 >= table_.size())
        return;
    TransverterRecord& r = table_[row + 1];
    switch (column) {
    case BandColumn::Calling: r.calling = value; break;
    case BandColumn::IfFreq: r.ifFreq = value; break;
    case BandColumn::Multiplier: r.multiplier = value; break;
    case BandColumn::Pll: r.pll = value; break;
    }
}

std::string IfdialSession::indicatedPrompt(std::string_view actual)
{
    const std::size_t dot = actual.size() > 2 ? actual.find('.', 2) : std::string_view::npos;
    const std::string_view mhz = dot == std::string_view::npos ? actual : actual.substr(0, dot);
    return "Enter the dial reading for the " + std::string(mhz) + " MHz beacon.";
}

void IfdialSession::setBeaconActual(std::size_t row, const std::string& value)
{
    if (!value.empty() && row < beacons_.size())
        beacons_[row].actual = value;
}

void IfdialSession::setBeaconIndicated(std::size_t row, const std::string& value)
{
    if (!value.empty() && row < beacons_.size())
        beacons_[row].indicated = value;
}

bool IfdialSession::addBeacon(const std::string& frequency)
{
    if (frequency.empty())
        return false;
    if (beacons_.size() >= BeaconCapacity) {
        dialogs_.message("The beacon list is full (" + std::to_string(BeaconCapacity) +
                             " beacons). Delete one before adding another.",
                         Title, platform::Icon::Information);
        return false;
    }
    beacons_.push_back({frequency, frequency});
    return true;
}

void IfdialSession::deleteBeacon(std::size_t row)
{
    if (row < beacons_.size())
        beacons_.erase(beacons_.begin() + static_cast<std::ptrdiff_t>(row));
}

bool IfdialSession::mayWrite(bool partlyRead, std::string_view name)
{
    if (!partlyRead)
        return true;
    return dialogs_.ask(std::string(name) + " was read only in part.\nWrite the values shown now over it?", Title,
                        platform::Icon::Question, platform::Buttons::YesNo,
                        platform::Answer::No) == platform::Answer::Yes;
}

formats::FileStatus IfdialSession::exit()
{
    if (table_.empty())
        return {};
    if (mayWrite(tablePartlyRead_, formats::TransverterFileName))
        if (auto written = formats::replaceAtomically(file(formats::TransverterFileName),
                                                      formats::writeTransverterRecords(table_));
            !written)
            return written;
    if (mayWrite(beaconsPartlyRead_, formats::BeaconFileName))
        return formats::replaceAtomically(file(formats::BeaconFileName), formats::writeBeaconRecords(beacons_));
    return {};
}

std::vector<std::string> IfdialSession::ifdialPrintLines() const
{
    using formats::SheetLine;
    std::vector<std::string> lines{SheetLine().at(10).text("IFDIAL/IF/PLL data for " + call_).str(), "", ""};
    lines.push_back(
        SheetLine().at(5).text("Freq.").at(13).text("Dial freq.").at(25).text("Multi").at(35).text("PLL freq").str());
    lines.emplace_back();
    for (const TransverterRecord& band : bands())
        lines.push_back(SheetLine()
                            .at(5)
                            .text(band.calling)
                            .at(17)
                            .text(band.ifFreq)
                            .at(27)
                            .text(band.multiplier)
                            .at(37)
                            .text(band.pll)
                            .str());
    return lines;
}

std::vector<std::string> IfdialSession::beaconPrintLines() const
{
    using formats::SheetLine;
    std::vector<std::string> lines{SheetLine().at(6).text("Beacon Actual/Indicated Data " + call_).str(), "", ""};
    lines.push_back(SheetLine().at(6).text("Frequency").at(18).text("Dial freq.").str());
    lines.emplace_back();
    for (const BeaconRecord& beacon : beacons_)
        lines.push_back(SheetLine().at(7).text(beacon.actual).at(19).text(beacon.indicated).str());
    return lines;
}

} // namespace zentrel::ifdial
