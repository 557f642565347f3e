#include "logger/cli/radio_commands.h"

#include "formats/text_file.h"
#include "formats/transverter_file.h"
#include "logger/cli/command_module.h"
#include "logger/cli/whole_number.h"
#include "logger/core/bands.h"
#include "logger/rig/hamlib_rig.h"
#include "logger/transverter/frequency_place.h"

#include <filesystem>

namespace zentrel::cli {

namespace {

constexpr std::string_view RigUsage =
    "  rig --model N --port P\n"
    "                   asks the rig (Hamlib model N on serial device P, or model 2\n"
    "                   and P = host:port of a rigctld) for its dial: prints the\n"
    "                   frequency in MHz, the mode and the band it maps to through\n"
    "                   ./Xtalx.dat (? when none); exit 2 when the rig does not answer\n";

constexpr std::string_view WsjtxUsage =
    "  wsjtx --listen [--port N] [--address A] [--count N]\n"
    "                   prints each message WSJT-X (JTDX, MSHV) sends as one line:\n"
    "                   its type, the sender's id, then its fields (a logged QSO:\n"
    "                   call, grid, frequency in Hz, mode, time on, time off) until\n"
    "                   interrupted or N messages were printed; listens on\n"
    "                   127.0.0.1 port 2237 unless told otherwise; datagrams it\n"
    "                   cannot read go to standard error with the reason\n";

// Both commands' usage, after a word either did not understand.
std::string radioUsage();

int rigDial(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::int64_t> model;
    std::string port;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--model" && i + 1 < args.size() && (model = wholeNumber(args[i + 1], 1, 999999))) {
            ++i;
        } else if (args[i] == "--port" && i + 1 < args.size()) {
            port = args[++i];
        } else {
            err << "zentrel rig: \"" << args[i] << "\" is not understood\n" << radioUsage();
            return 2;
        }
    }
    if (!model) {
        err << "zentrel rig: give --model N (and --port P)\n" << radioUsage();
        return 2;
    }
    // The table of the logging folder, read only: this command writes nothing.
    transverter::TransverterTable table;
    std::error_code ec;
    const auto tableFile = formats::resolveInFolder(".", formats::TransverterFileName);
    if (std::filesystem::is_regular_file(tableFile, ec))
        table.load(".");
    rig::HamlibRig rig(static_cast<int>(*model), port);
    std::string why = rig.open();
    std::optional<rig::DialReading> reading;
    if (why.empty())
        reading = rig.read(why);
    if (!reading) {
        err << "zentrel rig: the rig does not answer: " << why << '\n';
        return 2;
    }
    const std::string mhz = transverter::mhzText(reading->hz);
    const auto place = transverter::placeFrequency(table, 0, reading->hz / 1e6);
    out << mhz << ' ' << (reading->mode.empty() ? "?" : reading->mode) << ' '
        << (place ? std::string(core::BandNames[static_cast<std::size_t>(place->band)]) : std::string("?")) << '\n';
    return 0;
}

constexpr Command Commands[] = {
    {"rig", RigUsage, rigDial},
    // From its module (wsjtx_listen.cpp): only it needs Qt Network.
    {"wsjtx", WsjtxUsage,
     [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
         return runFromModule("zentrel-wsjtx.so", args, radioUsage(), out, err);
     }},
};

std::string radioUsage() { return groupUsage(RadioCommands); }

} // namespace

const CommandGroup RadioCommands{"the radio and WSJT-X", Commands};

} // namespace zentrel::cli
