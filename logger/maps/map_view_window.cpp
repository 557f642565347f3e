#include "logger/maps/map_view_window.h"

#include "logger/maps/map_layouts.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace zentrel::maps {

namespace {

constexpr double MinScale = 4;    // the whole continent
constexpr double MaxScale = 4000; // a few subsquares
constexpr int FitMargin = 40;

std::set<std::string> asSet(const std::vector<std::string>& grids) { return {grids.begin(), grids.end()}; }

} // namespace

QColor MapViewWindow::workedFill() { return QColor(110, 190, 110); }
QColor MapViewWindow::currentFill() { return QColor(255, 210, 0); }
QColor MapViewWindow::activatedPen() { return QColor(0, 70, 200); }
QColor MapViewWindow::routePen() { return QColor(210, 0, 0); }

MapViewWindow::MapViewWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("MapViewWindow"));
    setWindowTitle(QStringLiteral(" Grid Map - squares and route"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(480, 360);
    platform::openInsideScreen(this, QSize(900, 640));
}

void MapViewWindow::setContent(const MapViewContent& content)
{
    content_ = content;
    if (!fitted_)
        fitToContent();
    update();
}

void MapViewWindow::fitToContent()
{
    double west = 180, east = -180, south = 90, north = -90;
    auto take = [&](double lon, double lat) {
        west = std::min(west, lon);
        east = std::max(east, lon);
        south = std::min(south, lat);
        north = std::max(north, lat);
    };
    auto takeSquare = [&](const std::string& grid) {
        if (const auto corner = squareCorner(grid)) {
            take(corner->west, corner->south);
            take(corner->west + 2, corner->south + 1);
        }
    };
    for (const auto& g : content_.worked)
        takeSquare(g);
    for (const auto& g : content_.activated)
        takeSquare(g);
    takeSquare(content_.current);
    for (const auto& s : content_.route)
        take(s.longitude, s.latitude);
    if (west > east) { // nothing to show yet: the lower 48 states
        west = -126;
        east = -66;
        south = 24;
        north = 50;
    }
    centreLat_ = (south + north) / 2;
    centreLon_ = (west + east) / 2;
    referenceLat_ = centreLat_;
    const double k = std::max(0.2, std::cos(centreLat_ * std::numbers::pi / 180));
    const double w = std::max(1, width() - 2 * FitMargin);
    const double h = std::max(1, height() - 2 * FitMargin);
    scale_ = std::clamp(std::min(w / std::max(0.5, (east - west) * k), h / std::max(0.5, north - south)), MinScale,
                        MaxScale);
    fitted_ = true;
    update();
}

double MapViewWindow::lonScale() const
{
    return scale_ * std::max(0.2, std::cos(referenceLat_ * std::numbers::pi / 180));
}

QPointF MapViewWindow::toScreen(double longitude, double latitude) const
{
    return {width() / 2.0 + (longitude - centreLon_) * lonScale(), height() / 2.0 - (latitude - centreLat_) * scale_};
}

QPointF MapViewWindow::toMap(const QPointF& screen) const
{
    return {centreLon_ + (screen.x() - width() / 2.0) / lonScale(), centreLat_ - (screen.y() - height() / 2.0) / scale_};
}

QRectF MapViewWindow::squareRect(double west, double south) const
{
    return QRectF(toScreen(west, south + 1), toScreen(west + 2, south)).normalized();
}

QRect MapViewWindow::legendRect() const
{
    // As wide as its longest line (the key help), so nothing in it is cut.
    QFont f = font();
    f.setPointSizeF(9);
    const int help = QFontMetrics(f).horizontalAdvance(QStringLiteral("Wheel/+/- zoom, drag/arrows pan, Home fits"));
    return QRect(10, 10, std::max(250, help + 24), 118);
}

void MapViewWindow::zoomBy(double factor, const QPointF& keep)
{
    const QPointF before = toMap(keep);
    scale_ = std::clamp(scale_ * factor, MinScale, MaxScale);
    const QPointF after = toMap(keep);
    centreLon_ += before.x() - after.x();
    centreLat_ += before.y() - after.y();
    update();
}

void MapViewWindow::panBy(const QPointF& pixels)
{
    centreLon_ -= pixels.x() / lonScale();
    centreLat_ = std::clamp(centreLat_ + pixels.y() / scale_, -85.0, 85.0);
    update();
}

void MapViewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(244, 244, 236));
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintSquares(painter);
    paintGraticule(painter);
    paintBorders(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintRoute(painter);
    paintRoad(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintLegend(painter);
}

void MapViewWindow::paintSquares(QPainter& painter)
{
    const std::set<std::string> worked = asSet(content_.worked);
    painter.setPen(Qt::NoPen);
    for (const std::string& grid : worked)
        if (const auto c = squareCorner(grid))
            painter.fillRect(squareRect(c->west, c->south), workedFill());
    if (const auto c = squareCorner(content_.current)) {
        const QRectF r = squareRect(c->west, c->south);
        painter.fillRect(r, currentFill());
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(activatedPen(), 3));
    for (const std::string& grid : content_.activated)
        if (const auto c = squareCorner(grid))
            painter.drawRect(squareRect(c->west, c->south).adjusted(2, 2, -2, -2));
    if (const auto c = squareCorner(content_.current)) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(squareRect(c->west, c->south));
    }
}

void MapViewWindow::paintGraticule(QPainter& painter)
{
    const QPointF topLeft = toMap(QPointF(0, 0));
    const QPointF bottomRight = toMap(QPointF(width(), height()));
    const int west = static_cast<int>(std::floor(std::max(-180.0, topLeft.x()) / 2)) * 2;
    const int east = static_cast<int>(std::ceil(std::min(180.0, bottomRight.x())));
    const int south = static_cast<int>(std::floor(std::max(-90.0, bottomRight.y())));
    const int north = static_cast<int>(std::ceil(std::min(90.0, topLeft.y())));
    const double squareWidth = 2 * lonScale();
    const double squareHeight = scale_;
    const bool squareLines = squareWidth >= 6;
    const bool squareNames = squareWidth >= 34 && squareHeight >= 16;

    for (int lon = west; lon <= east; lon += 2) {
        const bool field = (lon + 180) % 20 == 0;
        if (!field && !squareLines)
            continue;
        painter.setPen(QPen(field ? QColor(90, 90, 90) : QColor(185, 185, 185), field ? 2 : 1));
        const double x = toScreen(lon, 0).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    for (int lat = south; lat <= north; ++lat) {
        const bool field = (lat + 90) % 10 == 0;
        if (!field && !squareLines)
            continue;
        painter.setPen(QPen(field ? QColor(90, 90, 90) : QColor(185, 185, 185), field ? 2 : 1));
        const double y = toScreen(0, lat).y();
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }

    QFont small = font();
    small.setPointSizeF(std::clamp(squareHeight / 3.2, 7.0, 11.0));
    painter.setFont(small);
    painter.setPen(QColor(60, 60, 60));
    if (squareNames) {
        // Names sit in the top-left corner so a square's middle shows its
        // fill; a name the legend would cover moves below or beside it,
        // inside its own square.
        const QFontMetricsF metrics(small);
        const QRectF legend = QRectF(legendRect()).adjusted(-2, -2, 3, 3);
        for (int lon = west; lon < east; lon += 2)
            for (int lat = south; lat < north; ++lat) {
                const QRectF r = squareRect(lon, lat);
                const QString name = QString::fromStdString(squareLocator(lon, lat));
                const QSizeF size(metrics.horizontalAdvance(name), metrics.height());
                QRectF at(r.topLeft() + QPointF(4, 2), size);
                if (at.intersects(legend)) {
                    const QRectF below(QPointF(at.left(), legend.bottom()), size);
                    const QRectF beside(QPointF(legend.right(), at.top()), size);
                    if (r.contains(below))
                        at = below;
                    else if (r.contains(beside))
                        at = beside;
                    else
                        continue;
                }
                painter.drawText(at, Qt::AlignLeft | Qt::AlignTop, name);
            }
    } else {
        // Zoomed out: the field names, in each field's top-left corner.
        for (int lon = (west + 180) / 20 * 20 - 180; lon < east; lon += 20)
            for (int lat = (south + 90) / 10 * 10 - 90; lat < north; lat += 10) {
                if (lon < -180 || lon >= 180 || lat < -90 || lat >= 90)
                    continue;
                const QPointF p = toScreen(lon, lat + 10);
                const std::string name = squareLocator(lon, lat).substr(0, 2);
                painter.drawText(p + QPointF(4, 14), QString::fromStdString(name));
            }
    }
}

void MapViewWindow::paintRoute(QPainter& painter)
{
    if (content_.route.empty())
        return;
    QPainterPath path;
    for (std::size_t i = 0; i < content_.route.size(); ++i) {
        const QPointF p = toScreen(content_.route[i].longitude, content_.route[i].latitude);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(routePen(), 2.5));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(routePen());
    for (const auto& s : content_.route)
        painter.drawEllipse(toScreen(s.longitude, s.latitude), 3.5, 3.5);
    // Where the car is now: the last sample, ringed.
    const auto& last = content_.route.back();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(toScreen(last.longitude, last.latitude), 8, 8);
}

void MapViewWindow::setBorders(std::shared_ptr<const BorderData> borders)
{
    borders_ = std::move(borders);
    update();
}

QColor MapViewWindow::countryPen() { return {60, 60, 60}; }
QColor MapViewWindow::statePen() { return {120, 120, 150}; }
QColor MapViewWindow::lineAheadPen() { return {230, 120, 0}; }
QColor MapViewWindow::planPen() { return {140, 0, 160}; }

void MapViewWindow::paintBorders(QPainter& painter)
{
    if (!borders_)
        return;
    const QRectF shown = QRectF(rect()).adjusted(-50, -50, 50, 50);
    painter.setBrush(Qt::NoBrush);
    for (const BorderLine& line : borders_->lines) {
        painter.setPen(line.kind == BorderLine::Kind::Country ? QPen(countryPen(), 1.5) : QPen(statePen(), 1));
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(line.points.size()));
        bool any = false;
        for (const auto& [longitude, latitude] : line.points) {
            const QPointF p = toScreen(longitude, latitude);
            any = any || shown.contains(p);
            // A point the width of a pixel from the last adds nothing.
            if (!polygon.isEmpty() && std::abs(polygon.back().x() - p.x()) < 0.7 && std::abs(polygon.back().y() - p.y()) < 0.7)
                continue;
            polygon << p;
        }
        if (any)
            painter.drawPolyline(polygon);
    }
}

void MapViewWindow::paintRoad(QPainter& painter)
{
    // The route plan: the planned grids' centres joined in order.
    QPolygonF plan;
    for (const std::string& grid : content_.planned)
        if (const auto c = squareCorner(grid))
            plan << toScreen(c->west + 1.0, c->south + 0.5);
    if (plan.size() > 1) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(planPen(), 2, Qt::DashLine));
        painter.drawPolyline(plan);
    }
    painter.setPen(QPen(planPen(), 2));
    for (const QPointF& p : plan)
        painter.drawRect(QRectF(p - QPointF(4, 4), QSizeF(8, 8)));
    if (!content_.road)
        return;
    const RoadOnMap& road = *content_.road;
    if (road.lineAhead) {
        const auto& [from, to] = *road.lineAhead;
        painter.setPen(QPen(lineAheadPen(), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(toScreen(from.first, from.second), toScreen(to.first, to.second));
    }
    const QPointF at = toScreen(road.longitude, road.latitude);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(0, 150, 255));
    painter.drawEllipse(at, 6, 6);
    if (road.course) {
        // The course arrow: 40 pixels ahead, screen north up.
        const double angle = *road.course * std::numbers::pi / 180.0;
        const QPointF tip = at + QPointF(std::sin(angle), -std::cos(angle)) * 40.0;
        painter.setPen(QPen(QColor(0, 90, 200), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, tip);
        const QPointF back = (at - tip) / 40.0 * 12.0;
        const QPointF side(-back.y() * 0.5, back.x() * 0.5);
        painter.setBrush(QColor(0, 90, 200));
        painter.drawPolygon(QPolygonF{tip, tip + back + side, tip + back - side});
    }
}

void MapViewWindow::paintLegend(QPainter& painter)
{
    const QRect box = legendRect();
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(box);
    QFont f = font();
    f.setPointSizeF(9);
    painter.setFont(f);
    const int line = QFontMetrics(f).lineSpacing() + 3;
    int y = box.top() + 8;
    auto entry = [&](const QString& text, auto&& mark) {
        mark(QRect(box.left() + 8, y, 22, line - 6));
        painter.setPen(Qt::black);
        painter.drawText(QRect(box.left() + 38, y - 2, box.width() - 44, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
    };
    const QString worked = content_.byLog ? QStringLiteral("Worked in the log")
                                          : QStringLiteral("Worked on ") + platform::fromCodePage(content_.band) +
                                                (content_.band.size() > 2 && content_.band[2] == 'G' ? QString()
                                                                                                     : QStringLiteral(" MHz"));
    entry(worked + QStringLiteral(" (%1)").arg(content_.worked.size()),
          [&](const QRect& r) { painter.fillRect(r, workedFill()); });
    entry(QStringLiteral("Activated (%1)").arg(content_.activated.size()), [&](const QRect& r) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(activatedPen(), 3));
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    });
    entry(QStringLiteral("Current grid ") + platform::fromCodePage(content_.current), [&](const QRect& r) {
        painter.fillRect(r, currentFill());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(r);
    });
    entry(QStringLiteral("Route (%1 samples)").arg(content_.route.size()), [&](const QRect& r) {
        painter.setPen(QPen(routePen(), 2.5));
        painter.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
    });
    painter.setPen(content_.badRouteLines > 0 ? QColor(160, 0, 0) : QColor(90, 90, 90));
    const QString foot = content_.badRouteLines > 0
                             ? QStringLiteral("%1 damaged track lines left out").arg(content_.badRouteLines)
                             : QStringLiteral("Wheel/+/- zoom, drag/arrows pan, Home fits");
    painter.drawText(QRect(box.left() + 8, y - 2, box.width() - 12, line), Qt::AlignLeft | Qt::AlignVCenter, foot);
}

void MapViewWindow::wheelEvent(QWheelEvent* e)
{
    const double steps = e->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(1.25, steps), e->position());
}

void MapViewWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = e->position();
    }
}

void MapViewWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_)
        return;
    panBy(e->position() - dragFrom_);
    dragFrom_ = e->position();
}

void MapViewWindow::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void MapViewWindow::keyPressEvent(QKeyEvent* e)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    const double step = std::min(width(), height()) / 8.0;
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomBy(1.25, middle); break;
    case Qt::Key_Minus: zoomBy(0.8, middle); break;
    case Qt::Key_Left: panBy({step, 0}); break;
    case Qt::Key_Right: panBy({-step, 0}); break;
    case Qt::Key_Up: panBy({0, step}); break;
    case Qt::Key_Down: panBy({0, -step}); break;
    case Qt::Key_Home: fitToContent(); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(e);
    }
}

void MapViewWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    Q_EMIT closed();
}

void MapViewWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    update();
}

} // namespace zentrel::maps
