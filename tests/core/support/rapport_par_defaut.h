// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the default loop's step response, line by line, in UTF-8:
// what the driver writes and what the batch program prints.
#pragma once

inline const char* const rapport_indiciel_par_defaut[] = {
    "",
    "-- analyse du retard : -0",
    "-- numérateur système : 1",
    " = 1.00 ",
    "-- dénominateur système : 1+p",
    " = 1.00 1.00p ",
    "-- numérateur correcteur : 1",
    " = 1.00 ",
    "-- dénominateur correcteur : 1",
    " = 1.00 ",
    "* Boucle Ouverte ",
    "-- numérateur retour : 1",
    " = 1.00 ",
    "-- dénominateur retour : 1",
    " = 1.00 ",
    "-- Fonction de transfert : ",
    "1.00 ",
    "-----",
    "1.00 1.00p ",
    "* Nombre de points calculés : 500",
    "y compris entre 0 et 1.000",
    "Dépassement : 0%",
    "Boucle ouverte stable",
    "x compris entre 0 et 9.98",
    "Réponse indicielle - Boucle Ouverte",
};
