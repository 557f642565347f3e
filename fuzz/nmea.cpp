// NMEA as it arrives from the receiver: bytes in pieces, sentences, fixes.
#include "formats/nmea.h"
#include "fuzz/fuzz_input.h"
#include "logger/grid/locator.h"

using namespace zentrel;
namespace nmea = formats::nmea;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    // The same bytes in one piece and in small pieces give the same lines.
    nmea::LineAssembler whole, pieces;
    const std::vector<std::string> lines = whole.feed(text);
    std::vector<std::string> pieceLines;
    for (std::size_t at = 0; at < text.size(); at += 7)
        for (std::string& line : pieces.feed(text.substr(at, 7)))
            pieceLines.push_back(std::move(line));
    FUZZ_CHECK(lines == pieceLines);

    for (const std::string& line : lines) {
        FUZZ_CHECK(line.size() <= nmea::MaxLineLength);
        for (const auto rule : {nmea::ChecksumRule::Verify, nmea::ChecksumRule::Ignore}) {
            const auto sentence = nmea::parseSentence(line, rule);
            if (!sentence)
                continue;
            static_cast<void>(sentence->field(0));
            static_cast<void>(sentence->field(1000));
            if (const auto rmc = nmea::decodeRmc(*sentence); rmc && rmc->latitude && rmc->longitude)
                static_cast<void>(grid::positionToLocator(*rmc->longitude, *rmc->latitude));
            if (const auto gga = nmea::decodeGga(*sentence); gga && gga->latitude && gga->longitude)
                static_cast<void>(grid::positionToLocator(*gga->longitude, *gga->latitude));
        }
    }
    if (const auto [first, rest] = fuzz::firstLineAndRest(text); !first.empty()) {
        static_cast<void>(nmea::number(first));
        static_cast<void>(nmea::latitudeDegrees(first, rest.substr(0, 1)));
        static_cast<void>(nmea::longitudeDegrees(first, rest.substr(0, 1)));
    }
    return 0;
}
