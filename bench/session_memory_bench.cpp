// zentrel_session_memory_bench: what the logger's memory grows by over a
// contest session, and which window holds it. The real main window on a copy
// of the demo logging folder: the January log loaded, --qsos QSOs saved
// through the session (own grid moving every 15), then every item of every
// menu chosen once (those that would end the program or start another one
// passed over; boxes and dialogs they open are closed again, and so is every
// window an item opens, as the operator closes it before going on). Prints the
// resident memory at each step:
//
//   start_kb A window_kb B qsos_kb C session_kb D own_kb E libraries_and_files_kb F
//   grew_kb G own_kb H by "Menu > Item"   (the items that grew the memory
//                                          most, windows closed again; H of
//                                          it the process's own)
//   file_kb K /usr/lib/...                (the most resident mapped files)
//
// The figures are VmRSS; at the end, the part that is the process's own
// memory (RssAnon) and the part that is the libraries' code and mapped files
// (RssFile and RssShmem: shared with other programs, and dropped by the
// system when it needs the room) are given apart.
//
// Run it with QT_QPA_PLATFORM=offscreen, or under a display.

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "logger/maps/map_view_window.h"
#include "logger/maps/maps_panel.h"
#include "platform/clock.h"
#include "platform/console_dialogs.h"
#include "platform/keyboard_buttons.h"
#include "platform/user_store.h"
#include "tests/support/demo_copy.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A figure of /proc/self/status in kB: VmRSS (all resident pages, the
// libraries' code included) or RssAnon (the process's own memory).
long statusKb(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return 0;
}

long residentKb() { return statusKb("VmRSS"); }

// The mapped files (libraries, fonts, caches) that are most resident, from
// /proc/self/smaps: what the libraries' part is made of.
std::vector<std::pair<long, std::string>> residentFiles()
{
    std::ifstream smaps("/proc/self/smaps");
    std::vector<std::pair<long, std::string>> files;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.empty())
            continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            // "start-end perms offset dev inode   path"
            const auto slash = line.find('/');
            name = slash == std::string::npos ? std::string() : line.substr(slash);
        } else if (!name.empty() && line.compare(0, 4, "Rss:") == 0) {
            const long kb = std::strtol(line.c_str() + 4, nullptr, 10);
            auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.second == name; });
            if (it == files.end())
                files.emplace_back(kb, name);
            else
                it->first += kb;
        }
    }
    std::sort(files.begin(), files.end(), std::greater<>());
    return files;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        // What the event loop deletes once control returns to it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Items that end the program, start another one or wait on hardware.
bool passedOver(const QString& text)
{
    static const char* const words[] = {"Exit", "Quit", "Run ", "IFDIAL", "Open folder", "Shell", "Edit file",
                                        "View/Edit", "Send", "GPS ON", "Turn GPS", "CW ON", "Listen", "Rig"};
    for (const char* word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    int qsos = 62;
    fs::path demo = fs::path(ZENTREL_SOURCE_DIR) / "demo";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--qsos") == 0)
            qsos = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--demo") == 0)
            demo = argv[i + 1];
    }
    const fs::path folder = zentrel::test::workInDemoCopy("zentrel-memory", demo);
    if (folder.empty())
        return 1;

    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "zentrellog");
    const long start = residentKb();
    std::ostringstream quiet;
    zentrel::platform::ConsoleDialogs dialogs(quiet);
    zentrel::platform::SystemClock clock;
    zentrel::platform::QtUserStore store;
    zentrel::app::LoggerApp logger{folder, dialogs, clock, store};
    zentrel::core::CoreSession& session = logger.core();
    session.loadStation();
    auto form = std::make_unique<zentrel::MainForm>(logger);
    form->show();
    form->loggingPanel()->loadLogFile("january.rlg");
    settle();
    const long window = residentKb();

    // Boxes and dialogs the menu items open are closed again, whatever
    // they are, so nothing waits on an answer.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(50);

    static const char* const grids[] = {"FN31", "FN32", "FN42", "FN41", "FN30"};
    static const char* const bands[] = {"50", "144", "222", "432", "903", "1296", "2304", "3456", "5760", "10368"};
    for (int i = 0; i < qsos; ++i) {
        if (i % 15 == 0)
            session.setOwnGrid(grids[(i / 15) % 5], true);
        char call[16];
        std::snprintf(call, sizeof call, "W%dX%c%c", i % 10, 'A' + i % 26, 'A' + (i / 26) % 26);
        const zentrel::core::QsoEntry entry{bands[i % 10], "PH", "01/20/24", "1500", call, "", "FN20"};
        session.saveQso(entry, false);
        settle();
    }
    const long afterQsos = residentKb();

    struct Growth {
        long own, resident;
        QString item;
    };
    std::vector<Growth> growth;
    for (QAction* top : form->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        for (QAction* item : menu->actions()) {
            const QString name = top->text().remove(QLatin1Char('&')) + " > " + item->text().remove(QLatin1Char('&'));
            if (item->isSeparator() || item->menu() || !item->isEnabled() || passedOver(item->text()))
                continue;
            const long before = statusKb("RssAnon");
            const long residentBefore = residentKb();
            // What was on the screen before: a window made earlier and
            // shown again by this item is closed too.
            QWidgetList open;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    open.append(w);
            item->trigger();
            settle();
            // The route map's borders come from a child program: the
            // operator sees them drawn before closing the map.
            if (zentrel::maps::MapViewWindow* view = form->maps()->mapView(); view && view->isVisible()) {
                QElapsedTimer waited;
                waited.start();
                while (!view->borders() && waited.elapsed() < 30000) {
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                }
            }
            // The operator closes what the item opened before going on.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != form.get() && !open.contains(w))
                    w->close();
            settle();
            growth.push_back({statusKb("RssAnon") - before, residentKb() - residentBefore, name});
        }
    }
    settle();
    const long session_end = residentKb();
    std::printf("start_kb %ld window_kb %ld qsos_kb %ld session_kb %ld own_kb %ld libraries_and_files_kb %ld\n", start,
                window, afterQsos, session_end, statusKb("RssAnon"), statusKb("RssFile") + statusKb("RssShmem"));
    std::sort(growth.begin(), growth.end(), [](const Growth& a, const Growth& b) { return a.resident > b.resident; });
    for (std::size_t i = 0; i < growth.size() && i < 12; ++i)
        std::printf("grew_kb %ld own_kb %ld by \"%s\"\n", growth[i].resident, growth[i].own,
                    growth[i].item.toUtf8().constData());
    const auto files = residentFiles();
    for (std::size_t i = 0; i < files.size() && i < 12; ++i)
        std::printf("file_kb %ld %s\n", files[i].first, files[i].second.c_str());
    form.reset();
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(folder, ec);
    return 0;
}
