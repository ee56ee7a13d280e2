#pragma once
// The one codec of the program's data files: single-byte Windows-1252.
#include <QByteArray>
#include <QString>

namespace cp1252 {

QString decode(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encode(const QString& text);
bool canEncode(const QString& text);
// The character whose Windows-1252 code is `code` (0..255).
QChar fromCode(int code);

} // namespace cp1252
