#include "logger/geo/gps_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/geo/geo_panel.h"
#include "logger/geo/gps_source_choice.h"
#include "logger/geo/gps_window.h"
#include "logger/geo/track_window.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

namespace zentrel::geo {

namespace {

using platform::fromCodePage;

// The logger as the GPS sees it: settings and the own grid through the
// session's operations.
class SessionGpsHost final : public GpsHost {
public:
    SessionGpsHost(core::CoreSession& session, core::LoggingPanel& panel) : session_(session), panel_(panel) {}
    std::string setting(int key) const override { return session_.options().word(key); }
    void store(int key, std::string value) override { session_.options().setWord(key, std::move(value)); }
    std::string ownGrid() const override { return session_.ownGrid(); }
    void moveOwnGrid(const std::string& grid) override { session_.setOwnGrid(grid, true); }
    void restoreStationGrid() override
    {
        session_.setOwnGrid(session_.station().field(formats::StationGrid), false);
    }
    std::string workedGrid() const override { return panel_.entry().fields().grid; }

private:
    core::CoreSession& session_;
    core::LoggingPanel& panel_;
};

} // namespace

GpsPanel::GpsPanel(core::CoreSession& session, core::LoggingPanel& panel, GeoPanel& geoPanel,
                   std::unique_ptr<GpsSource> source, std::unique_ptr<platform::ClockSetter> clockSetter,
                   QObject* parent)
    : QObject(parent),
      session_(session),
      panel_(panel),
      geoPanel_(geoPanel),
      host_(std::make_unique<SessionGpsHost>(session, panel)),
      clockSetter_(clockSetter ? std::move(clockSetter) : std::make_unique<platform::SystemClockSetter>())
{
    // The serial side is the tests' scripted line when they give one.
    auto gpsd = std::make_unique<GpsdSource>();
    GpsdSource& gpsdSide = *gpsd;
    source_ = std::make_unique<SelectableGpsSource>(source ? std::move(source) : std::make_unique<SerialGpsSource>(),
                                                    std::move(gpsd));
    sourceChoice_ = std::make_unique<GpsSourceChoice>(*source_, gpsdSide, session_.userStore());
    sourceChoice_->restore();
    receiver_ = std::make_unique<GpsReceiver>(*host_, session_.geometry(), *source_, session_.dialogs(),
                                              session_.clock(), *clockSetter_);
    TrackLinks links;
    links.logFile = [this] {
        const auto& log = session_.log();
        return log.logFileName().empty() ? std::filesystem::path() : log.logFilePath();
    };
    track_ = std::make_unique<TrackRecorder>(*receiver_, *host_, session_.clock(), std::move(links));

    auto* strip = new QWidget(&panel);
    strip->setObjectName(QStringLiteral("GpsLabels"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    onOff_ = new platform::ClickableLabel(strip);
    onOff_->setObjectName(QStringLiteral("Label8"));
    onOff_->setToolTip(QStringLiteral("Click to switch the GPS on or off"));
    onOff_->onClick = [this] { receiver_->toggle(); };
    setup_ = new platform::ClickableLabel(QStringLiteral("GPS Setup"), strip);
    setup_->setObjectName(QStringLiteral("Label25"));
    setup_->onClick = [this] {
        if (receiver_->GpsOn())
            showGpsWindow();
    };
    indicator_ = new QLabel(QStringLiteral("\u25cf"), strip);
    indicator_->setObjectName(QStringLiteral("ComActive"));
    latitude_ = new QLabel(strip);
    latitude_->setObjectName(QStringLiteral("Label36"));
    longitude_ = new platform::ClickableLabel(strip);
    longitude_->setObjectName(QStringLiteral("Label37"));
    longitude_->onClick = [this] {
        receiver_->regrid();
        const std::string worked = panel_.entry().fields().grid;
        if (worked.size() > 3)
            session_.geometry().CalcHeading(worked);
        geoPanel_.refresh();
    };
    row->addWidget(onOff_);
    row->addWidget(setup_);
    row->addWidget(indicator_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Latitude N"), strip));
    row->addWidget(latitude_);
    row->addWidget(new QLabel(QStringLiteral("Longitude W"), strip));
    row->addWidget(longitude_);
    row->addStretch(1);
    panel.addUnderEntryLine(strip);

    window_ = new GpsWindow(*receiver_, *sourceChoice_, &panel);
    window_->hide();
    trackWindow_ = new TrackWindow(*track_, &panel);
    trackWindow_->hide();

    connect(receiver_.get(), &GpsReceiver::changed, this, &GpsPanel::paint);
    connect(receiver_.get(), &GpsReceiver::windowShown, this, [this] {
        window_->show();
        window_->raise();
    });
    connect(&geoPanel_, &GeoPanel::gaugeRequested, this, [this](GaugeRequest request) {
        if (request == GaugeRequest::On)
            receiver_->GaugeOn();
        else
            receiver_->GaugeOff();
    });
    connect(&geoPanel_, &GeoPanel::refreshed, this, &GpsPanel::paintOptionsCaption);
    connect(receiver_.get(), &GpsReceiver::gpsSwitched, this, [this](bool on) {
        geoPanel_.setGpsOn(on);
        // The log file list gives the GPS labels room while GPS is on.
        panel_.setFileListHeightPoints(on ? 43.5 : 75.0);
        // With tracking chosen, the tracking window comes up with the GPS.
        if (on && track_->labels().enabled)
            trackWindow_->show();
    });
    connect(track_.get(), &TrackRecorder::changed, this, &GpsPanel::paint);
    // Every change of the own grid is a tracking record while tracking.
    connect(&session_, &core::CoreSession::ownGridChanged, this, [this](const QString& grid) {
        if (grid.toStdString() == lastGrid_)
            return;
        lastGrid_ = grid.toStdString();
        track_->gridChanged();
    });

    auto& commands = panel.entry().commands();
    commands.registerHandler(core::CallCommand::Gps, [this](core::CommandInvocation&) { receiver_->toggle(); });
    commands.registerHandler(core::CallCommand::Tracking, [this](core::CommandInvocation&) { toggleTracking(); });
    paint();
}

GpsPanel::~GpsPanel() = default;

void GpsPanel::start()
{
    lastGrid_ = session_.ownGrid();
    receiver_->start();
    track_->start();
    paint();
}

void GpsPanel::toggleTracking()
{
    if (track_->labels().enabled)
        track_->setEnabled(false);
    else if (receiver_->GpsOn())
        track_->setEnabled(true);
    // Switching off leaves the chain to the next re-arming; the record
    // writer checks the switch, so nothing more is written.
    track_->TimerSetUp();
}

void GpsPanel::addToOptionsMenu(QMenu* options)
{
    optionsMenu_ = options;
    optionsTitle_ = options->title();
    trackMenu_ = options->addAction(QStringLiteral("Tracking data"), this, &GpsPanel::showTrackWindow);
    trackMenu_->setObjectName(QStringLiteral("mTrack"));
    paint();
}

void GpsPanel::addGpsMenu(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(QStringLiteral("G&PS"));
    menu->setObjectName(QStringLiteral("mGps"));
    QAction* onOff = menu->addAction(QStringLiteral("GPS on/off"), this, [this] { receiver_->toggle(); });
    onOff->setObjectName(QStringLiteral("mGpsOnOff"));
    setupMenu_ = menu->addAction(QStringLiteral("GPS Setup"), this, &GpsPanel::showGpsWindow);
    setupMenu_->setObjectName(QStringLiteral("mGpsSetup"));
    paint();
}

void GpsPanel::showGpsWindow()
{
    receiver_->openWindow();
}

void GpsPanel::showTrackWindow()
{
    trackWindow_->show();
    trackWindow_->raise();
}

void GpsPanel::paint()
{
    const GpsMainLabels& m = receiver_->main();
    onOff_->setText(fromCodePage(m.caption));
    platform::setTextColour(onOff_, receiver_->GpsOn() ? Qt::red : Qt::black);
    setup_->setEnabled(m.setupEnabled);
    indicator_->setVisible(m.indicatorVisible);
    platform::setTextColour(indicator_, receiver_->window().active ? Qt::red : QColor(0xC0, 0xC0, 0xC0));
    latitude_->setText(fromCodePage(m.latitude));
    longitude_->setText(fromCodePage(m.longitude));
    latitude_->setEnabled(m.gaugeEnabled);
    longitude_->setEnabled(m.gaugeEnabled);
    if (trackMenu_)
        trackMenu_->setEnabled(receiver_->GpsOn());
    if (setupMenu_)
        setupMenu_->setEnabled(m.setupEnabled);
    geoPanel_.setGauge(m.gaugeShown, m.gaugeEnabled);
    geoPanel_.refresh();
}

void GpsPanel::paintOptionsCaption()
{
    if (!optionsMenu_)
        return;
    // The menu's title carries the status marks: "MO" for the manual rotor
    // offset, "TO" and the interval while tracking is written.
    const std::string status =
        session_.geometry().directionControls().optionsMark.substr(0, 2) + track_->optionsTail();
    const bool blank = status.find_first_not_of(' ') == std::string::npos;
    optionsMenu_->setTitle(blank ? optionsTitle_ : optionsTitle_ + QStringLiteral("  ") + fromCodePage(status));
}

} // namespace zentrel::geo
