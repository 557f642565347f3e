#pragma once
// frmAbout: the program's name, version and what it is for.

#include <QDialog>

namespace zentrel::reports {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
};

} // namespace zentrel::reports
