#pragma once
// Local and UTC time side by side, and the UTC offset field.

#include <QTimer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QLabel;

namespace zentrel::core {

class CoreSession;

class UtcWindow : public QWidget {
    Q_OBJECT
public:
    explicit UtcWindow(CoreSession& session, QWidget* parent = nullptr);

    std::function<void()> onDone;

    // Puts the station record's offset into the offset field.
    void presetOffset();

private:
    void offsetEdited();
    void tick();

    CoreSession& session_;
    QLineEdit* offset_ = nullptr;
    QLabel* localTime_ = nullptr;
    QLabel* utcTime_ = nullptr;
    QLabel* utcDate_ = nullptr;
    QTimer timer_;
};

inline constexpr const char* UtcHelpText =
    "First set the pc system clock (local time). Auto\n"
    "set your PC`s clock by using the {Internet Time}\n"
    "setup in the PC`s clock setup.\n\n"
    "Then enter the UTC offset for your QTH.\n"
    "The UTC time and date should be correct.";

} // namespace zentrel::core
