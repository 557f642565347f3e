#include "logger/reports/master_lookup.h"

#include "formats/text_file.h"
#include "logger/reports/adif_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zentrel::reports {

bool masterLookupOn(const core::LoggerOptions& options)
{
    return options.masterLookupOn();
}

std::string masterFileName(const core::LoggerOptions& options)
{
    return options.masterFile();
}

std::string masterMenuCaption(const core::LoggerOptions& options)
{
    return master_text::CaptionPrefix + formats::toLowerAscii(masterFileName(options));
}

bool toggleMasterLookup(core::LoggerOptions& options)
{
    const bool checked = !masterLookupOn(options);
    options.setMasterLookupOn(checked);
    return checked;
}

std::optional<std::filesystem::path> masterFilePath(const std::filesystem::path& loggingFolder,
                                                    const core::LoggerOptions& options)
{
    // The setting can be edited by hand in the settings file: a name with a
    // folder in it must not send the editor or the lookup elsewhere.
    const std::string name = masterFileName(options);
    if (!isPlainFileName(name))
        return std::nullopt;
    return formats::resolveInFolder(loggingFolder, name);
}

std::vector<std::string> masterFileChoices(const std::filesystem::path& loggingFolder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(loggingFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && formats::equalsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".adi"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> chooseMasterFile(core::LoggerOptions& options, std::string_view listedName)
{
    if (!isPlainFileName(listedName))
        return std::nullopt;
    options.setMasterFile(std::string(listedName));
    return master_text::PickedCaptionPrefix + std::string(listedName);
}

MasterLookup::MasterLookup(std::filesystem::path loggingFolder, platform::Dialogs& dialogs)
    : folder_(std::move(loggingFolder)), dialogs_(dialogs)
{
}

std::optional<std::string> MasterLookup::find(std::string_view fileName, std::string_view call)
{
    if (!refresh(fileName))
        return std::nullopt;
    return index_.find(call);
}

void MasterLookup::fail(std::string_view fileName, const std::string& why)
{
    index_ = {};
    loaded_ = false;
    // Once is enough: the operator is typing calls against the clock.
    if (warned_)
        return;
    warned_ = true;
    dialogs_.message("The master ADIF file \"" + std::string(fileName) + "\" cannot be read (" + why + ")." +
                         master_text::UnreadableSuffix,
                     master_text::UnreadableTitle, platform::Icon::Warning);
}

bool MasterLookup::refresh(std::string_view fileName)
{
    if (!isPlainFileName(fileName)) {
        fail(fileName, "it is not a file name of the logging folder");
        return false;
    }
    const std::filesystem::path path = formats::resolveInFolder(folder_, fileName);
    // Stamp first, then read: a change during the read gives a newer file
    // than the stamp says, which the next call reads again.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Most rovers have no master file: its absence is no news until
        // one has been in use and goes missing.
        if (errno == ENOENT && loads_ == 0) {
            index_ = {};
            loaded_ = false;
            return false;
        }
        fail(fileName, std::strerror(errno));
        return false;
    }
    const Stamp stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
    if (loaded_ && path == loadedPath_ && stamp == loadedStamp_)
        return true;

    if (!S_ISREG(st.st_mode)) {
        fail(fileName, "it is not a file");
        return false;
    }
    const auto text = formats::readTextLines(path);
    if (!text) {
        fail(fileName, text.error());
        return false;
    }
    index_ = formats::adif::MasterIndex(text.value().lines);
    loadedPath_ = path;
    loadedStamp_ = stamp;
    loaded_ = true;
    warned_ = false;
    ++loads_;
    return true;
}

} // namespace zentrel::reports
