#include "platform/qt_sound_output.h"

#include "formats/text_file.h"
#include "formats/wave_header.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace zentrel::platform {

namespace {

QAudioFormat::SampleFormat sampleFormatOf(const formats::WaveHeader& h)
{
    if (h.format == 3 && h.bitsPerSample == 32)
        return QAudioFormat::Float;
    switch (h.bitsPerSample) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    case 24: // widened to 32 bits on the way in
    case 32:
        return QAudioFormat::Int32;
    default:
        return QAudioFormat::Unknown;
    }
}

// Little-endian 24-bit samples as 32-bit ones (the low byte zero), which
// the audio library plays.
QByteArray widened24(const QByteArray& samples)
{
    QByteArray out(samples.size() / 3 * 4, '\0');
    for (qsizetype in = 0, at = 0; in + 3 <= samples.size(); in += 3, at += 4) {
        out[at + 1] = samples[in];
        out[at + 2] = samples[in + 1];
        out[at + 3] = samples[in + 2];
    }
    return out;
}

} // namespace

QtSoundOutput::QtSoundOutput(QObject* parent) : QObject(parent)
{
    watch_.setInterval(10);
    connect(&watch_, &QTimer::timeout, this, &QtSoundOutput::watch);
}

QtSoundOutput::~QtSoundOutput()
{
    watch_.stop();
    // The sink and its buffer read `samples_`: they go before it does.
    delete sink_;
    delete buffer_;
}

bool QtSoundOutput::play(const std::filesystem::path& file, std::string& error)
{
    stop();
    auto bytes = formats::readWholeFile(file);
    if (!bytes) {
        error = bytes.error();
        return false;
    }
    const auto header = formats::readWaveHeader(bytes.value(), bytes.value().size());
    if (!header) {
        error = file.string() + ": " + header.error();
        return false;
    }
    const formats::WaveHeader& h = header.value();
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(h.sampleRate));
    format.setChannelCount(h.channels);
    format.setSampleFormat(sampleFormatOf(h));
    if (format.sampleFormat() == QAudioFormat::Unknown) {
        error = file.string() + ": " + std::to_string(h.bitsPerSample) + "-bit samples cannot be played";
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        error = "No sound output was found: the sound card or the audio server is missing.";
        return false;
    }
    samples_ = QByteArray(bytes.value().data() + h.dataOffset, static_cast<qsizetype>(h.dataBytes));
    if (h.bitsPerSample == 24)
        samples_ = widened24(samples_);
    seconds_ = h.playSeconds();
    processed_ = 0;
    buffer_ = new QBuffer(&samples_, this);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    // The whole message goes to the audio server at once: fed a period at
    // a time from this thread, the sound stalls whenever the window is
    // busy for a moment, and the server then waits to refill its buffer.
    sink_->setBufferSize(std::min<qsizetype>(samples_.size(), qsizetype{64} << 20));
    sink_->start(buffer_);
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        release();
        error = "The sound output " + device.description().toStdString() + " refused to play " + file.string() + ".";
        return false;
    }
    started_.start();
    watch_.start();
    return true;
}

void QtSoundOutput::watch()
{
    if (!sink_)
        return;
    processed_ = static_cast<double>(sink_->processedUSecs()) / 1e6;
    // The message ends at the header's play time, when the keyer lets go
    // of push-to-talk: what a stalled server still holds would go out
    // after the transmitter is off, so it is cut with it.
    if (started_.elapsed() >= static_cast<qint64>(seconds_ * 1000.0) || sink_->error() == QAudio::FatalError)
        stop();
}

void QtSoundOutput::stop()
{
    watch_.stop();
    if (sink_) {
        processed_ = static_cast<double>(sink_->processedUSecs()) / 1e6;
        sink_->stop();
    }
    release();
}

void QtSoundOutput::release()
{
    // Never destroyed from inside one of its own signals: the sink only
    // goes away here, called from our timer or the caller.
    if (sink_) {
        sink_->deleteLater();
        sink_ = nullptr;
    }
    if (buffer_) {
        buffer_->deleteLater();
        buffer_ = nullptr;
    }
}

} // namespace zentrel::platform
