#pragma once
// The suite's files are in a single-byte code page; Qt works in Unicode.
// These two are the only place the two meet.

#include <QString>
#include <string>
#include <string_view>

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

} // namespace zentrel::platform
