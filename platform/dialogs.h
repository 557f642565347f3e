#pragma once
// Everything the logger says to the operator in a box goes through Dialogs,
// so logic never touches a widget and tests can read every text shown.

#include <optional>
#include <string>
#include <string_view>

namespace zentrel::platform {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(std::string_view text, std::string_view title, Icon icon) = 0;
    // `defaultButton` is the answer Enter or Space gives.
    virtual Answer ask(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
                       Answer defaultButton) = 0;
    // Empty optional: the operator cancelled.
    virtual std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                             std::string_view defaultAnswer) = 0;
    // An input box with a check box under the answer, captioned
    // `checkText`: `checked` is its state when shown and, after OK, the
    // state the operator left it in (unchanged after Cancel). Where no box
    // can be shown (the command line) it is the plain input box and the
    // check box keeps its state.
    virtual std::optional<std::string> inputWithCheck(std::string_view prompt, std::string_view title,
                                                      std::string_view defaultAnswer, std::string_view checkText,
                                                      bool& checked)
    {
        static_cast<void>(checkText);
        static_cast<void>(checked);
        return input(prompt, title, defaultAnswer);
    }
    virtual void beep() = 0;
};

} // namespace zentrel::platform
