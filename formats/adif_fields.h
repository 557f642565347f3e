#pragma once
// The fields of an ADIF text, read the one way everything in the suite
// reads them: "<NAME:LENGTH>DATA" or "<NAME:LENGTH:TYPE>DATA", the data
// taken by its length (so it may hold "<" and ">"), anything between
// fields (line ends, commas, comments) passed over, the header ended by
// "<EOH>" and each record by "<EOR>", names in any case.

#include <optional>
#include <string_view>
#include <vector>

namespace zentrel::formats::adif {

struct Field {
    std::string_view name;  // as written
    std::string_view type;  // the data type indicator ("D" in <qso_date:8:d>), usually empty
    std::string_view value; // the LENGTH bytes after the tag
};

struct Record {
    std::vector<Field> fields; // in the order written
    // The data of the first field named `name` (in any case); nothing when
    // the record has none.
    std::optional<std::string_view> value(std::string_view name) const;
};

struct FieldText {
    std::vector<Field> header;   // the fields before "<EOH>"; none when there is no header
    std::vector<Record> records; // one per "<EOR>", and the fields after the last one as one more
    // A field's length runs past the end of the text: reading stopped there.
    bool truncated = false;
};

// Views into `text`, which must outlive the result. A "<" that starts no
// tag, a tag without a length (other than EOH and EOR) and a length that
// is no number are passed over as text.
FieldText readFields(std::string_view text);

} // namespace zentrel::formats::adif
