/*
 * Shows a help file in one viewer window: contents tree and index on the left, page pane on the
 * right. display() finds or makes the viewer, and openfile() reads the file's tables and fills the
 * panes. Topics, keywords, links within the help and the Home button all end in
 * HelpBrowser::open(), which raises an error for a page the layout could not take. Back and
 * Forward use the browser's own history and skip open(), so loadResource() judges the page again.
 * Window and browser share one ChmFile, and the browser's stored verdicts hold only for that file.
 */
#include "platform/helpwindow.h"

#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/scrollbarfocus.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Marks an address as an object in the open help file: resource() answers for no other scheme, so
// a page cannot pull in pictures or style sheets from elsewhere.
const QString scheme = QStringLiteral("chm");

// Toolbar buttons of a window type (the HHWIN_BUTTON_* bits).
constexpr quint32 buttonhide = 0x2;
constexpr quint32 buttonback = 0x4;
constexpr quint32 buttonforward = 0x8;
constexpr quint32 buttonhome = 0x40;
constexpr quint32 buttonprint = 0x2000;

// In pixels, for a window type that gives no positive width of its own.
constexpr int defaultnavwidth = 230;

QUrl pageurl(const QString& page)
{
    // Keep the fragment: "a.html#part" opens the page at that part.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    // For "a.html#part" hash is 6 and mid(7) gives "part"; without a hash indexOf() gives -1 and
    // the url gets no fragment.
    QUrl url;
    url.setScheme(scheme);
    url.setPath(ChmFile::objectpath(page));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}

// Used both for judging a page and for showing it, so that the text checked is the text laid out.
QString decodehtml(const QByteArray& data)
{
    // The decoder follows a byte order mark or the charset the page declares. It is invalid for an
    // encoding Qt does not know, and the bytes are then read as UTF-8.
    auto decoder = QStringDecoder::decoderForHtml(data);
    if (decoder.isValid())
        return decoder(data);
    return QString::fromUtf8(data);
}

// The order of the arguments is their priority; if all are empty the result is empty too, and the
// caller has to cope with that.
QString firstof(std::initializer_list<QString> texts)
{
    for (const QString& t : texts)
        if (!t.isEmpty())
            return t;
    return {};
}

// The error for a page that cannot be shown, as for a damaged help file.
constexpr int InvalidFileFormat = 321;

// Shared by the error that open() raises and the page that loadResource() puts in place, so both
// give the same reason.
QString pageproblem(const QString& object, helppage::Problem problem)
{
    return QStringLiteral("The help page %1 %2").arg(object, helppage::describe(problem));
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // A click only emits anchorClicked, which the window passes to linkclicked(). If the browser
    // followed links itself, it would call setSource() without the check in open().
    setOpenLinks(false);
    setOpenExternalLinks(false);
    document()->setDocumentMargin(12);
}

// The verdicts are kept by object path alone, and the same path in another file is another page,
// so they go with the old file.
void HelpBrowser::setfile(std::shared_ptr<const ChmFile> file)
{
    file_ = std::move(file);
    problems_.clear();
}

// Qt calls this for the page itself and for its pictures and style sheets, whichever way the page
// was reached.
QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    QUrl url = name;
    if (url.isRelative()) {
        // The first base known is used: the document's, the current page's, then the root of the
        // file. From chm:/dir/a.html, "pic.gif" becomes chm:/dir/pic.gif; with no base it becomes
        // chm:/pic.gif.
        QUrl base = document()->baseUrl();
        if (base.isEmpty())
            base = source();
        if (base.isEmpty())
            base = QUrl(scheme + QStringLiteral(":/"));
        url = base.resolved(name);
    }
    if (type == QTextDocument::HtmlResource && url.scheme() == scheme && file_) {
        // Pages come here through open(), which refuses what cannot be shown; history and reloads do not.
        const QString object = ChmFile::objectpath(url.path());
        // showable() is false for a missing page as well, so contains() is asked first; a missing
        // page goes on to resource(), which says that it was not found.
        if (file_->contains(object) && !showable(object))
            return QStringLiteral("<html><body><h2>This page cannot be shown</h2><p>%1</p></body></html>")
                .arg(pageproblem(object, problem(object)).toHtmlEscaped());
    }
    return resource(type, url);
}

// Reads without judging. problem() hands this function to helppage::check() as its loader, so the
// check belongs in loadResource() and must not move here, where it could call itself.
QVariant HelpBrowser::resource(int type, const QUrl& url) const
{
    if (!file_ || url.scheme() != scheme)
        return {};
    const QString object = ChmFile::objectpath(url.path());
    const auto data = file_->read(object);
    // A missing page gets a text the reader can see; a missing picture or style sheet gets an
    // invalid QVariant, which means nothing was loaded.
    if (!data) {
        if (type == QTextDocument::HtmlResource)
            return QStringLiteral("<html><body><h2>Page not found</h2><p>This page is not in the help file: %1</p></body></html>")
                .arg(object.toHtmlEscaped());
        return {};
    }
    switch (type) {
    case QTextDocument::HtmlResource:
        return decodehtml(*data);
    case QTextDocument::StyleSheetResource:
        return QString::fromUtf8(*data);
    // Pictures stay raw bytes, which Qt's rich text decodes itself when it draws them.
    default:
        return *data;
    }
}

// Judges a page once and keeps the verdict, since open(), showable() and loadResource() ask for
// the same page several times in one showing.
helppage::Problem HelpBrowser::problem(const QString& object)
{
    const auto known = problems_.constFind(object);
    if (known != problems_.constEnd())
        return *known;
    // The answer for a missing page is not stored, and None here does not mean that the page
    // exists: showable() asks contains() as well.
    const auto data = file_ ? file_->read(object) : std::nullopt;
    if (!data)
        return helppage::Problem::None; // no page: the pane says so itself
    // The page's own address, built as the pane would have it, so that relative pictures and style
    // sheets resolve to the same objects during the check as when shown.
    QUrl base;
    base.setScheme(scheme);
    base.setPath(object);
    const helppage::Problem p = helppage::check(decodehtml(*data), base, [this](int type, const QUrl& url) { return resource(type, url); });
    problems_.insert(object, p);
    return p;
}

bool HelpBrowser::showable(const QString& object)
{
    return file_ && file_->contains(object) && problem(object) == helppage::Problem::None;
}

// The way in for every page asked for by the window. It raises before setSource(), so after a
// refusal the pane still shows the page it had and the history is unchanged.
void HelpBrowser::open(const QUrl& url)
{
    const QString object = ChmFile::objectpath(url.path());
    // A missing page is let through, as the pane then shows its own "Page not found" text.
    if (file_ && file_->contains(object) && !showable(object))
        vberr::raise(InvalidFileFormat, pageproblem(object, problem(object)) + QStringLiteral(": ") + QDir::toNativeSeparators(file_->path()));
    // The type is given outright so that Qt does not choose one by the file's extension;
    // loadResource() makes its check only for HtmlResource.
    setSource(url, QTextDocument::HtmlResource);
}

HelpWindow::HelpWindow()
{
    // A window of its own: it neither keeps the program running nor closes with the window that opened it,
    // and no modal window of the program blocks it, wherever it was asked for.
    setAttribute(Qt::WA_QuitOnClose, false);
    modal::setwindowofitsown(*this);
    setObjectName(QStringLiteral("helpwindow"));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("helpbar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    const QColor blue = vbcolor(colours::window);
    const QColor yellow = vbcolor(colours::label);
    const QColor green = vbcolor(colours::hover);
    bar->setStyleSheet(QStringLiteral("#helpbar { background: %1; }"
                                      "QToolButton { color: %2; font-weight: bold; border: none; padding: 6px 12px; }"
                                      "QToolButton:hover, QToolButton:focus { color: %3; }"
                                      "QToolButton:disabled { color: %4; }")
                           .arg(blue.name(), yellow.name(), green.name(), blue.lighter(130).name()));
    auto* barlayout = new QHBoxLayout(bar);
    barlayout->setContentsMargins(4, 2, 4, 2);
    barlayout->setSpacing(2);
    // Each call adds its button at the end of the layout, so the order of the calls is the order
    // on the bar.
    const auto makebutton = [&](const QString& text, const QString& tip) {
        auto* b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setCursor(Qt::PointingHandCursor);
        barlayout->addWidget(b);
        return b;
    };
    btnhide = makebutton(QStringLiteral("Hide"), QStringLiteral("Hide or show the contents and the index"));
    btnback = makebutton(QStringLiteral("Back"), QStringLiteral("The page you saw before (Alt+Left)"));
    btnforward = makebutton(QStringLiteral("Forward"), QStringLiteral("The next page again (Alt+Right)"));
    btnhome = makebutton(QStringLiteral("Home"), QStringLiteral("The first page of the help"));
    btnprint = makebutton(QStringLiteral("Print"), QStringLiteral("Print this page"));
    barlayout->addStretch(1);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    navigation = new QTabWidget(splitter_);
    navigation->setDocumentMode(true);
    navigation->setStyleSheet(QStringLiteral("QTreeWidget, QListWidget { background: #f4f4ff; border: none; }"
                                             "QTreeWidget::item, QListWidget::item { padding: 3px; }"
                                             "QTreeWidget::item:selected, QListWidget::item:selected { background: %1; color: %2; }")
                                  .arg(blue.name(), yellow.name()));
    // Made without a parent: addTab() hands it to the tab widget, which owns it from then on.
    contents = new QTreeWidget;
    contents->setHeaderHidden(true);
    contents->setColumnCount(1);
    contents->setRootIsDecorated(true);
    // Contents is tab 0 and Index is tab 1; openfile() hides and selects them by these numbers.
    navigation->addTab(contents, QStringLiteral("Contents"));
    auto* indexpage = new QWidget;
    auto* indexlayout = new QVBoxLayout(indexpage);
    indexlayout->setContentsMargins(4, 4, 4, 4);
    indexfind = new QLineEdit(indexpage);
    indexfind->setPlaceholderText(QStringLiteral("Type the word you look for"));
    indexfind->setClearButtonEnabled(true);
    indexlist = new QListWidget(indexpage);
    indexlist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    indexlayout->addWidget(indexfind);
    indexlayout->addWidget(indexlist, 1);
    navigation->addTab(indexpage, QStringLiteral("Index"));
    browser = new HelpBrowser(splitter_);
    browser->setFrameShape(QFrame::NoFrame);
    // A click on a pane's scroll bar leaves the focus where it was.
    for (QAbstractScrollArea* pane : std::initializer_list<QAbstractScrollArea*>{contents, indexlist, browser})
        scrollbarfocus::keep(pane);
    // When the window is resized the page pane takes the change and the navigation keeps its
    // width.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter_, 1);

    // Nothing has been visited yet; from here on the browser's signals switch these two buttons.
    btnback->setEnabled(false);
    btnforward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, btnback, &QWidget::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, btnforward, &QWidget::setEnabled);
    // These go straight to the browser, past open(), so a page that cannot be shown raises nothing
    // here: loadResource() gives the pane an explanation instead.
    connect(btnback, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(btnforward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    // A page that cannot be shown says so in the error box.
    connect(btnhome, &QToolButton::clicked, this, [this] { guard::errorbox([this] { btnhome_Click(); }); });
    // Handlers that can open a page, and so can raise from open(), run in guard::errorbox;
    // printing, hiding, tree tracking and the index search run in guard::ignore.
    connect(btnprint, &QToolButton::clicked, this, [this] { guard::ignore([this] { btnprint_Click(); }); });
    connect(btnhide, &QToolButton::clicked, this, [this] { guard::ignore([this] { btnhide_Click(); }); });
    connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { guard::errorbox([&] { linkclicked(url); }); });
    connect(browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { guard::ignore([&] { pagechanged(url); }); });
    connect(contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { guard::errorbox([&] { topicchosen(item); }); });
    connect(contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { guard::errorbox([&] { topicchosen(item); }); });
    connect(indexlist, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { guard::errorbox([&] { keywordchosen(item); }); });
    connect(indexlist, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { guard::errorbox([&] { keywordchosen(item); }); });
    connect(indexfind, &QLineEdit::textEdited, this, [this](const QString& text) { guard::ignore([&] { findkeyword(text); }); });
    connect(indexfind, &QLineEdit::returnPressed, this, [this] { guard::errorbox([this] { keywordchosen(indexlist->currentItem()); }); });
}

QString HelpWindow::file() const
{
    return chm_ ? chm_->path() : QString();
}

// Empty until a page has been opened, otherwise in the form ChmFile::objectpath() gives, so
// compare it only with paths put through the same function.
QString HelpWindow::currenttopic() const
{
    const QUrl url = browser->source();
    return url.isEmpty() ? QString() : ChmFile::objectpath(url.path());
}

// Window type, topics and keywords are read into locals before any member is set, so an error
// while reading them leaves the viewer on the file it had.
void HelpWindow::openfile(const QString& file, const QString& windowtype)
{
    auto chm = std::make_shared<const ChmFile>(file); // raises before anything here changes

    std::optional<ChmWindowType> type;
    if (!windowtype.isEmpty())
        type = chm->windowtype(windowtype);
    // Reached when no window type was asked for and also when the one asked for was not found. If
    // there is still none, the file's own settings and the defaults below serve.
    if (!type && !chm->defaultwindow().isEmpty())
        type = chm->windowtype(chm->defaultwindow());
    const QList<ChmTopic> topics = chm->sitemap(firstof({type ? type->contents : QString(), chm->contentsfile()}));
    const QList<ChmTopic> keywords = chm->sitemap(firstof({type ? type->index : QString(), chm->indexfile()}));

    // The first topics may be mere headings without a page, so the first one that has a page is
    // the last resort for the default page.
    QString firstpage;
    for (const ChmTopic& t : topics)
        if (!t.local.isEmpty()) {
            firstpage = t.local;
            break;
        }
    // The window type goes before the file's own default topic, and that before the first topic
    // with a page. Home falls back to this page when the type names none.
    default_ = ChmFile::objectpath(firstof({type ? type->defaultfile : QString(), chm->defaulttopic(), firstpage}));
    home_ = type && !type->homefile.isEmpty() ? ChmFile::objectpath(type->homefile) : default_;
    setWindowTitle(firstof({type ? type->caption : QString(), chm->title(), QFileInfo(file).fileName()}));

    // The addresses in the history do not name the help file, so Back would look up an old page's
    // path in the new file if the history were kept.
    browser->clear();
    browser->clearHistory();
    chm_ = chm;
    windowtype_ = windowtype;
    browser->setfile(chm_);
    fillcontents(topics);
    fillindex(keywords);

    // A type that states no buttons gets all five, while a stated 0 hides them all. For example,
    // 0x46 is 0x40 + 0x4 + 0x2 and shows Home, Back and Hide.
    const quint32 buttons = type && type->buttons ? *type->buttons : (buttonhide | buttonback | buttonforward | buttonhome | buttonprint);
    btnhide->setVisible(buttons & buttonhide);
    btnback->setVisible(buttons & buttonback);
    btnforward->setVisible(buttons & buttonforward);
    btnhome->setVisible(buttons & buttonhome);
    btnprint->setVisible(buttons & buttonprint);
    navigation->setTabVisible(0, !topics.isEmpty());
    navigation->setTabVisible(1, !keywords.isEmpty());
    // Without topics the index comes to the front; without either list the whole navigation is
    // hidden and the Hide button disabled.
    navigation->setCurrentIndex(topics.isEmpty() ? 1 : 0);
    navigation->setVisible(!topics.isEmpty() || !keywords.isEmpty());
    btnhide->setText(QStringLiteral("Hide"));
    // isVisible() would be false for every child while the window itself is not yet shown;
    // isVisibleTo() tells whether the navigation will show along with it.
    btnhide->setEnabled(navigation->isVisibleTo(this));

    placewindow(type ? &*type : nullptr);
    showtopic(default_);
    browser->setFocus();
}

// A rectangle below 200 by 150 is ignored, and the window is then 860 by 640 in the middle of the
// screen.
void HelpWindow::placewindow(const ChmWindowType* type)
{
    QRect want(0, 0, 860, 640);
    bool centre = true;
    if (type && type->rect && type->rect->width() >= 200 && type->rect->height() >= 150) {
        want = *type->rect;
        centre = false;
    }
    want = inthefreearea(want, centre);
    setGeometry(want);
    // The window manager's frame is known once it has framed the window: kept in then, too.
    unframed_ = frameGeometry() == geometry();
    // At the usual 860 px this gives 230 and 630. The page pane asks for at least 100, and the
    // splitter scales the sizes if their sum does not fit.
    const int nav = type && type->navwidth > 0 ? type->navwidth : defaultnavwidth;
    splitter_->setSizes({nav, qMax(100, want.width() - nav)});
}

// Moves and shrinks a client rectangle, without the frame, to fit the primary screen. Before the
// window is framed outer equals inner, the margins are 0 and only the client area is kept in.
QRect HelpWindow::inthefreearea(QRect want, bool centre) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return want;
    // The window with the window manager's frame around it stays in the free area, so that the frame's
    // title bar, by which the learner moves and closes the window, is on the screen.
    const QRect outer = frameGeometry(), inner = geometry();
    const QRect room = screen->availableGeometry().marginsRemoved(
        QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                 outer.bottom() - inner.bottom()));
    // The size comes first: once the window is no larger than the room, the lower bound of each
    // qBound() below cannot exceed the upper one.
    want.setSize(want.size().boundedTo(room.size()));
    if (centre)
        want.moveCenter(room.center());
    // QRect's right() is left + width - 1, hence the + 1. With a room from 8 to 1271 and a width
    // of 860 the largest left is 412, and the window then ends at 412 + 859 = 1271.
    want.moveLeft(qBound(room.left(), want.left(), room.right() - want.width() + 1));
    want.moveTop(qBound(room.top(), want.top(), room.bottom() - want.height() + 1));
    return want;
}

// Expose events go to the native QWindow and not to this widget, so eventFilter() has to be
// installed on the window handle, which exists by the time of the show event.
void HelpWindow::showEvent(QShowEvent* e)
{
    if (QWindow* w = windowHandle())
        w->installEventFilter(this);   // at each show: Qt keeps one installation
    QWidget::showEvent(e);
}

// Waits for the first expose at which the frame has a size, and corrects the position once.
// Clearing unframed_ keeps later expose events from undoing a move by the learner.
bool HelpWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (unframed_ && e->type() == QEvent::Expose && watched == windowHandle() && frameGeometry() != geometry()) {
        unframed_ = false;
        // Queued, so that the geometry changes after the expose event has been dealt with and not
        // inside it. Not centring keeps the place, shifted only as far as the frame needs.
        QMetaObject::invokeMethod(this, [this] { setGeometry(inthefreearea(geometry(), false)); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, e);
}

// Builds the tree from a flat list in which each topic carries its depth; parents holds the path
// from the top to the latest item.
void HelpWindow::fillcontents(const QList<ChmTopic>& topics)
{
    contents->clear();
    QList<QTreeWidgetItem*> parents;
    for (const ChmTopic& t : topics) {
        // Levels 0, 1, 2, 1 give A, B in A, C in B, and then parents is cut back to A, so D lies
        // in A. A jump from 0 to 3 counts as 1, since no deeper parent exists.
        const int level = qMin<int>(t.level, parents.size());
        parents.resize(level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(contents) : new QTreeWidgetItem(parents.last());
        item->setText(0, t.name);
        // An item without this data is a heading: topicchosen() folds it and pagechanged() passes
        // over it.
        if (!t.local.isEmpty()) {
            item->setData(0, Qt::UserRole, t.local);
            item->setToolTip(0, t.name);
        }
        parents.append(item);
    }
    contents->expandAll();
}

void HelpWindow::fillindex(const QList<ChmTopic>& keywords)
{
    // Clearing from code emits no textEdited, so this starts no search in the list.
    indexfind->clear();
    indexlist->clear();
    for (const ChmTopic& k : keywords) {
        // The list is flat, so depth is shown by four spaces a level, 8 at level 2; findkeyword()
        // has to trim them off again.
        auto* item = new QListWidgetItem(QString(k.level * 4, QLatin1Char(' ')) + k.name, indexlist);
        item->setData(Qt::UserRole, k.local);
    }
}

// Selects the first keyword that begins with the text, in any case, and opens no page; Return does
// that. With no match the selection stays, and an emptied field goes to the first row.
void HelpWindow::findkeyword(const QString& text)
{
    const QString want = text.trimmed();
    for (int i = 0; i < indexlist->count(); ++i) {
        if (indexlist->item(i)->text().trimmed().startsWith(want, Qt::CaseInsensitive)) {
            indexlist->setCurrentRow(i);
            indexlist->scrollToItem(indexlist->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// The item is null when Return is pressed with no row selected; a keyword without a page does
// nothing.
void HelpWindow::keywordchosen(QListWidgetItem* item)
{
    if (item && !item->data(Qt::UserRole).toString().isEmpty())
        showtopic(item->data(Qt::UserRole).toString());
}

void HelpWindow::showtopic(const QString& page)
{
    if (!chm_)
        return;
    browser->open(pageurl(page));
}

void HelpWindow::showcontext(qint32 id)
{
    if (!chm_)
        return;
    // An id the file does not map opens the default page, so a help call still shows something.
    const auto page = chm_->topicforcontext(id);
    showtopic(page ? *page : default_);
}

void HelpWindow::btnhome_Click()
{
    showtopic(home_);
}

void HelpWindow::btnprint_Click()
{
    printer::Job job;
    job.highresolution = true;
    job.parent = this;
    job.title = QStringLiteral("Print");
    // Prints the whole document of the pane, not only the part in view.
    printer::print([this](QPagedPaintDevice& device) { browser->print(&device); }, job);
}

void HelpWindow::btnhide_Click()
{
    // The button can be clicked only while the window is visible, so isVisible() gives the
    // navigation's own state. The label names what the next click will do.
    const bool hide = navigation->isVisible();
    navigation->setVisible(!hide);
    btnhide->setText(hide ? QStringLiteral("Show") : QStringLiteral("Hide"));
}

// Sorts links by scheme: help pages stay in the viewer, web and mail addresses go to the system's
// own program, and any other scheme, file: for one, does nothing.
void HelpWindow::linkclicked(const QUrl& url)
{
    const QUrl target = url.isRelative() ? browser->source().resolved(url) : url;
    const QString s = target.scheme().toLower();
    if (s == scheme) {
        browser->open(target);
    } else if (s == QLatin1String("ms-its") || s == QLatin1String("mk")) {
        // These schemes carry the page inside a longer address, so the whole of it goes to
        // showtopic(), which takes it through ChmFile::objectpath().
        showtopic(target.toString());
    } else if (s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("mailto")) {
        QDesktopServices::openUrl(target);
    }
}

// Keeps the tree in step with the page however it was reached, Back and Forward included. Setting
// the current item emits neither itemClicked nor itemActivated, so no page is opened again.
void HelpWindow::pagechanged(const QUrl& url)
{
    const QString page = ChmFile::objectpath(url.path());
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        const QString local = (*it)->data(0, Qt::UserRole).toString();
        if (!local.isEmpty() && ChmFile::objectpath(local).compare(page, Qt::CaseInsensitive) == 0) {
            contents->setCurrentItem(*it);
            contents->scrollToItem(*it);
            return;
        }
    }
    // A page outside the contents leaves no topic marked, as the old mark would point to the wrong
    // one.
    contents->clearSelection();
}

void HelpWindow::topicchosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString local = item->data(0, Qt::UserRole).toString();
    // One click can send both itemClicked and itemActivated, depending on the platform; for a
    // topic already shown the second finds its page current and does not load it again.
    if (local.isEmpty())
        item->setExpanded(!item->isExpanded());
    else if (ChmFile::objectpath(local).compare(currenttopic(), Qt::CaseInsensitive) != 0)
        showtopic(local);
}

namespace helpwindow {

namespace {
// QPointer turns null by itself if the window is deleted, so display() then makes a new one and
// instance() never returns a dangling pointer.
QPointer<HelpWindow>& viewer()
{
    static QPointer<HelpWindow> v;
    return v;
}
} // namespace

HelpWindow* instance()
{
    return viewer().data();
}

// Returns the one viewer, shown and in front. The command is checked first, so a wrong one raises
// before a window is made.
HelpWindow* display(const QString& target, int command, qint32 data)
{
    if (command != HelpWindow::DisplayTopic && command != HelpWindow::HelpContext)
        vberr::raise(vberr::InvalidCall);
    // "file>window type": the window type follows the last ">".
    const qsizetype gt = target.lastIndexOf(QLatin1Char('>'));
    // "a.chm>main" gives the file "a.chm" and the type "main"; without ">" the type is empty and
    // openfile() looks for the file's default.
    const QString file = gt < 0 ? target : target.left(gt);
    const QString type = gt < 0 ? QString() : target.mid(gt + 1);

    if (!viewer())
        viewer() = new HelpWindow;
    HelpWindow* w = viewer();
    // The viewer already shows this file in this window type: only the page changes.
    const bool same = w->isVisible() && QFileInfo::exists(file) && w->windowtype() == type
        && QFileInfo(w->file()).absoluteFilePath() == QFileInfo(file).absoluteFilePath();
    // A hidden viewer also counts as not the same, so it starts afresh with its place and history
    // reset. So does a file that no longer exists, which leaves the error to openfile().
    if (!same)
        w->openfile(file, type);
    // openfile() has already shown the default page, so it is asked for here only when the file
    // was not opened again.
    if (command == HelpWindow::HelpContext)
        w->showcontext(data);
    else if (same)
        w->showtopic(w->defaultpage());
    // Shown last, once page and place are set. If opening raised, a new viewer stays hidden, and
    // the next call opens its file from the start.
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace helpwindow
