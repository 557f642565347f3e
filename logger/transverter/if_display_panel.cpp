#include "logger/transverter/if_display_panel.h"

#include "logger/core/logging_panel.h"
#include "platform/clickable_label.h"
#include "platform/outside_text.h"
#include "platform/widget_style.h"

#include <QLineEdit>
#include <QMenu>

namespace zentrel::transverter {

IfDisplayPanel::IfDisplayPanel(IfDisplay& display, core::LoggingPanel& panel, QObject* parent)
    : QObject(parent), panel_(panel), display_(display)
{
    label_ = new platform::ClickableLabel(&panel);
    label_->setObjectName(QStringLiteral("ifDialDisplay"));
    platform::setTextColour(label_, Qt::blue);
    platform::holdWidthAgainstText(label_, 0);
    label_->setText(QString::fromStdString(display_.text()));
    label_->onClick = [this] { enterPll(); };
    panel.addUnderEntryLine(label_);
    connect(&display_, &IfDisplay::textChanged, label_, &QLabel::setText);
}

void IfDisplayPanel::enterPll()
{
    if (!display_.enterPll())
        return;
    if (auto* call = panel_.findChild<QLineEdit*>(QStringLiteral("CallSign")))
        call->setFocus();
}

void IfDisplayPanel::addToOptionsMenu(QMenu* options)
{
    QAction* ifdial =
        options->addAction(QStringLiteral("Run IFDIAL app"), this, [this] { display_.runCompanion("IFDIAL"); });
    ifdial->setObjectName(QStringLiteral("mRunIfdial"));
    QAction* tolmere =
        options->addAction(QStringLiteral("Run TOLMERE app"), this, [this] { display_.runCompanion("TOLMERE"); });
    tolmere->setObjectName(QStringLiteral("mRunTolmere"));
}

} // namespace zentrel::transverter
