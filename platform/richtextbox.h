#pragma once
// The rich-text box of the lesson and typing boxes: a QTextEdit with the members the windows use
// (selection, colour and underline of the next typed character, maximum length, hide-selection, locking,
// printing the selection) and the key events in the order the windows rely on:
//   key down (key code, shift; setting the key code to 0 cancels the key),
//   key press (character code, for keys that give a character; setting it to 0 refuses the character),
//   the character inserted with the current colour and underline unless the box refuses it,
//   key up (key code, shift) when the key is released; releases of the auto-repeat are not reported, nor
//   the release of a key whose press went to another window (the box that press closed, or the window
//   the press came from).
// A box typed into takes Tab (and Shift+Tab) as a typed character; from a read-only box Tab moves the
// focus on. A click or drag on the box's scroll bars leaves the keyboard focus where it was.
//
// A long text is shown a window at a time (richtextboxwindow.cpp). A box lays out a whole paragraph at every
// change in it, and walks all its lines at every caret move, so a lesson of a whole text file, and what the
// learner types of it, would cost more at every key the longer they are. The box holds a part of the text
// starting at the start of a line as the box wraps it, and moves it along with the caret and with the
// user's scrolling, keeping the lines on the screen where they were. A box the user types into holds a
// few screens of text, since every key lays its paragraph out again; a read-only box holds more, since
// there a key only moves the selection. Text, the length, the selection and printing speak of positions
// in the whole text, and the colour and underline of every character are kept while it is outside the
// window; the user's own selecting reaches as far as the window.
#include <QColor>
#include <QTextCharFormat>
#include <QTextEdit>
#include <functional>
#include <set>

class richtextbox : public QTextEdit {
    Q_OBJECT
public:
    explicit richtextbox(QWidget* parent = nullptr);

    // Event handlers a window wires; each may be empty.
    std::function<void(int& KeyCode, int& Shift)> KeyDown;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int& KeyCode, int& Shift)> KeyUp;
    // Button 1 left, 2 right; X and Y in twips relative to the box.
    std::function<void(int Button, int Shift, int X, int Y)> MouseDown;

    // The whole text (plain).
    QString Text() const;
    void setText(const QString& text);
    // Empties the box (and ends a window over a long text).
    void clear();
    int length() const; // length of Text()
    // Length of Text() without the spaces at both ends, found without copying the text.
    int trimmedlength() const;

    // Selection: start (0-based caret position), length and text. Setting the start collapses the selection;
    // positions are clamped to the text. Setting the text replaces the selection.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    // Sets the selection start and then its length in one step: the same selection as setSelStart
    // followed by setSelLength, with the box's selection moved once. Moving it costs a pass over every
    // line of the paragraph, which counts on a long lesson. In a windowed text the selection ends at the
    // window's end.
    void select(int start, int length);

    // The part of the text the box holds: whole-text position of its first character, and whether the
    // text is windowed at all.
    int windowstart() const { return base_; }
    bool windowed() const { return windowed_; }

    // Colour and underline of the selection and of the next character typed.
    QColor SelColor() const { return selcolor_; }
    void setSelColor(const QColor& c);
    bool SelUnderline() const { return selunderline_; }
    void setSelUnderline(bool on);

    // The most characters the user may put into the box; 0 means no limit.
    int MaxLength() const { return maxlength_; }
    void setMaxLength(int n) { maxlength_ = n < 0 ? 0 : n; }

    // With hide-selection on, the selection is not shown while another control has the focus.
    bool HideSelection() const { return hideselection_; }
    void setHideSelection(bool on);

    // With wrap-beside-bar on, the lines wrap at the width the text has beside the vertical scroll bar,
    // whether the bar is shown or not (a box that never shows one: its whole width): a lesson box and its
    // typing box, of one size, break one text's lines alike whichever of them overflows, and a box's lines
    // do not break anew when its text comes to overflow it. Off (at first), they wrap at the width the text
    // area has, as a page laid out to fit its box wants.
    void setwrapbesidebar(bool on);

    // A locked box takes no typing, pasting or deleting by the user; code may still change it.
    bool Locked() const { return locked_; }
    void setLocked(bool on);

    // Replaces the contents with a Rich Text Format page (raises as rtf::loadfile; the box is unchanged
    // on failure).
    void LoadFile(const QString& path);

    // Prints the selection (the whole text when nothing is selected) after the printer dialog;
    // "Cancel" prints nothing. Returns whether it printed.
    bool SelPrint();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // With wrap-beside-bar on, sets the width the lines wrap at.
    void keepwrapwidth();
    // Repaints what a change of the document (noted in `changed_`) touched, for the layout's request.
    void repaintchanged(const QRectF& asked);
    // Whether `count` more characters fit, replacing the current selection.
    bool fits(int count) const;
    void insertTyped(const QString& s);
    // Applies a format to the selected characters (none when nothing is selected).
    void mergeselection(const QTextCharFormat& f);
    // The selection's colours while another control has the focus: hidden (the box's own colours) or
    // shown as with the focus. A style sheet replaces the whole palette when it polishes the box (at its
    // first show, and whenever the sheet changes), so the colours are set again after every polish.
    void applyPalette();

    // ---- The window over a long text (richtextboxwindow.cpp)
    // How a box windows its text, in characters: texts longer than `from` are windowed; a window set at
    // a start holds `size`; it moves on when the caret is more than `deep` into it, or less than `ahead`
    // from its end with more text to come, or less than `near` from its start with text before it. A
    // window moved on starts `above` box heights above the caret's line.
    struct Span {
        int from, size, deep, ahead, near, above;
    };
    Span span() const;
    // Puts `text` into the document, laid out once, its paragraphs keeping their shaped glyphs.
    void fill(const QString& text);
    // After an edit: a box typed into past its limit becomes windowed, and the window follows the caret.
    void follow();
    // Moves the window when whole-text position `pos` lies outside it or near its edges.
    void showaround(int pos);
    // Moves the window when the user has scrolled near its top or bottom.
    void scrolled(int value);
    // Starts the window at whole-text position `start`. The line holding whole-text position `anchor`
    // stays where it was on the screen when both windows hold it.
    void rewindow(int start, int anchor);
    // A window start at most `target` for a part of the text not laid out: the start of a paragraph or a
    // word near it.
    int roughstart(int target) const;
    // The start of the line holding `target` as the box wraps the whole text, found by laying out the text
    // from the nearest start known to begin a line (a paragraph's, or a window's the box has laid out);
    // with a `caret` at or after `target`, the start of a line at least a box height above the caret's
    // where the text allows. -1 when no known start lies near enough to lay out.
    int linestartbefore(int target, int caret) const;
    // Starts the window at such a line start where one can be found, else at a rough start at most
    // `target`; `anchor` as for rewindow; `caret` -1 for none.
    void rewindowbefore(int target, int anchor, int caret);
    // The end of a window starting at `start`, after a blank where one is near.
    int windowend(int start) const;
    // Characters the window holds.
    int windowlength() const;
    // The window position at height `y` of the document.
    int positionat(int y) const;
    // Of the laid-out line holding window position `local`: its start, and its height in the document;
    // -1 when it is not laid out.
    int linestart(int local) const;
    int liney(int local) const;
    // Carries an edit of the window into the whole text.
    void windowchanged(int from, int removed, int added);
    // The colour and underline of the window's characters: kept into `lookof_`, or given back from it.
    void keeplooks();
    void givelooks();
    // Ends the window, the box holding what the document holds.
    void unwindow();
    // The index in `looks_` of a character format's colour and underline.
    char lookindex(const QTextCharFormat& f);
    // Sets the box's selection to whole-text positions the window holds, or keeps it aside.
    void setselection(int anchor, int position);
    // Whether the selection is kept aside (`kept_`).
    void setkept(bool on);

    // The first position changed since the last repaint, with the paragraph count and the height of the
    // paragraph holding it before the change.
    struct Changed {
        int from = INT_MAX;
        int blocks = 0;
        qreal height = -1;
    };
    Changed changed_;
    // The paragraph count at the last repaint: the document reports a change after making it.
    int shownblocks_ = 1;

    QColor selcolor_ = Qt::black;
    bool selunderline_ = false;
    int maxlength_ = 0;
    bool hideselection_ = true;
    bool locked_ = false;

    // A windowed text: the whole of it, as the document holds it (paragraphs split by U+2029), the look of
    // each of its characters (an index into `looks_`; 0 the box's own), and where the window starts in it.
    // `filling_` is set while the box replaces its own document.
    bool windowed_ = false;
    QString whole_;
    QByteArray lookof_; // empty while every character has the box's own look
    QList<QTextCharFormat> looks_;
    int base_ = 0;
    bool filling_ = false;
    // Whole-text positions known to start a line as the box wraps the whole text: window starts taken from
    // a layout that itself started at one. A window started there breaks its lines where the whole text does.
    std::set<int> knownstarts_;
    // The selection, in whole-text positions, while the user has scrolled the window away from it; the
    // next key brings it back.
    bool kept_ = false;
    int keptanchor_ = 0;
    int keptposition_ = 0;
};
