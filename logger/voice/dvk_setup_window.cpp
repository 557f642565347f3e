#include "logger/voice/dvk_setup_window.h"

#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/keying/keying_session.h"
#include "logger/voice/voice_keyer.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>

namespace zentrel::voice {

namespace {

const QColor LightYellow(255, 255, 224);

constexpr const char* HelpText =
    "DVK Normal mode:\r\nThis is the original DVK setp. The wave file played     \r\nto the end. This required a PTT "
    "bypass switch -\r\nin case the wrong F-key was pressed.\r\n\r\nRIGblaster mode:\r\nIf a RIGblaster sound interface "
    "is used, hitting the\r\nmic button or footswitch stops the playing file.\r\n\r\nAlso in this mode, the <Esc> "
    "<Space> and <Enter>\r\nkeys can be used to stop playing the DVK wave file,\r\nas does hitting another F-key - the "
    "new file plays.";

QString q(const std::string& text) { return platform::fromCodePage(text); }

} // namespace

DvkSetupWindow::DvkSetupWindow(VoiceKeyer& keyer, core::CoreSession& session, keying::KeyingSession& keying,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), keyer_(keyer), session_(session), keying_(keying)
{
    setObjectName(QStringLiteral("dvkSetupWindow"));
    setWindowTitle(QStringLiteral(" DVK Setup"));
    // Read at arm's length in a moving vehicle.
    setFont(platform::scaledFont(this, 11));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("DVKFile"));
    files_->setMinimumWidth(200);
    files_->setMinimumHeight(320);
    grid->addWidget(files_, 0, 0, 9, 1);
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { fileClicked(item->text()); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The file becomes F10's for this run only and is played at once.
        selectKey(10);
        fileLabels_[1]->setText(item->text());
        runTest();
    });

    const std::array<std::pair<const char*, const char*>, 4> keys = {
        {{"keyF9", "F9"}, {"keyF10", "F10"}, {"keyF11", "F11"}, {"keyF12", "F12"}}};
    const std::array<const char*, 4> fileNames = {"fileF9", "fileF10", "fileF11", "fileF12"};
    for (int i = 0; i < 4; ++i) {
        auto* keyLabel = new platform::ClickableLabel(QString::fromLatin1(keys[i].second), this);
        keyLabel->setObjectName(QString::fromLatin1(keys[i].first));
        keyLabel->setFont(platform::scaledFont(this, 12, true));
        keyLabel->onClick = [this, i] { selectKey(9 + i); };
        auto* file = new platform::ClickableLabel(QStringLiteral("click filename"), this);
        file->setObjectName(QString::fromLatin1(fileNames[i]));
        file->setAutoFillBackground(true);
        file->setMinimumWidth(220);
        file->setFrameShape(QFrame::Panel);
        file->onClick = [this, i] { selectKey(9 + i); };
        file->onDoubleClick = [this, i] {
            selectKey(9 + i);
            runTest();
        };
        fileLabels_[static_cast<std::size_t>(i)] = file;
        grid->addWidget(keyLabel, i, 1);
        grid->addWidget(file, i, 2, 1, 2);
    }

    auto* sendBox = new QGroupBox(this);
    auto* sendLayout = new QHBoxLayout(sendBox);
    normal_ = new QRadioButton(QStringLiteral("Normal"), sendBox);
    normal_->setObjectName(QStringLiteral("DVKNormal"));
    callSign_ = new QRadioButton(QStringLiteral("Send Call +"), sendBox);
    callSign_->setObjectName(QStringLiteral("DVKCallSign"));
    sendLayout->addWidget(normal_);
    sendLayout->addWidget(callSign_);
    grid->addWidget(sendBox, 4, 1, 1, 3);
    connect(normal_, &QRadioButton::clicked, this, [this] {
        keyer_.setSendCallMode(false);
        paintSwitches();
    });
    connect(callSign_, &QRadioButton::clicked, this, [this] {
        keyer_.setSendCallMode(true);
        paintSwitches();
    });

    rigblaster_ = new QCheckBox(QStringLiteral("DVK Normal"), this);
    rigblaster_->setObjectName(QStringLiteral("DVKNorm"));
    repeat_ = new QCheckBox(QStringLiteral("Repeat"), this);
    repeat_->setObjectName(QStringLiteral("repeatBox"));
    ptt_ = new QCheckBox(QStringLiteral("PTT"), this);
    ptt_->setObjectName(QStringLiteral("pttBox"));
    grid->addWidget(rigblaster_, 5, 1);
    grid->addWidget(repeat_, 5, 2);
    grid->addWidget(ptt_, 5, 3);
    connect(rigblaster_, &QCheckBox::clicked, this, [this](bool on) {
        keyer_.setMode(on ? VoiceMode::Rigblaster : VoiceMode::Normal);
        paintSwitches();
    });
    connect(repeat_, &QCheckBox::clicked, this, [this](bool on) {
        keyer_.setRepeat(on);
        paintSwitches();
    });
    connect(ptt_, &QCheckBox::clicked, this, [this](bool on) {
        keyer_.setPtt(on);
        paintSwitches();
    });

    grid->addWidget(new QLabel(QStringLiteral("Delay (sec)"), this), 6, 1);
    delay_ = new QComboBox(this);
    delay_->setObjectName(QStringLiteral("repeatDelay"));
    delay_->setEditable(true);
    delay_->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                      QStringLiteral("30")});
    grid->addWidget(delay_, 6, 2);
    connect(delay_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { keyer_.setRepeatSeconds(platform::toCodePage(text)); });

    // Which input of the CW port the interface's footswitch drives.
    grid->addWidget(new QLabel(QStringLiteral("Stop line"), this), 7, 1);
    stopLine_ = new QComboBox(this);
    stopLine_->setObjectName(QStringLiteral("cmbStopLine"));
    stopLine_->addItems({QStringLiteral("DSR"), QStringLiteral("CTS"), QStringLiteral("DCD")});
    stopLine_->setToolTip(QStringLiteral(" The CW port's input wired to the mic button or footswitch "));
    grid->addWidget(stopLine_, 7, 2);
    connect(stopLine_, &QComboBox::activated, this,
            [this](int index) { keyer_.setStopLine(static_cast<platform::StatusLine>(index)); });

    auto* help = new platform::ClickableLabel(QStringLiteral("HELP - Click"), this);
    help->setObjectName(QStringLiteral("helpLabel"));
    platform::setTextColour(help, Qt::blue);
    help->onClick = [this] {
        session_.dialogs().message(HelpText, " Normal and RIGblaster COM control", platform::Icon::Information);
    };
    grid->addWidget(help, 7, 3);

    test_ = new QPushButton(QStringLiteral("Test"), this);
    test_->setObjectName(QStringLiteral("testButton"));
    alpha_ = new QPushButton(QStringLiteral("Test Alpha/Num"), this);
    alpha_->setObjectName(QStringLiteral("alphabetButton"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    for (QPushButton* b : {test_, alpha_, ok_})
        b->setAutoDefault(false);
    grid->addWidget(test_, 8, 1);
    grid->addWidget(alpha_, 8, 2);
    grid->addWidget(ok_, 8, 3);
    connect(test_, &QPushButton::clicked, this, &DvkSetupWindow::runTest);
    connect(alpha_, &QPushButton::clicked, this, [this] { keyer_.alphabetTest(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        hide();
        unmarkAll();
        // The voice settings live in the settings file; the CW configuration
        // is written as well once one has been loaded, never a blank one.
        if (!keying_.config().name().empty())
            keying_.config().save();
    });
    refresh();
    platform::centreOnScreen(this);
}

void DvkSetupWindow::refresh()
{
    files_->clear();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(session_.loggingFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.size() > 4 &&
            formats::equalsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".wav"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        files_->addItem(q(name));
    for (int i = 0; i < 4; ++i)
        fileLabels_[static_cast<std::size_t>(i)]->setText(q(keyer_.waveFile(9 + i)));
    const QSignalBlocker block(delay_);
    delay_->setCurrentText(q(keyer_.repeatSeconds()));
    stopLine_->setCurrentIndex(static_cast<int>(keyer_.stopLine()));
    selected_ = 0;
    unmarkAll();
    paintSwitches();
}

void DvkSetupWindow::paintSwitches()
{
    const bool call = keyer_.sendCallMode();
    callSign_->setChecked(call);
    normal_->setChecked(!call);
    platform::setTextColour(callSign_, call ? Qt::red : Qt::black);
    platform::setTextColour(normal_, call ? Qt::black : Qt::red);
    alpha_->setEnabled(call);
    const bool rig = keyer_.mode() == VoiceMode::Rigblaster;
    rigblaster_->setChecked(rig);
    rigblaster_->setText(rig ? QStringLiteral("RIGblaster") : QStringLiteral("DVK Normal"));
    platform::setTextColour(rigblaster_, rig ? Qt::red : Qt::black);
    repeat_->setChecked(keyer_.repeat());
    platform::setTextColour(repeat_, keyer_.repeat() ? Qt::red : Qt::black);
    ptt_->setChecked(keyer_.ptt());
    platform::setTextColour(ptt_, keyer_.ptt() ? Qt::red : Qt::black);
}

void DvkSetupWindow::unmarkAll()
{
    for (auto* label : fileLabels_) {
        platform::setBackground(label, LightYellow);
        platform::setTextColour(label, Qt::black);
    }
    test_->setEnabled(selected_ != 0);
}

void DvkSetupWindow::selectKey(int key)
{
    selected_ = key;
    for (int i = 0; i < 4; ++i) {
        auto* label = fileLabels_[static_cast<std::size_t>(i)];
        const bool on = 9 + i == key;
        platform::setBackground(label, on ? QColor(Qt::red) : LightYellow);
        platform::setTextColour(label, on ? QColor(Qt::white) : QColor(Qt::black));
        if (on && label->text() == QStringLiteral("-"))
            label->setText(QStringLiteral("Click filename"));
    }
    test_->setEnabled(true);
}

void DvkSetupWindow::fileClicked(const QString& file)
{
    if (selected_ == 0)
        return;
    keyer_.setWaveFile(selected_, platform::toCodePage(file));
    fileLabels_[static_cast<std::size_t>(selected_ - 9)]->setText(file);
}

void DvkSetupWindow::runTest()
{
    if (selected_ == 0)
        return;
    std::vector<int> keys = {selected_};
    // A double-clicked file plays as F10 without being stored.
    if (selected_ == 10 && fileLabels_[1]->text() != q(keyer_.waveFile(10))) {
        const std::string stored = keyer_.waveFile(10);
        keyer_.setWaveFile(10, platform::toCodePage(fileLabels_[1]->text()));
        keyer_.testKeys(keys);
        keyer_.setWaveFile(10, stored);
    } else {
        keyer_.testKeys(keys);
    }
    selected_ = 0;
    unmarkAll();
    ok_->setFocus();
}

void DvkSetupWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        keyer_.cancelKey();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentrel::voice
