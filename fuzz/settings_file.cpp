// The settings file (tag line, value line) and the older delimited one.
#include "formats/settings_file.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);

    formats::Settings settings = formats::defaultSettings();
    formats::parseSettings(fuzz::linesOf(text).lines, settings);
    formats::applyReadRules(settings);
    // Whatever was read is written and read back unchanged, unless a value
    // holds a line end (then it cannot stay on its value line).
    bool oneLineValues = true;
    for (const std::string& value : settings.values)
        oneLineValues = oneLineValues && value.find_first_of("\r\n") == std::string::npos;
    if (oneLineValues) {
        formats::Settings again = formats::defaultSettings();
        formats::parseSettings(formats::settingsFileLines(settings), again);
        formats::applyReadRules(again);
        FUZZ_CHECK(again == settings);
    }

    formats::Settings legacy = formats::defaultSettings();
    const int count = formats::parseLegacySettings(std::string(text), legacy);
    FUZZ_CHECK(count >= 0 && count <= formats::SettingsCount);
    return 0;
}
