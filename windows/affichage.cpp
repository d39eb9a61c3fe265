// SPDX-License-Identifier: GPL-3.0-or-later
// Whether Qt will find a display to open, asked before the application is
// built: without one, Qt would end the program with SIGABRT and English advice.
#include "windows/affichage.h"

#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <sys/stat.h>
#include <cstdlib>
#include <string_view>

namespace {

std::string variable(const char* nom)
{
    const char* v = std::getenv(nom);
    return v != nullptr ? v : "";
}

// Where QT_PLUGIN_PATH adds folders, the plugin may be anywhere: taken as there.
bool greffon_present(std::string_view plateforme)
{
    if (!variable("QT_PLUGIN_PATH").empty()) return true;
    const std::string chemin = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libq" +
                               std::string(plateforme) + ".so";
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0;
}

// Connects to the X server of DISPLAY and leaves at once.
bool serveur_x_joignable()
{
    if (variable("DISPLAY").empty()) return false;
    xcb_connection_t* connexion = xcb_connect(nullptr, nullptr);
    const bool joint = xcb_connection_has_error(connexion) == 0;
    xcb_disconnect(connexion);
    return joint;
}

bool plateforme_utilisable(std::string_view plateforme)
{
    plateforme = plateforme.substr(0, plateforme.find(':'));  // "offscreen:fontengine=…"
    if (plateforme == "offscreen" || plateforme == "minimal") return true;
    if (plateforme == "xcb") return greffon_present("xcb") && serveur_x_joignable();
    if (plateforme.substr(0, 7) == "wayland")
        return !variable("WAYLAND_DISPLAY").empty() && greffon_present(plateforme);
    // A framebuffer, a VNC server and the like: Qt knows best.
    return greffon_present(plateforme);
}

}  // namespace

std::string affichage_manquant()
{
    // QT_QPA_PLATFORM may list several, tried in turn; unset, Debian's Qt
    // opens X11, or Wayland in a Wayland session.
    std::string liste = variable("QT_QPA_PLATFORM");
    if (liste.empty()) liste = variable("WAYLAND_DISPLAY").empty() ? "xcb" : "wayland;xcb";
    for (std::size_t debut = 0; debut <= liste.size();) {
        const std::size_t fin = std::min(liste.find(';', debut), liste.size());
        if (plateforme_utilisable(std::string_view(liste).substr(debut, fin - debut))) return {};
        debut = fin + 1;
    }
    const std::string display = variable("DISPLAY");
    return "korvane : aucun affichage graphique n'est utilisable (" +
           (display.empty() ? std::string("DISPLAY n'est pas défini") : "DISPLAY=" + display + " ne répond pas") +
           ").\n"
           "Korvane a besoin d'un affichage graphique. Par ssh, connectez-vous avec « ssh -X » "
           "(ou « ssh -Y ») ; sur une machine sans écran, lancez-le par « xvfb-run korvane ».\n"
           "Le programme korvane-batch fait un calcul sans fenêtre.\n";
}
