#pragma once
// The rig polled on a thread of its own: a rig that is slow or gone never
// holds up the entry line. The poller lives on that thread; the session
// talks to it only through queued signals and slots.

#include "logger/rig/rig_link.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

namespace zentrel::rig {

class RigPoller : public QObject {
    Q_OBJECT
public:
    // `makeLink` builds the rig on the poller's thread.
    explicit RigPoller(std::function<std::unique_ptr<RigLink>()> makeLink, int pollMs = 400, int retryMs = 3000);
    ~RigPoller() override;

    // Slots, run on the poller's thread.
    void start();
    void stop();
    // Sets the dial (0: nothing to set); `request` comes back with every later reading so the
    // session can tell readings taken before the change from those after.
    void setDial(double hz, const QString& loggerMode, int request);

Q_SIGNALS:
    void dialRead(double hz, const QString& rigMode, int requestsDone);
    void rigLost(const QString& why);
    void rigAnswering();

private:
    void poll();
    void lose(const std::string& why);

    std::function<std::unique_ptr<RigLink>()> makeLink_;
    std::unique_ptr<RigLink> link_;
    QTimer* timer_ = nullptr;
    int pollMs_;
    int retryMs_;
    bool answering_ = false;
    int requestsDone_ = 0;
};

// The poller and its thread, started and stopped together.
class RigThread {
public:
    RigThread(std::function<std::unique_ptr<RigLink>()> makeLink, int pollMs = 400, int retryMs = 3000);
    ~RigThread();
    RigThread(const RigThread&) = delete;
    RigThread& operator=(const RigThread&) = delete;
    RigPoller& poller() { return *poller_; }

private:
    QThread thread_;
    RigPoller* poller_;
};

} // namespace zentrel::rig
