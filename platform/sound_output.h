#pragma once
// Sound out of the sound card: one wave file at a time, never blocking the
// caller. A new play cuts the one before it, as does stop().
//
// Push-to-talk and the voice keyer's waits follow the play time of the
// file's header, not an end report: audio servers report the end of a
// stream late by up to a second or two, which would hold the transmitter.

#include <filesystem>
#include <string>

namespace zentrel::platform {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing `file` and returns at once. False, with `error` in
    // words for the operator, when the file cannot be played or there is no
    // sound output to play it on.
    virtual bool play(const std::filesystem::path& file, std::string& error) = 0;
    virtual void stop() = 0;
    // Until the file's samples have gone out, or it was stopped.
    virtual bool playing() const = 0;
};

} // namespace zentrel::platform
