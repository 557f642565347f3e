#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>

#include <unistd.h>

namespace zentrel::platform {

SingleInstance::SingleInstance(const std::string& name)
{
    // One lock per user, in the temporary folder every copy sees.
    const QString file = QDir::tempPath() + QStringLiteral("/") + QString::fromStdString(name) + QLatin1Char('-') +
                         QString::number(getuid()) + QStringLiteral(".lock");
    lock_ = std::make_unique<QLockFile>(file);
    lock_->setStaleLockTime(0); // a crashed copy's lock is detected through its dead process id
    otherRunning_ = !lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace zentrel::platform
