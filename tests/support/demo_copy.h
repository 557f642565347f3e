#pragma once
// A program that drives the real windows on the demo logging folder (the
// window gallery, the session-memory bench) works in a copy of it: a new
// folder under /tmp with the demo's files, the per-user settings inside it,
// and the current folder there, as the logger works in its logging folder.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zentrel::test {

// The copy's folder; empty when none could be made.
inline std::filesystem::path workInDemoCopy(const std::string& name, const std::filesystem::path& demo)
{
    std::string pattern = "/tmp/" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    const std::filesystem::path folder = pattern;
    std::filesystem::copy(demo, folder, std::filesystem::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    std::filesystem::current_path(folder);
    return folder;
}

} // namespace zentrel::test
