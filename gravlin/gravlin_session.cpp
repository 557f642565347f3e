/*
 * Keeps the good-calls table and the list of logs behind it in memory, and carries out the
 * commands that build, edit, save and print them. startUp has to run first: it creates missing
 * files, then fills table_ and makFiles_. Compiling and merging turn log lines into contacts, add
 * these to the table, save it and then record the log names. GRAVLIN.dat is written through save,
 * which asks first while partlyRead_ is set. changed_ tells exit whether to save, and sorted_
 * tells the window whether the rows it shows match table indexes.
 */
#include "gravlin/gravlin_session.h"

#include "formats/delimited.h"
#include "formats/sheet_line.h"
#include "formats/text_file.h"

#include <algorithm>

namespace zentrel::gravlin {

namespace fs = std::filesystem;
using formats::FileError;
using formats::FileStatus;
using formats::GoodCallsRecord;

namespace {

constexpr const char* Title = "Gravlin";

bool endsWithLogIgnoringCase(std::string_view name)
{
    // The size test must come first: for a name under three characters the subtraction would wrap
    // round and substr would throw.
    return name.size() >= 3 && formats::equalsIgnoreCase(name.substr(name.size() - 3), "LOG");
}

} // namespace

// Nothing is loaded here; startUp does that. The dialogs are held by reference and must outlive
// the session.
GravlinSession::GravlinSession(fs::path folder, platform::Dialogs& dialogs)
    : folder_(std::move(folder)), dialogs_(dialogs)
{
}

fs::path GravlinSession::file(std::string_view name) const
{
    return formats::resolveInFolder(folder_, name);
}

fs::path GravlinSession::sourcePath(const std::string& name) const
{
    // The file lists show names in lower case; the folder may hold them in
    // capitals.
    const fs::path path = folder_ / name;
    std::error_code ec;
    // A name with a slash counts as a path even when nothing is there, so the read that follows
    // fails on the path as given. An absolute path replaces folder_ in the join above. The
    // error_code form of exists returns false instead of throwing.
    if (fs::exists(path, ec) || name.find('/') != std::string::npos)
        return path;
    return formats::resolveInFolder(folder_, name);
}

void GravlinSession::startUp()
{
    // A file that can't be created is reported, but start-up goes on with the others.
    for (const std::string_view name : {GoodCallsFileName, CheckListFileName, LogFilesListName})
        if (auto made = formats::ensureExists(file(name)); !made)
            dialogs_.message(made.error(), Title, platform::Icon::Warning);

    makFiles_.clear();
    if (auto text = formats::readWholeFile(file(LogFilesListName)))
        makFiles_ = formats::readLogFilesList(text.value());
    const auto ck = std::find_if(makFiles_.begin(), makFiles_.end(), [](const std::string& name) {
        return formats::equalsIgnoreCase(name, formats::CheckListLogName);
    });
    // Moves the check list's entry to the end and keeps the order of the rest: a, check list, b
    // becomes a, b, check list.
    if (ck != makFiles_.end())
        std::rotate(ck, ck + 1, makFiles_.end());

    loadTable();
    changed_ = false;
    sorted_ = true;
}

void GravlinSession::loadTable()
{
    formats::GoodCallsRead read = formats::readGoodCallsFile(file(GoodCallsFileName));
    partlyRead_ = false;
    // Too many records are treated like damage: the first TableSlots are kept and the fault makes
    // save ask before the longer file is replaced. Its line number 0 means no single line is to
    // blame, so the message below leaves the line out.
    if (read.records.size() > TableSlots) {
        read.fault = formats::FileFault{0, "it holds " + std::to_string(read.records.size()) +
                                               " records, more than the table's " + std::to_string(TableSlots)};
        read.records.resize(TableSlots);
    }
    if (read.fault) {
        partlyRead_ = true;
        std::string where = read.fault->line ? "line " + std::to_string(read.fault->line) + ": " : std::string();
        dialogs_.message(std::string(GoodCallsFileName) + " could not be read whole (" + where + read.fault->reason +
                             ").\nThe first " + std::to_string(read.records.size()) +
                             " records are loaded; the rest were skipped.",
                         Title, platform::Icon::Warning);
    }
    table_.assign(std::move(read.records));
}

// Gives save its permission. A refusal leaves partlyRead_ set, so the next save asks again.
bool GravlinSession::mayReplaceFile()
{
    if (!partlyRead_)
        return true;
    const auto answer = dialogs_.ask(std::string(GoodCallsFileName) + " was read only in part.\nSave the " +
                                         std::to_string(table_.size()) + " records held now over it?",
                                     Title, platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::No);
    if (answer != platform::Answer::Yes)
        return false;
    // Once the operator has agreed, later saves in this session go through without the question,
    // until a load finds a fault again.
    partlyRead_ = false;
    return true;
}

// A refusal comes back as an error, not as success, so compile and the merges stop before they
// touch the list of logs.
FileStatus GravlinSession::save()
{
    if (!mayReplaceFile())
        return FileError{std::string(GoodCallsFileName) + " was left as it was."};
    return formats::saveGoodCallsFile(file(GoodCallsFileName), table_.records());
}

FileStatus GravlinSession::addToMakFiles(const std::string& name)
{
    // Names are compared and stored in lower case, so merging the same log again adds no second
    // entry. The list is written in either case.
    const std::string lower = formats::toLowerAscii(name);
    if (std::find(makFiles_.begin(), makFiles_.end(), lower) == makFiles_.end())
        makFiles_.push_back(lower);
    return saveMakFiles();
}

FileStatus GravlinSession::saveMakFiles()
{
    // Written in its order (the check list last), then read back that way.
    const auto written = formats::saveLogFilesList(file(LogFilesListName), makFiles_);
    // The list is read back even when the write failed, so makFiles_ follows what the file holds.
    // The status returned is still that of the write.
    if (auto text = formats::readWholeFile(file(LogFilesListName)))
        makFiles_ = formats::readLogFilesList(text.value());
    return written;
}

FileStatus GravlinSession::compile(const std::vector<std::string>& logs)
{
    // The old table is dropped before any log is read, so with no readable log an empty table is
    // saved.
    table_.clear();
    // A new table replaces the file whatever it held.
    partlyRead_ = false;
    bool full = false;
    std::vector<std::string> compiled;
    for (const std::string& log : logs) {
        const fs::path path = sourcePath(log);
        auto read = formats::readTextLines(path);
        if (!read) {
            dialogs_.message(read.error() + "\nThe file was not compiled.", Title, platform::Icon::Warning);
            continue;
        }
        // Noted before the lines are read, so the log that fills the table is still listed as
        // used. Logs after it are not opened and not listed; neither are logs that could not be
        // read.
        compiled.push_back(path.filename().string());
        const SourceKind kind = sourceKindOf(log);
        const auto& lines = read.value().lines;
        // The first two lines of a log are passed over: in a log of five lines, indexes 2, 3 and 4
        // are read. A log of two lines or fewer adds nothing.
        for (std::size_t i = 2; i < lines.size() && !full; ++i) {
            const auto contact = logContact(lines[i], kind, Reading::Compile);
            if (!contact)
                continue;
            const auto added = table_.add(*contact, Reading::Compile);
            if (added == GoodCallsTable::Added::Full) {
                dialogs_.message("Max 2200 calls, remainder ignored.", Title, platform::Icon::Information);
                full = true;
            } else if (added == GoodCallsTable::Added::New && onProgress_) {
                onProgress_(contact->call, table_.size());
            }
        }
        if (full)
            break;
    }
    // Bands are put into slot notation once, after the last contact is in, and before the save so
    // that the file gets that form.
    table_.normaliseBands();
    changed_ = true;
    if (auto saved = save(); !saved)
        return saved;
    // Reached only after the table was saved. If that fails, the former list of logs stays. Names
    // are not checked for repeats here, so a log given twice is listed twice.
    makFiles_.clear();
    for (const auto& name : compiled)
        makFiles_.push_back(formats::toLowerAscii(name));
    return saveMakFiles();
}

// An empty logKind means a Cabrillo file: it is read from its first line by cabrilloContact. Logs
// of the other kinds start at the third line. When the table is full, what was merged up to then
// is still normalised and saved.
FileStatus GravlinSession::mergeLines(const std::vector<std::string>& lines, std::optional<SourceKind> logKind)
{
    std::vector<std::size_t> touched;
    for (std::size_t i = logKind ? 2 : 0; i < lines.size(); ++i) {
        const auto contact = logKind ? logContact(lines[i], *logKind, Reading::Merge) : cabrilloContact(lines[i]);
        if (!contact)
            continue;
        if (table_.add(*contact, Reading::Merge) == GoodCallsTable::Added::Full) {
            dialogs_.message("Max 2200 Call Signs, remainder ignored.", Title, platform::Icon::Information);
            break;
        }
        // Relies on add having left a record under this call; find's result is used without a
        // test. A call met twice puts its index in the list twice, and its bands are then
        // rewritten twice.
        touched.push_back(*table_.find(contact->call));
    }
    // Only the records this file reached are rewritten in slot notation; a
    // bands text typed by hand elsewhere in the table stays as typed.
    for (const std::size_t index : touched)
        table_.normaliseBands(index);
    changed_ = true;
    return save();
}

// A Cabrillo file must pass the own-call test before its lines are read; other logs go straight to
// mergeLines. The log's name is recorded only after the merged table was saved.
FileStatus GravlinSession::merge(const std::string& name)
{
    const fs::path path = sourcePath(name);
    const std::string fileName = path.filename().string();
    const bool cabrillo = endsWithLogIgnoringCase(fileName);
    if (cabrillo) {
        const fs::path nameFile = file(NameFileName);
        if (auto made = formats::ensureExists(nameFile); !made)
            return FileError{made.error()};
        std::string ownCall;
        if (auto text = formats::readWholeFile(nameFile)) {
            const auto fields = formats::readDelimited(text.value());
            if (!fields.empty())
                ownCall = fields.front();
        }
        // Cuts the four characters of the extension: mycall.log has 10, so the first 6, "mycall",
        // are compared with the first field of name.dat, ignoring case and outer blanks. If
        // name.dat is empty, a file with a name before its extension does not match.
        const std::string stem = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
        if (formats::toUpperAscii(formats::trimBlanks(ownCall)) != formats::toUpperAscii(stem)) {
            dialogs_.message("The file " + fileName + " was ignored...", " Not your Cabrillo file",
                             platform::Icon::Warning);
            // Returned as success because the operator has already been told; an error here would
            // bring up a second message.
            return {};
        }
    }
    auto read = formats::readTextLines(path);
    if (!read)
        return FileError{read.error()};
    const auto kind = cabrillo ? std::nullopt : std::optional<SourceKind>(sourceKindOf(fileName));
    if (auto merged = mergeLines(read.value().lines, kind); !merged)
        return merged;
    return addToMakFiles(fileName);
}

FileStatus GravlinSession::mergeCheckList()
{
    // The check list is merged into the file as saved, not into whatever
    // the window shows.
    loadTable();
    auto text = formats::readWholeFile(file(CheckListFileName));
    if (!text)
        return FileError{text.error()};
    const formats::CheckListRead list = formats::readCheckList(text.value(), TableSlots);
    if (list.fault)
        dialogs_.message(std::string(CheckListFileName) + " could not be read whole (line " +
                             std::to_string(list.fault->line) + ": " + list.fault->reason + "); the first " +
                             std::to_string(list.records.size()) + " records are merged.",
                         Title, platform::Icon::Warning);
    for (const auto& record : list.records) {
        // A call already in the table has its grid and bands replaced by the check list's, not
        // combined with them. A new call is appended while there is room. The first new call that
        // doesn't fit ends the loop, so check list records after it are not applied, even for
        // calls the table holds.
        if (const auto at = table_.find(record.call)) {
            table_.at(*at).grid = record.grid;
            table_.at(*at).bands = record.bands;
        } else if (table_.size() < CompileLimit) {
            table_.append({record.call, record.grid, record.bands});
        } else {
            dialogs_.message("Max 2200 Call Signs, remainder ignored.", Title, platform::Icon::Information);
            break;
        }
    }
    changed_ = true;
    if (auto saved = save(); !saved)
        return saved;
    return addToMakFiles(std::string(formats::CheckListLogName));
}

void GravlinSession::alphaSort()
{
    std::vector<GoodCallsRecord> records = table_.records();
    // The namespace must be spelled out: inside the class, the plain name finds this method, which
    // takes no arguments.
    gravlin::alphaSort(records);
    table_.assign(std::move(records));
    changed_ = true;
    sorted_ = true;
}

std::vector<GoodCallsRecord> GravlinSession::gridSorted()
{
    std::vector<GoodCallsRecord> copy = table_.records();
    gridSort(copy);
    // The caller now shows an order that differs from the table's, so a row number is no longer a
    // table index. alphaSort sets the flag again.
    sorted_ = false;
    return copy;
}

FileStatus GravlinSession::writeDxList()
{
    // Sorts its own copy instead of calling gridSorted, so writing the list leaves sorted_ as it
    // was.
    std::vector<GoodCallsRecord> copy = table_.records();
    gridSort(copy);
    std::vector<std::string> lines;
    lines.reserve(copy.size());
    for (const auto& record : copy)
        lines.push_back(displayLine(record, true));
    return formats::replaceAtomically(file(DxListFileName), formats::joinCrLf(lines));
}

bool GravlinSession::addBand(std::size_t index)
{
    if (index >= table_.size())
        return false;
    auto answer = dialogs_.input("Enter band to add ", Title, "");
    if (!answer || answer->empty())
        return false;
    const std::string band = goodCallsBandName(*answer);
    GoodCallsRecord& record = table_.at(index);
    if (record.bands.find(band) != std::string::npos) {
        dialogs_.beep();
        dialogs_.message(band + " already in the file !", Title, platform::Icon::Information);
        return false;
    }
    // A band without a slot is dropped with no message, and the record stays unchanged.
    const auto slot = formats::goodCallsSlot(band);
    if (!slot)
        return false;
    // The whole bands text is rebuilt from its slots, so spacing typed by hand gives way to the
    // fixed layout. The change stays in memory until a save.
    formats::BandSlots slots = formats::bandSlotsIn(record.bands);
    slots.set(*slot);
    record.bands = formats::fixedSlotBands(slots);
    changed_ = true;
    return true;
}

std::optional<std::size_t> GravlinSession::addCall()
{
    auto call = dialogs_.input("Enter Call Sign to add ", Title, "");
    if (!call || call->empty())
        return std::nullopt;
    const std::string upper = formats::toUpperAscii(*call);
    if (table_.find(upper)) {
        dialogs_.beep();
        dialogs_.message(upper + " already in the file !", Title, platform::Icon::Information);
        return std::nullopt;
    }
    // The grid must have exactly four characters. Any other length, or a cancelled box, ends the
    // command with nothing added.
    auto grid = dialogs_.input("Enter 4-digit grid for " + upper, Title, "");
    if (!grid || grid->size() != 4)
        return std::nullopt;
    auto bands =
        dialogs_.input("Enter bands for " + upper + "  (ex: 50-144     432-903)    [Maintain spacing]", Title, "");
    if (!bands || bands->empty())
        return std::nullopt;
    // The bands are stored as typed, which is why the prompt asks for the spacing to be kept. The
    // record goes to the end of the table, so its index is the new size less one.
    table_.append({upper, formats::toUpperAscii(*grid), *bands});
    changed_ = true;
    return table_.size() - 1;
}

FileStatus GravlinSession::deleteRecord(std::size_t index)
{
    if (index >= table_.size())
        return {};
    // Unlike addBand and addCall, a deletion is saved at once. If the save fails or is refused,
    // the record is still gone from the table in memory.
    table_.erase(index);
    return save();
}

bool GravlinSession::reset()
{
    dialogs_.beep();
    const auto answer = dialogs_.ask("Are you sure you want to make\na new GRAVLIN.dat file ?", "GRAVLIN",
                                     platform::Icon::Question, platform::Buttons::OkCancel, platform::Answer::Ok);
    if (answer != platform::Answer::Ok)
        return false;
    // This empties the lists in memory; GRAVLIN.dat and LOGFILES.mak are not written here.
    table_.clear();
    makFiles_.clear();
    return true;
}

FileStatus GravlinSession::exit()
{
    if (!changed_)
        return {};
    return save();
}

std::string GravlinSession::printQuestion() const
{
    // Whole-number division gives a lower bound, hence the ">=": 150 records give 2, though
    // headings push them onto 3 pages.
    return "  No. pages to print  >= " + std::to_string(table_.size() / 58);
}

std::vector<std::vector<std::string>> GravlinSession::printPages(const std::string& date) const
{
    using formats::SheetLine;
    const std::string heading = SheetLine().at(5).text("Call").at(15).text("Grid").at(26).text("Bands").str();
    std::vector<std::vector<std::string>> pages(1);
    pages.back() = {SheetLine().at(10).text("gravlin.dat   " + date).str(), "", heading, ""};
    // The counter counts the lines of a page: 58 make it full, and the next
    // page starts with the heading again.
    int counter = 4;
    for (const GoodCallsRecord& record : table_.records()) {
        pages.back().push_back(
            SheetLine().at(5).text(record.call).at(15).text(record.grid).at(22).text(record.bands).str());
        // The first page starts with 4 lines and takes 54 records; later ones start with 2 and
        // take 56. So 120 records fall into 54, 56 and 10. Exactly 54 records still open a second
        // page, which then holds the heading and the files used.
        if (++counter == 58) {
            pages.push_back({heading, ""});
            counter = 2;
        }
    }
    pages.back().emplace_back();
    pages.back().push_back(SheetLine().at(5).text("Files used:").str());
    pages.back().emplace_back();
    for (const std::string& file : makFiles_)
        pages.back().push_back(SheetLine().at(5).text(file).str());
    return pages;
}

} // namespace zentrel::gravlin
