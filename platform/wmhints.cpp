#include "platform/wmhints.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace wmhints {

void startnormal(QWindow* window)
{
    // A hook of the real-desktop tests only, which see with it what the other mends do without this one.
    static const bool testhookkeep = qEnvironmentVariableIsSet("VV_TESTHOOK_KEEP_WM_HINTS");
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("xcb") || testhookkeep)
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    // WM_HINTS (ICCCM 4.1.2.4): flags, input, initial_state, then the icon and group fields; the
    // initial state counts when flags hold StateHint.
    constexpr quint32 statehint = 1u << 1, normalstate = 1;
    std::array<quint32, 9> hints{};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, hints.size()), nullptr);
    if (!reply)
        return;
    const int fields = reply->format == 32 ? std::min<int>(xcb_get_property_value_length(reply) / 4, hints.size()) : 0;
    if (fields >= 3)
        std::memcpy(hints.data(), xcb_get_property_value(reply), fields * 4);
    std::free(reply);
    if (fields < 3 || !(hints[0] & statehint) || hints[2] == normalstate)
        return;
    hints[2] = normalstate;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, fields, hints.data());
    xcb_flush(c);
}

} // namespace wmhints
