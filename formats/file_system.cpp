#include "formats/file_system.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace zentrel::formats {

namespace {

PosixFileSystem posix;
FileSystem* current = &posix;

} // namespace

int PosixFileSystem::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int PosixFileSystem::close(int fd) { return ::close(fd); }
ssize_t PosixFileSystem::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int PosixFileSystem::fdatasync(int fd) { return ::fdatasync(fd); }
int PosixFileSystem::fsync(int fd) { return ::fsync(fd); }
int PosixFileSystem::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int PosixFileSystem::rename(const char* from, const char* to) { return ::rename(from, to); }
int PosixFileSystem::unlink(const char* path) { return ::unlink(path); }

FileSystem& fileSystem() { return *current; }

InstalledFileSystem::InstalledFileSystem(FileSystem* replacement) : previous_(current)
{
    current = replacement ? replacement : &posix;
}

InstalledFileSystem::~InstalledFileSystem() { current = previous_; }

} // namespace zentrel::formats
