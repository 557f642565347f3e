// A power cut at every moment of the logger's file operations.
//
// The operations run on a PowerCutDisk. At every call that changes the disk
// the test takes every state a power cut could leave there, and loads each
// with the real loader: every file must be as it was before the operation
// under way or as that operation leaves it. For a log that means every QSO
// whose save had returned is there, and no line is partial or doubled; for
// the settings and station files, the old or the new file and never a mix.
// Once an operation has returned, a power cut must leave its new files
// only: whatever it reported done is on the platter.

#include "formats/file_system.h"
#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "gravlin/gravlin_session.h"
#include "horalix/hour_shift.h"
#include "ifdial/ifdial_session.h"
#include "logger/gps/track_recorder.h"
#include "logger/core/core_session.h"
#include "logger/core/log_book.h"
#include "logger/reports/log_copies.h"
#include "tarnwick/master_update.h"
#include "tests/logger/gps/gps_fakes.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/power_cut_disk.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

using namespace zentrel;
namespace fs = std::filesystem;

namespace {

using Files = test::PowerCutDisk::Files;

const char* const Title = "2024 ARRL June VHF QSO Party";

Files filesUnder(const fs::path& root)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(root).string()] = test::readFileBytes(entry.path());
    return files;
}

bool isTemporary(const std::string& rel)
{
    const std::string name = fs::path(rel).filename().string();
    return name.starts_with('.') && name.ends_with(".zentrel-tmp");
}

bool isLog(const std::string& rel) { return formats::toLowerAscii(rel).ends_with(".rlg"); }

std::optional<std::string> fileIn(const Files& files, const std::string& rel)
{
    const auto it = files.find(rel);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The QSO lines a log file gives; a missing file gives none.
std::vector<std::string> linesOf(const std::optional<std::string>& bytes)
{
    if (!bytes)
        return {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes->size()) {
        const std::size_t lf = bytes->find('\n', start);
        std::size_t end = lf == std::string::npos ? bytes->size() : lf;
        if (end > start && (*bytes)[end - 1] == '\r')
            --end;
        lines.push_back(bytes->substr(start, end - start));
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

bool isPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// The log as it was or as the step leaves it. An append of several lines
// (the first QSO comes with the title and header lines) may also be cut
// after any whole line of it: no QSO it had saved is missing then, and no
// line is partial.
bool oldOrNew(const std::vector<std::string>& loaded, const std::vector<std::string>& before,
              const std::vector<std::string>& after)
{
    return loaded == before || loaded == after || (isPrefix(before, loaded) && isPrefix(loaded, after));
}

struct Step {
    std::string name;
    std::function<void()> run;
};

// Files only ever appended to, read back by a loader that sets a torn end
// aside (".torn" files, the GPS tracking file): during an append they may
// hold the old bytes and any part of the new ones.
bool isAppendOnly(const std::string& rel)
{
    const std::string lower = formats::toLowerAscii(rel);
    return lower.ends_with(".torn") || lower.ends_with(".trk");
}

struct Findings {
    long crashPoints = 0;
    long crashStates = 0;
    std::vector<std::string> faults;
};

// Runs the steps on a PowerCutDisk over `root` and checks every crash state
// of every step against the files before and after that step.
// Syncs the disk under test leaves undone, to show the check catches them.
struct SkippedSyncs {
    bool folder = false;
    bool data = false;
};

// Once a step has left a fault, every later step builds on a disk that is
// already wrong, and unsynced changes pile up into more crash states than
// are worth loading: the run stops after that step unless told otherwise.
enum class AfterAFault { Stop, GoOn };

Findings runWithPowerCuts(const fs::path& root, const std::vector<Step>& steps, SkippedSyncs skipped = {},
                          AfterAFault afterAFault = AfterAFault::Stop)
{
    Findings findings;
    test::PowerCutDisk disk(root);
    disk.setFolderSyncIgnored(skipped.folder);
    disk.setDataSyncIgnored(skipped.data);
    std::vector<std::vector<Files>> points;
    disk.setOnChange([&] { points.push_back(disk.crashStates()); });
    // An append-only file read back line by line: its whole lines must run
    // from those it had to those the step leaves, none lost, none made up.
    const auto unfinished = [](const std::optional<std::string>& kept, const std::optional<std::string>& old,
                               const std::optional<std::string>& now) {
        const auto whole = [](const std::optional<std::string>& bytes) {
            std::vector<std::string> lines = linesOf(bytes);
            if (bytes && !bytes->empty() && bytes->back() != '\n')
                lines.pop_back(); // cut off in the middle
            std::erase_if(lines, [](const std::string& l) { return l.find('\0') != std::string::npos; });
            return lines;
        };
        const auto held = whole(kept);
        return isPrefix(whole(old), held) && isPrefix(held, whole(now));
    };

    test::TempFolder scratch;
    const fs::path crashed = scratch / "crashed";
    std::vector<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory())
            folders.push_back(entry.path().lexically_relative(root).string());

    // What the loader makes of a log's bytes (a torn end it sets aside),
    // the lines a state must load as; each content is loaded once.
    std::map<std::string, std::vector<std::string>> loadedOf;
    const auto expected = [&](const std::optional<std::string>& bytes) {
        if (!bytes)
            return std::vector<std::string>{};
        auto it = loadedOf.find(*bytes);
        if (it == loadedOf.end()) {
            test::TempFolder alone;
            alone.write("log.rlg", *bytes);
            test::ScriptedDialogs quiet;
            core::LogBook book(alone.path(), quiet);
            book.readWithoutRepair("log.rlg");
            it = loadedOf.emplace(*bytes, book.lines()).first;
        }
        return it->second;
    };
    const auto check = [&](const Step& step, const Files& before, const Files& after, const Files& state,
                           bool atRest) {
        test::PowerCutDisk::materialise(state, crashed);
        for (const std::string& folder : folders)
            fs::create_directories(crashed / folder);
        std::set<std::string> names;
        for (const Files* files : {&before, &after, &state})
            for (const auto& [name, bytes] : *files)
                if (!isTemporary(name))
                    names.insert(name);
        for (const std::string& name : names) {
            const auto old = fileIn(before, name);
            const auto now = fileIn(after, name);
            if (isLog(name)) {
                // The loader sets a torn line aside; what it keeps must be
                // the log before or after the step, line for line.
                test::ScriptedDialogs dialogs;
                core::LogBook book(crashed / fs::path(name).parent_path(), dialogs);
                std::vector<std::string> loaded;
                if (fs::exists(crashed / name)) {
                    book.loadFile(fs::path(name).filename().string(), false);
                    loaded = book.lines();
                }
                const auto wasLoaded = expected(old);
                const auto isLoaded = expected(now);
                if (atRest ? loaded != isLoaded : !oldOrNew(loaded, wasLoaded, isLoaded))
                    findings.faults.push_back(step.name + (atRest ? " (done)" : "") + ": " + name + " loads with " +
                                              std::to_string(loaded.size()) + " lines, before the step " +
                                              std::to_string(wasLoaded.size()) + ", after it " +
                                              std::to_string(isLoaded.size()));
            } else {
                const auto kept = fileIn(state, name);
                if (atRest ? kept != now
                           : kept != old && kept != now && !(isAppendOnly(name) && unfinished(kept, old, now)))
                    findings.faults.push_back(step.name + (atRest ? " (done)" : "") + ": " + name +
                                              (atRest ? " is not the new file" : " is neither the old nor the new file") +
                                              (kept ? " (" + std::to_string(kept->size()) + " bytes)" : " (missing)"));
            }
        }
    };

    {
        formats::InstalledFileSystem installed(&disk);
        for (const Step& step : steps) {
            points.clear();
            Files before;
            {
                formats::InstalledFileSystem posix(nullptr);
                before = filesUnder(root);
            }
            step.run();
            // At rest after the step: whatever returned is on the platter.
            const std::vector<Files> atRest = disk.crashStates();
            formats::InstalledFileSystem posix(nullptr);
            const Files after = filesUnder(root);
            for (const auto& states : points) {
                ++findings.crashPoints;
                for (const Files& state : states) {
                    ++findings.crashStates;
                    check(step, before, after, state, false);
                }
            }
            ++findings.crashPoints;
            for (const Files& state : atRest) {
                ++findings.crashStates;
                check(step, before, after, state, true);
            }
            if (!findings.faults.empty() && afterAFault == AfterAFault::Stop)
                break;
        }
    }
    for (const std::string& name : disk.bypassed())
        findings.faults.push_back(name + " was changed without passing through the file helpers");
    return findings;
}

// The logger's life over a contest weekend, with the companions' rewrites.
class PowerCut : public ::testing::Test {
protected:
    test::TempFolder root;
    fs::path folder = root / "log";
    fs::path usb = root / "usb";
    fs::path stick = root / "stick";
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    std::optional<core::CoreSession> session;
    int qsos = 0;

    void SetUp() override
    {
        fs::create_directories(folder);
        fs::create_directories(usb);
        fs::create_directories(stick);
        // A log and a route whose last lines a crash cut off.
        const std::string torn = test::readFileBytes(test::testData("summary_january.rlg"));
        std::ofstream(folder / "torn.rlg", std::ios::binary) << torn << torn.substr(torn.rfind('\n', torn.size() - 2) + 1, 30);
        std::ofstream(folder / "june.trk", std::ios::binary) << "40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n40.2";
        fs::copy_file(test::testData("cabrillo_june_legacy.log"), folder / "K1ABC.log");
        fs::copy_file(test::testData("master_lookup.adi"), folder / "vhf4k.adi");
        fs::copy_file(test::testData("summary_january.rlg"), folder / "january.rlg");
        session.emplace(folder, dialogs, clock, store);
    }

    Step saveQso()
    {
        return {"save QSO", [this] {
                    ++qsos;
                    const core::QsoEntry entry{"144", "CW", "06/10/24", "1200", "W" + std::to_string(qsos) + "AW",
                                               "", "FN31"};
                    ASSERT_TRUE(session->saveQso(entry, false).saved);
                }};
    }

    Step ifdialStart()
    {
        return {"IFDIAL start", [this] {
                    ifdial::IfdialSession ifdial(folder, dialogs, clock);
                    if (ifdial.startUp() != ifdial::IfdialSession::Start::Ready)
                        return;
                    ifdial.setBandValue(1, ifdial::BandColumn::IfFreq, "28.000");
                    ASSERT_TRUE(ifdial.exit());
                }};
    }

    std::vector<Step> weekend()
    {
        std::vector<Step> steps{
            {"start", [this] {
                 session->loadSettings();
                 session->loadStation();
             }},
            // The back-up copy of a new log is made by its first append.
            {"station and settings", [this] {
                 session->setStationField(&formats::StationRecord::call, "K1ROV");
                 session->setStationField(&formats::StationRecord::backupPath, usb.string());
                 ASSERT_TRUE(session->writeExitFiles());
             }},
            {"new log", [this] {
                 session->chooseContest(Title, "01");
                 session->setOwnGrid("FN20", false);
                 dialogs.inputs = {"june"};
                 ASSERT_EQ(session->newLog(), core::LogBook::NewFileOutcome::Created);
             }},
            saveQso(), saveQso(),
            {"back-up copy off", [this] {
                 session->setStationField(&formats::StationRecord::backupPath, "OFF");
                 ASSERT_TRUE(session->writeExitFiles());
             }},
            saveQso(), saveQso(),
            // The copy is behind the log now, and is replaced whole.
            {"back-up copy on again", [this] {
                 session->setStationField(&formats::StationRecord::backupPath, usb.string());
                 ASSERT_TRUE(session->writeExitFiles());
             }},
            saveQso(), saveQso(),
            {"delete last QSO", [this] {
                 dialogs.answers = {platform::Answer::Ok};
                 ASSERT_TRUE(session->deleteLastQso());
             }},
            {"editor save", [this] {
                 std::vector<std::string> lines = session->log().lines();
                 lines[3].replace(26, 4, "W9ED");
                 ASSERT_TRUE(session->replaceLog(lines, session->log().lines()));
             }},
            {"merge", [this] {
                 // The other laptop's log, outside the disk under test.
                 test::TempFolder other;
                 std::vector<std::string> lines = session->log().lines();
                 lines.back().replace(26, 5, "N3NEW");
                 other.write("june.rlg", formats::joinCrLf(lines));
                 ASSERT_EQ(reports::mergeLogFile(*session, other / "june.rlg").outcome,
                           reports::MergeResult::Outcome::Merged);
             }},
            saveQso(),
            {"GPS track", [this] {
                 // The receiver and its session live elsewhere; only the
                 // tracking file beside the log is on the disk under test.
                 test::GpsRig rig;
                 gps::TrackRecorder track{rig.gps, rig.host, rig.clock,
                                          gps::TrackLinks{[this] { return folder / "june.rlg"; }}};
                 rig.clock.local = {2026, 12, 14, 17, 0, 0};
                 rig.gps.switchOn();
                 track.start();
                 track.chooseInterval("1");
                 track.setEnabled(true); // sets the torn route line aside, then appends
                 // A fix a minute, each with its own time: a minute with no
                 // new fix writes no record.
                 for (const auto& [time, latitude] : {std::pair{"225446", "4024.623"}, {"225546", "4124.623"}}) {
                     rig.source.reads.push_back(
                         {gps::GpsRead::Status::Data,
                          test::withChecksum("$GPRMC," + std::string(time) + ",A,,,,,0,0,141226,,") + "\r\n" +
                              test::withChecksum("$GPGGA," + std::string(time) + "," + std::string(latitude) +
                                                 ",N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") +
                              "\r\n",
                          {}});
                     rig.gps.readNow();
                     track.minutePassed();
                 }
             }},
            {"copy to a USB stick", [this] {
                 ASSERT_TRUE(reports::copyToMedia(session->log().lines(), stick / "june.rlg").done);
             }},
            {"load a log a crash cut off", [this] {
                 session->loadLog("torn.rlg");
                 ASSERT_TRUE(fs::exists(folder / "torn.rlg.torn"));
                 session->loadLog("june.rlg");
             }},
            {"gravlin start", [this] { gravlin::GravlinSession(folder, dialogs).startUp(); }},
            {"gravlin compile", [this] {
                 gravlin::GravlinSession gravlin(folder, dialogs);
                 gravlin.startUp();
                 ASSERT_TRUE(gravlin.compile({"january.rlg", "june.rlg"}));
                 ASSERT_TRUE(gravlin.writeDxList());
             }},
            // A new folder gets the table, then the beacons, one start each;
            // the third start edits the table and writes both at exit.
            ifdialStart(), ifdialStart(), ifdialStart(),
            {"hour shift", [this] {
                 horalix::HourEditor editor;
                 ASSERT_TRUE(editor.load(folder / "january.rlg"));
                 ASSERT_TRUE(editor.change(1));
             }},
            {"master update", [this] {
                 ASSERT_TRUE(tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "vhf4k.adi", {}));
             }},
        };
        return steps;
    }
};

TEST_F(PowerCut, EveryCrashStateLoadsAsTheOldOrTheNewFiles)
{
    const Findings findings = runWithPowerCuts(root.path(), weekend());
    for (const std::string& fault : findings.faults)
        ADD_FAILURE() << fault;
    // Every step must have left crash points behind, or the disk saw nothing.
    EXPECT_GT(findings.crashPoints, 100);
    std::cout << "power cuts: " << findings.crashPoints << " crash points, " << findings.crashStates
              << " crash states checked\n";
    RecordProperty("crash_states", std::to_string(findings.crashStates));
    // The weekend really happened on the disk.
    EXPECT_EQ(session->log().lineCount(), 2 + 7);
    EXPECT_TRUE(fs::exists(usb / "june.rlg"));
    EXPECT_TRUE(fs::exists(stick / "june.rlg"));
    EXPECT_TRUE(fs::exists(folder / "june.trk.torn"));
    EXPECT_GE(linesOf(test::readFileBytes(folder / "june.trk")).size(), 3u);
    EXPECT_TRUE(fs::exists(folder / "torn.rlg.torn"));
    EXPECT_NE(test::readFileBytes(formats::resolveInFolder(folder, "Xtalx.dat")).find("28.000"), std::string::npos);
    EXPECT_TRUE(fs::exists(formats::resolveInFolder(folder, "DX_LIST.txt")));
}

// The check is only worth its salt if it catches a missing sync: on a disk
// whose folder sync does nothing, a new log's name (and with it its saved
// QSOs) can vanish in a power cut.
TEST_F(PowerCut, AMissingFolderSyncIsCaught)
{
    std::vector<Step> steps = weekend();
    steps.resize(5); // up to the second QSO of the new log
    const Findings findings = runWithPowerCuts(root.path(), steps, {.folder = true}, AfterAFault::GoOn);
    bool lostLog = false;
    for (const std::string& fault : findings.faults)
        lostLog = lostLog || fault.starts_with("save QSO (done): log/june.rlg loads with 0 lines");
    EXPECT_TRUE(lostLog) << findings.faults.size() << " faults";
}

// An append whose fdatasync is left out reports a QSO saved that a power
// cut right after takes away again.
TEST_F(PowerCut, AMissingDataSyncIsCaught)
{
    std::vector<Step> steps = weekend();
    steps.resize(5);
    const Findings findings = runWithPowerCuts(root.path(), steps, {.data = true}, AfterAFault::GoOn);
    bool lostQso = false;
    for (const std::string& fault : findings.faults)
        lostQso = lostQso || fault.starts_with("save QSO (done): log/june.rlg loads with");
    EXPECT_TRUE(lostQso) << findings.faults.size() << " faults";
}

// A write that goes round the seam is invisible to the disk's account, so
// the file it wrote is not on the platter as far as the check knows.
TEST_F(PowerCut, AWriteBehindTheSeamsBackIsCaught)
{
    std::vector<Step> steps = weekend();
    steps.resize(4);
    steps.push_back({"write behind the seam", [this] {
                         std::ofstream(folder / "june.rlg", std::ios::binary | std::ios::app) << "stray line\r\n";
                     }});
    const Findings findings = runWithPowerCuts(root.path(), steps);
    bool caught = false;
    for (const std::string& fault : findings.faults)
        caught = caught || fault.starts_with("write behind the seam (done): log/june.rlg");
    EXPECT_TRUE(caught) << findings.faults.size() << " faults";
}

} // namespace
