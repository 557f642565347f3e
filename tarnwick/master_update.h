#pragma once
// Bringing the master ADIF call file up to date from a Cabrillo log: every
// station worked is added with its grid, or its record replaced when the log
// gives a grid at least as precise as the stored one.

#include "formats/file_result.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::tarnwick {

// Both files are held as arrays of at most this many lines.
inline constexpr std::size_t MaxLines = 20000;

// A Cabrillo QSO line is under a hundred characters: a longer one is
// damaged (or made to harm) and is left out, as the other readers cap what
// they take from a line.
inline constexpr std::size_t MaxQsoLineLength = 256;

inline constexpr int DefaultCallColumn = 56;
inline constexpr int DefaultGridColumn = 74;

inline constexpr std::string_view NotCabrilloText = "That file is not a Cabrillo file.";
inline constexpr std::string_view NotAdifText = "That file is not an ADIF datafile.";

// The first line begins with "START-OF-LOG:" (in any case).
bool isCabrillo(const std::vector<std::string>& lines);
// Some line contains "<adif_ver:" (in any case).
bool hasAdifHeader(const std::vector<std::string>& lines);

// A worked call ending in "/R", "/M", "/P" or "/MM": a station on the move
// has no grid worth keeping.
bool isPortableCall(std::string_view upperCall);

// The master file's lines searched by call: ">" + call + "," at or after
// position 7 of a line from the second on, ignoring case. Every such run of
// every line is indexed, so a lookup gives the first line in file order
// that the line search would find.
class MasterCallIndex {
public:
    explicit MasterCallIndex(const std::vector<std::string>& lines);
    // 0-based line number, or npos.
    std::size_t find(std::string_view call) const;
    void replace(std::size_t line, std::string_view oldText, std::string_view newText);
    void append(std::size_t line, std::string_view text);
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    template <typename F>
    static void forEachKey(std::string_view text, F&& f);
    // Each key's lines in ascending order; nearly every key has one line,
    // so a small sorted vector beats a tree, and hashing keeps the whole
    // update linear in the size of the files.
    std::unordered_map<std::string, std::vector<std::size_t>> lines_;
};

struct UpdateOptions {
    int callColumn = DefaultCallColumn;
    int gridColumn = DefaultGridColumn;
};

// Updates `master` in memory from the Cabrillo lines; `progress` is told
// the count after each QSO. Returns the number of QSO lines used.
std::size_t updateMaster(const std::vector<std::string>& cabrillo, std::vector<std::string>& master,
                         const UpdateOptions& options, const std::function<void(std::size_t)>& progress = {});

struct UpdateOutcome {
    std::size_t lineCount = 0; // lines of the rewritten master file
    std::size_t added = 0;     // records appended for stations not yet in it
    std::size_t changed = 0;   // records whose text the update changed
    std::string refusal;       // the message when nothing was written
    std::string refusalTitle;
};

// The whole update on files: checks both, refuses files beyond the line
// limit (and a result that would grow beyond it), rewrites the master file
// atomically. A read error or a refusal writes nothing.
formats::FileResult<UpdateOutcome> updateMasterFile(const std::filesystem::path& cabrillo,
                                                    const std::filesystem::path& master,
                                                    const UpdateOptions& options,
                                                    const std::function<void(std::size_t)>& progress = {});

// What an update did, in the operator's words: "1 record added, 0
// changed, 26 in the file".
std::string updateSummary(const UpdateOutcome& outcome);

// A column box's text read as a number, as the window takes it: the digits
// it starts with (blanks before them skipped), 0 when there are none.
int columnNumber(std::string_view text);

} // namespace zentrel::tarnwick
