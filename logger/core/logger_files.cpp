/*
 * Brings the settings in at start and writes settings and station data out at exit, telling the
 * operator of each failed write. Loading begins with the defaults, takes over the legacy file when
 * the current one is missing or empty, writes a current file if there is still none, then reads it
 * back. writeExitFiles does not check whether that read worked: the caller has to carry the
 * `readable` answer over into `which`, or an unreadable settings file could be written over.
 */
#include "logger/core/logger_files.h"

#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/file_system.h"
#include "formats/text_file.h"
#include "logger/core/logger_options.h"
#include "logger/core/station_setup.h"

#include <algorithm>

namespace zentrel::core {

namespace {

void tellWriteError(platform::Dialogs& dialogs, const std::string& name, const std::string& error)
{
    dialogs.message("Could not write " + name + ": " + error, " File error!", platform::Icon::Critical);
}

} // namespace

void ensureDataFiles(const std::filesystem::path& folder)
{
    // Results are dropped on purpose: a file that cannot be made does not keep the rest from being
    // tried, and nobody is told.
    for (const char* name : {"GRAVLIN.DAT", "CKLIST.DAT", "CK2LIST.DAT", "syllabls.ini", "XTALX.DAT", "sixdigit.dat",
                             LegacySettingsFileName})
        static_cast<void>(formats::ensureExists(formats::resolveInFolder(folder, name)));
}

formats::Settings loadLoggerSettings(const std::filesystem::path& folder, platform::Dialogs& dialogs, bool* readable)
{
    formats::removeStaleTemporaries(folder);
    const auto file = formats::resolveInFolder(folder, SettingsFileName);
    const auto legacy = formats::resolveInFolder(folder, LegacySettingsFileName);
    formats::Settings settings = LoggerOptions::defaults();

    // A current file with any content wins, and the legacy one is then neither read nor removed.
    if (formats::isMissingOrEmpty(file) && !formats::isMissingOrEmpty(legacy)) {
        const auto legacyText = formats::readWholeFile(legacy);
        LoggerOptions::readLegacy(legacyText ? legacyText.value() : std::string(), settings);
        LoggerOptions::applyReadRules(settings);
        // The old file goes only once the new one holds all its values: not
        // when it could not be read, nor when a value was too long to keep.
        const auto saved = LoggerOptions::writeFile(file, settings);
        if (saved) {
            // One value of SettingsValueCap + 1 characters is enough to keep the old file; one of
            // exactly SettingsValueCap is not.
            if (legacyText && std::ranges::all_of(formats::readDelimited(legacyText.value()), [](const std::string& v) {
                    return v.size() <= formats::SettingsValueCap;
                }))
                static_cast<void>(formats::removeFile(legacy));
        } else {
            tellWriteError(dialogs, SettingsFileName, saved.error());
        }
    }
    // Skipped after a successful takeover. After a failed one this is a second try, with the
    // legacy values already in `settings`, and a second failure is told again.
    if (formats::isMissingOrEmpty(file)) {
        const auto saved = LoggerOptions::writeFile(file, settings);
        if (!saved)
            tellWriteError(dialogs, SettingsFileName, saved.error());
    }
    // A file that is there but cannot be read holds settings that must not
    // be lost; a missing one (a read-only folder) holds nothing.
    const auto loaded = LoggerOptions::readFile(file, settings);
    // With no file in a read-only folder the read fails too, but `kept` stays false: no warning,
    // and `readable` becomes true.
    const bool kept = !loaded && !formats::isMissingOrEmpty(file);
    if (kept) {
        dialogs.message(std::string(SettingsFileName) + " cannot be read: " + loaded.error() +
                            "\n\nThe logger starts with the default settings and leaves the file as it is: "
                            "settings changed now are not saved. Put the file right, or remove it, and start "
                            "the logger again.",
                        " File error!", platform::Icon::Warning);
    }
    if (readable)
        *readable = !kept;
    return settings;
}

bool writeExitFiles(const std::filesystem::path& folder, const formats::Settings& settings,
                    const formats::StationRecord& station, platform::Dialogs& dialogs, ExitFiles which)
{
    bool ok = true;
    // `ok` only ever turns false, so a failed station write still lets the settings be written and
    // is still reported in the return value.
    const auto tell = [&](const char* name, const formats::FileStatus& saved) {
        if (!saved) {
            tellWriteError(dialogs, name, saved.error());
            ok = false;
        }
    };
    if (which.station)
        tell(StationFileName, formats::saveStationFile(formats::resolveInFolder(folder, StationFileName), station));
    if (which.settings)
        tell(SettingsFileName, LoggerOptions::writeFile(formats::resolveInFolder(folder, SettingsFileName), settings));
    return ok;
}

} // namespace zentrel::core
