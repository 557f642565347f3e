#include "tests/support/scripted_dialogs.h"

namespace zentrel::test {

void ScriptedDialogs::message(std::string_view text, std::string_view title, platform::Icon icon)
{
    shown.push_back({"message", std::string(text), std::string(title), icon});
    if (onMessage)
        onMessage();
}

platform::Answer ScriptedDialogs::ask(std::string_view text, std::string_view title, platform::Icon icon,
                                      platform::Buttons, platform::Answer defaultButton)
{
    shown.push_back({"ask", std::string(text), std::string(title), icon});
    if (onAsk)
        onAsk();
    if (answers.empty())
        return defaultButton;
    const auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedDialogs::input(std::string_view prompt, std::string_view title,
                                                  std::string_view defaultAnswer)
{
    shown.push_back({"input", std::string(prompt), std::string(title), platform::Icon::None});
    if (inputs.empty())
        return std::string(defaultAnswer);
    auto a = inputs.front();
    inputs.pop_front();
    return a;
}

std::optional<std::string> ScriptedDialogs::inputWithCheck(std::string_view prompt, std::string_view title,
                                                           std::string_view defaultAnswer, std::string_view checkText,
                                                           bool& checked)
{
    const bool shownChecked = checked;
    std::optional<std::string> answer = input(prompt, title, defaultAnswer);
    shown.back().checkText = checkText;
    shown.back().checkShown = shownChecked;
    bool leftIn = checked;
    if (!checks.empty()) {
        leftIn = checks.front();
        checks.pop_front();
    }
    if (answer)
        checked = leftIn;
    return answer;
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> t;
    for (const auto& s : shown)
        t.push_back(s.text);
    return t;
}

} // namespace zentrel::test
