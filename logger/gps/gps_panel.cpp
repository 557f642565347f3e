#include "logger/gps/gps_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/grid/grid_panel.h"
#include "logger/grid/grid_texts.h"
#include "logger/gps/gps_source_choice.h"
#include "logger/gps/gps_texts.h"
#include "logger/gps/gps_window.h"
#include "logger/gps/track_window.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

namespace zentrel::gps {

using platform::fromCodePage;

GpsPanel::GpsPanel(core::CoreSession& session, GpsSession& gps, core::LoggingPanel& panel,
                   grid::GridPanel& gridPanel, QObject* parent)
    : QObject(parent),
      session_(session),
      panel_(panel),
      gridPanel_(gridPanel),
      gps_(&gps)
{
    auto* strip = new QWidget(&panel);
    strip->setObjectName(QStringLiteral("GpsLabels"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    onOff_ = new platform::ClickableLabel(strip);
    onOff_->setObjectName(QStringLiteral("gpsSwitch"));
    onOff_->setToolTip(QStringLiteral("Click to switch the GPS on or off"));
    onOff_->onClick = [this] { gps_->receiver().toggle(); };
    setup_ = new platform::ClickableLabel(QStringLiteral("GPS Setup"), strip);
    setup_->setObjectName(QStringLiteral("gpsSetup"));
    setup_->setToolTip(QStringLiteral("Choose the GPS source and port, then switch the GPS on"));
    // Set up first, then connect: the window opens with the GPS off too.
    setup_->onClick = [this] { showGpsWindow(); };
    indicator_ = new QLabel(QStringLiteral("\u25cf"), strip);
    indicator_->setObjectName(QStringLiteral("gpsDataIndicator"));
    latitude_ = new QLabel(strip);
    latitude_->setObjectName(QStringLiteral("latitude"));
    longitude_ = new platform::ClickableLabel(strip);
    longitude_->setObjectName(QStringLiteral("longitude"));
    longitude_->onClick = [this] {
        gps_->regridFromPosition();
        gridPanel_.refresh();
    };
    row->addWidget(onOff_);
    row->addWidget(setup_);
    row->addWidget(indicator_);
    row->addSpacing(12);
    // Each value keeps the room of its widest reading, and a gap parts it
    // from the next caption, so the pair reads as two at a glance.
    const int valueWidth = latitude_->fontMetrics().horizontalAdvance(QStringLiteral("-000.0000")) + 6;
    latitude_->setMinimumWidth(valueWidth);
    longitude_->setMinimumWidth(valueWidth);
    row->addWidget(new QLabel(QStringLiteral("Latitude N"), strip));
    row->addWidget(latitude_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Longitude W"), strip));
    row->addWidget(longitude_);
    row->addStretch(1);
    panel.addUnderEntryLine(strip);

    window_ = new GpsWindow(gps_->receiver(), gps_->sourceChoice(), &panel);
    window_->hide();
    trackWindow_ = new TrackWindow(gps_->tracking(), &panel);
    trackWindow_->hide();

    connect(&gps_->receiver(), &GpsReceiver::changed, this, &GpsPanel::paint);
    connect(&gps_->receiver(), &GpsReceiver::windowShown, this, [this] {
        window_->show();
        window_->raise();
        window_->activateWindow();
    });
    const auto gauge = [this](grid::GaugeRequest request) {
        if (request == grid::GaugeRequest::On)
            gps_->receiver().enableGauge();
        else
            gps_->receiver().disableGauge();
    };
    connect(&gridPanel_, &grid::GridPanel::gaugeRequested, this, gauge);
    // "MO" in the call field is the rotor-offset box typed.
    connect(&panel_.entry(), &core::EntryLine::gaugeRequested, this, gauge);
    connect(&gridPanel_, &grid::GridPanel::refreshed, this, &GpsPanel::paintOptionsCaption);
    connect(&gps_->receiver(), &GpsReceiver::gpsSwitched, this, [this](bool on) {
        gridPanel_.setGpsOn(on);
        // The log file list gives the GPS labels room while GPS is on.
        panel_.setFileListHeightPoints(on ? 43.5 : 75.0);
        // With tracking chosen, the tracking window comes up with the GPS.
        if (on && gps_->tracking().labels().enabled)
            trackWindow_->show();
    });
    connect(&gps_->tracking(), &TrackRecorder::changed, this, &GpsPanel::paint);
    paint();
}

GpsPanel::~GpsPanel() = default;

void GpsPanel::addToOptionsMenu(QMenu* options)
{
    optionsMenu_ = options;
    optionsTitle_ = options->title();
    trackMenu_ = options->addAction(QStringLiteral("Tracking data"), this, &GpsPanel::showTrackWindow);
    trackMenu_->setObjectName(QStringLiteral("trackingMenu"));
    paint();
}

void GpsPanel::addGpsMenu(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(QStringLiteral("G&PS"));
    menu->setObjectName(QStringLiteral("gpsMenu"));
    QAction* onOff = menu->addAction(QStringLiteral("GPS on/off"), this, [this] { gps_->receiver().toggle(); });
    onOff->setObjectName(QStringLiteral("gpsOnOffMenu"));
    setupMenu_ = menu->addAction(QStringLiteral("GPS Setup"), this, &GpsPanel::showGpsWindow);
    setupMenu_->setObjectName(QStringLiteral("gpsSetupMenu"));
    paint();
}

void GpsPanel::showGpsWindow()
{
    gps_->receiver().openWindow();
}

void GpsPanel::showTrackWindow()
{
    trackWindow_->show();
    trackWindow_->raise();
}

void GpsPanel::paint()
{
    const GpsReceiver& gps = gps_->receiver();
    const GpsMainTexts t = gpsMainTexts(gps);
    onOff_->setText(fromCodePage(t.caption));
    platform::setTextColour(onOff_, gps.isOn() ? Qt::red : Qt::black);
    // The data indicator shows while GPS is on.
    indicator_->setVisible(gps.isOn());
    platform::setTextColour(indicator_, gps.readings().active ? Qt::red : QColor(0xC0, 0xC0, 0xC0));
    latitude_->setText(fromCodePage(t.latitude));
    longitude_->setText(fromCodePage(t.longitude));
    latitude_->setEnabled(gps.gaugeEnabled());
    longitude_->setEnabled(gps.gaugeEnabled());
    if (trackMenu_)
        trackMenu_->setEnabled(gps.isOn());
    gridPanel_.setGauge(gps.gaugeShown(), gps.gaugeEnabled());
    gridPanel_.refresh();
}

void GpsPanel::paintOptionsCaption()
{
    if (!optionsMenu_)
        return;
    // The menu's title carries the status marks: "MO" for the manual rotor
    // offset, "TO" and the interval while tracking is written.
    const std::string status =
        grid::optionsMark(session_.geometry()).substr(0, 2) + gps_->tracking().optionsTail();
    const bool blank = status.find_first_not_of(' ') == std::string::npos;
    optionsMenu_->setTitle(blank ? optionsTitle_ : optionsTitle_ + QStringLiteral("  ") + fromCodePage(status));
}

} // namespace zentrel::gps
