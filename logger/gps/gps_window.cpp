#include "logger/gps/gps_window.h"

#include "logger/core/logger_options.h"
#include "logger/core/serial_port_users.h"
#include "logger/gps/gps_receiver.h"
#include "logger/gps/gps_source_choice.h"
#include "logger/gps/gps_texts.h"
#include "platform/com_ports.h"
#include "platform/text_codec.h"
#include "platform/timers.h"
#include "platform/widget_style.h"
#include "platform/keyboard_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace zentrel::gps {

namespace {

using platform::fromCodePage;

QLabel* named(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

GpsWindow::GpsWindow(GpsReceiver& gps, GpsSourceChoice& sourceChoice, QWidget* parent)
    : QWidget(parent, Qt::Tool), gps_(gps), sourceChoice_(sourceChoice)
{
    setObjectName(QStringLiteral("gpsWindow"));
    setWindowTitle(QStringLiteral(" GPS Data"));

    read_ = new QCheckBox(QStringLiteral("GPS Data / 2sec"), this);
    read_->setObjectName(QStringLiteral("readingSwitch"));
    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("portChoice"));
    port_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fillPortList();
    sourceKind_ = new QComboBox(this);
    sourceKind_->setObjectName(QStringLiteral("GpsSourceKind"));
    sourceKind_->addItem(QStringLiteral("Serial port"));
    sourceKind_->addItem(QStringLiteral("gpsd"));
    gpsdAddress_ = new QLineEdit(this);
    gpsdAddress_->setObjectName(QStringLiteral("GpsdAddress"));
    gpsdAddress_->setToolTip(QStringLiteral("gpsd host:port, Enter to use it"));
    gpsdAddress_->setMinimumWidth(gpsdAddress_->fontMetrics().horizontalAdvance(QStringLiteral("gps.example.net:29470")));
    useGpsd_ = new QPushButton(QStringLiteral("&Use gpsd"), this);
    useGpsd_->setObjectName(QStringLiteral("useGpsdButton"));
    onOff_ = new QPushButton(this);
    onOff_->setObjectName(QStringLiteral("gpsOnOffButton"));
    localTime_ = named(this, "localTime");
    interface_ = named(this, "interfaceText");
    // The sentences one under the other, each on its own line, in a box
    // of its own: a long read scrolls instead of running over the values.
    raw_ = new QPlainTextEdit(this);
    raw_->setObjectName(QStringLiteral("rawData"));
    raw_->setReadOnly(true);
    raw_->setFocusPolicy(Qt::NoFocus);
    raw_->setLineWrapMode(QPlainTextEdit::NoWrap);
    raw_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    raw_->setFixedHeight(raw_->fontMetrics().lineSpacing() * 5 + 12);
    rmc_ = named(this, "rmcSentence");
    gga_ = named(this, "ggaSentence");
    time_ = named(this, "utcTime");
    date_ = named(this, "utcDate");
    course_ = named(this, "course");
    grid_ = named(this, "currentGrid");
    altitude_ = named(this, "altitude");
    speed_ = named(this, "speed");
    satellites_ = named(this, "satellites");
    active_ = named(this, "dataIndicator");
    problem_ = named(this, "GpsProblem");
    problem_->setWordWrap(true);
    platform::setTextColour(problem_, Qt::red);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    sample_ = new QPushButton(QStringLiteral("Show dummy data"), this);
    sample_->setObjectName(QStringLiteral("sampleButton"));
    sync_ = new QPushButton(QStringLiteral("Synchronize PC Clock to GPS"), this);
    sync_->setObjectName(QStringLiteral("syncClockButton"));
    wiring_ = new QPushButton(QStringLiteral("GPS Interface Wiring"), this);
    wiring_->setObjectName(QStringLiteral("wiringButton"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(read_, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("COM"), this), row, 1);
    grid->addWidget(port_, row, 2);
    grid->addWidget(active_, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("Source"), this), ++row, 0);
    grid->addWidget(sourceKind_, row, 1, 1, 1);
    auto* gpsdRow = new QHBoxLayout;
    gpsdRow->addWidget(gpsdAddress_, 1);
    gpsdRow->addWidget(useGpsd_);
    grid->addLayout(gpsdRow, row, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Time"), this), ++row, 0);
    grid->addWidget(localTime_, row, 1, 1, 3);
    grid->addWidget(interface_, ++row, 0, 1, 4);
    grid->addWidget(raw_, ++row, 0, 1, 4);
    grid->addWidget(rmc_, ++row, 0, 1, 4);
    grid->addWidget(gga_, ++row, 0, 1, 4);
    for (auto [caption, value] : {std::pair<const char*, QLabel*>{"UTC Time", time_},
                                  {"UTC Date", date_},
                                  {"Course", course_},
                                  {"Current Grid", grid_},
                                  {"Elevation ASL", altitude_},
                                  {"Speed (mph)", speed_},
                                  {"# Satellites", satellites_}}) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), ++row, 0);
        grid->addWidget(value, row, 1, 1, 3);
    }
    grid->addWidget(problem_, ++row, 0, 1, 4);
    grid->addWidget(sample_, ++row, 0);
    grid->addWidget(sync_, row, 1, 1, 2);
    grid->addWidget(done, row, 3);
    grid->addWidget(wiring_, ++row, 0, 1, 2);
    grid->addWidget(onOff_, row, 2, 1, 2);
    grid->setColumnStretch(2, 1);
    platform::keepTitleVisible(this);
    // Placed by the window manager under the logger, its lower buttons
    // were below the edge of a 768-pixel screen.
    platform::centreOnScreen(this);

    // The port list reacts to a choice the way the window's load does:
    // click, change and leaving it are one action.
    connect(read_, &QCheckBox::clicked, this, [this](bool on) { gps_.setReading(on); });
    connect(port_, &QComboBox::activated, this,
            [this](int) { gps_.choosePort(port_->currentData().toInt()); });
    connect(done, &QPushButton::clicked, this, &QWidget::hide);
    platform::escapePresses(*this, *done);
    connect(sample_, &QPushButton::clicked, this, [this] { gps_.showSample(); });
    connect(sync_, &QPushButton::clicked, this, [this] { gps_.synchronizeClock(); });
    connect(wiring_, &QPushButton::clicked, this, [this] { gps_.showWiringHelp(); });
    connect(sourceKind_, &QComboBox::activated, this, &GpsWindow::sourceKindChosen);
    connect(gpsdAddress_, &QLineEdit::returnPressed, this, &GpsWindow::chooseSource);
    connect(useGpsd_, &QPushButton::clicked, this, &GpsWindow::chooseSource);
    connect(onOff_, &QPushButton::clicked, this, [this] { gps_.toggle(); });
    connect(&gps_, &GpsReceiver::changed, this, &GpsWindow::refresh);

    clockTimer_ = gps_.timers().make();
    clockTimer_->setInterval(1000);
    clockTimer_->onTimeout = [this] { showLocalTime(); };
    clockTimer_->start();
    showLocalTime();
    refresh();
}

GpsWindow::~GpsWindow() = default;

void GpsWindow::showLocalTime()
{
    const platform::CivilTime now = gps_.clock().localNow();
    localTime_->setText(QStringLiteral("%1:%2:%3")
                            .arg(now.hour, 2, 10, QLatin1Char('0'))
                            .arg(now.minute, 2, 10, QLatin1Char('0'))
                            .arg(now.second, 2, 10, QLatin1Char('0')));
}

void GpsWindow::showEvent(QShowEvent* event)
{
    // Adaptors come and go between contests: the list says what is
    // plugged in now.
    fillPortList();
    gps_.setWindowOpen(true);
    refresh();
    QWidget::showEvent(event);
}

void GpsWindow::hideEvent(QHideEvent* event)
{
    gps_.setWindowOpen(false);
    gpsdPending_ = false;
    QWidget::hideEvent(event);
}

void GpsWindow::fillPortList()
{
    // Each number with the device it stands for on this machine (the one
    // table of COM numbers, also behind the CW port's window), whether it
    // is there, and who else uses it.
    const core::LoggerOptions& options = gps_.options();
    const QSignalBlocker blocker(port_);
    const QVariant chosen = port_->currentData();
    port_->clear();
    for (int n = 1; n <= 8; ++n) {
        const std::string device = platform::comPortDevice(n);
        QString text = QStringLiteral("%1   %2").arg(n).arg(device.empty() ? QStringLiteral("(no device)")
                                                                         : fromCodePage(device));
        std::error_code ec;
        if (!device.empty() && !std::filesystem::exists(device, ec))
            text += QStringLiteral("  (not plugged in)");
        if (options.cwOn() && core::sameSerialDevice(platform::comPortDevice(core::cwComNumber(options)), device))
            text += QStringLiteral("  (CW keyer)");
        if (!core::rigHoldsPort(options, n, "GPS").empty())
            text += QStringLiteral("  (rig)");
        port_->addItem(text, n);
    }
    if (chosen.isValid())
        port_->setCurrentIndex(port_->findData(chosen));
}

void GpsWindow::sourceKindChosen()
{
    if (sourceKind_->currentIndex() == 0) {
        gpsdPending_ = false;
        chooseSource();
        return;
    }
    // gpsd is used once its address is accepted, not at the first move in
    // the list: the address can be typed first.
    gpsdPending_ = sourceChoice_.kind() != GpsSourceKind::Gpsd;
    refresh();
    if (gpsdPending_) {
        gpsdAddress_->setFocus();
        gpsdAddress_->selectAll();
    }
}

void GpsWindow::chooseSource()
{
    const auto kind = sourceKind_->currentIndex() == 1 ? GpsSourceKind::Gpsd : GpsSourceKind::Serial;
    gpsdPending_ = false;
    sourceChoice_.choose(kind, gpsdAddress_->text().toStdString(), gps_);
    refresh();
}

void GpsWindow::refresh()
{
    const GpsReadings& w = gps_.readings();
    const GpsWindowTexts t = gpsWindowTexts(gps_);
    QSignalBlocker b1(read_), b2(port_), b3(sourceKind_);
    const bool gpsd = sourceChoice_.kind() == GpsSourceKind::Gpsd;
    const bool gpsdShown = gpsd || gpsdPending_;
    sourceKind_->setCurrentIndex(gpsdShown ? 1 : 0);
    if (!gpsdAddress_->hasFocus() && !gpsdPending_)
        gpsdAddress_->setText(QString::fromStdString(sourceChoice_.address()));
    gpsdAddress_->setEnabled(gpsdShown);
    useGpsd_->setEnabled(gpsdShown);
    port_->setEnabled(!gpsd);
    const bool on = gps_.isOn();
    onOff_->setText(on ? QStringLiteral("Switch GPS &off") : QStringLiteral("Switch GPS &on"));
    // Reading belongs to a GPS that is on; with it off the window is for
    // choosing the source and the port (and the sample, which moves nothing).
    read_->setEnabled(on);
    read_->setChecked(w.readChecked && on);
    port_->setCurrentIndex(port_->findData(w.port));
    interface_->setText(fromCodePage(t.interfaceText));
    if (const QString raw = fromCodePage(t.raw); raw_->toPlainText() != raw)
        raw_->setPlainText(raw);
    rmc_->setText(fromCodePage(w.rmc));
    gga_->setText(fromCodePage(w.gga));
    time_->setText(fromCodePage(t.time));
    date_->setText(fromCodePage(t.date));
    course_->setText(fromCodePage(t.course));
    course_->setEnabled(w.course.has_value());
    grid_->setText(fromCodePage(w.grid));
    altitude_->setText(fromCodePage(t.altitude));
    altitude_->setEnabled(w.altitudeMetres.value_or(0) != 0);
    speed_->setText(fromCodePage(t.speed));
    satellites_->setText(fromCodePage(t.satellites));
    active_->setText(w.active ? QStringLiteral("D") : QStringLiteral("-"));
    platform::setTextColour(active_, w.active ? Qt::red : QColor(0xC0, 0xC0, 0xC0));
    QString problem = fromCodePage(w.lastProblem);
    if (problem.isEmpty() && gpsdPending_)
        problem = QStringLiteral("Type gpsd's host:port, then Enter or Use gpsd.");
    else if (problem.isEmpty() && !on)
        problem = QStringLiteral("GPS is off: choose the source and the port, then Switch GPS on.");
    problem_->setText(problem);
    platform::setTextColour(problem_, w.lastProblem.empty() ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    sample_->setEnabled(w.sampleEnabled);
    sync_->setEnabled(w.syncEnabled);
}

} // namespace zentrel::gps
