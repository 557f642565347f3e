#include "logger/rig/rig_panel.h"

#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/rig/rig_port.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace zentrel::rig {

RigPanel::RigPanel(core::CoreSession& session, RigSession& rig, core::LoggingPanel& panel, QObject* parent)
    : QObject(parent), session_(session), panel_(panel), rig_(rig)
{
    connect(&rig_, &RigSession::statusChanged, this, [this](const QString& text) {
        Q_EMIT statusMessage(text);
        Q_EMIT controlChanged(rig_.answering());
    });
    connect(&rig_, &RigSession::modeFollowed, this, [this](const QString& mode) {
        if (auto* field = panel_.findChild<QComboBox*>(QStringLiteral("Mode")))
            field->setCurrentText(mode);
    });
}

QLabel* RigPanel::createDialLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("rigDial"));
    connect(&rig_, &RigSession::dialShown, label, &QLabel::setText);
    return label;
}

void RigPanel::addToOptionsMenu(QMenu* options)
{
    switch_ = options->addAction(QStringLiteral("Rig control (Hamlib)"));
    switch_->setObjectName(QStringLiteral("mRig"));
    switch_->setCheckable(true);
    switch_->setChecked(session_.options().rigOn());
    connect(switch_, &QAction::toggled, this, &RigPanel::switchRig);
    QAction* settings = options->addAction(QStringLiteral("Rig model and port..."), this, &RigPanel::askSettings);
    settings->setObjectName(QStringLiteral("mRigSettings"));
}

void RigPanel::startFromOptions()
{
    if (session_.options().rigOn())
        switchRig(true);
}

void RigPanel::switchRig(bool on)
{
    session_.options().setRigOn(on);
    if (!on) {
        rig_.stop();
        Q_EMIT statusMessage(QStringLiteral("Rig control off"));
        Q_EMIT controlChanged(false);
        return;
    }
    if (session_.options().rigModel() == 0)
        askSettings();
    if (refusedForPortClash())
        return;
    rig_.startFromOptions();
    Q_EMIT statusMessage(QStringLiteral("Rig control on: model %1 on %2")
                             .arg(session_.options().rigModel())
                             .arg(QString::fromStdString(session_.options().rigPort())));
}

void RigPanel::askSettings()
{
    auto& options = session_.options();
    auto& dialogs = session_.dialogs();
    const auto model = dialogs.input("Hamlib rig model number (rigctl -l lists them; 2 is a rigctld on the network):",
                                     " Rig model", std::to_string(options.rigModel()));
    if (!model)
        return;
    const std::string digits = formats::trimBlanks(*model);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
        dialogs.message("\"" + digits + "\" is not a rig model number.", " Rig model", platform::Icon::Warning);
        return;
    }
    const auto port = dialogs.input("Serial device (/dev/ttyUSB0) or host:port of rigctld (localhost:4532):",
                                    " Rig port", options.rigPort());
    if (!port)
        return;
    options.setRigModel(std::stoi(digits));
    options.setRigPort(formats::trimBlanks(*port));
    if (options.rigOn() && !refusedForPortClash())
        rig_.startFromOptions();
}

bool RigPanel::refusedForPortClash()
{
    const std::string clash = rigPortClash(session_.options(), session_.options().rigPort());
    if (clash.empty())
        return false;
    session_.dialogs().message(clash, " Rig port", platform::Icon::Warning);
    // Unticking switches the rig off through switchRig.
    if (switch_ && switch_->isChecked())
        switch_->setChecked(false);
    else
        session_.options().setRigOn(false);
    return true;
}

} // namespace zentrel::rig
