#include "platform/single_instance.h"

#include "formats/text_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zentrel::platform {

namespace {

int openForReading(const std::filesystem::path& path, int extraFlags)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

SingleInstance::SingleInstance(const std::string& name, const std::filesystem::path& loggingFolder)
{
    const std::filesystem::path folder = loggingFolder.empty() ? std::filesystem::path(".") : loggingFolder;
    const std::filesystem::path lockFile = folder / ("." + name + ".lock");
    // The file is made through the durable writers; the lock itself needs
    // only a descriptor to read, which a read-only folder still gives.
    static_cast<void>(formats::ensureExists(lockFile));
    fd_ = openForReading(lockFile, O_NOFOLLOW);
    if (fd_ < 0)
        fd_ = openForReading(folder, O_DIRECTORY);
    if (fd_ < 0)
        return; // a folder that cannot be opened cannot be logged in either
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    otherRunning_ = rc != 0 && errno == EWOULDBLOCK;
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace zentrel::platform
