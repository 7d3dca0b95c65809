// English and French menus. Each translation keeps the geometry of the German menu: a title has
// the length of the German title (so every pull-down opens where it always did), the longest
// entry of a pull-down has the length of the German longest (so its width stays), and a help
// line fits the help line of the screen.
#include "app/menu_texts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/texts.h"
#include "platform/text.h"

namespace app {

// Supplies the menu texts in the language chosen at start-up, using the German text itself as the
// lookup key. InitMenuLanguage turns the environment setting into MenuLanguage, and MenuText then
// reads that number at each call and picks a column of the table. BuildMenuTree passes its
// entries, help lines and the steps caption through MenuText while it fills the records. The
// language therefore has to be set before the tree is built, and a later change shows only after
// the tree is built again. A text that the table does not hold passes through in German, so a
// missed key gives no error.
std::int16_t MenuLanguage = 0;

namespace {

// One text in three languages. The views point to string literals, which live as long as the
// program, so a translation handed out by MenuText stays valid after the call and after a change
// of MenuLanguage.
struct TMenuText {
  // The key, compared character by character, blanks included. It must match the text in
  // menu_tree_texts.h exactly: change a space there without changing it here and the entry quietly
  // stays German.
  std::string_view De;
  // Padding blanks are part of the layout. The bar title " Datei " has 7 characters, and so do "
  // File  " and "Fichier"; a longer title would push the later titles, and the pull-downs placed
  // from them, to the right. Count visible characters, not bytes: in UTF-8 the "ä" of "  Ränder "
  // takes two bytes, yet the title is 9 wide like " Boundary".
  std::string_view En;
  std::string_view Fr;
};

// The order of the rows is free because the lookup goes by text, but each German key should stand
// here once, since the first match wins. Keys may differ by a single blank: the quit help line of
// FileTexts ends in one blank and that of EndTexts in two, so both have a row. In a pull-down only
// the longest entry fixes the width. "   rechts" with 9 characters may become "  Bord droit" with
// 12, because "  Rand links " in the same menu already has 13. Help lines used by several entries,
// such as the one for both material changes, need one row only.
constexpr TMenuText MenuTexts[] = {
    // ---- the menu bar
    {" Datei ", " File  ", "Fichier"},
    {" D a t e n v e r w a l t u n g ", " F i l e   m a n a g e m e n t ",
     " G e s t i o n   d e s   f i c h i e r s "},
    {"  Bild  ", "  View  ", "  Image "},
    {" Betrachtungsausschnitt  und  Blickrichtung  einstellen ",
     " Set  the  part  of  the  chain  shown  and  how  it  is  drawn ",
     " Choisir  la  partie  montrée  et  le  mode  d'affichage "},
    {"  Material ", "  Medium   ", "  Matériau "},
    {" Eigenschaften  des  Mediums  einstellen  ( z.B. Ausbreitungsgeschw. )",
     " Properties  of  the  medium  ( e.g. speed of propagation )",
     " Propriétés  du  milieu  ( p.ex. vitesse de propagation )"},
    {"  Startwerte ", "  Start      ", " Etat initial"},
    {" Einstellen  der  Ausgangssituation. ", " Set  the  starting  situation. ",
     " Choisir  la  situation  de  départ. "},
    {"  Ränder ", " Boundary", "  Bords  "},
    {" Verschiedene  Randbedingungen  können  gewählt  werden. ",
     " Different  boundary  conditions  can  be  chosen. ",
     " Différentes  conditions  aux  bords  peuvent  être  choisies. "},
    {"  Experimente ", "  Experiment  ", "  Expériences "},
    {" Beliebige Stellen lassen sich mit der Maus auslenken.",
     " Any point of the chain can be pulled with the mouse.",
     " Chaque point de la chaîne peut être déplacé avec la souris."},
    {"  Rechenservice", "  Calculation  ", "  Calcul       "},
    {" Einstellen  von  Berechnungsweise  und  Zahl der Rechenschritte. ",
     " Set  the  way  of  calculation  and  the  number  of  steps. ",
     " Choisir  le  mode  de  calcul  et  le  nombre  de  pas. "},

    // ---- Datei
    {"         N E U   ", "         N E W   ", "     N O U V E A U   "},
    {" Die Startwerte und Randbedingungen werden alle auf 0 zurückgesetzt.",
     " All start values and boundary conditions are set back to 0.",
     " Valeurs de départ et conditions aux bords sont toutes remises à 0."},
    {" Startwerte zurücksetzen", " Reset start values", " Remettre valeurs départ"},
    {" Die   Start-   und   Randwerte   werden   zurückgesetzt.",
     " The   start   and   boundary   values   are   reset.",
     " Les   valeurs   de   départ   et   des   bords   sont   remises."},
    {"  Konfiguration laden ", "  Load configuration ", "  Charger configuration "},
    {" Werte  und  Randbedingungen  einer  gespeicherten  Konfiguration  laden.",
     " Load  the  values  and  boundary  conditions  of  a  saved  configuration.",
     " Charger  valeurs  et  conditions  d'une  configuration  enregistrée."},
    {"Konfiguration speichern   I", "Save configuration        I", "Enregistrer config.       I"},
    {"Konfiguration speichern  II", "Save configuration       II", "Enregistrer config.      II"},
    {"Konfiguration speichern III", "Save configuration      III", "Enregistrer config.     III"},
    {" Die  momentanen  Werte  und  Randbedingungen  werden  gespeichert.",
     " The  current  values  and  boundary  conditions  are  saved.",
     " Les  valeurs  et  conditions  aux  bords  actuelles  sont  enregistrées."},
    {" Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Experimentiermodus!",
     " Save configuration. When loaded again it starts in experiment mode!",
     " Enregistrer. Au rechargement, démarrage en mode expérience!"},
    {" Konfiguration speichern. Beim Wiederaufruf erfolgt Start im Nonstop-Modus!",
     " Save configuration. When loaded again it starts in a nonstop run!",
     " Enregistrer. Au rechargement, démarrage en marche continue!"},
    {"      E  N  D  E  ", "      Q  U  I  T  ", "       F  I  N    "},
    {" B E E N D E T   D A S   P R O G R A M M ", " E N D S   T H E   P R O G R A M ",
     " Q U I T T E   L E   P R O G R A M M E "},

    // ---- the file list of "Konfiguration laden"
    {"^^^  LADEN  ^^^  ", "^^^  LOAD   ^^^  ", "^^^ CHARGER ^^^  "},
    {" Auswählen   -   Laden mit Return oder linker Maustaste. ",
     " Choose   -   load with Return or the left mouse button. ",
     " Choisir   -   charger avec Entrée ou le bouton gauche. "},

    // ---- the end confirmation
    {"    Zurück  ", "    Back    ", "    Retour  "},
    {" Zurück  ins  Programm. ", " Back  to  the  program. ", " Retour  au  programme. "},
    {"Programm beenden ", "Quit the program ", "Quitter programme"},
    {" B E E N D E T   D A S   P R O G R A M M  ", " E N D S   T H E   P R O G R A M  ",
     " Q U I T T E   L E   P R O G R A M M E  "},

    // ---- Bild
    {"Kettenlänge  128", "Chain length 128", "Maillons     128"},
    {"128  Kettenglieder  ", "128  links  ", "128  maillons  "},
    {" 80  Kettenglieder  ", " 80  links  ", " 80  maillons  "},
    {" 64  Kettenglieder ", " 64  links ", " 64  maillons "},
    {"      Kreise  ", "      Circles ", "      Cercles "},
    {"Die lineare Kette wird durch Kreise dargestellt - Grafikaufbau langsam.",
     "The chain is drawn as circles - slow drawing.",
     "La chaîne est dessinée par des cercles - affichage lent."},
    {"      Linie   ", "      Line    ", "      Ligne   "},
    {"Die lineare Kette wird als durchgezogene Linie dargestellt (schnelle Grafik)",
     "The chain is drawn as a continuous line (fast drawing)",
     "La chaîne est dessinée comme une ligne continue (affichage rapide)"},
    {"    Z O O M E N ", "    Z O O M     ", "    Z O O M     "},
    {"Ein  wählbarer  Ausschnitt  wird  vergrößert  gezeigt. ",
     "A  part  of  your  choice  is  shown  magnified. ",
     "Une  partie  au  choix  est  montrée  agrandie. "},
    {" Farben invertieren ", " Invert colours ", " Inverser couleurs "},
    {" Die Farben werden invertiert. ", " The colours are inverted. ",
     " Les couleurs sont inversées. "},
    {"    Mono / Color ", "    Mono / Colour ", "  Mono / Couleur "},
    {" Schaltet auf Monochrom- bzw. Farb-Darstellung  ( z.B. für eine Hard-Copy )",
     " Switches to monochrome or colour display  ( e.g. for a hard copy )",
     " Affichage monochrome ou en couleurs  ( p.ex. pour une copie papier )"},

    // ---- Material
    {"   Kopplung   klein ", "   Coupling   small ", "   Couplage   faible "},
    {"   Kopplung   mittel ", "   Coupling   medium ", "   Couplage   moyen "},
    {"   Kopplung   groß ", "   Coupling   large ", "   Couplage   fort "},
    {" =>  rel. kleinere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst.",
     " =>  smaller   phase / group velocity   or   (heat) diffusion constant",
     " =>  plus petite   vitesse de phase / groupe  ou  diffusion (chaleur)"},
    {" =>    mittlere    Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst.",
     " =>  medium   phase / group velocity   or   (heat) diffusion constant",
     " =>  moyenne   vitesse de phase / groupe  ou  diffusion (chaleur)"},
    {" =>   größere   Phasen- / Gruppengeschw.  bzw. (Wärme)-Diffusions-Konst.",
     " =>  larger   phase / group velocity   or   (heat) diffusion constant",
     " =>  plus grande   vitesse de phase / groupe  ou  diffusion (chaleur)"},
    {" Materialabweichung  I", " Material change   I", " Autre matériau   I"},
    {" Materialabweichung  II", " Material change   II", " Autre matériau   II"},
    {" Nach der Hälfte bzw. 1/3 der Kette ändert sich das Materialien / die Kopplung.",
     " After half or 1/3 of the chain the material / the coupling changes.",
     " Après la moitié ou 1/3 de la chaîne le matériau / le couplage change."},
    {"keine Materialabweichung ", "no material change       ", "matériau uniforme        "},
    {" Keine  Materialunterschiede.", " No  material  differences.",
     " Aucune  différence  de  matériau."},

    // ---- Startwerte
    {"  'Glocke' ", "  'Bell'   ", "  'Cloche'  "},
    {"Die momentane Auslenkung läßt sich an verschiedenen Stellen verändern.",
     "The present displacement can be changed at different places.",
     "Le déplacement actuel peut être modifié à divers endroits."},
    {"Puls von links", "Left pulse     ", "Impuls. gauche"},
    {"Puls von rechts", "Right pulse    ", "Impuls. droite "},
    {" Eine Störung breitet sich vom linken Rand aus.", " A disturbance spreads from the left end.",
     " Une perturbation part du bord gauche."},
    {" Eine Störung breitet sich vom rechten Rand aus.",
     " A disturbance spreads from the right end.", " Une perturbation part du bord droit."},

    // ---- Ränder and the boundary kinds
    {"  Rand links ", "  Left end   ", "  Bord gauche"},
    {"   rechts", "  Right end", "  Bord droit"},
    {"   beide  ", "  Both ends", "  Les deux "},
    {" Seite auswählen    ( zum Festlegen der Randbedingungen ).",
     " Choose a side    ( to set its boundary condition ).",
     " Choisir un côté    ( pour fixer la condition au bord )."},
    {" Randbedingungen  für  alle  Seiten  einheitlich  festlegen.",
     " Set  the  same  boundary  condition  for  both  ends.",
     " Même  condition  pour  les  deux  bords."},
    {" unendlich (fast)", " infinite (almost)", " infini (presque)"},
    {"      offen  ", "      open   ", "      ouvert "},
    {"     fest auf 0  ", "     fixed at 0  ", "     fixé à 0    "},
    {"     fest auf W1  ", "     fixed at W1  ", "     fixé à W1    "},
    {"     fest auf 2*W1 ", "     fixed at 2*W1 ", "     fixé à 2*W1  "},
    {"periodisch (T groß)", "periodic (T long)", "périodique (T long)"},
    {"periodisch  ", "periodic    ", "périodique  "},
    {"periodisch (T klein)", "periodic (T short)  ", "périodique (T court)"},
    {"Festlegen   der   Randbedingungen.", "Set   the   boundary   condition.",
     "Fixer   la   condition   au   bord."},

    // ---- Rechenservice, the steps and the output target
    {"ein Bild weiter (\"+\"-Taste)", "next picture (\"+\" key)", "image suivante (touche \"+\")"},
    {"Das nächste Bild ( nach vorgeg. Zahl von Rechenschritten ) wird gezeigt ",
     "The next picture ( after the set number of steps ) is shown ",
     "L'image suivante ( après le nombre de pas choisi ) est montrée "},
    {"      Nonstop - Lauf ", "      Nonstop run ", "    Marche continue "},
    {"Berechnung  und  Anzeige  erfolgen  ohne  Zeitverzug. ",
     "Calculation  and  display  run  without  pause. ",
     "Calcul  et  affichage  se  suivent  sans  pause. "},
    {"Rechenschritte zum Folgebild", "Steps to the next picture   ", "Pas jusqu'à l'image suivante"},
    {"Sie  bestimmen  die  Zahl  der  Berechnungsschritte  zwischen  den  Grafiken",
     "You  choose  the  number  of  calculation  steps  between  two  pictures",
     "Vous  choisissez  le  nombre  de  pas  de  calcul  entre  deux  images"},
    {"         Wellen ", "         Waves ", "         Ondes "},
    {"Berechnungen  erfolgen  nach  der  Wellengleichung", "Calculation  by  the  wave  equation",
     "Calcul  selon  l'équation  des  ondes"},
    {"    Wärme / Diffusion ", "    Heat / diffusion ", "  Chaleur / diffusion "},
    {"Berechnungen  erfolgen  nach  der  Wärmeleitungs- / Diffusionsgleichung",
     "Calculation  by  the  heat-flow / diffusion  equation",
     "Calcul  selon  l'équation  de  la  chaleur / diffusion"},
    {"  Selbst progr. Funktion", "  Programmed function", "  Fonction programmée"},
    {"Hier können Sie eine selbst progr. Funktion anwählen ( siehe Anleitung ! )",
     "Here you can choose a self-programmed function ( see the manual ! )",
     "Ici vous choisissez une fonction programmée ( voir le manuel ! )"},
    {"  Eigene Funktion eingeben ", "  Enter your own function ", "  Entrer votre fonction "},
    {"Sie können eine Funktion für die Berechnung der einzelnen Punkte eingeben.",
     "You can type a function for the calculation of each point.",
     "Vous pouvez entrer une fonction pour le calcul de chaque point."},
    {"     Werte ausdrucken ", "     Print values ", "   Imprimer valeurs "},
    {"Zahl d. Rechenschritte", "Number of steps", "Nombre de pas"},
    {"     1  Zeitschritt   ", "     1  time step     ", "     1  pas de temps  "},
    {"     2  Zeitschritte  ", "     2  time steps    ", "     2  pas de temps  "},
    {"     5  Zeitschritte ", "     5  time steps ", "     5  pas de temps "},
    {"    10  Zeitschritte ", "    10  time steps ", "    10  pas de temps "},
    {"    15  Zeitschritte ", "    15  time steps ", "    15  pas de temps "},
    {"    20  Zeitschritte ", "    20  time steps ", "    20  pas de temps "},
    {"    30  Zeitschritte", "    30  time steps", "    30  pas de temps"},
    {"    50  Zeitschritte ", "    50  time steps ", "    50  pas de temps "},
    {"    75  Zeitschritte ", "    75  time steps ", "    75  pas de temps "},
    {"   100  Zeitschritte ", "   100  time steps ", "   100  pas de temps "},
    {"Anzahl der Zeitschritte bis zur nächsten Grafik.",
     "Number of time steps until the next picture.",
     "Nombre de pas de temps jusqu'à l'image suivante."},
    {"  Datei   ", "  File    ", "  Fichier "},
    {" Drucker  ", " Printer  ", "Imprimante"},
    {" Werte  in  eine  ASCII-Datei  ausgeben.", " Write  the  values  to  an  ASCII  file.",
     " Ecrire  les  valeurs  dans  un  fichier  ASCII."},
    {" Werte  auf  dem  Drucker  ausgeben.", " Print  the  values  on  the  printer.",
     " Imprimer  les  valeurs."},
};

// Walks the table from the top and returns a pointer into it, or null when no key matches. Both
// MenuText and HasMenuTranslation go through here, so they agree on what counts as translated. The
// pointer stays valid for the whole run because the table is a constant with static storage.
const TMenuText* Find(std::string_view german) {
  for (const TMenuText& t : MenuTexts) {
    // Compares length and content, with no trimming and no folding of case. "periodisch" without
    // its two trailing blanks would not find the row "periodisch  ".
    if (t.De == german) return &t;
  }
  // An ordinary result, not an error: separators, blank rows and the plain numbers 80 and 64 of
  // the picture menu have no row and end up here.
  return nullptr;
}

}  // namespace

// Leaves the reading of the value to platform::LanguageCode and only narrows the result to the
// type of MenuLanguage. It changes no state, so a setting can be tried without switching the
// menus. The value may be null, which is what getenv returns for an unset variable.
std::int16_t MenuLanguageFromSetting(const char* value) {
  return static_cast<std::int16_t>(platform::LanguageCode(value));
}

// Reads the environment once and leaves MenuLanguage at a usable value in every case. Call it
// before BuildMenuTree, which copies the texts of the current language into its records. The
// warning needs display::Language, so the message language should be settled before this call if
// the warning is to appear in it.
void InitMenuLanguage() {
  // Indexed by the message language: 0 German, 1 English, 2 French. Each string is used as a
  // printf format with one argument, so each must keep exactly one %s.
  static constexpr const char* Warning[3] = {
      "ORVANTE_MENUS=%s ist nicht de, en oder fr: die Menüs bleiben deutsch.\n",
      "ORVANTE_MENUS=%s is not de, en or fr: the menus stay German.\n",
      "ORVANTE_MENUS=%s n'est pas de, en ou fr : les menus restent en allemand.\n"};
  // Null when the variable is not set. That case has to come back as 0 from the next line, because
  // only a negative result leads to the branch that prints the value with %s, which needs a real
  // string.
  const char* value = std::getenv("ORVANTE_MENUS");
  MenuLanguage = MenuLanguageFromSetting(value);
  // Negative means that the setting was given but not recognised. Unset and "de" both give 0 and
  // pass without a message.
  if (MenuLanguage < 0) {
    // The warning cannot follow the menu language, which is -1 at this point, so it follows the
    // language of the other messages. A value outside 0..2 falls back to German to keep the index
    // inside the array. With display::Language 2, for example, the French text announces that the
    // menus stay German.
    const int l = display::Language >= 0 && display::Language <= 2 ? display::Language : 0;
    std::fprintf(stderr, Warning[l], value);
    // Replaces the -1 stored above, so that other readers of MenuLanguage see only 0, 1 or 2 after
    // this function.
    MenuLanguage = 0;
  }
}

// Returns either a view of a table literal or the argument itself. In the second case the result
// lives only as long as the caller's text, which matters when the argument is not a literal.
// Example: with MenuLanguage 1, " Datei " gives " File  ", while "              80" has no row and
// comes back as it went in.
std::string_view MenuText(std::string_view german) {
  // German skips the search, since the key is already the answer. Any number other than 1 or 2 is
  // treated as German as well, so an unexpected value cannot select a wrong column.
  const TMenuText* t = MenuLanguage == 1 || MenuLanguage == 2 ? Find(german) : nullptr;
  if (t == nullptr) return german;
  // A row was found, so MenuLanguage is 1 or 2 here and "not 1" can only mean French. A further
  // language needs its own column, a wider test above and another case here.
  return MenuLanguage == 1 ? t->En : t->Fr;
}

// Does not look at MenuLanguage, so the table can be checked for gaps while the menus are German.
// False is the normal answer for separators and blank rows.
bool HasMenuTranslation(std::string_view german) { return Find(german) != nullptr; }

}  // namespace app
