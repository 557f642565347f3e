// The settings file (tag line, value line) and the older delimited one.
#include "fuzz/fuzz_input.h"
#include "logger/core/logger_options.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);

    formats::Settings settings = core::LoggerOptions::defaults();
    core::LoggerOptions::parse(fuzz::linesOf(text).lines, settings);
    core::LoggerOptions::applyReadRules(settings);
    // Whatever was read is written and read back unchanged, unless a value
    // holds a line end (then it cannot stay on its value line).
    bool oneLineValues = true;
    for (const std::string& value : settings.values)
        oneLineValues = oneLineValues && value.find_first_of("\r\n") == std::string::npos;
    if (oneLineValues) {
        formats::Settings again = core::LoggerOptions::defaults();
        core::LoggerOptions::parse(core::LoggerOptions::fileLines(settings), again);
        core::LoggerOptions::applyReadRules(again);
        FUZZ_CHECK(again == settings);
    }

    formats::Settings legacy = core::LoggerOptions::defaults();
    const int count = core::LoggerOptions::readLegacy(std::string(text), legacy);
    FUZZ_CHECK(count >= 0 && count <= core::LoggerOptions::LegacyWordCount);
    return 0;
}
