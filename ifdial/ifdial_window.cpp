/*
 * Shows the band table and the beacons in six side by side lists and passes the operator's edits
 * to the session. A list's row number is also the index the session's setters take, so both lists
 * of a pair must gain and lose rows together with the session. A change goes to the session first
 * and then to the one list item it concerns; the lists are filled as a whole only in the
 * constructor. Nothing reaches the data files until the window closes, when the session writes
 * them.
 */
#include "ifdial/ifdial_window.h"

#include "platform/version.h"
#include "platform/clickable_label.h"
#include "platform/text_print_job.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

namespace zentrel::ifdial {

namespace {

// Indexed by list number: lists 0 to 3 show these columns in this order, and fillLists and
// changeBand both look the column up here. Reordering one without the captions and names below
// would put values under the wrong heading.
constexpr BandColumn Columns[] = {BandColumn::Calling, BandColumn::IfFreq, BandColumn::Multiplier, BandColumn::Pll};
// One name per list, in the order of lists_: four band columns, then 4 for the actual and 5 for
// the indicated frequency.
constexpr const char* ListNames[] = {"callingList", "ifList", "multiplierList", "pllList", "actualList", "indicatedList"};
constexpr const char* ChangeNames[] = {"changeCalling", "changeIf", "changeMultiplier", "changePll", "changeActual", "changeIndicated"};
// Each caption's Alt key puts the keyboard in its list.
constexpr const char* Captions[] = {"&Calling Freq", "&Dial or\nI.F. Freq", "&Multiplier", "P&LL freq (if used)",
                                    "&Actual", "&Indicated"};

// The parent owns the label, so callers keep a plain pointer. It does nothing until its onClick is
// set.
platform::ClickableLabel* clickable(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new platform::ClickableLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    return label;
}

} // namespace

// Session and dialogs are held by reference and must outlive the window; main declares both before
// it. The session must already have been started up, since the lists are filled from it here.
IfdialWindow::IfdialWindow(IfdialSession& session, platform::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), session_(session), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("IfdialWindow"));
    setWindowTitle(QStringLiteral(" IFDIAL   ") + QLatin1String(platform::VersionText));

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 6; ++i) {
        // Grid column 4 stays empty as a gap between the two tables: list 3 goes to column 3, but
        // list 4 to column 5 and list 5 to column 6.
        const int column = i < 4 ? i : i + 1;
        auto* caption = new QLabel(QString::fromLatin1(Captions[i]), frame);
        grid->addWidget(caption, 1, column);
        lists_[i] = new QListWidget(frame);
        lists_[i]->setObjectName(QString::fromLatin1(ListNames[i]));
        // The window sees each list's key presses before the list does, which eventFilter needs to
        // catch Enter.
        lists_[i]->installEventFilter(this);
        // Without a buddy the Alt key in the caption would have no list to give the focus to.
        caption->setBuddy(lists_[i]);
        grid->addWidget(lists_[i], 2, column);
        change_[i] = clickable(QStringLiteral("Change"), ChangeNames[i], frame);
        change_[i]->hide();
        grid->addWidget(change_[i], 3, column);
    }
    favoriteBeacons_ = clickable(QStringLiteral("Favorite Beacons"), "favoriteBeacons", frame);
    addBeacon_ = clickable(QStringLiteral("Add"), "addBeacon", frame);
    deleteBeacon_ = clickable(QStringLiteral("Delete"), "deleteBeacon", frame);
    addBeacon_->hide();
    deleteBeacon_->hide();
    deleteBeacon_->setEnabled(false);
    // This label spans columns 5 and 6 of the top row, the same cells that Add and Delete take
    // below. They can share them because showBeaconButtons shows either the one or the pair.
    grid->addWidget(favoriteBeacons_, 0, 5, 1, 2);
    grid->addWidget(addBeacon_, 0, 5);
    grid->addWidget(deleteBeacon_, 0, 6);
    auto* beaconHint = new QLabel(QStringLiteral("Click label below to add delete"), frame);
    beaconHint->setObjectName(QStringLiteral("beaconHint"));
    grid->addWidget(beaconHint, 4, 5, 1, 2);
    // BandsText is a string_view, so its length is passed along with the pointer.
    auto* bandsNote = new QLabel(QString::fromLatin1(BandsText.data(), static_cast<int>(BandsText.size())), frame);
    bandsNote->setObjectName(QStringLiteral("bandsNote"));
    bandsNote->setWordWrap(true);
    grid->addWidget(bandsNote, 4, 0, 1, 4);
    auto* closeImage = new platform::ClickableLabel(frame);
    closeImage->setObjectName(QStringLiteral("closeImage"));
    closeImage->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    closeImage->onClick = [this] { close(); };
    grid->addWidget(closeImage, 0, 0);
    setCentralWidget(frame);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("   E&xit"), this, &QWidget::close);
    QMenu* print = menuBar()->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mPrint"));
    print->addAction(QStringLiteral("&Beacon Data"), this, [this] { printLines(session_.beaconPrintLines(), "beacons.pdf"); })
        ->setObjectName(QStringLiteral("mPrintBeacons"));
    print->addAction(QStringLiteral("&IFDIAL data"), this, [this] { printLines(session_.ifdialPrintLines(), "ifdial.pdf"); })
        ->setObjectName(QStringLiteral("mPrintIfdial"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    // The action's handler keeps only the two pointers, not copies of the texts. Whatever is
    // passed as title or text must therefore last as long as the menu, as string literals do.
    const auto helpItem = [this, help](const char* item, const char* title, const char* text) {
        help->addAction(QString::fromLatin1(item), this,
                        [this, title, text] { dialogs_.message(text, title, platform::Icon::Information); });
    };
    helpItem("Actual", "Actual Frequency", "The actual published/known\nfrequency of the beacon.");
    helpItem("Add/Delete", "Add/Delete Beacon freq",
             "To Add: Click [Favorite Beacons] [Add]\n\nTo delete: Click a frequency, then\nclick [Favorite Beacons] [Delete]");
    helpItem("Bands used", "Bands used",
             "Bands entered in order - 50 to highest band you use.\n\n   Ignore data stored for bands you don't work.\n"
             "   An entry (in order) for each band must exist\n          in the datafile.");
    helpItem("Calling Freq", "Calling Frequency",
             "The frequency you want displayed in the logger\nis entered here. This corresponds to the IF or\n"
             "dial frequency displayed, from your local oscillator offset.");
    helpItem("Changes", "Changes",
             "Click on an item to change, then click {Change}.\n\n     Or, double click on the item to be changed.");
    helpItem("IF Freq", "IF Frequency",
             "With a crystal controlled local oscillator, the dial reading or IF\nof your radio or transverter is "
             "entered here. This frequency is\ndisplayed in the logger; IF offset notes are no longer needed.");
    helpItem("Indicated", "Indicated Frequency", "The dial frequency of the beacon,\nas indicated on your receiver.");
    helpItem("Multiplier", "Multiplier",
             "With a PLL source for a microwave local oscillator,\nthe multiplication factor is entered here.\n"
             "The exact PLL frequency is read on a frequency counter\nat the time of the QSO and entered into the logger.\n"
             "The correct IF frequency is then calculated and displayed.");
    helpItem("PLL freq", "PLL Frequency",
             "The nominal PLL source frequency (90-110 MHz range)\nis entered here. The exact PLL frequency is read on a\n"
             "freq counter at the time of the QSO, and entered into\nthe logger. The correct IF frequency is then displayed.");
    // Static because the help action keeps the pointer from c_str() and reads it long after the
    // constructor has returned; a local string would be gone by then.
    static const std::string about =
        std::string("IFDIAL   ") + platform::VersionText + "\n\nTransverter Local Oscillator/PLL and IF display.";
    helpItem("About...", "About IFDIAL", about.c_str());

    for (int i = 0; i < 4; ++i) {
        connect(lists_[i], &QListWidget::itemClicked, this, [this, i] { bandClicked(i); });
        connect(lists_[i], &QListWidget::itemDoubleClicked, this, [this, i] { changeBand(i); });
        // The list number is captured by value, since the loop variable no longer exists when the
        // label is clicked.
        change_[i]->onClick = [this, i] { changeBand(i); };
    }
    connect(lists_[4], &QListWidget::itemClicked, this, [this] { beaconClicked(4); });
    connect(lists_[5], &QListWidget::itemClicked, this, [this] { beaconClicked(5); });
    connect(lists_[4], &QListWidget::itemDoubleClicked, this, [this] { changeActual("IFDIAL / Beacons"); });
    connect(lists_[5], &QListWidget::itemDoubleClicked, this, [this] { changeIndicated("IFDIAL / Beacons"); });
    change_[4]->onClick = [this] { changeActual("IFDIAL /Beacons"); };
    change_[5]->onClick = [this] { changeIndicated("IFDIAL /Beacons"); };
    favoriteBeacons_->onClick = [this] { showBeaconButtons(true); };
    addBeacon_->onClick = [this] { addBeacon(); };
    deleteBeacon_->onClick = [this] {
        if (deleteBeacon_->isEnabled())
            deleteBeacon();
    };
    fillLists();
}

bool IfdialWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a value changes it, as a double click does: with the Alt keys
    // of the captions the whole table is kept from the keyboard.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The position found is the list number. A list without a current item is left out, so
        // Enter there takes the ordinary path below.
        const auto at = std::find(lists_.begin(), lists_.end(), watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at != lists_.end() && (*at)->currentItem()) {
            const int list = static_cast<int>(at - lists_.begin());
            if (list < 4)
                changeBand(list);
            else if (list == 4)
                changeActual("IFDIAL / Beacons");
            else
                changeIndicated("IFDIAL / Beacons");
            // True ends the event here, so the list doesn't act on the same key press as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void IfdialWindow::fillLists()
{
    // Clearing first keeps a repeated call from doubling the rows. As bands() leaves out the
    // header record, row 0 is the 50 MHz band, just as setBandValue counts.
    for (QListWidget* list : lists_)
        list->clear();
    for (const auto& band : session_.bands())
        for (int i = 0; i < 4; ++i)
            lists_[i]->addItem(QString::fromLatin1(IfdialSession::bandValue(band, Columns[i])));
    for (const auto& beacon : session_.beacons()) {
        lists_[4]->addItem(QString::fromLatin1(beacon.actual));
        lists_[5]->addItem(QString::fromLatin1(beacon.indicated));
    }
}

// Only the clicked band list keeps its Change label. Selecting rows from code doesn't emit
// itemClicked, so moving the other lists causes no further calls.
void IfdialWindow::bandClicked(int list)
{
    for (int i = 0; i < 4; ++i)
        change_[i]->setVisible(i == list);
    // The calling frequency leads: its row selects the band in every list.
    if (list == 0)
        for (int i = 1; i < 4; ++i)
            lists_[i]->setCurrentRow(lists_[0]->currentRow());
}

// Takes a band list, 0 to 3, and works on that list's own current row, which is -1 when none is
// selected. No answer or an empty one leaves both the session and the list as they were.
void IfdialWindow::changeBand(int list)
{
    const int row = lists_[list]->currentRow();
    if (row < 0)
        return;
    const auto answer = dialogs_.input(IfdialSession::bandPrompt(Columns[list]), "IFDIAL PLL IF",
                                       lists_[list]->item(row)->text().toStdString());
    if (!answer || answer->empty())
        return;
    session_.setBandValue(static_cast<std::size_t>(row), Columns[list], *answer);
    lists_[list]->item(row)->setText(QString::fromLatin1(*answer));
}

void IfdialWindow::showBeaconButtons(bool show)
{
    favoriteBeacons_->setVisible(!show);
    addBeacon_->setVisible(show);
    deleteBeacon_->setVisible(show);
}

void IfdialWindow::beaconClicked(int list)
{
    // The two beacon lists are kept on the same row, so a click on row 2 of one selects row 2 of
    // the other.
    const int other = list == 4 ? 5 : 4;
    change_[list]->show();
    change_[other]->hide();
    lists_[other]->setCurrentRow(lists_[list]->currentRow());
    showBeaconButtons(false);
    // Deleting goes by the current row of the actual list, and only a click there enables Delete.
    if (list == 4)
        deleteBeacon_->setEnabled(true);
}

void IfdialWindow::changeActual(const char* title)
{
    const int row = lists_[4]->currentRow();
    if (row < 0)
        return;
    const auto answer = dialogs_.input("Enter the actual beacon freq.", title, lists_[4]->item(row)->text().toStdString());
    if (!answer || answer->empty())
        return;
    session_.setBeaconActual(static_cast<std::size_t>(row), *answer);
    lists_[4]->item(row)->setText(QString::fromLatin1(*answer));
}

void IfdialWindow::changeIndicated(const char* title)
{
    const int row = lists_[5]->currentRow();
    if (row < 0)
        return;
    // The actual frequency names the beacon in the prompt: 144.284 asks for the dial reading of
    // the 144 MHz beacon. at() throws if the row has no beacon in the session.
    const std::string actual = session_.beacons().at(static_cast<std::size_t>(row)).actual;
    const auto answer = dialogs_.input(IfdialSession::indicatedPrompt(actual), title,
                                       lists_[5]->item(row)->text().toStdString());
    if (!answer || answer->empty())
        return;
    session_.setBeaconIndicated(static_cast<std::size_t>(row), *answer);
    lists_[5]->item(row)->setText(QString::fromLatin1(*answer));
}

void IfdialWindow::addBeacon()
{
    const auto answer = dialogs_.input("Enter the actual beacon freq.", "IFDIAL / Beacons", "Add Beacon");
    // The session refuses when its list is full, and then neither list gains a row. Both receive
    // the same text because a new beacon starts with the answer in both its fields.
    if (answer && session_.addBeacon(*answer)) {
        lists_[4]->addItem(QString::fromLatin1(*answer));
        lists_[5]->addItem(QString::fromLatin1(*answer));
    }
    // With six beacons this selects row 5; with none it is -1, which leaves no row current.
    lists_[4]->setCurrentRow(lists_[4]->count() - 1);
}

void IfdialWindow::deleteBeacon()
{
    const int row = lists_[4]->currentRow();
    if (row < 0)
        return;
    session_.deleteBeacon(static_cast<std::size_t>(row));
    // takeItem removes the item from the list and hands over its ownership, so it must be deleted
    // here. Both lists drop the same row, which keeps them level with the session.
    delete lists_[4]->takeItem(row);
    delete lists_[5]->takeItem(row);
    // Another beacon must be clicked before the next deletion, so a second click on Delete can't
    // remove the row that moved up.
    deleteBeacon_->setEnabled(false);
}

// The Exit item and the close image both call close() and so end up here too. A failed write is
// reported, and the window closes all the same.
void IfdialWindow::closeEvent(QCloseEvent* event)
{
    if (auto written = session_.exit(); !written)
        dialogs_.message(written.error(), " IFDIAL", platform::Icon::Warning);
    event->accept();
}

void IfdialWindow::printLines(std::vector<std::string> lines, const char* pdfName)
{
    // One page holds the whole table: 20 bands or 21 beacons at most.
    platform::TextPrintJob job;
    job.pages = {std::move(lines)};
    job.defaultPdf = session_.folder() / pdfName;
    // An empty result shows nothing; any other text goes to the status bar.
    if (const std::string saved = platform::runPrintJob(job, dialogs_, this); !saved.empty())
        statusBar()->showMessage(QString::fromStdString(saved));
}

} // namespace zentrel::ifdial
