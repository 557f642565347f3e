#include "platform/program_starter.h"

#include <QProcess>
#include <QStringList>

namespace zentrel::platform {

namespace fs = std::filesystem;

bool QtProgramStarter::startDetached(const fs::path& program, const std::vector<std::string>& arguments,
                                     const fs::path& workingFolder)
{
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program.string()), args,
                                   QString::fromStdString(workingFolder.string()));
}

} // namespace zentrel::platform
