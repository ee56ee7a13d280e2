#pragma once
// The program's input box: one line of text. Shown modally by its caller, which then reads `inputresult`
// (-1 "OK", 0 otherwise) and, on "OK", `inputtext` (the text exactly as typed).
#include "platform/framewindow.h"

class QLineEdit;

class frminput : public FrameWindow {
    Q_OBJECT
public:
    explicit frminput(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    GraphButton* cmb[2] = {};   // "OK", "Cancel"

    void Form_Load();
    void cmb_Click(int Index);

protected:
    void closeaction() override;   // "X": answers 0
};
