#include "platform/helpwindow.h"

#include "platform/modal.h"
#include "platform/printer.h"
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
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStringDecoder>
#include <QSet>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString scheme = QStringLiteral("chm");

// Toolbar buttons of a window type (the HHWIN_BUTTON_* bits).
constexpr quint32 buttonhide = 0x2;
constexpr quint32 buttonback = 0x4;
constexpr quint32 buttonforward = 0x8;
constexpr quint32 buttonhome = 0x40;
constexpr quint32 buttonprint = 0x2000;

constexpr int defaultnavwidth = 230;

QUrl pageurl(const QString& page)
{
    // Keep the fragment: "a.html#part" opens the page at that part.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    QUrl url;
    url.setScheme(scheme);
    url.setPath(ChmFile::objectpath(page));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}

QString decodehtml(const QByteArray& data)
{
    auto decoder = QStringDecoder::decoderForHtml(data);
    if (decoder.isValid())
        return decoder(data);
    return QString::fromUtf8(data);
}

QString firstof(std::initializer_list<QString> texts)
{
    for (const QString& t : texts)
        if (!t.isEmpty())
            return t;
    return {};
}

// The error for a page that cannot be shown, as for a damaged help file.
constexpr int InvalidFileFormat = 321;

QString pageproblem(const QString& object)
{
    return QStringLiteral("The help page %1 is too big or nested too deeply to show").arg(object);
}

// What the page pane lays out in a moment. Our own pages stay far below every bound (a few KB, a hundred
// or so tags, tables at most two deep); a page past one is a crafted or broken one.
constexpr qsizetype maxpagechars = 256 * 1024;
constexpr int maxelements = 2000;   // Qt's reader takes time in the number of tags times their depth
constexpr int maxdepth = 64;        // elements inside each other
constexpr int maxtables = 4;        // tables inside tables: each level multiplies the layout's time
constexpr int maxlists = 16;        // lists inside lists
constexpr int maxcolumns = 1000;
constexpr int maxcells = 20000;
constexpr double maxlength = 20000; // any width, height, margin, padding, border or size
constexpr double maxattribute = 10000; // a number in a sizing attribute of a tag, before Qt reads it

bool blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// A number at the start of an attribute's value ("12", " 40%", "1e9" reads as 1).
double leadingnumber(QStringView v)
{
    qsizetype i = 0;
    while (i < v.size() && blank(v[i]))
        ++i;
    double n = 0;
    bool any = false;
    for (; i < v.size() && v[i].isDigit(); ++i) {
        n = n * 10 + v[i].digitValue();
        any = true;
        if (n > 1e12)
            break;
    }
    return any ? n : 0;
}

// Reads the tags of a page the way Qt's HTML reader nests them, cheaply and before Qt does: the count of
// elements, how deeply they nest, how deeply tables and lists nest, and the numbers of sizing attributes.
// Where Qt's reader would close an element on its own in more cases than followed here, this reading keeps
// it open, so it never finds a page shallower than Qt does.
bool markupwithinbounds(const QString& html)
{
    if (html.size() > maxpagechars)
        return false;
    static const QSet<QString> empty{QStringLiteral("img"), QStringLiteral("hr"), QStringLiteral("br"), QStringLiteral("meta")};
    static const QSet<QString> lists{QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("dl")};
    static const QSet<QString> sizing{QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("border"), QStringLiteral("cellpadding"),
                                      QStringLiteral("cellspacing"), QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("size"),
                                      QStringLiteral("hspace"), QStringLiteral("vspace"), QStringLiteral("start"), QStringLiteral("span")};
    QStringList open; // the elements open now, outermost first
    int elements = 0;
    const auto within = [&] {
        int tables = 0, nestedlists = 0;
        for (const QString& e : std::as_const(open)) {
            tables += e == QLatin1String("table");
            nestedlists += lists.contains(e);
        }
        return open.size() <= maxdepth && tables <= maxtables && nestedlists <= maxlists;
    };
    const auto push = [&](const QString& name) {
        open.append(name);
        ++elements;
    };
    const auto closeto = [&](const auto& stophere) {
        while (!open.isEmpty() && !stophere(open.last()))
            open.removeLast();
    };
    const qsizetype n = html.size();
    for (qsizetype i = html.indexOf(QLatin1Char('<')); i >= 0 && i < n; i = html.indexOf(QLatin1Char('<'), i)) {
        // The tag ends at its first ">": Qt may read on past one in quotes, which can only hide tags from
        // it that are counted here.
        qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
        if (end < 0)
            end = n;
        qsizetype at = i + 1;
        while (at < end && blank(html[at]))
            ++at;
        const bool closing = at < end && html[at] == QLatin1Char('/');
        if (closing) {
            ++at;
            while (at < end && blank(html[at]))
                ++at;
        }
        qsizetype nameend = at;
        while (nameend < end && !blank(html[nameend]) && html[nameend] != QLatin1Char('/'))
            ++nameend;
        const QString name = html.mid(at, nameend - at).toLower();
        i = end;
        if (name.isEmpty() || name.startsWith(QLatin1Char('!')) || name.startsWith(QLatin1Char('?')))
            continue;
        if (closing) {
            const qsizetype match = open.lastIndexOf(name);
            if (match >= 0)
                open.resize(match);
            continue;
        }
        // The numbers of sizing attributes: Qt makes a table as wide as its widest "colspan" says.
        static const QRegularExpression attribute(QStringLiteral(R"re(([A-Za-z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
        auto ai = attribute.globalMatch(QStringView(html).mid(nameend, end - nameend));
        while (ai.hasNext()) {
            const auto a = ai.next();
            if (sizing.contains(a.captured(1).toLower()) && leadingnumber(a.captured(2) + a.captured(3) + a.captured(4)) > maxattribute)
                return false;
        }
        if (++elements > maxelements)
            return false;
        if (empty.contains(name))
            continue;
        // Where Qt's reader places an element that is not allowed inside the open one.
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (!open.contains(QLatin1String("tr"))) {
                // A cell outside any row gets a table and a row of its own.
                push(QStringLiteral("table"));
                push(QStringLiteral("tr"));
            }
            closeto([](const QString& e) { return e == QLatin1String("tr"); });
        } else if (name == QLatin1String("tr")) {
            if (!open.contains(QLatin1String("table")))
                push(QStringLiteral("table"));
            closeto([](const QString& e) { return e == QLatin1String("table") || e == QLatin1String("thead") || e == QLatin1String("tbody") || e == QLatin1String("tfoot"); });
        } else if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot") || name == QLatin1String("caption")) {
            if (open.contains(QLatin1String("table")))
                closeto([](const QString& e) { return e == QLatin1String("table"); });
        } else if (name == QLatin1String("dt")) {
            if (open.contains(QLatin1String("dl")))
                closeto([](const QString& e) { return e == QLatin1String("dl"); });
        } else if (name == QLatin1String("dd")) {
            if (open.contains(QLatin1String("dl")) || open.contains(QLatin1String("dt")))
                closeto([](const QString& e) { return e == QLatin1String("dl") || e == QLatin1String("dt"); });
        } else if ((name == QLatin1String("p") || name == QLatin1String("li")) && !open.isEmpty() && open.last() == name) {
            open.removeLast(); // a new paragraph or list item ends the one just before it
        }
        push(name);
        if (elements > maxelements || !within())
            return false;
    }
    return true;
}

// The largest magnitude among the numbers a format holds (lengths, sizes, counts).
double largestnumber(const QTextFormat& format)
{
    double largest = 0;
    const auto properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QVariant& v = it.value();
        double x = 0;
        switch (v.typeId()) {
        case QMetaType::Double: x = v.toDouble(); break;
        case QMetaType::Float: x = v.toFloat(); break;
        case QMetaType::Int: x = v.toInt(); break;
        case QMetaType::UInt: x = v.toUInt(); break;
        case QMetaType::LongLong: x = double(v.toLongLong()); break;
        default: {
            if (v.userType() == qMetaTypeId<QTextLength>() && v.value<QTextLength>().type() == QTextLength::FixedLength)
                x = v.value<QTextLength>().rawValue();
            break;
        }
        }
        if (!std::isfinite(x))
            return qInf();
        largest = qMax(largest, qAbs(x));
    }
    return largest;
}

// Judges the document Qt read from a page before it is laid out: how deeply its tables and lists nest,
// how big its tables are, and whether any length in it is out of all proportion.
bool documentwithinbounds(const QTextDocument& doc)
{
    const QList<QTextFormat> formats = doc.allFormats();
    for (const QTextFormat& f : formats)
        if (largestnumber(f) > maxlength)
            return false;
    QList<std::pair<QTextFrame*, int>> frames{{doc.rootFrame(), 0}};
    while (!frames.isEmpty()) {
        const auto [frame, depth] = frames.takeLast();
        int tables = depth;
        if (const auto* table = qobject_cast<QTextTable*>(frame)) {
            ++tables;
            if (tables > maxtables || table->columns() > maxcolumns || qint64(table->rows()) * table->columns() > maxcells)
                return false;
        }
        for (QTextFrame* child : frame->childFrames())
            frames.append({child, tables});
    }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().indent() > maxlists)
            return false;
        if (const QTextList* list = b.textList(); list && list->format().indent() > maxlists)
            return false;
    }
    return true;
}

} // namespace

namespace {

// A page read by Qt for judging, not shown: it gets its style sheets as the pane does, nothing else.
class PageProbe : public QTextDocument {
public:
    PageProbe(const QUrl& base, const std::function<QVariant(const QUrl&)>& stylesheet) : base_(base), stylesheet_(stylesheet) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::StyleSheetResource || !stylesheet_)
            return {};
        return stylesheet_(name.isRelative() ? base_.resolved(name) : name);
    }

private:
    QUrl base_;
    const std::function<QVariant(const QUrl&)>& stylesheet_;
};

} // namespace

bool helppage::showable(const QString& html, const QUrl& base, const std::function<QVariant(const QUrl&)>& stylesheet)
{
    if (!markupwithinbounds(html))
        return false;
    // Qt reads the page now that it is known to be small and shallow; its layout would get what it read.
    PageProbe probe(base, stylesheet);
    probe.setHtml(html);
    return documentwithinbounds(probe);
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    document()->setDocumentMargin(12);
}

void HelpBrowser::setfile(std::shared_ptr<const ChmFile> file)
{
    file_ = std::move(file);
    showable_.clear();
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    QUrl url = name;
    if (url.isRelative()) {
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
        if (file_->contains(object) && !showable(object))
            return QStringLiteral("<html><body><h2>This page cannot be shown</h2><p>%1</p></body></html>").arg(pageproblem(object).toHtmlEscaped());
    }
    return resource(type, url);
}

QVariant HelpBrowser::resource(int type, const QUrl& url) const
{
    if (!file_ || url.scheme() != scheme)
        return {};
    const QString object = ChmFile::objectpath(url.path());
    const auto data = file_->read(object);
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
    default:
        return *data;
    }
}

bool HelpBrowser::showable(const QString& object)
{
    if (!file_)
        return false;
    const auto known = showable_.constFind(object);
    if (known != showable_.constEnd())
        return *known;
    const auto data = file_->read(object);
    QUrl base;
    base.setScheme(scheme);
    base.setPath(object);
    const bool ok = data && helppage::showable(decodehtml(*data), base, [this](const QUrl& url) {
        return resource(QTextDocument::StyleSheetResource, url);
    });
    showable_.insert(object, ok);
    return ok;
}

void HelpBrowser::open(const QUrl& url)
{
    const QString object = ChmFile::objectpath(url.path());
    if (file_ && file_->contains(object) && !showable(object))
        vberr::raise(InvalidFileFormat, pageproblem(object) + QStringLiteral(": ") + QDir::toNativeSeparators(file_->path()));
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
    contents = new QTreeWidget;
    contents->setHeaderHidden(true);
    contents->setColumnCount(1);
    contents->setRootIsDecorated(true);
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
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter_, 1);

    btnback->setEnabled(false);
    btnforward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, btnback, &QWidget::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, btnforward, &QWidget::setEnabled);
    connect(btnback, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(btnforward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    // A page that cannot be shown says so in the error box.
    connect(btnhome, &QToolButton::clicked, this, [this] { guard::errorbox([this] { btnhome_Click(); }); });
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

QString HelpWindow::currenttopic() const
{
    const QUrl url = browser->source();
    return url.isEmpty() ? QString() : ChmFile::objectpath(url.path());
}

void HelpWindow::openfile(const QString& file, const QString& windowtype)
{
    auto chm = std::make_shared<const ChmFile>(file); // raises before anything here changes

    std::optional<ChmWindowType> type;
    if (!windowtype.isEmpty())
        type = chm->windowtype(windowtype);
    if (!type && !chm->defaultwindow().isEmpty())
        type = chm->windowtype(chm->defaultwindow());
    const QList<ChmTopic> topics = chm->sitemap(firstof({type ? type->contents : QString(), chm->contentsfile()}));
    const QList<ChmTopic> keywords = chm->sitemap(firstof({type ? type->index : QString(), chm->indexfile()}));

    QString firstpage;
    for (const ChmTopic& t : topics)
        if (!t.local.isEmpty()) {
            firstpage = t.local;
            break;
        }
    default_ = ChmFile::objectpath(firstof({type ? type->defaultfile : QString(), chm->defaulttopic(), firstpage}));
    home_ = type && !type->homefile.isEmpty() ? ChmFile::objectpath(type->homefile) : default_;
    setWindowTitle(firstof({type ? type->caption : QString(), chm->title(), QFileInfo(file).fileName()}));

    browser->clear();
    browser->clearHistory();
    chm_ = chm;
    windowtype_ = windowtype;
    browser->setfile(chm_);
    fillcontents(topics);
    fillindex(keywords);

    const quint32 buttons = type && type->buttons ? *type->buttons : (buttonhide | buttonback | buttonforward | buttonhome | buttonprint);
    btnhide->setVisible(buttons & buttonhide);
    btnback->setVisible(buttons & buttonback);
    btnforward->setVisible(buttons & buttonforward);
    btnhome->setVisible(buttons & buttonhome);
    btnprint->setVisible(buttons & buttonprint);
    navigation->setTabVisible(0, !topics.isEmpty());
    navigation->setTabVisible(1, !keywords.isEmpty());
    navigation->setCurrentIndex(topics.isEmpty() ? 1 : 0);
    navigation->setVisible(!topics.isEmpty() || !keywords.isEmpty());
    btnhide->setText(QStringLiteral("Hide"));
    btnhide->setEnabled(navigation->isVisibleTo(this));

    placewindow(type ? &*type : nullptr);
    showtopic(default_);
    browser->setFocus();
}

void HelpWindow::placewindow(const ChmWindowType* type)
{
    QRect want(0, 0, 860, 640);
    bool centre = true;
    if (type && type->rect && type->rect->width() >= 200 && type->rect->height() >= 150) {
        want = *type->rect;
        centre = false;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        want.setSize(want.size().boundedTo(avail.size()));
        if (centre)
            want.moveCenter(avail.center());
        want.moveLeft(qBound(avail.left(), want.left(), avail.right() - want.width() + 1));
        want.moveTop(qBound(avail.top(), want.top(), avail.bottom() - want.height() + 1));
    }
    setGeometry(want);
    const int nav = type && type->navwidth > 0 ? type->navwidth : defaultnavwidth;
    splitter_->setSizes({nav, qMax(100, want.width() - nav)});
}

void HelpWindow::fillcontents(const QList<ChmTopic>& topics)
{
    contents->clear();
    QList<QTreeWidgetItem*> parents;
    for (const ChmTopic& t : topics) {
        const int level = qMin<int>(t.level, parents.size());
        parents.resize(level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(contents) : new QTreeWidgetItem(parents.last());
        item->setText(0, t.name);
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
    indexfind->clear();
    indexlist->clear();
    for (const ChmTopic& k : keywords) {
        auto* item = new QListWidgetItem(QString(k.level * 4, QLatin1Char(' ')) + k.name, indexlist);
        item->setData(Qt::UserRole, k.local);
    }
}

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
    printer::print([this](QPagedPaintDevice& device) { browser->print(&device); }, job);
}

void HelpWindow::btnhide_Click()
{
    const bool hide = navigation->isVisible();
    navigation->setVisible(!hide);
    btnhide->setText(hide ? QStringLiteral("Show") : QStringLiteral("Hide"));
}

void HelpWindow::linkclicked(const QUrl& url)
{
    const QUrl target = url.isRelative() ? browser->source().resolved(url) : url;
    const QString s = target.scheme().toLower();
    if (s == scheme) {
        browser->open(target);
    } else if (s == QLatin1String("ms-its") || s == QLatin1String("mk")) {
        showtopic(target.toString());
    } else if (s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("mailto")) {
        QDesktopServices::openUrl(target);
    }
}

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
    contents->clearSelection();
}

void HelpWindow::topicchosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString local = item->data(0, Qt::UserRole).toString();
    if (local.isEmpty())
        item->setExpanded(!item->isExpanded());
    else if (ChmFile::objectpath(local).compare(currenttopic(), Qt::CaseInsensitive) != 0)
        showtopic(local);
}

namespace helpwindow {

namespace {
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

HelpWindow* display(const QString& target, int command, qint32 data)
{
    if (command != HelpWindow::DisplayTopic && command != HelpWindow::HelpContext)
        vberr::raise(vberr::InvalidCall);
    // "file>window type": the window type follows the last ">".
    const qsizetype gt = target.lastIndexOf(QLatin1Char('>'));
    const QString file = gt < 0 ? target : target.left(gt);
    const QString type = gt < 0 ? QString() : target.mid(gt + 1);

    if (!viewer())
        viewer() = new HelpWindow;
    HelpWindow* w = viewer();
    // The viewer already shows this file in this window type: only the page changes.
    const bool same = w->isVisible() && QFileInfo::exists(file) && w->windowtype() == type
        && QFileInfo(w->file()).absoluteFilePath() == QFileInfo(file).absoluteFilePath();
    if (!same)
        w->openfile(file, type);
    if (command == HelpWindow::HelpContext)
        w->showcontext(data);
    else if (same)
        w->showtopic(w->defaultpage());
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace helpwindow
