#pragma once
// The logger's options, typed. The settings file stores words ("After
// Grid", "END", "period"...); only this class spells them: every option a
// part of the logger reads has a getter and a setter here, and a change is
// told by `changed` with the option's name. A value no setter touched is
// written back exactly as it was read, so the file moves between copies of
// the logger (and older versions) without losing what they keep there.

#include "formats/settings_file.h"
#include "logger/core/dupe_check.h"

#include <QObject>
#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::core {

enum class AcceptMode { Auto, Manual };
enum class Delimiter { Comma, Period, Backslash };
// Which keys change band: the keyboard's number row, F1 to F12, or a
// modifier with letters or digits (the special scheme).
enum class BandKeyMode { Keyboard, FKeys, Special };
enum class SpecialScheme { Alt, Ctrl, Ctrl2 }; // Alt+1.., Ctrl+A.., Ctrl+1..

class LoggerOptions : public QObject {
    Q_OBJECT
public:
    // One name per stored word of the settings file.
    enum class Option {
        Cw,
        Dvk,
        DvkPtt,
        DvkRepeat,
        DvkRepeatSeconds,
        DvkF9File,
        DvkF10File,
        DvkF11File,
        DvkF12File,
        Printer,
        PrintBlankLine,
        PrintTwoBlankLines,
        LogFont,
        ShowLogEnd,
        SendCallOrEncoderStart, // one word: the voice keyer's call and the band encoder's start band
        CwUsbPort,
        BurstSpeed,
        CwComPort,
        CwUsbTag,
        GridMapByLog,
        ShowBands,
        BandKeys,
        RecallLastQso,
        SpecialKeys,
        Gps,
        GridMapRegion,
        BeamHeading,
        Delimiter,
        ShowLastGridPrompt,
        AcceptMode,
        LastLog,
        DupeMode,
        Tracking,
        TrackInterval,
        SpeedConstant,
        BandEncoder,
        PrinterPortCw,
        LptAddress,
        SwapDtrRts,
        RigblasterMode,
        GridMapFont,
        PrinterFont,
        BackupFolder,
        NaGridMapFont,
        HelpFormat,
        MasterLookup,
        MasterFile,
        DistanceKm,
        GpsComPort,
        ClockSeconds,
        Rig,
        RigModel,
        RigPort,
        Wsjtx,
        WsjtxPort,
        WsjtxAddress,
        WsjtxSenders,
        GpsSource,
        GpsdAddress,
        GridLineAlertSeconds,
        GridLineAlertSound,
        GridLineAlertBanner,
        // Kept in the file and written back as read; nothing here reads them.
        // SoundFileType stays last: the table counts the words up to it.
        OldGpsPort,
        PortAddress,
        SoundFileType,
    };
    Q_ENUM(Option)

    explicit LoggerOptions(QObject* parent = nullptr);

    // The words as read from the settings file; every typed option follows.
    void load(formats::Settings stored);
    // The words to write back to the settings file.
    const formats::Settings& stored() const { return stored_; }

    // --- the settings file -----------------------------------------------------
    // The words a new file gets.
    static formats::Settings defaults();
    // The file's lines in the order written, each tag naming its word.
    static formats::SettingsLayout layout();
    // What a read does to the words it found: an empty word that has a
    // stand-in gets it, and a few words are brought to the form written.
    static void applyReadRules(formats::Settings& settings);
    // The older delimited file: its values in their old order, as many as
    // it holds of the words it knew. Returns the count of values read.
    static int readLegacy(const std::string& fileText, formats::Settings& settings);
    static constexpr int LegacyWordCount = 56;
    // The layout's reader and writer; a read applies the read rules.
    static std::vector<std::string> fileLines(const formats::Settings& settings);
    static void parse(const std::vector<std::string>& lines, formats::Settings& settings);
    static formats::FileStatus readFile(const std::filesystem::path& file, formats::Settings& settings);
    static formats::FileStatus writeFile(const std::filesystem::path& file, const formats::Settings& settings);

    // --- the log and the entry line -------------------------------------------
    DupeMode dupeMode() const;
    void setDupeMode(DupeMode mode);

    AcceptMode acceptMode() const;
    void setAcceptMode(AcceptMode mode);

    Delimiter delimiter() const;
    char delimiterChar() const;
    void setDelimiter(Delimiter delimiter);

    bool clockSeconds() const;
    void setClockSeconds(bool on);

    // Font size of the log list, 6 to 20; anything else is 9.
    int logFont() const;
    void setLogFont(int points);

    bool showLogEnd() const;
    void setShowLogEnd(bool on);

    // The good-calls lookup and its needed-bands list.
    bool showBands() const;
    void setShowBands(bool on);

    bool showLastGridPrompt() const;
    void setShowLastGridPrompt(bool on);

    // "Load last file on startup" is on while a log file is named.
    const std::string& lastLog() const;
    bool loadLastOnStartup() const;
    void setLastLog(std::string fileName);

    // Distances (and the distance caption) in kilometres, else miles.
    bool distanceKm() const;
    void setDistanceKm(bool km);

    bool helpHtml() const;
    void setHelpHtml(bool html);
    static const char* helpFormatCaption(bool html);

    // The folder the "SF" copy and the merge start in.
    const std::string& backupFolder() const;
    void setBackupFolder(std::string folder);

    // --- band keys ------------------------------------------------------------
    BandKeyMode bandKeyMode() const;
    void setBandKeyMode(BandKeyMode mode);
    SpecialScheme specialScheme() const;
    void setSpecialScheme(SpecialScheme scheme);
    // A band change recalls the last QSO's call.
    bool recallLastQsoOnBandChange() const;
    void setRecallLastQsoOnBandChange(bool on);

    // --- CW keyer and its port ------------------------------------------------
    bool cwOn() const;
    void setCwOn(bool on);
    // The COM number of the CW port, 1 to 5 (5: a USB adaptor, whose own
    // number is `cwUsbPort`); 0 when the stored word is no number.
    int cwComPort() const;
    // Chooses the port: the number, the USB tag that goes with it and the
    // adaptor's number as typed.
    void setCwPort(int comPort, std::string usbNumber);
    // The USB adaptor's COM number as typed; "6" when none was given.
    std::string cwUsbPort() const;
    bool cwPortIsUsb() const;
    bool swapDtrRts() const;
    void setSwapDtrRts(bool swap);
    // Burst speed in words per minute (5 when the word is no number), and
    // the word as stored for the window that shows it.
    int burstSpeed() const;
    const std::string& burstSpeedText() const;
    void setBurstSpeed(int wpm);
    // The timing constant of the keyer, as typed; read as a positive
    // number, else 1000.
    int speedConstant() const;
    void setSpeedConstantText(std::string text);
    // CW goes out of the printer port.
    bool printerPortCw() const;
    void setPrinterPortCw(bool on);

    // --- band encoder on the printer port -------------------------------------
    bool bandEncoderOn() const;
    void setBandEncoderOn(bool on);
    // The printer port's address as typed ("&H378" when empty).
    std::string lptAddress() const;
    void setLptAddress(std::string address);
    // The encoder starts at 144 MHz: any stored word but "" and "0". The
    // same word is the voice keyer's "Send Call +" (on at "1" only).
    bool encoderStarts144() const;
    void setEncoderStarts144(bool on);

    // --- voice keyer ----------------------------------------------------------
    bool dvkOn() const;
    void setDvkOn(bool on);
    // "RIGblaster" in any case; otherwise the normal mode.
    bool rigblasterMode() const;
    void setRigblasterMode(bool on);
    bool dvkPtt() const;
    void setDvkPtt(bool on);
    bool dvkRepeat() const;
    void setDvkRepeat(bool on);
    // The receive pause between repetitions as typed ("0" when empty), and
    // in whole seconds (its leading digits, 0 at least).
    std::string dvkRepeatSecondsText() const;
    int dvkRepeatSeconds() const;
    void setDvkRepeatSecondsText(std::string seconds);
    bool voiceSendsCall() const;
    void setVoiceSendsCall(bool on);
    // The wave file of F9 .. F12 ("-" for none or another key).
    std::string dvkWaveFile(int functionKey) const;
    void setDvkWaveFile(int functionKey, std::string file);

    // --- printing -------------------------------------------------------------
    // The "Printer off" box: printing is switched on by "Printer On" only.
    bool printerOn() const;
    void setPrinterOn(bool on);
    bool printBlankLine() const;
    void setPrintBlankLine(bool on);
    bool printTwoBlankLines() const;
    void setPrintTwoBlankLines(bool on);
    bool printerFont10() const;
    void setPrinterFont10(bool on);

    // --- grid maps ------------------------------------------------------------
    // The map last shown: 1 to 3 the regional maps, 4 (or anything else
    // stored) the whole-country map.
    int gridMapRegion() const;
    void setGridMapRegion(int region);
    // The map shows the whole log, else the band in use.
    bool gridMapByLog() const;
    void setGridMapByLog(bool byLog);
    // The maps' font sizes as stored ("8", "7.5"...), blanks trimmed.
    std::string gridMapFont() const;
    void setGridMapFont(std::string size);
    std::string naGridMapFont() const;
    void setNaGridMapFont(std::string size);

    // --- master call file -----------------------------------------------------
    // The master call file is looked up while the value begins with "use"
    // in any case.
    bool masterLookupOn() const;
    void setMasterLookupOn(bool on);
    const std::string& masterFile() const;
    void setMasterFile(std::string fileName);

    // --- GPS and tracking -----------------------------------------------------
    // "GPS ON" in any case.
    bool gpsOn() const;
    void setGpsOn(bool on);
    // The GPS's COM number, 1 to 999; 0 when none is stored.
    int gpsComPort() const;
    void setGpsComPort(int port);
    // Where the GPS sentences come from: the serial line or gpsd. Kept with
    // the port in the logging folder; `gpsSourceStored` is false for a file
    // written before the choice was kept here.
    bool gpsSourceStored() const;
    bool gpsFromGpsd() const;
    void setGpsFromGpsd(bool gpsd);
    // gpsd's "host:port"; empty when none is stored.
    const std::string& gpsdAddress() const;
    void setGpsdAddress(std::string address);
    // While GPS is on, the direction label shows the beam heading relative
    // to the course, else the driving direction.
    bool beamHeadingFromGps() const;
    void setBeamHeadingFromGps(bool on);
    bool trackingEnabled() const;
    void setTrackingEnabled(bool on);
    // The tracking interval in minutes, 1 to 5; anything else stored is 5.
    int trackIntervalMinutes() const;
    void setTrackIntervalMinutes(int minutes);

    // --- the radio and the WSJT-X link ----------------------------------------
    // Rig control through Hamlib: on at "Rig ON" (any case) only.
    bool rigOn() const;
    void setRigOn(bool on);
    // Hamlib's model number; 0 when none is stored.
    int rigModel() const;
    void setRigModel(int model);
    // The serial device or "host:port" of a rig daemon.
    const std::string& rigPort() const;
    void setRigPort(std::string port);
    // The WSJT-X listener: on at "WSJT-X ON" (any case) only.
    bool wsjtxOn() const;
    void setWsjtxOn(bool on);
    // The UDP port, 1 to 65535; 2237 for anything else stored.
    int wsjtxPort() const;
    void setWsjtxPort(int port);
    // The address the listener binds to (127.0.0.1 unless the operator
    // names another, or a multicast group) and the senders it takes
    // datagrams from (addresses separated by blanks or commas).
    const std::string& wsjtxAddress() const;
    void setWsjtxAddress(std::string address);
    const std::string& wsjtxSenders() const;
    void setWsjtxSenders(std::string senders);

    // --- the road ahead ---------------------------------------------------------
    // Seconds before a grid line the alert comes, 5 to 600; 60 for anything
    // else stored.
    int gridLineAlertSeconds() const;
    void setGridLineAlertSeconds(int seconds);
    // The alert's sound and banner: off only at "Sound off" / "Banner off"
    // (any case), so an older file has both on.
    bool gridLineAlertSound() const;
    void setGridLineAlertSound(bool on);
    bool gridLineAlertBanner() const;
    void setGridLineAlertBanner(bool on);

Q_SIGNALS:
    // An option's stored value changed.
    void changed(zentrel::core::LoggerOptions::Option option);
    // The whole file was read: every option may have changed.
    void loaded();

private:
    const std::string& valueOf(Option option) const;
    // The word of an option as the table reads it: a switch on or off, a
    // number within its range (else its stand-in), a text (its stand-in
    // when empty).
    bool isOn(Option option) const;
    int number(Option option) const;
    const std::string& text(Option option) const;
    void store(Option option, std::string value);
    void setSwitch(Option option, bool on);
    void setNumber(Option option, int value);

    formats::Settings stored_;
};

} // namespace zentrel::core
