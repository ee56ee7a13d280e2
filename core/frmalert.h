#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The program's message box. Provisional: a plain box with the text and the two buttons.
class frmalert : public QDialog {
    Q_OBJECT
public:
    explicit frmalert(QWidget* parent = nullptr);
    QLabel* lblerror = nullptr;
    QPushButton* cmb[2] = {};
    void cmb_Click(int Index);
};
