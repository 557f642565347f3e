#pragma once
// The two lines that key the transmitter: the key (Morse elements) and
// push-to-talk. The serial port implementation switches modem lines; the
// recording one timestamps every edge for tests and the timing benchmark.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace zentrel::platform {

// Input lines of the port that a sound interface may wire to its
// microphone button or footswitch.
enum class StatusLine { Dsr, Cts, Dcd };

class KeyLines {
public:
    virtual ~KeyLines() = default;
    // The state of an input line; false when it is off or cannot be read.
    virtual bool statusLine(StatusLine) const { return false; }
    // false when the device refused (e.g. a USB adaptor pulled out); error()
    // then says what happened, naming the device.
    virtual bool setKey(bool on) = 0;
    virtual bool setPtt(bool on) = 0;
    virtual std::string error() const = 0;
    // Both lines off, whatever failed before: the transmitter must never
    // stay keyed.
    void releaseAll()
    {
        setKey(false);
        setPtt(false);
    }
};

class RecordingKeyLines final : public KeyLines {
public:
    enum class Line { Key, Ptt };
    struct Edge {
        std::chrono::steady_clock::time_point at;
        Line line;
        bool on;
    };

    bool setKey(bool on) override { return record(Line::Key, on); }
    bool setPtt(bool on) override { return record(Line::Ptt, on); }
    std::string error() const override;
    bool statusLine(StatusLine line) const override;
    // What an input line reads from now on (a footswitch pressed or let go).
    void setStatusLine(StatusLine line, bool on);

    // Every call, also the ones that repeat the state a line already has.
    std::vector<Edge> edges() const;
    bool keyOn() const;
    bool pttOn() const;
    // From the `calls`-th call on every call fails, as an unplugged adaptor
    // does; -1 never.
    void failAfter(int calls);
    void clear();

private:
    bool record(Line line, bool on);
    mutable std::mutex mutex_;
    std::vector<Edge> edges_;
    bool key_ = false;
    bool ptt_ = false;
    bool status_[3] = {};
    int calls_ = 0;
    int failAfter_ = -1;
};

} // namespace zentrel::platform
