// The process scripts/kill_trials.sh kills: it saves QSOs to a log through
// the logger's own LogBook and, at random moments, rewrites the whole log
// and the station file, as the editor, a merge and the exit do. Each save
// that returned is reported on standard output at once, so the script knows
// which QSOs were promised when the kill came. Its "check" mode loads the
// log afterwards with the real loader and says what survived.
//
//   kill_trial_worker save FOLDER STEM NEW SEED
//   kill_trial_worker check FOLDER STEM ACKNOWLEDGED

#include "formats/log_line.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "logger/core/log_book.h"
#include "tests/support/scripted_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <unistd.h>

using namespace zentrel;

namespace {

const char* const Title = "2024 ARRL June VHF QSO Party";

formats::QsoFields qsoNumber(int n)
{
    return {"144", "PH", "06/09/24", "1405", "K" + std::to_string(n), "FN20jk", "", "FN31", "", "1"};
}

// The two station files the rewrites alternate between; a kill must leave
// one of them whole.
formats::StationRecord station(int version)
{
    formats::StationRecord record = formats::defaultStationRecord();
    record.call = version ? "W1ROV/R" : "K1ROV/R";
    record.name = std::string(200 + version * 300, 'N');
    return record;
}

int save(const std::filesystem::path& folder, const std::string& stem, bool newFile, unsigned seed)
{
    test::ScriptedDialogs dialogs;
    core::LogBook book(folder, dialogs);
    if (newFile) {
        dialogs.inputs = {stem};
        if (book.createNewFile() != core::LogBook::NewFileOutcome::Created)
            return 3;
        book.setContest(Title, "02");
    } else if (book.loadFile(stem + ".rlg", false).outcome == core::LogBook::LoadResult::Outcome::Unreadable) {
        return 3;
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> dice(0, 19);
    while (book.lineCount() < 2000) {
        switch (dice(random)) {
        case 0:
            book.replaceLines(book.lines()); // the editor's save of an unchanged log
            continue;
        case 1:
            static_cast<void>(formats::saveStationFile(folder / "RName.dat", station(dice(random) % 2)));
            continue;
        default:
            break;
        }
        const int number = book.lineCount() < 3 ? 1 : book.lineCount() - 1;
        if (book.appendQso(qsoNumber(number), "W1ROVER/R", "OFF").saved) {
            const std::string line = std::to_string(number) + "\n";
            if (::write(STDOUT_FILENO, line.data(), line.size()) < 0)
                return 4;
        }
    }
    return 0;
}

// Prints "found N torn T" and exits 0, or names the fault and exits 1.
int check(const std::filesystem::path& folder, const std::string& stem, int acknowledged)
{
    test::ScriptedDialogs dialogs;
    core::LogBook book(folder, dialogs);
    const std::filesystem::path file = folder / (stem + ".rlg");
    int found = 0;
    int torn = 0;
    std::string fault;
    if (std::filesystem::exists(file)) {
        const auto result = book.loadFile(stem + ".rlg", false);
        torn = result.tornLines;
        found = std::max(0, book.lineCount() - 2);
        if (book.lineCount() > 0 && book.line(1) != Title)
            fault = "the title line is " + book.line(1);
        for (int n = 1; n <= found && fault.empty(); ++n)
            if (book.line(n + 2) != formats::buildQsoLine(qsoNumber(n), "02").text)
                fault = "QSO " + std::to_string(n) + " is " + book.line(n + 2);
        const auto onDisk = formats::readTextLines(file);
        if (fault.empty() && (!onDisk || onDisk.value().lastLineUnterminated))
            fault = "the log still ends in a torn line after loading";
    }
    if (fault.empty() && found < acknowledged)
        fault = std::to_string(acknowledged) + " QSOs acknowledged, " + std::to_string(found) + " found";
    const auto stationText = formats::readWholeFile(folder / "RName.dat");
    if (fault.empty() && stationText) {
        const std::string& text = stationText.value();
        if (text != formats::joinCrLf(formats::stationFileLines(station(0))) &&
            text != formats::joinCrLf(formats::stationFileLines(station(1))))
            fault = "RName.dat is neither of the two station files (" + std::to_string(text.size()) + " bytes)";
    }
    std::printf("found %d torn %d%s%s\n", found, torn, fault.empty() ? "" : " FAULT ", fault.c_str());
    return fault.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save" && argc == 6)
        return save(argv[2], argv[3], std::atoi(argv[4]) != 0, static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)));
    if (mode == "check" && argc == 5)
        return check(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: kill_trial_worker save FOLDER STEM NEW SEED | check FOLDER STEM ACKNOWLEDGED\n");
    return 2;
}
