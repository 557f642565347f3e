#include "logger/keying/cw_port_window.h"

#include "logger/keying/keying_session.h"
#include "platform/serial_key_lines.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zentrel::keying {

using platform::fromCodePage;

CwPortWindow::CwPortWindow(KeyingSession& keying, QWidget* parent) : QWidget(parent, Qt::Window), keying_(keying)
{
    setObjectName(QStringLiteral("cwPortWindow"));
    setWindowTitle(QStringLiteral("Communication Settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    auto* frame = new QGroupBox(QStringLiteral("CW/PTT     Real Com Ports"), this);
    auto* inFrame = new QVBoxLayout(frame);
    for (int i = 0; i < 5; ++i) {
        const QString caption = i < 4 ? QStringLiteral("Com%1   = %2")
                                            .arg(i + 1)
                                            .arg(fromCodePage(platform::comPortDevice(i + 1)))
                                      : QStringLiteral("USB");
        auto* option = new QRadioButton(caption, frame);
        option->setObjectName(QStringLiteral("ComPort%1").arg(i + 1));
        inFrame->addWidget(option);
        ports_[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, &CwPortWindow::paint);
    }
    virtualPort_ = new QComboBox(frame);
    virtualPort_->setObjectName(QStringLiteral("otherPortNumber"));
    virtualPort_->setEditable(true);
    virtualPort_->addItems({"1", "2", "3", "4", "5", "7", "8"});
    inFrame->addWidget(new QLabel(QStringLiteral("Virtual Com"), frame));
    inFrame->addWidget(virtualPort_);
    virtualDevice_ = new QLabel(frame);
    virtualDevice_->setObjectName(QStringLiteral("lblVirtualDevice"));
    inFrame->addWidget(virtualDevice_);
    connect(virtualPort_, &QComboBox::currentTextChanged, this, &CwPortWindow::paint);
    swap_ = new QCheckBox(QStringLiteral("Reverse"), frame);
    swap_->setObjectName(QStringLiteral("SwapCom"));
    inFrame->addWidget(swap_);
    inFrame->addWidget(new QLabel(QStringLiteral("RTS and DTR"), frame));
    connect(swap_, &QCheckBox::clicked, this, &CwPortWindow::paint);
    layout->addWidget(frame);

    // What this machine has, so the operator can match a number to it.
    QStringList present;
    for (const std::string& device : platform::serialDevicesPresent())
        present << fromCodePage(device);
    auto* devices = new QLabel(present.isEmpty() ? QStringLiteral("No serial device found on this machine.")
                                                 : QStringLiteral("Serial devices here: ") + present.join(", "),
                               this);
    devices->setObjectName(QStringLiteral("lblDevices"));
    devices->setWordWrap(true);
    layout->addWidget(devices);

    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("portHelpButton"));
    connect(help, &QPushButton::clicked, this, [this] { keying_.showHelp("cw"); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    platform::keepTitleVisible(this);
    platform::centreOnScreen(this);
    connect(ok, &QPushButton::clicked, this, [this] {
        int port = 1;
        for (std::size_t i = 0; i < ports_.size(); ++i)
            if (ports_[i]->isChecked())
                port = static_cast<int>(i) + 1;
        keying_.choosePort(port, platform::toCodePage(virtualPort_->currentText().trimmed()), swap_->isChecked());
        hide();
        Q_EMIT closed();
    });
    refresh();
}

void CwPortWindow::refresh()
{
    const int port = keying_.cwPort();
    ports_[static_cast<std::size_t>(port >= 1 && port <= 5 ? port - 1 : 0)]->setChecked(true);
    const QSignalBlocker block(virtualPort_);
    virtualPort_->setCurrentText(fromCodePage(keying_.usbPortNumber()));
    swap_->setChecked(keying_.linesSwapped());
    paint();
}

void CwPortWindow::paint()
{
    // The chosen option and a switched-on Reverse are red.
    for (QRadioButton* option : ports_)
        platform::setTextColour(option, option->isChecked() ? QColor(Qt::red) : QColor(Qt::black));
    platform::setTextColour(swap_, swap_->isChecked() ? QColor(Qt::red) : QColor(Qt::black));
    bool ok = false;
    const int number = virtualPort_->currentText().trimmed().toInt(&ok);
    virtualDevice_->setText(ok ? fromCodePage(platform::comCaption(number)) : QString());
}

void CwPortWindow::closeEvent(QCloseEvent* event)
{
    // Only OK closes the window, so the port is never left half chosen.
    event->ignore();
}

} // namespace zentrel::keying
