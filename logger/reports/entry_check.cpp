#include "logger/reports/entry_check.h"

#include "formats/text_file.h"

namespace zentrel::reports {

using namespace entry_check_text;

EntryCheck checkEntryFile(const std::filesystem::path& file)
{
    EntryCheck check;
    auto read = formats::readTextLines(file);
    if (!read) {
        check.error = read.error();
        return check;
    }
    check.readable = true;
    check.departures = formats::checkCabrillo(read.value().lines);
    return check;
}

std::string entryCheckMessage(const std::filesystem::path& file, const EntryCheck& check)
{
    const std::string name = file.filename().string();
    if (!check.readable)
        return name + " could not be read back for the check: " + check.error;
    const std::size_t count = check.departures.size();
    if (count == 0)
        return name + " is ready to submit: it follows Cabrillo 3.0, and a current reader takes every line of it.";
    const bool one = count == 1;
    std::string text = name + " is not ready to submit: " + std::to_string(count) +
                       (one ? " place departs" : " places depart") +
                       " from Cabrillo 3.0 as current readers take it.\nYou can mend " + (one ? "it" : "them") +
                       " in the editor before you submit, or submit the file as it is.\n";
    for (std::size_t i = 0; i < count && i < ListedInBox; ++i)
        text += "\n" + formats::departureText(check.departures[i]);
    if (count > ListedInBox)
        text += "\n... and " + std::to_string(count - ListedInBox) + " more; \"zentrel check " + name +
                "\" lists them all.";
    return text;
}

EntryCheck showEntryCheck(const std::filesystem::path& file, platform::Dialogs& dialogs)
{
    EntryCheck check = checkEntryFile(file);
    const bool clean = check.readable && check.departures.empty();
    dialogs.message(entryCheckMessage(file, check), Title,
                    clean ? platform::Icon::Information : platform::Icon::Warning);
    return check;
}

} // namespace zentrel::reports
