#include "platform/console_dialogs.h"

namespace zentrel::platform {

namespace {
std::string oneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}
} // namespace

void ConsoleDialogs::message(std::string_view text, std::string_view, Icon)
{
    err_ << oneLine(text) << '\n';
}

Answer ConsoleDialogs::ask(std::string_view text, std::string_view, Icon, Buttons, Answer defaultButton)
{
    err_ << oneLine(text) << '\n';
    return defaultButton;
}

std::optional<std::string> ConsoleDialogs::input(std::string_view, std::string_view, std::string_view)
{
    return std::nullopt;
}

} // namespace zentrel::platform
