#pragma once
// frmIFDIAL: the transverter table and the favourite beacons in six lists.

#include "ifdial/ifdial_session.h"

#include <QMainWindow>
#include <array>

class QListWidget;

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::ifdial {

class frmIFDIAL : public QMainWindow {
    Q_OBJECT
public:
    frmIFDIAL(IfdialSession& session, platform::Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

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
    // List1..List4: calling, IF, multiplier, PLL; List5/List6: actual, indicated.
    std::array<QListWidget*, 6> lists_{};
    // Label6..Label9 and Label11, Label12: the "Change" labels under the lists.
    std::array<platform::ClickableLabel*, 6> change_{};
    platform::ClickableLabel* label13_ = nullptr;
    platform::ClickableLabel* label14_ = nullptr;
    platform::ClickableLabel* label15_ = nullptr;
};

} // namespace zentrel::ifdial
