#include "tests/support/power_cut_disk.h"

#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrel::test {

namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& file) { return readFileBytes(file); }

// Keeps errno of the real call across the book-keeping after it.
class SavedErrno {
public:
    SavedErrno() : err_(errno) {}
    ~SavedErrno() { errno = err_; }

private:
    int err_;
};

} // namespace

PowerCutDisk::PowerCutDisk(fs::path root) : root_(fs::absolute(std::move(root)).lexically_normal())
{
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_regular_file())
            continue;
        const std::string rel = entry.path().lexically_relative(root_).string();
        const int inode = nextInode_++;
        live_[rel] = names_[rel] = inode;
        data_[inode] = contentsOf(entry.path());
    }
}

bool PowerCutDisk::relative(const char* path, std::string& out) const
{
    const fs::path rel = fs::absolute(path).lexically_normal().lexically_relative(root_);
    if (rel.empty() || *rel.begin() == "..")
        return false;
    out = rel.string();
    if (!out.empty() && out.back() == '/')
        out.pop_back();
    return true;
}

std::string PowerCutDisk::folderOf(const std::string& rel)
{
    const std::string parent = fs::path(rel).parent_path().string();
    return parent.empty() ? "." : parent;
}

void PowerCutDisk::changed()
{
    if (onChange_)
        onChange_();
}

int PowerCutDisk::open(const char* path, int flags, mode_t mode)
{
    std::string rel;
    const bool tracked = relative(path, rel);
    struct stat st {};
    const bool existed = ::lstat(path, &st) == 0;
    const int fd = PosixFileSystem::open(path, flags, mode);
    if (fd < 0 || !tracked)
        return fd;
    SavedErrno keep;
    if (flags & O_DIRECTORY) {
        handles_[fd] = Handle{true, rel, 0};
        return fd;
    }
    auto it = live_.find(rel);
    if (it == live_.end()) {
        const int inode = nextInode_++;
        live_[rel] = inode;
        if (existed) {
            // Made behind our back: take it as it is now, on the platter.
            bypassed_.push_back(rel);
            names_[rel] = inode;
            data_[inode] = contentsOf(path);
        } else {
            nameChanges_.push_back({NameChange::Kind::Link, folderOf(rel), rel, {}, inode});
        }
        it = live_.find(rel);
    }
    handles_[fd] = Handle{false, rel, it->second};
    if ((flags & O_TRUNC) && existed)
        dataChanges_.push_back({it->second, true, 0, {}});
    if (!existed || (flags & O_TRUNC))
        changed();
    return fd;
}

int PowerCutDisk::close(int fd)
{
    handles_.erase(fd);
    return PosixFileSystem::close(fd);
}

ssize_t PowerCutDisk::write(int fd, const void* data, size_t size)
{
    const ssize_t n = PosixFileSystem::write(fd, data, size);
    const auto it = handles_.find(fd);
    if (n <= 0 || it == handles_.end() || it->second.folder)
        return n;
    SavedErrno keep;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    dataChanges_.push_back(
        {it->second.inode, false, end - static_cast<off_t>(n), std::string(static_cast<const char*>(data), n)});
    changed();
    return n;
}

int PowerCutDisk::fdatasync(int fd)
{
    if (dataSyncIgnored_)
        return PosixFileSystem::fdatasync(fd);
    // Its data is all a power cut can take from a file; the size it grew to
    // is part of the data here.
    return fsync(fd);
}

int PowerCutDisk::fsync(int fd)
{
    const int rc = PosixFileSystem::fsync(fd);
    const auto it = handles_.find(fd);
    if (rc != 0 || it == handles_.end())
        return rc;
    SavedErrno keep;
    const Handle& h = it->second;
    if (h.folder) {
        if (folderSyncIgnored_)
            return rc;
        std::vector<NameChange> rest;
        for (const NameChange& c : nameChanges_) {
            if (c.folder == h.path)
                applyName(names_, c);
            else
                rest.push_back(c);
        }
        nameChanges_ = std::move(rest);
    } else {
        std::vector<DataChange> rest;
        for (const DataChange& c : dataChanges_) {
            if (c.inode == h.inode)
                applyData(data_, c);
            else
                rest.push_back(c);
        }
        dataChanges_ = std::move(rest);
    }
    changed();
    return rc;
}

int PowerCutDisk::ftruncate(int fd, off_t length)
{
    const int rc = PosixFileSystem::ftruncate(fd, length);
    const auto it = handles_.find(fd);
    if (rc != 0 || it == handles_.end() || it->second.folder)
        return rc;
    SavedErrno keep;
    dataChanges_.push_back({it->second.inode, true, length, {}});
    changed();
    return rc;
}

int PowerCutDisk::rename(const char* from, const char* to)
{
    const int rc = PosixFileSystem::rename(from, to);
    std::string relFrom, relTo;
    if (rc != 0 || !relative(from, relFrom) || !relative(to, relTo))
        return rc;
    SavedErrno keep;
    const auto it = live_.find(relFrom);
    if (it == live_.end() || folderOf(relFrom) != folderOf(relTo)) {
        bypassed_.push_back(relFrom); // the suite renames within a folder only
        return rc;
    }
    const int inode = it->second;
    live_.erase(it);
    live_[relTo] = inode;
    nameChanges_.push_back({NameChange::Kind::Rename, folderOf(relTo), relFrom, relTo, inode});
    changed();
    return rc;
}

int PowerCutDisk::unlink(const char* path)
{
    const int rc = PosixFileSystem::unlink(path);
    std::string rel;
    if (rc != 0 || !relative(path, rel))
        return rc;
    SavedErrno keep;
    live_.erase(rel);
    nameChanges_.push_back({NameChange::Kind::Unlink, folderOf(rel), rel, {}, 0});
    changed();
    return rc;
}

void PowerCutDisk::applyData(std::map<int, std::string>& data, const DataChange& change)
{
    std::string& bytes = data[change.inode];
    const auto offset = static_cast<std::size_t>(change.offset);
    if (change.truncate) {
        bytes.resize(offset, '\0');
        return;
    }
    if (bytes.size() < offset + change.bytes.size())
        bytes.resize(offset + change.bytes.size(), '\0');
    bytes.replace(offset, change.bytes.size(), change.bytes);
}

void PowerCutDisk::applyName(std::map<std::string, int>& names, const NameChange& change)
{
    switch (change.kind) {
    case NameChange::Kind::Link:
        names[change.from] = change.inode;
        break;
    case NameChange::Kind::Rename:
        names.erase(change.from);
        names[change.to] = change.inode;
        break;
    case NameChange::Kind::Unlink:
        names.erase(change.from);
        break;
    }
}

std::vector<std::string> PowerCutDisk::dataCandidates(int inode) const
{
    std::vector<std::string> candidates;
    const auto base = data_.find(inode);
    std::map<int, std::string> data;
    data[inode] = base == data_.end() ? std::string() : base->second;
    candidates.push_back(data[inode]);
    for (const DataChange& next : dataChanges_) {
        if (next.inode != inode)
            continue;
        if (!next.truncate) {
            // The next write, half on the platter, only its length, or its
            // later half without its earlier one.
            DataChange half = next;
            half.bytes.resize(next.bytes.size() / 2);
            DataChange zeros = next;
            zeros.bytes.assign(next.bytes.size(), '\0');
            DataChange zerosThenData = next;
            std::fill_n(zerosThenData.bytes.begin(), next.bytes.size() / 2, '\0');
            for (const DataChange& torn : {half, zeros, zerosThenData}) {
                std::map<int, std::string> tornData = data;
                applyData(tornData, torn);
                candidates.push_back(tornData[inode]);
            }
        }
        applyData(data, next);
        candidates.push_back(data[inode]);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

std::vector<std::map<std::string, int>> PowerCutDisk::nameCandidates() const
{
    std::vector<std::string> folders;
    for (const NameChange& c : nameChanges_)
        if (std::find(folders.begin(), folders.end(), c.folder) == folders.end())
            folders.push_back(c.folder);
    // A prefix of each folder's changes, every combination of them.
    std::vector<std::map<std::string, int>> out{names_};
    for (const std::string& folder : folders) {
        std::vector<std::map<std::string, int>> next;
        for (const auto& start : out) {
            std::map<std::string, int> names = start;
            next.push_back(names);
            for (const NameChange& c : nameChanges_) {
                if (c.folder != folder)
                    continue;
                applyName(names, c);
                next.push_back(names);
            }
        }
        out = std::move(next);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<PowerCutDisk::Files> PowerCutDisk::crashStates() const
{
    std::set<Files> states;
    std::map<int, std::vector<std::string>> candidates;
    for (const auto& names : nameCandidates()) {
        // Every combination of the contents of the files these names reach.
        std::vector<std::pair<std::string, int>> entries(names.begin(), names.end());
        std::vector<const std::vector<std::string>*> options;
        for (const auto& [name, inode] : entries) {
            auto it = candidates.find(inode);
            if (it == candidates.end())
                it = candidates.emplace(inode, dataCandidates(inode)).first;
            options.push_back(&it->second);
        }
        std::vector<std::size_t> pick(entries.size(), 0);
        for (;;) {
            Files files;
            std::map<int, std::size_t> chosen; // two names of one file hold the same bytes
            bool consistent = true;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const auto [at, fresh] = chosen.emplace(entries[i].second, pick[i]);
                consistent = consistent && (fresh || at->second == pick[i]);
                files[entries[i].first] = (*options[i])[pick[i]];
            }
            if (consistent)
                states.insert(std::move(files));
            std::size_t i = 0;
            while (i < pick.size() && ++pick[i] == options[i]->size())
                pick[i++] = 0;
            if (i == pick.size())
                break;
        }
    }
    return {states.begin(), states.end()};
}

void PowerCutDisk::materialise(const Files& files, const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        const fs::path file = folder / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
}

} // namespace zentrel::test
