<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>TableProblem</name>
    <message>
        <source>%1 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; a catalogue is written only onto a file or a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>semicolons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is %1 long, but only %2 fit (ä, ö, ü and ß take two bytes each)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains a line break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains a carriage return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not UTF-8 text (ä, ö, ü and ß must be stored as UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains the control character %1, which would act on a terminal or not show at all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is empty, but every animal needs a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has no visible character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>starts with &quot;#&quot;, so its line would be read as a comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains &quot;/&quot;, &quot;\&quot; or a NUL byte, so its picture would lie outside pics/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds %1, but only the digits 1 to 4 may stand here, e.g. 1234 or 34</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names level %1 more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds %1, but only &quot;u&quot;, &quot;s&quot; or nothing may stand here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is empty, which a table cannot hold: an empty Kurzname stands for 30 spaces (no short name of its own)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has %1 field, but a line needs 4, separated by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has %1 fields, but a line needs 4, separated by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is one animal more than the %1 a catalogue can hold; the rest of the table is not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header line %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>should be the header line %1, but is %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has a field that starts with a double quote but does not end with one before the next separator (write &quot;&quot; for a &quot; inside a quoted field)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is neither UTF-8 nor UTF-16 text, so the table is not read; save as CSV UTF-8, or as tab-separated UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives the picture pics/%1, as line %2 does; two animals cannot share one picture, so rename one of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gives the picture pics/%1, as record %2 does; build refuses such a pair, so this table builds only after one of them is renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its length byte says %1, more than the field&apos;s %2; read as %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the unused bytes after the text are not zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a link that leads to no file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>... and %1 more not listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &quot;%1&quot; for how to use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 animal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 animals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>build needs exactly one TABLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a table for the largest catalogue has at most %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, so no catalogue was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it is the table being read; write the catalogue to another file with -o</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list takes at most one CATALOGUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 that a table cannot hold, so nothing was listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: note: %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: note: %2: %3; build writes zeros there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note: the last %1 bytes make no whole record and are left out, as the game does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the table to the standard output: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>init needs exactly one FOLDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--add keeps the table and --force replaces it; give one of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fit needs exactly one FOLDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--size needs a number of pixels from 16 to 10000, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check takes at most one GAME-FOLDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no problems found (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 found (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes and checks the animal catalogue (morvaskel.dat) of a Morvaskel quiz.

Commands:
  init FOLDER [-o TABLE]      write a first table from the photos in FOLDER/pics
  fit FOLDER [--size 400]     make every photo one the game shows whole
  build TABLE [-o CATALOGUE]  write a catalogue from a table of animals
  list [CATALOGUE]            print a catalogue as such a table
  check [GAME-FOLDER]         find what would go wrong when the quiz is played

Run &quot;morvaskel-catalogue COMMAND --help&quot; for the details of a command.
Exit status: 0 all is well, 1 problems were found, 2 the command could not run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes a first table for build from the pictures in FOLDER/pics (JPEG, PNG and
the other formats Qt reads, any letter case of the extension), one row per
picture in name order: Name from the file name with underscores as spaces, no
Kurzname, Level 1234, no Umlaut rule. Edit it in a spreadsheet or an editor
(tab-separated UTF-8). A file whose name cannot be an animal&apos;s name (more than
30 bytes, a \, two files giving one name, ...) is reported with the fix and
left out. An existing TABLE is only replaced with --force.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes every picture in FOLDER/pics one that the game shows whole: turned
upright as its EXIF data says, scaled down with smooth filtering to fit into
SIZE x SIZE pixels keeping its proportions (never scaled up), and written as
pics/&lt;Name&gt;.jpg, the file the game looks for (spaces as _, .jpg in lower case).
Each original that is changed is moved to FOLDER/originals/, never replaced or
deleted; a name already taken there is reported and the picture left alone.
Pictures that already fit stay as they are, so a second run changes nothing.
One line per picture changed, then a summary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes a catalogue from a table: UTF-8 text, one animal a line, four fields
separated by tabs, under the header line  Name&lt;TAB&gt;Kurzname&lt;TAB&gt;Level&lt;TAB&gt;Umlaut
  Name      full name, 1 to 30 bytes (ä, ö, ü, ß take two); the picture is
            pics/&lt;Name&gt;.jpg with spaces as _, so no / or \ in it
  Kurzname  short name shown on levels 1 and 2, up to 30 bytes;
            empty: the full name is shown there too
  Level     the levels the animal is on, digits 1 to 4 each at most once,
            e.g. 1234 or 34; empty: on no level (check reports that)
  Umlaut    empty; u: ae, oe, ue show as ä, ö, ü; s: ss shows as ß
Fields are taken exactly as written, spaces included. Lines starting with # are
comments; lines of nothing but spaces and tabs are skipped.
Every problem is reported with its line. If there is one, nothing is written;
otherwise the catalogue is written to a temporary file that then replaces
CATALOGUE, so a failed run never leaves a half-written one. CATALOGUE must be
a regular file or a new name, and not the table itself. At most 100 problems
are listed; a table larger than 80 MiB is refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints a catalogue as a table for build, header first:
  morvaskel-catalogue list &gt; animals.tsv
Building that table gives the same catalogue back, byte for byte. A record that
a table cannot hold (a tab or line break in a field, a name starting with #,
text that is not UTF-8, ...) is reported instead and nothing is listed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loads GAME-FOLDER/morvaskel.dat as the game does and reports, one line each,
what would go wrong in play:
  - a picture pics/&lt;Name&gt;.jpg that is missing, that is no regular file (a
    folder, a FIFO, a device), that may not be read, that the game cannot read
    as JPEG, that is damaged (cut short), that has more than 100 scans or more
    than 100 megapixels, or that is larger than 400 x 400 pixels (the game
    shows only its middle)
  - a name whose picture would lie outside pics/, animals sharing a picture
  - a level without animals, an animal on no level
  - animals whose full names look the same in a level&apos;s answer list, so the
    player cannot tell them apart (on levels 1 and 2 when short names are off)
  - pictures in pics/ that no animal uses
Animals sharing a short name on levels 1 and 2 are only noted: either answer
counts as right there, which usually is the idea (two tigers, one &quot;Tiger&quot;).
Noted as well: each name the Umlaut rule changes, as the player sees it. A
warning (not a problem) where the rule probably makes a wrong letter (Feuer -&gt;
Feür, Hornisse -&gt; Horniße; write such names with the real letters instead), and
for a picture stored on its side by a camera (fit turns it upright).
Nothing is changed, and nothing outside GAME-FOLDER is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game folder whose pics/ holds the photos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table of animals to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue to list (default: morvaskel.dat here).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder with morvaskel.dat and pics/ (default: this folder).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the catalogue to CATALOGUE (default: morvaskel.dat beside TABLE).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the table to TABLE (default: FOLDER/animals.tsv).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace TABLE if it exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a row for each picture that has none to the existing TABLE, keeping its lines as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit into SIZE x SIZE pixels (default: 400, the box).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>init, fit, build, list or check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
