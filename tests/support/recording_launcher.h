#pragma once
// Remembers the files it was asked to open instead of starting an editor.

#include "platform/launcher.h"

#include <vector>

namespace zentrel::test {

class RecordingLauncher final : public platform::Launcher {
public:
    void openInEditor(const std::filesystem::path& file) override { opened.push_back(file); }
    std::vector<std::filesystem::path> opened;
};

} // namespace zentrel::test
