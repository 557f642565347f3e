#pragma once
// The files the logger makes sure of at start and writes back at exit.

#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "platform/dialogs.h"

#include <filesystem>
#include <string>

namespace zentrel::core {

inline constexpr const char* SettingsFileName = "ZentrelControl.ini";
inline constexpr const char* LegacySettingsFileName = "zentrel32.ini";

// Creates, empty, each small data file that is missing.
void ensureDataFiles(const std::filesystem::path& folder);

// The settings of the logging folder: imported once from the older
// settings file when the current one is missing or empty, written with the
// defaults when still empty, then read. A file that is there but cannot be
// read (a folder, no permission) is told to the operator and leaves the
// defaults; `readable`, when given, is then false: the file must not be
// written over, or the operator's settings would be lost for good.
formats::Settings loadLoggerSettings(const std::filesystem::path& folder, platform::Dialogs& dialogs,
                                     bool* readable = nullptr);

// Writes the station file and the settings file at exit, each replaced as a
// whole; a file whose flag is off is left as it is. A failure is told to the
// operator; returns false then.
struct ExitFiles {
    bool station = true;
    bool settings = true;
};
bool writeExitFiles(const std::filesystem::path& folder, const formats::Settings& settings,
                    const formats::StationRecord& station, platform::Dialogs& dialogs, ExitFiles which = {});

} // namespace zentrel::core
