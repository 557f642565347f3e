#include "logger/maps/maps_panel.h"

#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/core/scoring.h"
#include "logger/maps/border_loader.h"
#include "logger/maps/grid_lists.h"
#include "logger/maps/grid_map_commands.h"
#include "logger/maps/grid_map_window.h"
#include "logger/maps/map_layouts.h"
#include "logger/maps/map_settings.h"
#include "logger/maps/map_view_content.h"
#include "logger/maps/map_view_window.h"
#include "logger/maps/route.h"
#include "logger/reports/print_pages.h"
#include "platform/clickable_label.h"
#include "platform/freed_memory.h"
#include "platform/image_printer.h"
#include "platform/text_codec.h"
#include "platform/text_print_job.h"
#include "platform/text_printer.h"
#include "platform/widget_style.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace zentrel::maps {

using platform::fromCodePage;

namespace {

constexpr MapType AllTypes[] = {MapType::East, MapType::Mid, MapType::West, MapType::UnitedStates};
constexpr const char* TypeItemNames[] = {"mEastMap", "mMidMap", "mWestMap", "mUSMap"};
constexpr const char* TypeItemTexts[] = {"East US Map", "Mid US Map", "West US Map", "US Map"};
const QColor PaleGreen(0x80, 0xFF, 0x80);
// The route grows while the rover drives: the open map looks for new samples.
constexpr int RouteWatchMs = 5000;

// Clicks on a label the logging panel owns.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

MapsPanel::MapsPanel(core::CoreSession& session, MapCommands& commands, core::LoggingPanel& panel, QWidget* window)
    : QObject(window), session_(session), panel_(panel), window_(window), commands_(&commands)
{
    shownType_ = storedMapType(session_.options());

    connect(commands_, &MapCommands::gridMapWanted, this, &MapsPanel::openGridMap);
    connect(commands_, &MapCommands::bandGridsShown, this, &MapsPanel::showBandGridLines);
    connect(commands_, &MapCommands::mapViewWanted, this, &MapsPanel::openMapView);

    addGridMapLabel();
    if (auto* gridsWorked = panel_.findChild<QLabel*>(QStringLiteral("GridsWorked"))) {
        gridsWorked->installEventFilter(new ClickFilter(this, [this] { commands_->showBandGrids(); }));
        gridsWorked->setCursor(Qt::PointingHandCursor);
        gridsWorked->setToolTip(QStringLiteral("Click to list the grid multipliers of this band"));
    }

    connect(&session_, &core::CoreSession::logChanged, this, &MapsPanel::refreshOpenWindows);
    connect(&session_, &core::CoreSession::totalsChanged, this, &MapsPanel::refreshOpenWindows);
    connect(&session_, &core::CoreSession::ownGridChanged, this, &MapsPanel::refreshOpenWindows);
    connect(&session_.bands(), &core::BandState::bandSelected, this, &MapsPanel::refreshOpenWindows);
    // The printer switch lives elsewhere; "Print Grids" follows it.
    connect(&session_.options(), &core::LoggerOptions::changed, this, [this](core::LoggerOptions::Option option) {
        if (option == core::LoggerOptions::Option::Printer)
            paintMenus();
    });
    connect(&session_.options(), &core::LoggerOptions::loaded, this, &MapsPanel::paintMenus);
    routeWatch_.setInterval(RouteWatchMs);
    connect(&routeWatch_, &QTimer::timeout, this, &MapsPanel::refreshMapView);
}

MapsPanel::~MapsPanel() = default;

void MapsPanel::addGridMapLabel()
{
    auto* gridsWorked = panel_.findChild<QLabel*>(QStringLiteral("GridsWorked"));
    QBoxLayout* box = gridsWorked ? platform::boxHolding(panel_.layout(), gridsWorked) : nullptr;
    if (!box)
        return;
    gridMapLabel_ = new platform::ClickableLabel(QStringLiteral("Grid Map"), &panel_);
    gridMapLabel_->setObjectName(QStringLiteral("GridMap"));
    gridMapLabel_->setFont(gridsWorked->font());
    gridMapLabel_->setMargin(3);
    gridMapLabel_->setCursor(Qt::PointingHandCursor);
    gridMapLabel_->setToolTip(QStringLiteral("Click to show the grid map (G in the Call field)"));
    platform::setBackground(gridMapLabel_, PaleGreen);
    gridMapLabel_->onClick = [this] { commands_->showGridMap(); };
    box->insertWidget(box->indexOf(gridsWorked), gridMapLabel_);
}

void MapsPanel::addToGridsMenu(QMenu* grids)
{
    grids->addSeparator();
    for (int i = 0; i < 4; ++i) {
        QAction* a = grids->addAction(QLatin1String(TypeItemTexts[i]));
        a->setObjectName(QLatin1String(TypeItemNames[i]));
        a->setCheckable(true);
        const MapType type = AllTypes[i];
        connect(a, &QAction::triggered, this, [this, type] { mapTypeClicked(type); });
        typeItems_[i] = a;
    }
    typeItems_[static_cast<int>(shownType_) - 1]->setChecked(true);
    grids->addSeparator();
    byLog_ = grids->addAction(QStringLiteral("Map by Log"));
    byLog_->setObjectName(QStringLiteral("mMapLog"));
    byBand_ = grids->addAction(QStringLiteral("Map by Band"));
    byBand_->setObjectName(QStringLiteral("mMapBand"));
    for (QAction* a : {byLog_, byBand_}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &MapsPanel::mapModeClicked);
    }
    grids->addSeparator();
    viewMults_ = grids->addAction(QStringLiteral("View Grid Mults"));
    viewMults_->setObjectName(QStringLiteral("mViewGridMults"));
    connect(viewMults_, &QAction::triggered, this, &MapsPanel::viewGridMults);
    printMults_ = grids->addAction(QStringLiteral("Print Grids"));
    printMults_->setObjectName(QStringLiteral("mPrintGrids"));
    connect(printMults_, &QAction::triggered, this, &MapsPanel::printGrids);
    grids->addSeparator();
    QAction* view = grids->addAction(QStringLiteral("Grid Squares and Route Map  (MV)"));
    view->setObjectName(QStringLiteral("mMapView"));
    connect(view, &QAction::triggered, commands_, &MapCommands::showMapView);
    QAction* gpx = grids->addAction(QStringLiteral("Export Route as GPX"));
    gpx->setObjectName(QStringLiteral("mExportGpx"));
    connect(gpx, &QAction::triggered, this, &MapsPanel::exportRouteGpx);
    // The printer switch may change at any time; the item follows it.
    connect(grids, &QMenu::aboutToShow, this, &MapsPanel::paintMenus);
    paintMenus();
}

void MapsPanel::paintMenus()
{
    if (!byLog_)
        return;
    const bool log = storedByLog(session_.options());
    byLog_->setChecked(log);
    byBand_->setChecked(!log);
    // The distance sprint has no grid multipliers to view or print.
    const bool mults = core::summaryMenusFor(session_.contestCode()).viewGridMultsEnabled;
    viewMults_->setEnabled(mults);
    printMults_->setEnabled(mults && printerOn());
}

void MapsPanel::followLog() { paintMenus(); }

bool MapsPanel::printerOn() const { return session_.options().printerOn(); }

void MapsPanel::mapTypeClicked(MapType type)
{
    const int index = static_cast<int>(type) - 1;
    if (!typeItems_[index]->isChecked())
        return; // the checked item clicked again only loses its mark
    for (int i = 0; i < 4; ++i)
        if (i != index)
            typeItems_[i]->setChecked(false);
    shownType_ = type;
    storeMapType(session_.options(), type);
}

void MapsPanel::mapModeClicked()
{
    storeByLog(session_.options(), !storedByLog(session_.options()));
    paintMenus();
    refreshOpenWindows();
}

GridMapWindow* MapsPanel::mapWindow(MapType type)
{
    if (type == MapType::UnitedStates) {
        if (!us_) {
            us_ = new UsGridMapWindow(window_);
            us_->setFontSize(storedMapFont(session_.options(), type));
            connect(us_, &GridMapWindow::printRequested, this, [this] { printMap(us_); });
            connect(us_, &GridMapWindow::fontChosen, this, [this](const QString& size) {
                storeMapFont(session_.options(), MapType::UnitedStates, size.toStdString());
                us_->setFontSize(size.toStdString());
                drawMap(us_, MapType::UnitedStates);
            });
            us_->onActivated = [this] { drawMap(us_, MapType::UnitedStates); };
        }
        return us_;
    }
    if (!regional_) {
        regional_ = new GridMapWindow(false, window_);
        regional_->setFontSize(storedMapFont(session_.options(), type));
        connect(regional_, &GridMapWindow::printRequested, this, [this] { printMap(regional_); });
        connect(regional_, &GridMapWindow::fontChosen, this, [this](const QString& size) {
            storeMapFont(session_.options(), shownType_, size.toStdString());
            regional_->setFontSize(size.toStdString());
            drawMap(regional_, shownType_);
        });
        regional_->onActivated = [this] { drawMap(regional_, shownType_); };
    }
    return regional_;
}

void MapsPanel::drawMap(GridMapWindow* window, MapType type)
{
    const DrawnMap drawn = commands_->drawMap(type);
    window->setMap(drawn.map, drawn.problems);
}

void MapsPanel::openGridMap()
{
    // The log list stays as it is beside the map: "Show Log" is the one in use.
    panel_.markShownLabel(panel_.findChild<QLabel*>(QStringLiteral("ShowLog")));
    GridMapWindow* window = mapWindow(shownType_);
    drawMap(window, shownType_);
    // Placed by the window manager, the map opened under the logger with its
    // lower rows below the edge of a 768-pixel screen: it opens centred.
    if (!window->isVisible())
        platform::openInsideScreen(window, window->size());
    window->show();
    // A map taller than the screen at a big font opens inside it anyway.
    platform::keepOnScreen(window);
    window->raise();
    window->activateWindow();
}

void MapsPanel::showBandGridLines(const std::vector<std::string>& lines)
{
    panel_.markShownLabel(panel_.findChild<QLabel*>(QStringLiteral("GridsWorked")));
    // The band's grids take the log list's place until "Show Log".
    panel_.hideLogList();
    panel_.showPopup(fromCodePage(lines), Qt::black);
}

void MapsPanel::viewGridMults()
{
    panel_.showPopup(fromCodePage(maps::viewGridMults(gridMultLines(session_.log().qsoLines()))), Qt::black);
}

void MapsPanel::printGrids()
{
    if (session_.log().qsoCount() == 0 || !printerOn())
        return;
    const reports::PrintOptions options = reports::printOptionsOf(session_.options());
    const auto pages = printGridPages(gridMultLines(session_.log().qsoLines()), session_.log().line(1),
                                      options.topBlankLines());
    const platform::TextPrintSettings settings{options.fontPoints()};
    printOrSave([&](QPrinter& printer) { return platform::printPages(printer, pages, settings); },
                [&](const std::filesystem::path& pdf) { return platform::printPagesToPdf(pages, settings, pdf); },
                "-grids.pdf");
}

void MapsPanel::printMap(GridMapWindow* window)
{
    if (!printerOn()) {
        session_.dialogs().message(PrinterOffText, PrinterOffTitle, platform::Icon::Information);
        return;
    }
    const QImage image = window->mapImage();
    printOrSave([&](QPrinter& printer) { return platform::printImage(printer, image); },
                [&](const std::filesystem::path& pdf) { return platform::printImageToPdf(image, pdf); }, "-map.pdf");
}

void MapsPanel::printOrSave(const std::function<bool(QPrinter&)>& toPrinter,
                            const std::function<std::string(const std::filesystem::path&)>& toPdf, const char* suffix)
{
    if (platform::systemHasPrinter()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        QPrintDialog dialog(&printer, window_);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (!toPrinter(printer))
            session_.dialogs().message("The printer could not be started.", " Printer", platform::Icon::Warning);
        return;
    }
    session_.dialogs().message(platform::NoPrinterText, " Printer", platform::Icon::Information);
    const std::string& logName = session_.log().logFileName();
    const std::string stem = logName.size() > 4 ? logName.substr(0, logName.size() - 4) : std::string("grids");
    const auto answer = session_.dialogs().input(platform::PdfPrompt, platform::PdfTitle,
                                                 (session_.loggingFolder() / (stem + suffix)).string());
    if (!answer || answer->empty())
        return;
    const std::string error = toPdf(*answer);
    if (!error.empty())
        session_.dialogs().message("The PDF file was not written: " + error, platform::PdfTitle,
                                   platform::Icon::Warning);
}

void MapsPanel::refreshMapView()
{
    if (!view_ || !view_->isVisible()) {
        routeWatch_.stop();
        return;
    }
    MapViewContent content = commands_->mapViewContentNow();
    if (roadLayer_)
        roadLayer_(content);
    view_->setContent(content);
}

void MapsPanel::openMapView()
{
    if (!view_) {
        view_ = new MapViewWindow(window_);
        connect(view_, &MapViewWindow::closed, this, &MapsPanel::dropBorders);
        borderLoader_ = new BorderLoader(this);
        connect(borderLoader_, &BorderLoader::read, this, &MapsPanel::bordersRead);
    }
    view_->show();
    view_->raise();
    view_->activateWindow();
    refreshMapView();
    // The map draws at once; its borders follow when they are read (or
    // their reason at once, when the reader cannot be found: the map is
    // shown by then to take it).
    if (!view_->borders())
        borderLoader_->start(borderFile());
    routeWatch_.start();
}

void MapsPanel::bordersRead(std::shared_ptr<const BorderData> borders)
{
    if (!view_ || !view_->isVisible())
        return;
    // A missing package leaves the map as it was, with the reason in its
    // tooltip.
    view_->setToolTip(QString::fromStdString(borders->problem));
    view_->setBorders(std::move(borders));
}

void MapsPanel::dropBorders()
{
    borderLoader_->cancel();
    view_->setBorders(nullptr);
    platform::releaseFreedMemory();
}

void MapsPanel::refreshOpenWindows()
{
    if (regional_ && regional_->isVisible())
        drawMap(regional_, shownType_);
    if (us_ && us_->isVisible())
        drawMap(us_, MapType::UnitedStates);
    refreshMapView();
}

void MapsPanel::exportRouteGpx()
{
    const auto track = commands_->trackFile();
    if (track.empty()) {
        session_.dialogs().message("Open a log first: its route is kept beside it.", GpxTitle,
                                   platform::Icon::Information);
        return;
    }
    const auto gpx = gpxFileOf(track);
    const GpxExport result = exportRouteAsGpx(track, gpx);
    if (!result.written) {
        session_.dialogs().message("No GPX file was written. " + result.error, GpxTitle, platform::Icon::Warning);
        return;
    }
    std::string text = "The route (" + std::to_string(result.samples) + " positions) was written to " +
                       gpx.string() + ".";
    if (result.badLines > 0)
        text += "\n\n" + std::to_string(result.badLines) + " damaged lines of the tracking file were left out.";
    session_.dialogs().message(text, GpxTitle, platform::Icon::Information);
}

} // namespace zentrel::maps
