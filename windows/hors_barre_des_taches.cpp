// SPDX-License-Identifier: GPL-3.0-or-later
// The task bar hint of owned windows: an event filter that marks the X11 window before each map.
#include "windows/hors_barre_des_taches.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atome(xcb_connection_t* c, const char* nom)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

// Adds the hint to the window's _NET_WM_STATE while it is not mapped: Qt
// keeps the atoms it finds there when it writes its own states just before
// mapping, and the window manager reads them at the map. (A window manager
// drops the property when a window is hidden, hence once per show.)
void marque(xcb_connection_t* c, xcb_window_t fenetre)
{
    const xcb_atom_t etat = atome(c, "_NET_WM_STATE");
    const xcb_atom_t sauter = atome(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (etat == XCB_ATOM_NONE || sauter == XCB_ATOM_NONE) return;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, etat, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool deja = false;
    if (r != nullptr && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* atomes = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) deja = deja || atomes[i] == sauter;
    }
    std::free(r);
    if (!deja) xcb_change_property(c, XCB_PROP_MODE_APPEND, fenetre, etat, XCB_ATOM_ATOM, 32, 1, &sauter);
    xcb_flush(c);
}

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        // The show event comes before the window is mapped.
        if (event->type() == QEvent::Show) {
            // Offscreen, Qt may answer for X11 without a connection.
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
            auto* fenetre = static_cast<QWidget*>(objet);
            if (c != nullptr && QGuiApplication::platformName() == QLatin1String("xcb") && fenetre->isWindow())
                marque(c, xcb_window_t(fenetre->winId()));
        }
        return false;
    }
};

}  // namespace

void hors_barre_des_taches(QWidget& fenetre) { fenetre.installEventFilter(new Filtre(&fenetre)); }
