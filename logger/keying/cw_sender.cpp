#include "logger/keying/cw_sender.h"

#include <utility>

namespace zentrel::keying {

namespace {

bool isOneOf(const std::string& tag, std::initializer_list<const char*> tags)
{
    for (const char* t : tags)
        if (tag == t)
            return true;
    return false;
}

std::string describe(unsigned char c)
{
    if (c >= 32 && c < 127)
        return std::string("\"") + static_cast<char>(c) + "\"";
    return "code " + std::to_string(c);
}

} // namespace

MessageRun::MessageRun(KeyingValues& values, const MorseTable& table, const CwMessages& messages, std::string tag,
                       std::string prepared, TypeAhead* typeAhead)
    : values_(values), table_(table), messages_(messages), tag_(std::move(tag)), prepared_(std::move(prepared)),
      typeAhead_(typeAhead), rounding_(typeAhead ? UnitRounding::Truncate : UnitRounding::Nearest)
{
}

bool MessageRun::computeTiming()
{
    const auto timing = keyTimingFor(values_, rounding_);
    if (!timing)
        return false;
    timing_ = *timing;
    return true;
}

SendStep MessageRun::failed(std::string error)
{
    phase_ = Phase::Finished;
    SendStep step;
    step.kind = SendStep::Kind::Failed;
    step.error = std::move(error);
    return step;
}

SendStep MessageRun::next(const SendControls& controls)
{
    switch (phase_) {
    case Phase::Start:
        // The operator may act before the first character: that is its
        // boundary too.
        startControls_ = controls;
        return startMessage();
    case Phase::Finished:
        return SendStep{};
    case Phase::Text:
        return textStep(controls);
    case Phase::AfterPause:
        startRepetition();
        return textStep(controls);
    case Phase::AfterText:
        break;
    }
    if (!repeating_ || (tag_ != "<F5>" && tag_ != "Beacon")) {
        phase_ = Phase::Finished;
        return SendStep{};
    }
    const bool beacon = tag_ == "Beacon";
    if (beacon ? messages_.beaconKeyDown == 0 : messages_.repeatDelay == 0) {
        startRepetition();
        return textStep(controls);
    }
    // The operator acted after the last character: the pause would end at
    // once and the next repetition stop before its first character, so stop
    // here (and key no carrier blip).
    if (controls.cancel) {
        phase_ = Phase::Finished;
        burstActive_ = false;
        SendStep done;
        done.cancelled = true;
        return done;
    }
    if (controls.newSpeed) {
        values_.cwSpeed = *controls.newSpeed;
        if (!computeTiming())
            return failed(overflowText());
    }
    SendStep pause;
    pause.kind = SendStep::Kind::Pause;
    pause.pause = beacon ? PauseKind::BeaconCarrier : PauseKind::Repeat;
    pause.seconds = beacon ? messages_.beaconKeyDown : messages_.repeatDelay;
    pause.sendingCaption = beacon ? "Beacon" : "RX mode";
    phase_ = Phase::AfterPause;
    return pause;
}

void MessageRun::startRepetition()
{
    const bool beacon = tag_ == "Beacon";
    buffer_ = beacon ? "  " + messages_.message(7) + " " : " " + messages_.message(5);
    sendingCaption_ = beacon ? "Beacon" : "Repeat <F5>";
    phase_ = Phase::Text;
}

std::string MessageRun::overflowText() const
{
    return "Overflow: the CW timing at " + std::to_string(values_.cwSpeed) + " wpm is out of range (loop count " +
           std::to_string(values_.loopCount) + ", speed constant " + std::to_string(values_.speedConstant) + ")";
}

SendStep MessageRun::keyboardStep(const SendControls& controls)
{
    if (controls.newSpeed) {
        values_.cwSpeed = *controls.newSpeed;
        if (!computeTiming())
            return failed(overflowText());
    }
    if (controls.cancel) {
        phase_ = Phase::Finished;
        SendStep done;
        done.cancelled = true;
        return done;
    }
    SendStep step;
    buffer_ = typeAhead_->front();
    if (buffer_.size() == 1 && buffer_[0] == EndMarker) {
        phase_ = Phase::Finished;
        return step; // Done: the operator ended the over
    }
    const unsigned char c = buffer_.empty() ? 0 : static_cast<unsigned char>(buffer_[0]);
    // A prosign waits for its two characters unless the over already ended.
    const bool prosignIncomplete =
        (c == '\\' || c >= 91) && buffer_.size() < 3 && buffer_.find(EndMarker) == std::string::npos;
    if (buffer_.empty() || prosignIncomplete) {
        step.kind = SendStep::Kind::Idle;
        return step;
    }
    const std::size_t before = buffer_.size();
    step.kind = SendStep::Kind::Keys;
    step.assertPtt = std::exchange(pttPending_, false);
    if (auto error = sendCharacter(step.keys))
        return failed(std::move(*error));
    typeAhead_->drop(before - buffer_.size());
    step.textLeft = typeAhead_->text();
    return step;
}

SendStep MessageRun::textStep(const SendControls& controls)
{
    if (typeAhead_)
        return keyboardStep(controls);
    // A character boundary: the speed change first, then the cancel.
    if (controls.newSpeed) {
        values_.cwSpeed = *controls.newSpeed;
        if (!computeTiming())
            return failed(overflowText());
    }
    if (controls.cancel) {
        burstActive_ = false;
        if (tag_ != "<F5>" || messages_.repeatDelay != 0) {
            phase_ = Phase::Finished;
            SendStep done;
            done.cancelled = true;
            return done;
        }
        // A repeating call without a listening pause signs off with " K"
        // instead of stopping mid-word.
        tag_.clear();
        buffer_ = " K";
    }
    SendStep step;
    step.kind = SendStep::Kind::Keys;
    step.assertPtt = std::exchange(pttPending_, false);
    step.sendingCaption = std::exchange(sendingCaption_, std::nullopt);
    if (auto error = sendCharacter(step.keys))
        return failed(std::move(*error));
    step.textLeft = buffer_;
    if (buffer_.empty())
        phase_ = Phase::AfterText;
    return step;
}

SendStep MessageRun::startMessage()
{
    if (values_.normalSpeed != 0 && !typeAhead_)
        values_.cwSpeed = values_.normalSpeed;
    if (!computeTiming())
        return failed(overflowText());
    pttPending_ = values_.cwPtt;
    if (typeAhead_) {
        phase_ = Phase::Text;
        return keyboardStep(std::exchange(startControls_, SendControls{}));
    }
    if (tag_ == "<F7>" && messages_.beaconMode) {
        tag_ = "Beacon";
        repeating_ = true;
        return beginText("  " + messages_.message(7) + " ", "Beacon");
    }
    if (tag_ == "<F5>") {
        const std::string& text = messages_.message(5);
        // An empty call sends nothing, repeating or not: a repetition of a
        // lone space would hold push-to-talk for ever with nothing keyed.
        if (text.empty())
            return beginText({}, {});
        repeating_ = messages_.repeatF5;
        return repeating_ ? beginText(" " + text, "Repeat <F5>") : beginText(text, "<F5>");
    }
    if (isOneOf(tag_, {"<F1>", "<F2>", "<F3>", "<F4>", "<F6>", "<F7>"})) {
        const int key = tag_[2] - '0';
        const std::string& text = key == 1 && !prepared_.empty() ? prepared_ : messages_.message(key);
        return beginText(text, tag_);
    }
    if (tag_ == "Test") {
        std::string text =
            messages_.stationCall.empty() ? messages_.message(2) : "TEST DE " + messages_.stationCall + " \\AR";
        return beginText(std::move(text), values_.cwPtt ? "Test w/PTT" : "Test w/VOX");
    }
    return beginText(prepared_, {});
}

SendStep MessageRun::beginText(std::string buffer, std::string sendingCaption)
{
    buffer_ = std::move(buffer);
    if (buffer_.empty()) {
        phase_ = Phase::Finished;
        return SendStep{};
    }
    if (!sendingCaption.empty())
        sendingCaption_ = std::move(sendingCaption);
    phase_ = Phase::Text;
    return textStep(std::exchange(startControls_, SendControls{}));
}

std::optional<std::string> MessageRun::sendCharacter(std::vector<KeySegment>& keys)
{
    const auto wait = [&](std::int64_t count, bool down) {
        keys.push_back({down, count < 0 ? 0 : count});
    };
    const unsigned char c = static_cast<unsigned char>(buffer_.front());
    // Typed parentheses are keyed as characters; in a message they mark
    // the burst speed.
    if ((c == '(' || c == ')') && !typeAhead_) {
        if (c == '(') {
            burstActive_ = true;
            rememberedSpeed_ = values_.cwSpeed;
            values_.cwSpeed = values_.burstSpeed;
        } else {
            burstActive_ = false;
            values_.cwSpeed = rememberedSpeed_ < 10 ? values_.normalSpeed : rememberedSpeed_;
        }
        if (!computeTiming())
            return overflowText();
        buffer_.erase(0, 1);
        wait(3LL * timing_.unit, false);
        return std::nullopt;
    }
    if (c < 32) {
        buffer_.erase(0, 1);
        return std::nullopt;
    }
    if (c == ' ') {
        buffer_.erase(0, 1);
        wait(4LL * timing_.unit, false);
        return std::nullopt;
    }
    std::string pattern;
    if (c == '\\' || c >= 91) {
        // A prosign: the next two characters keyed as one, without the
        // character gap between them.
        if (buffer_.size() < 3)
            return std::string("The prosign ") + describe(c) + " needs two characters after it; the message ends \"" +
                   buffer_ + "\"";
        for (std::size_t i = 1; i <= 2; ++i) {
            const auto part = table_.pattern(buffer_[i]);
            if (!part)
                return "The character " + describe(static_cast<unsigned char>(buffer_[i])) +
                       " has no Morse pattern (lower-case letters cannot be keyed)";
            pattern += *part;
        }
        buffer_.erase(0, 3);
    } else {
        pattern = std::string(*table_.pattern(static_cast<char>(c)));
        buffer_.erase(0, 1);
    }
    for (char element : pattern) {
        wait(element == '.' ? timing_.dot : timing_.dash, true);
        wait(timing_.gap, false);
    }
    wait(3LL * timing_.unit, false);
    return std::nullopt;
}

Schedule scheduleOf(const std::string& text, KeyingValues values, const MorseTable& table)
{
    const CwMessages none;
    MessageRun run(values, table, none, {}, text);
    Schedule schedule;
    for (SendStep step = run.next({});; step = run.next({})) {
        if (step.kind == SendStep::Kind::Failed) {
            schedule.error = step.error;
            return schedule;
        }
        if (step.kind != SendStep::Kind::Keys)
            return schedule;
        for (const KeySegment& segment : step.keys) {
            if (!segment.down && !schedule.segments.empty() && !schedule.segments.back().down)
                schedule.segments.back().count += segment.count;
            else
                schedule.segments.push_back(segment);
        }
    }
}

} // namespace zentrel::keying
