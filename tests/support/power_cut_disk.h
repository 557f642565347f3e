#pragma once
// A disk that forgets what a power cut forgets.
//
// It does every call on the real folder, so the program under test sees the
// files as the kernel's cache would show them, and it keeps a second account
// of what has reached the platter:
//   - written bytes and cut-backs are volatile until their file is synced
//     (fdatasync or fsync of a descriptor on it);
//   - a new name, a rename and a removal are volatile until their folder is
//     synced.
// A crash keeps every synced change and, for each file on its own, any
// prefix of its volatile data changes: the kernel writes files back in no
// order of ours, so one file may keep its latest write while another
// loses an earlier one. The next write after a file's kept prefix may also
// reach the platter half done, as its grown length with zeros where the
// bytes should be, or (ordered ext4 writing a later block first) as zeros
// followed by the rest of its bytes. Names are kept the same way, any
// prefix of the volatile name changes of each folder, independently of
// the data.

#include "formats/file_system.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zentrel::test {

class PowerCutDisk final : public formats::PosixFileSystem {
public:
    // The files under `root` now are taken as being on the platter. Only
    // files under `root` are accounted for; folders are taken as durable.
    explicit PowerCutDisk(std::filesystem::path root);

    // Paths relative to the root, each with its bytes.
    using Files = std::map<std::string, std::string>;

    // Every distinct state a power cut now may leave.
    std::vector<Files> crashStates() const;

    // Called after every call that changed the disk, i.e. at every point
    // where a crash may strike.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // A disk whose folder sync does nothing: what a program that never syncs
    // its folders would get.
    void setFolderSyncIgnored(bool ignored) { folderSyncIgnored_ = ignored; }
    // A disk whose fdatasync does nothing (fsync still works): what a
    // program that forgot the sync after an append would get.
    void setDataSyncIgnored(bool ignored) { dataSyncIgnored_ = ignored; }

    // Files under the root that were changed without passing through here;
    // the account of them is incomplete.
    const std::vector<std::string>& bypassed() const { return bypassed_; }

    // Writes a state into `folder` (made empty first).
    static void materialise(const Files& files, const std::filesystem::path& folder);

    int open(const char* path, int flags, mode_t mode) override;
    int close(int fd) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int fdatasync(int fd) override;
    int fsync(int fd) override;
    int ftruncate(int fd, off_t length) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;

private:
    struct DataChange {
        int inode = 0;
        bool truncate = false; // else a write of `bytes` at `offset`
        off_t offset = 0;      // the new length of a cut
        std::string bytes;
    };
    struct NameChange {
        enum class Kind { Link, Rename, Unlink } kind;
        std::string folder;
        std::string from; // the name linked, renamed or removed
        std::string to;
        int inode = 0;
    };
    struct Handle {
        bool folder = false;
        std::string path; // relative to the root
        int inode = 0;
    };

    bool relative(const char* path, std::string& out) const;
    static std::string folderOf(const std::string& rel);
    static void applyData(std::map<int, std::string>& data, const DataChange& change);
    static void applyName(std::map<std::string, int>& names, const NameChange& change);
    // Every content one file may have on the platter after a crash.
    std::vector<std::string> dataCandidates(int inode) const;
    // Every set of names the folders may hold after a crash.
    std::vector<std::map<std::string, int>> nameCandidates() const;
    void changed();

    std::filesystem::path root_;
    std::map<std::string, int> live_;    // names as the program sees them
    std::map<std::string, int> names_;   // names on the platter
    std::map<int, std::string> data_;    // bytes on the platter, per file
    std::vector<DataChange> dataChanges_; // volatile, in order
    std::vector<NameChange> nameChanges_; // volatile, in order
    std::map<int, Handle> handles_;
    int nextInode_ = 1;
    bool folderSyncIgnored_ = false;
    bool dataSyncIgnored_ = false;
    std::vector<std::string> bypassed_;
    std::function<void()> onChange_;
};

} // namespace zentrel::test
