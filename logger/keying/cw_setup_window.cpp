#include "logger/keying/cw_setup_window.h"

#include "logger/keying/cw_port_window.h"
#include "logger/keying/keying_session.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "logger/keying/switch_colour.h"
#include "platform/widget_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>


namespace zentrel::keying {

using platform::fromCodePage;
using platform::toCodePage;

CwSetupWindow::CwSetupWindow(KeyingSession& keying, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), keying_(keying), setup_(keying, dialogs)
{
    setObjectName(QStringLiteral("cwSetupWindow"));
    setWindowTitle(QStringLiteral("CW Setup"));
    auto* grid = new QGridLayout(this);
    auto* keyHeader = new QLabel(QStringLiteral("F-Key"), this);
    keyHeader->setObjectName(QStringLiteral("keyHeader"));
    auto* messageHeader = new QLabel(QStringLiteral("Messages sent with F-Keys"), this);
    messageHeader->setObjectName(QStringLiteral("messageHeader"));
    grid->addWidget(keyHeader, 0, 0);
    grid->addWidget(messageHeader, 0, 1);
            for (int i = 0; i < 7; ++i) {
        auto* key = new platform::ClickableLabel(QStringLiteral("F%1").arg(i + 1), this);
        key->setObjectName(QStringLiteral("keyF%1").arg(i + 1));
        auto* message = new platform::ClickableLabel(this);
        message->setObjectName(QStringLiteral("messageF%1").arg(i + 1));
        message->setMinimumWidth(320);
        const auto edit = [this, i] {
            if (setup_.editMessage(i + 1))
                refresh();
        };
        key->onClick = edit;
        message->onClick = edit;
        messages_[static_cast<std::size_t>(i)] = message;
        grid->addWidget(key, i + 1, 0);
        grid->addWidget(message, i + 1, 1);
    }

    const auto valueRow = [&](int row, const char* button, const char* labelName, QLabel*& label) {
        auto* b = new QPushButton(QLatin1String(button), this);
        label = new platform::ClickableLabel(this);
        label->setObjectName(QLatin1String(labelName));
        grid->addWidget(b, row, 2);
        grid->addWidget(label, row, 3);
        return b;
    };
    QPushButton* speed = valueRow(1, "CW Speed", "speedValue", speed_);
    speed->setObjectName(QStringLiteral("speedButton"));
    // A click on the speed shown asks for it as the button does.
    static_cast<platform::ClickableLabel*>(speed_)->onClick = [speed] { speed->click(); };
    connect(speed, &QPushButton::clicked, this, [this] {
        if (setup_.editSpeed())
            refresh();
    });
    QPushButton* weight = valueRow(2, "Weight", "weightValue", weight_);
    weight->setObjectName(QStringLiteral("weightButton"));
    connect(weight, &QPushButton::clicked, this, [this] {
        if (setup_.editWeight())
            refresh();
    });
    auto* def = new QPushButton(QStringLiteral("Def"), this);
    def->setObjectName(QStringLiteral("defaultsButton"));
    grid->addWidget(def, 2, 4);
    connect(def, &QPushButton::clicked, this, [this] {
        setup_.defaultWeight();
        refresh();
    });
    QPushButton* burst = valueRow(3, "Burst Speed", "burstValue", burst_);
    burst->setObjectName(QStringLiteral("burstButton"));
    connect(burst, &QPushButton::clicked, this, [this] {
        if (setup_.editBurst())
            refresh();
    });
    QPushButton* com = valueRow(4, "Com Port", "portValue", port_);
    com->setObjectName(QStringLiteral("portButton"));
    connect(com, &QPushButton::clicked, this, [this] {
        if (!ports_) {
            ports_ = new CwPortWindow(keying_, this);
            connect(ports_, &CwPortWindow::closed, this, &CwSetupWindow::refresh);
        }
        ports_->refresh();
        ports_->show();
    });
    auto* fileName = new platform::ClickableLabel(this);
    file_ = fileName;
    file_->setObjectName(QStringLiteral("configFileName"));
    grid->addWidget(file_, 5, 2, 1, 2);
    auto* saveAs = new QPushButton(QStringLiteral("Save As"), this);
    saveAs->setObjectName(QStringLiteral("saveAsButton"));
    grid->addWidget(saveAs, 6, 2);
    connect(saveAs, &QPushButton::clicked, this, [this] {
        if (setup_.saveAs())
            refresh();
    });
    auto* load = new QPushButton(QStringLiteral("Load Config file"), this);
    load->setObjectName(QStringLiteral("loadButton"));
    // A click on the file name lists the files to load, as the button does.
    fileName->onClick = [load] { load->click(); };
    grid->addWidget(load, 6, 3);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("configFileList"));
    files_->hide();
    grid->addWidget(files_, 7, 2, 1, 2);
    connect(load, &QPushButton::clicked, this, [this] {
        files_->clear();
        for (const std::string& name : keying_.config().configFiles())
            files_->addItem(fromCodePage(name));
        files_->setVisible(!files_->isVisible());
    });
    // A click or Enter on a name loads it.
    connect(files_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        files_->hide();
        if (setup_.loadConfig(toCodePage(item->text())))
            refresh();
    });
    connect(files_, &QListWidget::itemClicked, files_, &QListWidget::itemActivated);
    speedConstant_ = new QComboBox(this);
    speedConstant_->setObjectName(QStringLiteral("SpConstant"));
    speedConstant_->setEditable(true);
    // The usual values; another can be typed.
    for (int constant : {100, 200, 500, 600, 750, 1000, 1250, 1500, 1750, 2000})
        speedConstant_->addItem(QString::number(constant));
    grid->addWidget(new QLabel(QStringLiteral("Speed Constant"), this), 11, 0);
    grid->addWidget(speedConstant_, 11, 1);
    connect(speedConstant_, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { setup_.setSpeedConstant(toCodePage(t)); });

    repeat_ = new QCheckBox(QStringLiteral("<F5> repeat"), this);
    repeat_->setObjectName(QStringLiteral("Repeat"));
    delay_ = new QComboBox(this);
    delay_->setObjectName(QStringLiteral("repeatDelay"));
    delay_->setEditable(true);
    beacon_ = new QCheckBox(QStringLiteral("On"), this);
    beacon_->setObjectName(QStringLiteral("beaconBox"));
    keyDown_ = new QComboBox(this);
    keyDown_->setObjectName(QStringLiteral("keyDownSeconds"));
    keyDown_->setEditable(true);
    ptt_ = new QCheckBox(QStringLiteral("PTT"), this);
    ptt_->setObjectName(QStringLiteral("pttBox"));
    f1Kb_ = new QRadioButton(QStringLiteral("F1 Call + KB/Norm"), this);
    f1Kb_->setObjectName(QStringLiteral("CWCall"));
    f1Norm_ = new QRadioButton(QStringLiteral("F1 Call + Norm"), this);
    f1Norm_->setObjectName(QStringLiteral("IncSer"));
    grid->addWidget(repeat_, 8, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Delay (sec.)"), this), 8, 2);
    grid->addWidget(delay_, 8, 3);
    grid->addWidget(new QLabel(QStringLiteral("Beacon Mode"), this), 9, 0);
    grid->addWidget(beacon_, 9, 1);
    grid->addWidget(new QLabel(QStringLiteral("Key Down (sec.)"), this), 9, 2);
    grid->addWidget(keyDown_, 9, 3);
    grid->addWidget(ptt_, 10, 0);
    grid->addWidget(f1Kb_, 10, 1);
    grid->addWidget(f1Norm_, 10, 2, 1, 2);
    connect(repeat_, &QCheckBox::clicked, this, [this](bool on) {
        setup_.setRepeat(on);
        paintSwitch(repeat_, on);
    });
    connect(delay_, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { setup_.setDelay(toCodePage(t)); });
    connect(beacon_, &QCheckBox::clicked, this, [this](bool on) {
        setup_.setBeacon(on);
        refresh();
    });
    connect(keyDown_, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { setup_.setKeyDown(toCodePage(t)); });
    connect(ptt_, &QCheckBox::clicked, this, [this](bool on) {
        setup_.setPtt(on);
        paintSwitch(ptt_, on);
    });
    connect(f1Kb_, &QRadioButton::clicked, this, [this] {
        setup_.setF1Kb(true);
        refresh();
    });
    connect(f1Norm_, &QRadioButton::clicked, this, [this] {
        setup_.setF1Kb(false);
        refresh();
    });

    auto* test = new QPushButton(QStringLiteral("Test CW"), this);
    test->setObjectName(QStringLiteral("testButton"));
    grid->addWidget(test, 11, 2);
    connect(test, &QPushButton::clicked, this, [this] { keying_.sendTest(); });
    auto* calibrate = new QPushButton(QStringLiteral("Calibrate"), this);
    calibrate->setObjectName(QStringLiteral("calibrateButton"));
    grid->addWidget(calibrate, 12, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    grid->addWidget(ok, 11, 3);
    // OK waits for the calibration's loop count.
    connect(calibrate, &QPushButton::clicked, this, [this, ok] {
        if (keying_.calibrate())
            ok->setEnabled(false);
    });
    connect(&keying_, &KeyingSession::calibrationEnded, this, [this, ok] {
        ok->setEnabled(true);
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        setup_.ok();
        hide();
    });
    // Space or Enter anywhere in the window stops a message sent from it
    // (Test CW), whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    refresh();
    // Left to the window manager it opened in the lower right corner, its
    // last row below the edge of a 768-pixel screen.
    platform::centreOnScreen(this);
}

bool CwSetupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keying_.busy()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keying_.cancel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CwSetupWindow::refresh()
{
    const CwConfig& c = keying_.config().config();
    for (std::size_t i = 0; i < messages_.size(); ++i)
        messages_[i]->setText(fromCodePage(c.messages.text[i]));
    speed_->setText(QString::number(c.cwSpeed));
    weight_->setText(fromCodePage(weightText(c.cwWeight)));
    burst_->setText(QString::number(keying_.values().burstSpeed));
    port_->setText(keying_.portCaption());
    port_->setToolTip(keying_.portDevice());
    file_->setText(fromCodePage(keying_.config().name()));
    repeat_->setChecked(c.messages.repeatF5);
    paintSwitch(repeat_, c.messages.repeatF5);
    const QSignalBlocker blockConstant(speedConstant_);
    speedConstant_->setCurrentText(QString::number(keying_.values().speedConstant));
    const QSignalBlocker blockDelay(delay_);
    const QSignalBlocker blockKeyDown(keyDown_);
    delay_->setCurrentText(QString::number(c.messages.repeatDelay));
    keyDown_->setCurrentText(QString::number(c.messages.beaconKeyDown));
    beacon_->setChecked(c.messages.beaconMode);
    beacon_->setText(c.messages.beaconMode ? QStringLiteral("On") : QStringLiteral("Off"));
    paintSwitch(beacon_, c.messages.beaconMode);
    ptt_->setChecked(c.cwPtt);
    paintSwitch(ptt_, c.cwPtt);
    (c.f1CallKb ? f1Kb_ : f1Norm_)->setChecked(true);
    paintSwitch(f1Kb_, c.f1CallKb);
    paintSwitch(f1Norm_, !c.f1CallKb);
}

void CwSetupWindow::closeEvent(QCloseEvent* event)
{
    // Closing saves, as OK does.
    setup_.ok();
    hide();
    event->ignore();
}

} // namespace zentrel::keying
