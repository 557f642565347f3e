#pragma once
// A sound output for tests: keeps every play and stop, plays nothing, and
// counts as playing for the play time of the file's header, on the steady
// clock or on the test's own clock when it gives one.

#include "formats/wave_header.h"
#include "platform/sound_output.h"

#include <chrono>
#include <functional>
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
        end_ = nowUs() + static_cast<long long>(header.value().playSeconds() * 1e6);
        return true;
    }
    void stop() override
    {
        if (playing())
            ++cuts;
        end_ = 0;
    }
    bool playing() const override { return nowUs() < end_; }
    // The time the plays run on, in microseconds.
    void useClock(std::function<long long()> nowUs) { clock_ = std::move(nowUs); }

    std::vector<std::string> plays; // file names, in order
    int cuts = 0;                   // stops of a sound still playing
    std::string failWith;           // set: every play fails with this text

private:
    long long nowUs() const
    {
        if (clock_)
            return clock_();
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::function<long long()> clock_;
    long long end_ = 0;
};

} // namespace zentrel::test
