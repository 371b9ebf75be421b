<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Check</name>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>records %1</source>
        <translation>Datensätze %1</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>%1 lines %2</source>
        <translation>%1 Zeilen %2</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 Zeile %2</translation>
    </message>
    <message>
        <source>%1: leads outside the game folder (a link), so it is not read</source>
        <translation>%1: führt aus dem Spielordner hinaus (ein Link), darum wird die Datei nicht gelesen</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: the last %2 of its %3 bytes make no whole record of %4 bytes; the game leaves them out</source>
        <translation>%1: die letzten %2 seiner %3 Bytes ergeben keinen ganzen Datensatz von %4 Bytes; das Spiel lässt sie weg</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>die Tabelle ist zu groß</translation>
    </message>
    <message>
        <source>%1: has %2 problem, so %3 is not what it gives; run build to see them (%4)</source>
        <translation>%1: hat %2 Problem, darum ist %3 nicht, was diese Tabelle ergibt; build zeigt es an (%4)</translation>
    </message>
    <message>
        <source>%1: has %2 problems, so %3 is not what it gives; run build to see them (%4)</source>
        <translation>%1: hat %2 Probleme, darum ist %3 nicht, was diese Tabelle ergibt; build zeigt sie an (%4)</translation>
    </message>
    <message>
        <source>its line %1 %2 is not record %3 %4</source>
        <translation>ihre Zeile %1 %2 ist nicht Datensatz %3 %4</translation>
    </message>
    <message>
        <source>it gives %1 animals, %2 holds %3</source>
        <translation>sie ergibt %1 Raubtiere, %2 enthält %3</translation>
    </message>
    <message>
        <source>%1: %2 is not what this table gives (%3), so the quiz plays an older table; run build (%4)</source>
        <translation>%1: %2 ist nicht, was diese Tabelle ergibt (%3), das Quiz spielt also eine ältere Tabelle; build ausführen (%4)</translation>
    </message>
    <message>
        <source>%1: leads outside the game folder (a link), so no picture in it is read</source>
        <translation>%1: führt aus dem Spielordner hinaus (ein Link), darum wird kein Bild darin gelesen</translation>
    </message>
    <message>
        <source>%1: picture %2</source>
        <translation>%1: Bild %2</translation>
    </message>
    <message>
        <source>%1: the name contains &quot;/&quot;, &quot;\&quot; or a NUL byte, so its picture would lie outside %2/</source>
        <translation>%1: der Name enthält &quot;/&quot;, &quot;\&quot; oder ein Nullbyte, so läge sein Bild außerhalb von %2/</translation>
    </message>
    <message>
        <source>%1 is a link to a file outside the game folder; the game shows it, but a copy of the folder goes without it</source>
        <translation>%1 ist ein Link auf eine Datei außerhalb des Spielordners; das Spiel zeigt es, aber in einer Kopie des Ordners fehlt es</translation>
    </message>
    <message>
        <source>%1 is missing%2</source>
        <translation>%1 fehlt%2</translation>
    </message>
    <message>
        <source>%1 is stored turned or mirrored (its EXIF data says how to show it); the game shows it as stored, on its side; fit turns it upright</source>
        <translation>%1 ist gedreht oder gespiegelt gespeichert (seine EXIF-Daten sagen, wie es zu zeigen ist); das Spiel zeigt es so, wie es gespeichert ist, auf der Seite liegend; fit richtet es auf</translation>
    </message>
    <message>
        <source>%1 use the same picture %2</source>
        <translation>%1 verwenden dasselbe Bild %2</translation>
    </message>
    <message>
        <source>cannot be looked at: the folder %1/ may not be entered (no permission)</source>
        <translation>kann nicht angesehen werden: der Ordner %1/ darf nicht geöffnet werden (keine Berechtigung)</translation>
    </message>
    <message>
        <source>is %1 x %2 pixels; the game shows only %3 x %3 of it and cuts off the rest (fit shrinks it)</source>
        <translation>ist %1 x %2 Pixel groß; das Spiel zeigt davon nur %3 x %3 und schneidet den Rest ab (fit verkleinert es)</translation>
    </message>
    <message>
        <source>; %1 is there, but no reader can read it: it %2; replace it with a photo that opens</source>
        <translation>; %1 ist da, aber kein Leser kann es lesen: es %2; durch ein Foto ersetzen, das sich öffnen lässt</translation>
    </message>
    <message>
        <source>, or the name back to %1</source>
        <translation>, oder den Namen wieder in %1 ändern</translation>
    </message>
    <message>
        <source>, and %1 is used by no animal: run fit, which makes %2 of it</source>
        <translation>, und %1 gehört zu keinem Raubtier: fit ausführen, das daraus %2 macht</translation>
    </message>
    <message>
        <source>, and %1 is used by no animal: rename %1 to %2%3</source>
        <translation>, und %1 gehört zu keinem Raubtier: %1 in %2 umbenennen%3</translation>
    </message>
    <message>
        <source>, and %1 is used by no animal: rename %1 to %2/%3 and run fit%4</source>
        <translation>, und %1 gehört zu keinem Raubtier: %1 in %2/%3 umbenennen und fit ausführen%4</translation>
    </message>
    <message>
        <source>%1: is on no level (Level is %2)</source>
        <translation>%1: ist auf keinem Level (Level ist %2)</translation>
    </message>
    <message>
        <source>level %1: has no animals</source>
        <translation>Level %1: hat keine Raubtiere</translation>
    </message>
    <message>
        <source>level %1 with short names off</source>
        <translation>Level %1 ohne Raubtier-Kurznamen</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>%1: %2 both show as %3 in the answer list, so the player cannot tell them apart</source>
        <translation>%1: %2 erscheinen in der Antwortliste beide als %3, darum kann der Spieler sie nicht unterscheiden</translation>
    </message>
    <message>
        <source>%1: %2 all show as %3 in the answer list, so the player cannot tell them apart</source>
        <translation>%1: %2 erscheinen in der Antwortliste alle als %3, darum kann der Spieler sie nicht unterscheiden</translation>
    </message>
    <message>
        <source>level %1 with short names on: %2 share the answer %3, which counts as right for each of them</source>
        <translation>Level %1 mit Raubtier-Kurznamen: %2 teilen sich die Antwort %3, die für jedes von ihnen als richtig zählt</translation>
    </message>
    <message>
        <source>%1/%2: no animal uses this picture</source>
        <translation>%1/%2: kein Raubtier verwendet dieses Bild</translation>
    </message>
    <message>
        <source>%1: short name %2</source>
        <translation>%1: Kurzname %2</translation>
    </message>
    <message>
        <source>%1 shows as %2</source>
        <translation>%1 erscheint als %2</translation>
    </message>
    <message>
        <source>%1: Umlaut %2 makes it %3, but the &quot;%4&quot; in it is probably meant as letters; write the name with the real letters (ä, ö, ü, ß) and leave Umlaut empty</source>
        <translation>%1: Umlaut %2 macht daraus %3, aber das &quot;%4&quot; darin ist wohl als Buchstaben gemeint; den Namen mit den echten Buchstaben (ä, ö, ü, ß) schreiben und Umlaut leer lassen</translation>
    </message>
    <message>
        <source>can be read</source>
        <translation>kann gelesen werden</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>cannot be looked at: its folder may not be entered (no permission)</source>
        <translation>kann nicht angesehen werden: sein Ordner darf nicht geöffnet werden (keine Berechtigung)</translation>
    </message>
    <message>
        <source>may not be read (no read permission)</source>
        <translation>darf nicht gelesen werden (keine Leseberechtigung)</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>is a FIFO (named pipe), not a regular file</source>
        <translation>ist ein FIFO (benannte Pipe), keine reguläre Datei</translation>
    </message>
    <message>
        <source>is a device, not a regular file</source>
        <translation>ist ein Gerät, keine reguläre Datei</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>ist ein Socket, keine reguläre Datei</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot be read: there is no decoder for %1 pictures (Qt&apos;s image plugins)</source>
        <translation>kann nicht gelesen werden: es gibt keinen Decoder für %1-Bilder (die Bild-Plugins von Qt)</translation>
    </message>
    <message>
        <source>cannot be read as a %1 picture (%2)</source>
        <translation>kann nicht als %1-Bild gelesen werden (%2)</translation>
    </message>
    <message>
        <source>its content is not that of a %1 file</source>
        <translation>der Inhalt ist nicht der einer %1-Datei</translation>
    </message>
    <message>
        <source>is damaged: it ends before the picture does (cut short)</source>
        <translation>ist beschädigt: die Datei endet vor dem Bild (abgeschnitten)</translation>
    </message>
    <message>
        <source>has more than %1 scans (a JPEG has 1 to about 10); it is refused, as decoding would take too long</source>
        <translation>hat mehr als %1 Scans (ein JPEG hat 1 bis etwa 10); es wird abgewiesen, weil das Dekodieren zu lange dauern würde</translation>
    </message>
    <message>
        <source>is %1 pixels, more than the %2 megapixels read at all</source>
        <translation>ist %1 Pixel groß, mehr als die %2 Megapixel, die überhaupt gelesen werden</translation>
    </message>
    <message>
        <source>is a file of %1 bytes, more than the %2 a picture may have; it is not read</source>
        <translation>ist eine Datei von %1 Bytes, mehr als die %2, die ein Bild haben darf; es wird nicht gelesen</translation>
    </message>
    <message>
        <source>is a drawing whose text is larger than %1 (unpacked); it is refused, as reading it would take too much memory</source>
        <translation>ist eine Zeichnung, deren Text (entpackt) größer als %1 ist; es wird abgewiesen, weil das Lesen zu viel Speicher bräuchte</translation>
    </message>
    <message>
        <source>would need %1 of memory to decode, more than the %2 a picture may take; it is refused (save it with fewer pixels, 8 bits a channel, or as a baseline JPEG)</source>
        <translation>bräuchte zum Dekodieren %1 Speicher, mehr als die %2, die ein Bild belegen darf; es wird abgewiesen (mit weniger Pixeln, 8 Bit je Kanal oder als Baseline-JPEG speichern)</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
</context>
<context>
    <name>Photos</name>
    <message>
        <source>%1 is not a folder; put the photos there first</source>
        <translation>%1 ist kein Ordner; zuerst die Fotos dort hineinlegen</translation>
    </message>
    <message>
        <source>%1 is a link that leads outside the quiz folder; put the photos into a pics/ folder of the quiz&apos;s own</source>
        <translation>%1 ist ein Link, der aus dem Quizordner hinausführt; die Fotos in einen eigenen pics/-Ordner des Quiz legen</translation>
    </message>
    <message>
        <source>cannot list %1: %2</source>
        <translation>der Inhalt von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is a link; the table is written only onto a file of its own or a new name</source>
        <translation>%1 ist ein Link; die Tabelle wird nur auf eine eigene Datei oder unter einen neuen Namen geschrieben</translation>
    </message>
    <message>
        <source>%1 has the name of a picture; give the table a name ending in .tsv</source>
        <translation>%1 hat den Namen eines Bildes; der Tabelle einen Namen geben, der auf .tsv endet</translation>
    </message>
    <message>
        <source>%1 lies in %2/, where only pictures belong</source>
        <translation>%1 liegt in %2/, wo nur Bilder hingehören</translation>
    </message>
    <message>
        <source>%1 lies in %2/, where fit keeps the originals</source>
        <translation>%1 liegt in %2/, wo fit die Originale aufbewahrt</translation>
    </message>
    <message>
        <source>%1 is the quiz&apos;s catalogue; build writes that from the table</source>
        <translation>%1 ist der Katalog des Quiz; den schreibt build aus der Tabelle</translation>
    </message>
    <message>
        <source>the name %1 has %2 bytes, more than the %3 a name can hold (ä, ö, ü and ß take two); rename the file to a shorter name, then run init again with %4</source>
        <translation>der Name %1 hat %2 Bytes, mehr als die %3, die ein Name fassen kann (ä, ö, ü und ß brauchen je zwei); der Datei einen kürzeren Namen geben, dann init noch einmal mit %4 ausführen</translation>
    </message>
    <message>
        <source>the name %1 holds a \, which a picture path cannot; rename the file</source>
        <translation>der Name %1 enthält ein \, das ein Bildpfad nicht enthalten kann; die Datei umbenennen</translation>
    </message>
    <message>
        <source>the name %1; rename the file, then run init again with %2</source>
        <translation>der Name %1; die Datei umbenennen, dann init noch einmal mit %2 ausführen</translation>
    </message>
    <message>
        <source>the name %1 would share the picture %2 with %3; rename or remove one of them</source>
        <translation>der Name %1 ergäbe dasselbe Bild %2 wie %3; eine der beiden Dateien umbenennen oder entfernen</translation>
    </message>
    <message>
        <source>%1, then %2, then %3</source>
        <translation>%1, dann %2, dann %3</translation>
    </message>
    <message>
        <source>%1, so it is not written</source>
        <translation>%1, darum wird die Tabelle nicht geschrieben</translation>
    </message>
    <message>
        <source>%1 exists already; give another name with -o, --add to add rows for the pictures it has none for, or --force to replace it</source>
        <translation>%1 gibt es schon; mit -o einen anderen Namen angeben, mit --add Zeilen für die Bilder anhängen, für die sie noch keine hat, oder sie mit --force ersetzen</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it is not replaced</source>
        <translation>%1 ist keine reguläre Datei, darum wird sie nicht ersetzt</translation>
    </message>
    <message>
        <source>cannot write %1: %2; the table is as it was</source>
        <translation>%1 kann nicht geschrieben werden: %2; die Tabelle ist unverändert</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1: %2 animal written; edit the names, short names, levels and umlaut flags, then run %3</source>
        <translation>%1: %2 Raubtier geschrieben; Namen, Kurznamen, Level und Umlaut-Angaben bearbeiten, dann nacheinander ausführen: %3</translation>
    </message>
    <message>
        <source>%1: %2 animals written; edit the names, short names, levels and umlaut flags, then run %3</source>
        <translation>%1: %2 Raubtiere geschrieben; Namen, Kurznamen, Level und Umlaut-Angaben bearbeiten, dann nacheinander ausführen: %3</translation>
    </message>
    <message>
        <source>a table has at most %1 bytes</source>
        <translation>eine Tabelle hat höchstens %1 Bytes</translation>
    </message>
    <message>
        <source>cannot read %1: %2; without a table, run init without --add</source>
        <translation>%1 kann nicht gelesen werden: %2; ohne Tabelle init ohne --add ausführen</translation>
    </message>
    <message>
        <source>%1: %2 problem (build lists them), so no row was added; mend the table, then run init --add again</source>
        <translation>%1: %2 Problem (build zeigt es an), darum wurde keine Zeile angehängt; die Tabelle ausbessern, dann init --add noch einmal ausführen</translation>
    </message>
    <message>
        <source>%1: %2 problems (build lists them), so no row was added; mend the table, then run init --add again</source>
        <translation>%1: %2 Probleme (build zeigt sie an), darum wurde keine Zeile angehängt; die Tabelle ausbessern, dann init --add noch einmal ausführen</translation>
    </message>
    <message>
        <source>%1: every picture has its row already; nothing added</source>
        <translation>%1: jedes Bild hat schon seine Zeile; nichts angehängt</translation>
    </message>
    <message>
        <source>%1: %2 row added at the end (%3); edit it, then run %4</source>
        <translation>%1: %2 Zeile am Ende angehängt (%3); sie bearbeiten, dann nacheinander ausführen: %4</translation>
    </message>
    <message>
        <source>%1: %2 rows added at the end (%3); edit them, then run %4</source>
        <translation>%1: %2 Zeilen am Ende angehängt (%3); sie bearbeiten, dann nacheinander ausführen: %4</translation>
    </message>
    <message>
        <source>%1: an earlier fit was stopped before it wrote this picture; it is fitted again</source>
        <translation>%1: ein früheres fit wurde abgebrochen, bevor es dieses Bild schrieb; es wird noch einmal eingepasst</translation>
    </message>
    <message>
        <source>its original is in %1/ without its picture, and cannot be moved back: %2</source>
        <translation>sein Original liegt ohne sein Bild in %1/ und kann nicht zurückverschoben werden: %2</translation>
    </message>
    <message>
        <source>%1: back from %2/, where an earlier fit that did not finish left it without its picture; it is fitted again</source>
        <translation>%1: zurück aus %2/, wo ein früheres, nicht fertig gewordenes fit es ohne sein Bild gelassen hat; es wird noch einmal eingepasst</translation>
    </message>
    <message>
        <source>its name holds a \, which a picture path cannot; rename it</source>
        <translation>sein Name enthält ein \, das ein Bildpfad nicht enthalten kann; die Datei umbenennen</translation>
    </message>
    <message>
        <source>is a link; fit changes only the quiz&apos;s own files (copy the photo into %1/ instead)</source>
        <translation>ist ein Link; fit ändert nur die eigenen Dateien des Quiz (stattdessen das Foto nach %1/ kopieren)</translation>
    </message>
    <message>
        <source>%1/ is a link; originals are moved only into a folder of the quiz&apos;s own</source>
        <translation>%1/ ist ein Link; Originale werden nur in einen eigenen Ordner des Quiz verschoben</translation>
    </message>
    <message>
        <source>%1 is not a folder; move it away so that originals can be kept there</source>
        <translation>%1 ist kein Ordner; die Datei woandershin verschieben, damit dort die Originale aufbewahrt werden können</translation>
    </message>
    <message>
        <source>its original would go to %1/%2, which exists already; move that away first</source>
        <translation>sein Original käme nach %1/%2, das es schon gibt; diese Datei zuerst woandershin verschieben</translation>
    </message>
    <message>
        <source>could not be written as JPEG</source>
        <translation>konnte nicht als JPEG geschrieben werden</translation>
    </message>
    <message>
        <source>would become %1, which exists already; rename or remove one of them</source>
        <translation>würde zu %1, das es schon gibt; eine der beiden Dateien umbenennen oder entfernen</translation>
    </message>
    <message>
        <source>cannot make %1/: %2; nothing changed</source>
        <translation>%1/ kann nicht angelegt werden: %2; nichts wurde verändert</translation>
    </message>
    <message>
        <source>cannot be moved to %1/: %2; %3 is written already</source>
        <translation>kann nicht nach %1/ verschoben werden: %2; %3 ist schon geschrieben</translation>
    </message>
    <message>
        <source>%1, not scaled</source>
        <translation>%1, nicht skaliert</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>, turned upright</source>
        <translation>, aufgerichtet</translation>
    </message>
    <message>
        <source> (written by an earlier fit that was stopped)</source>
        <translation> (von einem früheren, abgebrochenen fit geschrieben)</translation>
    </message>
    <message>
        <source>%1; original in %2/%3</source>
        <translation>%1; Original in %2/%3</translation>
    </message>
    <message>
        <source>%1 picture fitted, %2 already fit</source>
        <translation>%1 Bild eingepasst, %2 schon passend</translation>
    </message>
    <message>
        <source>%1 pictures fitted, %2 already fit</source>
        <translation>%1 Bilder eingepasst, %2 schon passend</translation>
    </message>
    <message>
        <source>, %1 could not be fitted</source>
        <translation>, %1 nicht einpassbar</translation>
    </message>
    <message>
        <source>cannot write %1: %2; nothing changed</source>
        <translation>%1 kann nicht geschrieben werden: %2; nichts wurde verändert</translation>
    </message>
    <message>
        <source>cannot be moved to %1/: %2; %3 is written, the original stays</source>
        <translation>kann nicht nach %1/ verschoben werden: %2; %3 ist geschrieben, das Original bleibt</translation>
    </message>
    <message>
        <source>cannot be moved to %1/: %2; nothing changed</source>
        <translation>kann nicht nach %1/ verschoben werden: %2; nichts wurde verändert</translation>
    </message>
    <message>
        <source>cannot write %1: %2; the original stays in %3/</source>
        <translation>%1 kann nicht geschrieben werden: %2; das Original bleibt in %3/</translation>
    </message>
    <message>
        <source>no reader understands this kind of file, so it is left out (JPEG, PNG, HEIC, WebP, TIFF, GIF and BMP photos are read; convert it to one of them)</source>
        <translation>kein Leser versteht diese Art Datei, darum wird sie ausgelassen (gelesen werden Fotos in JPEG, PNG, HEIC, WebP, TIFF, GIF und BMP; die Datei in eines davon umwandeln)</translation>
    </message>
</context>
<context>
    <name>SheetCommand</name>
    <message>
        <source>Run &quot;morvaskel-catalogue sheet --help&quot; for how to use it.</source>
        <translation>&quot;morvaskel-catalogue sheet --help&quot; zeigt, wie es aufgerufen wird.</translation>
    </message>
    <message>
        <source>sheet needs exactly one FOLDER</source>
        <translation>sheet braucht genau einen Ordner (FOLDER)</translation>
    </message>
    <message>
        <source>--level needs a level from 1 to 4, not &quot;%1&quot;</source>
        <translation>--level braucht einen Level von 1 bis 4, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--short works on levels 1 and 2 only, as in the game</source>
        <translation>--short gilt nur auf Level 1 und 2, wie im Spiel</translation>
    </message>
    <message>
        <source>--per-page needs a number from %1 to %2, not &quot;%3&quot;</source>
        <translation>--per-page braucht eine Zahl von %1 bis %2, nicht &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--count needs a number of animals from 1 on, not &quot;%1&quot;</source>
        <translation>--count braucht eine Anzahl Raubtiere ab 1, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--seed needs a number from 0 to 4294967295, not &quot;%1&quot;</source>
        <translation>--seed braucht eine Zahl von 0 bis 4294967295, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot write %1: it is there and is not a PDF; a sheet replaces only an earlier sheet, so choose another name with -o</source>
        <translation>%1 kann nicht geschrieben werden: die Datei gibt es schon, und sie ist kein PDF; ein Arbeitsblatt ersetzt nur ein früheres Arbeitsblatt, also mit -o einen anderen Namen wählen</translation>
    </message>
    <message>
        <source>%1 holds no animals, so no sheet was written; build it from a table first</source>
        <translation>%1 enthält keine Raubtiere, darum wurde kein Arbeitsblatt geschrieben; zuerst mit build aus einer Tabelle erstellen</translation>
    </message>
    <message>
        <source>level %1 has no animals in %2, so no sheet was written; choose another level with --level</source>
        <translation>Level %1 enthält in %2 keine Raubtiere, darum wurde kein Arbeitsblatt geschrieben; mit --level einen anderen Level wählen</translation>
    </message>
    <message>
        <source>--count %1 is more than the %2 animals of level %3</source>
        <translation>--count %1 ist mehr als die %2 Raubtiere von Level %3</translation>
    </message>
    <message>
        <source>Qt could not make the PDF, so no sheet was written</source>
        <translation>Qt konnte das PDF nicht erzeugen, darum wurde kein Arbeitsblatt geschrieben</translation>
    </message>
    <message>
        <source>cannot write %1: %2; no sheet was written</source>
        <translation>%1 kann nicht geschrieben werden: %2; es wurde kein Arbeitsblatt geschrieben</translation>
    </message>
    <message>
        <source>the picture of &quot;%1&quot; would lie outside pics/</source>
        <translation>das Bild von &quot;%1&quot; läge außerhalb von pics/</translation>
    </message>
    <message>
        <source>%1 (number %2 on the sheet): its cell says &quot;%3&quot;</source>
        <translation>%1 (Nummer %2 auf dem Arbeitsblatt): im Feld steht &quot;%3&quot;</translation>
    </message>
    <message>
        <source>1 page</source>
        <translation>1 Seite</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>%1: sheet for level %2 written (%3 of %4 animals, %5, seed %6; --seed %6 makes it again)</source>
        <translation>%1: Arbeitsblatt für Level %2 geschrieben (%3 von %4 Raubtieren, %5, Startwert %6; --seed %6 macht es noch einmal)</translation>
    </message>
    <message>
        <source>Write the sheet to FILE.pdf (default: FOLDER/arbeitsblatt.pdf).</source>
        <translation>Das Arbeitsblatt nach FILE.pdf schreiben (ohne Angabe: FOLDER/arbeitsblatt.pdf).</translation>
    </message>
    <message>
        <source>The level, 1 to 4 (default: 2, as the game).</source>
        <translation>Der Level, 1 bis 4 (ohne Angabe: 2, wie im Spiel).</translation>
    </message>
    <message>
        <source>Short names on the answer pages, as the game shows them on levels 1 and 2.</source>
        <translation>Kurznamen auf den Lösungsseiten, wie das Spiel sie auf Level 1 und 2 zeigt.</translation>
    </message>
    <message>
        <source>Pictures a page, %1 to %2 (default: %3).</source>
        <translation>Bilder je Seite, %1 bis %2 (ohne Angabe: %3).</translation>
    </message>
    <message>
        <source>Only the first N animals of the draw: a random part of the level.</source>
        <translation>Nur die ersten N Raubtiere der Ziehung: ein zufälliger Teil des Levels.</translation>
    </message>
    <message>
        <source>The seed of the draw, 0 to 4294967295 (default: from the clock).</source>
        <translation>Der Startwert der Ziehung, 0 bis 4294967295 (ohne Angabe: aus der Uhr).</translation>
    </message>
</context>
<context>
    <name>SheetText</name>
    <message>
        <source>Seed %1 · page %2 of %3</source>
        <translation>Startwert %1 · Seite %2 von %3</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Picture missing</source>
        <translation>Bild fehlt</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Lösungen</translation>
    </message>
</context>
<context>
    <name>TableProblem</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>; a catalogue is written only onto a file or a new name</source>
        <translation>; ein Katalog wird nur auf eine Datei oder unter einen neuen Namen geschrieben</translation>
    </message>
    <message>
        <source>semicolons</source>
        <translation>Semikolons</translation>
    </message>
    <message>
        <source>commas</source>
        <translation>Kommas</translation>
    </message>
    <message>
        <source>tabs</source>
        <translation>Tabulatoren</translation>
    </message>
    <message>
        <source>is %1 long, but only %2 fit (ä, ö, ü and ß take two bytes each)</source>
        <translation>ist %1 lang, aber nur %2 passen hinein (ä, ö, ü und ß brauchen je zwei Bytes)</translation>
    </message>
    <message>
        <source>contains a tab</source>
        <translation>enthält einen Tabulator</translation>
    </message>
    <message>
        <source>contains a line break</source>
        <translation>enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>contains a carriage return</source>
        <translation>enthält einen Wagenrücklauf (CR)</translation>
    </message>
    <message>
        <source>is not UTF-8 text (ä, ö, ü and ß must be stored as UTF-8)</source>
        <translation>ist kein UTF-8-Text (ä, ö, ü und ß müssen als UTF-8 gespeichert sein)</translation>
    </message>
    <message>
        <source>contains the control character %1, which would act on a terminal or not show at all</source>
        <translation>enthält das Steuerzeichen %1, das auf einem Terminal etwas auslösen oder gar nicht erscheinen würde</translation>
    </message>
    <message>
        <source>is empty, but every animal needs a name</source>
        <translation>ist leer, aber jedes Raubtier braucht einen Namen</translation>
    </message>
    <message>
        <source>has no visible character</source>
        <translation>hat kein sichtbares Zeichen</translation>
    </message>
    <message>
        <source>starts with &quot;#&quot;, so its line would be read as a comment</source>
        <translation>beginnt mit &quot;#&quot;, so würde seine Zeile als Kommentar gelesen</translation>
    </message>
    <message>
        <source>contains &quot;/&quot;, &quot;\&quot; or a NUL byte, so its picture would lie outside pics/</source>
        <translation>enthält &quot;/&quot;, &quot;\&quot; oder ein Nullbyte, so läge sein Bild außerhalb von pics/</translation>
    </message>
    <message>
        <source>holds %1, but only the digits 1 to 4 may stand here, e.g. 1234 or 34</source>
        <translation>enthält %1, aber hier dürfen nur die Ziffern 1 bis 4 stehen, z. B. 1234 oder 34</translation>
    </message>
    <message>
        <source>names level %1 more than once</source>
        <translation>nennt Level %1 mehr als einmal</translation>
    </message>
    <message>
        <source>holds %1, but only &quot;u&quot;, &quot;s&quot; or nothing may stand here</source>
        <translation>enthält %1, aber hier darf nur &quot;u&quot;, &quot;s&quot; oder nichts stehen</translation>
    </message>
    <message>
        <source>is empty, which a table cannot hold: an empty Kurzname stands for 30 spaces (no short name of its own)</source>
        <translation>ist leer, was eine Tabelle nicht wiedergeben kann: ein leerer Kurzname steht für 30 Leerzeichen (kein eigener Kurzname)</translation>
    </message>
    <message>
        <source>has %1 field, but a line needs 4, separated by %2</source>
        <translation>hat %1 Feld, aber eine Zeile braucht 4, getrennt durch %2</translation>
    </message>
    <message>
        <source>has %1 fields, but a line needs 4, separated by %2</source>
        <translation>hat %1 Felder, aber eine Zeile braucht 4, getrennt durch %2</translation>
    </message>
    <message>
        <source>is one animal more than the %1 a catalogue can hold; the rest of the table is not read</source>
        <translation>ist ein Raubtier mehr als die %1, die ein Katalog fassen kann; der Rest der Tabelle wird nicht gelesen</translation>
    </message>
    <message>
        <source>the header line %1 is missing</source>
        <translation>die Kopfzeile %1 fehlt</translation>
    </message>
    <message>
        <source>should be the header line %1, but is %2</source>
        <translation>sollte die Kopfzeile %1 sein, ist aber %2</translation>
    </message>
    <message>
        <source>has a field that starts with a double quote but does not end with one before the next separator (write &quot;&quot; for a &quot; inside a quoted field)</source>
        <translation>hat ein Feld, das mit einem Anführungszeichen beginnt, aber vor dem nächsten Trennzeichen mit keinem endet (in einem Feld in Anführungszeichen steht &quot;&quot; für ein &quot;)</translation>
    </message>
    <message>
        <source>is neither UTF-8 nor UTF-16 text, so the table is not read; save as CSV UTF-8, or as tab-separated UTF-8 text</source>
        <translation>ist weder UTF-8- noch UTF-16-Text, darum wird die Tabelle nicht gelesen; als &quot;CSV UTF-8&quot; speichern, oder als Text mit Tabulatoren in UTF-8</translation>
    </message>
    <message>
        <source>gives the picture pics/%1, as line %2 does; two animals cannot share one picture, so rename one of them</source>
        <translation>ergibt das Bild pics/%1, wie Zeile %2; zwei Raubtiere können nicht ein Bild teilen, also eines von ihnen umbenennen</translation>
    </message>
    <message>
        <source>gives the picture pics/%1, as record %2 does; build refuses such a pair, so this table builds only after one of them is renamed</source>
        <translation>ergibt das Bild pics/%1, wie Datensatz %2; build weist ein solches Paar ab, darum lässt sich diese Tabelle erst bauen, wenn eines von ihnen umbenannt ist</translation>
    </message>
    <message>
        <source>its length byte says %1, more than the field&apos;s %2; read as %3</source>
        <translation>sein Längenbyte sagt %1, mehr als die %2 des Feldes; gelesen als %3</translation>
    </message>
    <message>
        <source>the unused bytes after the text are not zero</source>
        <translation>die ungenutzten Bytes nach dem Text sind nicht null</translation>
    </message>
    <message>
        <source>Is a link that leads to no file</source>
        <translation>Ist ein Link, der zu keiner Datei führt</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>... and %1 more not listed</source>
        <translation>... und %1 weitere, nicht aufgeführt</translation>
    </message>
    <message>
        <source>Run &quot;%1&quot; for how to use it.</source>
        <translation>&quot;%1&quot; zeigt, wie es aufgerufen wird.</translation>
    </message>
    <message>
        <source>1 problem</source>
        <translation>1 Problem</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>%1 Probleme</translation>
    </message>
    <message>
        <source>1 animal</source>
        <translation>1 Raubtier</translation>
    </message>
    <message>
        <source>%1 animals</source>
        <translation>%1 Raubtiere</translation>
    </message>
    <message>
        <source>build needs exactly one TABLE</source>
        <translation>build braucht genau eine Tabelle (TABLE)</translation>
    </message>
    <message>
        <source>a table for the largest catalogue has at most %1 bytes</source>
        <translation>eine Tabelle für den größten Katalog hat höchstens %1 Bytes</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1, so no catalogue was written</source>
        <translation>%1, darum wurde kein Katalog geschrieben</translation>
    </message>
    <message>
        <source>cannot write %1: it is the table being read; write the catalogue to another file with -o</source>
        <translation>%1 kann nicht geschrieben werden: es ist die Tabelle, die gelesen wird; den Katalog mit -o in eine andere Datei schreiben</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>list takes at most one CATALOGUE</source>
        <translation>list nimmt höchstens einen Katalog (CATALOGUE)</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>%1 that a table cannot hold, so nothing was listed</source>
        <translation>%1, die eine Tabelle nicht wiedergeben kann, darum wurde nichts ausgegeben</translation>
    </message>
    <message>
        <source>%1: note: %2: %3</source>
        <translation>%1: Hinweis: %2: %3</translation>
    </message>
    <message>
        <source>%1: note: %2: %3; build writes zeros there</source>
        <translation>%1: Hinweis: %2: %3; build schreibt dort Nullen</translation>
    </message>
    <message>
        <source>note: the last %1 bytes make no whole record and are left out, as the game does</source>
        <translation>Hinweis: die letzten %1 Bytes ergeben keinen ganzen Datensatz und werden weggelassen, wie im Spiel</translation>
    </message>
    <message>
        <source>cannot write the table to the standard output: %1</source>
        <translation>die Tabelle kann nicht auf die Standardausgabe geschrieben werden: %1</translation>
    </message>
    <message>
        <source>init needs exactly one FOLDER</source>
        <translation>init braucht genau einen Ordner (FOLDER)</translation>
    </message>
    <message>
        <source>--add keeps the table and --force replaces it; give one of them</source>
        <translation>--add behält die Tabelle und --force ersetzt sie; nur eines von beiden angeben</translation>
    </message>
    <message>
        <source>fit needs exactly one FOLDER</source>
        <translation>fit braucht genau einen Ordner (FOLDER)</translation>
    </message>
    <message>
        <source>--size needs a number of pixels from 16 to 10000, not &quot;%1&quot;</source>
        <translation>--size braucht eine Pixelzahl von 16 bis 10000, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>check takes at most one GAME-FOLDER</source>
        <translation>check nimmt höchstens einen Spielordner (GAME-FOLDER)</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>warning: </source>
        <translation>Warnung: </translation>
    </message>
    <message>
        <source>note: </source>
        <translation>Hinweis: </translation>
    </message>
    <message>
        <source>%1: no problems found (%2)</source>
        <translation>%1: keine Probleme gefunden (%2)</translation>
    </message>
    <message>
        <source>%1: %2 found (%3)</source>
        <translation>%1: %2 gefunden (%3)</translation>
    </message>
    <message>
        <source>Makes and checks the animal catalogue (morvaskel.dat) of a Morvaskel quiz.

Commands:
  init FOLDER [-o TABLE]      write a first table from the photos in FOLDER/pics
  init FOLDER --add           add rows for photos the table has none for
  fit FOLDER [--size 400]     make every photo one the game shows whole
  build TABLE [-o CATALOGUE]  write a catalogue from a table of animals
  list [CATALOGUE]            print a catalogue as such a table
  check [GAME-FOLDER]         find what would go wrong when the quiz is played
  sheet FOLDER [-o FILE.pdf]  make a worksheet of a level to print, with answers

Run &quot;morvaskel-catalogue COMMAND --help&quot; for the details of a command.
Exit status: 0 all is well, 1 problems were found, 2 the command could not run.</source>
        <translation>Erstellt und prüft den Raubtierkatalog (morvaskel.dat) eines Morvaskel-Quiz.

Befehle:
  init FOLDER [-o TABLE]      eine erste Tabelle aus den Fotos in FOLDER/pics
  init FOLDER --add           Zeilen für Fotos anfügen, die noch keine haben
  fit FOLDER [--size 400]     jedes Foto so machen, dass das Spiel es ganz zeigt
  build TABLE [-o CATALOGUE]  einen Katalog aus einer Tabelle der Raubtiere
  list [CATALOGUE]            einen Katalog als solche Tabelle ausgeben
  check [GAME-FOLDER]         finden, was beim Spielen des Quiz schiefginge
  sheet FOLDER [-o FILE.pdf]  ein Arbeitsblatt eines Levels mit Lösungen

&quot;morvaskel-catalogue COMMAND --help&quot; zeigt die Einzelheiten eines Befehls.
Rückgabewert: 0 alles in Ordnung, 1 Probleme gefunden, 2 der Befehl konnte
nicht laufen.</translation>
    </message>
    <message>
        <source>Writes a first table for build from the pictures in FOLDER/pics (JPEG, PNG,
HEIC, WebP, TIFF, AVIF where libheif reads it, and the other formats Qt reads,
any letter case of the extension; other files are named), one row per
picture in name order: Name from the file name with underscores as spaces, no
Kurzname, Level 1234, no Umlaut rule. Edit it in a spreadsheet or an editor
(tab-separated UTF-8). A file whose name cannot be an animal&apos;s name (more than
30 bytes, a \, two files giving one name, ...) is reported with the fix and
left out. An existing TABLE is only replaced with --force; TABLE is never a
picture, a file in pics/ or originals/, the catalogue or a link. With --add, a
row is added at the end of TABLE for each picture that no row shows yet, in
the table&apos;s own separator, encoding and line end; every line there stays.</source>
        <translation>Schreibt eine erste Tabelle für build aus den Bildern in FOLDER/pics (JPEG, PNG,
HEIC, WebP, TIFF, AVIF, wo libheif es liest, und die anderen Formate, die Qt liest,
die Endung in beliebiger Schreibweise; andere Dateien werden genannt), eine Zeile je
Bild in Namensfolge: Name aus dem Dateinamen mit Unterstrichen als Leerzeichen,
kein Kurzname, Level 1234, keine Umlaut-Regel. Sie lässt sich in einer
Tabellenkalkulation oder einem Editor bearbeiten (UTF-8, durch Tabulatoren
getrennt). Eine Datei, deren Name kein Raubtiername sein kann (mehr als 30 Bytes,
ein \, zwei Dateien mit einem Namen, ...), wird mit der Abhilfe gemeldet und
weggelassen. Eine vorhandene Tabelle TABLE wird nur mit --force ersetzt; TABLE ist
nie ein Bild, eine Datei in pics/ oder originals/, der Katalog oder ein Link. Mit
--add wird für jedes Bild, das noch keine Zeile zeigt, eine Zeile an TABLE
angehängt, im Trennzeichen, in der Kodierung und mit dem Zeilenende der Tabelle;
jede Zeile dort bleibt.</translation>
    </message>
    <message>
        <source>Makes every picture in FOLDER/pics one that the game shows whole: turned
upright as its EXIF data says, scaled down with smooth filtering to fit into
SIZE x SIZE pixels keeping its proportions (never scaled up), and written as
pics/&lt;Name&gt;.jpg, the file the game looks for (spaces as _, .jpg in lower case).
Each original that is changed is moved to FOLDER/originals/, never replaced or
deleted; a name already taken there is reported and the picture left alone.
Pictures that already fit stay as they are, so a second run changes nothing.
Each new picture is on disk before its original leaves pics/; an original that
a stopped run left in originals/ without its picture is put back and fitted.
A file over 64 MiB, or one whose decoding would take over 256 MiB, is refused.
One line per picture changed, then a summary.</source>
        <translation>Macht jedes Bild in FOLDER/pics zu einem, das das Spiel ganz zeigt: aufgerichtet,
wie seine EXIF-Daten sagen, mit weicher Filterung so verkleinert, dass es in
SIZE x SIZE Pixel passt, die Proportionen behalten (nie vergrößert), und als
pics/&lt;Name&gt;.jpg geschrieben, die Datei, die das Spiel sucht (Leerzeichen als _,
.jpg klein geschrieben). Jedes Original, das verändert wird, wird nach
FOLDER/originals/ verschoben, nie ersetzt oder gelöscht; ist ein Name dort schon
vergeben, wird das gemeldet und das Bild nicht angefasst. Bilder, die schon
passen, bleiben, wie sie sind, ein zweiter Lauf ändert also nichts.
Jedes neue Bild liegt auf der Platte, bevor sein Original pics/ verlässt; ein
Original, das ein angehaltener Lauf ohne sein Bild in originals/ gelassen hat,
kommt zurück und wird eingepasst.
Eine Datei über 64 MiB, oder eine, deren Dekodieren über 256 MiB bräuchte, wird
abgewiesen.
Eine Zeile je geändertem Bild, dann eine Zusammenfassung.</translation>
    </message>
    <message>
        <source>Writes a catalogue from a table: one animal a line, four fields separated by
tabs, under the header line  Name&lt;TAB&gt;Kurzname&lt;TAB&gt;Level&lt;TAB&gt;Umlaut
  Name      full name, 1 to 30 bytes (ä, ö, ü, ß take two); the picture is
            pics/&lt;Name&gt;.jpg with spaces as _, so no / or \ in it
  Kurzname  short name shown on levels 1 and 2, up to 30 bytes;
            empty: the full name is shown there too
  Level     the levels the animal is on, digits 1 to 4 each at most once,
            e.g. 1234 or 34; empty: on no level (check reports that)
  Umlaut    empty; u: ae, oe, ue show as ä, ö, ü; s: ss shows as ß
As a spreadsheet saves it: semicolons or commas instead of tabs where the header
line has them; UTF-8 with or without a byte order mark, or UTF-16 with one
(&quot;Unicode text&quot;); CR LF line ends. A field in double quotes is taken without
them (&quot;&quot; is one &quot;), so it may hold the separator. Any other encoding is
refused: save as CSV UTF-8, or as tab-separated UTF-8 text.
Fields are taken exactly as written, spaces included. Lines starting with # are
comments; lines of nothing but spaces and separators are skipped.
Every problem is reported with its line, two rows that give one picture file
with both lines. If there is one, nothing is written; otherwise the catalogue
is written to a temporary file that then replaces CATALOGUE (default:
morvaskel.dat beside the table, where the game looks for it), so a failed run
never leaves a half-written one. CATALOGUE must be a regular file or a new
name, and not the table itself. At most 100 problems are listed; a table
larger than 80 MiB is refused.</source>
        <translation>Schreibt einen Katalog aus einer Tabelle: ein Raubtier je Zeile, vier Felder,
durch Tabulatoren getrennt, unter der Kopfzeile  Name&lt;TAB&gt;Kurzname&lt;TAB&gt;Level&lt;TAB&gt;Umlaut
  Name      voller Name, 1 bis 30 Bytes (ä, ö, ü, ß zählen doppelt); das Bild ist
            pics/&lt;Name&gt;.jpg mit Leerzeichen als _, also kein / oder \ darin
  Kurzname  Kurzname, gezeigt auf Level 1 und 2, bis 30 Bytes;
            leer: dort wird auch der volle Name gezeigt
  Level     die Level des Raubtiers, Ziffern 1 bis 4, jede höchstens einmal,
            z. B. 1234 oder 34; leer: auf keinem Level (check meldet das)
  Umlaut    leer; u: ae, oe, ue erscheinen als ä, ö, ü; s: ss erscheint als ß
So, wie eine Tabellenkalkulation sie speichert: Semikolons oder Kommas statt
Tabulatoren, wo die Kopfzeile sie hat; UTF-8 mit oder ohne Byte-Order-Mark, oder
UTF-16 mit einer (&quot;Unicode-Text&quot;); Zeilenenden CR LF. Ein Feld in
Anführungszeichen wird ohne sie genommen (&quot;&quot; ist ein &quot;), so darf es das
Trennzeichen enthalten. Jede andere Kodierung wird abgewiesen: als &quot;CSV UTF-8&quot;
speichern, oder als Text mit Tabulatoren in UTF-8.
Felder werden genau so genommen, wie sie dastehen, Leerzeichen eingeschlossen.
Zeilen, die mit # beginnen, sind Kommentare; Zeilen nur aus Leerzeichen und
Trennzeichen werden übersprungen.
Jedes Problem wird mit seiner Zeile gemeldet, zwei Zeilen, die eine Bilddatei
ergeben, mit beiden Zeilen. Gibt es eines, wird nichts geschrieben; sonst wird
der Katalog in eine temporäre Datei geschrieben, die dann CATALOGUE ersetzt
(ohne Angabe: morvaskel.dat neben der Tabelle, wo das Spiel ihn sucht), ein
fehlgeschlagener Lauf hinterlässt also nie einen halb geschriebenen. CATALOGUE
muss eine reguläre Datei oder ein neuer Name sein, und nicht die Tabelle selbst.
Höchstens 100 Probleme werden aufgeführt; eine Tabelle über 80 MiB wird
abgewiesen.</translation>
    </message>
    <message>
        <source>Prints a catalogue as a table for build, header first:
  morvaskel-catalogue list &gt; animals.tsv
Building that table gives the same catalogue back, byte for byte. A record that
a table cannot hold (a tab or line break in a field, a name starting with #,
text that is not UTF-8, ...) is reported instead and nothing is listed. Two
records with one picture are listed with a note: build refuses such a pair.</source>
        <translation>Gibt einen Katalog als Tabelle für build aus, die Kopfzeile zuerst:
  morvaskel-catalogue list &gt; animals.tsv
Wird diese Tabelle gebaut, kommt derselbe Katalog heraus, Byte für Byte. Ein
Datensatz, den eine Tabelle nicht wiedergeben kann (ein Tabulator oder
Zeilenumbruch in einem Feld, ein Name, der mit # beginnt, Text, der kein UTF-8
ist, ...), wird stattdessen gemeldet, und nichts wird ausgegeben. Zwei
Datensätze mit einem Bild werden mit einem Hinweis ausgegeben: build weist ein
solches Paar ab.</translation>
    </message>
    <message>
        <source>Loads GAME-FOLDER/morvaskel.dat as the game does and reports, one line each,
what would go wrong in play:
  - a table in the folder (animals.tsv, or the one .tsv or .csv file) that
    does not give this catalogue: run build. When it does, animals are named
    by their table lines, else by their records
  - a picture pics/&lt;Name&gt;.jpg that is missing, that is no regular file (a
    folder, a FIFO, a device), that may not be read, that the game cannot read
    as JPEG, that is damaged (cut short), that has more than 100 scans or more
    than 100 megapixels, or that is larger than 400 x 400 pixels (the game
    shows only its middle)
  - a name whose picture would lie outside pics/, animals sharing a picture
  - a level without animals, an animal on no level
  - animals whose full names look the same in a level&apos;s answer list, so the
    player cannot tell them apart (on levels 1 and 2 when short names are off)
  - pictures in pics/ that no animal uses; one of a name like that of a
    missing picture (case, spaces, _, -, ae for ä, two letters) is named in
    the missing picture&apos;s line, with the fix
Animals sharing a short name on levels 1 and 2 are only noted: either answer
counts as right there, which usually is the idea (two tigers, one &quot;Tiger&quot;).
Noted as well: each name the Umlaut rule changes, as the player sees it. A
warning (not a problem) where the rule probably makes a wrong letter (Feuer -&gt;
Feür, Hornisse -&gt; Horniße; write such names with the real letters instead), and
for a picture stored on its side by a camera (fit turns it upright).
Noted too: a picture that is a link to a file outside GAME-FOLDER (the game
shows it, a copy of the folder goes without it), and files in pics/ that no
reader understands (a warning). Nothing is changed, and nothing outside
GAME-FOLDER is read but the pictures such links lead to.</source>
        <translation>Lädt GAME-FOLDER/morvaskel.dat wie das Spiel und meldet, je eine Zeile, was beim
Spielen schiefginge:
  - eine Tabelle im Ordner (animals.tsv, oder die eine .tsv- oder .csv-Datei),
    die nicht diesen Katalog ergibt: build ausführen. Ergibt sie ihn, werden
    Raubtiere mit ihren Tabellenzeilen genannt, sonst mit ihren Datensätzen
  - ein Bild pics/&lt;Name&gt;.jpg, das fehlt, das keine reguläre Datei ist (ein
    Ordner, ein FIFO, ein Gerät), das nicht gelesen werden darf, das das Spiel
    nicht als JPEG lesen kann, das beschädigt (abgeschnitten) ist, das mehr als
    100 Scans oder mehr als 100 Megapixel hat, oder das größer als 400 x 400
    Pixel ist (das Spiel zeigt nur seine Mitte)
  - ein Name, dessen Bild außerhalb von pics/ läge, Raubtiere mit einem Bild
  - ein Level ohne Raubtiere, ein Raubtier auf keinem Level
  - Raubtiere, deren volle Namen in der Antwortliste eines Levels gleich
    aussehen, sodass der Spieler sie nicht unterscheiden kann (auf Level 1 und
    2, wenn die Kurznamen aus sind)
  - Bilder in pics/, die kein Raubtier nutzt; eines mit einem Namen wie dem
    eines fehlenden Bildes (Groß- und Kleinschreibung, Leerzeichen, _, -, ae
    für ä, zwei Buchstaben) wird in der Zeile des fehlenden Bildes genannt, mit
    der Abhilfe
Raubtiere mit einem Kurznamen auf Level 1 und 2 werden nur vermerkt: jede der
Antworten zählt dort als richtig, was meist so gemeint ist (zwei Tiger, ein
&quot;Tiger&quot;). Ebenso vermerkt: jeder Name, den die Umlaut-Regel ändert, wie der
Spieler ihn sieht. Eine Warnung (kein Problem), wo die Regel wohl einen falschen
Buchstaben macht (Feuer -&gt; Feür, Hornisse -&gt; Horniße; solche Namen besser mit
den echten Buchstaben schreiben), und für ein Bild, das eine Kamera auf der
Seite liegend gespeichert hat (fit richtet es auf).
Vermerkt auch: ein Bild, das ein Link auf eine Datei außerhalb von GAME-FOLDER
ist (das Spiel zeigt es, eine Kopie des Ordners hat es nicht), und Dateien in
pics/, die kein Leser versteht (eine Warnung). Nichts wird verändert, und nichts
außerhalb von GAME-FOLDER wird gelesen außer den Bildern, zu denen solche Links
führen.</translation>
    </message>
    <message>
        <source>The game folder whose pics/ holds the photos.</source>
        <translation>Der Spielordner, in dessen pics/ die Fotos liegen.</translation>
    </message>
    <message>
        <source>The table of animals to read.</source>
        <translation>Die Tabelle der Raubtiere, die gelesen wird.</translation>
    </message>
    <message>
        <source>The catalogue to list (default: morvaskel.dat here).</source>
        <translation>Der Katalog, der ausgegeben wird (ohne Angabe: morvaskel.dat hier).</translation>
    </message>
    <message>
        <source>The folder with morvaskel.dat and pics/ (default: this folder).</source>
        <translation>Der Ordner mit morvaskel.dat und pics/ (ohne Angabe: dieser Ordner).</translation>
    </message>
    <message>
        <source>The game folder with morvaskel.dat and pics/.</source>
        <translation>Der Spielordner mit morvaskel.dat und pics/.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>Write the catalogue to CATALOGUE (default: morvaskel.dat beside TABLE).</source>
        <translation>Den Katalog nach CATALOGUE schreiben (ohne Angabe: morvaskel.dat neben TABLE).</translation>
    </message>
    <message>
        <source>Write the table to TABLE (default: FOLDER/animals.tsv).</source>
        <translation>Die Tabelle nach TABLE schreiben (ohne Angabe: FOLDER/animals.tsv).</translation>
    </message>
    <message>
        <source>Replace TABLE if it exists.</source>
        <translation>TABLE ersetzen, wenn es sie schon gibt.</translation>
    </message>
    <message>
        <source>Add a row for each picture that has none to the existing TABLE, keeping its lines as they are.</source>
        <translation>Für jedes Bild ohne Zeile eine Zeile an die vorhandene Tabelle TABLE anhängen; ihre Zeilen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Fit into SIZE x SIZE pixels (default: 400, the box).</source>
        <translation>In SIZE x SIZE Pixel einpassen (ohne Angabe: 400, das Bildfeld des Spiels).</translation>
    </message>
    <message>
        <source>init, fit, build, list, check or sheet.</source>
        <translation>init, fit, build, list, check oder sheet.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version zeigen.</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Makes a worksheet to print (PDF, A4, or Letter where the locale says so): the
animals of a level in the order the game asks them for SEED, each picture with
its number and a line to write the name on, then the answer pages with the
names as the game shows them. The seed is printed on the sheet; --seed with it
makes the same sheet again. A picture that is missing or cannot be read leaves
its cell empty (&quot;Bild fehlt&quot;) and is reported; the sheet is still written,
and the exit status is 1. The file is written to a temporary file that then
replaces FILE, and only a file that is a PDF already is replaced.</source>
        <translation>Erstellt ein Arbeitsblatt zum Drucken (PDF, A4, oder Letter, wo die Locale es
sagt): die Raubtiere eines Levels in der Reihenfolge, in der das Spiel sie für SEED
fragt, jedes Bild mit seiner Nummer und einer Linie für den Namen, dann die
Lösungsseiten mit den Namen, wie das Spiel sie zeigt. Der Startwert steht auf dem
Blatt; --seed mit ihm macht dasselbe Blatt noch einmal. Ein Bild, das fehlt oder
nicht gelesen werden kann, lässt sein Feld leer (&quot;Bild fehlt&quot;) und wird gemeldet;
das Blatt wird trotzdem geschrieben, und der Rückgabewert ist 1. Die Datei wird in
eine temporäre Datei geschrieben, die dann FILE ersetzt, und ersetzt wird nur eine
Datei, die schon ein PDF ist.</translation>
    </message>
    <message>
        <source>cannot ignore SIGXFSZ: a file size limit ends the tool</source>
        <translation>SIGXFSZ kann nicht ignoriert werden: eine Grenze für die Dateigröße beendet das Werkzeug</translation>
    </message>
    <message>
        <source>cannot write to the standard output: %1</source>
        <translation>auf die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
</context>
</TS>
