#pragma once
// A temporary program folder for one test, with the shared state reset and the modal boxes answered.
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

// Shows a window and makes it the active one with the focus in `focus` (when given), waiting until it is;
// a window that never becomes active fails the running case.
void showactive(QWidget* window, QWidget* focus);
// Types text key by key into a widget (press and release each).
void typekeys(QWidget* box, const QString& text);

class TestFolder {
public:
    TestFolder();   // empty temporary folder, made the program folder; shared state reset
    ~TestFolder();
    QString path(const QString& relative) const; // "user.bxt" -> <folder>/user.bxt
    void write(const QString& relative, const QByteArray& bytes) const;  // creates folders as needed
    QByteArray read(const QString& relative) const;
    // Copies a folder of the built program (e.g. "texts") into this one.
    void copyfromprogram(const QString& folder) const;

private:
    QTemporaryDir dir_;
};
