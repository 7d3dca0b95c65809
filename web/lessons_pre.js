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
      de: ['Reflexion am festen Ende', 'Der Puls kommt umgedreht zurück, fast gleich hoch.', 'Warum muss er sich umdrehen?', 'Der Gipfel läuft 0,1720 Glieder je Schritt (√0,03 = 0,1732 für lange Wellen); am Ende nach 599 Schritten; zurück −0,979 W1 bei Schritt 900.'],
      en: ['Reflection at a fixed end', 'The pulse comes back upside down, nearly as high as before.', 'Why must it turn over?', 'The peak runs 0.1720 links a step (√0.03 = 0.1732 for long waves); at the end after 599 steps; back −0.979 W1 at step 900.'],
      fr: ['Réflexion à une extrémité fixe', 'L’impulsion revient renversée, presque de même hauteur.', 'Pourquoi doit-elle se renverser ?', 'Le sommet avance de 0,1720 maillon par pas (√0,03 = 0,1732 pour les ondes longues) ; au bout après 599 pas ; retour −0,979 W1 au pas 900.'] }],
    ['02offen', {
      de: ['Reflexion am offenen Ende', 'Der Puls kommt aufrecht zurück; das Endglied schwingt fast doppelt so weit aus.', 'Was entscheidet, ob eine Reflexion umdreht?', 'Der Gipfel läuft 0,2433 Glieder je Schritt; das Endglied erreicht 1,966 W1; reflektiert 0,977 W1 bei Schritt 700.'],
      en: ['Reflection at an open end', 'The pulse comes back upright; the end link swings out nearly twice as far.', 'What decides whether a reflection turns over?', 'The peak runs 0.2433 links a step; the end link reaches 1.966 W1; reflected 0.977 W1 at step 700.'],
      fr: ['Réflexion à une extrémité libre', 'L’impulsion revient droite ; le dernier maillon monte presque deux fois plus haut.', 'Qu’est-ce qui décide si une réflexion renverse ?', 'Le sommet avance de 0,2433 maillon par pas ; le dernier maillon atteint 1,966 W1 ; réfléchie 0,977 W1 au pas 700.'] }],
    ['03zwei', {
      de: ['Zwei Pulse durchdringen sich', 'Wo sie sich treffen, addieren sich die Höhen; danach läuft jeder weiter.', 'Prallen sie ab oder laufen sie durch?', 'In der Mitte 2,00 W1 nach 321 Schritten; bei Schritt 700 je 0,993 W1; 0,1216 Glieder je Schritt.'],
      en: ['Two pulses pass through each other', 'Where they meet the heights add up; afterwards each goes on.', 'Do they bounce off or pass through?', 'In the middle 2.00 W1 after 321 steps; at step 700 0.993 W1 each; 0.1216 links a step.'],
      fr: ['Deux impulsions se traversent', 'Là où elles se croisent, les hauteurs s’ajoutent ; puis chacune continue.', 'Rebondissent-elles ou se traversent-elles ?', 'Au milieu 2,00 W1 après 321 pas ; au pas 700 0,993 W1 chacune ; 0,1216 maillon par pas.'] }],
    ['04absorb', {
      de: ['Das absorbierende Ende', 'Der Puls verlässt die Kette, als ginge sie weiter.', 'Warum heißt es „fast“ unendlich?', 'Nach 800 Schritten bleiben höchstens 0,036 W1.'],
      en: ['The absorbing end', 'The pulse leaves the chain as if it went on.', 'Why is it only “almost” endless?', 'After 800 steps at most 0.036 W1 remains.'],
      fr: ['L’extrémité absorbante', 'L’impulsion quitte la chaîne comme si elle continuait.', 'Pourquoi n’est-elle « presque » infinie ?', 'Après 800 pas il reste au plus 0,036 W1.'] }],
    ['05mat2', {
      de: ['In leichtere Glieder (Faktor 2)', 'Ab Glied 41 leichtere Glieder an gleichen Federn: ein kleiner Teil kommt aufrecht zurück, der Rest läuft schneller, länger und höher weiter.', 'Wie kann der durchgelassene Puls höher sein?', 'Bei Schritt 280 reflektiert 0,173 W1, durchgelassen 1,169 W1 (lange Wellen: 0,172 und 1,172). Energie (F2): 3,0 % kommt zurück, 97,0 % läuft weiter (lange Wellen: 0,172² = 2,9 %).'],
      en: ['Into lighter links (factor 2)', 'From link 41 on lighter links on the same springs: a small part comes back upright, the rest goes on faster, longer and higher.', 'How can the transmitted pulse be higher?', 'At step 280 reflected 0.173 W1, transmitted 1.169 W1 (long waves: 0.172 and 1.172). Energy (F2): 3.0 % comes back, 97.0 % goes on (long waves: 0.172² = 2.9 %).'],
      fr: ['Vers des maillons plus légers (facteur 2)', 'À partir du maillon 41, des maillons plus légers sur les mêmes ressorts : une petite partie revient droite, le reste continue plus vite, plus long et plus haut.', 'Comment l’impulsion transmise peut-elle être plus haute ?', 'Au pas 280 réfléchie 0,173 W1, transmise 1,169 W1 (ondes longues : 0,172 et 1,172). Énergie (F2) : 3,0 % revient, 97,0 % continue (ondes longues : 0,172² = 2,9 %).'] }],
    ['06mat3', {
      de: ['In leichtere Glieder (Faktor 3)', 'Wie Lektion 5 mit dreifacher Kopplung.', 'Welche Höhe wird reflektiert? Vorher ausrechnen!', 'Reflektiert 0,270 W1, durchgelassen 1,264 W1 (lange Wellen: 0,268 und 1,268). Energie (F2): 7,4 % zurück (lange Wellen: 7,2 %).'],
      en: ['Into lighter links (factor 3)', 'As lesson 5 with three times the coupling.', 'Which height is reflected? Work it out first!', 'Reflected 0.270 W1, transmitted 1.264 W1 (long waves: 0.268 and 1.268). Energy (F2): 7.4 % back (long waves: 7.2 %).'],
      fr: ['Vers des maillons plus légers (facteur 3)', 'Comme la leçon 5 avec un couplage triple.', 'Quelle hauteur est réfléchie ? Calculez d’abord !', 'Réfléchie 0,270 W1, transmise 1,264 W1 (ondes longues : 0,268 et 1,268). Énergie (F2) : 7,4 % revient (ondes longues : 7,2 %).'] }],
    ['07matzur', {
      de: ['Aus den leichteren Gliedern heraus', 'Jetzt kommt der reflektierte Teil umgedreht zurück, der durchgelassene ist kleiner.', 'Welcher der Lektionen 1 und 2 gleicht das?', 'Reflektiert −0,173 W1, durchgelassen 0,828 W1 (2/(√2+1) = 0,828).'],
      en: ['Out of the lighter links', 'Now the reflected part comes back upside down, the transmitted one is smaller.', 'Which of lessons 1 and 2 is this like?', 'Reflected −0.173 W1, transmitted 0.828 W1 (2/(√2+1) = 0.828).'],
      fr: ['Sortie des maillons plus légers', 'La partie réfléchie revient renversée, la partie transmise est plus petite.', 'À laquelle des leçons 1 et 2 cela ressemble-t-il ?', 'Réfléchie −0,173 W1, transmise 0,828 W1 (2/(√2+1) = 0,828).'] }],
    ['08mode1', {
      de: ['Die Grundschwingung', 'Alle Glieder schwingen im Takt; die Form bleibt (Dämpfung F5 aus).', 'Wie lang ist eine Periode? Und mit 128 Gliedern?', 'ω₁ = 2·arcsin(√0,03·sin(π/160)): T₁ = 923,8 Schritte; Höhe bleibt 1,000 W1.'],
      en: ['The fundamental', 'All links swing in step; the shape stays (damping F5 off).', 'How long is a period? And with 128 links?', 'ω₁ = 2·arcsin(√0.03·sin(π/160)): T₁ = 923.8 steps; height stays 1.000 W1.'],
      fr: ['Le mode fondamental', 'Tous les maillons oscillent ensemble ; la forme reste (amortissement F5 nul).', 'Quelle est la période ? Et avec 128 maillons ?', 'ω₁ = 2·arcsin(√0,03·sin(π/160)) : T₁ = 923,8 pas ; hauteur 1,000 W1.'] }],
    ['09mode3', {
      de: ['Die dritte Eigenschwingung', 'Die Knoten bei 26,7 und 53,3 stehen still; Nachbarbögen schwingen gegenläufig.', 'Ist die Periode ein Drittel der Grundschwingung?', 'T₃ = 2π/ω₃ = 308,1 Schritte (923,8 / 3 = 307,9).'],
      en: ['The third standing wave', 'The nodes at 26.7 and 53.3 stand still; neighbouring arches swing opposite.', 'Is the period a third of the fundamental’s?', 'T₃ = 2π/ω₃ = 308.1 steps (923.8 / 3 = 307.9).'],
      fr: ['Le troisième mode propre', 'Les nœuds à 26,7 et 53,3 restent immobiles ; les arches voisines s’opposent.', 'La période est-elle le tiers de celle du fondamental ?', 'T₃ = 2π/ω₃ = 308,1 pas (923,8 / 3 = 307,9).'] }],
    ['10rueckw', {
      de: ['Eine Welle läuft rückwärts', '„-“ gedrückt halten (100 Bilder): die Hälften laufen zusammen, die Glocke ist wieder da.', 'Sieht man einem Film an, ob er rückwärts läuft?', 'Je Hälfte 34,2 Glieder von der Mitte; nach 200 Schritten zurück genau die Glocke (das Bild zeigt sie einen Schritt später).'],
      en: ['A wave running backwards', 'Hold “-” down (100 pictures): the halves run together, the bell is back.', 'Can you tell a film runs backwards?', 'Each half 34.2 links from the middle; after 200 steps back the bell exactly (the picture shows it one step later).'],
      fr: ['Une onde qui remonte le temps', 'Maintenir « - » (100 images) : les moitiés se rejoignent, la cloche revient.', 'Voit-on qu’un film passe à l’envers ?', 'Chaque moitié à 34,2 maillons du milieu ; après 200 pas en arrière exactement la cloche (l’image la montre un pas plus tard).'] }],
    ['11waerme', {
      de: ['Wärme breitet sich aus', 'Der heiße Fleck wird flacher und breiter, wandert aber nicht.', 'Wächst die Breite linear mit der Zeit?', 'Varianz wächst um 2·D = 0,04 Glieder² je Schritt: +80,0 nach 2000 Schritten; die Wärmemenge bleibt.'],
      en: ['Heat spreading', 'The hot spot flattens and widens but does not move.', 'Does the width grow linearly with time?', 'The variance grows by 2·D = 0.04 links² a step: +80.0 after 2000 steps; the total heat stays.'],
      fr: ['La chaleur se répand', 'La tache chaude s’aplatit et s’élargit sans se déplacer.', 'La largeur croît-elle linéairement avec le temps ?', 'La variance croît de 2·D = 0,04 maillon² par pas : +80,0 après 2000 pas ; la chaleur totale reste.'] }],
    ['12rand', {
      de: ['Wärme von einem warmen Rand', 'Die Wärme kriecht hinein, immer langsamer.', 'Wann ist Glied 20 halb warm, wenn Glied 10 es nach 5496 Schritten ist?', 'Nach 5000 Schritten Glied 10: 0,479 W1, Glied 20: 0,157 W1; Glied 20 halb warm nach 21 982 Schritten.'],
      en: ['Heat from a warm boundary', 'The warmth creeps in, ever more slowly.', 'When is link 20 half warm if link 10 is after 5496 steps?', 'After 5000 steps link 10: 0.479 W1, link 20: 0.157 W1; link 20 half warm after 21 982 steps.'],
      fr: ['Chaleur depuis un bord chaud', 'La chaleur pénètre, de plus en plus lentement.', 'Quand le maillon 20 est-il à moitié chaud, si le 10 l’est après 5496 pas ?', 'Après 5000 pas maillon 10 : 0,479 W1, maillon 20 : 0,157 W1 ; le 20 à moitié chaud après 21 982 pas.'] }],
    ['13gebund', {
      de: ['Dispersion als Formel', 'Regel 2*y - ya + k*(dr-dl) - 0.01*y: die Glocke zerfließt in einen Wellenzug, die Mitte schwingt weiter.', 'Was bewirkt eine größere Zahl als 0.01? Und 0?', 'Die Mitte schwingt mit etwa 2π/arccos(1 − 0,01/2) = 62,8 Schritten; die Front läuft 0,129 Glieder je Schritt.'],
      en: ['Dispersion as a formula', 'Rule 2*y - ya + k*(dr-dl) - 0.01*y: the bell melts into a wave train, the middle keeps swinging.', 'What does a number bigger than 0.01 do? And 0?', 'The middle swings with about 2π/arccos(1 − 0.01/2) = 62.8 steps; the front runs 0.129 links a step.'],
      fr: ['La dispersion en formule', 'Règle 2*y - ya + k*(dr-dl) - 0.01*y : la cloche se défait en train d’ondes, le milieu continue d’osciller.', 'Que fait un nombre plus grand que 0.01 ? Et 0 ?', 'Le milieu oscille avec environ 2π/arccos(1 − 0,01/2) = 62,8 pas ; le front avance de 0,129 maillon par pas.'] }],
    ['14daempf', {
      de: ['Dämpfung als Formel', 'Regel y + 0.995*(y-ya) + k*(dr-dl): die stehende Welle behält ihre Form, klingt aber ab.', 'Nach wie vielen Perioden ist die Hälfte übrig?', 'Je Schritt √0,995 = 0,99750: halb nach 277 Schritten, 0,6 Perioden (469,4; ungedämpft 462,0).'],
      en: ['Damping as a formula', 'Rule y + 0.995*(y-ya) + k*(dr-dl): the standing wave keeps its shape but dies away.', 'After how many periods is half the swing left?', 'Per step √0.995 = 0.99750: half after 277 steps, 0.6 of a period (469.4; undamped 462.0).'],
      fr: ['L’amortissement en formule', 'Règle y + 0.995*(y-ya) + k*(dr-dl) : l’onde stationnaire garde sa forme mais s’éteint.', 'Après combien de périodes reste-t-il la moitié ?', 'Par pas √0,995 = 0,99750 : moitié après 277 pas, 0,6 période (469,4 ; sans amortissement 462,0).'] }]
  ];

  var query = Module.orvQuery || { env: {} };
  var lang = HEAD[query.env.lang] ? query.env.lang : 'de';
  var H = HEAD[lang];

  // The page's address with the lesson as its command line; the settings words stay.
  function lessonHref(name) {
    var words = [];
    // The menus keep their language too (the panel sets both; a link may have set them apart).
    ['lang', 'menus', 'adapter'].forEach(function (k) { if (query.env[k]) words.push(k + '=' + query.env[k]); });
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
