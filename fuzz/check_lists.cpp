// The check lists: LOGFILES.MAK, CKLIST.DAT and CK2LIST.DAT.
#include "formats/good_calls_file.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);

    const std::vector<std::string> names = formats::readLogFilesList(text);
    static_cast<void>(formats::writeLogFilesList(names));

    const std::size_t limit = size % 64;
    const formats::CheckListRead list = formats::readCheckList(text, limit);
    FUZZ_CHECK(list.records.size() <= limit);
    // Written and read again, the records are stable (compared after one
    // write: a quoted field cannot hold a quotation mark or a line end).
    if (!list.fault) {
        const std::string written = formats::writeCheckList(list.records);
        const formats::CheckListRead again = formats::readCheckList(written, limit);
        FUZZ_CHECK(!again.fault);
        FUZZ_CHECK(again.records.size() == list.records.size());
        FUZZ_CHECK(formats::writeCheckList(again.records) == written);
    }

    const std::vector<formats::Check2Entry> entries = formats::readCheck2List(text, limit);
    FUZZ_CHECK(entries.size() <= limit);
    for (const auto& entry : entries) {
        FUZZ_CHECK(entry.call.size() <= 6);
        // An entry the writer can keep reads back as itself.
        if (const auto line = formats::check2Line(entry.call, entry.note))
            FUZZ_CHECK(formats::check2Entry(*line) == entry);
    }
    return 0;
}
