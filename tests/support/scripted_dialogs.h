#pragma once
// Dialogs for tests: records everything shown and answers from queues.

#include "platform/dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zentrel::test {

struct ShownDialog {
    std::string kind; // "message", "ask", "input"
    std::string text;
    std::string title;
    platform::Icon icon = platform::Icon::None;
    std::string checkText; // inputWithCheck: the check box's caption
    bool checkShown = false; // and its state when shown
};

class ScriptedDialogs final : public platform::Dialogs {
public:
    void message(std::string_view text, std::string_view title, platform::Icon icon) override;
    platform::Answer ask(std::string_view text, std::string_view title, platform::Icon icon,
                         platform::Buttons buttons, platform::Answer defaultButton) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    std::optional<std::string> inputWithCheck(std::string_view prompt, std::string_view title,
                                              std::string_view defaultAnswer, std::string_view checkText,
                                              bool& checked) override;
    void beep() override { ++beeps; }

    // Answers for ask(); when empty the default button is taken.
    std::deque<platform::Answer> answers;
    // Run while a question or a message is open, to look at what the
    // operator sees then, or to have something arrive meanwhile.
    std::function<void()> onAsk;
    std::function<void()> onMessage;
    // Answers for input(); std::nullopt is Cancel; when empty the default answer is taken.
    std::deque<std::optional<std::string>> inputs;
    // States the operator leaves inputWithCheck's check box in; when empty
    // it stays as shown.
    std::deque<bool> checks;

    std::vector<ShownDialog> shown;
    int beeps = 0;

    std::vector<std::string> texts() const;
    void clear() { shown.clear(); beeps = 0; }
};

} // namespace zentrel::test
