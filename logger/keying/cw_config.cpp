#include "logger/keying/cw_config.h"

#include "formats/delimited.h"
#include "formats/file_system.h"
#include "formats/text_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zentrel::keying {

namespace {

template <class T>
bool wholeIn(const std::string& text, T low, T high, T& out)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        return false;
    out = static_cast<T>(value);
    return true;
}

bool flagIn(const std::string& text, bool& out)
{
    int value = 0;
    if (!wholeIn(text, 0, 1, value))
        return false;
    out = value == 1;
    return true;
}

void replaceAll(std::string& text, std::string_view token, std::string_view by)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

bool endsWithKyr(std::string_view name)
{
    return name.size() >= 4 && formats::equalsIgnoreCase(name.substr(name.size() - 4), ".KYR");
}

// Only a name inside the logging folder: a pointer file or an answer that
// holds a path cannot make the keyer read or replace a file elsewhere.
std::string bareName(std::string_view name)
{
    return std::filesystem::path(std::string(name)).filename().string();
}

} // namespace

std::string weightText(float weight)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, weight);
    return ec == std::errc() ? std::string(buffer, end) : "1.1";
}

std::optional<float> weightOf(std::string_view text)
{
    float weight = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, weight);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(weight) || weight <= 0 || weight > 10)
        return std::nullopt;
    return weight;
}

std::string writeCwConfig(const CwConfig& c)
{
    std::vector<std::string> lines;
    for (const std::string& message : c.messages.text)
        lines.push_back(formats::quoteField(message));
    lines.push_back(std::to_string(c.cwSpeed));
    lines.push_back(weightText(c.cwWeight));
    lines.push_back(std::to_string(c.loopCount));
    lines.push_back(std::to_string(c.cwPort));
    lines.push_back(c.cwPtt ? "1" : "0");
    lines.push_back(c.messages.repeatF5 ? "1" : "0");
    lines.push_back(std::to_string(c.messages.repeatDelay));
    lines.push_back(c.messages.beaconMode ? "1" : "0");
    lines.push_back(std::to_string(c.messages.beaconKeyDown));
    lines.push_back(c.f1CallKb ? "1" : "0");
    lines.push_back(c.f1CallNorm ? "1" : "0");
    return formats::joinCrLf(lines);
}

CwConfigRead readCwConfig(std::string_view text, const CwConfig& defaults)
{
    CwConfigRead read;
    read.config = defaults;
    CwConfig& c = read.config;
    const std::vector<std::string> values = formats::readDelimited(text);
    std::vector<int> bad;
    const auto at = [&](std::size_t line) -> const std::string* {
        return line <= values.size() ? &values[line - 1] : nullptr;
    };
    for (std::size_t line = 1; line <= 18; ++line) {
        const std::string* v = at(line);
        if (!v)
            break;
        ++read.valuesRead;
        bool ok = true;
        switch (line) {
        case 8:
            ok = wholeIn<std::int16_t>(*v, 1, 999, c.cwSpeed);
            break;
        case 9: {
            const auto weight = weightOf(*v);
            ok = weight.has_value();
            if (ok)
                c.cwWeight = *weight;
            break;
        }
        case 10:
            ok = wholeIn<std::int32_t>(*v, 1, std::numeric_limits<std::int32_t>::max(), c.loopCount);
            break;
        case 11:
            ok = wholeIn<std::int16_t>(*v, 1, 5, c.cwPort);
            break;
        case 12:
            ok = flagIn(*v, c.cwPtt);
            break;
        case 13:
            ok = flagIn(*v, c.messages.repeatF5);
            break;
        case 14:
            ok = wholeIn(*v, 0, 3600, c.messages.repeatDelay);
            break;
        case 15:
            ok = flagIn(*v, c.messages.beaconMode);
            break;
        case 16:
            ok = wholeIn(*v, 0, 3600, c.messages.beaconKeyDown);
            break;
        case 17:
            ok = flagIn(*v, c.f1CallKb);
            break;
        case 18:
            ok = flagIn(*v, c.f1CallNorm);
            break;
        default:
            c.messages.text[line - 1] = *v;
        }
        if (!ok)
            bad.push_back(static_cast<int>(line));
    }
    // Exactly one <F1> mode: a file with both or neither keeps the default.
    if (c.f1CallKb == c.f1CallNorm) {
        c.f1CallKb = defaults.f1CallKb;
        c.f1CallNorm = defaults.f1CallNorm;
    }
    if (read.valuesRead < 18 || !bad.empty()) {
        std::string problem;
        if (!bad.empty()) {
            problem = "unusable value on line";
            problem += bad.size() > 1 ? "s" : "";
            for (std::size_t i = 0; i < bad.size(); ++i)
                problem += (i ? ", " : " ") + std::to_string(bad[i]);
        }
        if (read.valuesRead < 18)
            problem += std::string(problem.empty() ? "" : "; ") + "only " + std::to_string(read.valuesRead) +
                       " of 18 values";
        read.problem = problem;
    }
    return read;
}

std::string fillInCallAndGrids(std::string_view f1, std::string_view call, std::string_view ownGrid,
                          std::string_view field12)
{
    std::string text(f1);
    replaceAll(text, "<CALL>", formats::toUpperAscii(call));
    const std::string grid(ownGrid.substr(0, 4));
    replaceAll(text, "<GRID>", grid);
    replaceAll(text, "<2GRID>", grid + " " + std::string(field12.substr(0, 4)));
    return text;
}

std::string saveAsName(std::string_view answer)
{
    std::string name(answer);
    if (!endsWithKyr(name))
        name += ".kyr";
    if (name.size() > 12 || bareName(name) != name)
        return {};
    return name;
}

CwConfigStore::CwConfigStore(std::filesystem::path folder, platform::Dialogs& dialogs)
    : folder_(std::move(folder)), dialogs_(dialogs)
{
}

bool CwConfigStore::writePointer(const std::string& name, bool quoted)
{
    const std::string line = (quoted ? formats::quoteField(name) : name) + "\r\n";
    const auto written = formats::replaceAtomically(formats::resolveInFolder(folder_, PointerFileName), line);
    if (!written) {
        dialogs_.message(written.error(), " CW configuration", platform::Icon::Critical);
        return false;
    }
    return true;
}

bool CwConfigStore::load(std::string_view stationCall)
{
    const auto pointer = formats::resolveInFolder(folder_, PointerFileName);
    static_cast<void>(formats::ensureExists(pointer));
    // A pointer file that is there but cannot be read (a folder, a pipe, no
    // permission) is left as it is: nothing is loaded and it is not
    // replaced by the first start's defaults.
    if (auto readable = formats::readWholeFile(pointer); !readable) {
        dialogs_.message(std::string(PointerFileName) + " cannot be read: " + readable.error() +
                             "\r\nThe CW configuration was not loaded.",
                         " CW configuration", platform::Icon::Warning);
        return false;
    }
    name_ = readPointer();
    if (name_.empty()) {
        name_ = FirstConfigName;
        writePointer(name_, true);
        config_.messages.text[0] = "CQ DE " + std::string(stationCall);
        config_.cwSpeed = 20;
        config_.cwWeight = 1.1f;
        config_.loopCount = 20000;
        config_.cwPort = 4;
        config_.cwPtt = false;
        config_.f1CallKb = true;
        config_.f1CallNorm = false;
        save();
        return false;
    }
    const auto file = formats::resolveInFolder(folder_, name_);
    static_cast<void>(formats::ensureExists(file));
    auto text = formats::readWholeFile(file);
    if (!text) {
        dialogs_.message(text.error(), " CW configuration", platform::Icon::Critical);
        return false;
    }
    if (text.value().empty())
        return false; // an empty file loads nothing
    const CwConfigRead read = readCwConfig(text.value(), config_);
    config_ = read.config;
    if (!read.problem.empty())
        dialogs_.message(name_ + ": " + read.problem + ". The rest was loaded; the file is left as it is until you save.",
                         " CW configuration", platform::Icon::Warning);
    return true;
}

std::string CwConfigStore::readPointer() const
{
    auto text = formats::readWholeFile(formats::resolveInFolder(folder_, PointerFileName));
    if (!text)
        return {};
    const auto values = formats::readDelimited(text.value());
    return values.empty() ? std::string() : bareName(values.front());
}

bool CwConfigStore::save()
{
    const auto written = formats::replaceAtomically(formats::resolveInFolder(folder_, name_), writeCwConfig(config_));
    if (!written) {
        dialogs_.message(written.error(), " CW configuration", platform::Icon::Critical);
        return false;
    }
    return true;
}

bool CwConfigStore::setName(const std::string& name)
{
    const std::string bare = bareName(name);
    if (bare.empty())
        return false;
    name_ = bare;
    return writePointer(name_, true);
}

std::vector<std::string> CwConfigStore::configFiles() const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.size() > 4 &&
            formats::equalsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".KYR"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void CwConfigStore::renameOldFiles()
{
    const std::string named = readPointer();
    if (named.size() >= 4 && formats::equalsIgnoreCase(std::string_view(named).substr(named.size() - 4), ".CNF"))
        writePointer(named.substr(0, named.size() - 4) + ".kyr", false);
    std::error_code ec;
    std::vector<std::filesystem::path> old;
    // A folder entry that cannot be looked at (a link that loops) is passed
    // over, not thrown at the start of the logger.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::error_code typeError;
        if (it->is_regular_file(typeError) && file.size() > 4 &&
            formats::equalsIgnoreCase(std::string_view(file).substr(file.size() - 4), ".cnf"))
            old.push_back(it->path());
    }
    for (const auto& path : old) {
        const std::string upper = formats::toUpperAscii(path.filename().string());
        const std::string stem = upper.substr(0, upper.size() - 4);
        dialogs_.message(upper + " file was renamed to " + stem + ".KYR\r\nsince *.cnf is used by other programs.",
                         " *.cnf renamed to *.kyr", platform::Icon::Information);
        auto text = formats::readWholeFile(path);
        if (!text)
            continue;
        // Value by value, at most 25, each written back by the file's rule.
        std::vector<std::string> values = formats::readDelimited(text.value());
        if (values.size() > 25)
            values.resize(25);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < values.size(); ++i)
            lines.push_back(i < 7 ? formats::quoteField(values[i]) : values[i]);
        const auto target = folder_ / (formats::toLowerAscii(stem) + ".kyr");
        if (!formats::replaceAtomically(target, formats::joinCrLf(lines)))
            continue;
        // The copy is safe under its new name; an old file that stays is
        // only converted again, to the same values, next time.
        static_cast<void>(formats::removeFile(path));
    }
}

} // namespace zentrel::keying
