// zentrel_window_gallery: a picture of every window of the suite, for
// looking at them on a given screen size. The real windows on a copy of the
// demo logging folder: the set-up window and its UTC window, the main window
// with the January log, every item of every menu chosen in turn (what each
// opens, window or box, grabbed and closed again), the windows and pop-ups the
// call field's commands open, then the four companions with every item of
// their menus and every button.
//
// Each picture is the whole screen (window-manager frames included), saved as
// OUTDIR/<program>-<menu>-<item>.png, e.g. logger-File-New_Contest.png; a box
// that follows another gets -2, -3... Run it under a real X display of the
// size to look at (scripts/window_gallery.sh starts one); it is no test and
// judges nothing.
//
//   zentrel_window_gallery OUTDIR [--demo FOLDER]

#include "gravlin/gravlin_session.h"
#include "gravlin/gravlin_window.h"
#include "horalix/hour_shift_window.h"
#include "ifdial/ifdial_session.h"
#include "ifdial/ifdial_window.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/core/setup_window.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "logger/maps/map_view_window.h"
#include "platform/clickable_label.h"
#include "platform/clock.h"
#include "platform/keyboard_buttons.h"
#include "platform/qt_dialogs.h"
#include "platform/user_store.h"
#include "tarnwick/tarnwick_window.h"
#include "tests/support/demo_copy.h"
#include "tests/support/recording_launcher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Lets the window manager place and frame what was just shown, and the
// window paint itself.
void settle(int ms = 350)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
}

// A file-name part from a menu or button text: "New &Contest" is
// New_Contest.
QString namePart(QString text)
{
    text.remove(QLatin1Char('&'));
    text.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    while (text.startsWith(QLatin1Char('_')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('_')))
        text.chop(1);
    return text;
}

// Items that end the program, start another one or print on paper.
bool passedOver(QString text)
{
    text.remove(QLatin1Char('&'));
    static const char* const words[] = {"Exit", "Quit", "Run ", "Form Feed"};
    for (const char* word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

class Gallery {
public:
    explicit Gallery(QString folder) : folder_(std::move(folder))
    {
        // Whatever box an item opens is grabbed and closed, so nothing waits
        // on an answer. A print preview is accepted instead: what follows it
        // (the printer's or the PDF file's box) is looked at too.
        QObject::connect(&watch_, &QTimer::timeout, [this] { closeModal(); });
        watch_.start(150);
    }

    // The whole screen, saved under the picture's name; a second picture
    // for the same step gets -2 and so on.
    void shoot()
    {
        settle();
        QString name = current_;
        if (++count_ > 1)
            name += QLatin1Char('-') + QString::number(count_);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString file = folder_ + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!screen.save(file))
            std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
        else
            std::printf("%s\n", qPrintable(name + QStringLiteral(".png")));
        std::fflush(stdout);
    }

    void begin(const QString& name)
    {
        current_ = name;
        count_ = 0;
    }
    // A step not to be looked at again: its boxes are closed unseen.
    void quietly(const std::function<void()>& action)
    {
        quiet_ = true;
        action();
        settle(200);
        quiet_ = false;
    }

    // Runs a step that may open windows or boxes: each is grabbed, then
    // closed; with nothing new, the main window as the step left it.
    void step(const QString& name, const std::function<void()>& action, QWidget* main, bool shootUnchanged = true)
    {
        begin(name);
        // What an earlier step left open (a window shown a moment after
        // its step) goes first, so each picture shows its own step.
        if (main)
            for (QWidget* w : visibleWindows())
                if (w != main)
                    w->close();
        const QWidgetList before = visibleWindows();
        action();
        settle(200);
        QWidgetList opened;
        for (QWidget* w : visibleWindows())
            if (!before.contains(w) && w != main)
                opened << w;
        // The route map's borders come from a child program a moment
        // after the map opens: the picture shows them.
        for (QWidget* w : opened)
            if (auto* view = qobject_cast<zentrel::maps::MapViewWindow*>(w)) {
                QElapsedTimer waited;
                waited.start();
                while (!view->borders() && waited.elapsed() < 30000)
                    settle(100);
            }
        if (!opened.isEmpty() || (shootUnchanged && count_ == 0))
            shoot();
        for (QWidget* w : opened)
            w->close();
        if (tidy)
            tidy();
        settle(100);
    }

    // Run after each step: what a step left inside the main window put away.
    std::function<void()> tidy;

    // Every item of the menu and of the menus under it, by its path.
    void walkMenu(QMenu* menu, const QString& path, QWidget* main)
    {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QString part = actionName(item);
            if (item->menu()) {
                walkMenu(item->menu(), path + QLatin1Char('-') + part, main);
                continue;
            }
            if (!item->isEnabled() || passedOver(item->text()))
                continue;
            const QString name = path + QLatin1Char('-') + part;
            if (item->isCheckable()) {
                // A setting: what switching it opens, if anything, and the
                // setting back as it was.
                step(name, [item] { item->trigger(); }, main, false);
                step(name + QStringLiteral("-back"), [item] { item->trigger(); }, main, false);
            } else {
                step(name, [item] { item->trigger(); }, main);
            }
        }
    }

    // The menus of a window as they drop down, then their items.
    // `before` runs ahead of each menu's items: the state an earlier
    // menu's items changed put back.
    void walkMenuBar(QMainWindow* window, const QString& program, const std::function<void()>& before = {})
    {
        const auto tops = window->menuBar()->actions();
        for (QAction* top : tops) {
            if (!usableMenu(top))
                continue;
            QMenu* menu = top->menu();
            begin(program + QStringLiteral("-menu-") + actionName(top));
            window->activateWindow();
            window->menuBar()->setActiveAction(top);
            settle();
            shoot();
            menu->hide();
            window->menuBar()->setActiveAction(nullptr);
            settle(100);
        }
        for (QAction* top : tops) {
            if (before)
                before();
            if (usableMenu(top))
                walkMenu(top->menu(), program + QLatin1Char('-') + actionName(top), window);
        }
    }

    // Every button of the window but the ones that end it.
    void pressButtons(QWidget* window, const QString& program)
    {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !button->isEnabled() || passedOver(button->text()))
                continue;
            step(program + QStringLiteral("-button-") + namePart(button->text()), [button] { button->click(); },
                 window);
        }
    }

    // A companion's window, its menus and its buttons; its boxes belong to it.
    void companion(QMainWindow& window, zentrel::platform::QtDialogs& dialogs, const QString& program)
    {
        dialogs.setParent(&window);
        window.show();
        step(program + QStringLiteral("-Main"), [] {}, nullptr);
        walkMenuBar(&window, program);
        pressButtons(&window, program);
        window.hide();
    }

private:
    // A menu's or item's part of a file name: its text, or its object name
    // where the text is only signs ("[ , ]").
    static QString actionName(const QAction* action)
    {
        const QString part = namePart(action->text());
        if (!part.isEmpty())
            return part;
        return namePart(action->menu() ? action->menu()->objectName() : action->objectName());
    }

    static bool usableMenu(const QAction* top) { return top->menu() && top->isVisible() && top->isEnabled(); }

    static QWidgetList visibleWindows()
    {
        QWidgetList list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w) && !(w->windowType() == Qt::ToolTip))
                list << w;
        return list;
    }

    void closeModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (busy_ || !modal)
            return;
        busy_ = true;
        // A step that keeps opening boxes is cut short after a few.
        if (count_ < 8 && !quiet_)
            shoot();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (QByteArray(dialog->metaObject()->className()).contains("Preview"))
                dialog->accept();
            else
                dialog->reject();
        } else {
            modal->close();
        }
        busy_ = false;
    }

    QString folder_;
    QString current_ = QStringLiteral("start");
    int count_ = 0;
    bool busy_ = false;
    bool quiet_ = false;
    QTimer watch_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zentrel_window_gallery OUTDIR [--demo FOLDER]\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    fs::path demo = fs::path(ZENTREL_SOURCE_DIR) / "demo";
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--demo") == 0)
            demo = argv[i + 1];
    QDir().mkpath(out);

    const fs::path folder = zentrel::test::workInDemoCopy("zentrel-gallery", demo);
    if (folder.empty())
        return 1;

    // Qt's own file and print boxes, so that they are the ones grabbed.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "zentrellog");
    Gallery gallery(out);

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::SystemClock clock;
    zentrel::platform::QtUserStore store;
    // No editor starts: the logger shows the files it wrote in its own
    // viewer, as on a machine without one.
    zentrel::test::RecordingLauncher launcher;
    launcher.editorStarts = false;

    {
        zentrel::app::LoggerApp app{folder, dialogs, clock, store};
        zentrel::core::CoreSession& session = app.core();
        session.setLauncher(&launcher);
        std::unique_ptr<zentrel::MainForm> form;
        zentrel::core::SetupWindow setup(session);
        dialogs.setParent(&setup);
        setup.onContinue = [&] {
            form = std::make_unique<zentrel::MainForm>(app);
            dialogs.setParent(form.get());
            form->show();
        };
        setup.show();
        gallery.step(QStringLiteral("logger-Setup"), [] {}, nullptr);
        if (auto* offset = setup.findChild<zentrel::platform::ClickableLabel*>(QStringLiteral("lblSetOffset")))
            gallery.step(QStringLiteral("logger-Setup-UTC_offset"), [offset] { offset->onClick(); }, &setup);
        gallery.begin(QStringLiteral("logger-Setup-Continue"));
        setup.findChild<QPushButton*>(QStringLiteral("continueButton"))->click();
        settle();
        if (!form) {
            std::fprintf(stderr, "the set-up window did not open the main window\n");
            return 1;
        }
        // Loading a log asks about the last grid: its box too.
        gallery.step(QStringLiteral("logger-Load_log"), [&] { form->loggingPanel()->loadLogFile("january.rlg"); },
                     form.get(), false);
        // The same station twice, so that the dupes menu is there too.
        const zentrel::core::QsoEntry dupe{"50", "PH", "01/18/25", "2000", "N2SLN", "", "FN12"};
        session.saveQso(dupe, true);
        settle();
        // A pop-up list over the log goes with Escape in the call field.
        auto* call = form->findChild<QLineEdit*>(QStringLiteral("CallSign"));
        gallery.tidy = [&] {
            auto* popup = form->findChild<QWidget*>(QStringLiteral("popupList"));
            if (popup && popup->isVisible())
                QTest::keyClick(call, Qt::Key_Escape);
        };
        // The printer switched on, so that the printer's menu can be used.
        if (auto* printer = form->findChild<QCheckBox*>(QStringLiteral("PrinterSw")))
            printer->setChecked(true);
        // CW and the voice keyer on, so that their set-up items can be
        // chosen; printouts previewed, so the preview is looked at too.
        for (const char* name : {"cwSwitch", "dvkSwitch"})
            if (auto* box = form->findChild<QCheckBox*>(QLatin1String(name)); box && !box->isChecked())
                gallery.quietly([box] { box->click(); });
        for (QAction* action : form->findChildren<QAction*>())
            if (action->text().startsWith(QLatin1String("Preview")) && action->isCheckable())
                action->setChecked(true);
        gallery.step(QStringLiteral("logger-Main"), [] {}, form.get());
        // A new contest or file empties the log: each menu starts on the
        // January log again.
        gallery.walkMenuBar(form.get(), QStringLiteral("logger"),
                            [&] { gallery.quietly([&] { form->loggingPanel()->loadLogFile("january.rlg"); }); });
        gallery.quietly([&] { form->loggingPanel()->loadLogFile("january.rlg"); });

        // The call field's commands that open windows and pop-ups, typed.
        static const char* const commands[] = {"G",  "C",  "D",  "ED", "GW", "BC", "NG", "MO", "B",
                                               "TO", "GP", "SL", "MF", "SF", "SS", "MV", "DL"};
        for (const char* command : commands) {
            gallery.step(QStringLiteral("logger-typed-") + QLatin1String(command),
                         [&] {
                             form->activateWindow();
                             call->setFocus();
                             QTest::keyClicks(call, QLatin1String(command));
                             QTest::keyClick(call, Qt::Key_Return);
                         },
                         form.get());
            call->clear();
        }
        // A station already in the log: its earlier contacts under the
        // entry line.
        gallery.step(QStringLiteral("logger-typed-call_in_log"),
                     [&] {
                         call->setFocus();
                         QTest::keyClicks(call, QStringLiteral("N2SLN "));
                     },
                     form.get());
        gallery.tidy = nullptr;
        form.reset();
    }

    // The companions, each on the same folder.
    {
        zentrel::gravlin::GravlinSession session(folder, dialogs);
        session.startUp();
        zentrel::gravlin::GravlinWindow window(session, folder, dialogs, store);
        gallery.companion(window, dialogs, QStringLiteral("gravlin"));
    }
    {
        zentrel::tarnwick::TarnwickWindow window(folder, dialogs, launcher);
        gallery.companion(window, dialogs, QStringLiteral("tarnwick"));
    }
    {
        zentrel::horalix::HourShiftWindow window(folder, dialogs, store);
        gallery.companion(window, dialogs, QStringLiteral("horalix"));
    }
    {
        zentrel::ifdial::IfdialSession session(folder, dialogs, clock);
        if (session.startUp() == zentrel::ifdial::IfdialSession::Start::Ready) {
            zentrel::ifdial::IfdialWindow window(session, dialogs);
            gallery.companion(window, dialogs, QStringLiteral("ifdial"));
        }
    }
    dialogs.setParent(nullptr);
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(folder, ec);
    return 0;
}
