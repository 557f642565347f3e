// ADIF fields: whatever the text, every field read lies inside it, and the
// fields written back as tags read back the same.
#include "formats/adif_fields.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

namespace {

bool inside(std::string_view part, std::string_view whole)
{
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void writeFields(const std::vector<formats::adif::Field>& fields, std::string& out)
{
    for (const formats::adif::Field& f : fields) {
        out += '<';
        out += f.name;
        out += ':';
        out += std::to_string(f.value.size());
        if (!f.type.empty()) {
            out += ':';
            out += f.type;
        }
        out += '>';
        out += f.value;
        out += ' ';
    }
}

bool sameFields(const std::vector<formats::adif::Field>& a, const std::vector<formats::adif::Field>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].value != b[i].value)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const formats::adif::FieldText read = formats::adif::readFields(text);
    for (const auto& f : read.header)
        FUZZ_CHECK(inside(f.name, text) && inside(f.type, text) && inside(f.value, text));
    for (const auto& r : read.records)
        for (const auto& f : r.fields)
            FUZZ_CHECK(inside(f.name, text) && inside(f.type, text) && inside(f.value, text));

    std::string written;
    if (!read.header.empty()) {
        writeFields(read.header, written);
        written += "<eoh>\n";
    }
    for (const auto& r : read.records) {
        writeFields(r.fields, written);
        written += "<eor>\n";
    }
    const formats::adif::FieldText again = formats::adif::readFields(written);
    FUZZ_CHECK(!again.truncated);
    FUZZ_CHECK(sameFields(again.header, read.header));
    // A record that was empty in the text is empty when written too.
    FUZZ_CHECK(again.records.size() == read.records.size());
    for (std::size_t i = 0; i < read.records.size(); ++i)
        FUZZ_CHECK(sameFields(again.records[i].fields, read.records[i].fields));
    return 0;
}
