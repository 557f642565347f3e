#include "logger/grid/grid_panel.h"

#include "logger/grid/grid_geometry.h"
#include "logger/grid/grid_texts.h"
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
    heading_ = value("beamHeading", 20);
    platform::setTextColour(heading_, QColor(160, 0, 0));
    recip_ = value("reciprocalHeading");
    dist_ = value("distance");
    direction_ = value("rotorDirection");
    distCaption_ = caption(QString(), "distanceCaption");
    directionCaption_ = caption(QString(), "directionCaption");
    driveNext_ = new platform::ClickableLabel(this);
    driveNext_->setObjectName(QStringLiteral("nextGrid"));
    driveNext_->setFont(platform::scaledFont(this, 12, true));
    driveNext_->setToolTip(QStringLiteral("Click to enter the next grid"));
    driveNext_->onClick = [this] {
        geometry_.enterNextGrid(0);
        refresh();
        Q_EMIT changed();
    };
    driveDist_ = new platform::ClickableLabel(this);
    driveDist_->setObjectName(QStringLiteral("milesToNextGrid"));
    driveDist_->setFont(platform::scaledFont(this, 12, true));
    driveDist_->onClick = [this] {
        geometry_.workOutDriveToNextGrid(0);
        refresh();
    };
    driveTime_ = value("hoursToNextGrid", 12);
    offset_ = new QCheckBox(this);
    offset_->setObjectName(QStringLiteral("rotorOffsetBox"));
    dirInd_ = new QCheckBox(this);
    dirInd_->setObjectName(QStringLiteral("directionModeBox"));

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
    const GridTexts t = gridTexts(geometry_);
    heading_->setText(q(t.heading));
    recip_->setText(q(t.recip));
    dist_->setText(q(t.dist));
    distCaption_->setText(q(t.distCaption));
    driveNext_->setText(q(t.driveNext));
    driveDist_->setText(q(t.driveDist));
    driveTime_->setText(q(t.driveTime));
    QSignalBlocker b1(offset_), b2(dirInd_);
    offset_->setChecked(geometry_.rotorOffsetOn());
    offset_->setText(q(t.offsetCaption));
    // A switched-on option shows red.
    platform::setTextColour(offset_, geometry_.rotorOffsetOn() ? Qt::red : Qt::black);
    dirInd_->setVisible(geometry_.directionModeVisible());
    dirInd_->setChecked(geometry_.directionModeChecked());
    dirInd_->setText(q(t.dirIndCaption));
    directionCaption_->setText(q(t.directionCaption));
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
    const bool inUse = gaugeEnabled_;
    directionCaption_->setEnabled(inUse);
    direction_->setEnabled(inUse);
    direction_->setText(inUse ? q(gridTexts(geometry_).direction) : QString());
}

} // namespace zentrel::grid
