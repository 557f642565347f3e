#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

#include <unistd.h>

namespace zentrel::platform {

SingleInstance::SingleInstance(const std::string& name, const std::filesystem::path& loggingFolder)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(loggingFolder, ec), ec);
    if (ec)
        folder = loggingFolder;
    const QByteArray folderKey =
        QCryptographicHash::hash(QByteArray::fromStdString(folder.string()), QCryptographicHash::Sha1).toHex().left(16);
    const QString file = QDir::tempPath() + QStringLiteral("/") + QString::fromStdString(name) + QLatin1Char('-') +
                         QString::number(getuid()) + QLatin1Char('-') + QString::fromLatin1(folderKey) +
                         QStringLiteral(".lock");
    lock_ = std::make_unique<QLockFile>(file);
    lock_->setStaleLockTime(0); // a crashed copy's lock is detected through its dead process id
    otherRunning_ = !lock_->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace zentrel::platform
