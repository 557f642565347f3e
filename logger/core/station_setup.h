#pragma once
// The station set-up: reading the station file with its UTC-offset check,
// the set-up window's field rules and the checks behind "Continue".

#include "formats/station_file.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <filesystem>
#include <string>

namespace zentrel::core {

inline constexpr const char* StationFileName = "RName.dat";

// Texts of the set-up window.
namespace setup_text {
inline constexpr const char* SlashMessage = "Instead of slash, use a dash";
inline constexpr const char* SlashTitle = "Use no slash...";
inline constexpr const char* SectionMessage = "ARRL section abbreviation. Max 3 characters!";
inline constexpr const char* UnlimitedClubMessage = "The UNLIMITED category is not eligible for club competition.";
inline constexpr const char* EnterCallMessage = "Enter Call, Section, Grid etc. !";
inline constexpr const char* OffsetMessage = "Check/Change the UTC Hour Offset !";
inline constexpr const char* BackupInLoggingFolder = "Cannot save the backup file to the logging folder!";
inline constexpr const char* DiskErrorTitle = " Disk error!";
inline constexpr const char* OffsetTitle = " Check UTC offset";
inline constexpr const char* SetupTitle = "Zentrel Setup Screen";
inline constexpr const char* Hint =
    "Only the <Enter> and <Space> keys are used to accept logging "
    "inputs. You need a way to move around the "
    "logger without the mouse. Use the <Tab> key to move between fields.";
} // namespace setup_text

// Reads (creating it when missing) the station file of the logging folder.
// An empty file gives the defaults. The stored UTC offset is checked against
// the system's clock and corrected with a message when it differs; a new
// file takes the current offset. Returns the record with field 13 set to
// the offset in use. A file that is there but cannot be read is told to the
// operator and gives the defaults; `readable`, when given, is then false.
formats::StationRecord loadStation(const std::filesystem::path& folder, const platform::Clock& clock,
                                   platform::Dialogs& dialogs, bool* readable = nullptr);

// The conversions applied when the fields are put into the window.
std::string displayClub(const std::string& club);
std::string displayPower(const std::string& power); // empty becomes "HIGH"

// The call as typed: upper case, a "/" at or after the fourth character
// (pasted text) becomes "-".
std::string normaliseCallText(const std::string& text);

// Whole-number value of a text the way the station file's offset is read:
// leading blanks skipped, optional sign, digits; anything else counts 0.
int offsetValue(const std::string& text);

// True when `backupPath` names the logging folder (ignoring case and one
// trailing separator).
bool isLoggingFolder(const std::string& backupPath, const std::filesystem::path& folder);

// Proves a back-up path writable by creating "Test.fle" in it.
bool backupPathWritable(const std::string& backupPath);

// The message shown when the back-up path is not writable.
std::string diskErrorMessage(const std::string& backupPath);

enum class ContinueResult { Accepted, Refused };

// The checks of "Continue" in order. A failing check shows its message and
// refuses; a back-up path in the logging folder is also reset to "OFF" in
// `record`. On acceptance the station file is written (empty power becomes
// "HIGH", field 12 "spare") and the back-up path is proved writable. A
// station file that cannot be written is said and does not refuse.
ContinueResult continueSetup(formats::StationRecord& record, const std::filesystem::path& folder,
                             platform::Dialogs& dialogs);

} // namespace zentrel::core
