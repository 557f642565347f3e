#include "logger/keying/band_keys_window.h"

#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/keyboard_buttons.h"
#include "platform/widget_style.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace zentrel::keying {

BandKeysWindow::BandKeysWindow(BandKeys& keys, QWidget* parent) : QWidget(parent, Qt::Window), keys_(keys)
{
    setObjectName(QStringLiteral("bandKeysWindow"));
    setWindowTitle(QStringLiteral(" Band Change Setup        Zentrel"));
    auto* grid = new QGridLayout(this);
    // Room between the two columns and the rows: the modes on the left, the
    // modifier schemes they offer on the right.
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(2, 1);
    const auto option = [this, grid](const char* text, const char* name, int row) {
        auto* b = new QRadioButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, 0);
        return b;
    };
    keyboard_ = option(" Use Keyboard mode", "mKey", 0);
    fKeys_ = option(" Use the F-Keys", "mFKey", 1);
    special_ = option(" Use Special function keys", "mSKey", 2);
    const auto box = [this, grid](const char* text, const char* name, int row, int column) {
        auto* b = new QCheckBox(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, column);
        return b;
    };
    alt_ = box(" ALT + 1, 2, 3  etc.", "Alt", 0, 1);
    ctrl2_ = box(" CTRL + 1, 2, 3  etc.", "Ctrl2", 1, 1);
    ctrl_ = box(" CTRL + A, B, C  etc.", "Ctrl", 2, 1);
    recall_ = box(" Recall Last Q Call", "mLastQ", 3, 0);
    auto* defaults = new platform::ClickableLabel(QStringLiteral("Default values"), this);
    defaults->setObjectName(QStringLiteral("defaultsLabel"));
    grid->addWidget(defaults, 4, 0);
    auto* help = new platform::ClickableLabel(QStringLiteral("HELP"), this);
    help->setObjectName(QStringLiteral("helpLabel"));
    help->setCursor(Qt::PointingHandCursor);
    help->onClick = [this] { Q_EMIT helpWanted(); };
    grid->addWidget(help, 5, 0);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setDefault(true);
    grid->addWidget(done, 4, 1);

    platform::keepTitleVisible(this);
    // Placed by the window manager beside the logger, its last row was
    // below the edge of a 768-pixel screen.
    platform::centreOnScreen(this);

    connect(keyboard_, &QRadioButton::clicked, this, [this] {
        keys_.chooseMode(BandKeyMode::Keyboard);
        paint();
    });
    connect(fKeys_, &QRadioButton::clicked, this, [this] {
        keys_.chooseMode(BandKeyMode::FKeys);
        paint();
    });
    connect(special_, &QRadioButton::clicked, this, [this] {
        keys_.chooseMode(BandKeyMode::Special);
        paint();
    });
    // Checking a scheme unchecks the other two; unchecking changes nothing.
    const auto scheme = [this](QCheckBox* b, SpecialScheme s) {
        connect(b, &QCheckBox::clicked, this, [this, s](bool on) {
            if (on)
                keys_.chooseScheme(s);
            paint();
        });
    };
    scheme(alt_, SpecialScheme::Alt);
    scheme(ctrl2_, SpecialScheme::Ctrl2);
    scheme(ctrl_, SpecialScheme::Ctrl);
    connect(recall_, &QCheckBox::clicked, this, [this](bool on) { keys_.setRecall(on); });
    defaults->onClick = [this] {
        keys_.defaults();
        refresh();
    };
    connect(done, &QPushButton::clicked, this, &QWidget::hide);
    platform::escapePresses(*this, *done);
    refresh();
}

void BandKeysWindow::refresh()
{
    switch (keys_.mode()) {
    case BandKeyMode::FKeys:
        fKeys_->setChecked(true);
        break;
    case BandKeyMode::Special:
        special_->setChecked(true);
        break;
    default:
        keyboard_->setChecked(true);
    }
    recall_->setChecked(keys_.recall());
    paint();
}

void BandKeysWindow::paint()
{
    const bool special = keys_.mode() == BandKeyMode::Special;
    const SpecialScheme s = keys_.scheme();
    alt_->setChecked(s == SpecialScheme::Alt);
    ctrl2_->setChecked(s == SpecialScheme::Ctrl2);
    ctrl_->setChecked(s == SpecialScheme::Ctrl);
    for (QCheckBox* b : {alt_, ctrl2_, ctrl_})
        b->setEnabled(special);
    Q_EMIT ctrlCaptionChanged(platform::fromCodePage(keys_.ctrlCaption()));
}

} // namespace zentrel::keying
