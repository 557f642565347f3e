#include "logger/core/logging_panel.h"

#include "formats/grid_text.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/contest_window.h"
#include "logger/core/contests.h"
#include "logger/core/core_session.h"
#include "logger/core/settings_keys.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zentrel::core {

using platform::fromCodePage;
using platform::toCodePage;

namespace {

const QColor PaleGreen(0x80, 0xFF, 0x80);
const QColor Yellow(0xFF, 0xFF, 0x80);

QLabel* caption(QWidget* parent, const char* text, const char* name = nullptr)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setFont(platform::scaledFont(parent, 11, true));
    return l;
}

QLineEdit* entryField(QWidget* parent, const char* name, int maxLength, int chars)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(maxLength);
    f->setFont(platform::scaledFont(parent, 16, true));
    f->setMinimumWidth(f->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars);
    return f;
}

} // namespace

LoggingPanel::LoggingPanel(CoreSession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("LoggingPanel"));
    buildWindow();

    auto& bands = session_.bands;
    connect(&bands, &BandState::bandFieldSet, this, &LoggingPanel::paintBand);
    connect(&bands, &BandState::gridsLabelChanged, gridsWorked_, &QLabel::setText);
    connect(band_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bigBand_->setText(text);
        totalsBand_->setText(text);
        session_.bands.bandFieldChanged(toCodePage(text));
    });
    connect(band_, &QComboBox::activated, this, [this](int index) {
        session_.bands.bandFieldClicked(toCodePage(band_->itemText(index)));
    });

    auto& utc = session_.utc;
    connect(&utc, &UtcClock::clockTextChanged, clock_, &QLabel::setText);
    connect(&utc, &UtcClock::dateFieldStamped, this, [this](const QString& date) {
        if (date_->text() != date)
            date_->setText(date);
    });
    connect(&utc, &UtcClock::timeFieldStamped, time_, &QLineEdit::setText);
    connect(&utc, &UtcClock::modeChanged, this, [this](bool realTime) {
        QSignalBlocker a(realTime_), b(afterContest_);
        realTime_->setChecked(realTime);
        afterContest_->setChecked(!realTime);
        platform::setTextColour(realTime_, realTime ? platform::CaptionFocused : platform::CaptionNormal);
        platform::setTextColour(afterContest_, realTime ? platform::CaptionNormal : platform::CaptionFocused);
        // In real time the clock fills the time; Tab passes it by.
        time_->setFocusPolicy(realTime ? Qt::ClickFocus : Qt::StrongFocus);
    });
    connect(realTime_, &QRadioButton::clicked, this, &LoggingPanel::setRealTime);
    connect(afterContest_, &QRadioButton::clicked, this, &LoggingPanel::setAfterContest);

    connect(end_, &QCheckBox::toggled, this, &LoggingPanel::setLogEnd);
    connect(bandsBox_, &QCheckBox::toggled, this,
            [this](bool on) { session_.settings[key::ShowBands] = on ? "1" : "0"; });
    connect(fontSize_, &QComboBox::currentTextChanged, this, [this](const QString& t) { setLogFont(t.toInt()); });

    // "Last QSO" blinks until a contest is chosen or a log is loaded.
    blink_.setSingleShot(true);
    connect(&blink_, &QTimer::timeout, this, &LoggingPanel::blinkLastQso);
    blink_.start(1500);
}

void LoggingPanel::buildWindow()
{
    setFont(platform::scaledFont(this, 11));

    contestLabel_ = new platform::ClickableLabel(QLatin1String(ContestPrompt), this);
    contestLabel_->setObjectName(QStringLiteral("lblContestTitle"));
    contestLabel_->setFont(platform::scaledFont(this, 14, true));
    platform::setBackground(contestLabel_, PaleGreen);
    contestLabel_->setMargin(4);
    contestLabel_->onClick = [this] { openContestWindow(); };
    selectContest_ = new platform::ClickableLabel(QStringLiteral("Select Contest  /  Mode"), this);
    selectContest_->setObjectName(QStringLiteral("lblSelectContest"));
    platform::setBackground(selectContest_, Yellow);
    selectContest_->setMargin(4);
    selectContest_->onClick = [this] { openContestWindow(); };
    contestCaption_ = new platform::ClickableLabel(QStringLiteral("Contest"), this);
    contestCaption_->setObjectName(QStringLiteral("Contest"));
    platform::setBackground(contestCaption_, PaleGreen);
    contestCaption_->setMargin(4);
    contestCaption_->onClick = [this] { openContestWindow(); };
    for (auto* l : {contestLabel_, selectContest_, contestCaption_})
        l->setCursor(Qt::PointingHandCursor);

    myCall_ = new QLabel(this);
    myCall_->setObjectName(QStringLiteral("lblMyCall"));
    myCall_->setFont(platform::scaledFont(this, 22, true));
    clock_ = new QLabel(QStringLiteral("00:00"), this);
    clock_->setObjectName(QStringLiteral("UTCClock"));
    clock_->setFont(platform::scaledFont(this, 30, true));
    clock_->setToolTip(QStringLiteral("UTC"));
    bigBand_ = new QLabel(QStringLiteral("144"), this);
    bigBand_->setObjectName(QStringLiteral("lblBand"));
    bigBand_->setFont(platform::scaledFont(this, 30, true));
    platform::setTextColour(bigBand_, QColor(0, 0, 160));
    gridsActivated_ = caption(this, "Grids = 1", "lblGridsActivated");
    gridsWorked_ = caption(this, "144 Grids", "GridsWorked");
    platform::setBackground(gridsWorked_, PaleGreen);
    gridsWorked_->setMargin(3);

    band_ = new QComboBox(this);
    band_->setObjectName(QStringLiteral("Band"));
    band_->setEditable(true);
    band_->setInsertPolicy(QComboBox::NoInsert);
    band_->setFont(platform::scaledFont(this, 16, true));
    for (const auto& name : setupBandList("0"))
        band_->addItem(fromCodePage(name));
    band_->setCurrentText(QStringLiteral("144"));
    band_->setMinimumContentsLength(6);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("Mode"));
    mode_->addItems({QStringLiteral("CW"), QStringLiteral("PH")});
    mode_->setCurrentText(QStringLiteral("PH"));
    mode_->setFont(platform::scaledFont(this, 16, true));
    date_ = entryField(this, "QDate", 8, 6);
    time_ = entryField(this, "Time", 4, 4);
    call_ = entryField(this, "CallSign", 13, 9);
    report_ = entryField(this, "RXSer", 6, 4);
    grid_ = entryField(this, "Exchange", 6, 5);
    grid_->setToolTip(QStringLiteral("  Enter a 6-digit to have calculations made "));
    ownGrid_ = new platform::ClickableLabel(this);
    ownGrid_->setObjectName(QStringLiteral("TXExch"));
    ownGrid_->setFont(platform::scaledFont(this, 16, true));
    platform::setTextColour(ownGrid_, QColor(0, 100, 0));

    auto* entry = new QGridLayout;
    entry->setHorizontalSpacing(10);
    auto* bandCaption = caption(this, "Band");
    auto* modeCaption = caption(this, "Mode");
    auto* dateCaption = caption(this, "QSO UTC Date");
    timeCaption_ = caption(this, "Time", "lblTime");
    callCaption_ = caption(this, "Call", "lblCall");
    reportCaption_ = caption(this, "Report", "lblReport");
    gridCaption_ = caption(this, "Grid", "lblGrid");
    auto* ownCaption = caption(this, "Current Grid");
    QWidget* captions[] = {bandCaption, modeCaption, dateCaption, timeCaption_, callCaption_, reportCaption_,
                           gridCaption_, ownCaption};
    QWidget* fields[] = {band_, mode_, date_, time_, call_, report_, grid_, ownGrid_};
    for (int i = 0; i < 8; ++i) {
        entry->addWidget(captions[i], 0, i);
        entry->addWidget(fields[i], 1, i);
    }
    entry->setColumnStretch(4, 3);

    realTime_ = new QRadioButton(QStringLiteral("Real Time"), this);
    realTime_->setObjectName(QStringLiteral("RealTime"));
    afterContest_ = new QRadioButton(QStringLiteral("After contest"), this);
    afterContest_->setObjectName(QStringLiteral("AfterTest"));
    save_ = new QPushButton(QStringLiteral("Save above data to Log"), this);
    save_->setObjectName(QStringLiteral("cmdSave"));
    save_->setEnabled(false);
    newFile_ = new QLabel(QStringLiteral("Enter new file"), this);
    newFile_->setObjectName(QStringLiteral("lblNewFile"));
    newFile_->setEnabled(false);
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("cmdExit"));
    connect(exit_, &QPushButton::clicked, this, &LoggingPanel::exitRequested);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(realTime_);
    modeRow->addWidget(afterContest_);
    modeRow->addSpacing(20);
    modeRow->addWidget(save_);
    modeRow->addSpacing(20);
    modeRow->addWidget(newFile_);
    modeRow->addStretch();
    modeRow->addWidget(exit_);

    lastQso_ = new platform::ClickableLabel(QLatin1String(StartPrompt), this);
    lastQso_->setObjectName(QStringLiteral("LastQ"));
    platform::setBackground(lastQso_, Yellow);
    lastQso_->setMargin(4);
    lastQso_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QSizePolicy keepPlace = lastQso_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // blinking must not move the log list
    lastQso_->setSizePolicy(keepPlace);

    showLog_ = new platform::ClickableLabel(QStringLiteral("Show Log"), this);
    showLog_->setObjectName(QStringLiteral("ShowLog"));
    platform::setBackground(showLog_, PaleGreen);
    showLog_->setMargin(3);
    end_ = new QCheckBox(QStringLiteral("End"), this);
    end_->setObjectName(QStringLiteral("chkEnd"));
    fontSize_ = new QComboBox(this);
    fontSize_->setObjectName(QStringLiteral("FontSize"));
    fontSize_->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")});
    fontSize_->setCurrentText(QStringLiteral("10"));
    bandsBox_ = new QCheckBox(QStringLiteral("Bands"), this);
    bandsBox_->setObjectName(QStringLiteral("chkBands"));
    totalsBand_ = caption(this, "144", "lblTotalsBand");
    totalMults_ = caption(this, "", "TMults");
    score_ = caption(this, "", "Score");
    score_->setFont(platform::scaledFont(this, 14, true));

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(showLog_);
    listRow->addWidget(end_);
    listRow->addWidget(new QLabel(QStringLiteral("Font Size"), this));
    listRow->addWidget(fontSize_);
    listRow->addWidget(bandsBox_);
    listRow->addStretch();
    listRow->addWidget(caption(this, "Band:"));
    listRow->addWidget(totalsBand_);
    listRow->addSpacing(12);
    listRow->addWidget(caption(this, "Mults:"));
    listRow->addWidget(totalMults_);
    listRow->addSpacing(12);
    listRow->addWidget(caption(this, "Score:"));
    listRow->addWidget(score_);

    log_ = new QListWidget(this);
    log_->setObjectName(QStringLiteral("Log"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    log_->setFont(courier);
    log_->setFocusPolicy(Qt::ClickFocus);
    log_->addItem(QString());
    log_->addItem(QLatin1String(KeysPrompt));
    needBands_ = new QListWidget(this);
    needBands_->setObjectName(QStringLiteral("NeedBands"));
    needBands_->addItem(QStringLiteral("NeedBands"));
    needBands_->setMaximumWidth(130);
    needBands_->setFocusPolicy(Qt::NoFocus);
    auto* lists = new QHBoxLayout;
    lists->addWidget(log_, 1);
    lists->addWidget(needBands_);

    auto* top = new QHBoxLayout;
    top->addWidget(contestLabel_, 1);
    top->addWidget(selectContest_);
    top->addWidget(contestCaption_);
    auto* big = new QHBoxLayout;
    big->addWidget(myCall_);
    big->addStretch();
    big->addWidget(clock_);
    big->addSpacing(30);
    big->addWidget(bigBand_);
    big->addSpacing(30);
    big->addWidget(gridsActivated_);
    big->addWidget(gridsWorked_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(big);
    layout->addLayout(entry);
    layout->addLayout(modeRow);
    layout->addWidget(lastQso_);
    layout->addLayout(listRow);
    layout->addLayout(lists, 1);

    // The pop-up list is drawn over the upper part of the window.
    popup_ = new QListWidget(this);
    popup_->setObjectName(QStringLiteral("List1"));
    platform::setTextColour(popup_, Qt::red);
    popup_->setFont(courier);
    popup_->hide();

    QWidget* order[] = {band_, mode_, date_, time_, call_, report_, grid_, save_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget* w : {static_cast<QWidget*>(time_), static_cast<QWidget*>(call_), static_cast<QWidget*>(report_),
                       static_cast<QWidget*>(grid_), static_cast<QWidget*>(popup_), static_cast<QWidget*>(date_)})
        w->installEventFilter(this);
    connect(popup_, &QListWidget::itemClicked, popup_, &QWidget::hide);
}

void LoggingPanel::applySettings()
{
    const auto& s = session_.settings;
    myCall_->setText(fromCodePage(session_.station.field(formats::StationCall)));
    ownGrid_->setText(fromCodePage(formats::normaliseGrid(session_.station.field(formats::StationGrid))));
    bool fontOk = false;
    const int font = QString::fromStdString(s[key::LogFont]).toInt(&fontOk);
    setLogFont(fontOk ? font : 9);
    {
        QSignalBlocker b1(end_), b2(bandsBox_);
        end_->setChecked(s[key::ShowLogEnd] == "END");
        bandsBox_->setChecked(s[key::ShowBands] == "1");
    }
    session_.utc.setShowSeconds(s[key::ClockFormat] == "Seconds");
}

void LoggingPanel::setLogFont(int points)
{
    if (points < 6 || points > 20)
        points = 9;
    session_.settings[key::LogFont] = std::to_string(points);
    {
        QSignalBlocker block(fontSize_);
        fontSize_->setCurrentText(QString::number(points));
    }
    QFont f = log_->font();
    f.setPointSize(points + 2); // the list is read at arm's length in a vehicle
    log_->setFont(f);
    QFont l = lastQso_->font();
    l.setPointSize(points + 2);
    lastQso_->setFont(l);
}

void LoggingPanel::setLogEnd(bool on)
{
    session_.settings[key::ShowLogEnd] = on ? "END" : "BEGIN";
    if (on && log_->count() > 0)
        log_->setCurrentRow(log_->count() - 1);
}

void LoggingPanel::setRealTime() { session_.utc.selectRealTime(); }

void LoggingPanel::setAfterContest() { session_.utc.selectAfterContest(session_.lastLogLine()); }

void LoggingPanel::paintBand(const QString& name)
{
    if (band_->currentText() != name)
        band_->setCurrentText(name);
}

void LoggingPanel::blinkLastQso()
{
    if (session_.logLoaded || contestWindow_) {
        lastQso_->setVisible(true);
        return;
    }
    lastQso_->setVisible(!lastQso_->isVisible());
    blink_.start(lastQso_->isVisible() ? 1500 : 100);
}

void LoggingPanel::openContestWindow()
{
    session_.contestTitle.clear();
    popup_->hide();
    gridsActivated_->setText(QStringLiteral("Grids = 1"));
    blink_.stop();
    lastQso_->setVisible(true);
    if (contestWindow_) {
        contestWindow_->raise();
        contestWindow_->activateWindow();
        return;
    }
    const int year = session_.clock().localNow().year;
    contestWindow_ = new frmContest(session_.dialogs(), year, this);
    connect(contestWindow_, &QObject::destroyed, this, [this] { contestWindow_ = nullptr; });
    // Opening the chooser starts afresh: no log, no score.
    session_.logLoaded = true;
    score_->clear();
    newFile_->setEnabled(false);
    newFile_->setText(QStringLiteral("Enter new file"));
    contestWindow_->onContinue = [this](const std::string& title) { setUpContest(title); };
    contestWindow_->show();
    contestWindow_->activateWindow();
}

void LoggingPanel::setUpContest(const std::string& title)
{
    session_.contestTitle = title;
    session_.dupeCount = 0;
    session_.gridsActivated = 1;
    contestLabel_->setText(fromCodePage(title));
    newFile_->setEnabled(true);

    setRealTime();
    platform::setBackground(showLog_, Qt::red);
    log_->show();
    log_->clear();
    contestCaption_->setText(QStringLiteral("Contest"));
    mode_->setCurrentText(QStringLiteral("PH"));

    const int year = session_.clock().localNow().year;
    const ContestSetup setup = contestSetup(title, year);
    session_.bands.setContestCode(setup.code);
    {
        QSignalBlocker block(band_);
        band_->clear();
        for (const auto& name : setup.bandList)
            band_->addItem(fromCodePage(name));
    }
    band_->setCurrentIndex(-1);
    session_.bands.setBandField(setup.band);
    if (setup.askSprint) {
        sprintWindow_ = new frmTypes(this);
        connect(sprintWindow_, &QObject::destroyed, this, [this] { sprintWindow_ = nullptr; });
        sprintWindow_->onOk = [this](const std::string& kind) { sprintChosen(kind); };
        sprintWindow_->show();
        sprintWindow_->activateWindow();
    }
    Q_EMIT contestSetUp();
}

void LoggingPanel::sprintChosen(const std::string& kind)
{
    const int year = session_.clock().localNow().year;
    const SprintChoice choice = sprintChoice(session_.bands.contestCode(), year, kind);
    session_.contestTitle = choice.title;
    contestLabel_->setText(fromCodePage(choice.title));
    session_.bands.setBandField(choice.band);
}

void LoggingPanel::acceptCallField()
{
    std::string text = formats::toUpperAscii(formats::trimBlanks(toCodePage(call_->text())));
    session_.bands.CheckForBand(text);
    call_->setText(fromCodePage(text));
    session_.bands.clearBandChanged();
    if (!call_->text().isEmpty())
        grid_->setFocus(Qt::OtherFocusReason);
}

bool LoggingPanel::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* captionFor = watched == time_     ? timeCaption_
                         : watched == call_   ? callCaption_
                         : watched == report_ ? reportCaption_
                         : watched == grid_   ? gridCaption_
                                              : nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (captionFor)
            platform::setTextColour(captionFor, platform::CaptionFocused);
        break;
    case QEvent::FocusOut:
        if (captionFor)
            platform::setTextColour(captionFor, platform::CaptionNormal);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool accept = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (watched == popup_ && key->key() == Qt::Key_Escape) {
            popup_->hide();
            return true;
        }
        if (watched == call_ && accept) {
            acceptCallField();
            return true;
        }
        if (watched == time_ && accept) {
            if (key->key() == Qt::Key_Space && time_->text().size() != 4)
                return false;
            time_->setText(time_->text().trimmed());
            call_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if ((watched == report_ || watched == grid_) && accept) {
            auto* field = static_cast<QLineEdit*>(watched);
            field->setText(field->text().trimmed().toUpper());
            if (watched == report_)
                grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zentrel::core
