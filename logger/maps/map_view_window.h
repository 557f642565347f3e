#pragma once
// The squares-and-route map: the grid squares on a latitude/longitude graticule, the worked
// ones filled, the activated ones outlined, the current one highlighted, and
// the route driven from the tracking file with its samples. The wheel, +/-
// zoom; dragging and the arrow keys pan; Home fits the content again.

#include "logger/maps/border_data.h"
#include "logger/maps/map_view_content.h"

#include <QPointF>
#include <QWidget>

#include <memory>

namespace zentrel::maps {

class MapViewWindow : public QWidget {
    Q_OBJECT
public:
    explicit MapViewWindow(QWidget* parent = nullptr);

    // New content; the view is fitted to it the first time and after Home.
    void setContent(const MapViewContent& content);
    const MapViewContent& content() const { return content_; }
    // Coastlines and borders under the marks; none (or empty) draws none.
    void setBorders(std::shared_ptr<const BorderData> borders);
    const std::shared_ptr<const BorderData>& borders() const { return borders_; }
    // Frames the squares and the route in the window.
    void fitToContent();

    // Where a position is painted, in window pixels.
    QPointF toScreen(double longitude, double latitude) const;
    // Where the legend is painted.
    QRect legendRect() const;
    double pixelsPerDegree() const { return scale_; }

    void zoomBy(double factor, const QPointF& keep);
    void panBy(const QPointF& pixels);

    // Colours of the map's marks.
    static QColor workedFill();
    static QColor currentFill();
    static QColor activatedPen();
    static QColor routePen();
    static QColor countryPen();
    static QColor statePen();
    static QColor lineAheadPen();
    static QColor planPen();

Q_SIGNALS:
    // The operator closed the map (it is hidden, to be shown again).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointF toMap(const QPointF& screen) const; // x longitude, y latitude
    double lonScale() const;
    QRectF squareRect(double west, double south) const;
    void paintSquares(QPainter& painter);
    void paintGraticule(QPainter& painter);
    void paintRoute(QPainter& painter);
    void paintBorders(QPainter& painter);
    void paintRoad(QPainter& painter);
    void paintLegend(QPainter& painter);

    MapViewContent content_;
    std::shared_ptr<const BorderData> borders_;
    bool fitted_ = false;
    double centreLon_ = -96;
    double centreLat_ = 38;
    double scale_ = 20; // pixels per degree of latitude
    // The squares keep their shape while the view pans and zooms: the
    // longitude scale follows the latitude the view was fitted at.
    double referenceLat_ = 38;
    QPointF dragFrom_;
    bool dragging_ = false;
};

} // namespace zentrel::maps
