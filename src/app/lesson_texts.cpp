// The lesson tools' texts: German first, then English and French.
#include "app/lesson_texts.h"

#include "display/texts.h"

namespace app {

namespace {

// Array entries are found by position, so their order must stay the same in all three tables.
// DampingKey picks DampingNames by DampingLevel: from level 0 it goes to (0 + 1) % 4 = 1 and shows
// " Dämpfung: schwach". The blanks inside the quotes count, because the callers join the parts
// without adding any. Leaving out a field or a trailing array entry still compiles and gives an
// empty text, or a zero character for DecimalMark.
constexpr TLessonTexts German{
    .ModeNames = {"Modus ?", "Wellen", "Wärmeleitung", "Eigene Fkt."},
    .BoundaryNames = {"?", "unendlich", "offen", "fest 0", "fest W1", "fest 2*W1", "period. T groß",
                      "periodisch", "period. T klein"},
    .CouplingNames = {"", "klein", "mittel", "groß"},
    .DampingNames = {"keine", "schwach", "mittel", "stark"},
    .Left = "links",
    .Right = "rechts",
    .Coupling = "Kopplung",
    .Deviation = "Abweichung",
    .StepsPerPicture = "Schr./Bild",
    .StepPerPicture = "Schr./Bild",
    .Damping = "Dämpfung",
    .Steps = "Schr.",
    .Step = "Schr.",
    .EnergyUnit = "W1²/Schr.²",
    .Link = "Glied",
    .PickLink = " PUNKTSCHREIBER: Glied anklicken  (Esc: abbrechen)",
    .PlacePanel = " PUNKTSCHREIBER: neuen Platz anklicken  (Esc: abbrechen)",
    .DampingNow = " Dämpfung: ",
    .SpeedNow = " Tempo: ",
    .PicturesPerSecond = "Bilder/s",
    .HardCopySaved = " Bild gespeichert: ",
    .HardCopyFailed = " Bild nicht gespeichert: ",
    .HardCopyReasons = {"keine Schreibrechte in diesem Ordner", "der Ordner ist schreibgeschützt",
                        "der Datenträger ist voll", "unter dem Namen steht keine Datei",
                        "alle Namen bis ORV9999.png sind vergeben", "der Browser lehnt das Herunterladen ab",
                        "Schreibfehler"},
    .DecimalMark = ',',
};

// This is the one table where Step and Steps, and StepPerPicture and StepsPerPicture, differ: "1
// step" but "2 steps". German and French repeat the same word, so a caller that mixes up the two
// fields shows the mistake only in English. It is also the one table with a point as its decimal
// mark.
constexpr TLessonTexts English{
    .ModeNames = {"mode ?", "Waves", "Heat flow", "Own formula"},
    .BoundaryNames = {"?", "absorbing", "open", "fixed 0", "fixed W1", "fixed 2*W1", "periodic long T",
                      "periodic", "periodic short T"},
    .CouplingNames = {"", "small", "medium", "large"},
    .DampingNames = {"none", "weak", "medium", "strong"},
    .Left = "left",
    .Right = "right",
    .Coupling = "coupling",
    .Deviation = "deviation",
    .StepsPerPicture = "steps/picture",
    .StepPerPicture = "step/picture",
    .Damping = "damping",
    .Steps = "steps",
    .Step = "step",
    .EnergyUnit = "W1²/step²",
    .Link = "Link",
    .PickLink = " POINT RECORDER: click on a link  (Esc: cancel)",
    .PlacePanel = " POINT RECORDER: click where the panel goes  (Esc: cancel)",
    .DampingNow = " Damping: ",
    .SpeedNow = " Speed: ",
    .PicturesPerSecond = "pictures/s",
    .HardCopySaved = " Picture saved: ",
    .HardCopyFailed = " Picture not saved: ",
    .HardCopyReasons = {"no permission to write in this folder", "the folder is read-only", "the disk is full",
                        "something other than a file has that name", "every name up to ORV9999.png is taken",
                        "the browser refused the download", "write error"},
    .DecimalMark = '.',
};

// Here "faible", "moyen" and "fort" stand in both CouplingNames and DampingNames, so a level must
// be told by its index and not by its text. The last file name, ORV9999.png, is written out in the
// HardCopyReasons of each table, so changing it means editing all three.
constexpr TLessonTexts French{
    .ModeNames = {"mode ?", "Ondes", "Conduction", "Fonction util."},
    .BoundaryNames = {"?", "absorbant", "ouvert", "fixe 0", "fixe W1", "fixe 2*W1", "périod. T long",
                      "périodique", "périod. T court"},
    .CouplingNames = {"", "faible", "moyen", "fort"},
    .DampingNames = {"nul", "faible", "moyen", "fort"},
    .Left = "gauche",
    .Right = "droite",
    .Coupling = "couplage",
    .Deviation = "écart",
    .StepsPerPicture = "pas/image",
    .StepPerPicture = "pas/image",
    .Damping = "amortissement",
    .Steps = "pas",
    .Step = "pas",
    .EnergyUnit = "W1²/pas²",
    .Link = "Maillon",
    .PickLink = " ENREGISTREUR: cliquer sur un maillon  (Esc: annuler)",
    .PlacePanel = " ENREGISTREUR: cliquer la nouvelle place  (Esc: annuler)",
    .DampingNow = " Amortissement: ",
    .SpeedNow = " Vitesse: ",
    .PicturesPerSecond = "images/s",
    .HardCopySaved = " Image enregistrée: ",
    .HardCopyFailed = " Image non enregistrée: ",
    .HardCopyReasons = {"pas le droit d'écrire dans ce dossier", "le dossier est en lecture seule",
                        "le disque est plein", "ce nom n'est pas celui d'un fichier",
                        "tous les noms jusqu'à ORV9999.png sont pris", "le navigateur refuse le téléchargement",
                        "erreur d'écriture"},
    .DecimalMark = ',',
};

}  // namespace

// Reads display::Language at each call and returns a reference to a constant table, which stays
// valid for the whole run. A reference kept across a language change still gives the old language,
// so fetch it anew for each use, as DampingKey and HardCopyKey do. A notice already on show keeps
// its wording, since ShowToolNotice stores the finished string. Values such as 0, 3 or -1 all end
// in the default branch.
const TLessonTexts& LessonTexts() {
  switch (display::Language) {
    case 1: return English;
    case 2: return French;
    default: return German;
  }
}

}  // namespace app
