#pragma once
// The good-calls compiler's state and operations: the table, the list of
// logs that went into it, and every command of its window. Windows and the
// command line call these; the files live in the logging folder.

#include "formats/file_result.h"
#include "gravlin/good_calls_table.h"
#include "platform/dialogs.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::gravlin {

inline constexpr std::string_view GoodCallsFileName = "GRAVLIN.dat";
inline constexpr std::string_view LogFilesListName = "LOGFILES.mak";
inline constexpr std::string_view CheckListFileName = "CKLIST.dat";
inline constexpr std::string_view DxListFileName = "DX_LIST.txt";
inline constexpr std::string_view NameFileName = "name.dat";

class GravlinSession {
public:
    GravlinSession(std::filesystem::path folder, platform::Dialogs& dialogs);

    // Creates the missing files, loads LOGFILES.MAK and GRAVLIN.dat. A
    // damaged GRAVLIN.dat loads up to the damage and says so; the table is
    // then saved over it only when the operator agrees.
    void startUp();

    const GoodCallsTable& table() const { return table_; }
    const std::vector<std::string>& makFiles() const { return makFiles_; }
    bool changed() const { return changed_; }
    bool sorted() const { return sorted_; }

    // Told each call added (call and record count) while a compile runs.
    using Progress = std::function<void(const std::string& call, std::size_t count)>;
    void setProgressReporter(Progress report) { onProgress_ = std::move(report); }

    // "OK": a new table from the logs (names in the folder), in order.
    formats::FileStatus compile(const std::vector<std::string>& logs);
    // "Merge File": a rover or KELVARN log, or a Cabrillo ".log" file of the
    // operator's own call.
    formats::FileStatus merge(const std::string& file);
    // "Merge CKLIST.dat".
    formats::FileStatus mergeCheckList();

    void alphaSort();
    // The table sorted by grid (the table itself keeps its order).
    std::vector<formats::GoodCallsRecord> gridSorted();
    formats::FileStatus writeDxList();

    // The input boxes of "Add Band" and "Add Call"; true when the table changed.
    bool addBand(std::size_t index);
    // The index of the record added.
    std::optional<std::size_t> addCall();
    formats::FileStatus deleteRecord(std::size_t index);
    // "Reset": true when the operator agreed and the table is now empty.
    bool reset();
    // "Exit": saves the table when it changed.
    formats::FileStatus exit();

    formats::FileStatus save();

    // "Print": the question's text, and the pages of the table with the
    // files it was compiled from; `date` is today's date as printed.
    std::string printQuestion() const;
    std::vector<std::vector<std::string>> printPages(const std::string& date) const;

private:
    Progress onProgress_;
    std::filesystem::path file(std::string_view name) const;
    // A log named in a list (lower case) or given as a path.
    std::filesystem::path sourcePath(const std::string& name) const;
    void loadTable();
    formats::FileStatus addToMakFiles(const std::string& name);
    formats::FileStatus saveMakFiles();
    bool mayReplaceFile();
    // A log's lines read by `logKind`'s columns, or a Cabrillo file's.
    formats::FileStatus mergeLines(const std::vector<std::string>& lines, std::optional<SourceKind> logKind);

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    GoodCallsTable table_;
    std::vector<std::string> makFiles_;
    bool changed_ = false;
    bool sorted_ = true;
    bool partlyRead_ = false;
};

} // namespace zentrel::gravlin
