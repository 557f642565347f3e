/*
 * Turns contest log lines into ADIF text, and looks up a call's grid in a master call file. On
 * export each log line is matched against the small band and mode tables here, and a line that
 * gives no record is counted by its reason; the header is built last because it states how many
 * records there are. The master lookup comes in two forms, a walk over the lines and an index
 * built once in a constructor and only read afterwards. Both take the grid through masterLineGrid
 * and search from the same offset, so a change to what makes a line usable has to keep the two in
 * step.
 */
#include "formats/adif.h"

#include "formats/digital_modes.h"
#include "formats/log_line.h"
#include "formats/text_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cstdio>
#include <utility>

namespace zentrel::formats::adif {

namespace {

// "<tag:" length ">" value, with the leading space every piece after the
// call carries.
std::string field(std::string_view tag, std::string_view value)
{
    // The tag comes with its own "<" and ":", and the length counts the bytes of the value: "
    // <band:" with "2m" gives " <band:2>2m". An empty value still gives a piece, with length 0.
    std::string out(tag);
    out += std::to_string(value.size());
    out += '>';
    out += value;
    return out;
}

std::string twoDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string fourDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The master file is searched after position 8 (the record's "<call:N>"),
// for ",<GRID" from position 8 and for "E:" from position 23, all 1-based.
constexpr std::size_t CallFrom = 8;
// These two are 0-based. In "<call:5>W1ABC,<GRIDSQUARE:4>FN42,<eor>" the call starts at 8,
// ",<GRID" at 13 and "E:" at 24. A three-character call puts "E:" at 22, the earliest place that
// is still found.
constexpr std::size_t GridTagFrom = 7;
constexpr std::size_t GridLengthFrom = 22;

// The whole line must be the tag, so blanks around it or text beside it keep the records from
// starting. Callers pass the line in capitals.
bool isEndOfHeader(std::string_view upperLine) { return upperLine == "<EOH>"; }

std::uint32_t trigramAt(std::string_view text, std::size_t i)
{
    // The casts through unsigned char keep a byte above 127 from spreading its sign over the other
    // two. The first character lands highest, so keys sort in text order and stay below 2^24. The
    // caller makes sure that i + 2 is inside the text.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 2]));
}

// Orders (trigram << 32 | line) pairs by trigram, keeping the order they
// came in within each trigram: three stable counting passes, one for each
// byte of the trigram. The pairs are made line by line, so each trigram's
// lines come out ascending, as a full sort would leave them, in a time that
// grows with the count instead of faster.
void sortByTrigram(std::vector<std::uint64_t>& pairs)
{
    // Written in full by each pass, so left uninitialised.
    const std::unique_ptr<std::uint64_t[]> spare = std::make_unique_for_overwrite<std::uint64_t[]>(pairs.size());
    std::uint64_t* from = pairs.data();
    std::uint64_t* to = spare.get();
    // The trigram fills bits 32 to 55. The passes go from its lowest byte to its highest, and each
    // keeps the order of the one before among equal bytes; the other way round, the last pass
    // would leave the pairs ordered by the wrong byte first.
    for (int shift = 32; shift < 56; shift += 8) {
        // A byte b is counted in slot b + 1, so after the running sum slot b holds how many pairs
        // have a smaller byte, which is where its first pair goes. Bytes 5, 3, 5 give start 0 for
        // 3 and start 1 for 5. Byte 255 needs the 257th slot.
        std::array<std::size_t, 257> starts{};
        for (std::size_t i = 0; i < pairs.size(); ++i)
            ++starts[((from[i] >> shift) & 0xFF) + 1];
        for (std::size_t b = 1; b < starts.size(); ++b)
            starts[b] += starts[b - 1];
        // Reading forwards and moving the start up after each pair is what keeps equal bytes in
        // the order they came.
        for (std::size_t i = 0; i < pairs.size(); ++i)
            to[starts[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    // Three passes end in the spare array.
    std::copy(from, from + pairs.size(), pairs.data());
}

} // namespace

// ------------------------------------------------------------------ export

std::string fullYear(std::string_view twoDigits)
{
    return (twoDigits == "98" || twoDigits == "99" ? "19" : "20") + std::string(twoDigits);
}

std::string frequencyText(std::string_view band)
{
    // The millimetre bands are named by their figure in GHz; ADIF wants MHz.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> ghz = {{
        {"24G", "24000"},
        {"47G", "47000"},
        {"76G", "76000"},
        {"120G", "120000"},
        {"142G", "142000"},
        {"241G", "241000"},
        {"300G", "300000"},
    }};
    // The name is compared as given, with no trimming or change of case, unlike in adifBand.
    for (const auto& [name, mhz] : ghz)
        if (band == name)
            return field(" <freq:", mhz);
    static constexpr std::array<std::string_view, 10> mhzBands = {"50",   "144",  "222",  "432",  "903",
                                                                  "1296", "2304", "3456", "5760", "10368"};
    if (std::find(mhzBands.begin(), mhzBands.end(), band) != mhzBands.end())
        return field(" <freq:", band);
    return {};
}

std::string adifBand(std::string_view band)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> bands = {{
        {"50", "6m"},       {"144", "2m"},      {"222", "1.25m"},    {"432", "70cm"},  {"903", "33cm"},
        {"1296", "23cm"},   {"2304", "13cm"},   {"3456", "9cm"},     {"5760", "6cm"},  {"10368", "3cm"},
        {"24G", "1.25cm"},  {"47G", "6mm"},     {"76G", "4mm"},      {"120G", "2.5mm"}, {"142G", "2mm"},
        {"241G", "1mm"},    {"300G", "submm"},
    }};
    const std::string upper = toUpperAscii(trimBlanks(band));
    for (const auto& [name, adif] : bands)
        if (upper == name)
            return std::string(adif);
    return {};
}

std::vector<std::string> exportHeaderLines(const ExportHeader& header, std::size_t records)
{
    // The title line below keeps the text as given; only the PROGRAMVERSION value loses a leading
    // "v", so "v4.0" becomes "4.0".
    std::string programVersion = header.versionText;
    if (programVersion.starts_with('v'))
        programVersion.erase(0, 1);
    return {
        "ADIF Export from Zentrel " + header.versionText,
        "",
        "Log for station: " + header.stationCall,
        "Operator: " + header.stationCall,
        "Contest: " + header.contestTitle,
        "",
        "ASCII Log Source: " + header.logFileName,
        "Export date: " + twoDigits(header.month) + "-" + twoDigits(header.day) + "-" + fourDigits(header.year),
        "Records exported: " + std::to_string(records),
        "",
        field("<adif_ver:", "3.1.4"),
        field("<programid:", "Zentrel"),
        field("<programversion:", programVersion),
        field("<created_timestamp:", header.createdTimestamp),
        "<eoh>",
    };
}

std::optional<AdifMode> adifMode(std::string_view logMode)
{
    // Each row holds the mode as logged, the ADIF mode and the submode, empty when there is none.
    static constexpr std::array<std::array<std::string_view, 3>, 13> modes = {{
        {"CW", "CW", ""},     {"PH", "SSB", ""},  {"SSB", "SSB", ""},   {"FM", "FM", ""},      {"AM", "AM", ""},
        {"RY", "RTTY", ""},   {"FT8", "FT8", ""}, {"FT4", "MFSK", "FT4"}, {"Q65", "MFSK", "Q65"},
        {"JT4", "JT4", ""},   {"JT9", "JT9", ""}, {"MSK", "MSK144", ""}, {"FSK", "FSK441", ""},
    }};
    const std::string upper = toUpperAscii(trimBlanks(logMode));
    for (const auto& [logged, mode, submode] : modes)
        if (upper == logged)
            return AdifMode{std::string(mode), std::string(submode)};
    return std::nullopt;
}

std::optional<std::string> exportRecord(std::string_view qsoLine, const StationFields& station, LeftOut& why,
                                        const DigitalModes* digital)
{
    const LogLine line(qsoLine);
    why = LeftOut::None;
    const std::string band = adifBand(line.band());
    // The band name itself is tested, because adifBand returns the same empty text for Laser and
    // for an unknown band. Coming before the mode, this counts a laser contact as Light even when
    // its mode is unknown too.
    if (equalsIgnoreCase(trimBlanks(line.band()), "Laser")) {
        why = LeftOut::Light;
        return std::nullopt;
    }
    std::optional<AdifMode> mode = adifMode(line.mode());
    // The kept modes are asked only when the table has no answer and the line says DG, so they
    // cannot override a mode the log names itself. Without a kept mode the line is left out under
    // Mode.
    if (!mode && digital && equalsIgnoreCase(trimBlanks(line.mode()), "DG"))
        if (const AdifMode* kept = digital->find(qsoLine))
            mode = *kept;
    if (!mode) {
        why = LeftOut::Mode;
        return std::nullopt;
    }
    // The whole call and grid fields: a 13-character call must not lose its
    // last letter on the way out.
    std::string out = field("<call:", line.call());
    out += " <qso_date:8:d>";
    // The log stores the date as MM/DD/YY in columns 11 to 18, and ADIF wants the year first:
    // "06/13/26" goes out as 20260613. The fixed length 8 in the tag relies on these pieces being
    // four, two and two characters.
    out += fullYear(LogLine::columns(qsoLine, 17, 18));
    out += LogLine::columns(qsoLine, 11, 12);
    out += LogLine::columns(qsoLine, 14, 15);
    out += field(" <time_on:", LogLine::columns(qsoLine, 21, 24));
    // A band that is neither known nor Laser does not stop the export; the record goes out without
    // its band piece.
    if (!band.empty())
        out += field(" <band:", band);
    out += frequencyText(line.band());
    out += field(" <mode:", mode->mode);
    if (!mode->submode.empty())
        out += field(" <submode:", mode->submode);
    out += field(" <gridsquare:", line.grid());
    out += field(" <my_gridsquare:", line.ownGrid());
    out += field(" <station_callsign:", station.stationCallsign);
    out += field(" <operator:", station.operatorCall);
    out += field(" <contest_id:", station.contestId);
    out += " <eor>";
    return out;
}

ExportFile exportFile(ExportHeader header, std::span<const std::string> logLines, const StationFields& station,
                      const DigitalModes* digital)
{
    ExportFile file;
    std::vector<std::string> records;
    // The first two lines of a log are its heading, so QSOs start at index 2. A log with fewer
    // lines gives a file with a header and no records.
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        if (trimBlanks(logLines[i]).empty())
            continue;
        LeftOut why = LeftOut::None;
        std::optional<std::string> record = exportRecord(logLines[i], station, why, digital);
        if (record) {
            records.push_back(std::move(*record));
        } else if (why == LeftOut::Light) {
            ++file.lightLeftOut;
        } else {
            // Trimmed, so that padding does not split one mode into several counts; case still
            // does. A new mode goes to the end, which keeps the list in order of first appearance.
            const std::string mode = trimBlanks(LogLine(logLines[i]).mode());
            auto it = std::find_if(file.modesLeftOut.begin(), file.modesLeftOut.end(),
                                   [&](const auto& m) { return m.first == mode; });
            if (it == file.modesLeftOut.end())
                file.modesLeftOut.emplace_back(mode, 1);
            else
                ++it->second;
        }
    }
    file.records = records.size();
    file.lines = exportHeaderLines(header, file.records);
    file.lines.insert(file.lines.end(), std::make_move_iterator(records.begin()),
                      std::make_move_iterator(records.end()));
    return file;
}

// ------------------------------------------------------------ master file

std::string masterRecord(std::string_view call, std::string_view grid)
{
    return field("<call:", call) + field(",<GRIDSQUARE:", grid) + ",<eor>";
}

std::string masterLineGrid(std::string_view upperLine)
{
    if (upperLine.find(",<GRID", GridTagFrom) == std::string_view::npos)
        return {};
    const std::size_t e = upperLine.find("E:", GridLengthFrom);
    if (e == std::string_view::npos)
        return {};
    // Past "E:", one length digit and ">".
    const std::size_t start = e + 4;
    // A comma right at the start means an empty grid, as in "E:0>,". For FN42 after a
    // five-character call, "E:" is at 24, the grid starts at 28 and the comma is at 32, giving
    // four characters.
    const std::size_t comma = upperLine.find(',', e);
    if (comma == std::string_view::npos || comma <= start)
        return {};
    return trimBlanks(upperLine.substr(start, comma - start));
}

std::optional<std::string> findMasterGrid(std::span<const std::string> lines, std::string_view call)
{
    // An empty text is found in any line long enough, so without this the first usable record
    // would answer.
    if (call.empty())
        return std::nullopt;
    const std::string wanted = toUpperAscii(call);
    bool inRecords = false;
    for (const std::string& raw : lines) {
        const std::string line = toUpperAscii(raw);
        if (!inRecords) {
            inRecords = isEndOfHeader(line);
            continue;
        }
        // The search covers the rest of the line, not just the call, so a text such as "FN42" also
        // matches through the grid. MasterIndex keeps the same stretch of each line to give the
        // same answer.
        if (line.find(wanted, CallFrom) == std::string::npos)
            continue;
        std::string grid = masterLineGrid(line);
        if (!grid.empty())
            return grid;
    }
    return std::nullopt;
}

MasterIndex::MasterIndex(std::span<const std::string> lines)
{
    bool inRecords = false;
    std::vector<std::uint64_t> pairs; // trigram << 32 | line number
    std::size_t bytes = 0;
    for (const std::string& raw : lines)
        bytes += raw.size();
    // A line gives fewer trigrams than it has bytes, so the total is a sure upper bound and the
    // pairs are not moved while they are collected.
    pairs.reserve(bytes);
    for (const std::string& raw : lines) {
        std::string line = toUpperAscii(raw);
        if (!inRecords) {
            inRecords = isEndOfHeader(line);
            continue;
        }
        if (line.size() <= CallFrom)
            continue;
        std::string grid = masterLineGrid(line);
        if (grid.empty())
            continue;
        // The number is the line's place in both tails_ and grids_, which must therefore grow
        // together. Taken before the push, it is the index the line is about to get.
        const auto id = static_cast<std::uint32_t>(tails_.size());
        std::string tail = line.substr(CallFrom);
        for (std::size_t i = 0; i + 3 <= tail.size(); ++i)
            pairs.push_back(static_cast<std::uint64_t>(trigramAt(tail, i)) << 32 | id);
        tails_.push_back(std::move(tail));
        grids_.push_back(std::move(grid));
    }
    sortByTrigram(pairs);
    // A trigram that occurs twice in one line gives two equal pairs, side by side after the sort;
    // dropping one lists the line once for each trigram.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    postings_.reserve(pairs.size());
    for (const std::uint64_t p : pairs) {
        const auto key = static_cast<std::uint32_t>(p >> 32);
        if (keys_.empty() || keys_.back() != key) {
            keys_.push_back(key);
            starts_.push_back(static_cast<std::uint32_t>(postings_.size()));
        }
        postings_.push_back(static_cast<std::uint32_t>(p));
    }
    // The closing entry gives the last key an end, so postings can read starts_[k + 1] for any key
    // it finds.
    starts_.push_back(static_cast<std::uint32_t>(postings_.size()));
}

std::span<const std::uint32_t> MasterIndex::postings(std::uint32_t trigram) const
{
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), trigram);
    if (it == keys_.end() || *it != trigram)
        return {};
    const auto k = static_cast<std::size_t>(it - keys_.begin());
    // With starts 0, 2, 5 the second key owns entries 2 to 4. The span points into postings_, so
    // it lasts only as long as the index stays unchanged.
    return std::span<const std::uint32_t>(postings_).subspan(starts_[k], starts_[k + 1] - starts_[k]);
}

std::optional<std::string> MasterIndex::scan(std::string_view upperCall) const
{
    for (std::size_t i = 0; i < tails_.size(); ++i)
        if (tails_[i].find(upperCall) != std::string::npos)
            return grids_[i];
    return std::nullopt;
}

std::optional<std::string> MasterIndex::find(std::string_view call) const
{
    if (call.empty())
        return std::nullopt;
    const std::string wanted = toUpperAscii(call);
    // Too short to have a trigram: a plain scan of the usable lines.
    if (wanted.size() < 3)
        return scan(wanted);
    // Every line holding the call holds each of its trigrams, so the
    // shortest posting list holds all candidates, in file order.
    std::span<const std::uint32_t> fewest;
    for (std::size_t i = 0; i + 3 <= wanted.size(); ++i) {
        const auto list = postings(trigramAt(wanted, i));
        // One trigram found nowhere proves that no line holds the call. It also means that an
        // empty `fewest` below can only stand for no list chosen yet.
        if (list.empty())
            return std::nullopt;
        if (fewest.empty() || list.size() < fewest.size())
            fewest = list;
    }
    // Sharing a trigram is not enough, so the whole call is checked: a line with K1AW is a
    // candidate for K1ABC through "K1A" but does not hold it. The numbers ascend, so the first hit
    // is the earliest line in the file.
    for (const std::uint32_t id : fewest)
        if (tails_[id].find(wanted) != std::string::npos)
            return grids_[id];
    return std::nullopt;
}

} // namespace zentrel::formats::adif
