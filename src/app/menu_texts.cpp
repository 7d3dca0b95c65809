// English and French menus. Each translation keeps the geometry of the German menu: a title has
// the length of the German title (so every pull-down opens where it always did), the longest
// entry of a pull-down has the length of the German longest (so its width stays), and a help
// line fits the help line of the screen.
#include "app/menu_texts.h"
#include "app/menu_tree_texts.h"
#include "display/texts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/texts.h"
#include "platform/text.h"

namespace app {

std::int16_t MenuLanguage = 0;

namespace {

struct TMenuText {
  std::string_view De;
  std::string_view En;
  std::string_view Fr;
};

// Each row is keyed by the German text it translates, taken from the menu tree's own texts.
constexpr TMenuText MenuTexts[] = {
    // ---- the menu bar
    {BarTexts[0].Text, " File  ", "Fichier"},
    {BarTexts[0].Help, " F i l e   m a n a g e m e n t ",
     " G e s t i o n   d e s   f i c h i e r s "},
    {BarTexts[1].Text, "  View  ", "  Image "},
    {BarTexts[1].Help,
     " Set  the  part  of  the  chain  shown  and  how  it  is  drawn ",
     " Choisir  la  partie  montrée  et  le  mode  d'affichage "},
    {BarTexts[2].Text, "  Medium   ", "  Matériau "},
    {BarTexts[2].Help,
     " Properties  of  the  medium  ( e.g. speed of propagation )",
     " Propriétés  du  milieu  ( p.ex. vitesse de propagation )"},
    {BarTexts[3].Text, "  Start      ", " Etat initial"},
    {BarTexts[3].Help, " Set  the  starting  situation. ",
     " Choisir  la  situation  de  départ. "},
    {BarTexts[4].Text, " Boundary", "  Bords  "},
    {BarTexts[4].Help,
     " Different  boundary  conditions  can  be  chosen. ",
     " Différentes  conditions  aux  bords  peuvent  être  choisies. "},
    {BarTexts[5].Text, "  Experiment  ", "  Expériences "},
    {BarTexts[5].Help,
     " Any point of the chain can be pulled with the mouse.",
     " Chaque point de la chaîne peut être déplacé avec la souris."},
    {BarTexts[6].Text, "  Calculation  ", "  Calcul       "},
    {BarTexts[6].Help,
     " Set  the  way  of  calculation  and  the  number  of  steps. ",
     " Choisir  le  mode  de  calcul  et  le  nombre  de  pas. "},

    // ---- Datei
    {FileTexts[0].Text, "         N E W   ", "     N O U V E A U   "},
    {FileTexts[0].Help,
     " All start values and boundary conditions are set back to 0.",
     " Valeurs de départ et conditions aux bords sont toutes remises à 0."},
    {FileTexts[1].Text, " Reset start values", " Remettre valeurs départ"},
    {FileTexts[1].Help,
     " The   start   and   boundary   values   are   reset.",
     " Les   valeurs   de   départ   et   des   bords   sont   remises."},
    {FileTexts[3].Text, "  Load configuration ", "  Charger configuration "},
    {FileTexts[3].Help,
     " Load  the  values  and  boundary  conditions  of  a  saved  configuration.",
     " Charger  valeurs  et  conditions  d'une  configuration  enregistrée."},
    {FileTexts[4].Text, "Save configuration        I", "Enregistrer config.       I"},
    {FileTexts[5].Text, "Save configuration       II", "Enregistrer config.      II"},
    {FileTexts[6].Text, "Save configuration      III", "Enregistrer config.     III"},
    {FileTexts[4].Help,
     " The  current  values  and  boundary  conditions  are  saved.",
     " Les  valeurs  et  conditions  aux  bords  actuelles  sont  enregistrées."},
    {FileTexts[5].Help,
     " Save configuration. When loaded again it starts in experiment mode!",
     " Enregistrer. Au rechargement, démarrage en mode expérience!"},
    {FileTexts[6].Help,
     " Save configuration. When loaded again it starts in a nonstop run!",
     " Enregistrer. Au rechargement, démarrage en marche continue!"},
    {FileTexts[8].Text, "      Q  U  I  T  ", "       F  I  N    "},
    {FileTexts[8].Help, " E N D S   T H E   P R O G R A M ",
     " Q U I T T E   L E   P R O G R A M M E "},

    // ---- the file list of "Konfiguration laden"
    {LoadListTexts[0].Text, "^^^  LOAD   ^^^  ", "^^^ CHARGER ^^^  "},
    {ListRowHelp,
     " Choose   -   load with Return or the left mouse button. ",
     " Choisir   -   charger avec Entrée ou le bouton gauche. "},

    // ---- the end confirmation
    {EndTexts[0].Text, "    Back    ", "    Retour  "},
    {EndTexts[0].Help, " Back  to  the  program. ", " Retour  au  programme. "},
    {EndTexts[1].Text, "Quit the program ", "Quitter programme"},
    {EndTexts[1].Help, " E N D S   T H E   P R O G R A M  ",
     " Q U I T T E   L E   P R O G R A M M E  "},

    // ---- Bild
    {PictureTexts[0].Text, "Chain length 128", "Maillons     128"},
    {PictureTexts[0].Help, "128  links  ", "128  maillons  "},
    {PictureTexts[1].Help, " 80  links  ", " 80  maillons  "},
    {PictureTexts[2].Help, " 64  links ", " 64  maillons "},
    {PictureTexts[4].Text, "      Circles ", "      Cercles "},
    {PictureTexts[4].Help,
     "The chain is drawn as circles - slow drawing.",
     "La chaîne est dessinée par des cercles - affichage lent."},
    {PictureTexts[5].Text, "      Line    ", "      Ligne   "},
    {PictureTexts[5].Help,
     "The chain is drawn as a continuous line (fast drawing)",
     "La chaîne est dessinée comme une ligne continue (affichage rapide)"},
    {PictureTexts[7].Text, "    Z O O M     ", "    Z O O M     "},
    {PictureTexts[7].Help,
     "A  part  of  your  choice  is  shown  magnified. ",
     "Une  partie  au  choix  est  montrée  agrandie. "},
    {PictureTexts[8].Text, " Invert colours ", " Inverser couleurs "},
    {PictureTexts[8].Help, " The colours are inverted. ",
     " Les couleurs sont inversées. "},
    {PictureTexts[9].Text, "    Mono / Colour ", "  Mono / Couleur "},
    {PictureTexts[9].Help,
     " Switches to monochrome or colour display  ( e.g. for a hard copy )",
     " Affichage monochrome ou en couleurs  ( p.ex. pour une copie papier )"},

    // ---- Material
    {MaterialTexts[1].Text, "   Coupling   small ", "   Couplage   faible "},
    {MaterialTexts[2].Text, "   Coupling   medium ", "   Couplage   moyen "},
    {MaterialTexts[3].Text, "   Coupling   large ", "   Couplage   fort "},
    {MaterialTexts[1].Help,
     " =>  smaller   phase / group velocity   or   (heat) diffusion constant",
     " =>  plus petite   vitesse de phase / groupe  ou  diffusion (chaleur)"},
    {MaterialTexts[2].Help,
     " =>  medium   phase / group velocity   or   (heat) diffusion constant",
     " =>  moyenne   vitesse de phase / groupe  ou  diffusion (chaleur)"},
    {MaterialTexts[3].Help,
     " =>  larger   phase / group velocity   or   (heat) diffusion constant",
     " =>  plus grande   vitesse de phase / groupe  ou  diffusion (chaleur)"},
    {MaterialTexts[6].Text, " Material change   I", " Autre matériau   I"},
    {MaterialTexts[7].Text, " Material change   II", " Autre matériau   II"},
    {MaterialTexts[6].Help,
     " After half or 1/3 of the chain the material / the coupling changes.",
     " Après la moitié ou 1/3 de la chaîne le matériau / le couplage change."},
    {MaterialTexts[8].Text, "no material change       ", "matériau uniforme        "},
    {MaterialTexts[8].Help, " No  material  differences.",
     " Aucune  différence  de  matériau."},

    // ---- Startwerte
    {StartTexts[0].Text, "  'Bell'   ", "  'Cloche'  "},
    {StartTexts[0].Help,
     "The present displacement can be changed at different places.",
     "Le déplacement actuel peut être modifié à divers endroits."},
    {StartTexts[1].Text, "Left pulse     ", "Impuls. gauche"},
    {StartTexts[2].Text, "Right pulse    ", "Impuls. droite "},
    {StartTexts[1].Help, " A disturbance spreads from the left end.",
     " Une perturbation part du bord gauche."},
    {StartTexts[2].Help,
     " A disturbance spreads from the right end.", " Une perturbation part du bord droit."},

    // ---- Ränder and the boundary kinds
    {SideTexts[0].Text, "  Left end   ", "  Bord gauche"},
    {SideTexts[1].Text, "  Right end", "  Bord droit"},
    {SideTexts[3].Text, "  Both ends", "  Les deux "},
    {SideTexts[0].Help,
     " Choose a side    ( to set its boundary condition ).",
     " Choisir un côté    ( pour fixer la condition au bord )."},
    {SideTexts[3].Help,
     " Set  the  same  boundary  condition  for  both  ends.",
     " Même  condition  pour  les  deux  bords."},
    {BoundaryTexts[0].Text, " infinite (almost)", " infini (presque)"},
    {BoundaryTexts[1].Text, "      open   ", "      ouvert "},
    {BoundaryTexts[2].Text, "     fixed at 0  ", "     fixé à 0    "},
    {BoundaryTexts[3].Text, "     fixed at W1  ", "     fixé à W1    "},
    {BoundaryTexts[4].Text, "     fixed at 2*W1 ", "     fixé à 2*W1  "},
    {BoundaryTexts[5].Text, "periodic (T long)", "périodique (T long)"},
    {BoundaryTexts[6].Text, "periodic    ", "périodique  "},
    {BoundaryTexts[7].Text, "periodic (T short)  ", "périodique (T court)"},
    {BoundaryHelp, "Set   the   boundary   condition.",
     "Fixer   la   condition   au   bord."},

    // ---- Rechenservice, the steps and the output target
    {RunTexts[0].Text, "next picture (\"+\" key)", "image suivante (touche \"+\")"},
    {RunTexts[0].Help,
     "The next picture ( after the set number of steps ) is shown ",
     "L'image suivante ( après le nombre de pas choisi ) est montrée "},
    {RunTexts[1].Text, "      Nonstop run ", "    Marche continue "},
    {RunTexts[1].Help,
     "Calculation  and  display  run  without  pause. ",
     "Calcul  et  affichage  se  suivent  sans  pause. "},
    {RunTexts[2].Text, "Steps to the next picture   ", "Pas jusqu'à l'image suivante"},
    {RunTexts[2].Help,
     "You  choose  the  number  of  calculation  steps  between  two  pictures",
     "Vous  choisissez  le  nombre  de  pas  de  calcul  entre  deux  images"},
    {RunTexts[4].Text, "         Waves ", "         Ondes "},
    {RunTexts[4].Help, "Calculation  by  the  wave  equation",
     "Calcul  selon  l'équation  des  ondes"},
    {RunTexts[5].Text, "    Heat / diffusion ", "  Chaleur / diffusion "},
    {RunTexts[5].Help,
     "Calculation  by  the  heat-flow / diffusion  equation",
     "Calcul  selon  l'équation  de  la  chaleur / diffusion"},
    {RunTexts[6].Text, "  Programmed function", "  Fonction programmée"},
    {RunTexts[6].Help,
     "Here you can choose a self-programmed function ( see the manual ! )",
     "Ici vous choisissez une fonction programmée ( voir le manuel ! )"},
    {RunTexts[7].Text, "  Enter your own function ", "  Entrer votre fonction "},
    {RunTexts[7].Help,
     "You can type a function for the calculation of each point.",
     "Vous pouvez entrer une fonction pour le calcul de chaque point."},
    {RunTexts[9].Text, "     Print values ", "   Imprimer valeurs "},
    {StepsCaptionText, "Number of steps", "Nombre de pas"},
    {StepsTexts[0].Text, "     1  time step     ", "     1  pas de temps  "},
    {StepsTexts[1].Text, "     2  time steps    ", "     2  pas de temps  "},
    {StepsTexts[2].Text, "     5  time steps ", "     5  pas de temps "},
    {StepsTexts[3].Text, "    10  time steps ", "    10  pas de temps "},
    {StepsTexts[4].Text, "    15  time steps ", "    15  pas de temps "},
    {StepsTexts[5].Text, "    20  time steps ", "    20  pas de temps "},
    {StepsTexts[6].Text, "    30  time steps", "    30  pas de temps"},
    {StepsTexts[7].Text, "    50  time steps ", "    50  pas de temps "},
    {StepsTexts[8].Text, "    75  time steps ", "    75  pas de temps "},
    {StepsTexts[9].Text, "   100  time steps ", "   100  pas de temps "},
    {StepsHelp,
     "Number of time steps until the next picture.",
     "Nombre de pas de temps jusqu'à l'image suivante."},
    {OutputTexts[0].Text, "  File    ", "  Fichier "},
    {OutputTexts[1].Text, " Printer  ", "Imprimante"},
    {OutputTexts[0].Help, " Write  the  values  to  an  ASCII  file.",
     " Ecrire  les  valeurs  dans  un  fichier  ASCII."},
    {OutputTexts[1].Help, " Print  the  values  on  the  printer.",
     " Imprimer  les  valeurs."},
};

const TMenuText* Find(std::string_view german) {
  for (const TMenuText& t : MenuTexts) {
    if (t.De == german) return &t;
  }
  return nullptr;
}

}  // namespace

std::int16_t MenuLanguageFromSetting(const char* value) {
  return static_cast<std::int16_t>(platform::LanguageCode(value));
}

void InitMenuLanguage() {
  static constexpr const char* Warning[3] = {
      "ORVANTE_MENUS=%s ist nicht de, en oder fr: die Menüs bleiben deutsch.\n",
      "ORVANTE_MENUS=%s is not de, en or fr: the menus stay German.\n",
      "ORVANTE_MENUS=%s n'est pas de, en ou fr : les menus restent en allemand.\n"};
  const char* value = std::getenv("ORVANTE_MENUS");
  MenuLanguage = MenuLanguageFromSetting(value);
  if (MenuLanguage < 0) {
    const std::size_t l = display::language::Index(display::Language);
    std::fprintf(stderr, Warning[l], value);
    MenuLanguage = display::language::German;
  }
}

std::string_view MenuText(std::string_view german) {
  using namespace display::language;
  const TMenuText* t = MenuLanguage == English || MenuLanguage == French ? Find(german) : nullptr;
  if (t == nullptr) return german;
  return MenuLanguage == English ? t->En : t->Fr;
}

bool HasMenuTranslation(std::string_view german) { return Find(german) != nullptr; }

}  // namespace app
