#include "logger/keying/type_ahead.h"

namespace zentrel::keying {

namespace {

bool endsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

} // namespace

void TypeAhead::reset(std::string text)
{
    std::lock_guard lock(mutex_);
    queue_ = std::move(text);
    sending_ = false;
}

bool TypeAhead::type(char c)
{
    std::lock_guard lock(mutex_);
    // Backspace takes back a character not yet sent, but never the one
    // going out nor the last one waiting.
    if (c == '\b' && queue_.size() > 2)
        queue_.pop_back();
    else
        queue_ += c;
    // AR and SK end the over: one more marker closes the window after
    // them, with a character gap first.
    if (endsWith(queue_, "AR*") || endsWith(queue_, "SK*"))
        queue_ += EndMarker;
    if (sending_)
        return false;
    sending_ = true;
    return true;
}

std::string TypeAhead::text() const
{
    std::lock_guard lock(mutex_);
    return queue_;
}

bool TypeAhead::empty() const
{
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

std::string TypeAhead::front()
{
    std::lock_guard lock(mutex_);
    return queue_;
}

void TypeAhead::drop(std::size_t count)
{
    std::lock_guard lock(mutex_);
    queue_.erase(0, count);
}

void TypeAhead::stopped()
{
    std::lock_guard lock(mutex_);
    sending_ = false;
}

} // namespace zentrel::keying
