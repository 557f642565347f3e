#pragma once
// The about box: the program's name, version and what it is for.

#include <QDialog>

namespace zentrel::reports {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

} // namespace zentrel::reports
