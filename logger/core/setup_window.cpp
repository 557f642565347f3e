#include "logger/core/setup_window.h"

#include "formats/cabrillo.h"
#include "formats/grid_text.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/station_setup.h"
#include "logger/core/utc_window.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel::core {

using platform::fromCodePage;
using platform::toCodePage;
using namespace formats;

namespace {

const char* const GridHelp =
    "Enter the grid you start the contest from here.\n"
    "Later, as you move, change it in the logging window\n"
    "(click the Current Grid, or type G= and the grid in the call field).\n\n"
    "A 6-character grid (FN20jk) gives more accurate distance and heading\n"
    "figures than a 4-character grid, whose centre is used.";

QComboBox* makeCombo(QWidget* parent, const char* objectName, const QStringList& items, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(editable);
    box->addItems(items);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* makeField(QWidget* parent, const char* objectName, const char* tip = nullptr)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    if (tip)
        field->setToolTip(QLatin1String(tip));
    return field;
}

QString comboText(const QComboBox* box) { return box->currentText(); }

void setComboText(QComboBox* box, const QString& text)
{
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

SetupWindow::SetupWindow(CoreSession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("SetupWindow"));
    setWindowTitle(QStringLiteral("Zentrel Setup Screen"));
    buildWindow();
    session_.loadStation();
    fillFromStation();
    showOffset();

    connect(&localTimer_, &QTimer::timeout, this, &SetupWindow::tickLocalTime);
    localTimer_.start(1000);
    tickLocalTime();

    // The hint blinks (off 2 s, on 1 s) for the first ten seconds.
    opened_.start();
    connect(&hintBlink_, &QTimer::timeout, this, [this] {
        if (opened_.elapsed() >= 10000) {
            hint_->setVisible(true);
            return;
        }
        hint_->setVisible(!hint_->isVisible());
        hintBlink_.start(hint_->isVisible() ? 1000 : 2000);
    });
    hintBlink_.setSingleShot(true);
    hintBlink_.start(1000);
}

SetupWindow::~SetupWindow() = default;

void SetupWindow::buildWindow()
{
    const QFont big = platform::scaledFont(this, 12);
    setFont(big);

    call_ = makeField(this, "CallSign", " Enter call-R or call for non-Rover ");
    name_ = makeField(this, "OpName", " Don`t use quotes in any field ");
    address_ = makeField(this, "Address");
    city_ = makeField(this, "City");
    club_ = makeCombo(this, "Club", {QStringLiteral("Fenmoor VHF Radio Club"), QStringLiteral("Velmont Weak Signal Group"),
                                      QStringLiteral("Ostley ARC"), QStringLiteral("none")},
                      true);
    club_->setToolTip(QStringLiteral(" Leave blank if none "));
    grid_ = makeField(this, "InitialGrid", " Use 6-digits where possible ");
    power_ = makeCombo(this, "PowerCat", {QStringLiteral("LOW"), QStringLiteral("HIGH")}, true);
    section_ = makeField(this, "Section");
    backup_ = makeCombo(this, "BackupPath",
                        {QStringLiteral("OFF"), QStringLiteral("A:\\"), QStringLiteral("B:\\"), QStringLiteral("C:\\"),
                         QStringLiteral("D:\\"), QStringLiteral("E:\\"), QStringLiteral("F:\\")},
                        true);
    backup_->setToolTip(QStringLiteral(" Back-up to USB drives works too "));
    // The Cabrillo 3.0 words the entry is written with.
    QStringList categories;
    for (const std::string& word : formats::stationCategoryChoices())
        categories << QString::fromStdString(word);
    category_ = makeCombo(this, "CatStation", categories, true);
    category_->setToolTip(QStringLiteral(" Edit Cabrillo in NotePad to satisfy the submissions Robot "));
    operators_ = makeField(this, "Operators", " Leave blank if single op ");

    continue_ = new QPushButton(QStringLiteral("Continue"), this);
    continue_->setObjectName(QStringLiteral("continueButton"));
    continue_->setToolTip(QStringLiteral(" Continue to logging screen "));
    quit_ = new QPushButton(QStringLiteral("Quit"), this);
    quit_->setObjectName(QStringLiteral("quitButton"));
    quit_->setToolTip(QStringLiteral(" Exit software "));

    auto* noQuotes = new QLabel(QStringLiteral("No Quotes"), this);
    noQuotes->setObjectName(QStringLiteral("lblNoQuotes"));
    noQuotes->setToolTip(QStringLiteral(" Don`t use quotes in any field "));
    platform::setTextColour(noQuotes, Qt::red);
    noQuotes->setFont(platform::scaledFont(this, 12, true));

    hint_ = new QLabel(fromCodePage(setup_text::Hint), this);
    hint_->setObjectName(QStringLiteral("lblHint"));
    hint_->setWordWrap(true);
    platform::setBackground(hint_, QColor(255, 255, 160));
    hint_->setMargin(6);
    QSizePolicy keepPlace = hint_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // blinking must not move the buttons
    hint_->setSizePolicy(keepPlace);

    const QString offsetTip = QStringLiteral(" Click anywhere here to set UTC offset ");
    auto clickable = [&](const char* objectName, const QString& text) {
        auto* l = new platform::ClickableLabel(text, this);
        l->setObjectName(QLatin1String(objectName));
        l->setToolTip(offsetTip);
        l->onClick = [this] { openUtcWindow(); };
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    setOffset_ = clickable("lblSetOffset", QStringLiteral("Click to set offset ---->"));
    localTime_ = clickable("lblLocalTime", QStringLiteral("local time"));
    offsetLabel_ = clickable("lblUTCOffset", QStringLiteral(" UTC  Offset"));
    localDate_ = clickable("lblLocalDate", QString());

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(6);
    struct Row {
        const char* caption;
        QWidget* field;
    };
    const Row left[] = {{"CALL", call_},         {"Name", name_},       {"Address", address_},
                        {"City, ST Zip", city_}, {"Club Affil.", club_}, {"Operators", operators_}};
    const Row right[] = {{"Initial Grid", grid_}, {"Section", section_},       {"Power Cat", power_},
                         {"Cat-Station", category_}, {"Save Back-up to:", backup_}};
    int r = 0;
    for (const auto& row : left) {
        auto* caption = new QLabel(QLatin1String(row.caption), this);
        caption->setBuddy(row.field);
        form->addWidget(caption, r, 0, Qt::AlignRight);
        form->addWidget(row.field, r++, 1);
    }
    r = 0;
    for (const auto& row : right) {
        auto* caption = new QLabel(QLatin1String(row.caption), this);
        caption->setBuddy(row.field);
        form->addWidget(caption, r, 2, Qt::AlignRight);
        form->addWidget(row.field, r++, 3);
    }
    form->setColumnStretch(1, 3);
    form->setColumnStretch(3, 2);
    call_->setMinimumWidth(220);

    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(setOffset_);
    clockRow->addWidget(offsetLabel_);
    clockRow->addStretch();
    clockRow->addWidget(localTime_);
    clockRow->addSpacing(16);
    clockRow->addWidget(localDate_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(noQuotes);
    buttons->addStretch();
    buttons->addWidget(continue_);
    buttons->addWidget(quit_);
    continue_->setMinimumWidth(140);
    quit_->setMinimumWidth(100);

    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addSpacing(8);
    top->addLayout(clockRow);
    top->addWidget(hint_);
    top->addLayout(buttons);

    // Tab order follows the reading order of the form.
    QWidget* order[] = {call_, name_, address_, city_, club_, operators_, grid_, section_,
                        power_, category_, backup_, continue_, quit_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QWidget* w : {static_cast<QWidget*>(call_), static_cast<QWidget*>(name_), static_cast<QWidget*>(address_),
                       static_cast<QWidget*>(city_), static_cast<QWidget*>(grid_), static_cast<QWidget*>(section_),
                       static_cast<QWidget*>(operators_)})
        w->installEventFilter(this);
    for (QComboBox* box : {club_, power_, backup_, category_}) {
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }

    connect(call_, &QLineEdit::textEdited, this, &SetupWindow::callEdited);
    connect(section_, &QLineEdit::textEdited, this, &SetupWindow::sectionEdited);
    connect(backup_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Long paths need room to be read.
        backup_->setMinimumWidth(text.size() >= 8 ? 260 : 0);
    });
    connect(continue_, &QPushButton::clicked, this, &SetupWindow::continueClicked);
    connect(quit_, &QPushButton::clicked, this, [this] {
        localTimer_.stop();
        if (onQuit)
            onQuit();
    });
}

void SetupWindow::fillFromStation()
{
    const auto& s = session_.station();
    call_->setText(fromCodePage(s.call));
    name_->setText(fromCodePage(s.name));
    address_->setText(fromCodePage(s.address));
    city_->setText(fromCodePage(s.city));
    setComboText(club_, fromCodePage(displayClub(s.club)));
    grid_->setText(fromCodePage(normaliseGrid(s.grid)));
    section_->setText(fromCodePage(s.section));
    setComboText(backup_, fromCodePage(s.backupPath));
    // An older word of the station file is shown as its Cabrillo 3.0 word.
    setComboText(category_, fromCodePage(formats::currentCategoryWord(s.category)));
    setComboText(power_, fromCodePage(displayPower(s.power)));
    operators_->setText(fromCodePage(s.operators));
}

void SetupWindow::takeIntoStation()
{
    formats::StationRecord s = session_.station();
    s.call = toCodePage(call_->text());
    s.name = toCodePage(name_->text());
    s.address = toCodePage(address_->text());
    s.city = toCodePage(city_->text());
    s.club = toCodePage(comboText(club_));
    s.grid = normaliseGrid(toCodePage(grid_->text()));
    s.power = toCodePage(comboText(power_));
    s.section = toCodePage(section_->text());
    s.backupPath = toCodePage(comboText(backup_));
    // A category left as shown keeps the station file's own word, so an
    // entry in the older layout still says what it always said.
    const std::string category = toUpperAscii(toCodePage(comboText(category_)));
    if (category != formats::currentCategoryWord(s.category))
        s.category = category;
    s.operators = toUpperAscii(toCodePage(operators_->text()));
    session_.setStation(std::move(s));
}

void SetupWindow::showOffset()
{
    offsetLabel_->setText(QStringLiteral("UTC Offset ") + fromCodePage(session_.station().utcOffset) +
                          QStringLiteral(" hrs."));
}

void SetupWindow::tickLocalTime()
{
    const auto now = session_.clock().localNow();
    localTime_->setText(QStringLiteral("Local ") + QString::fromStdString(formatHhmmss(now)));
    localDate_->setText(QStringLiteral("Local ") + QString::fromStdString(formatDate(now)));
}

void SetupWindow::openUtcWindow()
{
    if (!utcWindow_) {
        utcWindow_ = new UtcWindow(session_, this);
        utcWindow_->onDone = [this] { showOffset(); };
    }
    utcWindow_->presetOffset();
    utcWindow_->show();
    utcWindow_->raise();
    utcWindow_->activateWindow();
}

void SetupWindow::callEdited(const QString& text)
{
    const QString fixed = fromCodePage(normaliseCallText(toCodePage(text)));
    if (fixed != text) {
        const int pos = call_->cursorPosition();
        call_->setText(fixed);
        call_->setCursorPosition(pos);
    }
}

void SetupWindow::sectionEdited(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper.size() > 3) {
        section_->clear();
        session_.dialogs().message(setup_text::SectionMessage, setup_text::SetupTitle, platform::Icon::Warning);
        return;
    }
    if (upper != text)
        section_->setText(upper);
}

void SetupWindow::normaliseGridField()
{
    const std::string grid = toCodePage(grid_->text().trimmed());
    if (grid.size() == 6 || grid.size() == 4) {
        const std::string normal = normaliseGrid(grid);
        grid_->setText(fromCodePage(normal));
        session_.setStationField(&formats::StationRecord::grid, normal);
    }
}

void SetupWindow::checkCategoryLeft()
{
    const std::string club = toCodePage(comboText(club_));
    if (formats::isUnlimitedRoverCategory(toCodePage(comboText(category_))) && !club.empty() &&
        !equalsIgnoreCase(club, "none"))
        session_.dialogs().message(setup_text::UnlimitedClubMessage, setup_text::SetupTitle, platform::Icon::Warning);
}

bool SetupWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool inCategory = watched == category_ || watched == category_->lineEdit();
    const bool inPower = watched == power_ || watched == power_->lineEdit();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (watched == call_ && (text == QLatin1String("/") || text == QLatin1String("\""))) {
            session_.dialogs().message(setup_text::SlashMessage, setup_text::SlashTitle, platform::Icon::Warning);
            return true;
        }
        if (text == QLatin1String("\"")) {
            session_.dialogs().beep();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == call_ || watched == name_ || watched == address_ || watched == city_) {
                QWidget* next = watched == call_ ? static_cast<QWidget*>(name_)
                                : watched == name_ ? static_cast<QWidget*>(address_)
                                : watched == address_ ? static_cast<QWidget*>(city_)
                                                      : static_cast<QWidget*>(club_);
                next->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (watched == grid_) {
                normaliseGridField();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == grid_) {
        // Coming back from a message box is not a new visit to the field.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            session_.dialogs().message(GridHelp, " Initial Grid", platform::Icon::Information);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == grid_)
            normaliseGridField();
        else if (inCategory && watched == category_)
            checkCategoryLeft();
        else if (inPower && watched == power_ && comboText(power_).trimmed().isEmpty())
            setComboText(power_, QStringLiteral("HIGH"));
    }
    return QWidget::eventFilter(watched, event);
}

void SetupWindow::continueClicked()
{
    takeIntoStation();
    const auto result = session_.continueSetup();
    // The checks may have changed fields (back-up path reset, power).
    setComboText(backup_, fromCodePage(session_.station().backupPath));
    setComboText(power_, fromCodePage(session_.station().power));
    if (result != ContinueResult::Accepted)
        return;
    localTimer_.stop();
    hide();
    if (onContinue)
        onContinue();
}

} // namespace zentrel::core
