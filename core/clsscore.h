#pragma once
// The score file of the current user, "\uscore\" + user name + ".bxt": lines "A-" (accuracies), "S-" (words per
// minute) and "E-" (missed keys), each followed by a comma list. The path is rebuilt from the current user's
// name at every call. Every operation traps its own failures with the error box and returns normally.
// A user without a name has no score file: nothing is read, created or written for them. A score file that
// is a link (to another user's file, or any file) or not a regular file is neither read nor written.
#include <QStringList>
#include <limits>

class clsscore {
public:
    // Creates the folder "\uscore" and the user's empty score file when they are missing.
    void createscorefile();
    // Appends the non-empty running score lists as "A-", "S-", "E-" lines (written as they stand) and empties
    // them; does nothing at all when the three lists are empty.
    void writescores();
    // Once the file holds more than 20 lines, keeps its last 21.
    void writelast20();
    // Refills the score arrays from the file; a missing file says "No Data available for this".
    void readscores();
};

namespace scorefile {
// The entries of a missed-key list as the typing engine writes it: entries joined by ",", where a missed
// comma is itself the entry ",". A piece that cannot be a comma entry stays an empty value.
// Stops after `limit` entries.
QStringList missedkeys(const QString& list, qsizetype limit = std::numeric_limits<qsizetype>::max());
} // namespace scorefile
