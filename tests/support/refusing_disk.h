#pragma once
// A disk that refuses to be written to, the way a full one or a read-only
// folder does, whoever runs the test (root writes to a chmod 555 folder).

#include "formats/file_system.h"

#include <cerrno>

#include <fcntl.h>

namespace zentrel::test {

class RefusingDisk final : public formats::PosixFileSystem {
public:
    // ENOSPC: files can be made but no byte written. EROFS: nothing can be
    // made, written, renamed or removed.
    explicit RefusingDisk(int error) : error_(error) {}

    int open(const char* path, int flags, mode_t mode) override
    {
        if (error_ == EROFS && (flags & (O_WRONLY | O_RDWR | O_CREAT)))
            return refuse();
        return PosixFileSystem::open(path, flags, mode);
    }
    ssize_t write(int, const void*, size_t) override { return refuse(); }
    int ftruncate(int fd, off_t length) override
    {
        return error_ == EROFS ? refuse() : PosixFileSystem::ftruncate(fd, length);
    }
    int rename(const char*, const char*) override { return refuse(); }
    int unlink(const char* path) override { return error_ == EROFS ? refuse() : PosixFileSystem::unlink(path); }

private:
    int refuse() const
    {
        errno = error_;
        return -1;
    }
    int error_;
};

} // namespace zentrel::test
