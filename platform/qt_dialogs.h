#pragma once
// Message, question and input boxes as Qt dialogs.

#include "platform/dialogs.h"

class QWidget;

namespace zentrel::platform {

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(std::string_view text, std::string_view title, Icon icon) override;
    Answer ask(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
               Answer defaultButton) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    std::optional<std::string> inputWithCheck(std::string_view prompt, std::string_view title,
                                              std::string_view defaultAnswer, std::string_view checkText,
                                              bool& checked) override;
    void beep() override;

private:
    QWidget* owner() const; // the active window, else the given parent
    QWidget* parent_;
};

} // namespace zentrel::platform
