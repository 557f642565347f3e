#pragma once
// The IFDIAL window: the transverter table and the favourite beacons in six lists.

#include "ifdial/ifdial_session.h"

#include <QMainWindow>
#include <array>

class QListWidget;

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::ifdial {

class IfdialWindow : public QMainWindow {
    Q_OBJECT
public:
    IfdialWindow(IfdialSession& session, platform::Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists();
    void bandClicked(int list);
    void changeBand(int list);
    void beaconClicked(int list);
    void changeActual(const char* title);
    void changeIndicated(const char* title);
    void addBeacon();
    void deleteBeacon();
    void showBeaconButtons(bool show);
    void printLines(std::vector<std::string> lines, const char* pdfName);

    IfdialSession& session_;
    platform::Dialogs& dialogs_;
    // The band columns (calling, IF, multiplier, PLL), then the beacons' actual
    // and indicated frequencies.
    std::array<QListWidget*, 6> lists_{};
    // The "Change" label under each list.
    std::array<platform::ClickableLabel*, 6> change_{};
    platform::ClickableLabel* favoriteBeacons_ = nullptr;
    platform::ClickableLabel* addBeacon_ = nullptr;
    platform::ClickableLabel* deleteBeacon_ = nullptr;
};

} // namespace zentrel::ifdial
