// The ready lessons in the page: the files (embedded in orvante.js at /orvante-lessons) are put
// into the program's folder at the first visit, so "Konfiguration laden" lists them
// from the first visit; and the side panel lists them, each a link that opens the page with
// that lesson on the command line, with what to show, ask and expect in the page's language.
// Runs inside orvante.js after orvante_pre.js.
(function () {
  'use strict';

  var LESSON_DIR = '/orvante-lessons';

  // Each lesson is offered once per browser: a lesson the user has removed stays removed, one
  // saved over stays the user's, and lessons new in a later version still arrive.
  var OFFERED_KEY = 'orvante-lessons-offered';
  function offered() {
    try { return JSON.parse(localStorage.getItem(OFFERED_KEY) || '[]'); } catch (e) { return []; }
  }

  // Called by orvante_pre.js once the folder kept in the browser has been read (kept: false
  // when this browser keeps no files, so every visit starts without them).
  Module.orvFilesLoaded = function (workDir, kept) {
    var names = [];
    try { names = FS.readdir(LESSON_DIR).filter(function (n) { return /\.cfg$/.test(n); }); } catch (e) { return; }
    var before = kept ? offered() : [];
    var named = Module['arguments'] || [];   // a lesson's link brings it back when removed
    names.forEach(function (name) {
      if (before.indexOf(name) >= 0 && named.indexOf(name) < 0) return;
      var target = workDir + '/' + name;
      try { FS.stat(target); return; } catch (e) { /* not there yet */ }
      try { FS.writeFile(target, FS.readFile(LESSON_DIR + '/' + name)); } catch (e) { console.warn('ORVANTE: lesson not copied:', name, e); }
    });
    if (!kept) return;
    try {
      localStorage.setItem(OFFERED_KEY, JSON.stringify(before.concat(names.filter(function (n) { return before.indexOf(n) < 0; }))));
    } catch (e) { /* offered again next time */ }
  };

  var HEAD = {
    de: { title: 'Lektionen', show: 'Zeigen', ask: 'Fragen', expect: 'Erwarten',
          hint: 'Ein Klick öffnet die Lektion; eine Taste hält den Lauf an, + zeigt das nächste Bild.' },
    en: { title: 'Lessons', show: 'Show', ask: 'Ask', expect: 'Expect',
          hint: 'A click opens the lesson; any key stops the run, + shows the next picture.' },
    fr: { title: 'Leçons', show: 'Montrer', ask: 'Demander', expect: 'Attendu',
          hint: 'Un clic ouvre la leçon ; une touche arrête le calcul, + montre l’image suivante.' }
  };

  // One entry a lesson: title, what to show, what to ask, the numbers to expect (W1: the
  // standard height; steps: time steps; √K: links a step).
  var LESSONS = [
    ['01fest', {
      de: ['Reflexion am festen Ende', 'Der Puls kommt umgedreht zurück, gleich hoch.', 'Warum muss er sich umdrehen?', 'Geschwindigkeit √0,03 = 0,173 Glieder je Schritt; reflektiert −1,00 W1.'],
      en: ['Reflection at a fixed end', 'The pulse comes back upside down, as high as before.', 'Why must it turn over?', 'Speed √0.03 = 0.173 links a step; reflected −1.00 W1.'],
      fr: ['Réflexion à une extrémité fixe', 'L’impulsion revient renversée, de même hauteur.', 'Pourquoi doit-elle se renverser ?', 'Vitesse √0,03 = 0,173 maillon par pas ; réfléchie −1,00 W1.'] }],
    ['02offen', {
      de: ['Reflexion am offenen Ende', 'Der Puls kommt aufrecht zurück; das Endglied schwingt doppelt so weit aus.', 'Was entscheidet, ob eine Reflexion umdreht?', 'Geschwindigkeit √0,06 = 0,245 Glieder je Schritt; reflektiert +1,00 W1.'],
      en: ['Reflection at an open end', 'The pulse comes back upright; the end link swings out twice as far.', 'What decides whether a reflection turns over?', 'Speed √0.06 = 0.245 links a step; reflected +1.00 W1.'],
      fr: ['Réflexion à une extrémité libre', 'L’impulsion revient droite ; le dernier maillon monte deux fois plus haut.', 'Qu’est-ce qui décide si une réflexion renverse ?', 'Vitesse √0,06 = 0,245 maillon par pas ; réfléchie +1,00 W1.'] }],
    ['03zwei', {
      de: ['Zwei Pulse durchdringen sich', 'Wo sie sich treffen, addieren sich die Höhen; danach läuft jeder weiter.', 'Prallen sie ab oder laufen sie durch?', 'In der Mitte 2,00 W1 nach etwa 320 Schritten; danach je 1,00 W1; 0,122 Glieder je Schritt.'],
      en: ['Two pulses pass through each other', 'Where they meet the heights add up; afterwards each goes on.', 'Do they bounce off or pass through?', 'In the middle 2.00 W1 after about 320 steps; then 1.00 W1 each; 0.122 links a step.'],
      fr: ['Deux impulsions se traversent', 'Là où elles se croisent, les hauteurs s’ajoutent ; puis chacune continue.', 'Rebondissent-elles ou se traversent-elles ?', 'Au milieu 2,00 W1 après environ 320 pas ; ensuite 1,00 W1 chacune ; 0,122 maillon par pas.'] }],
    ['04absorb', {
      de: ['Das absorbierende Ende', 'Der Puls verlässt die Kette, als ginge sie weiter.', 'Warum heißt es „fast“ unendlich?', 'Danach bleibt weniger als 0,05 W1 (gemessen 0,036 W1).'],
      en: ['The absorbing end', 'The pulse leaves the chain as if it went on.', 'Why is it only “almost” endless?', 'Afterwards less than 0.05 W1 remains (measured 0.036 W1).'],
      fr: ['L’extrémité absorbante', 'L’impulsion quitte la chaîne comme si elle continuait.', 'Pourquoi n’est-elle « presque » infinie ?', 'Il reste ensuite moins de 0,05 W1 (mesuré 0,036 W1).'] }],
    ['05mat2', {
      de: ['In steiferes Material (Faktor 2)', 'Ein kleiner Teil kommt aufrecht zurück, der Rest läuft schneller, länger und höher weiter.', 'Wie kann der durchgelassene Puls höher sein?', 'Reflektiert (√2−1)/(√2+1) = 0,172 W1, durchgelassen 2√2/(√2+1) = 1,172 W1. Energie (F2): 0,172² = 2,9 % kommt zurück, 97,1 % läuft weiter.'],
      en: ['Into a stiffer material (factor 2)', 'A small part comes back upright, the rest goes on faster, longer and higher.', 'How can the transmitted pulse be higher?', 'Reflected (√2−1)/(√2+1) = 0.172 W1, transmitted 2√2/(√2+1) = 1.172 W1. Energy (F2): 0.172² = 2.9 % comes back, 97.1 % goes on.'],
      fr: ['Vers un matériau plus raide (facteur 2)', 'Une petite partie revient droite, le reste continue plus vite, plus long et plus haut.', 'Comment l’impulsion transmise peut-elle être plus haute ?', 'Réfléchie (√2−1)/(√2+1) = 0,172 W1, transmise 2√2/(√2+1) = 1,172 W1. Énergie (F2) : 0,172² = 2,9 % revient, 97,1 % continue.'] }],
    ['06mat3', {
      de: ['In steiferes Material (Faktor 3)', 'Wie Lektion 5 mit dreifacher Kopplung.', 'Welche Höhe wird reflektiert? Vorher ausrechnen!', 'Reflektiert 0,268 W1, durchgelassen 1,268 W1. Energie (F2): 7,2 % zurück, 92,8 % weiter.'],
      en: ['Into a stiffer material (factor 3)', 'As lesson 5 with three times the coupling.', 'Which height is reflected? Work it out first!', 'Reflected 0.268 W1, transmitted 1.268 W1. Energy (F2): 7.2 % back, 92.8 % on.'],
      fr: ['Vers un matériau plus raide (facteur 3)', 'Comme la leçon 5 avec un couplage triple.', 'Quelle hauteur est réfléchie ? Calculez d’abord !', 'Réfléchie 0,268 W1, transmise 1,268 W1. Énergie (F2) : 7,2 % revient, 92,8 % continue.'] }],
    ['07matzur', {
      de: ['Aus dem steiferen Material heraus', 'Jetzt kommt der reflektierte Teil umgedreht zurück, der durchgelassene ist kleiner.', 'Welcher der Lektionen 1 und 2 gleicht das?', 'Reflektiert −0,172 W1, durchgelassen 2/(√2+1) = 0,828 W1.'],
      en: ['Out of the stiffer material', 'Now the reflected part comes back upside down, the transmitted one is smaller.', 'Which of lessons 1 and 2 is this like?', 'Reflected −0.172 W1, transmitted 2/(√2+1) = 0.828 W1.'],
      fr: ['Sortie du matériau plus raide', 'La partie réfléchie revient renversée, la partie transmise est plus petite.', 'À laquelle des leçons 1 et 2 cela ressemble-t-il ?', 'Réfléchie −0,172 W1, transmise 2/(√2+1) = 0,828 W1.'] }],
    ['08mode1', {
      de: ['Die Grundschwingung', 'Alle Glieder schwingen im Takt; die Form bleibt.', 'Wie lang ist eine Periode? Und mit 128 Gliedern?', 'ω₁ = 2·arcsin(√0,06·sin(π/128)): T₁ = 522,6 Schritte, etwa 52 Bilder; Höhe bleibt 1,00 W1.'],
      en: ['The fundamental', 'All links swing in step; the shape stays.', 'How long is a period? And with 128 links?', 'ω₁ = 2·arcsin(√0.06·sin(π/128)): T₁ = 522.6 steps, about 52 pictures; height stays 1.00 W1.'],
      fr: ['Le mode fondamental', 'Tous les maillons oscillent ensemble ; la forme reste.', 'Quelle est la période ? Et avec 128 maillons ?', 'ω₁ = 2·arcsin(√0,06·sin(π/128)) : T₁ = 522,6 pas, environ 52 images ; hauteur 1,00 W1.'] }],
    ['09mode3', {
      de: ['Die dritte Eigenschwingung', 'Die Knoten bei Glied 27 und 53 stehen still; Nachbarbögen schwingen gegenläufig.', 'Ist die Periode ein Drittel der Grundschwingung?', 'T₃ = 2π/ω₃ = 308,1 Schritte (923,8 / 3 = 307,9).'],
      en: ['The third standing wave', 'The nodes at links 27 and 53 stand still; neighbouring arches swing opposite.', 'Is the period a third of the fundamental’s?', 'T₃ = 2π/ω₃ = 308.1 steps (923.8 / 3 = 307.9).'],
      fr: ['Le troisième mode propre', 'Les nœuds aux maillons 27 et 53 restent immobiles ; les arches voisines s’opposent.', 'La période est-elle le tiers de celle du fondamental ?', 'T₃ = 2π/ω₃ = 308,1 pas (923,8 / 3 = 307,9).'] }],
    ['10rueckw', {
      de: ['Eine Welle läuft rückwärts', 'Zwanzigmal „-“: die Hälften laufen zusammen, die Glocke ist wieder da.', 'Sieht man einem Film an, ob er rückwärts läuft?', 'Je Hälfte √0,03·200 = 34,6 Glieder von der Mitte; nach 200 Schritten zurück genau die Glocke.'],
      en: ['A wave running backwards', 'Press “-” twenty times: the halves run together, the bell is back.', 'Can you tell a film runs backwards?', 'Each half √0.03·200 = 34.6 links from the middle; after 200 steps back the bell exactly.'],
      fr: ['Une onde qui remonte le temps', 'Vingt fois « - » : les moitiés se rejoignent, la cloche revient.', 'Voit-on qu’un film passe à l’envers ?', 'Chaque moitié à √0,03·200 = 34,6 maillons du milieu ; après 200 pas en arrière exactement la cloche.'] }],
    ['11waerme', {
      de: ['Wärme breitet sich aus', 'Der heiße Fleck wird flacher und breiter, wandert aber nicht.', 'Wächst die Breite linear mit der Zeit?', 'Varianz wächst um 2·D = 0,04 Glieder² je Schritt: +80 nach 2000 Schritten; die Wärmemenge bleibt.'],
      en: ['Heat spreading', 'The hot spot flattens and widens but does not move.', 'Does the width grow linearly with time?', 'The variance grows by 2·D = 0.04 links² a step: +80 after 2000 steps; the total heat stays.'],
      fr: ['La chaleur se répand', 'La tache chaude s’aplatit et s’élargit sans se déplacer.', 'La largeur croît-elle linéairement avec le temps ?', 'La variance croît de 2·D = 0,04 maillon² par pas : +80 après 2000 pas ; la chaleur totale reste.'] }],
    ['12rand', {
      de: ['Wärme von einem warmen Rand', 'Die Wärme kriecht hinein, immer langsamer.', 'Wann ist Glied 20 halb warm, wenn Glied 10 es nach 5000 Schritten ist?', 'Nach 5000 Schritten Glied 10: erfc(0,5) = 0,480 W1, Glied 20: erfc(1) = 0,157 W1.'],
      en: ['Heat from a warm boundary', 'The warmth creeps in, ever more slowly.', 'When is link 20 half warm if link 10 is after 5000 steps?', 'After 5000 steps link 10: erfc(0.5) = 0.480 W1, link 20: erfc(1) = 0.157 W1.'],
      fr: ['Chaleur depuis un bord chaud', 'La chaleur pénètre, de plus en plus lentement.', 'Quand le maillon 20 est-il à moitié chaud, si le 10 l’est après 5000 pas ?', 'Après 5000 pas maillon 10 : erfc(0,5) = 0,480 W1, maillon 20 : erfc(1) = 0,157 W1.'] }],
    ['13gebund', {
      de: ['Dispersion als Formel', 'Regel 2*y - ya + k*(dr-dl) - 0.01*y: die Glocke zerfließt in einen Wellenzug, die Mitte schwingt weiter.', 'Was bewirkt eine größere Zahl als 0.01? Und 0?', 'Die Mitte schwingt mit 2π/arccos(1 − 0,01/2) = 62,8 Schritten.'],
      en: ['Dispersion as a formula', 'Rule 2*y - ya + k*(dr-dl) - 0.01*y: the bell melts into a wave train, the middle keeps swinging.', 'What does a number bigger than 0.01 do? And 0?', 'The middle swings with 2π/arccos(1 − 0.01/2) = 62.8 steps.'],
      fr: ['La dispersion en formule', 'Règle 2*y - ya + k*(dr-dl) - 0.01*y : la cloche se défait en train d’ondes, le milieu continue d’osciller.', 'Que fait un nombre plus grand que 0.01 ? Et 0 ?', 'Le milieu oscille avec 2π/arccos(1 − 0,01/2) = 62,8 pas.'] }],
    ['14daempf', {
      de: ['Dämpfung als Formel', 'Regel y + 0.995*(y-ya) + k*(dr-dl): die stehende Welle behält Form und Takt, klingt aber ab.', 'Nach wie vielen Perioden ist die Hälfte übrig?', 'Je Schritt √0,995 = 0,9975: halb nach 277 Schritten, etwa eine Periode (262,5).'],
      en: ['Damping as a formula', 'Rule y + 0.995*(y-ya) + k*(dr-dl): the standing wave keeps shape and period but dies away.', 'After how many periods is half the swing left?', 'Per step √0.995 = 0.9975: half after 277 steps, about one period (262.5).'],
      fr: ['L’amortissement en formule', 'Règle y + 0.995*(y-ya) + k*(dr-dl) : l’onde stationnaire garde forme et période mais s’éteint.', 'Après combien de périodes reste-t-il la moitié ?', 'Par pas √0,995 = 0,9975 : moitié après 277 pas, environ une période (262,5).'] }]
  ];

  var query = Module.orvQuery || { env: {} };
  var lang = HEAD[query.env.lang] ? query.env.lang : 'de';
  var H = HEAD[lang];

  // The page's address with the lesson as its command line; the settings words stay.
  function lessonHref(name) {
    var words = [];
    ['lang', 'adapter'].forEach(function (k) { if (query.env[k]) words.push(k + '=' + query.env[k]); });
    words.push(name + '.cfg');
    return '?' + words.join('&');
  }
  function para(label, text) {
    var p = document.createElement('p');
    var b = document.createElement('strong');
    b.textContent = label + ': ';
    p.appendChild(b);
    p.appendChild(document.createTextNode(text));
    return p;
  }

  var panel = document.getElementById('orv-lessons');
  if (!panel) return;
  var heading = document.createElement('h2');
  heading.textContent = H.title;
  panel.appendChild(heading);
  var hint = document.createElement('p');
  hint.className = 'orv-lessons-hint';
  hint.textContent = H.hint;
  panel.appendChild(hint);
  var list = document.createElement('ol');
  LESSONS.forEach(function (l) {
    var t = l[1][lang];
    var li = document.createElement('li');
    var a = document.createElement('a');
    a.href = lessonHref(l[0]);
    a.textContent = t[0];
    a.title = l[0] + '.cfg';
    li.appendChild(a);
    var more = document.createElement('details');
    var summary = document.createElement('summary');
    summary.textContent = l[0] + '.cfg';
    more.appendChild(summary);
    more.appendChild(para(H.show, t[1]));
    more.appendChild(para(H.ask, t[2]));
    more.appendChild(para(H.expect, t[3]));
    li.appendChild(more);
    list.appendChild(li);
  });
  panel.appendChild(list);
  panel.hidden = false;
})();
