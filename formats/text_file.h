#pragma once
// Every text file the suite reads or writes goes through here.
//
// Files are in the single-byte code page and are handled as bytes in
// std::string. Lines are read with CR LF or a bare LF as the end and written
// with CR LF. Writes are durable: an append is synced before it reports
// success, and a whole-file rewrite goes through a temporary file in the same
// folder so a crash leaves the old or the new file, never half of one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_result.h"

namespace zentrel::formats {

struct TextLines {
    std::vector<std::string> lines;   // without their line ends
    bool lastLineUnterminated = false; // the file did not end in a line end
};

// Reads a whole file; fails when it cannot be opened or read, and a missing
// file is a failure too.
FileResult<TextLines> readTextLines(const std::filesystem::path& file);

// Splits bytes read from a file into lines as readTextLines does.
TextLines splitTextLines(std::string_view bytes);

// What a file held when this program read or last wrote it: its length and
// a hash of its bytes (64-bit FNV-1a, which can be carried on over an
// append). A rewrite from memory first checks that the file on disk is
// still the one it knows, so a change another program made is not lost.
struct FileFingerprint {
    std::uintmax_t size = 0;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Carries the fingerprint on over bytes appended to the file.
    void add(std::string_view bytes);
    static FileFingerprint of(std::string_view bytes);
    bool operator==(const FileFingerprint&) const = default;
};

// The fingerprint of the file as it is on disk now.
FileResult<FileFingerprint> fingerprintOnDisk(const std::filesystem::path& file);

// replaceAtomically, only when the file on disk still matches `loaded`
// (a missing file matches an empty fingerprint). Otherwise nothing is
// written and the message says that another program changed the file.
FileStatus replaceIfUnchanged(const std::filesystem::path& file, const FileFingerprint& loaded,
                              std::string_view contents);

// Reads a whole file as bytes; fails when it cannot be opened or read.
FileResult<std::string> readWholeFile(const std::filesystem::path& file);

// The last `count` bytes of a file (all of a shorter one), without reading
// the rest of it.
FileResult<std::string> readTail(const std::filesystem::path& file, std::size_t count);

// The lines joined with CR LF after every line.
std::string joinCrLf(const std::vector<std::string>& lines);

// Whether a write found its file or had to create it. A created file has
// had its folder synced as well, so its name survives a power cut.
enum class FileOrigin { Existing, Created };

// Appends `bytes` to the end of `file` (creating it), looping on short
// writes, then fdatasync. On any failure the file is truncated back to its
// previous length so no partial line remains.
FileResult<FileOrigin> appendDurable(const std::filesystem::path& file, std::string_view bytes);

// Replaces `file` with `contents`: temporary file in the same folder, flush,
// fsync, rename over the target, fsync the folder. On failure the old file
// is left as it was and the temporary file is removed. A symbolic link
// stays a link: the file it points to is the one replaced, through a
// temporary in that file's own folder.
FileStatus replaceAtomically(const std::filesystem::path& file, std::string_view contents);

// Puts a temporary file that another writer (a PDF printer, say) has filled
// in place of `file` by the same rule: fsync the temporary, rename it over
// the target, fsync the folder. On failure the temporary is removed and the
// old file is left as it was.
FileStatus commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& file);

// The temporary name replaceAtomically uses for `file`; stale ones left by an
// interrupted rewrite can be found and removed with removeStaleTemporaries.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file);
void removeStaleTemporaries(const std::filesystem::path& folder);

// Opens the file for appending and closes it again: creates an empty file
// when it is missing and leaves an existing one untouched.
FileResult<FileOrigin> ensureExists(const std::filesystem::path& file);

// True when the file exists and holds no bytes, or does not exist.
bool isMissingOrEmpty(const std::filesystem::path& file);

// File names in the logging folder are matched without regard to case:
// returns the path of the folder entry whose name equals `name` ignoring
// ASCII case, or folder/name when there is none.
std::filesystem::path resolveInFolder(const std::filesystem::path& folder, std::string_view name);

// A station call made into a file name in the logging folder: path
// separators and control characters become "-", so "K1ABC/R" is
// "K1ABC-R" and no call can name a file outside the folder.
std::string fileNameFromCall(std::string_view call, std::string_view extension);

// ASCII case helpers for the code-page text the suite handles.
std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string trimBlanks(std::string_view text); // spaces and tabs on both sides

} // namespace zentrel::formats
