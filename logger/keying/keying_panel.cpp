#include "logger/keying/keying_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/keying/cw_setup_window.h"
#include "logger/keying/keying_session.h"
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

namespace zentrel::keying {

KeyingPanel::KeyingPanel(core::CoreSession& session, core::LoggingPanel& panel, QWidget* window)
    : QWidget(&panel), session_(session), window_(window),
      keying_(std::make_unique<KeyingSession>(session, panel.entry()))
{
    setObjectName(QStringLiteral("KeyingPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cw_ = new QCheckBox(this);
    cw_->setObjectName(QStringLiteral("cmdCW"));
    cw_->setToolTip(QStringLiteral(" Select checked to turn ON CW keyer "));
    cw_->setFocusPolicy(Qt::NoFocus);
    sending_ = new QLabel(this);
    sending_->setObjectName(QStringLiteral("lblCwSending"));
    layout->addWidget(cw_);
    layout->addWidget(sending_, 1);
    paintSwitch(keying_->cwOn());

    connect(cw_, &QCheckBox::clicked, this, [this](bool on) { keying_->setCwOn(on); });
    connect(keying_.get(), &KeyingSession::cwSwitched, this, &KeyingPanel::paintSwitch);
    connect(keying_.get(), &KeyingSession::label3Changed, this, [this](const QString& what) { what_ = what; });
    connect(keying_.get(), &KeyingSession::label2Changed, this,
            [this](const QString& left) { sending_->setText(what_ + QStringLiteral("  ") + left); });
    connect(keying_.get(), &KeyingSession::pauseCaption, sending_, &QLabel::setText);
    connect(keying_.get(), &KeyingSession::sendingChanged, this, [this](bool on) {
        if (!on) {
            sending_->clear();
            what_.clear();
        }
    });
    if (auto* call = panel.findChild<QLineEdit*>(QStringLiteral("CallSign")))
        connect(keying_.get(), &KeyingSession::callFieldKept, call, &QLineEdit::setText);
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
    // The printed sheet waits for the printing layer.
    QAction* print = menu->addAction(QStringLiteral("Print CW Setup"));
    print->setObjectName(QStringLiteral("mPrintCwSetup"));
    print->setEnabled(false);
}

void KeyingPanel::showCwSetup()
{
    if (!setup_)
        setup_ = new CWSetup(*keying_, session_.dialogs(), window_);
    setup_->refresh();
    setup_->show();
    setup_->raise();
}

void KeyingPanel::paintSwitch(bool on)
{
    cw_->setChecked(on);
    cw_->setText(on ? QStringLiteral("CW On") : QStringLiteral("CW off"));
    // A switched option shows red when on.
    platform::setTextColour(cw_, on ? QColor(Qt::red) : QColor(Qt::black));
    if (cwAction_)
        cwAction_->setChecked(on);
    if (setupAction_)
        setupAction_->setEnabled(on);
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
