/*
 * Builds a throwaway program folder holding one user record, points the program's global hooks at
 * its own members, then lets a test open the practice window, type into it and read back colours,
 * sounds, errors and alerts. Construction must finish before the window opens, and drills are
 * written through the same folder. The hooks capture this object's address, so the fixture has to
 * stay where it was built until its destructor clears them.
 */
#pragma once
// A practice window on a temporary program folder: one user, drills, keyboard pictures, the message box
// answered, the error box, sounds and the lesson clock recorded.
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/frminput.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "modules/frmtype.h"
#include "platform/optionpicture.h"
#include "modules/typingengine.h"
#include "platform/modal.h"
#include "platform/richtextbox.h"
#include "platform/roundedbar.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>
#include <QtTest>
#include <map>

struct PracticeFixture {
    TestFolder t;
    QStringList errors;
    QStringList alerts;
    int answer = 0; // 0 "OK", 1 "Cancel"
    QString input;  // typed into the input box
    QDateTime now{QDate(2026, 1, 5), QTime(10, 0, 0)};
    soundplayer::ScopedRecorder sounds;
    // The answer and input are read when a dialog appears, so a test can change them between
    // dialogs. Dialogs of other types get no answer here.
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = dynamic_cast<frmalert*>(&d)) {
            alerts << shared::alerttext;
            box->cmb_Click(answer);
        } else if (auto* in = dynamic_cast<frminput*>(&d)) {
            in->Text1->setText(input);
            in->cmb_Click(answer);
        }
    }};
    QPointer<frmtype> w;

    // The user's record: defaults with `fields` changed (field number -> text).
    explicit PracticeFixture(const std::map<int, QString>& fields = {}, bool pictures = true)
    {
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        // The clock reads the member afresh at each call, so adding seconds to it moves lesson
        // time without waiting.
        lessonclock::setnow([this] { return now; });
        QStringList record;
        for (int f = 0; f < shared::userfieldcount; ++f)
            record << (fields.count(f) ? fields.at(f) : shared::userdefault(f));
        // Set after the loop, so it wins over a passed field 0 and matches the score file name
        // below.
        record[0] = QStringLiteral("Ann");
        t.write("user.bxt", record.join(',').toLatin1() + "\r\n");
        clssettings().readsettings();
        shared::currentuser = QStringLiteral("0");
        t.copyfromprogram(QStringLiteral("art"));
        QDir().mkpath(t.path("uscore"));
        t.write("uscore/Ann.bxt", "");
        if (pictures)
            t.copyfromprogram(QStringLiteral("images"));
        if (pictures)
            for (const char* name : {"qwertyuk", "qwertyus", "dvorakuk", "dvorakus"}) {
                // Copied pictures are kept; a blank white one is drawn just for a missing name.
                if (QFile::exists(t.path(QStringLiteral("images/%1.bmp").arg(QLatin1String(name)))))
                    continue;
                QImage keyboard(588, 198, QImage::Format_RGB32);
                keyboard.fill(Qt::white);
                QDir().mkpath(t.path("images"));
                keyboard.save(t.path(QStringLiteral("images/%1.bmp").arg(QLatin1String(name))), "BMP");
            }
    }
    ~PracticeFixture()
    {
        // The window goes first, while its hooks still work; if it has already been destroyed the
        // pointer is null and the delete does nothing.
        delete w.data();
        seterrorboxhandler({});
        lessonclock::setnow({});
    }

    void drill(const char* file, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toLatin1() + "\r\n";
        t.write(QStringLiteral("texts/%1.bxt").arg(QLatin1String(file)), bytes);
    }

    frmtype* open()
    {
        w = new frmtype;
        showactive(w, w->rttype);
        return w;
    }

    // Types text key by key into the typing box (press and release each).
    void type(const QString& text)
    {
        typekeys(w->rttype, text);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w->rttype, k, m); }

    // Colour and underline of the typed character at `i` (0-based).
    QColor colourAt(int i) const { return charAt(i).foreground().color(); }
    bool underlineAt(int i) const { return charAt(i).fontUnderline(); }
    QTextCharFormat charAt(int i) const
    {
        QTextCursor c(w->rttype->document());
        // A cursor reports the format of the character before it, so character 0 is read from
        // position 1.
        c.setPosition(i + 1);
        return c.charFormat();
    }
    int played(const char* file) const
    {
        // Counts entries containing the given text, so part of a file name matches too.
        return int(sounds.played.filter(QLatin1String(file)).size());
    }
};
