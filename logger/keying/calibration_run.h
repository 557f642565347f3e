#pragma once
// The Calibrate button's run: calibrateKeyer's passes on a thread of their
// own, timing the test word against the steady clock with no key line at
// all, so calibration can never key the transmitter and the windows stay
// live. Esc (cancel) stops the run at once.

#include "logger/keying/calibration.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace zentrel::keying {

class CalibrationRun : public QObject {
    Q_OBJECT
public:
    explicit CalibrationRun(QObject* parent = nullptr) : QObject(parent) {}
    ~CalibrationRun() override;

    // False while a calibration runs.
    bool start(std::int32_t loopCount, std::int32_t speedConstant, float weight);
    void cancel() { cancel_ = true; }
    bool running() const { return running_; }

Q_SIGNALS:
    // Emitted on the calibration thread; receivers get them queued.
    void pass(const QString& textLeft, const QString& sendingCaption);
    void finished(int loopCount, const QString& error);

private:
    // The test word at `timing`, timed; nothing when cancelled.
    std::optional<double> timeTestWord(const KeyTiming& timing);

    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
};

} // namespace zentrel::keying
