#pragma once
// Dialogs for the command line: messages go to the error stream, questions
// take their default button and input boxes are cancelled, since nobody is
// there to answer.

#include "platform/dialogs.h"

#include <ostream>

namespace zentrel::platform {

class ConsoleDialogs final : public Dialogs {
public:
    explicit ConsoleDialogs(std::ostream& err) : err_(err) {}
    void message(std::string_view text, std::string_view title, Icon icon) override;
    Answer ask(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
               Answer defaultButton) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    void beep() override {}

private:
    std::ostream& err_;
};

} // namespace zentrel::platform
