#include "logger/keying/keying_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/keying/band_keys.h"
#include "logger/keying/band_keys_window.h"
#include "logger/keying/band_switch_window.h"
#include "logger/keying/cw_setup_window.h"
#include "logger/keying/cw_sheet.h"
#include "logger/reports/print_pages.h"
#include "platform/text_print_job.h"
#include "logger/keying/keying_session.h"
#include "logger/keying/transmit_window.h"
#include "logger/keying/switch_colour.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

namespace zentrel::keying {

KeyingPanel::KeyingPanel(core::CoreSession& session, KeyingSession& keying, core::LoggingPanel& panel,
                         QWidget* window)
    : QWidget(&panel), session_(session), panel_(panel), window_(window), keying_(&keying)
{
    setObjectName(QStringLiteral("KeyingPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cw_ = new QCheckBox(this);
    cw_->setObjectName(QStringLiteral("cwSwitch"));
    cw_->setToolTip(QStringLiteral(" Select checked to turn ON CW keyer "));
    cw_->setFocusPolicy(Qt::NoFocus);
    dvk_ = new QCheckBox(this);
    dvk_->setObjectName(QStringLiteral("dvkSwitch"));
    dvk_->setToolTip(QStringLiteral(" Select checked to turn ON DVK keyer "));
    dvk_->setFocusPolicy(Qt::NoFocus);
    sending_ = new QLabel(this);
    sending_->setObjectName(QStringLiteral("lblCwSending"));
    layout->addWidget(cw_);
    layout->addWidget(dvk_);
    layout->addWidget(sending_, 1);
    paintSwitch(keying_->cwOn());
    paintDvkSwitch(keying_->dvkOn());
    connect(dvk_, &QCheckBox::clicked, this, [this](bool on) { keying_->setDvkOn(on); });
    connect(keying_, &KeyingSession::dvkSwitched, this, &KeyingPanel::paintDvkSwitch);

    connect(cw_, &QCheckBox::clicked, this, [this](bool on) { keying_->setCwOn(on); });
    connect(keying_, &KeyingSession::cwSwitched, this, &KeyingPanel::paintSwitch);
    connect(keying_, &KeyingSession::sendingCaptionChanged, this, [this](const QString& what) { what_ = what; });
    connect(keying_, &KeyingSession::textLeftChanged, this,
            [this](const QString& left) { sending_->setText(what_ + QStringLiteral("  ") + left); });
    // A listening pause or a beacon's key-down counts down in the transmit
    // window's frame (and in the strip, for a window out of sight); the next
    // character puts the speed caption back.
    connect(keying_, &KeyingSession::pauseCaption, this, [this](const QString& caption) {
        sending_->setText(caption);
        if (tx_->isVisible()) {
            tx_->setFrameCaption(caption);
            pauseShown_ = true;
        }
    });
    connect(keying_, &KeyingSession::sendingCaptionChanged, this, [this] {
        if (pauseShown_) {
            pauseShown_ = false;
            tx_->showSpeed(keying_->values().cwSpeed);
        }
    });
    connect(keying_, &KeyingSession::sendingChanged, this, [this](bool on) {
        if (!on) {
            sending_->clear();
            what_.clear();
        }
    });
    tx_ = new TransmitWindow(*keying_, window_);
    kb_ = new KeyboardCwWindow(*keying_, window_);
    connect(keying_, &KeyingSession::sendingChanged, this, [this](bool on) {
        if (keying_->keyboardOpen())
            return;
        if (on) {
            tx_->showForMessage();
            if (keying_->sendTag() == "Test")
                tx_->setFrameCaption(QStringLiteral("CW Test Transmission  @ %1 wpm    <Space bar> or <Esc> to cancel")
                                         .arg(keying_->values().cwSpeed));
        } else
            tx_->hide();
        keying_->setTransmitActive(on);
    });
    connect(keying_, &KeyingSession::textLeftChanged, this, [this](const QString& left) {
        (keying_->keyboardOpen() ? static_cast<TransmitFrame*>(kb_) : tx_)->setQueue(left);
    });
    connect(keying_, &KeyingSession::sendingCaptionChanged, this, [this](const QString& what) {
        if (!keying_->keyboardOpen())
            tx_->setWhat(what);
    });
    connect(keying_, &KeyingSession::calibrationPass, this, [this](const QString& left, const QString& what) {
        tx_->showForCalibration();
        tx_->setQueue(left);
        tx_->setWhat(what);
    });
    connect(keying_, &KeyingSession::calibrationEnded, tx_, &QWidget::hide);
    connect(keying_, &KeyingSession::speedChanged, tx_, &TransmitWindow::showSpeed);
    // CW Setup's speed follows the arrows and S##.
    connect(keying_, &KeyingSession::speedChanged, this, [this] {
        if (setup_ && setup_->isVisible())
            setup_->refresh();
    });
    connect(keying_, &KeyingSession::keyboardOpened, this, [this](const QString& queue, const QString& what) {
        kb_->open(queue, what);
        keying_->setTransmitActive(true);
    });
    connect(keying_, &KeyingSession::keyboardClosed, this, [this] {
        kb_->hide();
        keying_->setTransmitActive(false);
        // Back to the logging line.
        window_->activateWindow();
    });
    connect(keying_, &KeyingSession::sixDigitGridWanted, &panel_, &core::LoggingPanel::saveSixDigitGrid);
    if (auto* call = panel.findChild<QLineEdit*>(QStringLiteral("CallSign")))
        connect(keying_, &KeyingSession::callFieldKept, call, &QLineEdit::setText);
    // The band decoder follows the band field.
    if (auto* band = panel.findChild<QComboBox*>(QStringLiteral("Band")))
        connect(band, &QComboBox::currentTextChanged, this,
                [this](const QString& name) { keying_->bandInUse(name.toStdString()); });
    if (!keying_->encoderStatus().isEmpty()) {
        auto* encoder = new QLabel(keying_->encoderStatus(), this);
        encoder->setObjectName(QStringLiteral("lblEncoder"));
        layout->addWidget(encoder);
    }
    panel.addUnderEntryLine(this);
    qApp->installEventFilter(this);
}

KeyingPanel::~KeyingPanel()
{
    qApp->removeEventFilter(this);
}

void KeyingPanel::addKeyingMenu(QMenu* menu)
{
    menu->setObjectName(QStringLiteral("mKeying"));
    cwAction_ = menu->addAction(QStringLiteral("CW keyer on"));
    cwAction_->setObjectName(QStringLiteral("mCwOn"));
    cwAction_->setCheckable(true);
    cwAction_->setChecked(keying_->cwOn());
    connect(cwAction_, &QAction::triggered, this, [this](bool on) { keying_->setCwOn(on); });
    // The setup window while CW is on.
    setupAction_ = menu->addAction(QStringLiteral("CW"));
    setupAction_->setObjectName(QStringLiteral("mCWSet"));
    setupAction_->setEnabled(keying_->cwOn());
    connect(setupAction_, &QAction::triggered, this, &KeyingPanel::showCwSetup);
    QAction* bands = menu->addAction(QStringLiteral("Band Change Shortcuts"));
    bands->setObjectName(QStringLiteral("mBands"));
    connect(bands, &QAction::triggered, this, &KeyingPanel::showBandKeys);
    // The menu bar names the special band keys' scheme while it is in use.
    bandKeys_ = std::make_unique<BandKeys>(session_.options());
    if (auto* bar = qobject_cast<QMenuBar*>(menu->parentWidget())) {
        ctrlIndicator_ = bar->addAction(platform::fromCodePage(bandKeys_->ctrlCaption()));
        ctrlIndicator_->setObjectName(QStringLiteral("mCtrl"));
        ctrlIndicator_->setEnabled(false);
        // Only the special mode has something to show.
        ctrlIndicator_->setVisible(!ctrlIndicator_->text().isEmpty());
    }
    QAction* encoder = menu->addAction(QStringLiteral("Band Encoder"));
    encoder->setObjectName(QStringLiteral("mBandEncoder"));
    connect(encoder, &QAction::triggered, this, &KeyingPanel::showBandEncoder);
    QAction* print = menu->addAction(QStringLiteral("Print CW Setup"));
    print->setObjectName(QStringLiteral("mPrintCwSetup"));
    connect(print, &QAction::triggered, this, &KeyingPanel::printCwSetup);
}

void KeyingPanel::showCwSetup()
{
    // Back from the set-up window, the typing goes on in the call field.
    panel_.focusCall();
    if (!setup_)
        setup_ = new CwSetupWindow(*keying_, session_.dialogs(), window_);
    setup_->refresh();
    setup_->show();
    setup_->raise();
}

void KeyingPanel::showBandEncoder()
{
    if (!bandSwitchWindow_)
        bandSwitchWindow_ = new BandSwitchWindow(keying_->bandSwitch(), window_);
    bandSwitchWindow_->show();
    bandSwitchWindow_->raise();
}

void KeyingPanel::showBandKeys()
{
    if (!bandKeysWindow_) {
        bandKeysWindow_ = new BandKeysWindow(*bandKeys_, window_);
        connect(bandKeysWindow_, &BandKeysWindow::helpWanted, this, [this] { keying_->showHelp("bandkeys"); });
        connect(bandKeysWindow_, &BandKeysWindow::ctrlCaptionChanged, this, [this](const QString& caption) {
            if (ctrlIndicator_) {
                ctrlIndicator_->setText(caption);
                ctrlIndicator_->setVisible(!caption.isEmpty());
            }
        });
    }
    bandKeysWindow_->refresh();
    bandKeysWindow_->show();
    bandKeysWindow_->raise();
}

void KeyingPanel::printCwSetup()
{
    const reports::PrintOptions options = reports::printOptionsOf(session_.options());
    platform::TextPrintJob job;
    job.pages = {cwSetupSheet(keying_->config().config(), keying_->config().name(), options.topBlankLines())};
    job.settings = {options.fontPoints()};
    job.defaultPdf = session_.loggingFolder() / "cwsetup.pdf";
    platform::runPrintJob(job, session_.dialogs(), window_);
}

void KeyingPanel::paintSwitch(bool on)
{
    cw_->setChecked(on);
    cw_->setText(on ? QStringLiteral("CW On") : QStringLiteral("CW off"));
    keying::paintSwitch(cw_, on);
    if (cwAction_)
        cwAction_->setChecked(on);
    if (setupAction_)
        setupAction_->setEnabled(on);
}

void KeyingPanel::paintDvkSwitch(bool on)
{
    dvk_->setChecked(on);
    dvk_->setText(on ? QStringLiteral("DVK On") : QStringLiteral("DVK off"));
    keying::paintSwitch(dvk_, on);
}

bool KeyingPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (keying_->keyPressed(key->key(), key->modifiers() & Qt::AltModifier, key->modifiers() & Qt::ControlModifier))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace zentrel::keying
