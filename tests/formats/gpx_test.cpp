// The route as GPX 1.1, checked by a reader of its own: xmllint against the
// GPX 1.1 schema in tests/data/gpx, and its XPath reading the points back.
#include "formats/gpx.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::formats;

namespace {

test::ShellRun run(const std::string& command) { return test::runShell(command + " 2>&1"); }

bool haveXmllint() { return run("command -v xmllint").status == 0; }

std::string xpath(const std::filesystem::path& file, const std::string& expression)
{
    std::string value = run("xmllint --xpath \"" + expression + "\" '" + file.string() + "'").out;
    if (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

} // namespace

TEST(Gpx, RouteIsValidGpx11AndReadsBack)
{
    if (!haveXmllint())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    const std::vector<TrackSample> samples = {
        {40.41038333, -75.20231667, "FN20jj", "2026-12-14", "2254"},
        {41.1, -73.8, "FN31cc", "2026-12-14", "2310"},
        // A garbled grid field: markup and a byte of the code page.
        {41.2, -73.5, "F<&>\xe9", "2026-12-15", "0005"},
    };
    test::TempFolder folder;
    folder.write("route.gpx", writeGpx(samples, "june & july"));
    const auto file = folder / "route.gpx";

    const test::ShellRun valid = run("xmllint --noout --schema '" + test::testData("gpx/gpx11.xsd").string() + "' '" +
                          file.string() + "'");
    EXPECT_EQ(valid.status, 0) << valid.out;

    const std::string pt = "//*[local-name()='trkpt']";
    EXPECT_EQ(xpath(file, "count(" + pt + ")"), "3");
    EXPECT_EQ(xpath(file, "string(" + pt + "[1]/@lat)"), "40.410383");
    EXPECT_EQ(xpath(file, "string(" + pt + "[1]/@lon)"), "-75.202317");
    EXPECT_EQ(xpath(file, "string(" + pt + "[2]/*[local-name()='time'])"), "2026-12-14T23:10:00Z");
    EXPECT_EQ(xpath(file, "string(" + pt + "[1]/*[local-name()='name'])"), "FN20jj");
    EXPECT_EQ(xpath(file, "string(" + pt + "[3]/*[local-name()='name'])"), "F<&>?");
    EXPECT_EQ(xpath(file, "string(//*[local-name()='trk']/*[local-name()='name'])"), "june & july");
}

TEST(Gpx, AnEmptyRouteIsStillADocument)
{
    if (!haveXmllint())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    test::TempFolder folder;
    folder.write("empty.gpx", writeGpx({}, "empty"));
    const test::ShellRun valid = run("xmllint --noout --schema '" + test::testData("gpx/gpx11.xsd").string() + "' '" +
                          (folder / "empty.gpx").string() + "'");
    EXPECT_EQ(valid.status, 0) << valid.out;
}
