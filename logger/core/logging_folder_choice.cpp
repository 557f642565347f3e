/*
 * Settles which folder a logger started without one works in, and puts the missing data files
 * there. The stored folder is tried first; while it is empty or no folder, the operator is asked,
 * and an answer goes to the user store only once the folder exists. The fill step runs for a
 * remembered folder as well as for a new one. Copies that fail are gathered into one message, and
 * the folder is returned all the same.
 */
#include "logger/core/logging_folder_choice.h"

#include "formats/text_file.h"
#include "logger/core/logger_files.h"

#include <algorithm>

namespace zentrel::core {

namespace fs = std::filesystem;

namespace {

constexpr const char* Title = " Zentrel - logging folder";

// "~/x" and a bare "x" are taken under the home folder.
fs::path folderFromAnswer(std::string answer, const fs::path& home)
{
    // The tilde is expanded here because std::filesystem gives it no meaning. With the home folder
    // /home/op, "~/logs" and "logs" both become /home/op/logs, while "/data/logs" stays as typed.
    answer = formats::trimBlanks(answer);
    if (answer == "~")
        return home;
    if (answer.starts_with("~/"))
        return home / answer.substr(2);
    const fs::path typed(answer);
    return typed.is_absolute() ? typed : home / typed;
}

bool isFolder(const fs::path& folder)
{
    // With an error code, a missing or unreadable path answers false instead of throwing.
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

} // namespace

std::vector<std::string> fillLoggingFolder(const fs::path& folder, const fs::path& sharedData,
                                           std::vector<std::string>* problems)
{
    std::vector<std::string> copied;
    std::vector<fs::path> sources;
    std::error_code ec;
    if (!sharedData.empty())
        for (const auto& entry : fs::directory_iterator(sharedData / "maps", ec))
            if (entry.is_regular_file(ec))
                sources.push_back(entry.path());
    // Directory order is unspecified; sorting gives the copies and the returned names the same
    // order at each start.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string name = source.filename().string();
        const fs::path target = formats::resolveInFolder(folder, name);
        if (fs::exists(target, ec))
            continue;
        const auto bytes = formats::readWholeFile(source);
        // A failed read is turned into the same type as a failed write, so both are reported below
        // in one way.
        const formats::FileStatus written =
            bytes ? formats::replaceAtomically(target, bytes.value()) : formats::FileError{bytes.error()};
        if (written)
            copied.push_back(name);
        else if (problems)
            problems->push_back(name + ": " + written.error());
    }
    ensureDataFiles(folder);
    return copied;
}

fs::path chooseLoggingFolder(platform::Dialogs& dialogs, platform::UserStore& store, const fs::path& home,
                             const fs::path& sharedData)
{
    const auto app = platform::LoggerApplication;
    const auto section = platform::LoggerOptionsSection;
    fs::path folder(store.load(app, section, platform::LoggingFolderKey));
    std::string answer = (home / "Zentrel").string();
    while (folder.empty() || !isFolder(folder)) {
        const std::string prompt =
            folder.empty() ? "Where shall the logs and data files be kept?\n"
                             "The folder is made when it is not there, and nothing in it is written over."
                           : "The logging folder " + folder.string() +
                                 " is not there any more.\nWhere shall the logs and data files be kept?";
        const auto typed = dialogs.input(prompt, Title, answer);
        if (!typed)
            return {};
        // A blank answer asks again; only a cancelled dialog ends the loop without a folder.
        if (formats::trimBlanks(*typed).empty())
            continue;
        answer = *typed;
        const fs::path chosen = folderFromAnswer(*typed, home);
        std::error_code ec;
        fs::create_directories(chosen, ec);
        // The folder itself is tested, since create_directories also returns false when the folder
        // was there already.
        if (!isFolder(chosen)) {
            dialogs.message("Could not make the folder " + chosen.string() + (ec ? ": " + ec.message() : "") +
                                "\nName another one.",
                            Title, platform::Icon::Warning);
            // An empty path brings back the first wording of the question, as the old folder is no
            // longer the subject.
            folder = fs::path();
            continue;
        }
        folder = chosen;
        store.save(app, section, platform::LoggingFolderKey, folder.string());
    }
    std::vector<std::string> problems;
    fillLoggingFolder(folder, sharedData, &problems);
    if (!problems.empty()) {
        std::string text = "These data files could not be put into " + folder.string() + ":";
        for (const std::string& problem : problems)
            text += "\n" + problem;
        dialogs.message(text, Title, platform::Icon::Warning);
    }
    return folder;
}

} // namespace zentrel::core
