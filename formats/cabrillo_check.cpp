#include "formats/cabrillo_check.h"

#include "formats/text_file.h"

#include <algorithm>
#include <limits>
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace zentrel::formats {

namespace {

using Values = std::initializer_list<std::string_view>;

// The band tokens of the QSO lines for 50 MHz and up.
constexpr std::array<std::string_view, 18> BandTokens = {"50",   "70",   "144",  "222", "432", "902",
                                                         "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G",
                                                         "47G",  "75G",  "122G", "134G", "241G", "LIGHT"};

constexpr std::array<std::string_view, 5> Modes = {"CW", "PH", "FM", "RY", "DG"};

struct CategoryTag {
    std::string_view tag;
    Values values;
};

const std::array<CategoryTag, 10>& categoryTags()
{
    static const std::array<CategoryTag, 10> tags = {{
        {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-STATION",
         {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED", "ROVER-UNLIMITED", "EXPEDITION",
          "HQ", "SCHOOL", "EXPLORER"}},
        {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
        {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
        {"CATEGORY-BAND",
         {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902", "1.2G", "2.3G",
          "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
        {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
        {"CATEGORY-TIME", {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"}},
        {"CATEGORY-OVERLAY", {"CLASSIC", "ROOKIE", "TB-WIRES", "YOUTH", "NOVICE-TECH", "YL"}},
        {"CERTIFICATE", {"YES", "NO"}},
    }};
    return tags;
}

// The tags a contest robot needs to place a rover's entry.
constexpr std::array<std::string_view, 6> RequiredTags = {"CALLSIGN",       "CONTEST",          "LOCATION",
                                                          "CATEGORY-OPERATOR", "CATEGORY-POWER", "CATEGORY-STATION"};

// Tags of Cabrillo 2 that 3.0 replaced, and what replaced them.
struct RetiredTag {
    std::string_view tag;
    std::string_view instead;
};
constexpr std::array<RetiredTag, 2> RetiredTags = {{
    {"ARRL-SECTION", "LOCATION: with the section (Cabrillo 3.0 has no ARRL-SECTION)"},
    {"CATEGORY", "the CATEGORY-OPERATOR, -STATION, -POWER, -BAND and -MODE lines (Cabrillo 3.0 has no CATEGORY)"},
}};

// The HF bands in kHz, the only figures a reader takes as a frequency: LoTW's
// reader refuses anything else ("2304", "144200") as a band it does not know.
struct KhzBand {
    int low;
    int high;
};
constexpr std::array<KhzBand, 9> HfBands = {{
    {1800, 2000}, {3500, 4000}, {7000, 7300}, {10100, 10150}, {14000, 14350},
    {18068, 18168}, {21000, 21450}, {24890, 24990}, {28000, 29700},
}};

constexpr std::size_t QsoFieldCount = 8;

template <class Range>
std::string spaced(const Range& values)
{
    std::string out;
    for (const std::string_view v : values) {
        if (!out.empty())
            out += ' ';
        out += v;
    }
    return out;
}

template <class Range>
bool isOneOf(const Range& values, std::string_view text)
{
    const std::string upper = toUpperAscii(text);
    return std::find(std::begin(values), std::end(values), upper) != std::end(values);
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A figure too long for an int counts as the largest one: a damaged
// frequency field may hold any number of digits.
int number(std::string_view digits)
{
    int n = 0;
    for (const char c : digits) {
        if (n > (std::numeric_limits<int>::max() - 9) / 10)
            return std::numeric_limits<int>::max();
        n = n * 10 + (c - '0');
    }
    return n;
}

// A frequency in kHz is the other form the QSO line allows, for the HF
// bands only; a short figure such as the sprints' "1.2" or "300", or a VHF
// figure in kHz or MHz ("144200", "2304"), is neither.
bool isFrequency(std::string_view field)
{
    if (isOneOf(BandTokens, field))
        return true;
    if (!allDigits(field))
        return false;
    const int khz = number(field);
    return std::any_of(HfBands.begin(), HfBands.end(), [khz](KhzBand b) { return khz >= b.low && khz <= b.high; });
}

bool isDate(std::string_view field)
{
    if (field.size() != 10 || field[4] != '-' || field[7] != '-')
        return false;
    const std::string_view y = field.substr(0, 4), m = field.substr(5, 2), d = field.substr(8, 2);
    if (!allDigits(y) || !allDigits(m) || !allDigits(d))
        return false;
    const int year = number(y), month = number(m), day = number(d);
    if (month < 1 || month > 12 || day < 1)
        return false;
    static constexpr std::array<int, 12> days = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && !leap ? 28 : days[static_cast<std::size_t>(month - 1)]);
}

bool isTime(std::string_view field)
{
    return field.size() == 4 && allDigits(field) && number(field.substr(0, 2)) < 24 && number(field.substr(2)) < 60;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

struct TagLine {
    std::string tag; // in capitals
    std::string value;
};

// "TAG: value"; nothing for a line without a colon.
std::optional<TagLine> tagLine(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return TagLine{toUpperAscii(trimBlanks(line.substr(0, colon))), trimBlanks(line.substr(colon + 1))};
}

class Checker {
public:
    explicit Checker(std::vector<CabrilloDeparture>& out) : out_(out) {}

    void depart(std::size_t line, std::string what, std::string_view found, std::string expected)
    {
        out_.push_back({line, std::move(what), std::string(found), std::move(expected)});
    }

    void qso(std::size_t line, std::string_view value)
    {
        const std::vector<std::string_view> fields = words(value);
        if (fields.size() != QsoFieldCount)
            depart(line, "QSO fields", std::to_string(fields.size()) + " fields",
                   "8 fields: frequency, mode, date, time, own call, own grid, worked call, worked grid");
        if (!fields.empty() && !isFrequency(fields[0]))
            depart(line, "QSO frequency", fields[0],
                   "one of " + spaced(BandTokens) + ", or a frequency in kHz on an HF band (1800-29700)");
        if (fields.size() > 1 && !isOneOf(Modes, fields[1]))
            depart(line, "QSO mode", fields[1], "one of " + spaced(Modes));
        if (fields.size() > 2 && !isDate(fields[2]))
            depart(line, "QSO date", fields[2], "a date as yyyy-mm-dd");
        if (fields.size() > 3 && !isTime(fields[3]))
            depart(line, "QSO time", fields[3], "a UTC time as hhmm, 0000 to 2359");
    }

    void category(std::size_t line, const TagLine& t)
    {
        for (const CategoryTag& c : categoryTags())
            if (c.tag == t.tag && !isOneOf(c.values, t.value))
                depart(line, t.tag, t.value, "one of " + spaced(c.values));
    }

private:
    std::vector<CabrilloDeparture>& out_;
};

} // namespace

std::vector<CabrilloDeparture> checkCabrillo(std::span<const std::string> lines)
{
    std::vector<CabrilloDeparture> out;
    Checker check(out);

    std::vector<std::size_t> filled; // 1-based numbers of the lines that are not blank
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!trimBlanks(lines[i]).empty())
            filled.push_back(i + 1);
    if (filled.empty()) {
        check.depart(1, "START-OF-LOG", "", "START-OF-LOG: 3.0 as the first line");
        return out;
    }

    std::array<bool, RequiredTags.size()> present{};
    std::size_t headerEnd = 0; // the first QSO or END-OF-LOG line: where the header must be complete
    std::size_t end = 0;       // the END-OF-LOG line
    for (const std::size_t n : filled) {
        const std::string& text = lines[n - 1];
        const std::optional<TagLine> t = tagLine(text);
        if (end != 0) {
            check.depart(n, "END-OF-LOG", trimBlanks(text), "nothing after END-OF-LOG:");
            continue;
        }
        if (!t) {
            check.depart(n, "line", trimBlanks(text), "a tag and its value, TAG: value");
            continue;
        }
        if (n == filled.front()) {
            if (t->tag != "START-OF-LOG")
                check.depart(n, "START-OF-LOG", trimBlanks(text), "START-OF-LOG: 3.0 as the first line");
            else if (t->value != "3.0")
                check.depart(n, "START-OF-LOG", t->value, "version 3.0");
        } else if (t->tag == "START-OF-LOG") {
            check.depart(n, "START-OF-LOG", trimBlanks(text), "START-OF-LOG: only as the first line");
        }
        if (t->tag == "QSO" || t->tag == "X-QSO" || t->tag == "END-OF-LOG")
            headerEnd = headerEnd ? headerEnd : n;
        if (t->tag == "QSO")
            check.qso(n, t->value);
        else if (t->tag == "END-OF-LOG")
            end = n;
        check.category(n, *t);
        for (std::size_t r = 0; r < RequiredTags.size(); ++r)
            present[r] = present[r] || t->tag == RequiredTags[r];
        for (const RetiredTag& r : RetiredTags)
            if (t->tag == r.tag)
                check.depart(n, t->tag + " (a Cabrillo 2 tag)", t->value, std::string(r.instead));
        if (t->value.empty() && t->tag == "LOCATION")
            check.depart(n, t->tag, "", "your ARRL section or state, e.g. LOCATION: CT");
        if (t->value.empty() && t->tag == "CALLSIGN")
            check.depart(n, t->tag, "", "the call used in the contest");
        else if (t->value.empty() && t->tag == "CONTEST")
            check.depart(n, t->tag, "", "the contest's name, e.g. ARRL-VHF-JUN");
    }
    const std::size_t last = filled.back();
    if (end == 0)
        check.depart(last, "END-OF-LOG", "", "END-OF-LOG: as the last line");
    if (headerEnd == 0)
        headerEnd = last;
    for (std::size_t r = 0; r < RequiredTags.size(); ++r)
        if (!present[r])
            check.depart(headerEnd, std::string(RequiredTags[r]), "",
                         "a " + std::string(RequiredTags[r]) + ": line in the header");
    std::stable_sort(out.begin(), out.end(),
                     [](const CabrilloDeparture& a, const CabrilloDeparture& b) { return a.line < b.line; });
    return out;
}

std::string departureText(const CabrilloDeparture& d)
{
    std::string text = "line " + std::to_string(d.line) + ", " + d.what;
    text += d.found.empty() ? std::string(" missing") : " \"" + d.found + "\"";
    return text + ": a current reader expects " + d.expected;
}

} // namespace zentrel::formats
