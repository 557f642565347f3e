// Finding the shared data, the modules and the companion programs from
// where the running program is: installed under a prefix, run from the
// build folder, or neither.

#include "platform/install_layout.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace zentrel::platform;

// A prefix and a build folder side by side, as the package and the build lay
// them out.
struct Layouts {
    zentrel::test::TempFolder root;
    fs::path prefix = root.path() / "usr";
    fs::path build = root.path() / "build";
    Layouts()
    {
        for (const fs::path& folder : {prefix / "bin", prefix / "share" / "zentrel", build / "logger" / "cli",
                                       build / "ifdial", build / "share" / "zentrel", root.path() / "loose"})
            fs::create_directories(folder);
        root.write("build/CMakeCache.txt", "");
        for (const char* module : {"usr/lib/zentrel/zentrel-print.so", "build/lib/zentrel/zentrel-print.so"}) {
            fs::create_directories((root.path() / module).parent_path());
            root.write(module, "");
        }
    }
};

TEST(InstallLayout, SharedDataModulesAndBuildFolderFromWhereTheProgramIs)
{
    const Layouts l;
    const fs::path installedModule = l.prefix / "lib" / "zentrel" / "zentrel-print.so";
    const fs::path builtModule = l.build / "lib" / "zentrel" / "zentrel-print.so";
    struct Case {
        fs::path programFolder;
        fs::path data;
        fs::path build;
        fs::path module;
    } cases[] = {
        {l.prefix / "bin", l.prefix / "share" / "zentrel", {}, installedModule},
        {l.build / "logger", l.build / "share" / "zentrel", l.build, builtModule},
        {l.build / "logger" / "cli", l.build / "share" / "zentrel", l.build, builtModule},
        {l.build / "ifdial", l.build / "share" / "zentrel", l.build, builtModule},
        {l.root.path() / "loose", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findSharedData(c.programFolder), c.data) << c.programFolder;
        EXPECT_EQ(buildFolderOf(c.programFolder), c.build) << c.programFolder;
        EXPECT_EQ(findPrivateModule("zentrel-print.so", c.programFolder), c.module) << c.programFolder;
        EXPECT_EQ(findPrivateModule("zentrel-other.so", c.programFolder), fs::path()) << c.programFolder;
    }
}

TEST(InstallLayout, CompanionsBesideTheProgramThenInTheirBuildFolder)
{
    const Layouts l;
    EXPECT_EQ(companionFolders("IFDIAL", l.prefix / "bin"), std::vector<fs::path>{l.prefix / "bin"});
    EXPECT_EQ(companionFolders("IFDIAL", l.build / "logger"),
              (std::vector<fs::path>{l.build / "logger", l.build / "ifdial"}));
    // Not twice when the program is the companion's own folder.
    EXPECT_EQ(companionFolders("IFDIAL", l.build / "ifdial"), std::vector<fs::path>{l.build / "ifdial"});
    EXPECT_TRUE(companionFolders("IFDIAL", {}).empty());
    // The command-line tool is built with the logger's commands.
    EXPECT_EQ(companionFolders("zentrel", l.build / "logger"),
              (std::vector<fs::path>{l.build / "logger", l.build / "logger" / "cli"}));
}

TEST(InstallLayout, TheRunningTestIsInTheBuildFolder)
{
    const fs::path own = runningProgramFolder();
    EXPECT_TRUE(fs::exists(own / "platform_tests")) << own;
    EXPECT_EQ(fs::canonical(buildFolderOf(own)), fs::canonical(ZENTREL_BUILD_DIR));
}

} // namespace
