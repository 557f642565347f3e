#pragma once
// The reports' call-field commands and the menu entries that do the same:
// BC (the beacon list), SS (the on-screen summary), ED (the log editor), MF
// (merge a second log) and SF (copy the log to a USB stick). What each needs
// is decided here; what only a window can show is asked for with a signal.

#include "logger/reports/summary.h"

#include <QObject>

#include <string>
#include <vector>

namespace zentrel::core {
class CoreSession;
class EntryLine;
} // namespace zentrel::core

namespace zentrel::reports {

// The summary's view of the log, with the bands used during the run.
SummaryLog currentSummaryLog(core::CoreSession& session);

class ReportCommands : public QObject {
    Q_OBJECT
public:
    // Takes BC, SS, ED/EL, MF and SF from the entry line's call field.
    ReportCommands(core::CoreSession& session, core::EntryLine& entry, QObject* parent = nullptr);

    // BC and "Beacon Freqs": the favourite beacons of the logging folder.
    void showBeacons();
    // SS: the on-screen summary of the log.
    void showOnScreenSummary();
    // ED/EL and "Edit Log": a log with QSOs, loaded whole, goes to the editor.
    void requestLogEditor();
    // MF and "Merge 2 log files": a log with QSOs asks for the other log.
    void requestMerge();
    // SF and "Save file to a USB stick": asks where the copy goes, copies,
    // reads it back and says how it went. A copy that is done remembers
    // its folder for the next time.
    void saveToMedia();

    // A report of a log loaded only in part would be taken for the whole:
    // says so and returns true.
    bool refusePartLog();
    // Where the merge's file choice starts: the folder of the last copy, else
    // the logging folder.
    std::string mergeStartFolder() const;

Q_SIGNALS:
    // Lines for the list beside the log (code page text).
    void listShown(const std::vector<std::string>& lines);
    void logEditorWanted();
    void mergeFileWanted();

private:
    bool logHasQsos() const;

    core::CoreSession& session_;
};

} // namespace zentrel::reports
