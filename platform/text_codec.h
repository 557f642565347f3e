#pragma once
// The suite's files are in a single-byte code page; Qt works in Unicode.
// These two are the only place the two meet.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::platform {

inline QString fromCodePage(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Characters outside the code page become "?".
inline std::string toCodePage(const QString& text)
{
    const QByteArray b = text.toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

inline QStringList fromCodePage(const std::vector<std::string>& lines)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& l : lines)
        list << fromCodePage(l);
    return list;
}

} // namespace zentrel::platform
