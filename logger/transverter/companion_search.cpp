#include "logger/transverter/companion_search.h"

#include "formats/text_file.h"
#include "platform/install_layout.h"

#include <cstdlib>
#include <unistd.h>

namespace zentrel::transverter {

namespace fs = std::filesystem;

namespace {

bool isProgram(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

} // namespace

ProgramSearch findProgram(std::string_view name, const fs::path& loggingFolder,
                          const std::vector<fs::path>& programFolders, std::string_view pathVariable)
{
    ProgramSearch search;
    const auto tryFile = [&](const fs::path& file) {
        if (search.found.empty() && isProgram(file))
            search.found = file;
    };
    if (!loggingFolder.empty()) {
        const fs::path inLogging = formats::resolveInFolder(loggingFolder, name);
        search.places.push_back(inLogging.string());
        tryFile(inLogging);
    }
    for (const fs::path& folder : programFolders) {
        const fs::path beside = formats::resolveInFolder(folder, name);
        search.places.push_back(beside.string());
        tryFile(beside);
    }
    search.places.push_back(std::string(name) + " on the PATH");
    std::size_t start = 0;
    while (search.found.empty() && start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(':', start);
        if (end == std::string_view::npos)
            end = pathVariable.size();
        const std::string_view folder = pathVariable.substr(start, end - start);
        // An empty PATH entry means the current folder, which was looked at first.
        if (!folder.empty())
            tryFile(fs::path(folder) / name);
        start = end + 1;
    }
    return search;
}

ProgramSearch findCompanion(std::string_view name, const fs::path& loggingFolder)
{
    const char* path = std::getenv("PATH");
    return findProgram(name, loggingFolder, platform::companionFolders(name, platform::runningProgramFolder()),
                       path ? path : "");
}

} // namespace zentrel::transverter
