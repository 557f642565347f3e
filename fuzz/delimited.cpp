// Delimited fields: the station file, the good-calls file and the older
// settings file are read through this splitter.
#include "formats/delimited.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const std::vector<std::string> values = formats::readDelimited(text);
    std::size_t total = 0;
    for (const std::string& value : values)
        total += value.size();
    FUZZ_CHECK(total <= size);

    // What the writer makes of the values reads back as the same values,
    // except for what it documents it cannot keep (quotation marks, line
    // ends); so compare through one more write.
    const std::string line = formats::writeDelimitedLine(values);
    const std::vector<std::string> again = formats::readDelimited(line);
    FUZZ_CHECK(formats::writeDelimitedLine(again) == line);
    FUZZ_CHECK(line.find('\n') == std::string::npos);
    return 0;
}
