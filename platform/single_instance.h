#pragma once
// Detects a second running copy of a program. Both copies go on running;
// the caller only warns.

#include <memory>
#include <string>

class QLockFile;

namespace zentrel::platform {

class SingleInstance {
public:
    // `name` identifies the program; the lock lives in the temporary folder,
    // so copies started from different logging folders see each other.
    explicit SingleInstance(const std::string& name);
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
