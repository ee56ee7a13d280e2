#pragma once
// The rich-text box of the lesson and typing boxes: a QTextEdit with the members the windows use
// (selection, colour and underline of the next typed character, maximum length, hide-selection, locking,
// printing the selection) and the key events in the order the windows rely on:
//   key down (key code, shift; setting the key code to 0 cancels the key),
//   key press (character code, for keys that give a character; setting it to 0 refuses the character),
//   the character inserted with the current colour and underline unless the box refuses it,
//   key up (key code, shift) when the key is released; releases of the auto-repeat are not reported.
#include <QColor>
#include <QTextCharFormat>
#include <QTextEdit>
#include <functional>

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
    // line of the paragraph, which counts on a lesson of a whole text file.
    void select(int start, int length);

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

private:
    // Whether `count` more characters fit, replacing the current selection.
    bool fits(int count) const;
    void insertTyped(const QString& s);
    // Applies a format to the selected characters (none when nothing is selected).
    void mergeselection(const QTextCharFormat& f);
    // The selection's colours while another control has the focus: hidden (the box's own colours) or
    // shown as with the focus. A style sheet replaces the whole palette when it polishes the box (at its
    // first show, and whenever the sheet changes), so the colours are set again after every polish.
    void applyPalette();

    QColor selcolor_ = Qt::black;
    bool selunderline_ = false;
    int maxlength_ = 0;
    bool hideselection_ = true;
    bool locked_ = false;
};
