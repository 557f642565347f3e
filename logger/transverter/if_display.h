#pragma once
// The IF dial display of the logger: the transverter table read from the
// logging folder, the dial reading shown for the band in use, the PLL
// counter reading, the "F", "RS" and "RL" call-field commands, starting the
// companions IFDIAL and TOLMERE, and writing the readings back at exit. The
// IF display panel paints the text kept here.

#include "logger/transverter/transverter_table.h"
#include "platform/program_starter.h"

#include <QObject>
#include <QString>
#include <string>

namespace zentrel::core {
class CoreSession;
class EntryLine;
} // namespace zentrel::core

namespace zentrel::transverter {

class IfDisplay : public QObject {
    Q_OBJECT
public:
    IfDisplay(core::CoreSession& session, core::EntryLine& entry, QObject* parent = nullptr);

    // Tests start nothing; the program starts real processes.
    void setProgramStarter(platform::ProgramStarter* starter) { starter_ = starter; }

    const TransverterTable& table() const { return table_; }
    // What the display shows now.
    const std::string& text() const { return text_; }

    // The band in use changed (or the table was read): its dial reading.
    void showBand();
    // The display clicked: asks for the PLL counter reading of the band.
    // False when the band has no PLL source (nothing was asked).
    bool enterPll();
    // "F" and two or three digits: the dial reading of that frequency.
    void showFrequency(const std::string& digits);
    // "Run IFDIAL app" / "Run TOLMERE app", "RL" / "RS".
    void runCompanion(const std::string& program);
    // The exit sequence's part: the readings back to "Xtalx.dat".
    void saveTable();

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    void loadTable();
    void show(std::string text);

    core::CoreSession& session_;
    platform::QtProgramStarter processStarter_;
    platform::ProgramStarter* starter_ = &processStarter_;
    TransverterTable table_;
    std::string text_;
};

} // namespace zentrel::transverter
