// SPDX-License-Identifier: GPL-3.0-or-later
// Expansion of a formula text into its polynomial: parameter replacement,
// a reading of the text against the formula language, repeat counts, explicit
// products, then the positional evaluator with its operator stack and accumulators.
#include "formula/developpement.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "formula/caracteres.h"
#include "formula/textes.h"
#include "formula/verification.h"

namespace {

// What a term is made of: digits, the point, the exponent mark and the variable.
bool est_de_terme(char c) { return est_chiffre(c) || c == '.' || est_exposant(c) || c == 'P'; }

// A working text that remembers, for each byte, the position of the typed
// character it came from, so that a fault found after the replacement of
// parameters can be shown in the words the user typed.
struct Texte_suivi {
    std::string t;
    std::vector<std::size_t> origine;
};

// The replacement of parameter letters. With `couper`, the text is cut to 255
// bytes after each insertion and the scan goes on; without it, the scan stops
// and answers false as soon as the text would pass 255 bytes.
bool remplace(std::string& s, std::vector<std::size_t>* origine, const Table_parametres& parametres, bool couper)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::string nom(1, s[i]);
        if (parametres.cherche_parametre(nom) == 0) continue;
        const std::string valeur = parametres.valeur_parametre(nom);
        s.replace(i, 1, valeur);
        if (origine != nullptr) {
            const std::size_t o = (*origine)[i];
            origine->erase(origine->begin() + static_cast<std::ptrdiff_t>(i));
            origine->insert(origine->begin() + static_cast<std::ptrdiff_t>(i), valeur.size(), o);
        }
        if (s.size() > longueur_max_texte) {
            if (!couper) return false;
            coupe_texte(s);
            if (origine != nullptr) origine->resize(s.size());
        }
    }
    return true;
}

// [debut, fin) of the analysed text.
struct Faute {
    std::size_t debut;
    std::size_t fin;
};

// Reads the text (parameters replaced, variable in upper case, no blanks)
// against the formula language and writes it back in the form the evaluator
// reads correctly: a trailing point of a number is dropped («5.(p+1)» would
// otherwise add the group instead of multiplying it) and so is the "+" of an
// exponent («1e+2» is 1e2). Anything outside the language is a fault, never
// a guess: the positional evaluator would drop or misread it.
//
//   formula := [sign] element {sign element}
//   element := term | [term] group {group}
//   group   := "(" [sign] term {sign term} ")" [digit]      then "+", "-", "(" or the end
//   term    := number ["P" [digit]] | "P" [digit]           then "+", "-", "(", ")" or the end
//   number  := digits with one optional point, at least one digit, ["e" ["+"|"-"] digits]
class Analyse {
public:
    explicit Analyse(const std::string& texte) : t(texte) {}

    // The rewritten text, or the fault.
    std::optional<Faute> lance()
    {
        if (formule(false)) return std::nullopt;
        return faute;
    }

    std::string sortie;

private:
    const std::string& t;
    std::size_t i = 0;
    Faute faute{0, 0};

    char c(std::size_t k) const { return k < t.size() ? t[k] : '\0'; }
    bool au_bout() const { return i >= t.size(); }
    void recopie() { sortie += t[i++]; }

    // End of the run of term characters from k, the sign of an exponent included.
    std::size_t fin_morceau(std::size_t k) const
    {
        const std::size_t debut = k;
        while (k < t.size()) {
            if (est_de_terme(t[k])) {
                ++k;
            } else if (est_signe(t[k]) && k > debut && est_exposant(t[k - 1]) && est_chiffre(c(k + 1))) {
                ++k;
            } else {
                break;
            }
        }
        return k;
    }

    // The piece from debut to the end of its run, and at least up to the
    // character at i when that one is not a separator.
    bool refuse_morceau(std::size_t debut)
    {
        std::size_t fin = fin_morceau(debut);
        if (i < t.size() && t[i] != '+' && t[i] != '-' && t[i] != '(' && t[i] != ')' && fin < i + 1) fin = i + 1;
        faute = {debut, fin};
        return false;
    }

    // A term was expected at i: the piece is the term-like run there, or the
    // character before with the one at i («()», «+)», a sign at the end).
    bool refuse_terme_attendu()
    {
        if (i < t.size() && est_de_terme(t[i])) return refuse_morceau(i);
        faute = {i > 0 ? i - 1 : 0, std::min(i + 1, t.size())};
        return false;
    }

    bool refuse_ici()
    {
        faute = i < t.size() ? Faute{i, i + 1} : Faute{t.empty() ? 0 : t.size() - 1, t.size()};
        return false;
    }

    bool formule(bool dans_groupe)
    {
        if (est_signe(c(i))) recopie();
        if (!element(dans_groupe)) return false;
        while (est_signe(c(i))) {
            recopie();
            if (!element(dans_groupe)) return false;
        }
        if (dans_groupe ? c(i) != ')' : !au_bout()) return refuse_ici();
        return true;
    }

    bool element(bool dans_groupe)
    {
        if (!dans_groupe && c(i) == '(') return groupes();
        if (!est_chiffre(c(i)) && c(i) != '.' && c(i) != 'P') return refuse_terme_attendu();
        if (!terme()) return false;
        if (!dans_groupe && c(i) == '(') return groupes();
        return true;
    }

    bool groupes()
    {
        do {
            const std::size_t debut = i;
            recopie();  // "("
            if (!formule(true)) return false;
            recopie();  // ")"
            if (est_chiffre(c(i))) recopie();
            const char suivant = c(i);
            if (!au_bout() && suivant != '+' && suivant != '-' && suivant != '(') {
                // Something glued to the group or to its count: «(p+1)2p», «(p+1).5», «(p+1)23».
                std::size_t fin = std::max(fin_morceau(i), i + 1);
                faute = {debut, fin};
                return false;
            }
        } while (c(i) == '(');
        return true;
    }

    bool terme()
    {
        const std::size_t debut = i;
        if (est_chiffre(c(i)) || c(i) == '.') {
            if (!nombre(debut)) return false;
        }
        if (c(i) == 'P') {
            recopie();
            if (est_chiffre(c(i))) recopie();  // the power: one digit
        }
        const char suivant = c(i);
        if (!au_bout() && suivant != '+' && suivant != '-' && suivant != '(' && suivant != ')')
            return refuse_morceau(debut);  // two terms side by side: «p2p», «2p.5», «p10»
        return true;
    }

    bool nombre(std::size_t debut)
    {
        const std::size_t debut_sortie = sortie.size();
        int chiffres = 0;
        while (est_chiffre(c(i))) {
            recopie();
            ++chiffres;
        }
        if (c(i) == '.') {
            ++i;
            std::string decimales;
            while (est_chiffre(c(i))) {
                decimales += t[i++];
                ++chiffres;
            }
            if (!decimales.empty()) sortie += "." + decimales;
        }
        if (chiffres == 0) return refuse_morceau(debut);
        if (est_exposant(c(i))) {
            recopie();
            if (c(i) == '+') {
                ++i;
            } else if (c(i) == '-') {
                recopie();
            }
            if (!est_chiffre(c(i))) return refuse_morceau(debut);
            while (est_chiffre(c(i))) recopie();
        }
        // What the evaluator will read; a magnitude out of range fails here.
        if (lit_nombre(std::string_view(sortie).substr(debut_sortie)).code != 0) return refuse_morceau(debut);
        return true;
    }
};

// The positional evaluator. Positions are counted from 1, position 1 being the
// blank put in front of the text; a position outside the text reads as '\0'.
class Evaluation {
public:
    explicit Evaluation(std::string texte) : w(std::move(texte)) {}

    // The last check before the rewriting: only the formula alphabet, and
    // balanced parentheses.
    bool controle_final() const
    {
        int profondeur = 0;
        for (char x : w) {
            if (x == '(')
                ++profondeur;
            else if (x == ')')
                --profondeur;
            else if (!(x == ' ' || x == '*' || est_signe(x) || x == '.' || est_chiffre(x) || est_exposant(x) ||
                       x == 'P' || x == 'p'))
                profondeur = -100;
        }
        return profondeur == 0;
    }

    void explicite_produits()
    {
        long i = 1;
        do {
            ++i;
            const char x = at(i);
            if (x == ' ' || x == '*') {
                w.erase(static_cast<std::size_t>(i - 1), 1);
                --i;
            } else if (x == '-') {
                if (!est_exposant(at(i - 1))) {
                    insere(i, "+");
                    ++i;
                }
            } else if (x == 'P' || x == 'p') {
                const char avant = at(i - 1);
                if (est_signe(avant) || avant == '(' || avant == ' ') {
                    insere(i, "1");
                    ++i;
                    long j = i;
                    fin_terme(j);
                    if (at(j) == '(') {
                        insere(j, ")");
                        debut_terme(j);
                        insere(j + 1, "(");
                    }
                } else if (avant == ')') {
                    insere(i, "(1");
                    i += 2;
                    long j = i;
                    fin_terme(j);
                    insere(j, ")");
                }
                enveloppe_devant_groupe(i);
            } else if (est_chiffre(x)) {
                if (at(i - 1) == ')') {
                    insere(i, "(");
                    ++i;
                    long j = i;
                    fin_terme(j);
                    insere(j, ")");
                }
                enveloppe_devant_groupe(i);
            }
        } while (i < longueur());
    }

    // False when the evaluator met something it could not read; the
    // language check in front of it is meant to make that impossible.
    bool evalue()
    {
        std::size_t ouvrantes = 0;
        for (char x : w)
            if (x == '(') ++ouvrantes;
        // A level and a stack entry per "(" at most: product chains of any
        // length fit, and nothing is ever written outside these.
        accumulateurs.assign(ouvrantes + 1, TPolynome{});
        pile.assign(ouvrantes + 1, 'E');
        nb_pile = 0;
        pos = 2;
        niveau = 0;
        evalue_groupe();
        return !ratee;
    }

    const TPolynome& resultat() const { return accumulateurs[0]; }

private:
    std::string w;
    std::vector<TPolynome> accumulateurs;
    std::vector<char> pile;
    long nb_pile = 0;
    long pos = 2;
    long niveau = 0;
    bool ratee = false;
    TPolynome rebut;  // stands for a level out of range, which a readable text never reaches

    long longueur() const { return static_cast<long>(w.size()); }
    char at(long k) const { return k >= 1 && k <= longueur() ? w[static_cast<std::size_t>(k - 1)] : '\0'; }
    void insere(long k, const char* texte)
    {
        if (k < 1) k = 1;
        if (k > longueur() + 1) k = longueur() + 1;
        w.insert(static_cast<std::size_t>(k - 1), texte);
    }

    static bool arrete_terme(char x) { return x == '+' || x == '(' || x == ' ' || x == ')'; }

    void fin_terme(long& j) const
    {
        do {
            ++j;
        } while (!(j > longueur() || arrete_terme(at(j)) || (at(j) == '-' && !est_exposant(at(j - 1)))));
    }

    void debut_terme(long& j) const
    {
        do {
            --j;
        } while (!(j <= 0 || arrete_terme(at(j))));
    }

    // A term directly before "(" becomes a parenthesised factor of the group.
    void enveloppe_devant_groupe(long i)
    {
        if (at(i + 1) != '(') return;
        insere(i + 1, ")");
        long j = i + 1;
        debut_terme(j);
        insere(j + 1, "(");
    }

    TPolynome& niveau_courant(long k)
    {
        if (k < 0 || k >= static_cast<long>(accumulateurs.size())) {
            ratee = true;
            return rebut;
        }
        return accumulateurs[static_cast<std::size_t>(k)];
    }

    void empile_operateur(char op)
    {
        if (nb_pile >= 0 && nb_pile < static_cast<long>(pile.size())) pile[static_cast<std::size_t>(nb_pile)] = op;
        ++nb_pile;
    }

    char depile_operateur()
    {
        char op = 'E';
        if (nb_pile > 0 && nb_pile <= static_cast<long>(pile.size())) op = pile[static_cast<std::size_t>(nb_pile - 1)];
        --nb_pile;
        return op;
    }

    void lit_terme(int& puissance, int& code, double& coef)
    {
        const long debut = pos;
        do {
            ++pos;
        } while (!(pos > longueur() || arrete_terme(at(pos)) || at(pos) == 'P' || at(pos) == 'p'));
        std::string_view texte;
        if (debut <= longueur())
            texte =
                std::string_view(w).substr(static_cast<std::size_t>(debut - 1), static_cast<std::size_t>(pos - debut));
        const Lecture_nombre l = lit_nombre(texte);
        coef = l.valeur;
        code = l.code;
        puissance = 0;
        if (code != 0) {
            pos = debut;
        } else if (pos <= longueur() && (at(pos) == 'P' || at(pos) == 'p')) {
            const char apres = at(pos + 1);
            if (pos + 1 > longueur() || apres == ' ' || apres == '(' || apres == ')' || apres == '+') {
                puissance = 1;
                pos += 1;
            } else if (est_chiffre(apres)) {
                puissance = apres - '0';
                pos += 2;
            } else {
                puissance = 1;  // no power can be read there
                pos += 1;
                ratee = true;
            }
        }
    }

    void evalue_groupe()
    {
        bool fini = false;
        char operateur = '+';
        if (niveau != 0) annule_polynome(niveau_courant(niveau));
        do {
            int puissance = 0;
            int code = 0;
            double coef = 0.0;
            lit_terme(puissance, code, coef);
            if (code == 0) niveau_courant(niveau)[puissance] += coef;
            if (pos > longueur()) {
                fini = true;
                continue;
            }
            switch (at(pos)) {
            case '+':
            case '-':
                operateur = at(pos);
                ++pos;
                break;
            case '(':
                empile_operateur(operateur);
                ++pos;
                ++niveau;
                evalue_groupe();
                break;
            case ')':
                if (pos >= longueur() || at(pos + 1) != '(') {
                    char o;
                    do {
                        o = depile_operateur();
                        if (o != '+' && o != '-' && o != '*') {
                            ratee = true;  // a ")" with nothing open: stop rather than loop
                            break;
                        }
                        TPolynome& dessous = niveau_courant(niveau - 1);
                        const TPolynome& dessus = niveau_courant(niveau);
                        if (o == '+')
                            somme_polynome(dessous, dessus);
                        else if (o == '-')
                            difference_polynome(dessous, dessus);
                        else
                            produit_polynome(dessous, dessus);
                        --niveau;
                        fini = true;
                    } while (o != '+' && o != '-');
                    ++pos;
                } else {
                    empile_operateur('*');
                    pos += 2;
                    ++niveau;
                    evalue_groupe();
                }
                break;
            default:
                // Nothing was read and nothing can be: step over it, or this
                // would read the same place forever.
                if (code != 0) {
                    ratee = true;
                    ++pos;
                }
                break;
            }
        } while (!fini);
    }
};

void p_en_majuscule(std::string& s)
{
    for (char& x : s) {
        if (x == 'p')
            x = 'P';
        else if (x == ',')
            x = '.';
    }
}

std::string developpe_puissances(std::string t)
{
    // Positions from 1 as in the reading of the loop: k is the start of the
    // rest u, and the ")" found in u stands at k + j - 1.
    std::size_t k = 1;
    while (k < t.size()) {
        const std::size_t fermante = t.find(')', k - 1);
        if (fermante == std::string::npos || fermante + 1 == t.size()) break;
        const std::size_t j = fermante - (k - 1) + 1;
        const char compte = t[k + j - 1];
        if (compte == '+' || compte == '-' || compte == '(') {
            k += j;
            continue;
        }
        std::size_t m = k + j - 1;
        while (m > 1 && t[m - 1] != '(') --m;
        const int n = est_chiffre(compte) ? compte - '0' : 0;
        const std::string groupe = t.substr(m - 1, k + j - m);
        std::string copies;
        for (int r = 0; r < std::max(n, 1); ++r) copies += groupe;
        t = t.substr(0, m - 1) + copies + t.substr(k + j);
        k += j;
    }
    return t;
}

const char* const formulation_trop_longue = "Formulation trop longue";

struct Developpement {
    TPolynome polynome;
    std::string message;  // empty when the text was expanded
};

// The expansion of a text that passed the check.
Developpement developpe(const std::string& s, const Table_parametres& parametres)
{
    Developpement d;

    Texte_suivi travail{s, {}};
    for (std::size_t k = 0; k < s.size(); ++k) travail.origine.push_back(k);
    if (!remplace(travail.t, &travail.origine, parametres, false)) {
        d.message = formulation_trop_longue;
        return d;
    }
    p_en_majuscule(travail.t);

    // A value typed with leading blanks in the parameter window keeps them;
    // between the characters of a formula they mean nothing.
    Texte_suivi sans_blancs;
    for (std::size_t k = 0; k < travail.t.size(); ++k) {
        if (travail.t[k] == ' ') continue;
        sans_blancs.t += travail.t[k];
        sans_blancs.origine.push_back(travail.origine[k]);
    }

    Analyse analyse(sans_blancs.t);
    if (const std::optional<Faute> f = analyse.lance()) {
        std::string morceau = s;
        if (f->debut < f->fin && f->fin <= sans_blancs.t.size()) {
            const std::size_t a = sans_blancs.origine[f->debut];
            const std::size_t b = sans_blancs.origine[f->fin - 1];
            morceau = s.substr(a, b - a + 1);
        }
        d.message = formulation_incorrecte + morceau;
        coupe_texte(d.message);
        return d;
    }

    const std::string developpe = developpe_puissances(analyse.sortie);
    if (developpe.size() > longueur_max_texte) {
        d.message = formulation_trop_longue;
        return d;
    }

    Evaluation e(" " + developpe);
    const bool lisible = e.controle_final();
    assert(lisible);
    if (!lisible) return d;  // the zero polynomial
    e.explicite_produits();
    const bool lu = e.evalue();
    assert(lu);
    if (!lu) return d;

    d.polynome = e.resultat();
    for (double x : d.polynome.coef) {
        if (!std::isfinite(x)) {
            d.polynome = TPolynome{};
            d.message = "Nombre trop grand";
            return d;
        }
    }
    return d;
}

}  // namespace

std::optional<TPolynome> developpe_sans_dialogue(const std::string& f, const Table_parametres& parametres)
{
    const Developpement d = developpe(f, parametres);
    if (!d.message.empty()) return std::nullopt;
    return d.polynome;
}

void remplace_parametres(std::string& s, const Table_parametres& parametres)
{
    coupe_texte(s);
    remplace(s, nullptr, parametres, true);
}

std::string developpe_formule(const std::string& f, TPolynome& p, const Table_parametres& parametres,
                              Dialogue_syntaxe& dialogue)
{
    std::string s = f;
    for (;;) {
        verifie_formule(s, parametres, dialogue);
        const Developpement d = developpe(s, parametres);
        if (d.message.empty()) {
            p = d.polynome;
            return s;
        }
        // Outside the language: the user corrects it, and the check starts again.
        dialogue.montre_parametre(false);
        signale_erreur(d.message, s, dialogue);
    }
}
