// WSJT-X QSOs into the real logging window: the whole program as the
// operator runs it (the app, the main window and every panel, on Qt's
// offscreen platform), a log already holding `--prefill` QSOs, and N
// "QSO Logged" datagrams sent over loopback UDP in small batches, each
// batch waited for. Beside it, in the same run and the same folder, N raw
// write + fdatasync calls of a log line: the floor any durable save stands
// on. Prints one line per log size:
//
//   prefill P qsos N saved K window_us_per_qso W raw_sync_us_per_qso R ratio W/R
//
//   zentrel_wsjtx_window_bench [--count N] [--prefill P ...]
//
// Run under QT_QPA_PLATFORM=offscreen (set here when nothing else is).

#include "bench/bench_folder.h"
#include "bench/wsjtx_bench_qsos.h"
#include "formats/text_file.h"
#include "logger/app/logger_app.h"
#include "logger/core/core_session.h"
#include "logger/main_form_window.h"
#include "logger/wsjtx/wsjtx_message.h"
#include "logger/wsjtx/wsjtx_session.h"
#include "platform/clock.h"
#include "platform/console_dialogs.h"
#include "platform/user_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUdpSocket>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace zentrel;

namespace {

// A QSO line in the log's columns, for the log the window opens with.
std::string prefilledLine(int i)
{
    std::string line(72, ' ');
    const std::string band = i % 2 ? "144" : "432";
    line.replace(0, band.size(), band);
    line.replace(6, 2, "DG");
    line.replace(10, 8, "06/13/26");
    line.replace(20, 4, "1200");
    const std::string call = "K" + bench::burstCall(i).substr(1);
    line.replace(26, call.size(), call);
    line.replace(44, 4, "FN20");
    line.replace(57, 4, bench::burstGrid(i));
    return line + "1";
}

struct Run {
    int saved = 0;
    double windowUsPerQso = 0;
    double rawUsPerQso = 0;
};

Run runOnce(int prefill, int count)
{
    bench::BenchFolder folder;
    std::ostringstream discard;
    platform::ConsoleDialogs dialogs{discard};
    platform::SystemClock clock;
    bench::NoUserStore store;
    Run run;

    std::vector<std::string> lines{"2026 ARRL June VHF QSO Party", "06/13/26      K1ABC-R        02"};
    for (int i = 0; i < prefill; ++i)
        lines.push_back(prefilledLine(i));
    if (!formats::replaceAtomically(folder.path() / "june.rlg", formats::joinCrLf(lines)))
        throw std::runtime_error("cannot write the log");
    {
        app::LoggerApp logger(folder.path(), dialogs, clock, store);
        auto& session = logger.core();
        session.loadStation();
        session.setStationField(&formats::StationRecord::backupPath, "OFF");
        MainForm form(logger);
        form.show();
        session.loadLog("june.rlg");
        session.setOwnGrid("FN20", true);
        QApplication::processEvents();
        auto& wsjtx = logger.wsjtx();
        const QString error = wsjtx.link().start({"127.0.0.1", 0, "127.0.0.1"});
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());

        QUdpSocket sender;
        const int start = session.log().qsoCount();
        constexpr int Batch = 20; // well inside the socket's buffer
        QElapsedTimer timer;
        timer.start();
        for (int sent = 0; sent < count && timer.elapsed() < 600000;) {
            const int upTo = std::min(count, sent + Batch);
            for (; sent < upTo; ++sent) {
                const std::string d = wsjtx::writeQsoLogged("WSJT-X", bench::burstQso(sent));
                sender.writeDatagram(d.data(), static_cast<qint64>(d.size()), QHostAddress::LocalHost,
                                     wsjtx.link().localPort());
            }
            QElapsedTimer wait;
            wait.start();
            while (session.log().qsoCount() - start < sent && wait.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        run.windowUsPerQso = static_cast<double>(timer.nsecsElapsed()) / 1e3 / count;
        run.saved = session.log().qsoCount() - start;
    }

    // The floor: the same number of synced appends of a log line, nothing else.
    const std::string line = prefilledLine(1) + "\r\n";
    const int raw = ::open((folder.path() / "raw.rlg").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (raw < 0)
        throw std::runtime_error("cannot open the raw file");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        if (::write(raw, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fdatasync(raw) != 0)
            throw std::runtime_error("raw write failed");
    run.rawUsPerQso = static_cast<double>(timer.nsecsElapsed()) / 1e3 / count;
    ::close(raw);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    int count = 1000;
    std::vector<int> prefills;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--count")
            count = std::max(1, std::atoi(argv[i + 1]));
        else if (std::string(argv[i]) == "--prefill")
            prefills.push_back(std::max(0, std::atoi(argv[i + 1])));
    }
    if (prefills.empty())
        prefills = {50, 1500}; // a log can take 1,000 more only up to 1,510
    int status = 0;
    for (const int prefill : prefills) {
        const Run r = runOnce(prefill, count);
        std::printf("prefill %d qsos %d saved %d window_us_per_qso %.0f raw_sync_us_per_qso %.0f ratio %.2f\n",
                    prefill, count, r.saved, r.windowUsPerQso, r.rawUsPerQso, r.windowUsPerQso / r.rawUsPerQso);
        std::fflush(stdout);
        if (r.saved != count)
            status = 1;
    }
    return status;
}
