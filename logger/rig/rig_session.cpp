#include "logger/rig/rig_session.h"

#include "logger/rig/rig_port.h"

#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/rig/hamlib_rig.h"
#include "logger/transverter/dial_band.h"
#include "logger/transverter/frequency_place.h"

#include <algorithm>
#include <cstdio>

namespace zentrel::rig {

RigSession::RigSession(core::CoreSession& session, const transverter::TransverterTable& table, QObject* parent)
    : QObject(parent), session_(session), table_(table)
{
    connect(&session_.bands(), &core::BandState::bandFieldSet, this, [this] {
        if (!settingBandFromRig_)
            followBand();
    });
}

RigSession::~RigSession() { stop(); }

void RigSession::start(std::function<std::unique_ptr<RigLink>()> makeLink, int pollMs, int retryMs)
{
    stop();
    thread_ = std::make_unique<RigThread>(std::move(makeLink), pollMs, retryMs);
    RigPoller* poller = &thread_->poller();
    connect(poller, &RigPoller::dialRead, this, &RigSession::takeReading);
    connect(poller, &RigPoller::rigLost, this, [this](const QString& why) {
        answering_ = false;
        Q_EMIT statusChanged(QStringLiteral("Rig not answering (%1); retrying, bands by hand meanwhile").arg(why));
    });
    connect(poller, &RigPoller::rigAnswering, this, [this] {
        answering_ = true;
        Q_EMIT statusChanged(QStringLiteral("Rig answering"));
    });
}

void RigSession::startFromOptions()
{
    const auto& options = session_.options();
    if (!options.rigOn()) {
        stop();
        return;
    }
    const int model = options.rigModel();
    const std::string port = options.rigPort();
    if (const std::string clash = rigPortClash(options, port); !clash.empty()) {
        stop();
        Q_EMIT statusChanged(QStringLiteral("Rig control not started: ") + QString::fromStdString(clash));
        return;
    }
    start([model, port] { return std::make_unique<HamlibRig>(model, port); });
}

void RigSession::stop()
{
    thread_.reset();
    lastHz_.reset();
    answering_ = false;
}

void RigSession::takeReading(double hz, const QString& rigMode, int requestsDone)
{
    // A reading taken before the rig was set to the logger's band says
    // nothing about where the operator wants to be.
    if (requestsDone < requestsSent_)
        return;
    // The band follows the dial when the dial moves: a band chosen in the
    // logger that the rig cannot be set to (no row) is not pulled back.
    // The first reading after a band change in the logger is where the
    // rig now is, not a move of the operator's.
    const bool moved = !baselineWanted_ && (!lastHz_ || *lastHz_ != hz);
    baselineWanted_ = false;
    lastHz_ = hz;
    QString text = QString::fromStdString(transverter::mhzText(hz)) + QStringLiteral(" MHz ") + rigMode;
    if (const auto dial = transverter::bandOfDial(table_, session_, hz / 1e6)) {
        text += QStringLiteral(" = %1 on %2")
                    .arg(transverter::frequencyText(dial->place.bandMhz).c_str(), dial->name.c_str());
        if (moved && dial->place.band != session_.bands().currentBand() && dial->inContest) {
            settingBandFromRig_ = true;
            session_.bands().setBandField(dial->name);
            settingBandFromRig_ = false;
        }
    } else {
        text += QStringLiteral(": band ?");
    }
    if (text != dialText_) {
        dialText_ = text;
        Q_EMIT dialShown(dialText_);
    }
    const QString mode = QString::fromStdString(loggerModeOf(rigMode.toStdString()));
    if (!mode.isEmpty() && mode != lastMode_) {
        lastMode_ = mode;
        Q_EMIT modeFollowed(mode);
    }
}

void RigSession::followBand()
{
    if (!thread_)
        return;
    // A band without a row leaves the rig where it is (a dial of 0 sets
    // nothing); either way, readings from before the change are stale.
    const auto dial = transverter::callingDial(table_, session_.bands().currentBand());
    const QString mode = loggerMode_ ? QString::fromStdString(loggerMode_()) : lastMode_;
    ++requestsSent_;
    baselineWanted_ = true;
    const double hz = dial ? *dial * 1e6 : 0.0;
    const int request = requestsSent_;
    QMetaObject::invokeMethod(
        &thread_->poller(), [poller = &thread_->poller(), hz, mode, request] { poller->setDial(hz, mode, request); },
        Qt::QueuedConnection);
}

} // namespace zentrel::rig
