// Where the logger finds IFDIAL and TOLMERE: the logging folder first, then
// beside itself (an install's bin folder, or the companion's folder in the
// build), then the PATH.

#include "logger/transverter/companion_search.h"
#include "platform/install_layout.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using zentrel::test::TempFolder;
using zentrel::transverter::findCompanion;
using zentrel::transverter::findProgram;

// An executable file at `file` (its folders made first).
void makeProgram(const TempFolder& root, const fs::path& relative)
{
    fs::create_directories((root.path() / relative).parent_path());
    root.write(relative.string(), "#!/bin/sh\n");
    fs::permissions(root.path() / relative, fs::perms::owner_all);
}

TEST(CompanionSearch, FirstPlaceThatHasTheProgramWins)
{
    TempFolder root;
    const fs::path logging = root / "log";
    const fs::path build = root / "build";
    const fs::path onPath = root / "path";
    fs::create_directories(logging);
    fs::create_directories(build / "logger");
    root.write("build/CMakeCache.txt", "");
    makeProgram(root, "build/ifdial/IFDIAL");
    makeProgram(root, "path/IFDIAL");
    const std::string path = "/nonexistent:" + onPath.string();
    const auto folders = zentrel::platform::companionFolders("IFDIAL", build / "logger");

    // Run from the build: the companion's own build folder, before the PATH.
    auto search = findProgram("IFDIAL", logging, folders, path);
    EXPECT_EQ(search.found, build / "ifdial" / "IFDIAL");
    // A copy in the logging folder (any case of its name) comes first.
    makeProgram(root, "log/ifdial");
    EXPECT_EQ(findProgram("IFDIAL", logging, folders, path).found, logging / "ifdial");
    // Nowhere: every place looked at is listed for the message.
    search = findProgram("TOLMERE", logging, zentrel::platform::companionFolders("TOLMERE", build / "logger"), path);
    EXPECT_TRUE(search.found.empty());
    EXPECT_EQ(search.places, (std::vector<std::string>{(logging / "TOLMERE").string(),
                                                        (build / "logger" / "TOLMERE").string(),
                                                        (build / "tolmere" / "TOLMERE").string(), "TOLMERE on the PATH"}));
}

TEST(CompanionSearch, TheLoggerInThisBuildFindsTheBuiltIfdial)
{
    // The test program runs from the build folder as the logger does after
    // run.sh: IFDIAL is in build/ifdial, not beside it.
    TempFolder logging;
    const auto search = findCompanion("IFDIAL", logging.path());
    ASSERT_FALSE(search.found.empty());
    EXPECT_EQ(fs::canonical(search.found), fs::canonical(fs::path(ZENTREL_BUILD_DIR) / "ifdial" / "IFDIAL"));
}

} // namespace
