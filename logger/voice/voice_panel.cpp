#include "logger/voice/voice_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/core/logging_panel.h"
#include "logger/keying/keying_session.h"
#include "logger/keying/transmit_window.h"
#include "logger/voice/dvk_setup_window.h"
#include "logger/voice/voice_keyer.h"
#include "platform/widget_style.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace zentrel::voice {

VoicePanel::VoicePanel(core::CoreSession& session, VoiceKeyer& keyer, core::LoggingPanel& panel,
                       keying::KeyingSession& keying, keying::TransmitWindow& transmit, QWidget* window)
    : QWidget(&panel), session_(session), panel_(panel), keying_(keying), window_(window), transmit_(transmit),
      keyer_(&keyer)
{
    setObjectName(QStringLiteral("VoicePanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("DVKMessage"));
    platform::setTextColour(message_, Qt::red);
    message_->hide();

    connect(keyer_, &VoiceKeyer::transmitWindow, this,
            [this](const QString& title, const QString& frame, const QString& shown, const QString& how) {
                if (title.isEmpty())
                    transmit_.endVoice();
                else
                    transmit_.showForVoice(title, frame, shown, how);
            });
    // Esc, closing the window or leaving it stops the message at once;
    // Space and Enter end a repeat (and stop a RIGblaster message).
    connect(&transmit_, &keying::TransmitWindow::voiceStopRequested, this, [this] { keyer_->stopMessage(); });
    connect(&transmit_, &keying::TransmitWindow::voiceCancelRequested, this, [this] { keyer_->cancelKey(); });
    // The countdown takes the IF offset's place while it runs.
    connect(keyer_, &VoiceKeyer::dvkMessage, this, [this](const QString& text) {
        auto* ifOffset = window_->findChild<QLabel*>(QStringLiteral("IFOffset"));
        message_->setText(text);
        message_->setVisible(!text.isEmpty());
        if (ifOffset)
            ifOffset->setVisible(text.isEmpty());
    });
    connect(keyer_, &VoiceKeyer::workedList, this, [this](const QStringList& lines) {
        auto* worked = panel_.findChild<QListWidget*>(QStringLiteral("Worked"));
        if (!worked)
            return;
        worked->clear();
        worked->addItems(lines);
        worked->setVisible(!lines.isEmpty());
    });
    connect(keyer_, &VoiceKeyer::callFocusRequested, this, [this] {
        if (auto* call = panel_.findChild<QLineEdit*>(QStringLiteral("CallSign")); call && window_->isVisible())
            call->setFocus();
    });
    connect(keyer_, &VoiceKeyer::dvkSwitched, this, [this](bool on) {
        if (dvkAction_)
            dvkAction_->setChecked(on);
        if (setupAction_)
            setupAction_->setEnabled(on);
    });
    // The countdown shows in the IF offset's row, in its place; without
    // that row, under the entry line.
    auto* ifOffset = window_->findChild<QLabel*>(QStringLiteral("IFOffset"));
    auto* rows = ifOffset && ifOffset->parentWidget() ? platform::boxHolding(ifOffset->parentWidget()->layout(), ifOffset)
                                                       : nullptr;
    if (rows && rows->indexOf(ifOffset) >= 0) {
        rows->insertWidget(rows->indexOf(ifOffset) + 1, message_);
        hide();
    } else {
        layout->addWidget(message_);
        panel.addUnderEntryLine(this);
    }
    qApp->installEventFilter(this);
}

VoicePanel::~VoicePanel()
{
    qApp->removeEventFilter(this);
}

void VoicePanel::setSoundOutput(platform::SoundOutput& sound)
{
    keyer_->setSoundOutput(sound);
}

void VoicePanel::addVoiceMenu(QMenu* menu)
{
    menu->addSeparator();
    dvkAction_ = menu->addAction(QStringLiteral("Voice keyer on"));
    dvkAction_->setObjectName(QStringLiteral("mDvkOn"));
    dvkAction_->setCheckable(true);
    dvkAction_->setChecked(keyer_->dvkOn());
    connect(dvkAction_, &QAction::triggered, this, [this](bool on) { keyer_->setDvkOn(on); });
    setupAction_ = menu->addAction(QStringLiteral("DVK"));
    setupAction_->setObjectName(QStringLiteral("mDVKSet"));
    setupAction_->setEnabled(keyer_->dvkOn());
    connect(setupAction_, &QAction::triggered, this, &VoicePanel::showSetup);
}

void VoicePanel::showSetup()
{
    if (auto* call = panel_.findChild<QLineEdit*>(QStringLiteral("CallSign")))
        call->setFocus();
    if (!setup_)
        setup_ = new DvkSetupWindow(*keyer_, session_, keying_, window_);
    setup_->refresh();
    setup_->show();
    setup_->raise();
}

bool VoicePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (keyPressed(key->key(), key->modifiers()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool VoicePanel::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (keyer_->transmitting()) {
        // Esc resets the entry line, which stops the message and keeps the
        // call; Space and Enter stop it too instead of entering the call.
        if (key == Qt::Key_Escape) {
            panel_.entry().clearEntry();
            return true;
        }
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keyer_->cancelKey();
            return true;
        }
    }
    if (key < Qt::Key_F9 || key > Qt::Key_F12 || !keyer_->dvkOn())
        return false;
    const keying::KeyAction action =
        keying_.actionOf(key, modifiers & Qt::AltModifier, modifiers & Qt::ControlModifier);
    if (action.kind != keying::KeyAction::Kind::Voice)
        return false;
    keyer_->voiceKey(action.number);
    // Taken here, F10 never reaches the menu bar.
    return true;
}

} // namespace zentrel::voice
