#include "platform/window_placement.h"

#include <QWidget>
#include <string>

namespace zentrel::platform {

namespace {

int number(UserStore& store, std::string_view program, std::string_view key, int fallback)
{
    const std::string text = store.load(program, "Window", key);
    try {
        return text.empty() ? fallback : std::stoi(text);
    } catch (...) {
        return fallback;
    }
}

} // namespace

void restoreWindowPlacement(QWidget* window, UserStore& store, std::string_view program)
{
    const int width = number(store, program, "Width", window->width());
    const int height = number(store, program, "Height", window->height());
    if (width > 0 && height > 0)
        window->resize(width, height);
    if (!store.load(program, "Window", "Left").empty())
        window->move(number(store, program, "Left", window->x()), number(store, program, "Top", window->y()));
}

void saveWindowPlacement(const QWidget* window, UserStore& store, std::string_view program)
{
    store.save(program, "Window", "Left", std::to_string(window->x()));
    store.save(program, "Window", "Top", std::to_string(window->y()));
    store.save(program, "Window", "Width", std::to_string(window->width()));
    store.save(program, "Window", "Height", std::to_string(window->height()));
}

} // namespace zentrel::platform
