#pragma once
// The program's message box, opened by showalert(): the message `alerttext` with one of three pictures
// (`alerticon`), "OK" and "Cancel" (`alertbuttons` 0: "Cancel" disabled); the answer in `alertresult`.
#include "platform/framewindow.h"

#include <QPixmap>

class frmalert : public FrameWindow {
    Q_OBJECT
public:
    explicit frmalert(QWidget* parent = nullptr);

    QLabel* lblerror = nullptr;
    QWidget* pic2 = nullptr;          // the frame of the message picture
    QLabel* pic1 = nullptr;           // the message picture, centred in pic2
    QPixmap Image1, Image2, Image3;   // error, information, tip
    GraphButton* cmb[2] = {};         // "OK", "Cancel"

    void Form_Load();
    void cmb_Click(int Index);

    // The message text as the label shows it: "&" marks the next character as underlined and is not shown,
    // "&&" shows one "&", line breaks are kept. (Rich text for the label.)
    static QString labeltext(const QString& text);
};
