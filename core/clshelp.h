#pragma once
// Opening a compiled help file in the help viewer.
#include <QString>
#include <QVariant>
#include <functional>

class clshelp {
public:
    // The two commands of the help system.
    static constexpr int HH_DISPLAY_TOPIC = 0x0;
    static constexpr int HH_HELP_CONTEXT = 0xF;

    // Opens `NewFile` in the window type `WindowPane` ("file>pane", both trimmed, when a pane is given;
    // the file exactly as passed otherwise): at its default topic when `ContextID` is absent (an invalid
    // QVariant), else at the topic mapped to that number. Traps nothing: errors reach the caller.
    void Show(const QString& NewFile, const QString& WindowPane, const QVariant& ContextID = QVariant());
};

// What a help call does: by default it opens our help viewer. Tests record the calls instead.
using HelpBackend = std::function<void(const QString& target, int command, qint32 data)>;
HelpBackend sethelpbackend(HelpBackend backend); // returns the previous one; empty restores the viewer

class ScopedHelpBackend {
public:
    explicit ScopedHelpBackend(HelpBackend b) : previous_(sethelpbackend(std::move(b))) {}
    ~ScopedHelpBackend() { sethelpbackend(std::move(previous_)); }
    ScopedHelpBackend(const ScopedHelpBackend&) = delete;
    ScopedHelpBackend& operator=(const ScopedHelpBackend&) = delete;

private:
    HelpBackend previous_;
};
