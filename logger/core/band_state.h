#pragma once
// The band in use, the per-band "active" flags and the operations that
// change the band: band commands typed in the call field, one step up or
// down, and the Band field itself.

#include "platform/dialogs.h"

#include <QObject>
#include <array>
#include <string>
#include <vector>

namespace zentrel::core {

class BandState : public QObject {
    Q_OBJECT
public:
    explicit BandState(platform::Dialogs& dialogs, QObject* parent = nullptr);

    const std::string& contestCode() const { return contestCode_; }
    void setContestCode(const std::string& code) { contestCode_ = code; }

    int currentBand() const { return currentBand_; }
    std::string currentBandName() const;
    const std::string& bandField() const { return bandField_; }
    bool bandActive(int index) const;
    void setBandActive(int index);
    // True after a band command or step, false once the Band field changes
    // by itself: tells the call processing that the entry was not a call.
    bool bandChanged() const { return bandChanged_; }
    void clearBandChanged() { bandChanged_ = false; }
    void markBandChanged() { bandChanged_ = true; }

    // A band command in the call field. `callField` is upper-cased and
    // trimmed by the caller; on a match it is emptied. Returns true on a match.
    bool takeBandCommand(std::string& callField);

    // One band up / down with the contest's wraps. `recall` is the " Recall
    // Last Q Call" option; it is ignored right after a deletion.
    void stepUp(bool recall = false, bool lastQsoDeleted = false);
    void stepDown(bool recall = false, bool lastQsoDeleted = false);

    // Makes the band of the last loaded QSO current (a non-band keeps the
    // band as it was).
    void selectLoadedBand(const std::string& lastQsoBand);

    // Rebuilds the active flags from QSO lines (band in columns 1-5).
    void rebuildActiveBands(const std::vector<std::string>& qsoLines);

    // The Band field's text changed (typed, chosen or set by the program).
    void bandFieldChanged(const std::string& text);
    // A Band list entry was chosen by the operator. Returns false when the
    // choice is refused (50 or 144 in the UHF contest).
    bool bandFieldClicked(const std::string& text);

    // Sets the Band field (as the program does on a contest set-up).
    void setBandField(const std::string& name);

Q_SIGNALS:
    void bandFieldSet(const QString& name);      // paint the Band field
    void gridsLabelChanged(const QString& text); // "<band> Grids"
    void recallLastCall();                       // the step asks for the last QSO's call
    void bandSelected(int index);                // the band in use changed by the field

private:
    void stepTo(int index, bool recall, bool lastQsoDeleted);
    void refuseLowBandsInUhfContest();
    void finishBandChange();

    platform::Dialogs& dialogs_;
    std::string contestCode_ = "0";
    std::string bandField_ = "144";
    int currentBand_ = 2;
    std::array<int, 21> bandActive_{};
    bool bandChanged_ = false;
};

inline constexpr const char* UhfContestMessage = "Use bands 222 and up ...";
inline constexpr const char* UhfContestTitle = " UHF Contest = 222 and up...";

} // namespace zentrel::core
