#pragma once
// The About window: the About page with its picture, a link to the maker's web site, one for a mail to
// the maker, and "OK". Always shown modally (modal::exec).
#include "platform/framewindow.h"

class QTextEdit;

class frmabout : public FrameWindow {
    Q_OBJECT
public:
    explicit frmabout(QWidget* parent = nullptr);

    QTextEdit* rt = nullptr;          // the About page, read-only
    GraphButton* cmbok = nullptr;
    QLabel* lblurl = nullptr;
    QLabel* lblcontact = nullptr;

    void Form_Load();
    void cmbok_Click();
    void lblurl_Click();
    void lblcontact_Click();

    // Where the picture goes: after the first character of the page.
    static constexpr int pictureposition = 1;

private:
    // The caret at the page's start, the page scrolled to its top.
    void showfromtop();
};
