#pragma once
// Keyboard CW's queue. The operator types into it on the window thread while
// the keying thread sends from its front, so typing runs ahead of the
// sending; both sides take the one lock only for a moment.

#include <cstddef>
#include <mutex>
#include <string>

namespace zentrel::keying {

// The end marker Enter leaves in the queue: keyed as a character gap, and
// alone in the queue it ends the keyboard run.
inline constexpr char EndMarker = '*';

class TypeAhead {
public:
    // A new opening of the keyboard window: the queue holds `text` (the
    // worked call, or nothing) and nothing is being sent.
    void reset(std::string text = {});
    // One typed character, already in capitals (Enter as the end marker,
    // Backspace as '\b'). True when no sending run is going: the caller
    // starts one, which from then on picks up whatever is typed.
    bool type(char c);
    std::string text() const;
    bool empty() const;

    // Keying thread: the queue as it stands. The run waits while it is
    // empty rather than ending, so a character typed at any moment is
    // picked up by the run already going.
    std::string front();
    // Keying thread: the first `count` characters were sent.
    void drop(std::size_t count);
    // The run ended (end marker, cancel, failure): the next character
    // starts a new one.
    void stopped();

private:
    mutable std::mutex mutex_;
    std::string queue_;
    bool sending_ = false;
};

} // namespace zentrel::keying
