// Datagrams from the WSJT-X port: whatever arrives, a reading gives a
// message or a reason, never both; a logged QSO we write reads back as
// written.
#include "fuzz/fuzz_input.h"
#include "logger/wsjtx/wsjtx_message.h"

#include <variant>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view datagram = fuzz::textOf(data, size);
    const wsjtx::ReadResult read = wsjtx::readMessage(datagram);
    FUZZ_CHECK(read.message.has_value() != !read.error.empty());
    if (!read.message)
        return 0;
    static_cast<void>(wsjtx::describeMessage(*read.message));
    if (const auto* adif = std::get_if<wsjtx::LoggedAdif>(&read.message->body))
        static_cast<void>(wsjtx::qsoOfAdif(adif->adif));
    if (const auto* qso = std::get_if<wsjtx::QsoLogged>(&read.message->body)) {
        const wsjtx::ReadResult again = wsjtx::readMessage(wsjtx::writeQsoLogged(read.message->id, *qso));
        FUZZ_CHECK(again.message.has_value());
        const auto* back = std::get_if<wsjtx::QsoLogged>(&again.message->body);
        FUZZ_CHECK(back != nullptr);
        FUZZ_CHECK(back->dxCall == qso->dxCall && back->dxGrid == qso->dxGrid);
    }
    return 0;
}
