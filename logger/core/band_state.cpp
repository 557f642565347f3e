#include "logger/core/band_state.h"

#include "formats/text_file.h"
#include "logger/core/bands.h"

namespace zentrel::core {

BandState::BandState(platform::Dialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {}

std::string BandState::currentBandName() const
{
    if (currentBand_ < 1 || currentBand_ > BandCount)
        return {};
    return std::string(BandNames[static_cast<std::size_t>(currentBand_)]);
}

bool BandState::bandActive(int index) const
{
    return index >= 0 && index <= BandCount && bandActive_[static_cast<std::size_t>(index)] != 0;
}

void BandState::setBandActive(int index)
{
    if (index >= 0 && index <= BandCount)
        bandActive_[static_cast<std::size_t>(index)] = 1;
}

void BandState::setBandField(const std::string& name)
{
    bandFieldChanged(name);
    Q_EMIT bandFieldSet(QString::fromStdString(name));
}

void BandState::bandFieldChanged(const std::string& text)
{
    if (text == bandField_ && bandIndex(text) == currentBand_) {
        bandChanged_ = false;
        return;
    }
    bandField_ = text;
    bandChanged_ = false;
    // A name that is not a band (a damaged log end) leaves the band in use.
    if (const int index = bandIndex(text); index != 0) {
        currentBand_ = index;
        Q_EMIT gridsLabelChanged(QString::fromStdString(text + " Grids"));
        Q_EMIT bandSelected(index);
    }
}

bool BandState::bandFieldClicked(const std::string& text)
{
    if (isUhfContest(contestCode_) && (text == "50" || text == "144")) {
        dialogs_.beep();
        dialogs_.message(UhfContestMessage, UhfContestTitle, platform::Icon::Warning);
        Q_EMIT bandFieldSet(QString::fromStdString(bandField_));
        return false;
    }
    bandFieldChanged(text);
    return true;
}

void BandState::refuseLowBandsInUhfContest()
{
    if (isUhfContest(contestCode_) && (bandField_ == "144" || bandField_ == "50")) {
        dialogs_.beep();
        dialogs_.message(UhfContestMessage, UhfContestTitle, platform::Icon::Warning);
        currentBand_ = Band222;
        setBandField(std::string(BandNames[Band222]));
        bandChanged_ = true;
    }
}

void BandState::finishBandChange()
{
    Q_EMIT gridsLabelChanged(QString::fromStdString(currentBandName() + " Grids"));
    setBandActive(currentBand_);
}

bool BandState::takeBandCommand(std::string& callField)
{
    const std::string entry = formats::trimBlanks(callField);
    if (entry.empty())
        return false;
    const int index = bandForShortForm(entry);
    if (index != 0) {
        currentBand_ = index;
        setBandField(std::string(BandNames[static_cast<std::size_t>(index)]));
        bandChanged_ = true;
        callField.clear();
    }
    refuseLowBandsInUhfContest();
    finishBandChange();
    return index != 0;
}

void BandState::stepTo(int index, bool recall, bool lastQsoDeleted)
{
    currentBand_ = index;
    setBandField(currentBandName());
    bandChanged_ = true;
    finishBandChange();
    if (recall && !lastQsoDeleted)
        Q_EMIT recallLastCall();
}

void BandState::stepUp(bool recall, bool lastQsoDeleted)
{
    stepTo(nextBandIndex(currentBand_, contestCode_), recall, lastQsoDeleted);
}

void BandState::stepDown(bool recall, bool lastQsoDeleted)
{
    stepTo(downBandIndex(currentBand_, contestCode_), recall, lastQsoDeleted);
}

void BandState::selectLoadedBand(const std::string& lastQsoBand)
{
    if (const int index = bandIndex(lastQsoBand); index != 0)
        currentBand_ = index;
    setBandField(currentBandName());
    setBandActive(currentBand_);
}

void BandState::rebuildActiveBands(const std::vector<std::string>& qsoLines)
{
    bandActive_.fill(0);
    for (const auto& line : qsoLines) {
        std::string band = line.substr(0, 5);
        while (!band.empty() && band.back() == ' ')
            band.pop_back();
        if (const int index = bandIndex(band); index != 0)
            setBandActive(index);
    }
}

} // namespace zentrel::core
