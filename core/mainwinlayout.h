#pragma once
// Where the controls of the start-up, main and About windows stand, in twips. The windows place their
// controls from here and the artwork generator draws the backgrounds around the same places.
#include <QRect>

#include "platform/vbfunc.h"

namespace mainwinlayout {

// A rectangle given in twips, made into pixels.
constexpr QRect px(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// ---- Main window, 13500 x 9000 (the background picture is one pixel taller).
constexpr int mainwidth = 13500, mainheight = 9000;
constexpr QRect comname = px(900, 1170, 4500, 390);
constexpr int tilesize = 1680;      // the tile pictures are square
constexpr int tilecolumn[2] = {900, 7050};
constexpr int tilerow[3] = {2190, 4245, 6300};
constexpr int captiongap = 240;     // from a tile's right edge to its caption
constexpr int captionwidth = 3750;
constexpr int captionheight = 600;

constexpr QRect tile(int i)
{
    return px(tilecolumn[i / 3], tilerow[i % 3], tilesize, tilesize);
}
constexpr QRect caption(int i)
{
    return px(tilecolumn[i / 3] + tilesize + captiongap, tilerow[i % 3] + (tilesize - captionheight) / 2,
              captionwidth, captionheight);
}
// The card drawn behind a tile and its caption.
constexpr QRect card(int i)
{
    return px(tilecolumn[i / 3] - 165, tilerow[i % 3] - 120, tilesize + captiongap + captionwidth + 330, tilesize + 240);
}

constexpr int optsize = 720;
constexpr QRect option(int i)
{
    // help, About and exit in a row at the top right; settings at the bottom right
    return i < 3 ? px(10620 + i * 960, 690, optsize, optsize) : px(12540, 8160, optsize, optsize);
}
// The word drawn under each option picture on the background.
constexpr QRect optionword(int i)
{
    const QRect r = option(i);
    return i < 3 ? QRect(r.left() - 12, r.bottom() + 2, r.width() + 24, 16)
                 : QRect(r.left() - 70, r.top() + 16, 66, 16);
}

// ---- Start-up window, 6750 x 4440, one picture of 450 x 296.
constexpr int splashwidth = 6750, splashheight = 4440;
constexpr QRect splashversion = px(180, 150, 3000, 255);
constexpr QRect splashurl = px(180, 405, 4200, 255);
constexpr QRect splashcontact = px(180, 660, 1500, 255);
constexpr QRect splashok = px((6750 - 1095) / 2, 3750, 1095, 375);

// ---- About window, 7710 x 5625.
constexpr int aboutwidth = 7710, aboutheight = 5625;
constexpr QRect aboutrt = px(3480, 780, 3900, 2535);
constexpr QRect abouturl = px(3480, 3495, 3900, 300);
constexpr QRect aboutcontact = px(3480, 3855, 1500, 300);
constexpr QRect aboutok = px((7710 - 1095) / 2, 4860, 1095, 375);
// The picture side of the About background: icon, name and version.
constexpr QRect aboutside = px(300, 780, 2940, 3540);

} // namespace mainwinlayout
