/*
 * Builds the main logging window and ties its widgets to the session, which holds the log, the
 * bands, the clock and the options. Typed text goes from the fields to the entry line, which
 * answers with signals that paint fields, move the focus, show warnings or enable saving. The
 * session's own signals repaint contest, bands, totals and log. The constructor must build the
 * widgets before it connects them. An event filter turns keys in the fields into entry line calls,
 * and qsoRowsShown_ with appendedQso_ decides whether a saved QSO becomes one more row or the list
 * is painted anew.
 */
#include "logger/core/logging_panel.h"

#include "formats/grid_text.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/contest_window.h"
#include "logger/core/core_session.h"
#include "logger/core/logger_files.h"
#include "logger/grid/six_digit_file.h"
#include "platform/outside_text.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

#include <algorithm>
#include <utility>

namespace zentrel::core {

using platform::fromCodePage;
using platform::toCodePage;

namespace {

// markShownLabel puts labels back to these two colours, so a label it handles must get the same
// colour in buildWindow or it would change at the first reset.
const QColor PaleGreen(0x80, 0xFF, 0x80);
const QColor Yellow(0xFF, 0xFF, 0x80);
// The entry fields' text; what the operator reads while driving is no smaller.
constexpr int EntryTextPoints = 16;

QLabel* caption(QWidget* parent, const char* text, const char* name = nullptr)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setFont(platform::scaledFont(parent, 11, true));
    return l;
}

// A maxLength of 0 leaves the line edit's own limit in place. The minimum width is `chars` times
// the width of a "W", measured after the font is set because it depends on the font's size.
QLineEdit* entryField(QWidget* parent, const char* name, int maxLength, int chars)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        f->setMaxLength(maxLength);
    f->setFont(platform::scaledFont(parent, EntryTextPoints, true));
    f->setMinimumWidth(f->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars);
    return f;
}

} // namespace

LoggingPanel::LoggingPanel(CoreSession& session, EntryLine& entry, QWidget* parent)
    : QWidget(parent), session_(session), entry_(entry)
{
    setObjectName(QStringLiteral("LoggingPanel"));
    buildWindow();
    connectEntryLine();

    auto& bands = session_.bands();
    connect(&bands, &BandState::bandFieldSet, this, &LoggingPanel::paintBand);
    connect(&bands, &BandState::gridsLabelChanged, gridsWorked_, &QLabel::setText);
    connect(&bands, &BandState::bandSelected, this, &LoggingPanel::paintTotals);
    // Each change of the band text arrives here, whether typed, picked or painted by paintBand, so
    // the two band labels cannot differ from the field. BandState is told at every step, even
    // while a name is half typed.
    connect(band_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bigBand_->setText(text);
        totalsBand_->setText(text);
        session_.bands().bandFieldChanged(toCodePage(text));
    });
    // A band typed into the field is checked once the operator is done with
    // it, not at every key.
    connect(band_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // A single blank has a check of its own, and when that agrees the cursor moves on to the
        // call. Any other text must pass checkBandName, else the focus comes back to the band
        // field.
        const std::string text = toCodePage(band_->currentText());
        if (text == " ") {
            if (checkBlankBand(text, session_.dialogs()))
                call_->setFocus();
        } else if (!checkBandName(text, session_.dialogs())) {
            band_->setFocus();
        }
    });
    // `activated` is sent only for a choice the operator makes, also when the same band is picked
    // again; setting the text from code does not send it. That is how BandState can tell a pick
    // from a painted band.
    connect(band_, &QComboBox::activated, this, [this](int index) {
        session_.bands().bandFieldClicked(toCodePage(band_->itemText(index)));
    });

    auto& utc = session_.utc();
    // The clock already shows what the settings asked for when they were read.
    clock_->setText(QString::fromStdString(utc.clockText()));
    connect(&utc, &UtcClock::clockTextChanged, clock_, &QLabel::setText);
    // The radio buttons show the clock's mode and do not decide it: a click asks the clock for a
    // mode, and the clock's signal then paints both buttons.
    connect(&utc, &UtcClock::modeChanged, this, [this](bool realTime) {
        QSignalBlocker a(realTime_), b(afterContest_);
        realTime_->setChecked(realTime);
        afterContest_->setChecked(!realTime);
        platform::setTextColour(realTime_, realTime ? platform::CaptionFocused : platform::CaptionNormal);
        platform::setTextColour(afterContest_, realTime ? platform::CaptionNormal : platform::CaptionFocused);
        // In real time the clock fills the time; Tab passes it by.
        time_->setFocusPolicy(realTime ? Qt::ClickFocus : Qt::StrongFocus);
    });
    // `clicked` is not sent by setChecked, so painting the buttons from modeChanged does not
    // select the mode a second time.
    connect(realTime_, &QRadioButton::clicked, this, &LoggingPanel::setRealTime);
    connect(afterContest_, &QRadioButton::clicked, this, &LoggingPanel::setAfterContest);

    connect(end_, &QCheckBox::toggled, this, &LoggingPanel::setLogEnd);
    connect(bandsBox_, &QCheckBox::toggled, this, [this](bool on) {
        session_.options().setShowBands(on);
        needBands_->setVisible(on);
    });
    // The list is painted again after a change of size because its entries are built for the font
    // size, not just drawn in it.
    connect(fontSize_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        setLogFont(t.toInt());
        paintLogList(true);
    });

    // "Last QSO" blinks until a contest is chosen or a log is loaded.
    blink_.setSingleShot(true);
    connect(&blink_, &QTimer::timeout, this, &LoggingPanel::blinkLastQso);
    blink_.start(1500);
}

// Makes the widgets and lays them out in rows from top to bottom. They are children of the panel,
// so Qt deletes them with it. Some object names are used in code: markShownLabel finds
// "GridsWorked" and "ShowLog" by them, so renaming one there means renaming it here.
void LoggingPanel::buildWindow()
{
    setFont(platform::scaledFont(this, 11));

    contestLabel_ = new platform::ClickableLabel(QLatin1String(ContestPrompt), this);
    contestLabel_->setObjectName(QStringLiteral("lblContestTitle"));
    contestLabel_->setFont(platform::scaledFont(this, 14, true));
    platform::setBackground(contestLabel_, PaleGreen);
    contestLabel_->setMargin(4);
    platform::holdWidthAgainstText(contestLabel_, 12);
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
    platform::holdWidthAgainstText(myCall_, 8);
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
    band_->setFont(platform::scaledFont(this, EntryTextPoints, true));
    {
        QSignalBlocker block(band_);
        for (const auto& name : setupBandList("0"))
            band_->addItem(fromCodePage(name));
        band_->setCurrentText(QStringLiteral("144"));
    }
    band_->setMinimumContentsLength(6);
    // The labels right of the clock keep the room of their widest text, so
    // the clock stays where the eye expects it when the band is 10368 or
    // the grid count grows.
    {
        int widest = 0;
        for (int i = 0; i < band_->count(); ++i)
            widest = std::max(widest, bigBand_->fontMetrics().horizontalAdvance(band_->itemText(i)));
        bigBand_->setMinimumWidth(widest + 10); // a label's text is drawn a little wider than its advance
        // The widths are measured with the fonts set above, so a change of font must come before
        // this block. Of the 12 pixels added for the grid count, 6 are its margin of 3 on either
        // side.
        gridsActivated_->setMinimumWidth(gridsActivated_->fontMetrics().horizontalAdvance(QStringLiteral("Grids = 999")) + 8);
        gridsWorked_->setMinimumWidth(gridsWorked_->fontMetrics().horizontalAdvance(QStringLiteral("10368 Grids")) + 12);
    }
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("Mode"));
    mode_->setEditable(true);
    mode_->addItems({QStringLiteral("CW"), QStringLiteral("PH")});
    mode_->setCurrentText(QStringLiteral("PH"));
    mode_->setFont(platform::scaledFont(this, EntryTextPoints, true));
    mode_->setMinimumContentsLength(3);
    // The date takes 8 characters, three pairs with two separators, and the time 4. Call, report
    // and grid get no limit of their own.
    date_ = entryField(this, "QDate", 8, 6);
    time_ = entryField(this, "Time", 4, 4);
    call_ = entryField(this, "CallSign", 0, 9);
    report_ = entryField(this, "RXSer", 0, 4);
    grid_ = entryField(this, "Exchange", 0, 5);
    grid_->setToolTip(QStringLiteral("  Enter a 6-digit to have calculations made "));
    ownGrid_ = new platform::ClickableLabel(this);
    ownGrid_->setObjectName(QStringLiteral("TXExch"));
    ownGrid_->setFont(platform::scaledFont(this, EntryTextPoints, true));
    ownGrid_->setToolTip(QStringLiteral("Click to change the current grid"));
    platform::setTextColour(ownGrid_, QColor(0, 100, 0));
    ownGrid_->onClick = [this] { session_.askOwnGrid(); };
    connect(&session_, &CoreSession::ownGridChanged, ownGrid_, &QLabel::setText);
    connect(&session_, &CoreSession::contestChanged, this, &LoggingPanel::paintContest);
    connect(&session_, &CoreSession::bandListChanged, this, &LoggingPanel::paintBandList);
    connect(&session_, &CoreSession::sprintChoiceWanted, this, &LoggingPanel::openSprintWindow);
    connect(&session_, &CoreSession::logCreated, this, &LoggingPanel::paintCreatedLog);
    connect(&session_, &CoreSession::logFileLoaded, this, &LoggingPanel::paintLoadedLog);

    auto* entry = new QGridLayout;
    entry->setHorizontalSpacing(10);
    bandCaption_ = caption(this, "Band", "lblBandCaption");
    modeCaption_ = caption(this, "Mode", "lblMode");
    auto* dateCaption = caption(this, "QSO UTC Date");
    timeCaption_ = caption(this, "Time", "lblTime");
    callCaption_ = caption(this, "Call", "lblCall");
    reportCaption_ = caption(this, "Report", "lblReport");
    gridCaption_ = new platform::ClickableLabel(QStringLiteral("Grid"), this);
    gridCaption_->setObjectName(QStringLiteral("lblGrid"));
    gridCaption_->setFont(platform::scaledFont(this, 11, true));
    gridCaption_->setToolTip(QStringLiteral("Double-click to keep this station's 6-character grid in sixdigit.dat"));
    gridCaption_->onDoubleClick = [this] { saveSixDigitGrid(); };
    auto* ownCaption = caption(this, "Current Grid");
    // The two arrays belong together by position: captions[i] stands above fields[i] in column i.
    // A new field needs an entry in both, the loop's count of 8 raised, and a look at the stretch
    // below, where column 4 is the call.
    QWidget* captions[] = {bandCaption_, modeCaption_, dateCaption, timeCaption_, callCaption_, reportCaption_,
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
    save_->setObjectName(QStringLiteral("saveButton"));
    save_->setEnabled(false);
    newFile_ = new platform::ClickableLabel(QStringLiteral("Enter new file"), this);
    newFile_->setObjectName(QStringLiteral("newFileLabel"));
    // Stays off until there is a contest to make a log for: setUpContest or paintLogFileName
    // switches it on, and opening the contest chooser switches it off again.
    newFile_->setEnabled(false);
    newFile_->setCursor(Qt::PointingHandCursor);
    platform::setBackground(newFile_, Yellow);
    newFile_->setMargin(3);
    newFile_->onClick = [this] { newLogFile(); };
    rate_ = caption(this, "", "lblRate");
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("exitButton"));
    connect(exit_, &QPushButton::clicked, this, &LoggingPanel::exitRequested);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(realTime_);
    modeRow->addWidget(afterContest_);
    modeRow->addSpacing(20);
    modeRow->addWidget(save_);
    modeRow->addSpacing(20);
    modeRow->addWidget(newFile_);
    modeRow->addStretch();
    modeRow->addWidget(rate_);
    modeRow->addSpacing(20);
    modeRow->addWidget(exit_);

    lastQso_ = new platform::ClickableLabel(QLatin1String(StartPrompt), this);
    lastQso_->setObjectName(QStringLiteral("lastQsoLabel"));
    platform::setBackground(lastQso_, Yellow);
    lastQso_->setMargin(4);
    lastQso_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    platform::holdWidthAgainstText(lastQso_, 0);
    QSizePolicy keepPlace = lastQso_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // blinking must not move the log list
    lastQso_->setSizePolicy(keepPlace);
    lastQso_->onClick = [this] { paintLogList(true); };

    showLog_ = new platform::ClickableLabel(QStringLiteral("Show Log"), this);
    showLog_->setObjectName(QStringLiteral("ShowLog"));
    platform::setBackground(showLog_, PaleGreen);
    showLog_->setMargin(3);
    showLog_->onClick = [this] { showLog(); };
    end_ = new QCheckBox(QStringLiteral("End"), this);
    end_->setObjectName(QStringLiteral("chkEnd"));
    fontSize_ = new QComboBox(this);
    fontSize_->setObjectName(QStringLiteral("FontSize"));
    fontSize_->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")});
    fontSize_->setCurrentText(QStringLiteral("10"));
    bandsBox_ = new QCheckBox(QStringLiteral("Bands"), this);
    bandsBox_->setObjectName(QStringLiteral("chkBands"));
    totalsBand_ = caption(this, "144", "lblTotalsBand");
    bandQsos_ = caption(this, "0", "lblBandQsos");
    bandMults_ = caption(this, "0", "lblBandMults");
    qsoTotal_ = caption(this, "0", "lblQsoTotal");
    totalMults_ = caption(this, "", "TMults");
    score_ = caption(this, "", "Score");

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(showLog_);
    listRow->addWidget(end_);
    listRow->addWidget(new QLabel(QStringLiteral("Font Size"), this));
    listRow->addWidget(fontSize_);
    listRow->addWidget(bandsBox_);
    listRow->addStretch();
    listRow->addWidget(totalsBand_);
    listRow->addWidget(caption(this, "QSOs"));
    listRow->addWidget(bandQsos_);
    listRow->addWidget(caption(this, "Mults"));
    listRow->addWidget(bandMults_);
    listRow->addSpacing(16);
    listRow->addWidget(caption(this, "Totals:"));
    listRow->addWidget(qsoTotal_);
    listRow->addSpacing(8);
    listRow->addWidget(caption(this, "Mults"));
    listRow->addWidget(totalMults_);
    listRow->addSpacing(12);
    listRow->addWidget(caption(this, "Score"));
    listRow->addWidget(score_);

    log_ = new QListWidget(this);
    log_->setObjectName(QStringLiteral("Log"));
    // The style hint lets Qt choose another typewriter font where Courier New is not installed.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    log_->setFont(courier);
    log_->setFocusPolicy(Qt::ClickFocus);
    // Every row is one line of one font: the list need not measure each
    // of 2,500 rows to place the newest.
    log_->setUniformItemSizes(true);
    log_->addItem(QString());
    log_->addItem(QLatin1String(KeysPrompt));
    connect(log_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const std::string call = session_.log().callOfEntry(log_->row(item));
        if (call.empty())
            return;
        // Setting the text first hands the call to the entry line through textChanged, so that
        // callKey, the same step as Enter in the call field, works on the call just chosen. Rows
        // that give no call were left out above.
        call_->setText(fromCodePage(call));
        entry_.callKey();
    });
    worked_ = new QListWidget(this);
    worked_->setObjectName(QStringLiteral("Worked"));
    worked_->setFont(courier);
    worked_->setFocusPolicy(Qt::NoFocus);
    worked_->hide();
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("logFileList"));
    files_->setMaximumWidth(170);
    files_->setToolTip(QStringLiteral("Log files of the logging folder: click one to load it"));
    connect(files_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { loadLogFile(toCodePage(item->text())); });
    connect(files_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { loadLogFile(toCodePage(item->text())); });
    needBands_ = new QListWidget(this);
    needBands_->setObjectName(QStringLiteral("NeedBands"));
    needBands_->addItem(QStringLiteral("NeedBands"));
    needBands_->setMaximumWidth(110);
    needBands_->setFocusPolicy(Qt::NoFocus);
    auto* side = new QVBoxLayout;
    // Alt+S reaches the list from the keyboard; the arrows pick a file and
    // Enter loads it.
    QLabel* filesCaption = caption(this, "Log file&s", "lblLogFiles");
    filesCaption->setBuddy(files_);
    side->addWidget(filesCaption);
    side->addWidget(files_, 1);
    // The earlier contacts open under the log, not beside it: the log keeps
    // its width, and with it the grid column, on a 1280-pixel screen.
    auto* logColumn = new QVBoxLayout;
    logColumn->addWidget(log_, 1);
    logColumn->addWidget(worked_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(logColumn, 1);
    lists->addLayout(side);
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

    // Empty for now: it only keeps a place between the entry row and the mode row for the lines
    // that addUnderEntryLine puts there.
    underEntry_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(big);
    layout->addLayout(entry);
    layout->addLayout(underEntry_);
    layout->addLayout(modeRow);
    layout->addWidget(lastQso_);
    layout->addLayout(listRow);
    layout->addLayout(lists, 1);

    // The pop-up list is drawn over the upper part of the window.
    popup_ = new QListWidget(this);
    popup_->setObjectName(QStringLiteral("popupList"));
    platform::setTextColour(popup_, Qt::red);
    popup_->setFont(courier);
    popup_->hide();
    connect(popup_, &QListWidget::itemClicked, popup_, &QWidget::hide);

    // setTabOrder takes neighbours in pairs, so eight widgets need seven calls, from band and mode
    // up to grid and save. The own grid is a clickable label and has no place in the chain.
    QWidget* order[] = {band_, mode_, date_, time_, call_, report_, grid_, save_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The casts give the braced list one element type, without which the loop does not compile.
    // Popup and date are watched only for Escape, which clears the entry from each of these
    // widgets; eventFilter has no other key for those two.
    for (QWidget* w : {static_cast<QWidget*>(time_), static_cast<QWidget*>(call_), static_cast<QWidget*>(report_),
                       static_cast<QWidget*>(grid_), static_cast<QWidget*>(popup_), static_cast<QWidget*>(date_),
                       static_cast<QWidget*>(save_), static_cast<QWidget*>(band_), static_cast<QWidget*>(mode_)})
        w->installEventFilter(this);
    refreshFileList();
}

void LoggingPanel::connectEntryLine()
{
    connect(mode_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        entry_.setField(EntryField::Mode, toCodePage(t));
    });
    connect(mode_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // An emptied mode returns to phone.
        if (mode_->currentText().trimmed().isEmpty())
            mode_->setCurrentText(QStringLiteral("PH"));
    });
    connect(date_, &QLineEdit::textChanged, this, [this](const QString& t) {
        entry_.setField(EntryField::Date, toCodePage(t));
        // At eight characters the third and sixth are replaced by slashes: "25-03-14" becomes
        // "25/03/14". Setting the text comes back to this slot, where the text now equals its
        // formatted form, so it ends after one more round, with the slashed date in the entry
        // line.
        if (t.size() == 8) {
            const QString formatted = t.left(2) + QLatin1Char('/') + t.mid(3, 2) + QLatin1Char('/') + t.right(2);
            if (formatted != t)
                date_->setText(formatted);
        }
    });
    connect(time_, &QLineEdit::textChanged, this, [this](const QString& t) { entry_.setField(EntryField::Time, toCodePage(t)); });
    connect(call_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A pasted text keeps only what a call can hold; setting it again
        // comes back here with the kept text.
        if (const QString kept = callFieldText(t); kept != t) {
            call_->setText(kept);
            return;
        }
        entry_.setField(EntryField::Call, toCodePage(t));
    });
    connect(report_, &QLineEdit::textChanged, this, [this](const QString& t) { entry_.setField(EntryField::Report, toCodePage(t)); });
    connect(grid_, &QLineEdit::textChanged, this, [this](const QString& t) { entry_.setField(EntryField::Grid, toCodePage(t)); });
    // The mode box got its "PH" in buildWindow, before the slot above was connected, so the entry
    // line has to be told once by hand.
    entry_.setField(EntryField::Mode, "PH");

    connect(&entry_, &EntryLine::fieldPainted, this, [this](EntryField field, const QString& text) {
        if (field == EntryField::Mode) {
            mode_->setCurrentText(text);
            return;
        }
        // Band and save button are no line edits, fail the cast and are left alone. Text that is
        // already there is not set again, because setText would move the cursor to the end.
        if (auto* edit = qobject_cast<QLineEdit*>(widgetFor(field)); edit && edit->text() != text)
            edit->setText(text);
    });
    connect(&entry_, &EntryLine::focusRequested, this, [this](EntryField field) {
        QWidget* w = widgetFor(field);
        if (!w)
            return;
        w->setFocus(Qt::OtherFocusReason);
        // A suggested grid is replaced by typing, or taken with Enter.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
    });
    connect(&entry_, &EntryLine::saveEnabled, save_, &QPushButton::setEnabled);
    connect(&session_, &CoreSession::totalsChanged, this, &LoggingPanel::paintTotals);
    // The totals have been painted on totalsChanged already.
    // A saved QSO is one row more at the end; anything else paints the
    // list anew.
    connect(&session_, &CoreSession::qsoAppended, this, [this](int qsoNumber) { appendedQso_ = qsoNumber; });
    connect(&session_, &CoreSession::logChanged, this, [this] {
        resetCaptionColours();
        // exchange takes the number and leaves 0, so the next logChanged without a new QSO paints
        // the whole list. With 41 QSO rows shown, QSO 42 is added as one row; any other number, a
        // hidden list, or a list in the "Show Log" form, where qsoRowsShown_ is -1, is painted
        // anew. This relies on qsoAppended arriving before logChanged.
        const int appended = std::exchange(appendedQso_, 0);
        if (appended > 0 && appended == qsoRowsShown_ + 1 && !log_->isHidden())
            appendLogRow(appended);
        else
            paintLogList(true);
        Q_EMIT logChanged();
    });
    connect(&entry_, &EntryLine::fieldsMissing, this,
            [this](const QString& message, const std::vector<EntryField>& empty) {
                showLastQso(message, true);
                for (EntryField f : empty) {
                    if (QLabel* c = captionFor(widgetFor(f)))
                        platform::setTextColour(c, platform::CaptionFocused);
                    if (QWidget* w = widgetFor(f))
                        w->setFocus(Qt::OtherFocusReason);
                }
            });
    connect(&entry_, &EntryLine::earlierContactsShown, this, [this](const QStringList& lines) {
        worked_->clear();
        worked_->addItems(lines);
        // As tall as its lines, up to a third of the log's room.
        const int row = worked_->sizeHintForRow(0) > 0 ? worked_->sizeHintForRow(0) : 16;
        // Both heights count because the two lists share one column. With rows of 16 pixels and
        // 360 pixels in all, the limit is 120: three lines and a frame of 1 take 48 + 2 + 4 = 54,
        // while ten lines would need 166, are held to 120 and scroll. Three rows are allowed even
        // when the log is very low.
        const int room = std::max(3 * row, (log_->height() + worked_->height()) / 3);
        worked_->setFixedHeight(std::min(room, row * static_cast<int>(lines.size()) + 2 * worked_->frameWidth() + 4));
        worked_->setVisible(!lines.isEmpty());
    });
    connect(&entry_, &EntryLine::dupeLineSelected, this, [this](int row) {
        // Painting comes before selecting: it empties the list and, with "End" ticked, moves to
        // the last row, which would undo the selection.
        paintLogList(true);
        if (row >= 0 && row < log_->count()) {
            log_->setCurrentRow(row);
            log_->scrollToItem(log_->item(row), QAbstractItemView::PositionAtCenter);
        }
    });
    connect(&entry_, &EntryLine::notesShown, contestLabel_, &QLabel::setText);
    connect(&entry_, &EntryLine::neededBandsShown, this, [this](const QString& call, const QStringList& bands) {
        // The first line says whose bands they are; without a call the list
        // is back to its caption alone.
        needBands_->clear();
        auto* whose = new QListWidgetItem(call.isEmpty() ? QStringLiteral("NeedBands") : call + QLatin1Char(':'));
        whose->setFlags(Qt::NoItemFlags);
        needBands_->addItem(whose);
        needBands_->addItems(bands);
        if (!call.isEmpty() && bandsBox_->isChecked())
            needBands_->show();
    });
    connect(&entry_, &EntryLine::warningShown, this, [this](const QString& text) {
        // An empty text withdraws the warning. The flag keeps that from wiping a line no warning
        // was put on. The label is cleared before the last QSO is painted, since paintLastQsoLine
        // writes nothing when the log has no QSO to show.
        if (!text.isEmpty()) {
            showLastQso(text, true);
            warningOnLastQso_ = true;
        } else if (warningOnLastQso_) {
            warningOnLastQso_ = false;
            lastQso_->clear();
            paintLastQsoLine();
        }
    });
    connect(&entry_, &EntryLine::goodCallsSwitchedOff, this, [this] {
        // With its signals blocked the box loses its tick without running the toggled slot, so the
        // stored "Bands" option is not written from here. For the same reason the list has to be
        // hidden by hand.
        QSignalBlocker block(bandsBox_);
        bandsBox_->setChecked(false);
        needBands_->hide();
    });
    connect(needBands_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (needBands_->row(item) == 0)
            return; // whose bands they are, no band
        if (const auto band = neededBandChosen(toCodePage(item->text()), session_.dialogs()))
            session_.bands().setBandField(*band);
    });
    connect(&entry_, &EntryLine::showLogRequested, this, &LoggingPanel::showLog);
    connect(save_, &QPushButton::clicked, &entry_, &EntryLine::saveEntry);
}

// Gives nullptr for a value outside the list, so callers test the result before using it.
QWidget* LoggingPanel::widgetFor(EntryField field) const
{
    switch (field) {
    case EntryField::Band: return band_;
    case EntryField::Mode: return mode_;
    case EntryField::Date: return date_;
    case EntryField::Time: return time_;
    case EntryField::Call: return call_;
    case EntryField::Report: return report_;
    case EntryField::Grid: return grid_;
    case EntryField::Save: return save_;
    }
    return nullptr;
}

// Takes a QObject so that eventFilter can pass the watched object as it comes. Date, save button,
// popup and a null pointer have no caption here and give nullptr, which callers must expect.
QLabel* LoggingPanel::captionFor(const QObject* field) const
{
    return field == time_     ? timeCaption_
           : field == call_   ? callCaption_
           : field == report_ ? reportCaption_
           : field == grid_   ? gridCaption_
           : field == band_   ? bandCaption_
           : field == mode_   ? modeCaption_
                              : nullptr;
}

void LoggingPanel::saveSixDigitGrid()
{
    // The caption says what happened for two seconds, then is "Grid" again.
    const auto result = grid::saveSixDigitGrid(session_.loggingFolder(), toCodePage(call_->text().trimmed()),
                                              toCodePage(grid_->text().trimmed()));
    grid::GridCaption caption;
    // Some results have nothing to say; the caption then stays "Grid" and no timer is started.
    if (!caption.showSaveResult(result))
        return;
    gridCaption_->setText(fromCodePage(caption.text()));
    // The label is the timer's context object: if the window is closed within the two seconds, Qt
    // drops the call instead of running it on deleted widgets.
    QTimer::singleShot(2000, gridCaption_, [this] {
        gridCaption_->setText(QStringLiteral("Grid"));
        if (grid_->hasFocus())
            platform::setTextColour(gridCaption_, platform::CaptionFocused);
    });
}

// The layout makes the panel a child of this window, and panels stand in the order they were
// added.
void LoggingPanel::addUnderEntryLine(QWidget* panel) { underEntry_->addWidget(panel); }

void LoggingPanel::applySettings()
{
    const LoggerOptions& options = session_.options();
    myCall_->setText(platform::fromCodePageShown(session_.station().call));
    session_.setOwnGrid(formats::normaliseGrid(session_.station().grid), false);
    setLogFont(options.logFont());
    {
        // Blocked so that showing the stored options does not run the slots that write them. The
        // "Bands" slot would also show or hide the needed bands, so that is done separately below.
        QSignalBlocker b1(end_), b2(bandsBox_);
        end_->setChecked(options.showLogEnd());
        bandsBox_->setChecked(options.showBands());
    }
    needBands_->setVisible(bandsBox_->isChecked());
}

int LoggingPanel::logFont() const { return session_.options().logFont(); }

// Stores the size and reads it back, so that the size in use is the one the options accept, not
// the one asked for. The widgets get that size plus 7: 8 is drawn at 15 points, 9 at 16 and 11 at
// 18. The log's entries are still built with the unscaled size from logFont. The box is set with
// its signals blocked, as its own slot calls this method.
void LoggingPanel::setLogFont(int requested)
{
    session_.options().setLogFont(requested);
    const int points = session_.options().logFont();
    {
        QSignalBlocker block(fontSize_);
        fontSize_->setCurrentText(QString::number(points));
    }
    // Read at arm's length in a moving vehicle: at the usual choice (9) the
    // log, the "Last QSO" line and the totals are as large as the entry text,
    // and the choice scales them all.
    const int readable = points + (EntryTextPoints - 9);
    QFont f = log_->font();
    f.setPointSize(readable);
    log_->setFont(f);
    QFont l = lastQso_->font();
    l.setPointSize(readable);
    lastQso_->setFont(l);
    for (QLabel* figure : {totalsBand_, bandQsos_, bandMults_, qsoTotal_, totalMults_, score_})
        figure->setFont(platform::scaledFont(this, readable, true));
}

// Ticking goes to the newest row at once; taking the tick away leaves the selection where it is.
// Later paintings read the box itself.
void LoggingPanel::setLogEnd(bool on)
{
    session_.options().setShowLogEnd(on);
    if (on && log_->count() > 0)
        log_->setCurrentRow(log_->count() - 1);
}

// Shows the lines over the log until a click on the list or Escape hides it. The height is that of
// the lines plus one row, held within the room below the call field but never under three rows.
// With rows of 20 pixels, ten lines take 11 * 20 + 8 = 228; forty would need 828 and get the 494
// that a window 700 high leaves below a top of 200.
void LoggingPanel::showPopup(const QStringList& lines, const QColor& colour)
{
    popup_->clear();
    popup_->addItems(lines);
    platform::setTextColour(popup_, colour);
    const int rowHeight = popup_->sizeHintForRow(0) > 0 ? popup_->sizeHintForRow(0) : 20;
    // Under the entry line, over the log: the call field stays in sight
    // and the keys typed there are seen.
    const int top = call_->mapTo(this, QPoint(0, call_->height())).y() + 6;
    const int height = std::max(rowHeight * 3, std::min(rowHeight * (static_cast<int>(lines.size()) + 1) + 8,
                                                         this->height() - top - 6));
    // The popup belongs to no layout, so it is placed by hand and must be raised above its
    // neighbours. A sixth of the width stays free on each side: in 1200 pixels it starts at 200
    // and is 800 wide.
    popup_->setGeometry(width() / 6, top, width() * 2 / 3, height);
    popup_->show();
    popup_->raise();
    // Through textChanged this empties the call in the entry line too, so a caller that still
    // needs the call must take it before the popup is shown.
    call_->clear();
    call_->setFocus();
}

// The list comes back with the next painting: logChanged does not add a row to a hidden list but
// paints it whole, and paintLogList shows it.
void LoggingPanel::hideLogList() { log_->hide(); }

void LoggingPanel::focusCall()
{
    activateWindow();
    call_->setFocus();
}

// Moves the focus within the window only, where focusCall also brings the window to the front.
void LoggingPanel::returnFocusToCall() { call_->setFocus(Qt::OtherFocusReason); }

void LoggingPanel::setRealTime() { session_.utc().selectRealTime(); }

// Outside real time the operator types the time, so the cursor goes straight to that field once
// the clock has changed its mode.
void LoggingPanel::setAfterContest()
{
    session_.utc().selectAfterContest(session_.lastLogLine());
    time_->setFocus();
}

// Setting the text reports the band back to BandState through currentTextChanged. The comparison
// ends that round and leaves a band just typed alone, cursor included.
void LoggingPanel::paintBand(const QString& name)
{
    if (band_->currentText() != name)
        band_->setCurrentText(name);
}

// Paints the figures from the session's totals and captions. When the current band is outside 1 to
// BandSlots - 1 the two band figures keep their last values, which also keeps the index within the
// arrays.
void LoggingPanel::paintTotals()
{
    const Totals& t = session_.totals();
    const int band = session_.bands().currentBand();
    if (band >= 1 && band < BandSlots) {
        bandQsos_->setText(QString::number(t.bandQsoCount[static_cast<std::size_t>(band)]));
        bandMults_->setText(QString::number(t.bandMultCount[static_cast<std::size_t>(band)]));
    }
    qsoTotal_->setText(QString::number(t.qsoTotal));
    totalMults_->setText(fromCodePage(session_.scoreCaptions().multipliers));
    score_->setText(fromCodePage(session_.scoreCaptions().score));
    // The label never goes below one grid, matching the "Grids = 1" it starts with: a count of 0
    // is shown as 1.
    gridsActivated_->setText(fromCodePage(gridsLabelText(std::max(1, t.gridsActivated))));
    // The rate has three cases: shown, hidden, and anything else, which leaves the text on screen
    // as it is.
    const QsoRate rate = qsoRate(session_.log().lines());
    if (rate.label == QsoRate::Label::Shown)
        rate_->setText(fromCodePage(rate.caption));
    else if (rate.label == QsoRate::Label::Hidden)
        rate_->clear();
}

// The list has two forms, the last-QSO form and the "Show Log" form. Only in the first is the
// number of rows taken as the number of QSOs, so qsoRowsShown_ gets the count there and -1 in the
// other, which makes the next saved QSO paint the list anew instead of adding a row in the wrong
// form.
void LoggingPanel::paintLogList(bool lastQsoForm)
{
    const int font = logFont();
    const auto entries = lastQsoForm ? session_.log().lastQsoEntries(font) : session_.log().showLogEntries(font);
    log_->clear();
    log_->addItems(fromCodePage(entries));
    qsoRowsShown_ = lastQsoForm ? static_cast<int>(entries.size()) : -1;
    log_->show();
    if (end_->isChecked() && log_->count() > 0) {
        log_->setCurrentRow(log_->count() - 1);
        log_->scrollToBottom();
    }
    paintLastQsoLine();
}

void LoggingPanel::appendLogRow(int qsoNumber)
{
    log_->addItem(fromCodePage(lastQsoEntry(qsoNumber, session_.log().line(qsoNumber + 2), logFont())));
    qsoRowsShown_ = qsoNumber;
    if (end_->isChecked()) {
        log_->setCurrentRow(log_->count() - 1);
        log_->scrollToBottom();
    }
    paintLastQsoLine();
}

// When the log gives no label but holds exactly one QSO, the line is made from that QSO. With no
// QSO at all the label is left untouched, so a caller that wants it empty has to clear it first.
void LoggingPanel::paintLastQsoLine()
{
    const int font = logFont();
    if (const auto label = session_.log().lastQsoLabel(font))
        showLastQso(fromCodePage(*label), false);
    else if (session_.log().qsoCount() == 1)
        showLastQso(fromCodePage(lastQsoEntry(1, session_.log().line(3), font)), false);
}

// The reset must come first: it paints the "Show Log" label pale green, and the red that marks it
// as in use would be lost if set before.
void LoggingPanel::showLog()
{
    resetCaptionColours();
    platform::setBackground(showLog_, Qt::red);
    paintLogList(false);
}

// Any text put here ends the blinking. It is cut at OutsideTextCap characters, because it may come
// from a log file. An alarm is red and centred, an ordinary line black and to the left.
void LoggingPanel::showLastQso(const QString& text, bool alarm)
{
    stopBlinking();
    lastQso_->setText(text.left(static_cast<qsizetype>(platform::OutsideTextCap)));
    lastQso_->setAlignment(alarm ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    platform::setTextColour(lastQso_, alarm ? Qt::red : Qt::black);
    lastQso_->setVisible(true);
}

// Besides the captions this takes the red mark off the labels, so a caller that wants one marked
// must do so afterwards.
void LoggingPanel::resetCaptionColours()
{
    for (QLabel* c : {bandCaption_, modeCaption_, timeCaption_, callCaption_, reportCaption_, static_cast<QLabel*>(gridCaption_)})
        platform::setTextColour(c, platform::CaptionNormal);
    markShownLabel(nullptr);
}

// Gives the labels their resting colours before one is painted red, so a mark set earlier does not
// stay beside the new one. They are looked up by name because this panel makes no "GridMap" label
// itself; a name that is not found is passed over.
void LoggingPanel::markShownLabel(QLabel* inUse)
{
    for (const char* name : {"GridMap", "GridsWorked", "ShowLog"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            platform::setBackground(label, PaleGreen);
    platform::setBackground(lastQso_, Yellow);
    if (inUse)
        platform::setBackground(inUse, Qt::red);
}

// QDir matches the pattern without regard to case, so "JUNE.RLG" is listed as well as "june.rlg".
// The list is emptied first, which also drops files that have gone.
void LoggingPanel::refreshFileList()
{
    const QDir folder(QString::fromStdString(session_.loggingFolder().string()));
    const QStringList names = folder.entryList({QStringLiteral("*.rlg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    files_->clear();
    files_->addItems(names);
}

// Each call flips the label and starts the timer for the next flip. Once a log is loaded or the
// contest chooser is there, it returns without a new start, and the blinking is over.
void LoggingPanel::blinkLastQso()
{
    if (session_.logLoaded() || contestWindow_) {
        lastQso_->setVisible(true);
        return;
    }
    lastQso_->setVisible(!lastQso_->isVisible());
    // The line is readable for 1.5 seconds and gone for a tenth; two different times need a
    // single-shot timer that is started again each time.
    blink_.start(lastQso_->isVisible() ? 1500 : 100);
}

// The timer may be caught while the label is hidden, so the label has to be shown again after it
// stops.
void LoggingPanel::stopBlinking()
{
    blink_.stop();
    lastQso_->setVisible(true);
}

void LoggingPanel::openContestWindow()
{
    session_.leaveLogFile();
    popup_->hide();
    gridsActivated_->setText(QStringLiteral("Grids = 1"));
    stopBlinking();
    // A chooser that exists is only brought forward; the session's contest choice is not started a
    // second time behind it.
    if (contestWindow_) {
        contestWindow_->raise();
        contestWindow_->activateWindow();
        return;
    }
    const int year = session_.clock().localNow().year;
    contestWindow_ = new ContestChoiceWindow(session_.dialogs(), year, this);
    // Opening the chooser starts afresh: no log in memory, no score.
    session_.startContestChoice();
    newFile_->setEnabled(false);
    newFile_->setText(QStringLiteral("Enter new file"));
    contestWindow_->onContinue = [this](const std::string& title) { setUpContest(title); };
    contestWindow_->show();
    contestWindow_->activateWindow();
}

ContestChoiceWindow* LoggingPanel::contestWindow() const { return contestWindow_; }

SprintChoiceWindow* LoggingPanel::sprintWindow() const { return sprintWindow_; }

// The window is put back to its starting state before the session sets the contest up, so that
// whatever the session's signals paint during that call is not wiped afterwards. Setting the mode
// also passes "PH" to the entry line. contestSetUp goes out last, when listeners find the session
// ready.
void LoggingPanel::setUpContest(const std::string& title)
{
    newFile_->setEnabled(true);
    platform::setBackground(showLog_, Qt::red);
    log_->show();
    log_->clear();
    qsoRowsShown_ = -1;
    contestCaption_->setText(QStringLiteral("Contest"));
    mode_->setCurrentText(QStringLiteral("PH"));
    session_.setUpContest(title);
    Q_EMIT contestSetUp();
}

// Runs when the session asks which sprint is meant. The answer goes back through chooseSprint, so
// the session and not the window carries on with the contest.
void LoggingPanel::openSprintWindow()
{
    sprintWindow_ = new SprintChoiceWindow(this);
    sprintWindow_->onOk = [this](const std::string& kind) { session_.chooseSprint(kind); };
    sprintWindow_->show();
    sprintWindow_->activateWindow();
}

void LoggingPanel::paintContest()
{
    contestLabel_->setText(platform::fromCodePageShown(session_.contestLabel()));
}

void LoggingPanel::paintBandList()
{
    // The band is painted when it is set, after the list is in place.
    QSignalBlocker block(band_);
    // Without the blocker, emptying and filling the box would send passing band names to BandState
    // as if they had been typed.
    band_->clear();
    for (const auto& name : session_.bandList())
        band_->addItem(fromCodePage(name));
    // Qt makes the first item added to an empty box the current one; -1 leaves the field empty
    // until the band itself is painted.
    band_->setCurrentIndex(-1);
}

// From here the label shows the open log's name in lower case in place of "Enter new file", but a
// click on it still starts a new log.
void LoggingPanel::paintLogFileName()
{
    newFile_->setEnabled(true);
    newFile_->setText(fromCodePage(formats::toLowerAscii(session_.log().logFileName())));
}

// The window is repainted by paintCreatedLog when the session reports a log made. The file list is
// read again here in either case.
void LoggingPanel::newLogFile()
{
    stopBlinking();
    session_.newLog();
    refreshFileList();
}

// The call field gets the focus last, after the listeners of logOpened have run, so the operator
// can type the first call at once.
void LoggingPanel::paintCreatedLog()
{
    stopBlinking();
    refreshFileList();
    paintLogFileName();
    lastQso_->clear();
    log_->clear();
    qsoRowsShown_ = -1;
    Q_EMIT logOpened();
    call_->setFocus();
}

// Starts the load and moves the focus only when it succeeded. The painting itself is done by
// paintLoadedLog, which the session's logFileLoaded signal calls.
void LoggingPanel::loadLogFile(const std::string& name)
{
    showLastQso(QStringLiteral("File loading...."), false);
    if (session_.loadLog(name).outcome == LogBook::LoadResult::Outcome::Loaded)
        call_->setFocus();
}

// A file without data shows the label and list that came with the result, sets the QSO total to 0
// and stops there, without logOpened. Otherwise band and mode are painted from what was loaded, an
// empty mode leaving the box as it is, and then the log and the totals.
void LoggingPanel::paintLoadedLog(const LogBook::LoadResult& result)
{
    paintLogFileName();
    log_->clear();
    qsoRowsShown_ = -1;
    if (result.outcome == LogBook::LoadResult::Outcome::NoData) {
        showLastQso(fromCodePage(result.lastQsoLabel), false);
        log_->addItems(fromCodePage(result.logList));
        qsoTotal_->setText(QStringLiteral("0"));
        return;
    }
    paintBand(fromCodePage(session_.bands().bandField()));
    if (!result.mode.empty())
        mode_->setCurrentText(fromCodePage(result.mode));
    // This shows the "Show Log" form, so the first QSO saved after loading paints the whole list
    // in the last-QSO form; later ones are added as single rows.
    showLog();
    paintTotals();
    Q_EMIT logOpened();
}

// Watches the entry widgets: captions change colour with the focus, and accepting keys go to the
// entry line. Returning true swallows the key, so the Space that accepts a call or a grid is not
// typed into the field as well. What is not handled goes on to the widget.
bool LoggingPanel::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* caption = captionFor(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (caption)
            platform::setTextColour(caption, platform::CaptionFocused);
        // A station note from the good-calls lookup gives way to the title
        // when the next call is started.
        if (watched == call_ && session_.log().lineCount() >= 1 && !session_.contestTitle().empty())
            paintContest();
        break;
    case QEvent::FocusOut:
        if (caption)
            platform::setTextColour(caption, platform::CaptionNormal);
        // While timeLeft answers false the cursor returns to the time. The call is put off to the
        // next turn of the event loop, because the change of focus is still under way here.
        // Switching to another window is let through, else the operator would be pulled back.
        if (watched == time_ && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            !entry_.timeLeft())
            QTimer::singleShot(0, time_, [this] { time_->setFocus(); });
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool accept = enter || key->key() == Qt::Key_Space;
        if (key->key() == Qt::Key_Escape) {
            popup_->hide();
            entry_.clearEntry();
            return true;
        }
        if (watched == call_) {
            if (accept) {
                entry_.callKey();
                return true;
            }
            // Tab too: the call is accepted with Enter or Space only.
            const QString text = key->text();
            // Backspace (0x08), Tab (0x09) and Delete (0x7f) may carry a text too, and arrow keys
            // carry none; leaving them out here lets editing keys through to the field.
            const bool printable = !text.isEmpty() && text[0].unicode() >= 0x20 && text[0] != QChar(0x7f);
            // A key is refused with a beep when callFieldText would change it or when
            // callFieldRefuses rejects it for the delimiter in use. The second test takes a single
            // char, hence the check of the size. Pasted text does not pass here and is filtered in
            // the field's textChanged slot.
            if (printable && (callFieldText(text) != text ||
                              (text.size() == 1 && callFieldRefuses(static_cast<char>(text[0].unicode()),
                                                                    session_.options().delimiterChar())))) {
                session_.dialogs().beep();
                return true;
            }
        }
        // Unlike the other fields, the time leaves it to the entry line whether the key is
        // swallowed, and tells it whether it was Space or Enter.
        if (watched == time_ && accept)
            return entry_.timeKey(key->key() == Qt::Key_Space);
        if (watched == report_ && accept) {
            entry_.reportKey();
            return true;
        }
        if (watched == grid_ && accept) {
            entry_.gridKey();
            return true;
        }
        // The key is swallowed after saving; passed on, Space would also click the button, whose
        // clicked signal saves the entry again.
        if (watched == save_ && accept) {
            entry_.saveEntry();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// A point is 1/72 inch, so at 96 dots per inch 150 points become 200 pixels; a fraction of a pixel
// is dropped.
void LoggingPanel::setFileListHeightPoints(double points)
{
    files_->setFixedHeight(static_cast<int>(points * files_->logicalDpiY() / 72.0));
}

} // namespace zentrel::core
