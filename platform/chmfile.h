#pragma once
// Reading a compiled HTML help file (.chm): its pages, pictures and style sheets, the settings the help
// compiler stored in it (title, default topic, window types) and its map of context numbers.
// The whole file is read when it is opened; a damaged file is refused then, never later.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

// A window type defined in the help project ("[WINDOWS]" of the .hhp): how the help window looks.
struct ChmWindowType {
    QString name;
    QString caption;
    QString contents;     // the contents file (.hhc)
    QString index;        // the index file (.hhk)
    QString defaultfile;  // the page shown when the window opens
    QString homefile;     // the page of the Home button
    std::optional<QRect> rect; // position and size on the screen, in pixels
    int navwidth = 0;          // width of the contents pane, 0 when not given
    std::optional<quint32> buttons; // toolbar buttons (HHWIN_BUTTON_* bits), when given
};

// One entry of a contents or index file (a sitemap).
struct ChmTopic {
    QString name;
    QString local; // the page, relative to the file's root; empty for a heading without a page
    int level = 0; // 0 for the top level
};

class ChmFile {
public:
    // Opens the file. A missing file raises "File not found" (53), a file that is no compiled help file,
    // or one too damaged to read, raises "Invalid file format" (321); both descriptions name the file.
    explicit ChmFile(const QString& path);

    QString path() const { return path_; }

    // An object of the file by its path inside the file ("/index.html"; the leading "/" may be left out).
    // Nothing when it is absent or cannot be read.
    std::optional<QByteArray> read(const QString& object) const;
    bool contains(const QString& object) const;

    // What the help compiler stored in "#SYSTEM".
    QString title() const { return title_; }
    QString defaulttopic() const { return defaulttopic_; }
    QString defaultwindow() const { return defaultwindow_; }
    QString contentsfile() const { return contentsfile_; }
    QString indexfile() const { return indexfile_; }

    // The window type of that name ("#WINDOWS"), compared without regard to case.
    std::optional<ChmWindowType> windowtype(const QString& name) const;

    // The page mapped to a context number ("#IVB"), as a path inside the file.
    std::optional<QString> topicforcontext(qint32 id) const;

    // The entries of a sitemap file of this help file (contents or index); empty when it is missing.
    QList<ChmTopic> sitemap(const QString& object) const;

    // A page reference as the file's pages write it ("a.html", "/x/a.html", "ms-its:f.chm::/a.html")
    // made into a path inside the file ("/a.html"); the fragment is dropped.
    static QString objectpath(const QString& reference);

private:
    QString string(quint32 offset) const;

    QString path_;
    QHash<QString, QByteArray> objects_; // by path inside the file, in lower case
    QByteArray strings_;
    QString title_, defaulttopic_, defaultwindow_, contentsfile_, indexfile_;
};

// Parses a sitemap (the HTML-like text of a .hhc or .hhk file).
QList<ChmTopic> parsesitemap(const QString& text);
