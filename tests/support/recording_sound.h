#pragma once
// A sound output for tests: keeps every play and stop, plays nothing, and
// counts as playing for the play time of the file's header.

#include "formats/wave_header.h"
#include "platform/sound_output.h"

#include <chrono>
#include <string>
#include <vector>

namespace zentrel::test {

class RecordingSound final : public platform::SoundOutput {
public:
    bool play(const std::filesystem::path& file, std::string& error) override
    {
        if (!failWith.empty()) {
            error = failWith;
            return false;
        }
        const auto header = formats::readWaveFile(file);
        if (!header) {
            error = header.error();
            return false;
        }
        stop();
        plays.push_back(file.filename().string());
        end_ = std::chrono::steady_clock::now() +
               std::chrono::microseconds(static_cast<long long>(header.value().playSeconds() * 1e6));
        return true;
    }
    void stop() override
    {
        if (playing())
            ++cuts;
        end_ = {};
    }
    bool playing() const override { return std::chrono::steady_clock::now() < end_; }

    std::vector<std::string> plays; // file names, in order
    int cuts = 0;                   // stops of a sound still playing
    std::string failWith;           // set: every play fails with this text

private:
    std::chrono::steady_clock::time_point end_{};
};

} // namespace zentrel::test
