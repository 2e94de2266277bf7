<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add time</source>
        <translation>Zeit hinzufügen</translation>
    </message>
    <message>
        <source>Add to this &amp;period:</source>
        <translation>Diesem &amp;Zeitraum hinzufügen:</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>print the time left as the minimized window shows it, or as one JSON line for a panel, and exit</source>
        <translation>die verbleibende Zeit ausgeben, wie sie das minimierte Fenster zeigt, oder als eine JSON-Zeile für eine Leiste, und beenden</translation>
    </message>
    <message>
        <source>with --status: print a new line at each change until killed</source>
        <translation>mit --status: bei jeder Änderung eine neue Zeile ausgeben, bis das Programm beendet wird</translation>
    </message>
    <message>
        <source>print the stored online sessions, or as JSON, and exit</source>
        <translation>die gespeicherten Online-Sitzungen ausgeben, auch als JSON, und beenden</translation>
    </message>
    <message>
        <source>with --history: every period, not only the current one</source>
        <translation>mit --history: alle Zeiträume, nicht nur den aktuellen</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>diese Hilfe ausgeben und beenden</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>die Version ausgeben und beenden</translation>
    </message>
    <message>
        <source>%1: takes no value here</source>
        <translation>%1: nimmt hier keinen Wert an</translation>
    </message>
    <message>
        <source>%1: the only form is %2=json</source>
        <translation>%1: die einzige Form ist %2=json</translation>
    </message>
    <message>
        <source>%1: goes with no other mode</source>
        <translation>%1: geht mit keinem anderen Modus zusammen</translation>
    </message>
    <message>
        <source>%1: takes no value</source>
        <translation>%1: nimmt keinen Wert an</translation>
    </message>
    <message>
        <source>%1: the only form is --period=all</source>
        <translation>%1: die einzige Form ist --period=all</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1: needs a value</source>
        <translation>%1: braucht einen Wert</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>--watch goes with --status</source>
        <translation>--watch geht nur zusammen mit --status</translation>
    </message>
    <message>
        <source>--period goes with --history</source>
        <translation>--period geht nur zusammen mit --history</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Without options, shows the window that counts the online time of the month&apos;s allowance.</source>
        <translation>Ohne Optionen zeigt es das Fenster, das die Online-Zeit des monatlichen Kontingents zählt.</translation>
    </message>
    <message>
        <source>--status exits 33 in the last five minutes and once the allowance is used up, else 0.</source>
        <translation>--status endet mit 33 in den letzten fünf Minuten und sobald das Kontingent verbraucht ist, sonst mit 0.</translation>
    </message>
    <message>
        <source>add bought hours to this period&apos;s allowance (negative: take back hours added by mistake), print the new time left and exit</source>
        <translation>gekaufte Stunden zum Kontingent dieses Zeitraums hinzufügen (negativ: versehentlich hinzugefügte Stunden zurücknehmen), die neue Restzeit ausgeben und beenden</translation>
    </message>
    <message>
        <source>%1: needs the hours to add, as in --add-time=2.5</source>
        <translation>%1: braucht die hinzuzufügenden Stunden, etwa --add-time=2.5</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Setup or reset times</source>
        <translation>Zeiten einrichten oder zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>##.# Monthly time allowance in hours</source>
        <translation>##.# Monatliches Zeitkontingent in Stunden</translation>
    </message>
    <message>
        <source>&lt; Time allowance</source>
        <translation>&lt; Kontingent</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>##.# time used .1hr increment</source>
        <translation>##.# verbrauchte Zeit in 0,1-h-Schritten</translation>
    </message>
    <message>
        <source>&lt; Time used</source>
        <translation>&lt; Verbraucht</translation>
    </message>
    <message>
        <source>##.# Last monthly A/C day, 1-28 else 0</source>
        <translation>##.# Letzter Abrechnungstag im Monat, 1–28, sonst 0</translation>
    </message>
    <message>
        <source>&lt; End of month day else enter 0</source>
        <translation>&lt; Abrechnungstag, sonst 0</translation>
    </message>
    <message>
        <source>Options: billing increment, hang-up at the limit</source>
        <translation>Optionen: Abrechnungstakt, Auflegen am Limit</translation>
    </message>
    <message>
        <source>Vadizi %1 - by the Vadizi developers</source>
        <translation>Vadizi %1 – vom Vadizi-Team</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>Monthly time allowance in hours</source>
        <translation>Monatliches Kontingent in Stunden</translation>
    </message>
    <message>
        <source>Time used in hours</source>
        <translation>Verbrauchte Zeit in Stunden</translation>
    </message>
    <message>
        <source>Last day of the account month, 1 to 28, or 0 for the month&apos;s end</source>
        <translation>Letzter Tag des Abrechnungsmonats, 1 bis 28, oder 0 für das Monatsende</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Add time…</source>
        <translation>Zeit &amp;hinzufügen…</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>used</source>
        <translation>verbraucht</translation>
    </message>
    <message>
        <source>pace of the allowance</source>
        <translation>Tempo des Kontingents</translation>
    </message>
    <message>
        <source>online each day</source>
        <translation>online pro Tag</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Online time by day</source>
        <translation>Online-Zeit pro Tag</translation>
    </message>
    <message>
        <source>%1: %2 online, %3 used by the day&apos;s end, against a pace of %4</source>
        <translation>%1: %2 online, %3 verbraucht bis Tagesende, bei einem Tempo von %4</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>The session history cannot be read: %1</source>
        <translation>Der Sitzungsverlauf kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The session history %1 is not readable as one (%2).</source>
        <translation>Die Datei %1 ist nicht als Sitzungsverlauf lesbar (%2).</translation>
    </message>
    <message>
        <source>The session history could not be written out.</source>
        <translation>Der Sitzungsverlauf konnte nicht ausgegeben werden.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Vadizi History</source>
        <translation>Vadizi-Verlauf</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>How</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>This period, from %1</source>
        <translation>Dieser Zeitraum, ab %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Ab %1</translation>
    </message>
    <message>
        <source>This period</source>
        <translation>Dieser Zeitraum</translation>
    </message>
    <message>
        <source>The history cannot be read: %1</source>
        <translation>Der Verlauf kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Days left: %1   Daily budget: %2</source>
        <translation>Verbleibende Tage: %1   Tagesbudget: %2</translation>
    </message>
    <message>
        <source>Used in this period: %1</source>
        <translation>In diesem Zeitraum verbraucht: %1</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>Sessions of the period</source>
        <translation>Sitzungen des Zeitraums</translation>
    </message>
</context>
<context>
    <name>HistoryWiring</name>
    <message>
        <source>Vadizi history</source>
        <translation>Vadizi-Verlauf</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>%1: the folder is missing</source>
        <translation>%1: Der Ordner fehlt</translation>
    </message>
    <message>
        <source>%1: permission denied</source>
        <translation>%1: Zugriff verweigert</translation>
    </message>
    <message>
        <source>%1: it is not a plain file</source>
        <translation>%1: Das ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1: it cannot be made</source>
        <translation>%1: Die Datei lässt sich nicht anlegen</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>rollover</source>
        <translation>neuer Zeitraum</translation>
    </message>
    <message>
        <source>correction</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>open</source>
        <translation>laufend</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>Verbindungsabbruch</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>Programmende</translation>
    </message>
    <message>
        <source>logged out</source>
        <translation>Abmeldung</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>line %1: bad period</source>
        <translation>Zeile %1: ungültiger Zeitraum</translation>
    </message>
    <message>
        <source>line %1: unknown kind</source>
        <translation>Zeile %1: unbekannte Zeilenart</translation>
    </message>
    <message>
        <source>line %1: bad time</source>
        <translation>Zeile %1: ungültige Zeitangabe</translation>
    </message>
    <message>
        <source>line %1: bad figure</source>
        <translation>Zeile %1: ungültige Zahl</translation>
    </message>
    <message>
        <source>line %1: bad connection</source>
        <translation>Zeile %1: ungültiger Verbindungsname</translation>
    </message>
    <message>
        <source>line %1: unknown end</source>
        <translation>Zeile %1: unbekanntes Sitzungsende</translation>
    </message>
    <message>
        <source>line %1: end does not fit the kind</source>
        <translation>Zeile %1: Ende passt nicht zur Zeilenart</translation>
    </message>
    <message>
        <source>line %1: connection on a row that is no session</source>
        <translation>Zeile %1: Verbindung in einer Zeile, die keine Sitzung ist</translation>
    </message>
    <message>
        <source>line %1: negative session</source>
        <translation>Zeile %1: Sitzung mit negativer Dauer</translation>
    </message>
    <message>
        <source>line %1: rollover that does not start from 0</source>
        <translation>Zeile %1: Zeitraumwechsel, der nicht bei 0 beginnt</translation>
    </message>
    <message>
        <source>line %1: figures that do not add up</source>
        <translation>Zeile %1: Zahlen, die nicht aufgehen</translation>
    </message>
    <message>
        <source>line %1: summary that does not start from 0</source>
        <translation>Zeile %1: Zusammenfassung, die nicht bei 0 beginnt</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>größer als %1 Byte</translation>
    </message>
    <message>
        <source>line %1: longer than %2 bytes</source>
        <translation>Zeile %1: länger als %2 Byte</translation>
    </message>
    <message>
        <source>line %1: not the history&apos;s header</source>
        <translation>Zeile %1: nicht die Kopfzeile des Verlaufs</translation>
    </message>
    <message>
        <source>line %1: not %2 fields</source>
        <translation>Zeile %1: nicht %2 Felder</translation>
    </message>
    <message>
        <source>line %1: no header</source>
        <translation>Zeile %1: keine Kopfzeile</translation>
    </message>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
</context>
<context>
    <name>LedgerFile</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 ist größer als %2 Byte</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>cannot make the folder of %1: %2</source>
        <translation>der Ordner für %1 lässt sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>cannot rename over %1: %2</source>
        <translation>%1 lässt sich nicht ersetzen: %2</translation>
    </message>
    <message>
        <source>cannot rename %1: %2</source>
        <translation>%1 lässt sich nicht umbenennen: %2</translation>
    </message>
    <message>
        <source>too many files set aside beside %1</source>
        <translation>zu viele beiseitegelegte Dateien neben %1</translation>
    </message>
</context>
<context>
    <name>LinuxHangUp</name>
    <message>
        <source>NetworkManager did not let Vadizi hang up: not authorized</source>
        <translation>NetworkManager hat Vadizi das Auflegen nicht erlaubt: keine Berechtigung</translation>
    </message>
    <message>
        <source>NetworkManager did not hang up</source>
        <translation>NetworkManager hat nicht aufgelegt</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no connection that counts is up.</source>
        <translation>Vadizi kann nicht auflegen: Es besteht keine Verbindung, die gezählt wird.</translation>
    </message>
</context>
<context>
    <name>LogindSleepWatch</name>
    <message>
        <source>Storing the online time used before the computer sleeps</source>
        <translation>Speichert die verbrauchte Online-Zeit, bevor der Rechner in den Ruhezustand wechselt</translation>
    </message>
</context>
<context>
    <name>NativeSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>größer als %1 Byte</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>die Datei hat sich beim Lesen geändert</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>the file is not writable</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the settings could not be written</source>
        <translation>die Einstellungen konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>ein anderes Programm hält ihre Sperre</translation>
    </message>
    <message>
        <source>the file is left as it is: %1</source>
        <translation>die Datei bleibt unverändert: %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Vadizi Options</source>
        <translation>Vadizi-Optionen</translation>
    </message>
    <message>
        <source>Other (first/next in seconds)</source>
        <translation>Andere (erster/weiterer Takt in Sekunden)</translation>
    </message>
    <message>
        <source>first/next</source>
        <translation>erster/weiterer</translation>
    </message>
    <message>
        <source>Seconds billed for the first second, then for each further one begun; 1 to 3600 each</source>
        <translation>Berechnete Sekunden für die erste Sekunde, dann für jede weitere angefangene; je 1 bis 3600</translation>
    </message>
    <message>
        <source>&amp;Hang up when the time is used up</source>
        <translation>Bei verbrauchter Zeit a&amp;uflegen</translation>
    </message>
    <message>
        <source>&amp;Billing:</source>
        <translation>&amp;Abrechnung:</translation>
    </message>
    <message>
        <source>&amp;Increment:</source>
        <translation>&amp;Takt:</translation>
    </message>
    <message>
        <source>Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6.</source>
        <translation>Geben Sie den Takt als erster/weiterer in Sekunden ein, je 1 bis 3600, etwa 60/6.</translation>
    </message>
    <message>
        <source>Per second (1/1)</source>
        <translation>Sekundengenau (1/1)</translation>
    </message>
    <message>
        <source>Per started minute (60/60)</source>
        <translation>Je angefangene Minute (60/60)</translation>
    </message>
    <message>
        <source>First minute, then per 6 s (60/6)</source>
        <translation>Erste Minute, dann je 6 s (60/6)</translation>
    </message>
    <message>
        <source>First 30 s, then per 6 s (30/6)</source>
        <translation>Erste 30 s, dann je 6 s (30/6)</translation>
    </message>
    <message>
        <source>First minute, then per second (60/1)</source>
        <translation>Erste Minute, dann sekundengenau (60/1)</translation>
    </message>
    <message>
        <source>Per started 30 s (30/30)</source>
        <translation>Je angefangene 30 s (30/30)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Count: &amp;every dial-up connection</source>
        <translation>Zählen: &amp;jede Einwahlverbindung</translation>
    </message>
    <message>
        <source>&amp;only these:</source>
        <translation>&amp;nur diese:</translation>
    </message>
    <message>
        <source>%1 (not there now)</source>
        <translation>%1 (gerade nicht vorhanden)</translation>
    </message>
    <message>
        <source>A connection&apos;s name</source>
        <translation>Name einer Verbindung</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>A connection&apos;s name is 1 to 255 characters, none of them a control character.</source>
        <translation>Der Name einer Verbindung hat 1 bis 255 Zeichen, keines davon ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>Check the connections to count, or count every dial-up connection.</source>
        <translation>Haken Sie die zu zählenden Verbindungen an, oder zählen Sie jede Einwahlverbindung.</translation>
    </message>
    <message>
        <source>None of the chosen connections is there now: nothing is counted until one is.</source>
        <translation>Keine der gewählten Verbindungen ist gerade vorhanden: Bis eine da ist, wird nichts gezählt.</translation>
    </message>
    <message>
        <source>%1 (phone-book entry)</source>
        <translation>%1 (Telefonbucheintrag)</translation>
    </message>
    <message>
        <source>%1 (connection)</source>
        <translation>%1 (Verbindung)</translation>
    </message>
    <message>
        <source>Connections to count</source>
        <translation>Zu zählende Verbindungen</translation>
    </message>
    <message>
        <source>&amp;Tell me when today&apos;s share of the time left is used</source>
        <translation>&amp;Melden, wenn der heutige Anteil an der Restzeit verbraucht ist</translation>
    </message>
</context>
<context>
    <name>QtSettingsStore</name>
    <message>
        <source>could not save %1=%2 to %3: %4</source>
        <translation>%1=%2 konnte nicht in %3 gespeichert werden: %4</translation>
    </message>
    <message>
        <source>could not save %1 to %2: %3</source>
        <translation>%1 konnte nicht in %2 gespeichert werden: %3</translation>
    </message>
    <message>
        <source>could not read %1: %2; the file is left as it is, and nothing is saved to it until it can be read</source>
        <translation>%1 konnte nicht gelesen werden: %2; die Datei bleibt unverändert, und bis sie wieder lesbar ist, wird nichts darin gespeichert</translation>
    </message>
</context>
<context>
    <name>RasHangUp</name>
    <message>
        <source>Vadizi cannot hang up: the Remote Access Service offers no way to.</source>
        <translation>Vadizi kann nicht auflegen: Der RAS-Dienst bietet dafür keine Möglichkeit.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: the connections could not be listed (error %1).</source>
        <translation>Vadizi kann nicht auflegen: Die Verbindungen ließen sich nicht auflisten (Fehler %1).</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no dial-up connection is up.</source>
        <translation>Vadizi kann nicht auflegen: Es besteht keine Einwahlverbindung.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: %1 is no longer listed.</source>
        <translation>Vadizi kann nicht auflegen: %1 ist nicht mehr aufgeführt.</translation>
    </message>
    <message>
        <source>Vadizi could not hang up the connection: the system answered error %1.</source>
        <translation>Vadizi konnte nicht auflegen: Das System meldete Fehler %1.</translation>
    </message>
</context>
<context>
    <name>RegistrySettingsStore</name>
    <message>
        <source>Vadizi could not read its figures from the registry key %1: %2

It saves nothing there until it can read them, keeps the figures while it runs and tries again every 30 seconds; this message shows again only after the key has been read in between.</source>
        <translation>Vadizi konnte seine Werte nicht aus dem Registrierungsschlüssel %1 lesen: %2

Es speichert dort nichts, bis es sie lesen kann, behält die Werte, solange es läuft, und versucht es alle 30 Sekunden erneut; diese Meldung erscheint erst wieder, nachdem der Schlüssel zwischendurch gelesen werden konnte.</translation>
    </message>
    <message>
        <source>Vadizi could not save its figures in the registry key %1: %2

It keeps them while it runs and tries again every 30 seconds; this message shows again only after a save has worked in between.</source>
        <translation>Vadizi konnte seine Werte nicht im Registrierungsschlüssel %1 speichern: %2

Es behält sie, solange es läuft, und versucht es alle 30 Sekunden erneut; diese Meldung erscheint erst wieder, nachdem zwischendurch ein Speichern gelungen ist.</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Add time…</source>
        <translation>Zeit hinzufügen…</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Used up; new period on %1</source>
        <translation>Verbraucht; neuer Zeitraum am %1</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 day</source>
        <translation>Tagesbudget: %1 für %2 Tag</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 days</source>
        <translation>Tagesbudget: %1 für %2 Tage</translation>
    </message>
    <message>
        <source>Runs out at this pace: %1</source>
        <translation>Bei diesem Tempo ist das Kontingent am %1 aufgebraucht</translation>
    </message>
    <message>
        <source>Online time left</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Time Exceeded</source>
        <translation>Zeit überschritten</translation>
    </message>
    <message>
        <source>Vadizi Offline</source>
        <translation>Vadizi offline</translation>
    </message>
    <message>
        <source>The billing increment &quot;%1&quot; is not first/next in seconds from 1 to 3600; counting by the second.</source>
        <translation>Der Abrechnungstakt „%1“ ist kein erster/weiterer Takt in Sekunden von 1 bis 3600; es wird sekundengenau gezählt.</translation>
    </message>
    <message>
        <source>Hanging up: the online time allowance is used up.</source>
        <translation>Verbindung wird getrennt: Das Online-Kontingent ist verbraucht.</translation>
    </message>
    <message>
        <source>Online time used up</source>
        <translation>Online-Zeit verbraucht</translation>
    </message>
    <message>
        <source>Cannot hang up</source>
        <translation>Auflegen nicht möglich</translation>
    </message>
    <message>
        <source>Vadizi cannot end this connection.</source>
        <translation>Vadizi kann diese Verbindung nicht beenden.</translation>
    </message>
    <message>
        <source>Last hour of online time</source>
        <translation>Letzte Stunde Online-Zeit</translation>
    </message>
    <message>
        <source>Last five minutes of online time</source>
        <translation>Letzte fünf Minuten Online-Zeit</translation>
    </message>
    <message>
        <source>Vadizi OnLine</source>
        <translation>Vadizi online</translation>
    </message>
    <message>
        <source>Counting: %1</source>
        <translation>Gezählt: %1</translation>
    </message>
    <message>
        <source>The session history %1 is in use by another program (%2); its rows wait until it is free.</source>
        <translation>Der Sitzungsverlauf %1 wird von einem anderen Programm benutzt (%2); seine Zeilen warten, bis er frei ist.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time.</source>
        <translation>Der Sitzungsverlauf %1 ist nicht verwendbar (%2) und lässt sich nicht beiseitelegen (%3); diesmal wird kein Verlauf geführt.</translation>
    </message>
    <message>
        <source>The session history %1 could not be used (%2); it was kept as %3 and a new one begun.</source>
        <translation>Der Sitzungsverlauf %1 war nicht verwendbar (%2); er wurde als %3 aufbewahrt und ein neuer begonnen.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written: %2</source>
        <translation>Der Sitzungsverlauf %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written (%2); its rows wait until it can.</source>
        <translation>Der Sitzungsverlauf %1 lässt sich nicht schreiben (%2); seine Zeilen warten, bis es wieder geht.</translation>
    </message>
    <message>
        <source>The session history %1 was gone; a new one is begun without the rows it held.</source>
        <translation>Der Sitzungsverlauf %1 war verschwunden; ein neuer wird ohne seine früheren Zeilen begonnen.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi konnte das Kontingent nicht lesen: Der gespeicherte Wert %1 enthält keine Zahl als Text. Vadizi zählt, als wäre das Kontingent 0, legt deshalb nie auf und lässt den gespeicherten Wert unverändert, bis Sie das Kontingent im Einrichtungsbereich eingeben.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 &quot;%2&quot; is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi konnte das Kontingent nicht lesen: Der gespeicherte Wert %1 „%2“ ist keine Zahl von Sekunden. Vadizi zählt, als wäre das Kontingent 0, legt deshalb nie auf und lässt den gespeicherten Wert unverändert, bis Sie das Kontingent im Einrichtungsbereich eingeben.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi konnte die verbrauchte Zeit nicht lesen: Der gespeicherte Wert %1 enthält keine Zahl als Text. Solange Vadizi läuft, zählt es die verbrauchte Zeit ab 0 und lässt den gespeicherten Wert unverändert, bis Sie die verbrauchte Zeit im Einrichtungsbereich eingeben.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 &quot;%2&quot; is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi konnte die verbrauchte Zeit nicht lesen: Der gespeicherte Wert %1 „%2“ ist keine Zahl von Sekunden. Solange Vadizi läuft, zählt es die verbrauchte Zeit ab 0 und lässt den gespeicherten Wert unverändert, bis Sie die verbrauchte Zeit im Einrichtungsbereich eingeben.</translation>
    </message>
    <message>
        <source>1 MMM</source>
        <translation>1. MMM</translation>
    </message>
    <message>
        <source>d MMM</source>
        <translation>d. MMM</translation>
    </message>
    <message>
        <source>Runs out at this pace: not this period</source>
        <translation>Bei diesem Tempo reicht das Kontingent bis zum Ende des Zeitraums</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 holds no number as text. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi konnte den Abrechnungszeitraum nicht lesen: Der gespeicherte Wert %1 enthält keine Zahl als Text. Es beginnt keinen neuen Zeitraum und lässt den gespeicherten Wert unverändert, bis Sie den Einrichtungsbereich speichern.</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 &quot;%2&quot; is not a whole number. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi konnte den Abrechnungszeitraum nicht lesen: Der gespeicherte Wert %1 „%2“ ist keine ganze Zahl. Es beginnt keinen neuen Zeitraum und lässt den gespeicherten Wert unverändert, bis Sie den Einrichtungsbereich speichern.</translation>
    </message>
    <message>
        <source>Vadizi could not read the billing increment: the stored %1 &quot;%2&quot; is not first/next in seconds from 1 to 3600. It counts by the second until you choose the increment in the options dialog.</source>
        <translation>Vadizi konnte den Abrechnungstakt nicht lesen: Der gespeicherte Wert %1 „%2“ ist nicht erster/weiterer Takt in Sekunden von 1 bis 3600. Es zählt sekundengenau, bis Sie den Takt im Optionsdialog wählen.</translation>
    </message>
    <message>
        <source>Vadizi could not read the hang-up option: the stored %1 &quot;%2&quot; is neither 0 nor 1. It does not hang up when the time is used up until you choose so in the options dialog.</source>
        <translation>Vadizi konnte die Option zum Auflegen nicht lesen: Der gespeicherte Wert %1 „%2“ ist weder 0 noch 1. Es legt nicht auf, wenn die Zeit verbraucht ist, bis Sie dies im Optionsdialog wählen.</translation>
    </message>
    <message>
        <source>Vadizi could not read the list of connections to count, %1: it is too large or no list of names. It counts no connection until you choose them in the options dialog.</source>
        <translation>Vadizi konnte die Liste der zu zählenden Verbindungen, %1, nicht lesen: Sie ist zu groß oder keine Liste von Namen. Es zählt keine Verbindung, bis Sie sie im Optionsdialog wählen.</translation>
    </message>
    <message>
        <source>The time allowance was not taken: enter 0 or more hours.</source>
        <translation>Das Kontingent wurde nicht übernommen: Geben Sie 0 oder mehr Stunden ein.</translation>
    </message>
    <message>
        <source>The time used was not taken: enter 0 or more hours.</source>
        <translation>Die verbrauchte Zeit wurde nicht übernommen: Geben Sie 0 oder mehr Stunden ein.</translation>
    </message>
    <message>
        <source>The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month.</source>
        <translation>Der Abrechnungstag wurde nicht übernommen: Geben Sie einen Tag von 1 bis 28 ein, oder 0 für das Monatsende.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Give the hours to add, such as 2.5.</source>
        <translation>„%1“ ist keine Anzahl von Stunden. Geben Sie die hinzuzufügenden Stunden an, etwa 2,5.</translation>
    </message>
    <message>
        <source>Adding 0 hours changes nothing. Give the hours to add, such as 2.5.</source>
        <translation>0 Stunden hinzuzufügen ändert nichts. Geben Sie die hinzuzufügenden Stunden an, etwa 2,5.</translation>
    </message>
    <message>
        <source>Vadizi cannot add %1 hours: this period&apos;s allowance would be more than it can hold.</source>
        <translation>Vadizi kann nicht %1 Stunden hinzufügen: Das Kontingent dieses Zeitraums wäre größer, als es speichern kann.</translation>
    </message>
    <message>
        <source>Vadizi cannot take away %1 hours: only %2 hours were added to this period.</source>
        <translation>Vadizi kann nicht %1 Stunden abziehen: Diesem Zeitraum wurden nur %2 Stunden hinzugefügt.</translation>
    </message>
    <message>
        <source>Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.</source>
        <translation>Vadizi kann keine Zeit hinzufügen, solange die gespeicherte hinzugefügte Zeit dieses Zeitraums keine Anzahl von Sekunden ist. Korrigieren oder entfernen Sie zuerst den gespeicherten Wert.</translation>
    </message>
    <message>
        <source>Vadizi could not read the time added to this period: the stored %1 &quot;%2&quot; with the period &quot;%3&quot; is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.</source>
        <translation>Vadizi konnte die diesem Zeitraum hinzugefügte Zeit nicht lesen: Das gespeicherte %1 „%2“ mit dem Zeitraum „%3“ ist keine Anzahl von Sekunden mit einem ersten Tag. Es zählt so, als wäre keine Zeit hinzugefügt, und lässt den gespeicherten Wert unverändert, bis Sie ihn korrigieren oder entfernen.</translation>
    </message>
    <message>
        <source>The running Vadizi window did not answer, so no time was added.</source>
        <translation>Das laufende Vadizi-Fenster hat nicht geantwortet, daher wurde keine Zeit hinzugefügt.</translation>
    </message>
    <message>
        <source>Today&apos;s share of the online time is used</source>
        <translation>Der heutige Anteil an der Online-Zeit ist verbraucht</translation>
    </message>
    <message>
        <source>Online today: %1, today&apos;s share: %2.
Tomorrow&apos;s budget: %3.</source>
        <translation>Heute online: %1, heutiger Anteil: %2.
Budget für morgen: %3.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vadizi is already running.</source>
        <translation>Vadizi läuft bereits.</translation>
    </message>
    <message>
        <source>Vadizi does not start: it cannot make sure that it runs only once for these settings, as no folder takes its lock (%1).</source>
        <translation>Vadizi startet nicht: Es kann nicht sicherstellen, dass es für diese Einstellungen nur einmal läuft, weil kein Ordner seine Sperre aufnimmt (%1).</translation>
    </message>
</context>
</TS>
