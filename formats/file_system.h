#pragma once
// The calls through which the text-file helpers change files on disk.
//
// Everything that decides what survives a power cut (a write, a sync, a new
// name, a rename, a removal, a cut back) goes through one FileSystem, so a
// test can put a disk in its place that remembers which of those reached
// the platter and can show every state a crash may leave. Reads and locks go
// straight to the system: they change nothing that a crash keeps.
//
// The calls have the meaning, the return values and the errno of their
// POSIX namesakes.

#include <filesystem>

#include <sys/types.h>

#include "formats/file_result.h"

namespace zentrel::formats {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual int close(int fd) = 0;
    virtual ssize_t write(int fd, const void* data, size_t size) = 0;
    virtual int fdatasync(int fd) = 0;
    virtual int fsync(int fd) = 0; // of a file, or of a folder opened with O_DIRECTORY
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};

// The system's own calls.
class PosixFileSystem : public FileSystem {
public:
    int open(const char* path, int flags, mode_t mode) override;
    int close(int fd) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int fdatasync(int fd) override;
    int fsync(int fd) override;
    int ftruncate(int fd, off_t length) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
};

// The file system in use: the POSIX one unless a test installed another.
FileSystem& fileSystem();

// Puts `replacement` in place (nullptr: the POSIX one) for as long as the
// returned guard lives. Meant for tests, which install it before any file
// operation starts and keep to one thread while it is in place.
class InstalledFileSystem {
public:
    explicit InstalledFileSystem(FileSystem* replacement);
    ~InstalledFileSystem();
    InstalledFileSystem(const InstalledFileSystem&) = delete;
    InstalledFileSystem& operator=(const InstalledFileSystem&) = delete;

private:
    FileSystem* previous_;
};

// Removes a file and syncs its folder, so the removal survives a power cut
// as a rewrite does. A file that is already gone is no failure.
FileStatus removeFile(const std::filesystem::path& file);

} // namespace zentrel::formats
