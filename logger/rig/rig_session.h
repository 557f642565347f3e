#pragma once
// The rig and the logger kept together: the band follows the rig's dial
// through the transverter table (a dial the table cannot place is shown
// as such, the band left alone), the mode follows the rig's mode, and a
// band change in the logger sets the rig to the band's calling frequency on
// its IF. A rig that stops answering is shown and retried; the logger goes
// on with typed bands.

#include "logger/rig/rig_poller.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace zentrel::core {
class CoreSession;
}
namespace zentrel::transverter {
class TransverterTable;
}

namespace zentrel::rig {

class RigSession : public QObject {
    Q_OBJECT
public:
    RigSession(core::CoreSession& session, const transverter::TransverterTable& table, QObject* parent = nullptr);
    ~RigSession() override;

    // Starts polling the rig `makeLink` builds (on the rig's thread).
    void start(std::function<std::unique_ptr<RigLink>()> makeLink, int pollMs = 400, int retryMs = 3000);
    // Hamlib's rig of the options, when they say rig control is on.
    void startFromOptions();
    void stop();
    bool running() const { return thread_ != nullptr; }
    bool answering() const { return answering_; }
    // The logger's mode (the entry line's), sent with a band change.
    void setLoggerMode(std::function<std::string()> mode) { loggerMode_ = std::move(mode); }

    // "144.100000 MHz USB = 10368.100 on 10368", "7.074000 MHz USB: band ?"
    const QString& dialText() const { return dialText_; }

Q_SIGNALS:
    void dialShown(const QString& text);
    // The rig's mode as the logger's word (CW, PH, FM, DG).
    void modeFollowed(const QString& mode);
    // "Rig not answering: ..." or "Rig answering"
    void statusChanged(const QString& text);

private:
    void takeReading(double hz, const QString& rigMode, int requestsDone);
    void followBand();

    core::CoreSession& session_;
    const transverter::TransverterTable& table_;
    std::unique_ptr<RigThread> thread_;
    bool answering_ = false;
    bool settingBandFromRig_ = false;
    int requestsSent_ = 0;
    QString dialText_;
    QString lastMode_;
    std::optional<double> lastHz_;
    bool baselineWanted_ = false;
    std::function<std::string()> loggerMode_;
};

} // namespace zentrel::rig
