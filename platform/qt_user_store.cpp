#include "platform/user_store.h"

#include <QSettings>

namespace zentrel::platform {

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

void QtUserStore::save(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view value)
{
    QSettings store(QStringLiteral("Zentrel"), q(application));
    store.setValue(q(section) + QLatin1Char('/') + q(key), q(value));
    store.sync();
}

std::string QtUserStore::load(std::string_view application, std::string_view section, std::string_view key)
{
    QSettings store(QStringLiteral("Zentrel"), q(application));
    return store.value(q(section) + QLatin1Char('/') + q(key)).toString().toStdString();
}

} // namespace zentrel::platform
