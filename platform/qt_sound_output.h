#pragma once
// SoundOutput on the desktop's default audio output through Qt Multimedia
// (PulseAudio or PipeWire, as the desktop provides).

#include "platform/sound_output.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;
class QBuffer;

namespace zentrel::platform {

class QtSoundOutput final : public QObject, public SoundOutput {
    Q_OBJECT
public:
    explicit QtSoundOutput(QObject* parent = nullptr);
    ~QtSoundOutput() override;

    bool play(const std::filesystem::path& file, std::string& error) override;
    void stop() override;
    bool playing() const override { return sink_ != nullptr; }

    // Seconds of sound the audio server has taken from the play in progress
    // or the last one (tests: sound really flowed).
    double processedSeconds() const { return processed_; }

private:
    void watch();
    void release();

    QAudioSink* sink_ = nullptr;
    QBuffer* buffer_ = nullptr;
    QByteArray samples_;
    double seconds_ = 0;
    double processed_ = 0;
    QElapsedTimer started_;
    QTimer watch_;
};

} // namespace zentrel::platform
