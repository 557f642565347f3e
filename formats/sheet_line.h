#pragma once
// A line of a printed or written sheet: values placed at 1-based columns or
// at the next 14-column print zone, numbers with a sign position before
// them and a space after, as the sheets have always been laid out.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrel::formats {

// A line laid out as the sheet wants it: values placed at columns or at the
// next 14-column print zone, numbers with a sign position before them and a
// space after.
class SheetLine {
public:
    SheetLine& at(std::size_t column)
    {
        // Already past it (a very long title or category): one space keeps
        // the values apart and the sheet's lines where they belong.
        if (text_.size() + 1 > column)
            text_ += ' ';
        else
            text_.append(column - 1 - text_.size(), ' ');
        return *this;
    }
    SheetLine& nextZone()
    {
        std::size_t start = 1;
        while (start < text_.size() + 1)
            start += ZoneWidth;
        text_.append(start - 1 - text_.size(), ' ');
        return *this;
    }
    SheetLine& text(std::string_view value)
    {
        text_ += value;
        return *this;
    }
    SheetLine& number(long long value)
    {
        text_ += value < 0 ? "-" : " ";
        text_ += std::to_string(value < 0 ? -value : value);
        text_ += ' ';
        return *this;
    }
    const std::string& str() const { return text_; }

private:
    static constexpr std::size_t ZoneWidth = 14;
    std::string text_;
};

} // namespace zentrel::formats
