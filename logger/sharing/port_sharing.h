#pragma once
// The serial port the CW keyer, the voice keyer's push-to-talk and the GPS
// may share (one COM number for all): the GPS stops reading while a CW or
// voice transmission keys that port and reads again after it; CW switched
// on with the GPS's number switches the GPS off; and no tracking record is
// written in the middle of a message, CW or voice.

#include <QObject>

namespace zentrel::gps {
class GpsReceiver;
class TrackRecorder;
} // namespace zentrel::gps

namespace zentrel::keying {
class KeyingSession;
}

namespace zentrel::voice {
class VoiceKeyer;
}

namespace zentrel::sharing {

class PortSharing : public QObject {
    Q_OBJECT
public:
    PortSharing(gps::GpsReceiver& gps, gps::TrackRecorder& tracking, keying::KeyingSession& keying,
                voice::VoiceKeyer& voice, QObject* parent = nullptr);

private:
    // A transmission on the shared port began (true) or ended.
    void transmitting(bool active);

    gps::GpsReceiver& gps_;
    keying::KeyingSession& keying_;
};

} // namespace zentrel::sharing
