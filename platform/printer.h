#pragma once
// Printing. The printer dialog and the printers themselves (Qt PrintSupport) are kept in a library of their
// own, "libvvprint.so" beside the program, loaded the first time something is printed, so that the program
// starts without them. Code that links the printing code itself (platform/printdialog.h) prints through it
// directly. Printing never changes the system's default printer.
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace printer {

struct Job {
    bool highresolution = false;
    bool landscape = false;
    QString docname;
    QWidget* parent = nullptr;   // the printer dialog's
    QString title;               // the printer dialog's caption; empty: Qt's own
};
using Draw = std::function<void(QPagedPaintDevice& device)>;

// Asks for a printer (the printer dialog, or the chooser a test installed) and hands it to `draw`.
// False: "Cancel", or the printing library could not be loaded (the error box has said why).
bool print(const Draw& draw, const Job& job = {});

// What print() hands the job to; until one is set, the printing library is loaded and its own is used.
using Engine = bool (*)(const Draw& draw, const Job& job);
void setengine(Engine engine);

} // namespace printer
