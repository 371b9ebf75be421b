<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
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
</TS>
