#pragma once
// The files of the voice keyer: the play list that spells a worked call
// from letter, digit and syllable files, the alphabet test's list, the
// syllables of "syllabls.ini", and the countdown texts.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::voice {

// The call as it is spoken: in capitals, cut before the first "/" found
// from the third character on ("K1ABC/R" is "K1ABC"; "/" in the first two
// characters stays).
std::string spokenCall(std::string_view callText);

// "Send Call +": the first syllable (in file order) the call begins with,
// then one file per remaining character; at most 15 files. Only letters
// and digits have files: any other character is passed over, so nothing
// typed in the call field can name a file outside the logging folder.
std::vector<std::string> callPlayList(std::string_view callText, const std::vector<std::string>& syllables);

// A to Z, then 0 to 9, each + ".wav".
std::vector<std::string> alphabetFiles();

// The values of "syllabls.ini" (commas or line ends, quoted or not), at
// most 101; values that are not plain file names are left out.
std::vector<std::string> readSyllables(const std::filesystem::path& loggingFolder);

// Numbers as the keyer shows them: "##.#" and "##.##" (no leading zero:
// 0.5 is ".5"), and "0#" (two digits at least).
std::string formatHashes(double value, int decimals);
std::string formatTwoDigits(long value);

} // namespace zentrel::voice
