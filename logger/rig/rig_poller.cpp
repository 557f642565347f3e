#include "logger/rig/rig_poller.h"

namespace zentrel::rig {

RigPoller::RigPoller(std::function<std::unique_ptr<RigLink>()> makeLink, int pollMs, int retryMs)
    : makeLink_(std::move(makeLink)), pollMs_(pollMs), retryMs_(retryMs)
{
}

RigPoller::~RigPoller() = default;

void RigPoller::start()
{
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &RigPoller::poll);
    }
    poll();
}

void RigPoller::stop()
{
    if (timer_)
        timer_->stop();
    if (link_)
        link_->close();
    link_.reset();
}

void RigPoller::lose(const std::string& why)
{
    if (link_)
        link_->close();
    link_.reset();
    answering_ = false;
    Q_EMIT rigLost(QString::fromStdString(why));
    timer_->start(retryMs_);
}

void RigPoller::poll()
{
    if (!link_) {
        link_ = makeLink_();
        if (const std::string why = link_->open(); !why.empty())
            return lose(why);
    }
    std::string why;
    const auto reading = link_->read(why);
    if (!reading)
        return lose(why);
    if (!answering_) {
        answering_ = true;
        Q_EMIT rigAnswering();
    }
    Q_EMIT dialRead(reading->hz, QString::fromStdString(reading->mode), requestsDone_);
    timer_->start(pollMs_);
}

void RigPoller::setDial(double hz, const QString& loggerMode, int request)
{
    requestsDone_ = request;
    if (!link_ || hz <= 0)
        return; // the rig is away, or the band has no dial to set
    std::string why;
    if (!link_->set(hz, loggerMode.toStdString(), why))
        lose(why);
}

RigThread::RigThread(std::function<std::unique_ptr<RigLink>()> makeLink, int pollMs, int retryMs)
    : poller_(new RigPoller(std::move(makeLink), pollMs, retryMs))
{
    thread_.setObjectName(QStringLiteral("rig"));
    poller_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, poller_, &QObject::deleteLater);
    thread_.start();
    QMetaObject::invokeMethod(poller_, &RigPoller::start, Qt::QueuedConnection);
}

RigThread::~RigThread()
{
    QMetaObject::invokeMethod(poller_, &RigPoller::stop, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

} // namespace zentrel::rig
