#include "logger/reports/about_window.h"

#include "logger/core/core_session.h"
#include "platform/widget_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel::reports {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Zentrel ") + QLatin1String(core::VersionText));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Zentrel ") + QLatin1String(core::VersionText), this);
    text->setFont(platform::scaledFont(this, 14, true));
    layout->addWidget(text);
    layout->addWidget(new QLabel(QStringLiteral("Rover Logger with GPS - no Compass"), this));
    layout->addWidget(new QLabel(QStringLiteral("Supports the `Big 4` ARRL Contests and Sprints."), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
    platform::centreOnScreen(this);
}

} // namespace zentrel::reports
