// The CW configuration file and the pointer file that names it.
#include "fuzz/fuzz_input.h"
#include "logger/keying/cw_config.h"
#include "tests/support/scripted_dialogs.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const keying::CwConfig defaults;
    const keying::CwConfigRead read = keying::readCwConfig(text, defaults);
    FUZZ_CHECK(read.valuesRead >= 0);
    FUZZ_CHECK(read.config.f1CallKb != read.config.f1CallNorm);
    FUZZ_CHECK(read.config.cwWeight > 0.0f && read.config.cwWeight <= 10.0f);

    // What was read is written and read back the same.
    const std::string written = keying::writeCwConfig(read.config);
    const keying::CwConfigRead again = keying::readCwConfig(written, defaults);
    FUZZ_CHECK(keying::writeCwConfig(again.config) == written);

    const auto [first, rest] = fuzz::firstLineAndRest(text);
    const std::string name = keying::saveAsName(first);
    FUZZ_CHECK(name.size() <= 12);
    if (const auto weight = keying::weightOf(first))
        FUZZ_CHECK(keying::weightOf(keying::weightText(*weight)) == weight);
    static_cast<void>(keying::fillInCallAndGrids(rest, first, first, rest));

    // The store reads the same bytes through the pointer file.
    fuzz::clearScratch();
    fuzz::writeScratch(std::string(keying::PointerFileName), "fuzz.kyr\r\n");
    fuzz::writeScratch("fuzz.kyr", text);
    test::ScriptedDialogs dialogs;
    keying::CwConfigStore store(fuzz::scratchFolder(), dialogs);
    store.renameOldFiles();
    store.load("K1ABC");
    FUZZ_CHECK(store.config().f1CallKb != store.config().f1CallNorm);
    return 0;
}
