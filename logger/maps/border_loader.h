#pragma once
// Reads the map's borders in a child program (`zentrel borders`), so the
// logger never waits on the border data nor loads its reader: the netCDF
// and HDF5 libraries, with curl and a TLS library behind them, would stay in
// the logger's memory for the rest of the session.

#include "logger/maps/border_data.h"

#include <QByteArray>
#include <QObject>

#include <filesystem>
#include <memory>

class QProcess;

namespace zentrel::maps {

class BorderLoader : public QObject {
    Q_OBJECT
public:
    explicit BorderLoader(QObject* parent = nullptr);
    ~BorderLoader() override;

    // Starts reading `dataFile` with `program` (found by `readerProgram`
    // when empty); `read` follows, once. Nothing while a reading runs.
    void start(const std::filesystem::path& dataFile, const std::filesystem::path& program = {});
    // Stops a reading: no `read` follows.
    void cancel();
    bool running() const { return process_ != nullptr; }

    // The `zentrel` program beside the running one (or, run from the build,
    // in its build folder), else on the PATH; never from the logging folder.
    // Empty when there is none.
    static std::filesystem::path readerProgram();

Q_SIGNALS:
    // The outlines; none, with the reason in `problem`, when they could
    // not be read.
    void read(std::shared_ptr<const BorderData> borders);

private:
    // Reads the whole lines the reader has written so far: the outlines are
    // taken as they come, a little at a time, and never held as text.
    void takeOutput();
    void finish(int exitCode, bool crashed);

    QProcess* process_ = nullptr;
    QByteArray pending_; // the start of a line not yet whole
    std::shared_ptr<BorderData> data_;
};

} // namespace zentrel::maps
