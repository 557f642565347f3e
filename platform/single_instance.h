#pragma once
// One copy of a program per logging folder: two copies writing one log are
// the danger (each rewrites the log from its own memory and drops what the
// other saved), copies in different folders are not.
//
// The claim is an flock on a file inside the folder itself, so every copy
// that works there sees it whatever its temporary folder or user, and the
// kernel lets go of it when the holder ends, however it ends.

#include <filesystem>
#include <string>

namespace zentrel::platform {

class SingleInstance {
public:
    // `name` identifies the program: the lock file is "." + name + ".lock"
    // in the logging folder. A folder where that file cannot be made (read
    // only) is locked through the folder itself.
    SingleInstance(const std::string& name, const std::filesystem::path& loggingFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another copy held the folder when this one started.
    bool anotherCopyRunning() const { return otherRunning_; }

private:
    int fd_ = -1;
    bool otherRunning_ = false;
};

} // namespace zentrel::platform
