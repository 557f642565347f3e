#include "logger/cli/radio_commands.h"

#include "formats/text_file.h"
#include "formats/transverter_file.h"
#include "logger/core/bands.h"
#include "logger/rig/hamlib_rig.h"
#include "logger/transverter/frequency_place.h"
#include "logger/wsjtx/wsjtx_link.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <memory>

namespace zentrel::cli {

const char* const RadioUsage =
    "  rig --model N --port P\n"
    "                   asks the rig (Hamlib model N on serial device P, or model 2\n"
    "                   and P = host:port of a rigctld) for its dial: prints the\n"
    "                   frequency in MHz, the mode and the band it maps to through\n"
    "                   ./Xtalx.dat (? when none); exit 2 when the rig does not answer\n"
    "  wsjtx --listen [--port N] [--address A] [--count N]\n"
    "                   prints each message WSJT-X (JTDX, MSHV) sends as one line:\n"
    "                   its type, the sender's id, then its fields (a logged QSO:\n"
    "                   call, grid, frequency in Hz, mode, time on, time off) until\n"
    "                   interrupted or N messages were printed; listens on\n"
    "                   127.0.0.1 port 2237 unless told otherwise; datagrams it\n"
    "                   cannot read go to standard error with the reason\n";

namespace {

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) { interrupted = true; }

// A QCoreApplication for the commands that run an event loop.
std::unique_ptr<QCoreApplication> ensureApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "zentrel";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool wholeNumber(const std::string& text, long low, long high, long& value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stol(text);
    return value >= low && value <= high;
}

int wsjtxListen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    wsjtx::LinkSettings settings;
    long count = 0;
    bool listen = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        long value = 0;
        if (a == "--listen") {
            listen = true;
        } else if (a == "--port" && i + 1 < args.size() && wholeNumber(args[i + 1], 0, 65535, value)) {
            settings.port = static_cast<int>(value);
            ++i;
        } else if (a == "--address" && i + 1 < args.size()) {
            settings.address = args[++i];
            settings.senders = settings.address; // a listener on a named address takes datagrams from it
        } else if (a == "--count" && i + 1 < args.size() && wholeNumber(args[i + 1], 1, 1000000000, value)) {
            count = value;
            ++i;
        } else {
            err << "zentrel wsjtx: \"" << a << "\" is not understood\n" << RadioUsage;
            return 2;
        }
    }
    if (!listen) {
        err << "zentrel wsjtx: give --listen\n" << RadioUsage;
        return 2;
    }
    const auto app = ensureApplication();
    wsjtx::WsjtxLink link;
    if (const QString error = link.start(settings); !error.isEmpty()) {
        err << "zentrel wsjtx: " << error.toStdString() << '\n';
        return 2;
    }
    err << "listening on " << link.localAddress().toString().toStdString() << " port " << link.localPort() << '\n';
    err.flush();
    long printed = 0;
    QObject::connect(&link, &wsjtx::WsjtxLink::messageRead, &link, [&](const wsjtx::Message& m) {
        out << wsjtx::describeMessage(m) << '\n';
        out.flush();
        if (count > 0 && ++printed >= count)
            QCoreApplication::quit();
    });
    QObject::connect(&link, &wsjtx::WsjtxLink::datagramIgnored, &link, [&](const QString& reason) {
        err << "ignored: " << reason.toStdString() << '\n';
        err.flush();
    });
    interrupted = false;
    auto* previousInt = std::signal(SIGINT, onInterrupt);
    auto* previousTerm = std::signal(SIGTERM, onInterrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &link, [] {
        if (interrupted)
            QCoreApplication::quit();
    });
    watch.start(100);
    QCoreApplication::exec();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return 0;
}

int rigDial(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    long model = -1;
    std::string port;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--model" && i + 1 < args.size() && wholeNumber(args[i + 1], 1, 999999, model)) {
            ++i;
        } else if (args[i] == "--port" && i + 1 < args.size()) {
            port = args[++i];
        } else {
            err << "zentrel rig: \"" << args[i] << "\" is not understood\n" << RadioUsage;
            return 2;
        }
    }
    if (model < 0) {
        err << "zentrel rig: give --model N (and --port P)\n" << RadioUsage;
        return 2;
    }
    // The table of the logging folder, read only: this command writes nothing.
    transverter::TransverterTable table;
    std::error_code ec;
    const auto tableFile = formats::resolveInFolder(".", formats::TransverterFileName);
    if (std::filesystem::is_regular_file(tableFile, ec))
        table.load(".");
    rig::HamlibRig rig(static_cast<int>(model), port);
    std::string why = rig.open();
    std::optional<rig::DialReading> reading;
    if (why.empty())
        reading = rig.read(why);
    if (!reading) {
        err << "zentrel rig: the rig does not answer: " << why << '\n';
        return 2;
    }
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, "%.6f", reading->hz / 1e6);
    const auto place = transverter::placeFrequency(table, 0, reading->hz / 1e6);
    out << mhz << ' ' << (reading->mode.empty() ? "?" : reading->mode) << ' '
        << (place ? std::string(core::BandNames[static_cast<std::size_t>(place->band)]) : std::string("?")) << '\n';
    return 0;
}

} // namespace

int runRadioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return -1;
    if (args[0] == "wsjtx")
        return wsjtxListen(args, out, err);
    if (args[0] == "rig")
        return rigDial(args, out, err);
    return -1;
}

} // namespace zentrel::cli
