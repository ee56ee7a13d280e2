#pragma once
// The maker's web site and mail address: one place for the start-up window, the About window and the
// Title menu's "On Web...".
//
// PLACEHOLDERS: both addresses use the reserved ".example" domain until the maker's real ones are known.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class FrameLabel;
class QWidget;

namespace maker {

inline const QString website = QStringLiteral("https://www.vedevuvaroz.example/");
inline const QString mailaddress = QStringLiteral("quelt@vedevuvaroz.example");

// The mail link of the "Contact Me" labels: a mailto URL with the program's subject and greeting.
inline QUrl mailurl()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(mailaddress);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), QStringLiteral("Quelts Vedevu Varoz"));
    q.addQueryItem(QStringLiteral("body"), QStringLiteral("I would like know more about Quelt's Vedevu Varoz "));
    url.setQuery(q);
    return url;
}

inline QUrl weburl() { return QUrl(website); }

// A transparent label of the start-up and About windows: `text` in `font` and `colour`, with the program's
// hand pointer when it is a link. Its `clicked` signal reports a click.
FrameLabel* label(QWidget* parent, const QString& text, const QRect& r, const QFont& font, const QColor& colour,
                  bool link);

} // namespace maker
