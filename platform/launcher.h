#pragma once
// Starting other programs: the text editor on a file the logger has just
// written. Always an argument list, never a shell string, so a file name
// can never turn into a command.

#include <filesystem>
#include <string>

namespace zentrel::platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens the file in the operator's text editor. False when no editor
    // could be started, so the caller can show the file itself.
    virtual bool openInEditor(const std::filesystem::path& file) = 0;
};

// The editor named by the per-user setting "Options/TextEditor" (a program
// name or path), else the desktop's default application for text files.
class QtLauncher final : public Launcher {
public:
    explicit QtLauncher(std::string editor) : editor_(std::move(editor)) {}
    bool openInEditor(const std::filesystem::path& file) override;

private:
    std::string editor_;
};

} // namespace zentrel::platform
