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
    // What was read whole is written, and reads back as what was written
    // (the writer drops what a quoted field cannot hold, so compare after
    // one write).
    if (!read.fault) {
        const std::string written = formats::writeGoodCalls(read.records);
        const formats::GoodCallsRead again = formats::readGoodCalls(written);
        FUZZ_CHECK(!again.fault);
        FUZZ_CHECK(again.records.size() == read.records.size());
        FUZZ_CHECK(formats::writeGoodCalls(again.records) == written);
    }
    static_cast<void>(formats::goodCallsSlot(text.substr(0, 16)));
    return 0;
}
