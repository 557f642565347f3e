#include "logger/keying/band_switch_window.h"

#include "logger/keying/band_switch.h"
#include "platform/text_codec.h"
#include "logger/keying/switch_colour.h"
#include "platform/widget_style.h"
#include "platform/keyboard_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentrel::keying {

using platform::fromCodePage;
using platform::toCodePage;

BandSwitchWindow::BandSwitchWindow(BandSwitch& bandSwitch, QWidget* parent)
    : QWidget(parent, Qt::Window), switch_(bandSwitch)
{
    setObjectName(QStringLiteral("bandSwitchWindow"));
    setWindowTitle(QStringLiteral(" Band Switching Encoder"));
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("The band decoder is connected to an LPT port. If using a PCI LPT "
                                           "board, enter the Hex address of the port being used."),
                            this);
    info->setObjectName(QStringLiteral("decoderInfo"));
    info->setWordWrap(true);
    layout->addWidget(info);

    auto* start = new QGroupBox(QStringLiteral("Select start Band"), this);
    auto* inStart = new QVBoxLayout(start);
    start50_ = new QRadioButton(QStringLiteral("50MHz - up"), start);
    start50_->setObjectName(QStringLiteral("Start50"));
    start144_ = new QRadioButton(QStringLiteral(" 144MHz - up"), start);
    start144_->setObjectName(QStringLiteral("Start144"));
    inStart->addWidget(start50_);
    inStart->addWidget(start144_);
    layout->addWidget(start);

    auto* printer = new QGroupBox(QStringLiteral(" Printer Port"), this);
    auto* inPrinter = new QVBoxLayout(printer);
    lpt_ = new QCheckBox(QStringLiteral(" LPT disabled"), printer);
    lpt_->setObjectName(QStringLiteral("LPT1"));
    address_ = new QComboBox(printer);
    address_->setObjectName(QStringLiteral("Addres"));
    address_->setEditable(true);
    address_->addItems({QStringLiteral("&H378"), QStringLiteral("&H3BC")});
    address_->setToolTip(QStringLiteral(" Enter the Hex address of the LPT being used, in &Hxxxx format. "));
    // Which device the address reaches here, or why there is none.
    status_ = new QLabel(printer);
    status_->setObjectName(QStringLiteral("lblPortStatus"));
    status_->setWordWrap(true);
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3);
    inPrinter->addWidget(lpt_);
    inPrinter->addWidget(address_);
    inPrinter->addWidget(status_);
    layout->addWidget(printer);

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setDefault(true);
    layout->addWidget(done);

    connect(start144_, &QRadioButton::clicked, this, [this] {
        switch_.chooseStart144(true);
        paint();
    });
    connect(start50_, &QRadioButton::clicked, this, [this] {
        switch_.chooseStart144(false);
        paint();
    });
    connect(lpt_, &QCheckBox::clicked, this, [this](bool on) {
        switch_.setPortActive(on);
        paint();
    });
    connect(address_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { switch_.setAddress(toCodePage(text)); });
    platform::escapePresses(*this, *done);
    connect(done, &QPushButton::clicked, this, [this] {
        switch_.done(toCodePage(address_->currentText()), lpt_->isChecked());
        hide();
    });
    setMinimumWidth(380);
    refresh();
    // Its Done button was below the edge of a 768-pixel screen where the
    // window manager put it.
    platform::centreOnScreen(this);
}

void BandSwitchWindow::refresh()
{
    const QSignalBlocker block(address_);
    address_->setCurrentText(fromCodePage(switch_.addressText()));
    switch_.setAddress(switch_.addressText());
    lpt_->setChecked(false);
    if (switch_.enabledSetting()) {
        lpt_->setChecked(true);
        switch_.setPortActive(true);
    }
    (switch_.start144() ? start144_ : start50_)->setChecked(true);
    paint();
}

void BandSwitchWindow::paint()
{
    const bool on = lpt_->isChecked();
    lpt_->setText(on ? QStringLiteral(" LPT activated") : QStringLiteral(" LPT disabled"));
    paintSwitch(lpt_, on);
    paintSwitch(start144_, start144_->isChecked());
    paintSwitch(start50_, start50_->isChecked());
    // The device the address reaches here, or why no code reaches it.
    const std::string status = switch_.status();
    status_->setText(fromCodePage(status.empty() ? "Address " + toCodePage(address_->currentText()) + " = " + switch_.device()
                                                 : status));
    adjustSize();
}

} // namespace zentrel::keying
