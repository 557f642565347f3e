#include "logger/sharing/port_sharing.h"

#include "logger/gps/gps_receiver.h"
#include "logger/gps/track_recorder.h"
#include "logger/keying/keying_session.h"
#include "logger/voice/voice_keyer.h"

namespace zentrel::sharing {

PortSharing::PortSharing(gps::GpsReceiver& gps, gps::TrackRecorder& tracking, keying::KeyingSession& keying,
                         voice::VoiceKeyer& voice, QObject* parent)
    : QObject(parent), gps_(gps), keying_(keying)
{
    // A transmit window up, or a voice message keying push-to-talk.
    connect(&keying, &keying::KeyingSession::transmitActiveChanged, this, &PortSharing::transmitting);
    connect(&voice, &voice::VoiceKeyer::transmittingChanged, this, &PortSharing::transmitting);
    // CW took the GPS's COM number: the GPS goes off.
    connect(&keying, &keying::KeyingSession::gpsPortTaken, this, [this] {
        if (gps_.isOn())
            gps_.switchOff();
    });
    tracking.setSendingProbe([&keying, &voice] { return keying.busy() || voice.transmitting(); });
}

void PortSharing::transmitting(bool active)
{
    if (gps_.isOn() && keying_.gpsOnCwPort())
        gps_.setReading(!active);
}

} // namespace zentrel::sharing
