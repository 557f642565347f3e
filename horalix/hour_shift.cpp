#include "horalix/hour_shift.h"

#include "formats/text_file.h"

#include <charconv>
#include <cstdio>

namespace zentrel::horalix {

namespace fs = std::filesystem;

std::optional<int> parseHourOffset(std::string_view text)
{
    std::string trimmed = formats::trimBlanks(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (value < -MaxHourOffset || value > MaxHourOffset)
        return std::nullopt;
    return value;
}

std::string shiftHourOfLine(std::string_view line, int offset)
{
    std::string out(line);
    if (out.size() < 22)
        return out;
    const char tens = out[20];
    const char ones = out[21];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return out;
    int hour = (tens - '0') * 10 + (ones - '0') + offset;
    if (hour > 23)
        hour -= 24;
    if (hour < 0)
        hour += 24;
    out[20] = static_cast<char>('0' + hour / 10);
    out[21] = static_cast<char>('0' + hour % 10);
    return out;
}

std::string logFileTypeText(const fs::path& file)
{
    const std::string ext = formats::toLowerAscii(file.extension().string());
    if (ext == ".lgg")
        return "Log file type: KELVARN2";
    if (ext == ".rlg")
        return "Log file type: ZENTREL";
    return "Log file type";
}

fs::path backupPathFor(const fs::path& file)
{
    std::string text = file.string();
    text.resize(text.size() >= 4 ? text.size() - 4 : 0);
    return fs::path(text + ".BAK");
}

std::string changeNotice(int offset, std::string_view fileName)
{
    if (offset > 0)
        return std::to_string(offset) + " hour(s) being added to times in " + std::string(fileName);
    return std::to_string(-offset) + " hour(s) being subtracted from times in " + std::string(fileName);
}

formats::FileStatus HourEditor::load(const fs::path& file)
{
    const auto read = formats::readWholeFile(file);
    if (!read)
        return formats::FileError{read.error()};
    file_ = file;
    records_ = formats::splitTextLines(read.value()).lines;
    onDisk_ = formats::FileFingerprint::of(read.value());
    return {};
}

formats::FileStatus HourEditor::change(int offset)
{
    if (!loaded() || offset == 0)
        return {};
    if (const auto now = formats::fingerprintOnDisk(file_); !now || !(now.value() == onDisk_))
        return formats::FileError{now ? file_.filename().string() +
                                            " was changed by another program after it was loaded; nothing was "
                                            "written. Load it again, then change the hours."
                                      : now.error()};
    if (auto copied = formats::replaceAtomically(backupPathFor(file_), formats::joinCrLf(records_)); !copied)
        return copied;
    std::vector<std::string> shifted = records_;
    for (std::size_t i = 2; i < shifted.size(); ++i)
        shifted[i] = shiftHourOfLine(shifted[i], offset);
    const std::string contents = formats::joinCrLf(shifted);
    if (auto written = formats::replaceIfUnchanged(file_, onDisk_, contents); !written)
        return written;
    onDisk_ = formats::FileFingerprint::of(contents);
    records_ = std::move(shifted);
    return {};
}

} // namespace zentrel::horalix
