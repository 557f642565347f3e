#pragma once
// Detects a second running copy of a program in the same logging folder:
// two copies writing one log are the danger, copies in different folders
// are not. Both copies go on running; the caller only warns.

#include <filesystem>
#include <memory>
#include <string>

class QLockFile;

namespace zentrel::platform {

class SingleInstance {
public:
    // `name` identifies the program. The lock lives in the temporary folder
    // (the logging folder may be read-only or a removable stick), named after
    // the user and the folder's canonical path.
    SingleInstance(const std::string& name, const std::filesystem::path& loggingFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another copy held the lock when this one started.
    bool anotherCopyRunning() const { return otherRunning_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool otherRunning_ = false;
};

} // namespace zentrel::platform
