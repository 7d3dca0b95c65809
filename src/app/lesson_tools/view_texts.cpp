// The texts of the modes panel, the comparison picture and the films, and of the info strip's
// energy split: German first, then English and French.
#include "app/lesson_tools/view_texts.h"

#include "display/texts.h"

namespace app {

namespace {

constexpr TViewToolTexts German{
    .Modes = "Moden",
    .ComparisonKept = " VERGLEICHSBILD festgehalten  (Umschalt+F8: weg)",
    .FilmStarted = " Film läuft: ",
    .FilmStopKey = "  (Umschalt+F12: Ende)",
    .FilmSaved = " Film gespeichert: ",
    .Frames = "Bilder",
    .FilmFailed = " Film nicht gespeichert: ",
    .EnergyLeft = "E links",
    .EnergyRight = "rechts",
};

constexpr TViewToolTexts English{
    .Modes = "Modes",
    .ComparisonKept = " COMPARISON PICTURE kept  (Shift+F8: remove)",
    .FilmStarted = " Recording: ",
    .FilmStopKey = "  (Shift+F12: stop)",
    .FilmSaved = " Film saved: ",
    .Frames = "frames",
    .FilmFailed = " Film not saved: ",
    .EnergyLeft = "E left",
    .EnergyRight = "right",
};

constexpr TViewToolTexts French{
    .Modes = "Modes",
    .ComparisonKept = " IMAGE DE COMPARAISON gardée  (Maj+F8: enlever)",
    .FilmStarted = " Enregistrement: ",
    .FilmStopKey = "  (Maj+F12: fin)",
    .FilmSaved = " Film enregistré: ",
    .Frames = "images",
    .FilmFailed = " Film non enregistré: ",
    .EnergyLeft = "E gauche",
    .EnergyRight = "droite",
};

}  // namespace

const TViewToolTexts& ViewToolTexts() {
  switch (display::Language) {
    case 1: return English;
    case 2: return French;
    default: return German;
  }
}

}  // namespace app
