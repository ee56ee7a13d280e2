/*
 * Shows four message boxes and the input box one after another and saves a picture of each under
 * the next number. Nothing is compared, so the pictures have to be looked at.
 */
#include "core/frmalert.h"
#include "core/frminput.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/progfolder.h"
#include <QtTest>
class tst_zshot : public QObject {
    Q_OBJECT
private slots:
    void shots()
    {
        appsetup::setup(*qApp);
        setprogramfolder(VV_PROGRAM_DIR);
        int n = 0;
        // Waits until the dialog is exposed and 50 ms more, so that it has settled before it is
        // grabbed.
        modal::ScopedResponder r([&](QDialog& d) { QTest::qWaitForWindowExposed(&d); QTest::qWait(50); d.grab().save(QString("/tmp/shot%1.png").arg(n++)); });
        showalert("Your screen resolution is less than required\r\nPlease set your screen resolution to minimum 1024 X 768\r\nRight click on desktop-> Properties-> Settings Tab-> Increase Resolution", 1, 1);
        showalert("This lesson is not exists\r\nmay be some one deleted this file from your disk", 0, 0);
        showalert("Your Acurcy is less than your minimum accuracy setting", 2, 2);
        showalert("Do you want delete user Tom &Jerry && co and its settings?", 1, 2);
        frminput in; modal::exec(in);
    }
};
QTEST_MAIN(tst_zshot)
#include "tst_zshot.moc"
