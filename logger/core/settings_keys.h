#pragma once
// Names for the positions of the settings values the logger reads. Only
// the options class addresses the settings by position: everything else
// uses its typed getters and setters.

namespace zentrel::core::key {

inline constexpr int UseCw = 1;
inline constexpr int GpsCom = 2;
inline constexpr int UseDvk = 3;
inline constexpr int DvkPtt = 4;
inline constexpr int DvkRepeat = 5;
inline constexpr int DvkRepeatSeconds = 6;
inline constexpr int DvkF9File = 7;
inline constexpr int DvkF10File = 8;
inline constexpr int DvkF11File = 9;
inline constexpr int DvkF12File = 10;
inline constexpr int PrinterOn = 11;
inline constexpr int PrintBlankLine1 = 12;
inline constexpr int PrintBlankLine2 = 13;
inline constexpr int LogFont = 14;
inline constexpr int ShowLogEnd = 15;
inline constexpr int BurstSpeed = 18;
inline constexpr int EncoderStartBand = 16; // shared with the voice keyer's call option
inline constexpr int CwUsbPort = 17;
inline constexpr int CwComPort = 19;
inline constexpr int CwUsbId = 20;
inline constexpr int LastGridMap = 21;
inline constexpr int ShowBands = 22;
inline constexpr int BandChangeOptions = 23;
inline constexpr int RecallLastQso = 24;
inline constexpr int AltCtrlKeys = 25;
inline constexpr int GpsOnOff = 26;
inline constexpr int MapRegion = 27;
inline constexpr int Delimiter = 29;
inline constexpr int ShowLastGridPrompt = 31;
inline constexpr int AcceptMode = 32;
inline constexpr int LastLog = 33;
inline constexpr int DupeMode = 34;
inline constexpr int TrackEnabled = 36;
inline constexpr int TrackInterval = 37;
inline constexpr int SpeedConstant = 38;
inline constexpr int BandEncoder = 39;
inline constexpr int PrinterPortCw = 40;
inline constexpr int LptAddress = 41;
inline constexpr int SwapDtrRts = 42;
inline constexpr int RigblasterMode = 43;
inline constexpr int GridMapFont = 44;
inline constexpr int PrinterFont = 45;
inline constexpr int MediaPath = 46;
inline constexpr int NaGridMapFont = 47;
inline constexpr int HelpFormat = 48;
inline constexpr int UseMasterLookup = 49;
inline constexpr int MasterFile = 50;
inline constexpr int DistanceKm = 51;
inline constexpr int GpsUsbPort = 52;
inline constexpr int ClockFormat = 53;
inline constexpr int RigOnOff = 56;
inline constexpr int RigModel = 57;
inline constexpr int RigPort = 58;
inline constexpr int WsjtxOnOff = 59;
inline constexpr int WsjtxPort = 60;
inline constexpr int WsjtxAddress = 61;
inline constexpr int WsjtxSenders = 62;
inline constexpr int GpsSource = 63;
inline constexpr int GpsdAddress = 64;
inline constexpr int GridLineAlertSeconds = 65;
inline constexpr int GridLineAlertSound = 66;
inline constexpr int GridLineAlertBanner = 67;

} // namespace zentrel::core::key
