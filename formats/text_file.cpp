#include "formats/text_file.h"

#include "formats/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrel::formats {

namespace fs = std::filesystem;

namespace {

// Suffix of the temporary files of a whole-file rewrite. The leading dot
// keeps them out of the file lists the windows show.
constexpr std::string_view TempSuffix = ".zentrel-tmp";

FileError failure(const std::string& what, const fs::path& file, int err)
{
    return FileError{what + " " + file.string() + ": " + std::strerror(err)};
}

// Closes the descriptor when it goes out of scope, so every early return of
// the write paths releases it.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            fileSystem().close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

int openRetrying(const fs::path& file, int flags, mode_t mode = 0666)
{
    int fd;
    do {
        fd = fileSystem().open(file.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte or fails; a short write is not an error by itself, the
// next call either continues or reports why it cannot.
bool writeAll(int fd, std::string_view bytes, int& err)
{
    while (!bytes.empty()) {
        const ssize_t n = fileSystem().write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool syncFolder(const fs::path& folder, int& err)
{
    Fd dir(openRetrying(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY));
    if (!dir.valid()) {
        err = errno;
        return false;
    }
    if (fileSystem().fsync(dir.get()) != 0 && errno != EINVAL) { // some file systems cannot sync a folder
        err = errno;
        return false;
    }
    return true;
}

// Whether `path` still names the file open on `fd`; a temporary can be
// renamed away or removed between opening and locking it.
bool namesSameFile(int fd, const fs::path& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

bool isTemporaryName(const std::string& name)
{
    return name.size() > TempSuffix.size() + 1 && name.front() == '.' && name.ends_with(TempSuffix);
}

// Opens `file` for appending, creating it when it is missing, and says which
// it was: only a file made here needs its folder synced. Another running
// copy may create or remove the file in between, hence the retries. A
// named pipe in the file's place fails at once instead of blocking until
// someone reads it.
int openForAppend(const fs::path& file, FileOrigin& origin)
{
    for (int attempt = 0;; ++attempt) {
        int fd = openRetrying(file, O_WRONLY | O_APPEND | O_NONBLOCK);
        if (fd >= 0 || errno != ENOENT) {
            origin = FileOrigin::Existing;
            return fd;
        }
        fd = openRetrying(file, O_WRONLY | O_APPEND | O_NONBLOCK | O_CREAT | O_EXCL);
        if (fd >= 0 || errno != EEXIST || attempt >= 100) {
            origin = FileOrigin::Created;
            return fd;
        }
    }
}

} // namespace

TextLines splitTextLines(std::string_view bytes)
{
    TextLines out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            // A torn write leaves a last line without its end; the caller
            // decides whether it is garbage, so its bytes are kept untouched.
            out.lines.emplace_back(bytes.substr(start));
            out.lastLineUnterminated = true;
            break;
        }
        std::size_t end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        out.lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return out;
}

FileResult<TextLines> readTextLines(const fs::path& file)
{
    auto read = readWholeFile(file);
    if (!read)
        return FileError{read.error()};
    return splitTextLines(read.value());
}

void FileFingerprint::add(std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    size += bytes.size();
}

FileFingerprint FileFingerprint::of(std::string_view bytes)
{
    FileFingerprint f;
    f.add(bytes);
    return f;
}

FileResult<FileFingerprint> fingerprintOnDisk(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 && errno == ENOENT)
        return FileFingerprint{};
    auto read = readWholeFile(file);
    if (!read)
        return FileError{read.error()};
    return FileFingerprint::of(read.value());
}

FileStatus replaceIfUnchanged(const fs::path& file, const FileFingerprint& loaded, std::string_view contents)
{
    const auto now = fingerprintOnDisk(file);
    if (!now)
        return FileError{now.error()};
    if (!(now.value() == loaded))
        return FileError{file.filename().string() + " was changed by another program after it was loaded (" +
                         std::to_string(loaded.size) + " bytes then, " + std::to_string(now.value().size) +
                         " now), so it was not written over. Load it again to see what changed."};
    return replaceAtomically(file, contents);
}

namespace {

// Opens a file for reading, refusing anything but a plain file: a named
// pipe in a data file's place would block the program for good, and a
// folder or a device has no text to give. `err` is 0 for a file that is
// there but not a plain file.
int openForReading(const fs::path& file, int& err)
{
    const int fd = openRetrying(file, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : 0;
        fileSystem().close(fd);
        return -1;
    }
    return fd;
}

FileError openFailure(const fs::path& file, int err)
{
    if (err == 0)
        return FileError{"Cannot open " + file.string() + ": not a plain file"};
    return failure("Cannot open", file, err);
}

} // namespace

FileResult<std::string> readWholeFile(const fs::path& file)
{
    int err = 0;
    Fd fd(openForReading(file, err));
    if (!fd.valid())
        return openFailure(file, err);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure("Cannot read", file, errno);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

FileResult<std::string> readTail(const fs::path& file, std::size_t count)
{
    int err = 0;
    Fd fd(openForReading(file, err));
    if (!fd.valid())
        return openFailure(file, err);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return failure("Cannot examine", file, errno);
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t from = size > count ? size - count : 0;
    std::string bytes(size - from, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(from + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure("Cannot read", file, errno);
        }
        if (n == 0)
            break; // cut short while reading: what is there is the tail
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// On failure the file goes back to its old length, and a file this append
// created is removed.
FileResult<FileOrigin> appendDurable(const fs::path& file, std::string_view bytes)
{
    FileOrigin origin;
    Fd fd(openForAppend(file, origin));
    if (!fd.valid())
        return failure("Cannot open", file, errno);
    struct stat before {};
    if (::fstat(fd.get(), &before) != 0)
        return failure("Cannot examine", file, errno);
    int err = 0;
    FileError error;
    if (writeAll(fd.get(), bytes, err)) {
        int rc;
        do {
            rc = fileSystem().fdatasync(fd.get());
        } while (rc != 0 && errno == EINTR);
        if (rc != 0)
            error = failure("Cannot write", file, errno);
        else if (origin == FileOrigin::Created && !syncFolder(file.parent_path(), err))
            // The line is on disk but the new name may not be: not saved yet.
            error = failure("Cannot sync the folder of", file, err);
        else
            return origin;
    } else {
        error = failure("Cannot write", file, err);
    }

    fd.reset();
    // A file this append made goes again, rather than stay behind empty
    // and be taken for one that holds something.
    if (origin == FileOrigin::Created && fileSystem().unlink(file.c_str()) == 0)
        return error;
    // After a failed sync the descriptor's error state cannot be trusted, so
    // the cut back to the old length goes through a fresh one.
    Fd again(openRetrying(file, O_WRONLY));
    if (again.valid() && fileSystem().ftruncate(again.get(), before.st_size) == 0)
        fileSystem().fsync(again.get());
    return error;
}

fs::path temporaryNameFor(const fs::path& file)
{
    fs::path name = "." + file.filename().string();
    name += std::string(TempSuffix);
    return file.parent_path() / name;
}

namespace {

// The file a rewrite of `file` must replace: `file` itself, or for a
// symbolic link the file it finally points to (a relative link read from
// the link's own folder). Renaming over the link would put a plain file in
// its place and leave the target behind with the old contents.
FileResult<fs::path> rewriteTarget(const fs::path& file)
{
    fs::path target = file;
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec))
            return target;
        if (hops >= 40)
            return failure("Cannot follow the links of", file, ELOOP);
        const fs::path next = fs::read_symlink(target, ec);
        if (ec)
            return failure("Cannot follow the link", target, ec.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

} // namespace

FileStatus replaceAtomically(const fs::path& linkOrFile, std::string_view contents)
{
    const auto resolved = rewriteTarget(linkOrFile);
    if (!resolved)
        return FileError{resolved.error()};
    const fs::path& file = resolved.value();
    const fs::path temp = temporaryNameFor(file);
    const fs::path folder = file.parent_path();

    // Two running copies may rewrite the same file at once. Each holds a lock
    // on the temporary while it writes and renames; a writer that got the lock
    // on a temporary another one has already renamed away starts over, so no
    // one writes into a file that is by then the real one. A temporary left by
    // a crashed run has no lock holder and is simply reused.
    Fd fd;
    for (int attempt = 0;; ++attempt) {
        fd.reset(openRetrying(temp, O_RDWR | O_CREAT | O_NOFOLLOW));
        if (!fd.valid())
            return failure("Cannot create", temp, errno);
        int rc;
        do {
            rc = ::flock(fd.get(), LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0)
            return failure("Cannot lock", temp, errno);
        if (namesSameFile(fd.get(), temp))
            break;
        if (attempt >= 100)
            return failure("Cannot claim", temp, EBUSY);
    }

    const auto fail = [&](const char* what, int err) {
        fileSystem().unlink(temp.c_str());
        return failure(what, temp, err);
    };

    if (fileSystem().ftruncate(fd.get(), 0) != 0)
        return fail("Cannot empty", errno);
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0)
        ::fchmod(fd.get(), old.st_mode & 07777); // keep the permissions the operator gave the file
    int err = 0;
    if (!writeAll(fd.get(), contents, err))
        return fail("Cannot write", err);
    if (fileSystem().fsync(fd.get()) != 0)
        return fail("Cannot sync", errno);
    if (fileSystem().rename(temp.c_str(), file.c_str()) != 0)
        return fail("Cannot rename", errno);
    if (!syncFolder(folder, err))
        return failure("Cannot sync the folder of", file, err);
    return {};
}

FileStatus commitTemporary(const fs::path& temporary, const fs::path& file)
{
    const auto fail = [&](const char* what, int err) {
        fileSystem().unlink(temporary.c_str());
        return failure(what, temporary, err);
    };
    {
        Fd fd(openRetrying(temporary, O_RDONLY | O_NOFOLLOW));
        if (!fd.valid())
            return fail("Cannot open", errno);
        if (fileSystem().fsync(fd.get()) != 0)
            return fail("Cannot sync", errno);
    }
    if (fileSystem().rename(temporary.c_str(), file.c_str()) != 0)
        return fail("Cannot rename", errno);
    int err = 0;
    if (!syncFolder(file.parent_path(), err))
        return failure("Cannot sync the folder of", file, err);
    return {};
}

void removeStaleTemporaries(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name))
            continue;
        // A temporary another running copy is writing right now is locked;
        // only ones nobody holds are left over from an interrupted rewrite.
        Fd fd(openRetrying(it->path(), O_RDONLY | O_NOFOLLOW));
        if (fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && namesSameFile(fd.get(), it->path()))
            fileSystem().unlink(it->path().c_str());
    }
}

FileResult<FileOrigin> ensureExists(const fs::path& file)
{
    FileOrigin origin;
    Fd fd(openForAppend(file, origin));
    if (!fd.valid())
        return failure("Cannot create", file, errno);
    int err = 0;
    if (origin == FileOrigin::Created && !syncFolder(file.parent_path(), err))
        return failure("Cannot sync the folder of", file, err);
    return origin;
}

FileStatus removeFile(const fs::path& file)
{
    if (fileSystem().unlink(file.c_str()) != 0) {
        if (errno == ENOENT)
            return {};
        return failure("Cannot remove", file, errno);
    }
    int err = 0;
    if (!syncFolder(file.parent_path(), err))
        return failure("Cannot sync the folder of", file, err);
    return {};
}

bool isMissingOrEmpty(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

fs::path resolveInFolder(const fs::path& folder, std::string_view name)
{
    // Prefer the exact spelling; among several entries differing only in case
    // take the first in name order so the choice does not depend on the
    // order the file system lists them.
    std::string best;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry == name)
            return folder / entry;
        if (equalsIgnoreCase(entry, name) && (best.empty() || entry < best))
            best = entry;
    }
    return folder / (best.empty() ? std::string(name) : best);
}

std::string toUpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string toLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && toLowerAscii(a) == toLowerAscii(b);
}

std::string trimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string fileNameFromCall(std::string_view call, std::string_view extension)
{
    std::string name(call);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            c = '-';
    }
    return name + std::string(extension);
}

} // namespace zentrel::formats
