#pragma once
// The master ADIF call file: the two settings behind its menu items, the
// picker's choice of file, and the grid lookup run for every entered call.

#include "formats/adif.h"
#include "logger/core/logger_options.h"
#include "platform/dialogs.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::reports {

namespace master_text {
inline constexpr const char* UseMasterItem = "Use master lookup file";
inline constexpr const char* ViewEditItem = "View/Edit ADIF file";
inline constexpr const char* CaptionPrefix = "Set master adif - ";
inline constexpr const char* PickedCaptionPrefix = "Set master ADIF - ";

// The master-file picker
inline constexpr const char* PickerCaption = "Set ADIF lookup file";
inline constexpr const char* PickerFolderLabel = "Path must be the start-up folder";
inline constexpr const char* PickerFileLabel = "Double-click works too...";
inline constexpr const char* PickerDone = "Done";
inline constexpr const char* PickerPattern = "*.adi";

inline constexpr const char* UnreadableTitle = " Master ADIF lookup";
inline constexpr const char* UnreadableSuffix =
    "\n\nNo grid is looked up in it until it can be read. Turn off \"Use master lookup file\" in the File "
    "menu if you do not use one.";
} // namespace master_text

// --- the settings and the menu ---------------------------------------------

// The lookup is on (and "Use master lookup file" checked) when the setting
// begins with "use" in any case.
bool masterLookupOn(const core::LoggerOptions& options);

// The master file's name ("vhf4k.adi" when the setting is empty).
std::string masterFileName(const core::LoggerOptions& options);

// The caption of the "Set master adif" item at start-up.
std::string masterMenuCaption(const core::LoggerOptions& options);

// "Use master lookup file" clicked: flips the setting. Returns whether the
// item is checked now.
bool toggleMasterLookup(core::LoggerOptions& options);

// "View/Edit ADIF file": the master file in the logging folder, for the
// editor; none when the setting names no plain file of that folder.
std::optional<std::filesystem::path> masterFilePath(const std::filesystem::path& loggingFolder,
                                                    const core::LoggerOptions& options);

// --- the master-file picker --------------------------------------------------

// The picker's file list: the folder's files ending in ".adi" in any case,
// in name order.
std::vector<std::string> masterFileChoices(const std::filesystem::path& loggingFolder);

// A file of the list clicked (or double-clicked): stores the bare name as
// the master file and returns the item's new caption. A name that is not a
// plain file name of the folder changes nothing.
std::optional<std::string> chooseMasterFile(core::LoggerOptions& options, std::string_view listedName);

// --- the lookup ----------------------------------------------------------------

// Looks entered calls up in the master file. The file is read once and
// kept as a MasterIndex, and read again when it has changed on disk (other
// file, size or modification time), so an updated master file is seen at
// the next call. A missing or unreadable file gives no grid; the operator
// is told once, and again only after it was readable in between.
class MasterLookup {
public:
    MasterLookup(std::filesystem::path loggingFolder, platform::Dialogs& dialogs);

    // The grid for `call` in the file `fileName` of the logging folder, in
    // capitals; none when no usable record holds the call.
    std::optional<std::string> find(std::string_view fileName, std::string_view call);

    // How often the file has been read (a change on disk reads it again).
    int loads() const { return loads_; }

private:
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    bool refresh(std::string_view fileName);
    void fail(std::string_view fileName, const std::string& why);

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    formats::adif::MasterIndex index_;
    std::filesystem::path loadedPath_;
    Stamp loadedStamp_;
    bool loaded_ = false;
    bool warned_ = false;
    int loads_ = 0;
};

} // namespace zentrel::reports
