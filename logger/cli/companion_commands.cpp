/*
 * Runs four jobs from the command line: the IF display, compiling good calls, updating a master
 * file and shifting a log's hours. The handlers follow one pattern: check the words, refuse output
 * that would land on an input where files are written, then call the library that does the work.
 * Results go to `out` and messages to `err`, so a script can read the result alone; a refusal or
 * failure returns 2. The handlers share no state, and the table at the end ties each to its name
 * and usage text.
 */
#include "logger/cli/companion_commands.h"

#include "formats/text_file.h"
#include "logger/cli/output_check.h"
#include "formats/transverter_file.h"
#include "gravlin/gravlin_session.h"
#include "horalix/hour_shift.h"
#include "logger/core/bands.h"
#include "logger/transverter/transverter_table.h"
#include "platform/console_dialogs.h"
#include "tarnwick/master_update.h"

#include <algorithm>
#include <filesystem>

namespace zentrel::cli {

namespace {

constexpr std::string_view IfUsage =
    "  if BAND [DIGITS] the IF display of a band (a logger band name: 144, 5760, 24G)\n"
    "                   from Xtalx.dat of the current folder; with DIGITS (two or\n"
    "                   three) the dial reading the call field's \"F\" + DIGITS gives\n";

constexpr std::string_view GoodCallsUsage =
    "  goodcalls LOG... compiles the logs (.rlg, .lgg), in the order given, into a\n"
    "                   new GRAVLIN.dat and LOGFILES.mak of the current folder;\n"
    "                   prints the number of records\n";

constexpr std::string_view MasterUpdateUsage =
    "  master-update CABRILLO MASTER [--call-column N --grid-column N]\n"
    "                   adds the stations of a Cabrillo log to the master ADIF call\n"
    "                   file, or replaces their records when the log's grid is at\n"
    "                   least as precise (columns default to 56 and 74); prints the\n"
    "                   number of lines of the master file\n";

constexpr std::string_view ShiftHoursUsage =
    "  shift-hours LOG HOURS\n"
    "                   shifts the UTC hour of every QSO of a .rlg or .lgg log by a\n"
    "                   whole number of hours (-23 to 23), after copying the log to\n"
    "                   its .BAK file; prints the path written\n";

int shiftHours(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << "zentrel shift-hours: give a log file and an offset, e.g. zentrel shift-hours june.rlg -5\n";
        return 2;
    }
    // The offset is parsed before the log is opened, so a bad number is reported without touching
    // a file.
    const auto offset = horalix::parseHourOffset(args[2]);
    if (!offset) {
        err << "zentrel shift-hours: \"" << args[2] << "\": " << horalix::BadOffsetText << "\n";
        return 2;
    }
    // The log is copied to this path before it is changed. If the path led to the log itself, the
    // copy would have its own source as target, so the two are compared before the editor loads
    // anything.
    if (refuseOverwriteOfInput("shift-hours", horalix::backupPathFor(args[1]), {args[1]}, err))
        return 2;
    horalix::HourEditor editor;
    if (auto loaded = editor.load(args[1]); !loaded) {
        err << "zentrel shift-hours: " << loaded.error() << "\n";
        return 2;
    }
    // Zero is a well-formed offset, so parsing lets it through. It is turned down only after the
    // load, which means an unreadable log is reported first even when the offset is 0.
    if (*offset == 0) {
        err << "zentrel shift-hours: an offset of 0 changes nothing\n";
        return 2;
    }
    if (auto changed = editor.change(*offset); !changed) {
        err << "zentrel shift-hours: " << changed.error() << "\n";
        return 2;
    }
    out << editor.file().string() << "\n";
    return 0;
}

// "--name N" with N a positive whole number.
bool columnOption(const std::vector<std::string>& args, std::size_t& i, int& column)
{
    // The caller's index still stands on the option word here. When nothing follows it, index and
    // column both stay as they were.
    if (i + 1 >= args.size())
        return false;
    // Moves the caller's index onto the value, so its loop does not take the number for a file
    // name.
    column = tarnwick::columnNumber(args[++i]);
    // Writing the number back as text admits the plain spelling alone: "56" gives "56" and passes,
    // while "056", "+56" and "56x" can equal no printed number and fail.
    return column > 0 && std::to_string(column) == args[i];
}

int masterUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    tarnwick::UpdateOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool ok = true;
        // Copied before columnOption moves `i`: after "--call-column x" the index stands on "x",
        // and the message has to name the option.
        const std::string option = args[i];
        if (args[i] == "--call-column")
            ok = columnOption(args, i, options.callColumn);
        else if (args[i] == "--grid-column")
            ok = columnOption(args, i, options.gridColumn);
        else
            files.push_back(args[i]);
        if (!ok) {
            err << "zentrel master-update: " << option << " needs a column number (1 or more)\n";
            return 2;
        }
    }
    // Words other than the two options all count as files, so a mistyped option is caught here:
    // with both files present it makes three.
    if (files.size() != 2) {
        err << "zentrel master-update: give a Cabrillo file and a master file, e.g. zentrel master-update "
               "K1ABC.log vhf4k.adi\n";
        return 2;
    }
    // The master file is the one rewritten, so it must not be the Cabrillo log that is being read.
    if (refuseOverwriteOfInput("master-update", files[1], {files[0]}, err))
        return 2;
    auto outcome = tarnwick::updateMasterFile(files[0], files[1], options);
    if (!outcome) {
        err << "zentrel master-update: " << outcome.error() << "\n";
        return 2;
    }
    // There are two ways to fail: the call returns an error, or it succeeds and carries a refusal
    // text. The line count is printed only when neither happened.
    if (!outcome.value().refusal.empty()) {
        err << "zentrel master-update: " << outcome.value().refusal << "\n";
        return 2;
    }
    out << outcome.value().lineCount << "\n";
    return 0;
}

int goodCalls(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() < 2) {
        err << "zentrel goodcalls: give the logs to compile, newest first, e.g. zentrel goodcalls june.rlg\n";
        return 2;
    }
    // All the names are checked before the session exists, so one missing log among several stops
    // the run before any compiling. A folder fails this test too.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (!std::filesystem::is_regular_file(args[i])) {
            err << "zentrel goodcalls: " << args[i] << ": no such file\n";
            return 2;
        }
    const std::vector<std::filesystem::path> inputs(args.begin() + 1, args.end());
    // A compile writes two files, and each is checked against all the logs; one clash is enough to
    // stop before either is written.
    for (const std::string_view written : {gravlin::GoodCallsFileName, gravlin::DxListFileName})
        if (refuseOverwrite("goodcalls", formats::resolveInFolder(std::filesystem::current_path(), written), inputs,
                            err))
            return 2;
    // Declared before the session that is built on it, so it is destroyed after the session.
    platform::ConsoleDialogs dialogs(err);
    gravlin::GravlinSession session(std::filesystem::current_path(), dialogs);
    session.startUp();
    if (auto compiled = session.compile({args.begin() + 1, args.end()}); !compiled) {
        err << "zentrel goodcalls: " << compiled.error() << "\n";
        return 2;
    }
    out << session.table().size() << "\n";
    return 0;
}

int ifDisplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2 && args.size() != 3) {
        err << "zentrel if: give a band and, if you like, two or three kHz digits, e.g. zentrel if 144 125\n";
        return 2;
    }
    // Index 0 means "no band". Refusing it here keeps the lookup below on a real entry of
    // BandNames.
    const int band = core::bandIndex(args[1]);
    if (band == 0) {
        err << "zentrel if: \"" << args[1] << "\" is not a band (50, 144, 222, 432, 903, 1296, ... 24G, Laser)\n";
        return 2;
    }
    // The name is taken from the table, not from the typed word, so the calls below get the
    // table's own spelling.
    const std::string bandName(core::BandNames[static_cast<std::size_t>(band)]);
    if (args.size() == 3) {
        const std::string& digits = args[2];
        // Length alone is not enough: "1.5" has three characters but fails on the point. The range
        // test also keeps signs and spaces out.
        if ((digits.size() != 2 && digits.size() != 3) ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            err << "zentrel if: \"" << digits << "\" is not two or three digits\n";
            return 2;
        }
    }
    const auto folder = std::filesystem::current_path();
    // A missing file ends the run, whereas a note from the load below is merely printed and the
    // command carries on with the table as loaded.
    if (!std::filesystem::exists(formats::resolveInFolder(folder, formats::TransverterFileName))) {
        err << "zentrel if: there is no Xtalx.dat in " << folder.string() << "\n";
        return 2;
    }
    transverter::TransverterTable table;
    if (const std::string note = table.load(folder); !note.empty())
        err << "zentrel if: " << note << "\n";
    if (args.size() == 2) {
        out << table.ifDialText(band, bandName) << "\n";
        return 0;
    }
    // "125" is looked up as "F125", the form the call field takes. When there is no dial reading
    // for it, nothing is printed and the status is still 0.
    if (const auto dial = table.dialForFrequency("F" + args[2], band, bandName))
        out << *dial << "\n";
    return 0;
}

constexpr Command Commands[] = {
    {"if", IfUsage, ifDisplay},
    {"goodcalls", GoodCallsUsage, goodCalls},
    {"master-update", MasterUpdateUsage, masterUpdate},
    {"shift-hours", ShiftHoursUsage, shiftHours},
};

} // namespace

// The group holds a span, not a copy, so the array above must live as long as the program; being
// at namespace scope, it does. The extern declaration in the header makes this const object
// visible to other sources.
const CommandGroup CompanionCommands{"companion programs' work", Commands};

} // namespace zentrel::cli
