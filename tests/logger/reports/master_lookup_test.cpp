#include "logger/reports/master_lookup.h"

#include "formats/adif.h"
#include "formats/text_file.h"
#include "tests/support/settings_words.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zentrel;
using formats::Settings;
using reports::MasterLookup;
using test::ScriptedDialogs;
using test::TempFolder;

namespace {

std::string masterFile(const std::vector<std::pair<std::string, std::string>>& records)
{
    std::vector<std::string> lines = {"<adif_ver:2.2>", "<EOH>"};
    for (const auto& [call, grid] : records)
        lines.push_back(formats::adif::masterRecord(call, grid));
    return formats::joinCrLf(lines);
}

TEST(MasterSettings, LookupOnAndTheMenuItems)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Use Master file", true}, {"USE", true},   {"used", true},   {"Don`t use Master file", false},
        {"us", false},             {" Use", false}, {"", false},
    };
    for (const auto& [value, on] : cases) {
        core::LoggerOptions settings;
        settings.load(test::settingsWith({"[Use Master ADIF lookup]", value}));
        EXPECT_EQ(reports::masterLookupOn(settings), on) << value;
    }

    core::LoggerOptions settings;
    settings.setMasterLookupOn(true);
    EXPECT_FALSE(reports::toggleMasterLookup(settings));
    EXPECT_EQ(test::storedUnder(settings.stored(), "[Use Master ADIF lookup]"), "Don`t use Master file");
    EXPECT_TRUE(reports::toggleMasterLookup(settings));
    EXPECT_EQ(test::storedUnder(settings.stored(), "[Use Master ADIF lookup]"), "Use Master file");

    EXPECT_EQ(reports::masterMenuCaption(settings), "Set master adif - vhf4k.adi");
    settings.setMasterFile("Rovers2024.ADI");
    EXPECT_EQ(reports::masterMenuCaption(settings), "Set master adif - rovers2024.adi");
}

TEST(MasterSettings, PickerListsAndChoosesPlainNames)
{
    TempFolder folder;
    for (const char* name : {"vhf4k.adi", "ROVERS.ADI", "june.rlg", "notes.adi.txt"})
        folder.write(name, "");
    std::filesystem::create_directory(folder / "old.adi");
    EXPECT_EQ(reports::masterFileChoices(folder.path()), (std::vector<std::string>{"ROVERS.ADI", "vhf4k.adi"}));

    core::LoggerOptions settings;
    EXPECT_EQ(reports::chooseMasterFile(settings, "ROVERS.ADI"), "Set master ADIF - ROVERS.ADI");
    EXPECT_EQ(settings.masterFile(), "ROVERS.ADI");
    EXPECT_EQ(reports::masterFilePath(folder.path(), settings), folder / "ROVERS.ADI");

    for (const char* name : {"../vhf4k.adi", "/etc/x.adi", "a\\b.adi", ""}) {
        EXPECT_EQ(reports::chooseMasterFile(settings, name), std::nullopt) << name;
        EXPECT_EQ(settings.masterFile(), "ROVERS.ADI");
    }
    settings.load(test::settingsWith({"[Master ADIF lookup file]", "../../etc/passwd"})); // edited by hand
    EXPECT_EQ(reports::masterFilePath(folder.path(), settings), std::nullopt);
}

TEST(MasterLookupFile, FindsInTheFixtureWhateverTheNameCase)
{
    TempFolder folder;
    folder.write("VHF4K.ADI", test::readFileBytes(test::testData("master_lookup.adi")));
    ScriptedDialogs dialogs;
    MasterLookup lookup(folder.path(), dialogs);

    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), "FN42");
    // Typing a call that begins a longer one fills that record's grid.
    EXPECT_EQ(lookup.find("vhf4k.adi", "K2ABC"), "FN20AB");
    // K2AB's own first record has no grid and is passed over.
    EXPECT_EQ(lookup.find("vhf4k.adi", "K2AB"), "FN20AB");
    EXPECT_EQ(lookup.find("vhf4k.adi", "N0XYZ"), std::nullopt);
    EXPECT_EQ(lookup.loads(), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(MasterLookupFile, ChangeOnDiskIsSeenAtTheNextCall)
{
    TempFolder folder;
    const auto file = folder / "vhf4k.adi";
    ScriptedDialogs dialogs;
    MasterLookup lookup(folder.path(), dialogs);
    ASSERT_TRUE(formats::replaceAtomically(file, masterFile({{"W1ABC", "FN42"}})));
    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), "FN42");
    EXPECT_EQ(lookup.find("vhf4k.adi", "K2AB"), std::nullopt);

    // Rewritten the way the updater rewrites it, to the same size.
    ASSERT_TRUE(formats::replaceAtomically(file, masterFile({{"W1ABC", "FN43"}})));
    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), "FN43");

    // Appended to in place.
    ASSERT_TRUE(formats::appendDurable(file, formats::adif::masterRecord("K2AB", "FN30aa") + "\r\n"));
    EXPECT_EQ(lookup.find("vhf4k.adi", "K2AB"), "FN30AA");
    EXPECT_EQ(lookup.loads(), 3);

    // Another file chosen in the picker.
    folder.write("rovers.adi", masterFile({{"W1ABC", "EM10"}}));
    EXPECT_EQ(lookup.find("rovers.adi", "W1ABC"), "EM10");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(MasterLookupFile, MissingFileGivesNoGridQuietlyUntilOneHasBeenInUse)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    MasterLookup lookup(folder.path(), dialogs);

    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), std::nullopt);
    EXPECT_EQ(lookup.find("vhf4k.adi", "K2AB"), std::nullopt);
    EXPECT_TRUE(dialogs.shown.empty());

    folder.write("vhf4k.adi", masterFile({{"W1ABC", "FN42"}}));
    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), "FN42");

    // Gone after it was in use (a pulled stick, say): worth one word.
    std::filesystem::remove(folder / "vhf4k.adi");
    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), std::nullopt);
    EXPECT_EQ(lookup.find("vhf4k.adi", "W1ABC"), std::nullopt);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Master ADIF lookup");
    EXPECT_NE(dialogs.shown[0].text.find("\"vhf4k.adi\""), std::string::npos);
}

TEST(MasterLookupFile, UnreadableOrOutsideNamesGiveNoGrid)
{
    TempFolder outer;
    const auto logging = outer / "logs";
    std::filesystem::create_directories(logging / "vhf4k.adi");
    outer.write("outside.adi", masterFile({{"W1ABC", "FN42"}}));
    for (const char* name : {"vhf4k.adi", "../outside.adi"}) {
        ScriptedDialogs dialogs;
        MasterLookup lookup(logging, dialogs);
        EXPECT_EQ(lookup.find(name, "W1ABC"), std::nullopt) << name;
        EXPECT_EQ(dialogs.shown.size(), 1u) << name;
    }
}

} // namespace
