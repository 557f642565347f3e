#include "platform/launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zentrel::platform {

bool QtLauncher::openInEditor(const std::filesystem::path& file)
{
    const QString path = QString::fromStdString(file.string());
    if (!editor_.empty() && QProcess::startDetached(QString::fromStdString(editor_), {path}))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace zentrel::platform
