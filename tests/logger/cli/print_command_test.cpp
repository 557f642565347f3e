// zentrel print: the printouts rendered to PDF by the built program and
// read back with pdftotext hold the same pages, page for page, as the
// text pages the printer is given.
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/log_book.h"
#include "logger/reports/print_pages.h"
#include "tests/logger/cli/cli_run.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

using namespace zentrel;

namespace {

// Lines without their blank runs and without empty lines: pdftotext lays
// text out by its own measure, the words and their order are what count.
std::vector<std::string> words(const std::string& page)
{
    std::vector<std::string> out;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        std::string joined;
        for (std::string word; w >> word;)
            joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty())
            out.push_back(joined);
    }
    return out;
}

std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf)
{
    const test::CliRun text = test::shellRun("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.out.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(words(text.out.substr(start, ff - start)));
    return pages;
}

std::vector<std::vector<std::string>> expectedPages(const std::vector<reports::PrintPage>& pages)
{
    std::vector<std::vector<std::string>> out;
    for (const auto& page : pages)
        out.push_back(words(formats::joinCrLf(page)));
    return out;
}

class ZentrelPrint : public ::testing::Test {
protected:
    test::TempFolder folder;
    reports::SummaryLog log;

    void SetUp() override
    {
        std::vector<std::string> lines{"2024 ARRL June VHF QSO Party", "06/08/24       K1ABC-R        02"};
        for (int i = 0; i < 51; ++i)
            lines.push_back(formats::buildQsoLine({i % 3 ? "144" : "432", "PH", "06/09/24", "1405",
                                                   "W" + std::to_string(i) + "AA", "FN20jk", "", "FN31",
                                                   i < 2 ? (i ? "1-144" : "1-432") : "", i % 3 ? "1" : "2"},
                                                  "02")
                                .text);
        folder.write("june.rlg", formats::joinCrLf(lines));
        log = reports::summaryLogFrom(lines, "02", lines[0]);
    }
    test::CliRun print(const std::string& arguments)
    {
        return test::shellRun("cd '" + folder.path().string() + "' && " ZENTREL_CLI_PATH " print june.rlg " +
                              arguments + " 2>/dev/null");
    }
    formats::StationRecord station() const { return formats::defaultStationRecord(); }
};

TEST_F(ZentrelPrint, TheThreePrintoutsReadBackPageForPage)
{
    ASSERT_EQ(print("--pdf entry.pdf").status, 0);
    EXPECT_EQ(pdfPages(folder / "entry.pdf"), expectedPages(reports::logPagesInEntryOrder(log, station(), {})));
    EXPECT_EQ(pdfPages(folder / "entry.pdf").size(), 2u);

    ASSERT_EQ(print("--pdf band.pdf --by-band").status, 0);
    std::vector<reports::PrintPage> bandPages;
    for (const auto& job : reports::logPagesByBand(log, station(), {}))
        bandPages.insert(bandPages.end(), job.begin(), job.end());
    EXPECT_EQ(pdfPages(folder / "band.pdf"), expectedPages(bandPages));

    ASSERT_EQ(print("--pdf sum.pdf --summary --blank1 --font10").status, 0);
    EXPECT_EQ(pdfPages(folder / "sum.pdf"), expectedPages(reports::summaryPages(log, station(), {true, false, true})));
}

TEST_F(ZentrelPrint, RefusesAnOutputItCannotWrite)
{
    EXPECT_EQ(print("--pdf missing/out.pdf").status, 2);
    EXPECT_EQ(print("--pdf").status, 2);
    EXPECT_EQ(print("--pdf x.pdf --by-band --summary").status, 2);
    EXPECT_FALSE(folder.exists("x.pdf"));
}

// The printed pages of a 52-QSO log as pdftotext reads them back from the
// PDF, against pages written out by hand from the printout's layout:
// headings, 50 QSOs a page, a band a job, the summary sheet with its totals
// and declaration. pdftotext places words by its own measure and drops
// empty lines, so both sides are compared as their words, line by line and
// page by page (the form feeds stay).
std::vector<std::vector<std::string>> pagesOfText(const std::string& text)
{
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(words(text.substr(start, ff - start)));
    return pages;
}

TEST_F(ZentrelPrint, PdfTextEqualsTheHandWrittenPages)
{
    for (const char* name : {"june.rlg", "RName.dat"})
        std::filesystem::copy_file(test::testData(std::string("print/") + name), folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    for (auto [arguments, golden, pageCount] : {std::tuple<const char*, const char*, std::size_t>{"", "june_entry_order.txt", 2},
                                                {"--by-band", "june_by_band.txt", 3},
                                                {"--summary", "june_summary.txt", 1}}) {
        ASSERT_EQ(print(std::string("--pdf out.pdf ") + arguments).status, 0) << arguments;
        const auto expected = pagesOfText(test::readFileBytes(test::testData(std::string("print/") + golden)));
        EXPECT_EQ(expected.size(), pageCount) << golden;
        EXPECT_EQ(pdfPages(folder / "out.pdf"), expected) << golden;
    }
}

} // namespace
