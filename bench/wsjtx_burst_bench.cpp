// A burst of logged-QSO datagrams from WSJT-X into a rover log: N "QSO
// Logged" messages sent over loopback UDP as fast as the sender can, each
// saved through the same session operation as a typed QSO (band through the
// transverter table, dupe rule, score, synced append). Prints how many were
// saved and the time per QSO, beside N typed saves through the entry line
// on the same kind of log.
//
//   zentrel_wsjtx_bench [--count N]

#include "bench/bench_folder.h"
#include "bench/wsjtx_bench_qsos.h"
#include "formats/text_file.h"
#include "formats/transverter_file.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/transverter/transverter_table.h"
#include "logger/wsjtx/wsjtx_message.h"
#include "logger/wsjtx/wsjtx_session.h"
#include "platform/clock.h"
#include "platform/console_dialogs.h"
#include "platform/user_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

using namespace zentrel;

namespace {

// A logger on a new log of the June contest, own grid FN20.
struct Logger {
    bench::BenchFolder folder;
    std::ostringstream discard;
    platform::ConsoleDialogs dialogs{discard};
    platform::SystemClock clock;
    bench::NoUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    transverter::TransverterTable table;

    Logger()
    {
        const std::vector<std::string> header{"2026 ARRL June VHF QSO Party", "06/13/26      K1ABC-R        02"};
        if (!formats::replaceAtomically(folder.path() / "june.rlg", formats::joinCrLf(header)))
            throw std::runtime_error("cannot write the log");
        session.setStationField(&formats::StationRecord::backupPath, "OFF");
        session.loadLog("june.rlg");
        session.setOwnGrid("FN20", true);
        table.load(folder.path()); // the default table
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int count = 1000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--count")
            count = std::max(1, std::atoi(argv[i + 1]));

    // The burst.
    Logger burst;
    wsjtx::WsjtxSession wsjtx(burst.session, burst.table);
    int refused = 0;
    QObject::connect(&wsjtx, &wsjtx::WsjtxSession::listed, [&](const QString&, bool r) { refused += r ? 1 : 0; });
    const QString error = wsjtx.link().start({"127.0.0.1", 0, "127.0.0.1"});
    if (!error.isEmpty()) {
        std::cerr << error.toStdString() << '\n';
        return 2;
    }
    std::vector<std::string> datagrams;
    for (int i = 0; i < count; ++i) {
        datagrams.push_back(wsjtx::writeQsoLogged("WSJT-X", bench::burstQso(i)));
    }
    QUdpSocket sender;
    QElapsedTimer timer;
    timer.start();
    for (const std::string& d : datagrams)
        sender.writeDatagram(d.data(), static_cast<qint64>(d.size()), QHostAddress::LocalHost, wsjtx.link().localPort());
    const qint64 sentNs = timer.nsecsElapsed();
    const auto wanted = static_cast<std::size_t>(count) + 2;
    while (burst.session.log().lines().size() < wanted && timer.elapsed() < 120000) {
        app.processEvents(QEventLoop::AllEvents, 50);
        if (burst.session.log().lines().size() + static_cast<std::size_t>(refused) >= wanted)
            break;
    }
    const qint64 burstNs = timer.nsecsElapsed();
    const std::size_t saved = burst.session.log().lines().size() - 2;

    // The typed saves.
    Logger typed;
    core::EntryLine entry(typed.session);
    entry.setField(core::EntryField::Mode, "PH");
    entry.setField(core::EntryField::Date, "06/13/26");
    entry.setField(core::EntryField::Time, "1400");
    QElapsedTimer typing;
    typing.start();
    for (int i = 0; i < count; ++i) {
        typed.session.bands().setBandField(i % 2 ? "144" : "432");
        entry.setField(core::EntryField::Call, bench::burstCall(i));
        entry.callKey();
        entry.setField(core::EntryField::Grid, bench::burstGrid(i));
        entry.gridKey();
        entry.saveEntry();
    }
    const qint64 typedNs = typing.nsecsElapsed();
    const std::size_t typedSaved = typed.session.log().lines().size() - 2;

    std::printf("datagrams %d sent_in_ms %.1f saved %zu lost %zu refused %d burst_ms %.1f per_qso_us %.0f\n", count,
                static_cast<double>(sentNs) / 1e6, saved, static_cast<std::size_t>(count) - saved - static_cast<std::size_t>(refused),
                refused, static_cast<double>(burstNs) / 1e6, static_cast<double>(burstNs) / 1e3 / count);
    std::printf("typed %d saved %zu typed_ms %.1f per_qso_us %.0f\n", count, typedSaved,
                static_cast<double>(typedNs) / 1e6, static_cast<double>(typedNs) / 1e3 / count);
    std::printf("unreadable %d refused_senders %d\n", wsjtx.link().unreadable(), wsjtx.link().refusedSenders());
    return saved == static_cast<std::size_t>(count) ? 0 : 1;
}
