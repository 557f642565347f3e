#include "logger/core/station_setup.h"

#include "formats/cabrillo.h"
#include "formats/text_file.h"
#include "logger/core/utc_clock.h"

namespace zentrel::core {

using formats::StationRecord;

namespace {

bool isNone(const std::string& club) { return club.empty() || formats::equalsIgnoreCase(club, "none"); }

} // namespace

int offsetValue(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000)
        value = value * 10 + (text[i++] - '0');
    return static_cast<int>(negative ? -value : value);
}

StationRecord loadStation(const std::filesystem::path& folder, const platform::Clock& clock,
                          platform::Dialogs& dialogs, bool* readable)
{
    const auto file = formats::resolveInFolder(folder, StationFileName);
    static_cast<void>(formats::ensureExists(file));
    StationRecord record = formats::defaultStationRecord();
    // An unreadable file gives the defaults; one that is there (not merely
    // missing, as in a read-only folder) is told to the operator.
    auto read = formats::readWholeFile(file);
    const bool kept = !read && !formats::isMissingOrEmpty(file);
    if (readable)
        *readable = !kept;
    if (kept)
        dialogs.message(std::string(StationFileName) + " cannot be read: " + read.error() +
                            "\n\nThe set-up screen shows the default station data. The file is written over "
                            "only when you click Continue.",
                        " File error!", platform::Icon::Warning);
    const std::string text = std::move(read).value_or({});
    const int offset = currentUtcOffset(clock.utcNow(), clock.localNow());
    if (formats::parseStationFile(text, record) == 0) {
        // A first start: the offset the clock shows now is the best guess.
        record.utcOffset = std::to_string(offset);
        return record;
    }
    const std::string old = record.utcOffset;
    record.utcOffset = std::to_string(offset);
    if (offsetValue(old) != offset) {
        const std::string now = std::to_string(offset);
        dialogs.message("The UTC offset in your ini file [ " + old + " hrs ] is different from\n"
                        "the correct UTC Offset [ " + now + " hrs ]. The offset was changed\n"
                        "to [ " + now + " hrs ]. Verify that this is correct before logging.",
                        setup_text::OffsetTitle, platform::Icon::Information);
    }
    return record;
}

std::string displayClub(const std::string& club)
{
    return club == "Fenmoor VHF Radio Club, Inc." ? std::string("Fenmoor VHF Radio Club") : club;
}

std::string displayPower(const std::string& power) { return power.empty() ? std::string("HIGH") : power; }

std::string normaliseCallText(const std::string& text)
{
    std::string call = formats::toUpperAscii(text);
    for (std::size_t i = 3; i < call.size(); ++i)
        if (call[i] == '/')
            call[i] = '-';
    return call;
}

bool isLoggingFolder(const std::string& backupPath, const std::filesystem::path& folder)
{
    std::string path = backupPath;
    const std::string logging = folder.string();
    if (formats::equalsIgnoreCase(path, logging))
        return true;
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
        return formats::equalsIgnoreCase(path, logging);
    }
    return false;
}

bool backupPathWritable(const std::string& backupPath)
{
    std::string probe = backupPath;
    if (!probe.empty() && probe.back() != '/' && probe.back() != '\\')
        probe += '/';
    probe += "Test.fle";
    return static_cast<bool>(formats::ensureExists(probe));
}

std::string diskErrorMessage(const std::string& backupPath)
{
    return "Insert the USB stick for " + backupPath +
           "\n\nor make sure the path is correct.\n\nIf not saving a back-up, select OFF.";
}

ContinueResult continueSetup(StationRecord& record, const std::filesystem::path& folder,
                             platform::Dialogs& dialogs)
{
    using namespace formats;
    auto refuse = [&](const char* text) {
        dialogs.message(text, setup_text::SetupTitle, platform::Icon::Warning);
        return ContinueResult::Refused;
    };
    const std::string& call = record.call;
    if (!isNone(record.club) && formats::isUnlimitedRoverCategory(record.category))
        return refuse(setup_text::UnlimitedClubMessage);
    if (call.empty() || equalsIgnoreCase(call, "URCALL-R") || equalsIgnoreCase(call, "URCALL") ||
        record.grid.empty())
        return refuse(setup_text::EnterCallMessage);
    if (trimBlanks(record.utcOffset).empty())
        return refuse(setup_text::OffsetMessage);
    if (isLoggingFolder(record.backupPath, folder)) {
        record.backupPath = "OFF";
        return refuse(setup_text::BackupInLoggingFolder);
    }
    record.power = displayPower(record.power);
    record.spare = "spare";
    // A full or read-only disk must not lock the operator out of the log:
    // the station data is used as entered and the operator is told it was
    // not kept (Exit tries to write it again).
    if (const auto saved = saveStationFile(resolveInFolder(folder, StationFileName), record); !saved)
        dialogs.message("The station file " + std::string(StationFileName) + " could not be written:\n" +
                            saved.error() +
                            "\n\nThe station details are used as entered, but they were not saved. Free some "
                            "space on the disk: Exit writes them again, and QSOs are saved only once the log "
                            "file can be written.",
                        " Station file not saved", platform::Icon::Warning);
    const std::string& backup = record.backupPath;
    if (backup != "OFF" && !backupPathWritable(backup)) {
        dialogs.beep();
        dialogs.message(diskErrorMessage(backup), setup_text::DiskErrorTitle, platform::Icon::Warning);
        return ContinueResult::Refused;
    }
    return ContinueResult::Accepted;
}

} // namespace zentrel::core
