// GRAVLIN.DAT, the good-calls file.
#include "formats/good_calls_file.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const formats::GoodCallsRead read = formats::readGoodCalls(text);
    FUZZ_CHECK(read.records.size() <= formats::MaxGoodCallsRecords);
    for (const auto& record : read.records) {
        const formats::BandSlots slots = formats::bandSlotsIn(record.bands);
        static_cast<void>(formats::fixedSlotBands(slots));
    }
    // What was read whole is written and read back the same.
    if (!read.fault) {
        const formats::GoodCallsRead again = formats::readGoodCalls(formats::writeGoodCalls(read.records));
        FUZZ_CHECK(!again.fault);
        FUZZ_CHECK(again.records == read.records);
    }
    static_cast<void>(formats::goodCallsSlot(text.substr(0, 16)));
    return 0;
}
