// The typed options over the settings file: stored words read once, written
// back only where an option was set, each under the tag the file has always
// used for it.
#include "logger/core/logger_options.h"

#include "tests/support/settings_words.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace zentrel;
using namespace zentrel::core;
using zentrel::test::settingsWith;
using zentrel::test::storedUnder;
using Option = LoggerOptions::Option;

TEST(LoggerOptions, UntouchedWordsGoBackAsTheyWereRead)
{
    const formats::Settings read = settingsWith({
        "[Dupe after call or grid entry]", "After Grid",
        "[Type of delimited key]", "backslash",
        "[QSO accept mode Manual or Auto]", "Auto",
        "[Burst CW speed ]", " 35 odd", // no number: read as the default, kept as it is
        "[Using beam heading from GPS]", "odd word", // a word no option reads
    });
    LoggerOptions options;
    options.load(read);

    EXPECT_EQ(options.dupeMode(), DupeMode::AfterGrid);
    EXPECT_EQ(options.delimiterChar(), '\\');
    EXPECT_EQ(options.acceptMode(), AcceptMode::Auto);
    EXPECT_EQ(options.burstSpeed(), 5);
    EXPECT_EQ(options.burstSpeedText(), " 35 odd");
    EXPECT_EQ(options.stored(), read);

    QSignalSpy changed(&options, &LoggerOptions::changed);
    options.setDelimiter(Delimiter::Period);
    options.setDelimiter(Delimiter::Period); // no change, no signal
    options.setClockSeconds(true);
    formats::Settings expected = read;
    core::LoggerOptions::parse({"[Type of delimited key]", "period", "[Display clock in minutes or seconds]", "Seconds"},
                           expected);
    EXPECT_EQ(options.stored(), expected);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).value<Option>(), Option::Delimiter);
    EXPECT_EQ(changed.at(1).at(0).value<Option>(), Option::ClockSeconds);
}

TEST(LoggerOptions, AStoredWordAndItsTypedOptionAgree)
{
    LoggerOptions options;
    options.load(settingsWith({"[Dupe after call or grid entry]", "After Grid", "[Show bands to be worked 1=Yes]",
                               "yes", "[Log window font]", "42"}));
    EXPECT_EQ(options.dupeMode(), DupeMode::AfterGrid);
    // Only "1" shows the bands, and anything else is kept as "0"; a font
    // size out of range is 9.
    EXPECT_FALSE(options.showBands());
    EXPECT_EQ(storedUnder(options.stored(), "[Show bands to be worked 1=Yes]"), "0");
    EXPECT_EQ(options.logFont(), 9);
    EXPECT_EQ(storedUnder(options.stored(), "[Log window font]"), "9");
    options.setLogFont(21);
    EXPECT_EQ(options.logFont(), 9);
    options.setLastLog("june.RLG");
    EXPECT_TRUE(options.loadLastOnStartup());
    options.setLastLog("");
    EXPECT_FALSE(options.loadLastOnStartup());
}

// Each option: the word a setter writes under its tag, and what the getter
// reads from words written by hand or by older copies.
TEST(LoggerOptions, EachOptionWritesItsWordsUnderItsTag)
{
    struct Case {
        const char* tag;
        std::function<void(LoggerOptions&)> set;
        const char* written;
        std::function<bool(const LoggerOptions&)> reads; // true when the getter reads the written word back
    };
    const Case cases[] = {
        {"[Dupe after call or grid entry]", [](auto& o) { o.setDupeMode(DupeMode::AfterGrid); }, "After Grid",
         [](auto& o) { return o.dupeMode() == DupeMode::AfterGrid; }},
        {"[Dupe after call or grid entry]", [](auto& o) { o.setDupeMode(DupeMode::AfterCall); }, "After Call",
         [](auto& o) { return o.dupeMode() == DupeMode::AfterCall; }},
        {"[Using beam heading from GPS]", [](auto& o) { o.setBeamHeadingFromGps(true); }, "Beam",
         [](auto& o) { return o.beamHeadingFromGps(); }},
        {"[Using beam heading from GPS]", [](auto& o) { o.setBeamHeadingFromGps(false); }, "0",
         [](auto& o) { return !o.beamHeadingFromGps(); }},
        {"[Use CW]", [](auto& o) { o.setCwOn(true); }, "CW", [](auto& o) { return o.cwOn(); }},
        {"[Use CW]", [](auto& o) { o.setCwOn(false); }, "no CW", [](auto& o) { return !o.cwOn(); }},
        {"[Use DVK]", [](auto& o) { o.setDvkOn(true); }, "DVK", [](auto& o) { return o.dvkOn(); }},
        {"[Use DVK PTT]", [](auto& o) { o.setDvkPtt(false); }, "no PTT", [](auto& o) { return !o.dvkPtt(); }},
        {"[DVK Repeat]", [](auto& o) { o.setDvkRepeat(true); }, "Repeat", [](auto& o) { return o.dvkRepeat(); }},
        {"[DVK repeat time sec]", [](auto& o) { o.setDvkRepeatSecondsText(" 12 "); }, "12",
         [](auto& o) { return o.dvkRepeatSeconds() == 12 && o.dvkRepeatSecondsText() == "12"; }},
        {"[F11 DVK wave file]", [](auto& o) { o.setDvkWaveFile(11, "cq.wav"); }, "cq.wav",
         [](auto& o) { return o.dvkWaveFile(11) == "cq.wav" && o.dvkWaveFile(12) == "-" && o.dvkWaveFile(8) == "-"; }},
        {"[Use the RIGblaster mode for DVK cancel]", [](auto& o) { o.setRigblasterMode(true); }, "RIGblaster",
         [](auto& o) { return o.rigblasterMode(); }},
        {"[Use the RIGblaster mode for DVK cancel]", [](auto& o) { o.setRigblasterMode(false); }, "DVK Normal",
         [](auto& o) { return !o.rigblasterMode(); }},
        {"[Use DVK Callsigns 1=Yes]", [](auto& o) { o.setVoiceSendsCall(true); }, "1",
         [](auto& o) { return o.voiceSendsCall() && o.encoderStarts144(); }},
        {"[Use DVK Callsigns 1=Yes]", [](auto& o) { o.setEncoderStarts144(false); }, "0",
         [](auto& o) { return !o.voiceSendsCall() && !o.encoderStarts144(); }},
        {"[Use the printer]", [](auto& o) { o.setPrinterOn(true); }, "Printer On", [](auto& o) { return o.printerOn(); }},
        {"[Use the printer]", [](auto& o) { o.setPrinterOn(false); }, "Printer Off",
         [](auto& o) { return !o.printerOn(); }},
        {"[Print blank line top of page]", [](auto& o) { o.setPrintBlankLine(true); }, "print1line",
         [](auto& o) { return o.printBlankLine(); }},
        {"[Print second blank line top of page]", [](auto& o) { o.setPrintTwoBlankLines(false); }, "no print2lines",
         [](auto& o) { return !o.printTwoBlankLines(); }},
        {"[Set Printer Font]", [](auto& o) { o.setPrinterFont10(true); }, "Font10",
         [](auto& o) { return o.printerFont10(); }},
        {"[Set Printer Font]", [](auto& o) { o.setPrinterFont10(false); }, "Font12",
         [](auto& o) { return !o.printerFont10(); }},
        {"[Burst CW speed ]", [](auto& o) { o.setBurstSpeed(35); }, "35", [](auto& o) { return o.burstSpeed() == 35; }},
        {"[CW speed constant]", [](auto& o) { o.setSpeedConstantText("-3"); }, "-3",
         [](auto& o) { return o.speedConstant() == 1000; }},
        {"[CW speed constant]", [](auto& o) { o.setSpeedConstantText("1200"); }, "1200",
         [](auto& o) { return o.speedConstant() == 1200; }},
        {"[Swap the DTR/RTS output pins 0=don`t swap]", [](auto& o) { o.setSwapDtrRts(false); }, "Don`t swap",
         [](auto& o) { return !o.swapDtrRts(); }},
        {"[Use LPT1 for CW 0=don`t use]", [](auto& o) { o.setPrinterPortCw(true); }, "1",
         [](auto& o) { return o.printerPortCw(); }},
        {"[Use band encoder output 0=band encoder off]", [](auto& o) { o.setBandEncoderOn(true); }, "1",
         [](auto& o) { return o.bandEncoderOn(); }},
        {"[LPT1 address]", [](auto& o) { o.setLptAddress("&H3BC"); }, "&H3BC",
         [](auto& o) { return o.lptAddress() == "&H3BC"; }},
        {"[Band change options]", [](auto& o) { o.setBandKeyMode(BandKeyMode::FKeys); }, "F-Keys",
         [](auto& o) { return o.bandKeyMode() == BandKeyMode::FKeys; }},
        {"[Band change options]", [](auto& o) { o.setBandKeyMode(BandKeyMode::Special); }, "S-Keys",
         [](auto& o) { return o.bandKeyMode() == BandKeyMode::Special; }},
        {"[Band change options]", [](auto& o) { o.setBandKeyMode(BandKeyMode::Keyboard); }, "Keys",
         [](auto& o) { return o.bandKeyMode() == BandKeyMode::Keyboard; }},
        {"[Use Alt or Ctrl + keys]", [](auto& o) { o.setSpecialScheme(SpecialScheme::Ctrl2); }, "Ctrl2",
         [](auto& o) { return o.specialScheme() == SpecialScheme::Ctrl2; }},
        {"[Use Alt or Ctrl + keys]", [](auto& o) { o.setSpecialScheme(SpecialScheme::Alt); }, "Alt",
         [](auto& o) { return o.specialScheme() == SpecialScheme::Alt; }},
        {"[Recall last QSO with band change]", [](auto& o) { o.setRecallLastQsoOnBandChange(true); }, "Last QSO",
         [](auto& o) { return o.recallLastQsoOnBandChange(); }},
        {"[Recall last QSO with band change]", [](auto& o) { o.setRecallLastQsoOnBandChange(false); }, "No QSO",
         [](auto& o) { return !o.recallLastQsoOnBandChange(); }},
        {"[Last Grid Map]", [](auto& o) { o.setGridMapByLog(true); }, "Log", [](auto& o) { return o.gridMapByLog(); }},
        {"[Which type grid map last displayed]", [](auto& o) { o.setGridMapRegion(2); }, "2",
         [](auto& o) { return o.gridMapRegion() == 2; }},
        {"[Grid map font size]", [](auto& o) { o.setGridMapFont("11"); }, "11",
         [](auto& o) { return o.gridMapFont() == "11" && o.naGridMapFont() == "7.5"; }},
        {"[NA Grid map font size]", [](auto& o) { o.setNaGridMapFont("9"); }, "9",
         [](auto& o) { return o.naGridMapFont() == "9"; }},
        {"[Back-up to: drive and folder]", [](auto& o) { o.setBackupFolder("/media/stick/"); }, "/media/stick/",
         [](auto& o) { return o.backupFolder() == "/media/stick/"; }},
        {"[Use Master ADIF lookup]", [](auto& o) { o.setMasterLookupOn(false); }, "Don`t use Master file",
         [](auto& o) { return !o.masterLookupOn(); }},
        {"[Use Master ADIF lookup]", [](auto& o) { o.setMasterLookupOn(true); }, "Use Master file",
         [](auto& o) { return o.masterLookupOn(); }},
        {"[Master ADIF lookup file]", [](auto& o) { o.setMasterFile("ROVERS.ADI"); }, "ROVERS.ADI",
         [](auto& o) { return o.masterFile() == "ROVERS.ADI"; }},
        {"[Display distance in km]", [](auto& o) { o.setDistanceKm(true); }, "Yes", [](auto& o) { return o.distanceKm(); }},
        {"[Display distance in km]", [](auto& o) { o.setDistanceKm(false); }, "No",
         [](auto& o) { return !o.distanceKm(); }},
        {"[GPS On-Off]", [](auto& o) { o.setGpsOn(true); }, "GPS ON", [](auto& o) { return o.gpsOn(); }},
        {"[GPS On-Off]", [](auto& o) { o.setGpsOn(false); }, "GPS off", [](auto& o) { return !o.gpsOn(); }},
        {"[GPS USB Virtual COM port]", [](auto& o) { o.setGpsComPort(7); }, "7",
         [](auto& o) { return o.gpsComPort() == 7; }},
        {"[Write GPS tracking]", [](auto& o) { o.setTrackingEnabled(true); }, "Track Enabled",
         [](auto& o) { return o.trackingEnabled(); }},
        {"[GPS tracking write interval - min.]", [](auto& o) { o.setTrackIntervalMinutes(2); }, "2",
         [](auto& o) { return o.trackIntervalMinutes() == 2; }},
        {"[GPS tracking write interval - min.]", [](auto& o) { o.setTrackIntervalMinutes(9); }, "5",
         [](auto& o) { return o.trackIntervalMinutes() == 5; }},
        {"[Display clock in minutes or seconds]", [](auto& o) { o.setClockSeconds(false); }, "Minutes",
         [](auto& o) { return !o.clockSeconds(); }},
        {"[Select WinHelp32 or HTML (.chm) Help]", [](auto& o) { o.setHelpHtml(true); }, "HTML (chm) Selected",
         [](auto& o) { return o.helpHtml(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.written);
        LoggerOptions options;
        c.set(options);
        EXPECT_EQ(storedUnder(options.stored(), c.tag), c.written);
        EXPECT_TRUE(c.reads(options));
        // A copy of the logger that reads the file reads the same.
        LoggerOptions reread;
        reread.load(settingsWith({c.tag, c.written}));
        EXPECT_TRUE(c.reads(reread));
        EXPECT_EQ(reread.stored(), options.stored());
    }
}

TEST(LoggerOptions, WordsWrittenByHandOrByOlderCopies)
{
    LoggerOptions options;
    options.load(settingsWith({
        "[Use the RIGblaster mode for DVK cancel]", "rigblaster", // any case
        "[GPS On-Off]", "gps on",
        "[GPS USB Virtual COM port]", " 3 ",
        "[Use DVK Callsigns 1=Yes]", "2", // the encoder's start band, not the voice keyer's call
        "[DVK repeat time sec]", "7 s",
        "[Which type grid map last displayed]", "9",
        "[Last Grid Map]", " Log ",
        "[CW other PortNumber for USB]", "-",
        "[LPT1 address]", "",
        "[GPS tracking write interval - min.]", " 3",
        "[Use Master ADIF lookup]", "USE it",
        "[Use Alt or Ctrl + keys]", "",
        "[Band change options]", "keys?",
    }));
    EXPECT_EQ(options.specialScheme(), SpecialScheme::Ctrl);
    EXPECT_EQ(options.bandKeyMode(), BandKeyMode::Keyboard);
    EXPECT_TRUE(options.rigblasterMode());
    EXPECT_TRUE(options.gpsOn());
    EXPECT_EQ(options.gpsComPort(), 3);
    EXPECT_TRUE(options.encoderStarts144());
    EXPECT_FALSE(options.voiceSendsCall());
    EXPECT_EQ(options.dvkRepeatSeconds(), 7);
    EXPECT_EQ(options.dvkRepeatSecondsText(), "7 s");
    EXPECT_EQ(options.gridMapRegion(), 4);
    EXPECT_TRUE(options.gridMapByLog());
    EXPECT_EQ(options.cwUsbPort(), "6");
    EXPECT_EQ(options.lptAddress(), "&H378");
    EXPECT_EQ(options.trackIntervalMinutes(), 3);
    EXPECT_TRUE(options.masterLookupOn());
}

TEST(LoggerOptions, TheCwPortKeepsItsUsbTagInStep)
{
    LoggerOptions options;
    QSignalSpy changed(&options, &LoggerOptions::changed);
    options.setCwPort(5, "7");
    EXPECT_EQ(storedUnder(options.stored(), "[Com Port used]"), "5");
    EXPECT_EQ(storedUnder(options.stored(), "[USB ID tag]"), "USB");
    EXPECT_EQ(storedUnder(options.stored(), "[CW other PortNumber for USB]"), "7");
    EXPECT_EQ(options.cwComPort(), 5);
    EXPECT_TRUE(options.cwPortIsUsb());
    EXPECT_EQ(changed.count(), 3);
    options.setCwPort(2, "7");
    EXPECT_EQ(storedUnder(options.stored(), "[USB ID tag]"), "standard COM");
    EXPECT_FALSE(options.cwPortIsUsb());
}

TEST(LoggerOptions, ALoadIsToldOnce)
{
    LoggerOptions options;
    QSignalSpy changed(&options, &LoggerOptions::changed);
    QSignalSpy loaded(&options, &LoggerOptions::loaded);
    options.load(settingsWith({"[Use the printer]", "Printer On"}));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(options.printerOn());
}

TEST(LoggerOptions, RadioAndWsjtxLinkAreOffAndListenOnThisMachineOnlyUnlessTheFileSaysOtherwise)
{
    LoggerOptions options;
    options.load(core::LoggerOptions::defaults());
    EXPECT_FALSE(options.rigOn());
    EXPECT_FALSE(options.wsjtxOn());
    EXPECT_EQ(options.wsjtxPort(), 2237);
    EXPECT_EQ(options.wsjtxAddress(), "127.0.0.1");
    EXPECT_EQ(options.wsjtxSenders(), "127.0.0.1");

    // A file that lost its address lines still listens on loopback only.
    formats::Settings emptied = settingsWith({"[WSJT-X listen address]", "", "[WSJT-X senders allowed]", ""});
    core::LoggerOptions::applyReadRules(emptied);
    options.load(emptied);
    EXPECT_EQ(options.wsjtxAddress(), "127.0.0.1");
    EXPECT_EQ(options.wsjtxSenders(), "127.0.0.1");

    options.load(settingsWith({"[Rig control On or Off]", "rig on", "[Hamlib rig model]", " 2 ",
                               "[WSJT-X link On or Off]", "WSJT-X ON", "[WSJT-X UDP port]", "99999"}));
    EXPECT_TRUE(options.rigOn());
    EXPECT_EQ(options.rigModel(), 2);
    EXPECT_TRUE(options.wsjtxOn());
    EXPECT_EQ(options.wsjtxPort(), 2237); // no port: the default
    options.setWsjtxPort(2238);
    options.setRigModel(3073);
    EXPECT_EQ(options.wsjtxPort(), 2238);
    EXPECT_EQ(options.rigModel(), 3073);
}
