#pragma once
// CwPortWindow, "Communication Settings": which serial device carries the CW
// key and push-to-talk, and whether the two lines are swapped. Each COM
// number shows the device it stands for on this machine.

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zentrel::keying {

class KeyingSession;

class CwPortWindow : public QWidget {
    Q_OBJECT
public:
    CwPortWindow(KeyingSession& keying, QWidget* parent = nullptr);
    void refresh();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void paint();

    KeyingSession& keying_;
    std::array<QRadioButton*, 5> ports_{};
    QCheckBox* swap_ = nullptr;
    QComboBox* virtualPort_ = nullptr;
    QLabel* virtualDevice_ = nullptr;
};

} // namespace zentrel::keying
