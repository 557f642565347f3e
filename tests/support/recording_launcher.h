#pragma once
// Remembers the files it was asked to open instead of starting an editor.

#include "platform/launcher.h"

#include <vector>

namespace zentrel::test {

class RecordingLauncher final : public platform::Launcher {
public:
    bool openInEditor(const std::filesystem::path& file) override
    {
        opened.push_back(file);
        return editorStarts;
    }
    std::vector<std::filesystem::path> opened;
    bool editorStarts = true; // false: as on a machine with no editor to start
};

} // namespace zentrel::test
