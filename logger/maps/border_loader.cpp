#include "logger/maps/border_loader.h"

#include "logger/transverter/companion_search.h"
#include "platform/install_layout.h"

#include <QProcess>

#include <cstdlib>

namespace zentrel::maps {

BorderLoader::BorderLoader(QObject* parent) : QObject(parent) {}

BorderLoader::~BorderLoader() { cancel(); }

std::filesystem::path BorderLoader::readerProgram()
{
    const char* path = std::getenv("PATH");
    return transverter::findProgram("zentrel", {}, platform::companionFolders("zentrel", platform::runningProgramFolder()),
                                    path ? path : "")
        .found;
}

void BorderLoader::start(const std::filesystem::path& dataFile, const std::filesystem::path& program)
{
    if (process_)
        return;
    const std::filesystem::path reader = program.empty() ? readerProgram() : program;
    if (reader.empty()) {
        auto none = std::make_shared<BorderData>();
        none->problem = "No map borders: the zentrel program, which reads them, was not found";
        Q_EMIT read(none);
        return;
    }
    pending_.clear();
    data_ = std::make_shared<BorderData>();
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process_, &QProcess::readyReadStandardOutput, this, &BorderLoader::takeOutput);
    connect(process_, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { finish(exitCode, status == QProcess::CrashExit); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(-1, false);
    });
    process_->start(QString::fromStdString(reader.string()),
                    {QStringLiteral("borders"), QString::fromStdString(dataFile.string())});
}

void BorderLoader::takeOutput()
{
    pending_ += process_->readAllStandardOutput();
    const qsizetype end = pending_.lastIndexOf('\n');
    if (end < 0)
        return;
    appendBordersText(std::string_view(pending_.constData(), static_cast<std::size_t>(end + 1)), *data_);
    pending_.remove(0, end + 1);
}

void BorderLoader::finish(int exitCode, bool crashed)
{
    if (!process_)
        return;
    takeOutput();
    // The last line may lack its line end.
    appendBordersText(std::string_view(pending_.constData(), static_cast<std::size_t>(pending_.size())), *data_);
    const QByteArray errors = process_->readAllStandardError().trimmed();
    const QString startError = process_->errorString();
    const bool started = process_->error() != QProcess::FailedToStart;
    process_->disconnect(this);
    process_->deleteLater();
    process_ = nullptr;

    auto borders = std::move(data_);
    if (!started || crashed || exitCode != 0)
        borders->lines = {};
    borders->lines.shrink_to_fit();
    if (!started) {
        borders->problem = "No map borders: the zentrel program could not be started: " + startError.toStdString();
    } else if (crashed || exitCode != 0) {
        // The reader says why on its error stream, after its own name.
        std::string why = errors.toStdString();
        if (const std::string prefix = "zentrel borders: "; why.rfind(prefix, 0) == 0)
            why.erase(0, prefix.size());
        borders->problem = why.empty() ? "No map borders: their reader stopped (" + std::to_string(exitCode) + ")" : why;
    } else if (borders->lines.empty()) {
        borders->problem = "No map borders in the reader's output";
    }
    pending_.clear();
    pending_.squeeze();
    Q_EMIT read(borders);
}

void BorderLoader::cancel()
{
    if (!process_)
        return;
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
    delete process_;
    process_ = nullptr;
    pending_.clear();
    pending_.squeeze();
    data_.reset();
}

} // namespace zentrel::maps
