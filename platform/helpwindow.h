#pragma once
// The help viewer: a window of its own (no owner, not modal) that shows a compiled help file in one of
// its window types, with the contents beside the page and Back, Forward, Home and Print buttons.
// There is one viewer; asking for help again brings it forward with the page asked for.
#include "platform/chmfile.h"
#include "platform/helppage.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The page pane: loads pages, pictures and style sheets from inside the help file.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void setfile(std::shared_ptr<const ChmFile> file);
    QVariant loadResource(int type, const QUrl& name) override;

    // Shows a page of the file (a "chm:" address). A page the pane cannot lay out in a moment (see
    // helppage::check) is refused with "Invalid file format" (321), naming what is wrong with it, and the
    // pane keeps its page.
    void open(const QUrl& url);
    // Whether a page of the file, by its path inside the file, can be shown; false for a missing page.
    bool showable(const QString& object);
    // What keeps a page of the file from being shown (None for a missing page).
    helppage::Problem problem(const QString& object);

    // The object of the file that an absolute "chm:" address names, as loadResource gives it.
    QVariant resource(int type, const QUrl& url) const;

private:
    std::shared_ptr<const ChmFile> file_;
    QHash<QString, helppage::Problem> problems_; // verdicts on the pages of this file
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The commands a caller gives the viewer.
    enum Command { DisplayTopic = 0x0, HelpContext = 0xF };

    HelpWindow();

    // Opens the help file in the window type (empty: the file's default window type, if any) at its
    // default page; raises the errors of ChmFile for a missing or damaged file.
    void openfile(const QString& file, const QString& windowtype);
    // Shows a page of the open file ("a.html", "/a.html#part").
    void showtopic(const QString& page);
    // Shows the page mapped to a context number; the default page when the number is not mapped.
    void showcontext(qint32 id);

    QString file() const;
    QString windowtype() const { return windowtype_; }
    QString currenttopic() const; // "/index.html"
    QString homepage() const { return home_; }
    QString defaultpage() const { return default_; }

    HelpBrowser* browser = nullptr;
    QTabWidget* navigation = nullptr; // the "Contents" and "Index" tabs
    QTreeWidget* contents = nullptr;
    QLineEdit* indexfind = nullptr;   // typing a keyword selects the first that starts with it
    QListWidget* indexlist = nullptr;
    QToolButton* btnhide = nullptr;
    QToolButton* btnback = nullptr;
    QToolButton* btnforward = nullptr;
    QToolButton* btnhome = nullptr;
    QToolButton* btnprint = nullptr;

    void btnhome_Click();
    void btnprint_Click();
    void btnhide_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void linkclicked(const QUrl& url);
    void pagechanged(const QUrl& url);
    void topicchosen(QTreeWidgetItem* item);
    void keywordchosen(QListWidgetItem* item);
    void findkeyword(const QString& text);
    void fillcontents(const QList<ChmTopic>& topics);
    void fillindex(const QList<ChmTopic>& keywords);
    void placewindow(const ChmWindowType* type);
    // `want` moved and cut down to lie in the screen's free area, with the window manager's frame.
    QRect inthefreearea(QRect want, bool centre) const;

    QSplitter* splitter_ = nullptr;
    std::shared_ptr<const ChmFile> chm_;
    QString windowtype_;
    QString home_, default_;
    bool unframed_ = false;   // placed before the window manager framed it
};

namespace helpwindow {

// What the help system does for a call: `target` is the help file, or "file>window type"; `command` is
// HelpWindow::DisplayTopic (its default page) or HelpWindow::HelpContext (the page mapped to `data`).
// Raises a VbError when the file cannot be opened. Returns the viewer.
HelpWindow* display(const QString& target, int command, qint32 data);

// The viewer, when one has been opened and not destroyed.
HelpWindow* instance();

} // namespace helpwindow
