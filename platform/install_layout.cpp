#include "platform/install_layout.h"

#include "formats/text_file.h"

#include <QCoreApplication>

namespace zentrel::platform {

namespace fs = std::filesystem;

namespace {

constexpr int LevelsUp = 3;

bool isFolder(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

bool isFile(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The first `inside` that exists at or above `programFolder`, at most
// LevelsUp up.
fs::path findAbove(const fs::path& programFolder, const fs::path& inside, bool (*exists)(const fs::path&))
{
    fs::path folder = programFolder;
    for (int up = 0; up <= LevelsUp && !folder.empty(); ++up) {
        if (exists(folder / inside))
            return folder / inside;
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    return {};
}

} // namespace

fs::path runningProgramFolder()
{
    // /proc/self/exe names the program even when it was started through a
    // link or with a relative path from another folder.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self.parent_path();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    return {};
}

fs::path buildFolderOf(const fs::path& programFolder)
{
    return findAbove(programFolder, "CMakeCache.txt", isFile).parent_path();
}

fs::path findSharedData(const fs::path& programFolder)
{
    return findAbove(programFolder, fs::path("share") / "zentrel", isFolder);
}

fs::path findPrivateModule(std::string_view file, const fs::path& programFolder)
{
    return findAbove(programFolder, fs::path("lib") / "zentrel" / file, isFile);
}

std::vector<fs::path> companionFolders(std::string_view companion, const fs::path& programFolder)
{
    std::vector<fs::path> folders;
    if (programFolder.empty())
        return folders;
    folders.push_back(programFolder);
    // The build puts each program in a folder named for it in lower case,
    // and the command-line tool beside the logger's commands.
    if (const fs::path build = buildFolderOf(programFolder); !build.empty()) {
        const fs::path own = companion == "zentrel" ? build / "logger" / "cli" : build / formats::toLowerAscii(companion);
        if (own != programFolder)
            folders.push_back(own);
    }
    return folders;
}

} // namespace zentrel::platform
