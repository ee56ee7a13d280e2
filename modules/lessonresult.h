#pragma once
// The arithmetic of a lesson result, shared by the typing windows: which positions hold an error, the
// accuracy, the minutes taken, words, missed keys and the running score lists' append format.
// Positions count from 1, as the windows' examinations do; errors are raised as the program's run-time errors.
#include <QString>
#include <QStringList>

namespace lessonresult {

// Position i of the typed text holds an error: its character differs from the lesson's (a position past
// the end of the typed text differs), unless the lesson has a carriage return or line feed there.
bool iserror(const QString& typed, const QString& lesson, int i);

// The errors over positions first..last. Raises "Overflow" for a lesson longer than 32767 characters.
int counterrors(const QString& typed, const QString& lesson, int first, int last);

// Accuracy in whole per cent, (n - e) / n * 100 rounded half to even, with n counted as a 16-bit number.
// Raises "Division by zero" when n is 0.
int accuracy(int n, int e);

// The minutes of an elapsed time, whole hours included (seconds / 60).
double minutes(qint64 seconds);

// The elapsed time as hours, minutes and seconds ("00:01:05").
QString elapsedtext(qint64 seconds);

// Pieces of the text split at every blank (one more than the blanks; 0 for an empty text).
int words(const QString& text);

// One missed-key entry per error over positions first..last, in order: "shift" when typed and expected
// differ only in letter case, otherwise the expected character in lower case.
QStringList missedkeys(const QString& typed, const QString& lesson, int first, int last);

// Appends an entry to a comma-separated list, with "," before it when the list is not empty.
void append(QString& list, const QString& entry);

} // namespace lessonresult
