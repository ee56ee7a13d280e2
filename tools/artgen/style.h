#pragma once
// The one look of the program's artwork: palette, fonts and the shared drawing pieces (window backgrounds
// with their title strip, the program icon, rounded panels). Every picture job draws with these.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace style {

// Palette. The window colour is the program's &H00FF8484&.
inline const QColor window{0x84, 0x84, 0xFF};
inline const QColor windowLight{0xA6, 0xA6, 0xFF};
inline const QColor windowDark{0x4A, 0x4A, 0xC8};
inline const QColor strip{0x2E, 0x2E, 0x9A};      // title strip
inline const QColor stripLight{0x55, 0x55, 0xC8};
inline const QColor hovered{0xCB, 0x6C, 0x65};    // &H00656CCB&
inline const QColor yellow{0xFF, 0xFF, 0x00};     // &H0000FFFF&
inline const QColor lightYellow{0xFF, 0xFF, 0x80};
inline const QColor green{0x00, 0xFF, 0x00};
inline const QColor ink{0x20, 0x20, 0x40};
inline const QColor paper{0xFF, 0xFD, 0xF4};
inline const QColor keyFace{0xF4, 0xF4, 0xF8};
inline const QColor keyEdge{0x70, 0x70, 0x90};
// Friendly accents for icons and pictures.
inline const QColor red{0xE8, 0x4A, 0x4A};
inline const QColor orange{0xF5, 0x9E, 0x2B};
inline const QColor leaf{0x3C, 0xB3, 0x5A};
inline const QColor sky{0x5B, 0xB8, 0xF0};
inline const QColor violet{0x9B, 0x59, 0xD0};

constexpr int stripHeight = 33;  // the drawn title strip, pixels
constexpr int iconWidth = 41;    // the icon at the strip's left end (the Title menu label covers it)

// Fonts: a sans serif for captions and a serif for headings; sizes in pixels.
QFont sans(int px, bool bold = false);
QFont serif(int px, bool bold = false);

// A window background: the blue body with a soft light, the title strip across the top with the program
// icon at its left and `title` centred, and room for the three title buttons at the right.
QImage windowBackground(int width, int height, const QString& title);
// The title strip alone, drawn into `p` across `width`.
void drawTitleStrip(QPainter& p, int width, const QString& title);
// The program icon: a key cap with a "Q" and a small spark, fitted into `r`.
void drawIcon(QPainter& p, const QRectF& r);
// A rounded panel with a light rim, for group boxes and frames on backgrounds.
void drawPanel(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 10);
// An option picture of `size`: a light rounded tile (glowing while hovered) with `caption` under it in
// `captionpx` pixels. Returns the tile, for the caller to draw its icon into.
QRectF drawOptionTile(QPainter& p, const QSize& size, bool hovered, const QString& caption, int captionpx = 11);
// Text with a thin dark outline so that it reads on any background.
void drawOutlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QColor& fill);
// A field caption: bold yellow outlined text, left-aligned and centred vertically in `r`.
void drawCaption(QPainter& p, const QRectF& r, const QString& text, int px = 13);
// The recessed track a progress bar at `r` grows in.
void drawBarTrack(QPainter& p, const QRectF& r);
// A light plate under a value label (the values are written in the window blue). The gradient runs over
// the rectangle's rows: an integer rectangle ends a row above the same real one.
void drawValuePlate(QPainter& p, const QRect& r);
void drawValuePlate(QPainter& p, const QRectF& r);
// A door with a red arrow going out of it (back to the main window), with or without a brass knob.
void drawExitDoor(QPainter& p, const QRectF& r, bool knob);
// The left column's fields of a lesson window: the "Course" caption over the drill list, the "Lessons" and
// "Keys" bars in their tracks, and the plate under the lesson number.
void drawCourseFields(QPainter& p, const QRect& comname, const QRect& lessonbar, const QRect& keybar,
                      const QRect& lessonno);

} // namespace style
