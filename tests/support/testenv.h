#pragma once
// A temporary program folder for one test, with the shared state reset and the modal boxes answered.
#include <QStringList>
#include <QTemporaryDir>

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
