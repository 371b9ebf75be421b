<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AnimalModel</name>
    <message>
        <source>&quot;%1&quot; is taken already, so the photo %2 became &quot;%3&quot;.</source>
        <translation>„%1“ gibt es schon, darum heißt das Foto %2 jetzt „%3“.</translation>
    </message>
    <message>
        <source>Add photos (%1)</source>
        <translation>Fotos hinzufügen (%1)</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>„%1“ entfernen</translation>
    </message>
    <message>
        <source>Remove animals (%1)</source>
        <translation>Tiere entfernen (%1)</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot;</source>
        <translation>„%1“ verschieben</translation>
    </message>
    <message>
        <source>Animal %1 has the picture file %2/%3 already; choose another name.</source>
        <translation>Tier %1 hat die Bilddatei %2/%3 schon; bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>„%1“ in „%2“ umbenennen</translation>
    </message>
    <message>
        <source>Change &quot;%1&quot;</source>
        <translation>„%1“ ändern</translation>
    </message>
    <message>
        <source>Put &quot;%1&quot; on level %2</source>
        <translation>„%1“ in Stufe %2 aufnehmen</translation>
    </message>
    <message>
        <source>Take &quot;%1&quot; off level %2</source>
        <translation>„%1“ aus Stufe %2 nehmen</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Level %1: %2</source>
        <translation>Stufe %1: %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Picture from %1, written on saving</source>
        <translation>Bild aus %1, wird beim Speichern geschrieben</translation>
    </message>
    <message>
        <source>Picture %1</source>
        <translation>Bild %1</translation>
    </message>
    <message>
        <source>The order of the catalogue, which the game keeps</source>
        <translation>Die Reihenfolge des Katalogs, die das Spiel beibehält</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The full name; it names the picture file</source>
        <translation>Der volle Name; nach ihm heißt die Bilddatei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Shown on levels 1 and 2 when short names are on; empty: the full name</source>
        <translation>Auf den Stufen 1 und 2 gezeigt, wenn Kurznamen eingeschaltet sind; leer: der volle Name</translation>
    </message>
    <message>
        <source>Short name</source>
        <translation>Kurzname</translation>
    </message>
    <message>
        <source>u: ae, oe, ue show as ä, ö, ü; s: ss shows as ß</source>
        <translation>u: ae, oe, ue erscheinen als ä, ö, ü; s: ss erscheint als ß</translation>
    </message>
    <message>
        <source>Umlaut</source>
        <translation>Umlaut</translation>
    </message>
    <message>
        <source>How the name reads in the game</source>
        <translation>So steht der Name im Spiel</translation>
    </message>
    <message>
        <source>In the game</source>
        <translation>Im Spiel</translation>
    </message>
    <message>
        <source>How the name reads on levels 1 and 2 with short names</source>
        <translation>So steht der Name auf den Stufen 1 und 2 mit Kurznamen</translation>
    </message>
    <message>
        <source>With short names</source>
        <translation>Mit Kurznamen</translation>
    </message>
    <message>
        <source>Whether the animal is on level %1</source>
        <translation>Ob das Tier in Stufe %1 vorkommt</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>The quiz cannot be checked: %1</source>
        <translation>Das Quiz kann nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>No quiz folder is open.</source>
        <translation>Es ist kein Quiz-Ordner geöffnet.</translation>
    </message>
    <message>
        <source>Animals %1 and %2 would share the picture %3; rename one of them.</source>
        <translation>Die Tiere %1 und %2 hätten dasselbe Bild %3; bitte eines umbenennen.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be moved to %2: %3</source>
        <translation>%1 kann nicht nach %2 verschoben werden: %3</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2: %3</source>
        <translation>%1 kann nicht nach %2 kopiert werden: %3</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Umlaut rule</source>
        <translation>Umlaut-Regel</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>u: ae, oe, ue as ä, ö, ü</source>
        <translation>u: ae, oe, ue als ä, ö, ü</translation>
    </message>
    <message>
        <source>s: ss as ß</source>
        <translation>s: ss als ß</translation>
    </message>
    <message>
        <source>Animals</source>
        <translation>Tiere</translation>
    </message>
    <message>
        <source>One row per animal. Return edits the cell, typing finds an animal by its name.</source>
        <translation>Eine Zeile je Tier. Eingabe bearbeitet die Zelle, Tippen sucht ein Tier nach seinem Namen.</translation>
    </message>
    <message>
        <source>Find an animal</source>
        <translation>Tier suchen</translation>
    </message>
    <message>
        <source>Find an animal (Ctrl+F)</source>
        <translation>Tier suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Return shows the animal a problem is about.</source>
        <translation>Eingabe zeigt das Tier, um das es geht.</translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation>Stufe 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>Stufe 2</translation>
    </message>
    <message>
        <source>Level 3</source>
        <translation>Stufe 3</translation>
    </message>
    <message>
        <source>Level 4</source>
        <translation>Stufe 4</translation>
    </message>
    <message>
        <source>Print Worksheet</source>
        <translation>Arbeitsblatt drucken</translation>
    </message>
    <message>
        <source>The worksheet of which level?</source>
        <translation>Das Arbeitsblatt welcher Stufe?</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Morvaskel Quiz Editor</source>
        <translation>Morvaskel-Quiz-Editor</translation>
    </message>
    <message>
        <source>&amp;Open or Make Quiz Folder…</source>
        <translation>Quiz-Ordner &amp;öffnen oder anlegen …</translation>
    </message>
    <message>
        <source>&amp;Add Photos…</source>
        <translation>Fotos &amp;hinzufügen …</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>S&amp;pielen</translation>
    </message>
    <message>
        <source>Print &amp;Worksheet…</source>
        <translation>&amp;Arbeitsblatt drucken…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation>Alt+Up</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Alt+Down</source>
        <translation>Alt+Down</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>From photos to a quiz:
1. File &gt; Open or Make Quiz Folder (Ctrl+O): choose a folder, or make a new one in the dialog.
2. File &gt; Add Photos (Ctrl+I), or drop photos on the table: each becomes an animal on every level, named after its file. The photo itself is copied to originals/.
3. Edit names, short names, levels and the umlaut rule in the table: Return edits a cell or ticks a level, Ctrl+R renames, Delete removes, Alt+Up and Alt+Down move an animal (the game keeps this order).
4. The problems below the table say what would go wrong in play; Return on one shows its animal.
5. File &gt; Save (Ctrl+S) writes %1, %2 and the pictures; File &gt; Play (F5) saves and starts the game on the quiz.
6. File &gt; Print Worksheet (Ctrl+P) makes a level&apos;s pictures a PDF to print, with lines to write the names on and the answers at the end.</source>
        <translation>Von Fotos zum Quiz:
1. Datei &gt; Quiz-Ordner öffnen oder anlegen (Strg+O): einen Ordner wählen oder im Dialog einen neuen anlegen.
2. Datei &gt; Fotos hinzufügen (Strg+I), oder Fotos auf die Tabelle ziehen: jedes wird ein Tier auf allen Stufen, benannt nach seiner Datei. Das Foto selbst wird nach originals/ kopiert.
3. Namen, Kurznamen, Stufen und die Umlaut-Regel in der Tabelle bearbeiten: Eingabe bearbeitet eine Zelle oder setzt ein Häkchen, Strg+R benennt um, Entf entfernt, Alt+Hoch und Alt+Runter verschieben ein Tier (das Spiel behält diese Reihenfolge).
4. Die Probleme unter der Tabelle sagen, was im Spiel schiefginge; Eingabe auf einem zeigt sein Tier.
5. Datei &gt; Speichern (Strg+S) schreibt %1, %2 und die Bilder; Datei &gt; Spielen (F5) speichert und startet das Spiel mit dem Quiz.
6. Datei &gt; Arbeitsblatt drucken (Strg+P) macht aus den Bildern einer Stufe ein PDF zum Drucken, mit Linien für die Namen und den Lösungen am Ende.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Shift+F1</source>
        <translation>Shift+F1</translation>
    </message>
    <message>
        <source>Morvaskel Quiz Editor %1
Makes a quiz for the game Morvaskel from photos.</source>
        <translation>Morvaskel-Quiz-Editor %1
Macht aus Fotos ein Quiz für das Spiel Morvaskel.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Recent Folders</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>The quiz has changes that are not saved. Save them?</source>
        <translation>Das Quiz hat ungespeicherte Änderungen. Speichern?</translation>
    </message>
    <message>
        <source>Animals: %1</source>
        <translation>Tiere: %1</translation>
    </message>
    <message>
        <source>This folder holds photos (%1) and no quiz yet. Make an animal of each photo?</source>
        <translation>Dieser Ordner enthält Fotos (%1), aber noch kein Quiz. Aus jedem Foto ein Tier machen?</translation>
    </message>
    <message>
        <source>Open or Make Quiz Folder</source>
        <translation>Quiz-Ordner öffnen oder anlegen</translation>
    </message>
    <message>
        <source>Add Photos</source>
        <translation>Fotos hinzufügen</translation>
    </message>
    <message>
        <source>Photos (%1);;All files (*)</source>
        <translation>Fotos (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open or make a quiz folder first (File &gt; Open or Make Quiz Folder).</source>
        <translation>Bitte zuerst einen Quiz-Ordner öffnen oder anlegen (Datei &gt; Quiz-Ordner öffnen oder anlegen).</translation>
    </message>
    <message>
        <source>Photos added: %1; they are written when the quiz is saved.</source>
        <translation>Fotos hinzugefügt: %1; sie werden beim Speichern geschrieben.</translation>
    </message>
    <message>
        <source>Not added:</source>
        <translation>Nicht hinzugefügt:</translation>
    </message>
    <message>
        <source>The quiz was not saved; nothing was changed.
%1</source>
        <translation>Das Quiz wurde nicht gespeichert; nichts wurde verändert.
%1</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Gespeichert.</translation>
    </message>
    <message>
        <source>Problems that remain: %1 (see the list below the table). Play anyway?</source>
        <translation>Verbleibende Probleme: %1 (siehe die Liste unter der Tabelle). Trotzdem spielen?</translation>
    </message>
    <message>
        <source>The game %1 is not installed beside the editor.</source>
        <translation>Das Spiel %1 ist nicht neben dem Editor installiert.</translation>
    </message>
    <message>
        <source>The game %1 could not be started.</source>
        <translation>Das Spiel %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Worksheet written: %1 (pages: %2)</source>
        <translation>Arbeitsblatt geschrieben: %1 (Seiten: %2)</translation>
    </message>
    <message>
        <source>These animals have no picture on the worksheet: %1</source>
        <translation>Diese Tiere haben auf dem Arbeitsblatt kein Bild: %1</translation>
    </message>
    <message>
        <source>The worksheet is %1; open it in a PDF viewer to print it.</source>
        <translation>Das Arbeitsblatt ist %1; zum Drucken in einem PDF-Betrachter öffnen.</translation>
    </message>
    <message>
        <source>&amp;Problems: open or make a quiz folder first (Ctrl+O).</source>
        <translation>&amp;Probleme: zuerst einen Quiz-Ordner öffnen oder anlegen (Strg+O).</translation>
    </message>
    <message>
        <source>Problem: %1</source>
        <translation>Problem: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>&amp;Problems: none</source>
        <translation>&amp;Probleme: keine</translation>
    </message>
    <message>
        <source>&amp;Problems: %1</source>
        <translation>&amp;Probleme: %1</translation>
    </message>
</context>
<context>
    <name>QuizFiles</name>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>... and more: %1</source>
        <translation>… und weitere: %1</translation>
    </message>
    <message>
        <source>The table %1 has problems, so the quiz is not opened; nothing was changed. Correct these lines in a text editor:
%2</source>
        <translation>Die Tabelle %1 hat Fehler, darum wird das Quiz nicht geöffnet; nichts wurde verändert. Bitte diese Zeilen in einem Texteditor berichtigen:
%2</translation>
    </message>
    <message>
        <source>%1 cannot hold a tab or a line break</source>
        <translation>%1 kann keinen Tabulator und keinen Zeilenumbruch enthalten</translation>
    </message>
    <message>
        <source>record %1: the table cannot hold it: %2</source>
        <translation>Tier %1: die Tabelle kann es nicht aufnehmen: %2</translation>
    </message>
    <message>
        <source>%1 is there and is not a PDF; a worksheet replaces only an earlier worksheet, so choose another name.</source>
        <translation>%1 gibt es schon, und es ist kein PDF; ein Arbeitsblatt ersetzt nur ein früheres Arbeitsblatt, bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>The quiz has no animals yet, so there is no worksheet.</source>
        <translation>Das Quiz hat noch keine Tiere, darum gibt es kein Arbeitsblatt.</translation>
    </message>
    <message>
        <source>Level %1 has no animals, so there is no worksheet.</source>
        <translation>Stufe %1 hat keine Tiere, darum gibt es kein Arbeitsblatt.</translation>
    </message>
    <message>
        <source>Qt could not make the PDF.</source>
        <translation>Qt konnte das PDF nicht erstellen.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>; %1 could not be put back and is the new one already</source>
        <translation>; %1 konnte nicht zurückgeholt werden und ist schon der neue Katalog</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Show this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Makes a Morvaskel quiz from photos and edits it: names, short names,
levels and the umlaut rule, the pictures fitted as the game shows them.
FOLDER holds the quiz: animals.tsv, morvaskel.dat and pics/.</source>
        <translation>Macht aus Fotos ein Morvaskel-Quiz und bearbeitet es: Namen, Kurznamen,
Stufen und die Umlaut-Regel, die Bilder so eingepasst, wie das Spiel sie zeigt.
ORDNER enthält das Quiz: animals.tsv, morvaskel.dat und pics/.</translation>
    </message>
    <message>
        <source>The quiz folder to open (made if it is new).</source>
        <translation>Der Quiz-Ordner, der geöffnet wird (neu angelegt, wenn es ihn nicht gibt).</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation>[ORDNER]</translation>
    </message>
    <message>
        <source>Only one FOLDER can be given.</source>
        <translation>Nur ein ORDNER kann angegeben werden.</translation>
    </message>
</context>
</TS>
