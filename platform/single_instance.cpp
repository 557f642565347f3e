#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace zentrel::platform {

SingleInstance::SingleInstance(const std::string& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(dir + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0); // a crashed copy's lock is detected through its dead process id
    otherRunning_ = !lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace zentrel::platform
