// The entry and the rover export as LoTW's own client reads them: the
// Cabrillo and ADIF readers of the TrustedQSL library (Debian package
// trustedqsl), called through the few functions of its published interface
// declared below, since the package ships no headers.
#include "logger/core/bands.h"
#include "logger/reports/adif_export.h"
#include "logger/reports/cabrillo_writer.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/station_records.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#ifdef ZENTREL_HAVE_TQSL
extern "C" {
int tqsl_init();

// Cabrillo reader.
enum { TQSL_CABRILLO_NO_ERROR = 0, TQSL_CABRILLO_EOF = 1, TQSL_CABRILLO_EOR = 6 };
struct tqsl_cabrilloField {
    char name[64 + 1];
    char value[40 + 1];
};
int tqsl_beginCabrillo(void** cabp, const char* filename);
int tqsl_getCabrilloField(void* cab, tqsl_cabrilloField* field, int* err);
int tqsl_getCabrilloLine(void* cab, int* lineno);
int tqsl_endCabrillo(void** cabp);

// ADIF reader.
enum { TQSL_ADIF_GET_FIELD_SUCCESS = 0, TQSL_ADIF_GET_FIELD_NO_NAME_MATCH = 1, TQSL_ADIF_GET_FIELD_EOF = 11 };
struct tqsl_adifFieldDefinitions {
    char name[64 + 1];
    char type[1 + 1];
    int rangeType;
    unsigned int max_length;
    long min_value;
    long max_value;
    const char** enumStrings;
    void* userPointer;
};
struct tqsl_adifFieldResults {
    char name[64 + 1];
    char size[10 + 1];
    char type[1 + 1];
    unsigned char* data;
    unsigned int adifNameIndex;
    void* userPointer;
    int line_no;
};
int tqsl_beginADIF(void** adifp, const char* filename);
int tqsl_getADIFField(void* adif, tqsl_adifFieldResults* field, int* status,
                      const tqsl_adifFieldDefinitions* adifFields, const char* const* typesDefined,
                      unsigned char* (*allocator)(std::size_t));
int tqsl_endADIF(void** adifp);

// The converter LoTW's client signs with: each record either passes its
// field checks and then asks for a certificate (there is none here), or is
// refused with the reason.
int tqsl_initStationLocationCapture(void** locp);
int tqsl_setLocationCallSign(void* loc, const char* callsign, int dxcc);
int tqsl_endStationLocationCapture(void** locp);
int tqsl_beginADIFConverter(void** convp, const char* filename, void* certs, int ncerts, void* loc);
int tqsl_beginCabrilloConverter(void** convp, const char* filename, void* certs, int ncerts, void* loc);
const char* tqsl_getConverterGABBI(void* conv);
const char* tqsl_getErrorString();
int tqsl_endConverter(void** convp);
extern int tQSL_Error;
}
#endif

using namespace zentrel;

namespace {

using Record = std::map<std::string, std::string>;

constexpr const char* OwnGrids[] = {"FN20", "FN21jk", "FN31"};

[[maybe_unused]] std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

[[maybe_unused]] std::string fieldOf(const Record& r, const std::string& name)
{
    const auto it = r.find(name);
    return it == r.end() ? "(none)" : it->second;
}

// A rover log of contest 02 with one QSO on each of the 18 bands, the own
// grid changing as the rover drives.
std::vector<std::string> everyBandLog()
{
    std::vector<test::Qso> qsos;
    for (int band = 1; band <= core::BandCount; ++band) {
        test::Qso q;
        q.band = std::string(core::BandNames[static_cast<std::size_t>(band)]);
        q.call = "W1AW";
        q.ownGrid = OwnGrids[band % 3];
        q.time = "18" + std::string(band < 10 ? "0" : "") + std::to_string(band);
        qsos.push_back(q);
    }
    return test::logOf(qsos, "02");
}

// The ADIF bands LoTW's reader is to see, by log band; Laser has none.
[[maybe_unused]] const std::map<std::string, std::string>& adifBands()
{
    static const std::map<std::string, std::string> bands = {
        {"50", "6m"},       {"144", "2m"},     {"222", "1.25m"}, {"432", "70cm"}, {"903", "33cm"},
        {"1296", "23cm"},   {"2304", "13cm"},  {"3456", "9cm"},  {"5760", "6cm"}, {"10368", "3cm"},
        {"24G", "1.25cm"},  {"47G", "6mm"},    {"76G", "4mm"},   {"120G", "2.5mm"}, {"142G", "2mm"},
        {"241G", "1mm"},    {"300G", "submm"}, {"Laser", ""},
    };
    return bands;
}

#ifdef ZENTREL_HAVE_TQSL

// The library keeps its configuration under TQSLDIR: a test folder, not
// the home of whoever runs the tests.
void initTqsl(const test::TempFolder& home)
{
    ::setenv("TQSLDIR", home.path().c_str(), 1);
    ASSERT_EQ(tqsl_init(), 0);
}

// Every QSO record of a Cabrillo file as the reader returns it; `error`
// holds the line where it gave up, if it did.
std::vector<Record> readCabrillo(const std::filesystem::path& file, std::string& error)
{
    std::vector<Record> records;
    void* cab = nullptr;
    if (tqsl_beginCabrillo(&cab, file.c_str()) != 0) {
        error = "the reader refused to open the file";
        return records;
    }
    Record current;
    for (;;) {
        tqsl_cabrilloField field{};
        int status = 0;
        if (tqsl_getCabrilloField(cab, &field, &status) != 0) {
            int line = 0;
            tqsl_getCabrilloLine(cab, &line);
            error = "refused at line " + std::to_string(line);
            break;
        }
        if (status == TQSL_CABRILLO_EOF)
            break;
        current[field.name] = field.value;
        if (status == TQSL_CABRILLO_EOR) {
            records.push_back(current);
            current.clear();
        }
    }
    tqsl_endCabrillo(&cab);
    return records;
}

// What the converter says of each record, in file order: "" for one that
// passed every field check (it stops only for want of a certificate), else
// the reason it was refused.
std::vector<std::string> convertRecords(const std::filesystem::path& file, bool cabrillo, std::string& error)
{
    constexpr int CertificateNotFound = 0x1000 | 33; // a record that passed its field checks
    std::vector<std::string> verdicts;
    void* loc = nullptr;
    void* conv = nullptr;
    // A station location with the call and the United States, so that the
    // "no certificate" message has an entity to name.
    if (tqsl_initStationLocationCapture(&loc) != 0 || tqsl_setLocationCallSign(loc, "K1ABC", 291) != 0) {
        error = "no station location";
        return verdicts;
    }
    const int begun = cabrillo ? tqsl_beginCabrilloConverter(&conv, file.c_str(), nullptr, 0, loc)
                               : tqsl_beginADIFConverter(&conv, file.c_str(), nullptr, 0, loc);
    if (begun != 0) {
        error = std::string("the converter refused the file: ") + tqsl_getErrorString();
        tqsl_endStationLocationCapture(&loc);
        return verdicts;
    }
    bool identity = true; // the first thing it gives is its own identity record
    for (int guard = 0; guard < 1000; ++guard) {
        tQSL_Error = 0;
        const char* gabbi = tqsl_getConverterGABBI(conv);
        const int code = tQSL_Error; // read at once: the next library call clears it
        if (gabbi && identity) {
            identity = false;
            continue;
        }
        if (gabbi) {
            error = "a record was signed without a certificate";
            break;
        }
        if (code == 0)
            break; // the end of the file
        verdicts.push_back(code == CertificateNotFound ? "" : tqsl_getErrorString());
        if (code != CertificateNotFound && cabrillo && verdicts.back().find("field data error") != std::string::npos)
            break; // the Cabrillo reader stops the file at such a line
    }
    tqsl_endConverter(&conv);
    tqsl_endStationLocationCapture(&loc);
    return verdicts;
}

unsigned char* allocate(std::size_t size) { return static_cast<unsigned char*>(std::malloc(size)); }

std::vector<Record> readAdif(const std::filesystem::path& file, std::string& error)
{
    std::vector<Record> records;
    void* adif = nullptr;
    if (tqsl_beginADIF(&adif, file.c_str()) != 0) {
        error = "the reader refused to open the file";
        return records;
    }
    std::vector<tqsl_adifFieldDefinitions> fields;
    for (const char* name : {"CALL", "BAND", "MY_GRIDSQUARE", "STATION_CALLSIGN", "CONTEST_ID", "EOR", ""}) {
        tqsl_adifFieldDefinitions d{};
        std::strncpy(d.name, name, sizeof d.name - 1);
        d.max_length = 64;
        fields.push_back(d);
    }
    const char* const types[] = {"D", "T", "M", "C", "N", "6", ""};
    Record current;
    for (;;) {
        tqsl_adifFieldResults field{};
        int status = 0;
        if (tqsl_getADIFField(adif, &field, &status, fields.data(), types, allocate) != 0) {
            error = "the reader failed";
            break;
        }
        const std::string name = upper(field.name);
        const std::string data = field.data ? reinterpret_cast<const char*>(field.data) : "";
        std::free(field.data);
        if (status == TQSL_ADIF_GET_FIELD_EOF)
            break;
        if (status == TQSL_ADIF_GET_FIELD_NO_NAME_MATCH)
            continue; // a field this test does not look at
        if (status != TQSL_ADIF_GET_FIELD_SUCCESS) {
            error = "field " + name + " refused (status " + std::to_string(status) + ")";
            break;
        }
        if (name == "EOR") {
            records.push_back(current);
            current.clear();
        } else {
            current[name] = data;
        }
    }
    tqsl_endADIF(&adif);
    return records;
}

#endif

} // namespace

// A folder for the files written, the library started with its own
// configuration folder, and the log of every band.
class TrustedQslReader : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::TempFolder home;
    const std::vector<std::string> log = everyBandLog();

    void SetUp() override
    {
#ifndef ZENTREL_HAVE_TQSL
        GTEST_SKIP() << "the TrustedQSL library (package trustedqsl) was not found when the tests were built";
#else
        initTqsl(home);
#endif
    }
};

#ifdef ZENTREL_HAVE_TQSL

// The band LoTW's reader is to see for each log band in the Cabrillo entry.
std::string cabrilloBandExpected(const std::string& name, formats::CabrilloLayout layout)
{
    // LIGHT (and the older layout's 300G) is LoTW's SUBMM.
    static_cast<void>(layout);
    return name == "Laser" ? "SUBMM" : upper(adifBands().at(name));
}

TEST_F(TrustedQslReader, ReadsTheCabrilloEntryOfEveryBandInBothLayouts)
{
    for (const formats::CabrilloLayout layout : {formats::CabrilloLayout::Current, formats::CabrilloLayout::Legacy}) {
        const bool current = layout == formats::CabrilloLayout::Current;
        formats::StationRecord station = test::reportStation({"K1ABC-R", "ROVER-LIMITED"});
        test::ScriptedDialogs dialogs;
        const reports::CabrilloResult written = reports::writeCabrillo(
            folder.path(), log, "02", log[0], station, dialogs, reports::CabrilloChoices{std::nullopt, layout});
        ASSERT_TRUE(written) << written.error;

        std::string error;
        const std::vector<Record> records = readCabrillo(written.file, error);
        EXPECT_EQ(error, "") << current;
        // LoTW's reader names the bands in capitals; the whole file is read.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(core::BandCount)) << current;
        for (int band = 1; band <= core::BandCount; ++band) {
            const std::string name(core::BandNames[static_cast<std::size_t>(band)]);
            const Record& r = records[static_cast<std::size_t>(band - 1)];
            EXPECT_EQ(fieldOf(r, "BAND"), cabrilloBandExpected(name, layout)) << name << " " << current;
            EXPECT_EQ(fieldOf(r, "CALL"), "W1AW") << name;
            EXPECT_EQ(fieldOf(r, "MYCALL"), "K1ABC/R") << name;
        }
    }
}

// Cabrillo 3.0 through the converter the client signs with: every record
// passes the field checks (LIGHT is LoTW's SUBMM), and nothing stops the
// file.
TEST_F(TrustedQslReader, ConverterTakesEveryCabrillo3Record)
{
    formats::StationRecord station = test::reportStation({"K1ABC-R", "ROVER"});
    test::ScriptedDialogs dialogs;
    const reports::CabrilloResult written = reports::writeCabrillo(folder.path(), log, "02", log[0], station, dialogs);
    ASSERT_TRUE(written) << written.error;
    std::string error;
    const std::vector<std::string> verdicts = convertRecords(written.file, true, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(verdicts.size(), static_cast<std::size_t>(core::BandCount));
    for (int band = 1; band <= core::BandCount; ++band) {
        const std::string name(core::BandNames[static_cast<std::size_t>(band)]);
        EXPECT_EQ(verdicts[static_cast<std::size_t>(band - 1)], "") << name;
    }
}

// The export of the same log, with a DG contact: every record in the file
// passes the converter's field checks; the laser and DG contacts are not in
// it, and the result says so.
TEST_F(TrustedQslReader, ConverterTakesEveryExportedRecord)
{
    std::vector<std::string> lines = log;
    lines.push_back("144   DG  06/08/24  1900  W1AW              FN31         FN42           1");
    test::SettableClock clock;
    const reports::AdifExportSource source{lines, "K1ABC-R", lines[0], "rover.rlg", "02", {}};
    const reports::AdifExportResult written = reports::writeAdifExport(folder.path(), "rover", source, clock);
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(written.records, static_cast<std::size_t>(core::BandCount - 1));
    EXPECT_EQ(written.lightLeftOut, 1u);
    EXPECT_EQ(written.modesLeftOut, (std::vector<std::pair<std::string, std::size_t>>{{"DG", 1}}));

    std::string error;
    const std::vector<std::string> verdicts = convertRecords(written.path, false, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(verdicts.size(), written.records);
    for (std::size_t i = 0; i < verdicts.size(); ++i)
        EXPECT_EQ(verdicts[i], "") << "record " << i + 1;

    // And with the reader: band, own grid, the home call LoTW signs for.
    const std::vector<Record> records = readAdif(written.path, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(records.size(), written.records);
    for (int band = 1; band < core::BandCount; ++band) {
        const std::string name(core::BandNames[static_cast<std::size_t>(band)]);
        const Record& r = records[static_cast<std::size_t>(band - 1)];
        EXPECT_EQ(fieldOf(r, "BAND"), adifBands().at(name)) << name;
        EXPECT_EQ(fieldOf(r, "MY_GRIDSQUARE"), OwnGrids[band % 3]) << name;
        EXPECT_EQ(fieldOf(r, "STATION_CALLSIGN"), "K1ABC") << name;
        EXPECT_EQ(fieldOf(r, "CONTEST_ID"), "ARRL-VHF-JUN") << name;
        EXPECT_EQ(fieldOf(r, "CALL"), "W1AW") << name;
    }
}

#else

// Without the library the fixture skips; the tests stay listed.
TEST_F(TrustedQslReader, ReadsTheCabrilloEntryOfEveryBandInBothLayouts) {}
TEST_F(TrustedQslReader, ConverterTakesEveryCabrillo3Record) {}
TEST_F(TrustedQslReader, ConverterTakesEveryExportedRecord) {}

#endif
