/*
 * Builds the road strip under the entry line and the Road menu, and shows there what the road
 * session knows. The session's changed signal leads to paint, which reads the whole state afresh,
 * while alerted leads to showBanner. Clicks and menu entries go the other way, into the session or
 * the options, and what they alter comes back through signals. The banner text is kept by the
 * watch, so the timer clears it there and paint merely hides the label. The work-again and plan
 * windows are created once, hidden, and shown again when wanted.
 */
#include "logger/road/road_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/grid/earth.h"
#include "logger/maps/map_view_content.h"
#include "logger/road/route_plan_window.h"
#include "logger/road/work_again_window.h"
#include "platform/text_codec.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace zentrel::road {

namespace {

// How long a banner stands unless dismissed.
constexpr int BannerMilliseconds = 20000;

// From an hour up the seconds are dropped and the unit is added: 125 gives "2:05", 3725 gives
// "1:02 h".
QString minutesSeconds(long seconds)
{
    return seconds >= 3600 ? QStringLiteral("%1:%2 h").arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
                           : QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Session, road and logging panel are kept by reference or bare pointer and not deleted here, so
// they must outlive this object's use of them. The strip and its labels belong to the logging
// panel.
RoadPanel::RoadPanel(core::CoreSession& session, RoadSession& road, core::LoggingPanel& panel, QObject* parent)
    : QObject(parent), session_(session), panel_(panel), road_(&road)
{
    auto* strip = new QWidget(&panel);
    strip->setObjectName(QStringLiteral("RoadStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Grid ahead"), strip));
    ahead_ = new QLabel(strip);
    ahead_->setObjectName(QStringLiteral("roadAhead"));
    // Wide enough for a long reading, so the button and labels to the right hold still while the
    // digits change.
    ahead_->setMinimumWidth(ahead_->fontMetrics().horizontalAdvance(QStringLiteral("FN21  999.9 km  99:59 h ")));
    ahead_->setToolTip(QStringLiteral("The grid the rover enters next on its present course, the distance to the line and the time at the present speed"));
    row->addWidget(ahead_);
    notYet_ = new QPushButton(QStringLiteral("Not yet"), strip);
    notYet_->setObjectName(QStringLiteral("notYetButton"));
    // A click must not take the keyboard from the entry field the operator is typing in.
    notYet_->setFocusPolicy(Qt::NoFocus);
    notYet_->setToolTip(QStringLiteral("Keep the own grid while the road runs along a line (Pause or Ctrl+Shift+N); again to let go"));
    connect(notYet_, &QPushButton::clicked, this, [this] { road_->notYet(); });
    row->addWidget(notYet_);
    row->addSpacing(12);
    plan_ = new QLabel(strip);
    plan_->setObjectName(QStringLiteral("routePlanStatus"));
    row->addWidget(plan_);
    row->addSpacing(12);
    banner_ = new QLabel(strip);
    banner_->setObjectName(QStringLiteral("roadBanner"));
    banner_->setStyleSheet(QStringLiteral("background: #ffd84d; color: black; font-weight: bold; padding: 1px 8px"));
    banner_->hide();
    row->addWidget(banner_);
    row->addStretch(1);
    panel.addUnderEntryLine(strip);

    bannerTimer_ = new QTimer(this);
    bannerTimer_->setSingleShot(true);
    // Clearing the text in the watch makes it emit changed, the session passes that on, and paint
    // then hides the label.
    connect(bannerTimer_, &QTimer::timeout, this, [this] { road_->watch().dismissBanner(); });
    // The schedule moves with the clock even while the rover stands.
    planTimer_ = new QTimer(this);
    // Most ticks repaint nothing, as refreshPlanStatus emits changed only when the text or the
    // next grid differs.
    planTimer_->setInterval(30000);
    connect(planTimer_, &QTimer::timeout, road_, &RoadSession::refreshPlanStatus);
    planTimer_->start();

    workAgain_ = new WorkAgainWindow(*road_, session_.options().distanceKm(), &panel);
    // The list also comes up by itself when the square changes, and must not pull the keyboard
    // away then; showWorkAgain activates it explicitly.
    workAgain_->setAttribute(Qt::WA_ShowWithoutActivating);
    workAgain_->hide();
    connect(workAgain_, &WorkAgainWindow::picked, this, [this](const QString& call, const QString& grid) {
        // The fields are found by object name and may be null; the entry is filled in even so.
        auto* callField = panel_.findChild<QLineEdit*>(QStringLiteral("CallSign"));
        auto* gridField = panel_.findChild<QLineEdit*>(QStringLiteral("Exchange"));
        core::EntryLine& entry = panel_.entry();
        if (callField)
            callField->setText(call);
        // The entry takes the call as code page bytes, apart from the widget's text, and needs it
        // before callKey works on it.
        entry.setField(core::EntryField::Call, platform::toCodePage(call));
        entry.callKey();
        // The lookups of the call may have given a grid; else the one
        // it was worked in.
        if (gridField && gridField->text().isEmpty() && grid.size() >= 4 && grid != QLatin1String("VAR")) {
            // Reached only while the field is empty, so a grid already there is not overwritten.
            gridField->setText(grid);
            entry.setField(core::EntryField::Grid, platform::toCodePage(grid));
        }
        // The pick was made in the list's window; this brings the operator back to the main one.
        panel_.window()->activateWindow();
    });
    // The window has to be told of a new unit, whereas paint asks the options each time.
    connect(&session_, &core::CoreSession::distanceUnitChanged, this,
            [this] { workAgain_->setKilometres(session_.options().distanceKm()); });
    planWindow_ = new RoutePlanWindow(*road_, &panel);
    planWindow_->hide();

    connect(road_, &RoadSession::changed, this, &RoadPanel::paint);
    connect(road_, &RoadSession::alerted, this, &RoadPanel::showBanner);
    // Refreshed before it is shown, so it comes up with the stations of the new square.
    connect(road_, &RoadSession::workAgainWanted, this, [this] {
        workAgain_->refresh();
        workAgain_->show();
        workAgain_->raise();
    });
    // The road session was filled before these connections existed, so the first painting cannot
    // wait for a signal.
    paint();
}

RoadPanel::~RoadPanel() = default;

void RoadPanel::setSoundOutput(platform::SoundOutput* sound, std::function<bool()> busy)
{
    road_->setSoundOutput(sound, std::move(busy));
}

// Hides the banner but does not show it: showing depends on the option and is left to showBanner.
// The watch stores the text before it emits alerted, so a paint that follows an alert finds it and
// leaves the label up.
void RoadPanel::paint()
{
    const RoadWatch& watch = road_->watch();
    if (const auto& ahead = watch.ahead()) {
        const bool km = session_.options().distanceKm();
        // The watch keeps kilometres throughout; miles exist only in the label.
        const double distance = km ? ahead->km : ahead->km * grid::MilesPerKm;
        ahead_->setText(QStringLiteral("%1  %2 %3  %4")
                            .arg(QString::fromStdString(ahead->next))
                            .arg(distance, 0, 'f', 1)
                            .arg(km ? QStringLiteral("km") : QStringLiteral("mi"), minutesSeconds(ahead->seconds)));
    } else {
        ahead_->setText(QStringLiteral("-"));
    }
    // The button shows the state as well: while a square is held it names it in red, and the next
    // click lets go.
    notYet_->setText(watch.holding() ? QStringLiteral("Holding %1").arg(QString::fromStdString(watch.heldSquare()))
                                     : QStringLiteral("Not yet"));
    notYet_->setStyleSheet(watch.holding() ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    plan_->setText(QString::fromStdString(road_->planStatus().text));
    plan_->setVisible(!road_->planStatus().text.empty());
    if (watch.banner().empty())
        banner_->hide();
}

// Appends to what the content already holds. The planned grids go in even without a GPS fix; the
// rover and the line ahead need one.
void RoadPanel::addToMap(maps::MapViewContent& content) const
{
    for (const PlannedGrid& planned : road_->plan().grids)
        content.planned.push_back(planned.grid);
    const RoadWatch& watch = road_->watch();
    const auto& fix = watch.lastFix();
    if (!fix)
        return;
    maps::RoadOnMap road;
    road.latitude = fix->latitude;
    road.longitude = fix->longitude;
    road.course = fix->courseDegrees;
    // The line ahead is where the two squares meet: an edge, or a corner.
    if (const auto& ahead = watch.ahead()) {
        const auto here = maps::squareCorner(ahead->grid), next = maps::squareCorner(ahead->next);
        if (here && next) {
            // The corners are the south-west ones of squares 2 degrees wide and 1 high, and the
            // overlap of both is the line. FN20 (west -76, south 40) and FN21 (-76, 41) give
            // longitude -76 to -74 at latitude 41. FN20 and FN31 (-74, 41) give the single point
            // -74, 41. Squares that do not touch come out with west above east or south above
            // north and draw nothing.
            const double west = std::max(here->west, next->west), east = std::min(here->west, next->west) + 2.0;
            const double south = std::max(here->south, next->south), north = std::min(here->south, next->south) + 1.0;
            if (west <= east && south <= north)
                road.lineAhead = {{west, south}, {east, north}};
        }
    }
    content.road = road;
}

void RoadPanel::showBanner(const QString& text)
{
    if (!session_.options().gridLineAlertBanner())
        return;
    banner_->setText(text);
    banner_->show();
    // Starting a running timer begins the time anew, so a second alert after 15 seconds still
    // stands its full 20.
    bannerTimer_->start(BannerMilliseconds);
}

// Asked for by the operator, so unlike the automatic showing it takes the focus: the list gets it
// if found by name, else the window keeps it.
void RoadPanel::showWorkAgain()
{
    workAgain_->refresh();
    workAgain_->show();
    workAgain_->raise();
    workAgain_->activateWindow();
    workAgain_->setFocus();
    if (auto* list = workAgain_->findChild<QWidget*>(QStringLiteral("workAgainList")))
        list->setFocus();
}

void RoadPanel::showPlanWindow()
{
    // The window is kept between uses, not made anew, hence the reload before each showing.
    planWindow_->reload();
    planWindow_->show();
    planWindow_->raise();
    planWindow_->activateWindow();
}

// Cancelling leaves the setting alone. A number outside the range and text that is no number end
// at the same message.
void RoadPanel::askLeadSeconds()
{
    const auto answer = session_.dialogs().input("Seconds before a grid line the alert comes (5 to 600):",
                                                 " Grid line alert",
                                                 std::to_string(session_.options().gridLineAlertSeconds()));
    if (!answer)
        return;
    try {
        // Throws on text without a leading number and on overflow; what follows the digits is
        // ignored, so "45s" counts as 45.
        const int seconds = std::stoi(*answer);
        if (seconds >= 5 && seconds <= 600) {
            session_.options().setGridLineAlertSeconds(seconds);
            return;
        }
    } catch (const std::exception&) {
    }
    session_.dialogs().message("Give a number of seconds from 5 to 600.", " Grid line alert",
                               platform::Icon::Information);
}

// The two check actions stay null until this has run; the handler that touches them is connected
// only at its end.
void RoadPanel::addRoadMenu(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(QStringLiteral("Roa&d"));
    menu->setObjectName(QStringLiteral("mRoad"));
    QAction* notYet = menu->addAction(QStringLiteral("Not yet: keep the own grid"));
    notYet->setObjectName(QStringLiteral("mNotYet"));
    notYet->setShortcuts({QKeySequence(Qt::Key_Pause), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)});
    // Works from the work-again and plan windows too, not just from the one with the menu.
    notYet->setShortcutContext(Qt::ApplicationShortcut);
    connect(notYet, &QAction::triggered, this, [this] { road_->notYet(); });
    QAction* again = menu->addAction(QStringLiteral("Work again from this grid"));
    again->setObjectName(QStringLiteral("mWorkAgain"));
    again->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    again->setShortcutContext(Qt::ApplicationShortcut);
    connect(again, &QAction::triggered, this, &RoadPanel::showWorkAgain);
    QAction* plan = menu->addAction(QStringLiteral("Route plan..."));
    plan->setObjectName(QStringLiteral("mRoutePlan"));
    connect(plan, &QAction::triggered, this, &RoadPanel::showPlanWindow);
    menu->addSeparator();
    soundAction_ = menu->addAction(QStringLiteral("Grid line alert: sound"));
    soundAction_->setObjectName(QStringLiteral("mAlertSound"));
    soundAction_->setCheckable(true);
    // Set before toggled is connected, so the starting state is not written back to the options.
    soundAction_->setChecked(session_.options().gridLineAlertSound());
    connect(soundAction_, &QAction::toggled, this, [this](bool on) { session_.options().setGridLineAlertSound(on); });
    bannerAction_ = menu->addAction(QStringLiteral("Grid line alert: banner"));
    bannerAction_->setObjectName(QStringLiteral("mAlertBanner"));
    bannerAction_->setCheckable(true);
    bannerAction_->setChecked(session_.options().gridLineAlertBanner());
    connect(bannerAction_, &QAction::toggled, this, [this](bool on) { session_.options().setGridLineAlertBanner(on); });
    QAction* lead = menu->addAction(QStringLiteral("Grid line alert: time before the line..."));
    lead->setObjectName(QStringLiteral("mAlertTime"));
    connect(lead, &QAction::triggered, this, &RoadPanel::askLeadSeconds);
    // Loading options can change both settings behind the menu. A tick that already matches emits
    // no toggled; one that differs writes back the value just read, so this does not go round in
    // circles.
    connect(&session_.options(), &core::LoggerOptions::loaded, this, [this] {
        soundAction_->setChecked(session_.options().gridLineAlertSound());
        bannerAction_->setChecked(session_.options().gridLineAlertBanner());
    });
}

} // namespace zentrel::road
