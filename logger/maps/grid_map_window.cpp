#include "logger/maps/grid_map_window.h"

#include "logger/maps/map_settings.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrel::maps {

namespace {

// Read at a glance from a moving vehicle: dark text on a pale ground, and
// the worked squares in bold dark blue on a bright yellow block (white on
// mid-grey, as the older map had it, is lost in sunlight).
const QColor MapBackground(242, 242, 236);
const QColor MapText(40, 40, 40);
const QColor MapWorked(0, 0, 120);
const QColor MapWorkedFill(255, 221, 64);

} // namespace

GridMapWindow::GridMapWindow(bool unitedStates, QWidget* parent) : QWidget(parent, Qt::Window), unitedStates_(unitedStates)
{
    setObjectName(unitedStates ? QStringLiteral("UsGridMapWindow") : QStringLiteral("GridMapWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    platform::setBackground(this, MapBackground);
    hint_ = new QLabel(QLatin1String(MapHintText), this);
    hint_->setObjectName(QStringLiteral("lblHint"));
    platform::setTextColour(hint_, MapText);
    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("lblLayoutProblems"));
    problems_->setWordWrap(true);
    platform::setTextColour(problems_, QColor(128, 0, 0));
    problems_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(problems_);
    layout->addWidget(hint_);
    setFontSize(unitedStates ? "7.5" : "8");
    setFocusPolicy(Qt::StrongFocus);
}

void GridMapWindow::setMap(const TextMap& map, const std::vector<std::string>& problems)
{
    map_ = map;
    setWindowTitle(QString::fromStdString(map.caption));
    QStringList texts;
    for (const std::string& p : problems)
        texts << platform::fromCodePage(p);
    problems_->setText(texts.join(QLatin1Char('\n')));
    problems_->setVisible(!texts.isEmpty());
    fitToMap();
    update();
}

void GridMapWindow::setFontSize(const std::string& size)
{
    fontSize_ = size;
    font_ = QFont(QStringLiteral("Courier New"));
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
    font_.setPointSizeF(QString::fromStdString(size).toDouble());
    fitToMap();
    update();
}

void GridMapWindow::fitToMap()
{
    // Big enough for every column and line of the map at this size, with
    // the hint (and any layout problems) below the last line, not over it.
    const QFontMetrics metrics(font_);
    const int columns = unitedStates_ ? 128 : 78;
    const int lines = static_cast<int>(std::max<std::size_t>(map_.lines.size(), 30)) + 1;
    int below = hint_->sizeHint().height() + 12;
    if (problems_->isVisibleTo(this))
        below += problems_->sizeHint().height();
    QSize wanted(metrics.horizontalAdvance(QLatin1Char('M')) * columns + 8, metrics.lineSpacing() * lines + below);
    // Never more than the screen holds (less a title bar): the operator
    // picks a smaller font from the right-click menu for the rest.
    if (const QScreen* shownOn = screen())
        wanted = wanted.boundedTo(shownOn->availableGeometry().size() - QSize(16, 40));
    setMinimumSize(wanted);
    if (isVisible() && (width() < wanted.width() || height() < wanted.height()))
        resize(size().expandedTo(wanted));
}

QImage GridMapWindow::mapImage()
{
    const bool hintShown = hint_->isVisible();
    hint_->hide();
    QImage image(size(), QImage::Format_RGB32);
    render(&image);
    hint_->setVisible(hintShown);
    return image;
}

void GridMapWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MapBackground);
    const QFontMetrics metrics(font_);
    const int advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // The United States map sets its locators four columns apart, so they
    // would touch: narrower letters on the same columns leave a gap between.
    QFont narrow = font_;
    narrow.setStretch(86);
    int y = metrics.ascent() + 4;
    for (const MapLine& line : map_.lines) {
        for (const MapRun& run : line) {
            QFont font = unitedStates_ && run.cell ? narrow : font_;
            const QString text = platform::fromCodePage(run.text);
            const int x = 4 + (run.column - 1) * advance;
            if (run.white) {
                font.setBold(true);
                const QString shown = text.trimmed();
                const int lead = static_cast<int>(text.indexOf(shown.isEmpty() ? text : shown.left(1)));
                if (!shown.isEmpty())
                    painter.fillRect(x + lead * advance - 1, y - metrics.ascent(),
                                     QFontMetrics(font).horizontalAdvance(shown) + 2, metrics.height(), MapWorkedFill);
                painter.setPen(MapWorked);
            } else {
                painter.setPen(MapText);
            }
            painter.setFont(font);
            painter.drawText(x, y, text);
        }
        y += metrics.lineSpacing();
    }
}

bool GridMapWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && onActivated)
        onActivated();
    return QWidget::event(e);
}

void GridMapWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        Q_EMIT printRequested();
        return;
    }
    // Modifier keys alone are no answer to "Hit a <key>".
    if (e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control || e->key() == Qt::Key_Alt ||
        e->key() == Qt::Key_Meta)
        return;
    hide();
}

void GridMapWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        showFontMenu(e->globalPosition().toPoint());
        return;
    }
    hide();
}

void GridMapWindow::showFontMenu(const QPoint& at)
{
    QMenu menu(QStringLiteral("Font Sizes"), this);
    menu.setObjectName(QStringLiteral("mFontSizes"));
    const MapType type = unitedStates_ ? MapType::UnitedStates : MapType::East;
    for (const std::string& size : mapFontSizes(type)) {
        QAction* a = menu.addAction(QStringLiteral("Font ") + QString::fromStdString(size));
        a->setCheckable(true);
        a->setChecked(size == fontSize_);
        a->setData(QString::fromStdString(size));
    }
    if (QAction* chosen = menu.exec(at))
        Q_EMIT fontChosen(chosen->data().toString());
}

} // namespace zentrel::maps
