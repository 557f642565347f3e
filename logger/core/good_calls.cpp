#include "logger/core/good_calls.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/log_book.h"

#include <system_error>

namespace zentrel::core {

using formats::LogLine;
using formats::toUpperAscii;
using formats::trimBlanks;

namespace {

constexpr std::string_view GoodCallsFileName = "GRAVLIN.DAT";

std::string_view trimmedView(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string entryCall(std::string_view field) { return toUpperAscii(trimBlanks(field)); }

} // namespace

GoodCalls::GoodCalls(std::filesystem::path loggingFolder, LoggerOptions& options)
    : folder_(std::move(loggingFolder)), options_(options)
{
}

CheckListsLoad GoodCalls::loadCheckLists()
{
    CheckListsLoad load;
    checkList_.clear();
    check2List_.clear();
    std::string bytes;

    // A missing list is an empty one; the start-up creates both anyway.
    const auto read = [&](std::string_view name) {
        const std::filesystem::path path = formats::resolveInFolder(folder_, name);
        std::error_code ec;
        auto read = formats::readWholeFile(path);
        if (read)
            bytes = std::move(read).value();
        return read || !std::filesystem::exists(path, ec);
    };
    bytes.clear();
    load.checkList = read("CKLIST.DAT");
    formats::CheckListRead list = formats::readCheckList(bytes, MaxCheckListRecords);
    load.checkList = load.checkList && !list.fault;
    checkList_ = std::move(list.records);
    for (auto& r : checkList_)
        r.call = toUpperAscii(trimBlanks(r.call));

    bytes.clear();
    load.check2List = read("CK2LIST.DAT");
    check2List_ = formats::readCheck2List(bytes, MaxCheck2ListLines);
    for (auto& e : check2List_)
        e.call = toUpperAscii(e.call);
    return load;
}

void GoodCalls::dupeCheckRan(std::string_view call, const DupeCheckResult& result)
{
    const bool refused = result.asked && !result.accepted;
    dupeMarkCall_ = !result.earlierContactsList.empty() || refused ? entryCall(call) : std::string();
}

std::optional<std::string> GoodCalls::notesFor(const std::string& call) const
{
    // The hand-kept lists may be typed in any case; the entered call is in
    // capitals.
    for (const auto& r : checkList_)
        if (r.call == call)
            return trimBlanks(r.note);
    for (const auto& e : check2List_)
        if (e.call == call)
            return e.note;
    return std::nullopt;
}

bool GoodCalls::refresh(std::string& fault)
{
    std::error_code ec;
    const auto stampOf = [&ec](const std::filesystem::path& p) {
        FileStamp s;
        s.size = std::filesystem::file_size(p, ec);
        if (!ec)
            s.time = std::filesystem::last_write_time(p, ec);
        return s;
    };
    FileStamp stamp;
    if (!file_.empty())
        stamp = stampOf(file_);
    if (file_.empty() || ec) {
        // Renamed in another case, or gone: look the name up afresh.
        ec.clear();
        file_ = formats::resolveInFolder(folder_, GoodCallsFileName);
        stamp = stampOf(file_);
    }
    if (ec) {
        stamp_.reset();
        fault = std::string(GoodCallsFileName) + " cannot be read: " + ec.message();
        return false;
    }
    if (stamp_ && *stamp_ == stamp)
        return true;

    // The stamp is taken before the read, so a rewrite during the read is
    // caught by the next lookup.
    read_ = formats::readGoodCallsFile(file_);
    firstByCall_.clear();
    firstByCall_.reserve(read_.records.size());
    for (std::size_t i = 0; i < read_.records.size(); ++i)
        firstByCall_.try_emplace(toUpperAscii(read_.records[i].call), i);
    if (read_.fault && read_.fault->line == 0) {
        // Unreadable as a whole: try again at the next lookup.
        stamp_.reset();
        fault = read_.fault->reason;
        return false;
    }
    stamp_ = stamp;
    return true;
}

const formats::GoodCallsRecord* GoodCalls::findRecord(const std::string& call, std::string& fault)
{
    if (!refresh(fault))
        return nullptr;
    if (const auto it = firstByCall_.find(call); it != firstByCall_.end())
        return &read_.records[it->second];
    // The scan from the start would only now have run into the damage.
    if (read_.fault)
        fault = std::string(GoodCallsFileName) + " line " + std::to_string(read_.fault->line) + ": "
            + read_.fault->reason;
    return nullptr;
}

GoodCallsResult GoodCalls::lookUp(std::string_view callField, std::string_view ownGridLabel,
                                           const std::vector<std::string>& logLines)
{
    GoodCallsResult r;
    if (!options_.showBands())
        return r;
    r.ran = true;

    const std::string field = entryCall(callField);
    r.call = field;
    if (r.call.ends_with("/R"))
        r.call.resize(r.call.size() - 2);
    r.notes = notesFor(r.call);

    const formats::GoodCallsRecord* record = findRecord(r.call, r.fault);
    if (!r.fault.empty()) {
        options_.setShowBands(false);
        r.switchedOff = true;
        return r;
    }
    if (!record)
        return r;

    if (!record->grid.empty() && field != dupeMarkCall_)
        r.grid = record->grid;

    formats::BandSlots needed = formats::bandSlotsIn(record->bands);
    std::string_view ownGrid = trimmedView(ownGridLabel);
    if (ownGrid.size() == 6)
        ownGrid = ownGrid.substr(0, 4);
    for (std::size_t i = 2; i < logLines.size() && needed.any(); ++i) {
        const std::string_view line = logLines[i];
        if (trimmedView(LogLine::columns(line, 27, 39)) != r.call
            || LogLine::columns(line, 45, 48) != ownGrid)
            continue;
        if (const auto slot = formats::goodCallsSlot(trimmedView(LogLine::columns(line, 1, 5))))
            needed.reset(*slot);
    }
    for (int band = 1; band <= BandCount; ++band)
        if (const auto slot = formats::goodCallsSlot(BandNames[band]); slot && needed[*slot])
            r.neededBands.emplace_back(BandNames[band]);
    return r;
}

std::optional<std::string> neededBandChosen(std::string_view itemText, platform::Dialogs& dialogs)
{
    std::string band = trimBlanks(itemText);
    if (!checkBandName(band, dialogs))
        return std::nullopt;
    return band;
}

} // namespace zentrel::core
