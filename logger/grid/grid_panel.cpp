#include "logger/grid/grid_panel.h"

#include "logger/grid/grid_geometry.h"
#include "platform/clickable_label.h"
#include "platform/widget_style.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace zentrel::grid {

namespace {
QString q(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

GridPanel::GridPanel(GridGeometry& geometry, QWidget* parent) : QWidget(parent), geometry_(geometry)
{
    setObjectName(QStringLiteral("GridPanel"));
    auto value = [this](const char* name, double points = 16) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(platform::scaledFont(this, points, true));
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        return l;
    };
    auto caption = [this](const QString& text, const char* name = nullptr) {
        auto* l = new QLabel(text, this);
        if (name)
            l->setObjectName(QLatin1String(name));
        l->setFont(platform::scaledFont(this, 10, true));
        return l;
    };
    heading_ = value("Heading", 20);
    platform::setTextColour(heading_, QColor(160, 0, 0));
    recip_ = value("Recip");
    dist_ = value("Dist");
    direction_ = value("rotorDirection");
    distCaption_ = caption(QString(), "distanceCaption");
    directionCaption_ = caption(QString(), "directionCaption");
    driveNext_ = new platform::ClickableLabel(this);
    driveNext_->setObjectName(QStringLiteral("DriveNext"));
    driveNext_->setFont(platform::scaledFont(this, 12, true));
    driveNext_->setToolTip(QStringLiteral("Click to enter the next grid"));
    driveNext_->onClick = [this] {
        geometry_.enterNextGrid(0);
        refresh();
        Q_EMIT changed();
    };
    driveDist_ = new platform::ClickableLabel(this);
    driveDist_->setObjectName(QStringLiteral("DriveDist"));
    driveDist_->setFont(platform::scaledFont(this, 12, true));
    driveDist_->onClick = [this] {
        geometry_.CalcDrive(0);
        refresh();
    };
    driveTime_ = value("DriveTime", 12);
    offset_ = new QCheckBox(this);
    offset_->setObjectName(QStringLiteral("Offset"));
    dirInd_ = new QCheckBox(this);
    dirInd_->setObjectName(QStringLiteral("DirInd"));

    auto* next = new platform::ClickableLabel(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("nextGridCaption"));
    next->onClick = driveNext_->onClick;
    auto* miles = new platform::ClickableLabel(QStringLiteral("Miles"), this);
    miles->setObjectName(QStringLiteral("nextDistanceCaption"));
    miles->onClick = driveDist_->onClick;

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    int c = 0;
    for (auto [cap, val] : {std::pair<QWidget*, QWidget*>{caption(QStringLiteral("Heading")), heading_},
                            {caption(QStringLiteral("Recip.")), recip_},
                            {distCaption_, dist_},
                            {directionCaption_, direction_}}) {
        grid->addWidget(cap, 0, c);
        grid->addWidget(val, 1, c++);
    }
    grid->addWidget(offset_, 0, c, 1, 2);
    grid->addWidget(dirInd_, 1, c, 1, 2);
    c += 2;
    grid->setColumnStretch(c++, 1);
    for (auto [cap, val] : {std::pair<QWidget*, QWidget*>{next, driveNext_},
                            {miles, driveDist_},
                            {caption(QStringLiteral("E.T.")), driveTime_}}) {
        grid->addWidget(cap, 0, c);
        grid->addWidget(val, 1, c++);
        driveLabels_ << cap << val;
    }

    connect(offset_, &QCheckBox::clicked, this, [this] {
        const GaugeRequest request = geometry_.offsetClick(gpsOn_);
        refresh();
        if (request != GaugeRequest::None)
            Q_EMIT gaugeRequested(request);
    });
    connect(dirInd_, &QCheckBox::clicked, this, [this] {
        geometry_.dirIndClick(gpsOn_);
        refresh();
    });
    refresh();
}

void GridPanel::refresh()
{
    const GridLabels& l = geometry_.labels();
    heading_->setText(q(l.heading));
    recip_->setText(q(l.recip));
    dist_->setText(q(l.dist));
    distCaption_->setText(q(l.distCaption));
    driveNext_->setText(q(l.driveNext));
    driveDist_->setText(q(l.driveDist));
    driveTime_->setText(q(l.driveTime));
    const DirectionControls& d = geometry_.directionControls();
    QSignalBlocker b1(offset_), b2(dirInd_);
    offset_->setChecked(d.offsetChecked);
    offset_->setText(q(d.offsetCaption));
    platform::setTextColour(offset_, d.offsetRed ? Qt::red : Qt::black);
    dirInd_->setVisible(d.dirIndVisible);
    dirInd_->setChecked(d.dirIndChecked);
    dirInd_->setText(q(d.dirIndCaption));
    directionCaption_->setText(q(d.directionCaption));
    paintDirection();
    Q_EMIT refreshed();
}

void GridPanel::setGauge(bool shown, bool enabled)
{
    for (QWidget* label : driveLabels_)
        label->setVisible(shown);
    gaugeEnabled_ = enabled;
    paintDirection();
}

void GridPanel::paintDirection()
{
    // A greyed direction is not in use: an old value there would be read
    // as the way to turn the beam.
    const bool inUse = geometry_.directionControls().directionEnabled && gaugeEnabled_;
    directionCaption_->setEnabled(inUse);
    direction_->setEnabled(inUse);
    direction_->setText(inUse ? q(geometry_.labels().direction) : QString());
}

} // namespace zentrel::grid
