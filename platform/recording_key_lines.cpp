#include "platform/key_lines.h"

namespace zentrel::platform {

bool RecordingKeyLines::record(Line line, bool on)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    if (failAfter_ >= 0 && calls_ >= failAfter_)
        return false;
    ++calls_;
    edges_.push_back({now, line, on});
    (line == Line::Key ? key_ : ptt_) = on;
    return true;
}

std::string RecordingKeyLines::error() const
{
    return "recording key line: the device is gone";
}

std::vector<RecordingKeyLines::Edge> RecordingKeyLines::edges() const
{
    std::lock_guard lock(mutex_);
    return edges_;
}

bool RecordingKeyLines::keyOn() const
{
    std::lock_guard lock(mutex_);
    return key_;
}

bool RecordingKeyLines::pttOn() const
{
    std::lock_guard lock(mutex_);
    return ptt_;
}

void RecordingKeyLines::failAfter(int calls)
{
    std::lock_guard lock(mutex_);
    failAfter_ = calls;
    calls_ = 0;
}

void RecordingKeyLines::clear()
{
    std::lock_guard lock(mutex_);
    edges_.clear();
}

bool RecordingKeyLines::statusLine(StatusLine line) const
{
    std::lock_guard lock(mutex_);
    return status_[static_cast<int>(line)];
}

void RecordingKeyLines::setStatusLine(StatusLine line, bool on)
{
    std::lock_guard lock(mutex_);
    status_[static_cast<int>(line)] = on;
}

} // namespace zentrel::platform
