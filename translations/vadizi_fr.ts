<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add time</source>
        <translation>Ajouter du temps</translation>
    </message>
    <message>
        <source>Add to this &amp;period:</source>
        <translation>Ajouter à cette &amp;période&#x202f;:</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>heures</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>print the time left as the minimized window shows it, or as one JSON line for a panel, and exit</source>
        <translation>afficher le temps restant comme la fenêtre réduite le montre, ou en une ligne JSON pour un panneau, et quitter</translation>
    </message>
    <message>
        <source>with --status: print a new line at each change until killed</source>
        <translation>avec --status&#x202f;: afficher une nouvelle ligne à chaque changement, jusqu’à l’arrêt du programme</translation>
    </message>
    <message>
        <source>print the stored online sessions, or as JSON, and exit</source>
        <translation>afficher les sessions enregistrées, ou en JSON, et quitter</translation>
    </message>
    <message>
        <source>with --history: every period, not only the current one</source>
        <translation>avec --history&#x202f;: toutes les périodes, pas seulement la période en cours</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>afficher la version et quitter</translation>
    </message>
    <message>
        <source>%1: takes no value here</source>
        <translation>%1&#x202f;: n’accepte pas de valeur ici</translation>
    </message>
    <message>
        <source>%1: the only form is %2=json</source>
        <translation>%1&#x202f;: la seule forme est %2=json</translation>
    </message>
    <message>
        <source>%1: goes with no other mode</source>
        <translation>%1&#x202f;: ne se combine avec aucun autre mode</translation>
    </message>
    <message>
        <source>%1: takes no value</source>
        <translation>%1&#x202f;: n’accepte pas de valeur</translation>
    </message>
    <message>
        <source>%1: the only form is --period=all</source>
        <translation>%1&#x202f;: la seule forme est --period=all</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1: needs a value</source>
        <translation>%1&#x202f;: demande une valeur</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argument inattendu %1</translation>
    </message>
    <message>
        <source>--watch goes with --status</source>
        <translation>--watch s’utilise avec --status</translation>
    </message>
    <message>
        <source>--period goes with --history</source>
        <translation>--period s’utilise avec --history</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation&#x202f;: %1</translation>
    </message>
    <message>
        <source>Without options, shows the window that counts the online time of the month&apos;s allowance.</source>
        <translation>Sans option, affiche la fenêtre qui décompte le temps de connexion du forfait mensuel.</translation>
    </message>
    <message>
        <source>--status exits 33 in the last five minutes and once the allowance is used up, else 0.</source>
        <translation>--status se termine avec 33 dans les cinq dernières minutes et une fois le forfait épuisé, sinon avec 0.</translation>
    </message>
    <message>
        <source>add bought hours to this period&apos;s allowance (negative: take back hours added by mistake), print the new time left and exit</source>
        <translation>ajouter des heures achetées au forfait de cette période (négatif&#x202f;: retirer des heures ajoutées par erreur), afficher le nouveau temps restant et quitter</translation>
    </message>
    <message>
        <source>%1: needs the hours to add, as in --add-time=2.5</source>
        <translation>%1&#x202f;: il faut les heures à ajouter, comme dans --add-time=2.5</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Setup or reset times</source>
        <translation>Régler ou remettre à zéro les temps</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Valider</translation>
    </message>
    <message>
        <source>##.# Monthly time allowance in hours</source>
        <translation>##.# Forfait mensuel en heures</translation>
    </message>
    <message>
        <source>&lt; Time allowance</source>
        <translation>&lt; Forfait</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>##.# time used .1hr increment</source>
        <translation>##.# temps utilisé par pas de 0,1 h</translation>
    </message>
    <message>
        <source>&lt; Time used</source>
        <translation>&lt; Temps utilisé</translation>
    </message>
    <message>
        <source>##.# Last monthly A/C day, 1-28 else 0</source>
        <translation>##.# Dernier jour de facturation du mois, 1-28, sinon 0</translation>
    </message>
    <message>
        <source>&lt; End of month day else enter 0</source>
        <translation>&lt; Jour de fin de mois, sinon 0</translation>
    </message>
    <message>
        <source>Options: billing increment, hang-up at the limit</source>
        <translation>Options&#x202f;: pas de facturation, raccrocher à la limite</translation>
    </message>
    <message>
        <source>Vadizi %1 - by the Vadizi developers</source>
        <translation>Vadizi %1 - par l’équipe Vadizi</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historique</translation>
    </message>
    <message>
        <source>Monthly time allowance in hours</source>
        <translation>Forfait mensuel en heures</translation>
    </message>
    <message>
        <source>Time used in hours</source>
        <translation>Temps utilisé en heures</translation>
    </message>
    <message>
        <source>Last day of the account month, 1 to 28, or 0 for the month&apos;s end</source>
        <translation>Dernier jour du mois de facturation, de 1 à 28, ou 0 pour la fin du mois</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Add time…</source>
        <translation>Ajouter du &amp;temps…</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>used</source>
        <translation>utilisé</translation>
    </message>
    <message>
        <source>pace of the allowance</source>
        <translation>rythme du forfait</translation>
    </message>
    <message>
        <source>online each day</source>
        <translation>en ligne chaque jour</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1&#xa0;h</translation>
    </message>
    <message>
        <source>Online time by day</source>
        <translation>Temps en ligne par jour</translation>
    </message>
    <message>
        <source>%1: %2 online, %3 used by the day&apos;s end, against a pace of %4</source>
        <translation>%1&#x202f;: %2 en ligne, %3 utilisées à la fin du jour, pour un rythme de %4</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>The session history cannot be read: %1</source>
        <translation>Impossible de lire l’historique des sessions&#x202f;: %1</translation>
    </message>
    <message>
        <source>The session history %1 is not readable as one (%2).</source>
        <translation>Le fichier %1 n’est pas lisible comme historique des sessions (%2).</translation>
    </message>
    <message>
        <source>The session history could not be written out.</source>
        <translation>Impossible d’afficher l’historique des sessions.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Vadizi History</source>
        <translation>Historique de Vadizi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>How</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>This period, from %1</source>
        <translation>Cette période, depuis le %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Depuis le %1</translation>
    </message>
    <message>
        <source>This period</source>
        <translation>Cette période</translation>
    </message>
    <message>
        <source>The history cannot be read: %1</source>
        <translation>Impossible de lire l’historique&#x202f;: %1</translation>
    </message>
    <message>
        <source>Days left: %1   Daily budget: %2</source>
        <translation>Jours restants&#x202f;: %1   Budget quotidien&#x202f;: %2</translation>
    </message>
    <message>
        <source>Used in this period: %1</source>
        <translation>Utilisé sur cette période&#x202f;: %1</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Période&#x202f;:</translation>
    </message>
    <message>
        <source>Sessions of the period</source>
        <translation>Sessions de la période</translation>
    </message>
</context>
<context>
    <name>HistoryWiring</name>
    <message>
        <source>Vadizi history</source>
        <translation>Historique de Vadizi</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>%1: the folder is missing</source>
        <translation>%1&#x202f;: le dossier n’existe pas</translation>
    </message>
    <message>
        <source>%1: permission denied</source>
        <translation>%1&#x202f;: permission refusée</translation>
    </message>
    <message>
        <source>%1: it is not a plain file</source>
        <translation>%1&#x202f;: ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: it cannot be made</source>
        <translation>%1&#x202f;: impossible de le créer</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>session</source>
        <translation>session</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>réglage</translation>
    </message>
    <message>
        <source>rollover</source>
        <translation>nouvelle période</translation>
    </message>
    <message>
        <source>correction</source>
        <translation>correction</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>récapitulatif</translation>
    </message>
    <message>
        <source>open</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>coupure</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>fermeture du programme</translation>
    </message>
    <message>
        <source>logged out</source>
        <translation>fermeture de session</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>interruption</translation>
    </message>
    <message>
        <source>line %1: bad period</source>
        <translation>ligne %1&#x202f;: période non valide</translation>
    </message>
    <message>
        <source>line %1: unknown kind</source>
        <translation>ligne %1&#x202f;: type de ligne inconnu</translation>
    </message>
    <message>
        <source>line %1: bad time</source>
        <translation>ligne %1&#x202f;: heure non valide</translation>
    </message>
    <message>
        <source>line %1: bad figure</source>
        <translation>ligne %1&#x202f;: nombre non valide</translation>
    </message>
    <message>
        <source>line %1: bad connection</source>
        <translation>ligne %1&#x202f;: nom de connexion non valide</translation>
    </message>
    <message>
        <source>line %1: unknown end</source>
        <translation>ligne %1&#x202f;: fin de session inconnue</translation>
    </message>
    <message>
        <source>line %1: end does not fit the kind</source>
        <translation>ligne %1&#x202f;: la fin ne correspond pas au type de ligne</translation>
    </message>
    <message>
        <source>line %1: connection on a row that is no session</source>
        <translation>ligne %1&#x202f;: connexion sur une ligne qui n’est pas une session</translation>
    </message>
    <message>
        <source>line %1: negative session</source>
        <translation>ligne %1&#x202f;: session de durée négative</translation>
    </message>
    <message>
        <source>line %1: rollover that does not start from 0</source>
        <translation>ligne %1&#x202f;: changement de période qui ne part pas de 0</translation>
    </message>
    <message>
        <source>line %1: figures that do not add up</source>
        <translation>ligne %1&#x202f;: les chiffres ne concordent pas</translation>
    </message>
    <message>
        <source>line %1: summary that does not start from 0</source>
        <translation>ligne %1&#x202f;: récapitulatif qui ne part pas de 0</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>plus de %1 octets</translation>
    </message>
    <message>
        <source>line %1: longer than %2 bytes</source>
        <translation>ligne %1&#x202f;: plus longue que %2 octets</translation>
    </message>
    <message>
        <source>line %1: not the history&apos;s header</source>
        <translation>ligne %1&#x202f;: ce n’est pas l’en-tête de l’historique</translation>
    </message>
    <message>
        <source>line %1: not %2 fields</source>
        <translation>ligne %1&#x202f;: n’a pas %2 champs</translation>
    </message>
    <message>
        <source>line %1: no header</source>
        <translation>ligne %1&#x202f;: pas d’en-tête</translation>
    </message>
    <message>
        <source>added</source>
        <translation>ajout</translation>
    </message>
</context>
<context>
    <name>LedgerFile</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>impossible d’ouvrir %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 dépasse %2 octets</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>cannot make the folder of %1: %2</source>
        <translation>impossible de créer le dossier de %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d’écrire %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>cannot rename over %1: %2</source>
        <translation>impossible de remplacer %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>cannot rename %1: %2</source>
        <translation>impossible de renommer %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>too many files set aside beside %1</source>
        <translation>trop de fichiers mis de côté près de %1</translation>
    </message>
</context>
<context>
    <name>LinuxHangUp</name>
    <message>
        <source>NetworkManager did not let Vadizi hang up: not authorized</source>
        <translation>NetworkManager n’a pas laissé Vadizi raccrocher&#x202f;: non autorisé</translation>
    </message>
    <message>
        <source>NetworkManager did not hang up</source>
        <translation>NetworkManager n’a pas raccroché</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no connection that counts is up.</source>
        <translation>Vadizi ne peut pas raccrocher&#x202f;: aucune connexion comptée n’est établie.</translation>
    </message>
</context>
<context>
    <name>LogindSleepWatch</name>
    <message>
        <source>Storing the online time used before the computer sleeps</source>
        <translation>Enregistre le temps de connexion utilisé avant la mise en veille de l’ordinateur</translation>
    </message>
</context>
<context>
    <name>NativeSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>il dépasse %1 octets</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>il a changé pendant la lecture</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>the file is not writable</source>
        <translation>le fichier n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>the settings could not be written</source>
        <translation>les réglages n’ont pas pu être écrits</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>un autre programme détient son verrou</translation>
    </message>
    <message>
        <source>the file is left as it is: %1</source>
        <translation>le fichier reste tel quel&#x202f;: %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Vadizi Options</source>
        <translation>Options de Vadizi</translation>
    </message>
    <message>
        <source>Other (first/next in seconds)</source>
        <translation>Autre (premier/suivant en secondes)</translation>
    </message>
    <message>
        <source>first/next</source>
        <translation>premier/suivant</translation>
    </message>
    <message>
        <source>Seconds billed for the first second, then for each further one begun; 1 to 3600 each</source>
        <translation>Secondes facturées pour la première seconde, puis pour chaque seconde entamée&#x202f;; de 1 à 3600 chacune</translation>
    </message>
    <message>
        <source>&amp;Hang up when the time is used up</source>
        <translation>&amp;Raccrocher quand le temps est épuisé</translation>
    </message>
    <message>
        <source>&amp;Billing:</source>
        <translation>&amp;Facturation&#x202f;:</translation>
    </message>
    <message>
        <source>&amp;Increment:</source>
        <translation>&amp;Pas&#x202f;:</translation>
    </message>
    <message>
        <source>Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6.</source>
        <translation>Saisissez le pas sous la forme premier/suivant en secondes, de 1 à 3600 chacun, par exemple 60/6.</translation>
    </message>
    <message>
        <source>Per second (1/1)</source>
        <translation>À la seconde (1/1)</translation>
    </message>
    <message>
        <source>Per started minute (60/60)</source>
        <translation>À la minute entamée (60/60)</translation>
    </message>
    <message>
        <source>First minute, then per 6 s (60/6)</source>
        <translation>Première minute, puis par 6 s (60/6)</translation>
    </message>
    <message>
        <source>First 30 s, then per 6 s (30/6)</source>
        <translation>30 s d’abord, puis par 6 s (30/6)</translation>
    </message>
    <message>
        <source>First minute, then per second (60/1)</source>
        <translation>Première minute, puis à la seconde (60/1)</translation>
    </message>
    <message>
        <source>Per started 30 s (30/30)</source>
        <translation>Par tranche de 30 s entamée (30/30)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Count: &amp;every dial-up connection</source>
        <translation>Compter&#x202f;: toute connexion &amp;commutée</translation>
    </message>
    <message>
        <source>&amp;only these:</source>
        <translation>&amp;uniquement celles-ci&#x202f;:</translation>
    </message>
    <message>
        <source>%1 (not there now)</source>
        <translation>%1 (absente pour l’instant)</translation>
    </message>
    <message>
        <source>A connection&apos;s name</source>
        <translation>Nom d’une connexion</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>A connection&apos;s name is 1 to 255 characters, none of them a control character.</source>
        <translation>Le nom d’une connexion compte de 1 à 255 caractères, dont aucun caractère de contrôle.</translation>
    </message>
    <message>
        <source>Check the connections to count, or count every dial-up connection.</source>
        <translation>Cochez les connexions à compter, ou comptez toutes les connexions commutées.</translation>
    </message>
    <message>
        <source>None of the chosen connections is there now: nothing is counted until one is.</source>
        <translation>Aucune des connexions choisies n’est présente&#x202f;: rien n’est compté tant qu’aucune ne l’est.</translation>
    </message>
    <message>
        <source>%1 (phone-book entry)</source>
        <translation>%1 (entrée de l’annuaire téléphonique)</translation>
    </message>
    <message>
        <source>%1 (connection)</source>
        <translation>%1 (connexion)</translation>
    </message>
    <message>
        <source>Connections to count</source>
        <translation>Connexions à compter</translation>
    </message>
    <message>
        <source>&amp;Tell me when today&apos;s share of the time left is used</source>
        <translation>Me prévenir &amp;quand la part d’aujourd’hui du temps restant est épuisée</translation>
    </message>
</context>
<context>
    <name>QtSettingsStore</name>
    <message>
        <source>could not save %1=%2 to %3: %4</source>
        <translation>impossible d’enregistrer %1=%2 dans %3&#x202f;: %4</translation>
    </message>
    <message>
        <source>could not save %1 to %2: %3</source>
        <translation>impossible d’enregistrer %1 dans %2&#x202f;: %3</translation>
    </message>
    <message>
        <source>could not read %1: %2; the file is left as it is, and nothing is saved to it until it can be read</source>
        <translation>impossible de lire %1&#x202f;: %2&#x202f;; le fichier reste tel quel et rien n’y est enregistré tant qu’il ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>RasHangUp</name>
    <message>
        <source>Vadizi cannot hang up: the Remote Access Service offers no way to.</source>
        <translation>Vadizi ne peut pas raccrocher&#x202f;: le service d’accès à distance n’en offre pas le moyen.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: the connections could not be listed (error %1).</source>
        <translation>Vadizi ne peut pas raccrocher&#x202f;: impossible d’énumérer les connexions (erreur %1).</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no dial-up connection is up.</source>
        <translation>Vadizi ne peut pas raccrocher&#x202f;: aucune connexion commutée n’est établie.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: %1 is no longer listed.</source>
        <translation>Vadizi ne peut pas raccrocher&#x202f;: %1 ne figure plus dans la liste.</translation>
    </message>
    <message>
        <source>Vadizi could not hang up the connection: the system answered error %1.</source>
        <translation>Vadizi n’a pas pu raccrocher&#x202f;: le système a répondu par l’erreur %1.</translation>
    </message>
</context>
<context>
    <name>RegistrySettingsStore</name>
    <message>
        <source>Vadizi could not read its figures from the registry key %1: %2

It saves nothing there until it can read them, keeps the figures while it runs and tries again every 30 seconds; this message shows again only after the key has been read in between.</source>
        <translation>Vadizi n’a pas pu lire ses valeurs dans la clé de Registre %1&#x202f;: %2

Il n’y enregistre rien tant qu’il ne peut pas les lire, garde les valeurs tant qu’il tourne et réessaie toutes les 30 secondes&#x202f;; ce message ne réapparaît qu’après une lecture réussie de la clé entre-temps.</translation>
    </message>
    <message>
        <source>Vadizi could not save its figures in the registry key %1: %2

It keeps them while it runs and tries again every 30 seconds; this message shows again only after a save has worked in between.</source>
        <translation>Vadizi n’a pas pu enregistrer ses valeurs dans la clé de Registre %1&#x202f;: %2

Il les garde tant qu’il tourne et réessaie toutes les 30 secondes&#x202f;; ce message ne réapparaît qu’après un enregistrement réussi entre-temps.</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Régler</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Add time…</source>
        <translation>Ajouter du temps…</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Used up; new period on %1</source>
        <translation>Épuisé&#x202f;; nouvelle période le %1</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 day</source>
        <translation>Budget quotidien&#x202f;: %1 pour %2 jour</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 days</source>
        <translation>Budget quotidien&#x202f;: %1 pour %2 jours</translation>
    </message>
    <message>
        <source>Runs out at this pace: %1</source>
        <translation>À ce rythme, le forfait sera épuisé le %1</translation>
    </message>
    <message>
        <source>Online time left</source>
        <translation>Temps restant</translation>
    </message>
    <message>
        <source>Time Exceeded</source>
        <translation>Temps dépassé</translation>
    </message>
    <message>
        <source>Vadizi Offline</source>
        <translation>Vadizi au repos</translation>
    </message>
    <message>
        <source>The billing increment &quot;%1&quot; is not first/next in seconds from 1 to 3600; counting by the second.</source>
        <translation>Le pas de facturation «&#x202f;%1&#x202f;» n’est pas de la forme premier/suivant en secondes de 1 à 3600&#x202f;; le décompte se fait à la seconde.</translation>
    </message>
    <message>
        <source>Hanging up: the online time allowance is used up.</source>
        <translation>Raccrochage&#x202f;: le forfait de temps de connexion est épuisé.</translation>
    </message>
    <message>
        <source>Online time used up</source>
        <translation>Temps de connexion épuisé</translation>
    </message>
    <message>
        <source>Cannot hang up</source>
        <translation>Impossible de raccrocher</translation>
    </message>
    <message>
        <source>Vadizi cannot end this connection.</source>
        <translation>Vadizi ne peut pas mettre fin à cette connexion.</translation>
    </message>
    <message>
        <source>Last hour of online time</source>
        <translation>Dernière heure de connexion</translation>
    </message>
    <message>
        <source>Last five minutes of online time</source>
        <translation>Cinq dernières minutes de connexion</translation>
    </message>
    <message>
        <source>Vadizi OnLine</source>
        <translation>Vadizi en ligne</translation>
    </message>
    <message>
        <source>Counting: %1</source>
        <translation>Comptée&#x202f;: %1</translation>
    </message>
    <message>
        <source>The session history %1 is in use by another program (%2); its rows wait until it is free.</source>
        <translation>L’historique des sessions %1 est utilisé par un autre programme (%2)&#x202f;; ses lignes attendent qu’il soit libre.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time.</source>
        <translation>L’historique des sessions %1 est inutilisable (%2) et ne peut être mis de côté (%3)&#x202f;; aucun historique n’est tenu cette fois.</translation>
    </message>
    <message>
        <source>The session history %1 could not be used (%2); it was kept as %3 and a new one begun.</source>
        <translation>L’historique des sessions %1 était inutilisable (%2)&#x202f;; il a été conservé sous %3 et un nouveau a été commencé.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written: %2</source>
        <translation>Impossible d’écrire l’historique des sessions %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written (%2); its rows wait until it can.</source>
        <translation>Impossible d’écrire l’historique des sessions %1 (%2)&#x202f;; ses lignes attendent que ce soit possible.</translation>
    </message>
    <message>
        <source>The session history %1 was gone; a new one is begun without the rows it held.</source>
        <translation>L’historique des sessions %1 avait disparu&#x202f;; un nouveau est commencé sans les lignes qu’il contenait.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi n’a pas pu lire le forfait&#x202f;: la valeur enregistrée %1 ne contient aucun nombre sous forme de texte. Il compte comme si le forfait valait 0, ne raccroche jamais pour lui et laisse la valeur enregistrée telle quelle jusqu’à ce que vous saisissiez le forfait dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 &quot;%2&quot; is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi n’a pas pu lire le forfait&#x202f;: la valeur enregistrée %1 «&#x202f;%2&#x202f;» n’est pas un nombre de secondes. Il compte comme si le forfait valait 0, ne raccroche jamais pour lui et laisse la valeur enregistrée telle quelle jusqu’à ce que vous saisissiez le forfait dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi n’a pas pu lire le temps utilisé&#x202f;: la valeur enregistrée %1 ne contient aucun nombre sous forme de texte. Tant qu’il tourne, il compte le temps utilisé à partir de 0 et laisse la valeur enregistrée telle quelle jusqu’à ce que vous saisissiez le temps utilisé dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 &quot;%2&quot; is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi n’a pas pu lire le temps utilisé&#x202f;: la valeur enregistrée %1 «&#x202f;%2&#x202f;» n’est pas un nombre de secondes. Tant qu’il tourne, il compte le temps utilisé à partir de 0 et laisse la valeur enregistrée telle quelle jusqu’à ce que vous saisissiez le temps utilisé dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>1 MMM</source>
        <translation>&apos;1er&apos; MMM</translation>
    </message>
    <message>
        <source>d MMM</source>
        <translation>d MMM</translation>
    </message>
    <message>
        <source>Runs out at this pace: not this period</source>
        <translation>À ce rythme, le forfait tiendra jusqu’à la fin de la période</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 holds no number as text. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi n’a pas pu lire la période de compte&#x202f;: la valeur enregistrée %1 ne contient aucun nombre sous forme de texte. Il ne commence aucune nouvelle période et laisse la valeur enregistrée telle quelle jusqu’à ce que vous enregistriez le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 &quot;%2&quot; is not a whole number. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi n’a pas pu lire la période de compte&#x202f;: la valeur enregistrée %1 «&#x202f;%2&#x202f;» n’est pas un nombre entier. Il ne commence aucune nouvelle période et laisse la valeur enregistrée telle quelle jusqu’à ce que vous enregistriez le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the billing increment: the stored %1 &quot;%2&quot; is not first/next in seconds from 1 to 3600. It counts by the second until you choose the increment in the options dialog.</source>
        <translation>Vadizi n’a pas pu lire le pas de facturation&#x202f;: la valeur enregistrée %1 «&#x202f;%2&#x202f;» n’est pas premier/suivant en secondes de 1 à 3600. Il compte à la seconde jusqu’à ce que vous choisissiez le pas dans la boîte de dialogue des options.</translation>
    </message>
    <message>
        <source>Vadizi could not read the hang-up option: the stored %1 &quot;%2&quot; is neither 0 nor 1. It does not hang up when the time is used up until you choose so in the options dialog.</source>
        <translation>Vadizi n’a pas pu lire l’option de raccrochage&#x202f;: la valeur enregistrée %1 «&#x202f;%2&#x202f;» n’est ni 0 ni 1. Il ne raccroche pas quand le temps est épuisé jusqu’à ce que vous le choisissiez dans la boîte de dialogue des options.</translation>
    </message>
    <message>
        <source>Vadizi could not read the list of connections to count, %1: it is too large or no list of names. It counts no connection until you choose them in the options dialog.</source>
        <translation>Vadizi n’a pas pu lire la liste des connexions à compter, %1&#x202f;: elle est trop grande ou n’est pas une liste de noms. Il ne compte aucune connexion jusqu’à ce que vous les choisissiez dans la boîte de dialogue des options.</translation>
    </message>
    <message>
        <source>The time allowance was not taken: enter 0 or more hours.</source>
        <translation>Le forfait n’a pas été accepté&#x202f;: saisissez 0 heure ou plus.</translation>
    </message>
    <message>
        <source>The time used was not taken: enter 0 or more hours.</source>
        <translation>Le temps utilisé n’a pas été accepté&#x202f;: saisissez 0 heure ou plus.</translation>
    </message>
    <message>
        <source>The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month.</source>
        <translation>Le jour de facturation n’a pas été accepté&#x202f;: saisissez un jour de 1 à 28, ou 0 pour la fin du mois.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Give the hours to add, such as 2.5.</source>
        <translation>«&#x202f;%1&#x202f;» n’est pas un nombre d’heures. Indiquez les heures à ajouter, par exemple 2,5.</translation>
    </message>
    <message>
        <source>Adding 0 hours changes nothing. Give the hours to add, such as 2.5.</source>
        <translation>Ajouter 0 heure ne change rien. Indiquez les heures à ajouter, par exemple 2,5.</translation>
    </message>
    <message>
        <source>Vadizi cannot add %1 hours: this period&apos;s allowance would be more than it can hold.</source>
        <translation>Vadizi ne peut pas ajouter %1 heures&#x202f;: le forfait de cette période dépasserait ce qu’il peut enregistrer.</translation>
    </message>
    <message>
        <source>Vadizi cannot take away %1 hours: only %2 hours were added to this period.</source>
        <translation>Vadizi ne peut pas retirer %1 heures&#x202f;: seulement %2 heures ont été ajoutées à cette période.</translation>
    </message>
    <message>
        <source>Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.</source>
        <translation>Vadizi ne peut pas ajouter de temps tant que le temps ajouté enregistré pour cette période n’est pas un nombre de secondes. Corrigez ou supprimez d’abord la valeur enregistrée.</translation>
    </message>
    <message>
        <source>Vadizi could not read the time added to this period: the stored %1 &quot;%2&quot; with the period &quot;%3&quot; is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.</source>
        <translation>Vadizi n’a pas pu lire le temps ajouté à cette période&#x202f;: la valeur %1 enregistrée «&#x202f;%2&#x202f;» avec la période «&#x202f;%3&#x202f;» n’est pas un nombre de secondes avec un premier jour. Il compte comme si aucun temps n’avait été ajouté et laisse la valeur enregistrée telle quelle jusqu’à ce que vous la corrigiez ou la supprimiez.</translation>
    </message>
    <message>
        <source>The running Vadizi window did not answer, so no time was added.</source>
        <translation>La fenêtre de Vadizi en cours d’exécution n’a pas répondu&#x202f;: aucun temps n’a été ajouté.</translation>
    </message>
    <message>
        <source>Today&apos;s share of the online time is used</source>
        <translation>La part d’aujourd’hui du temps de connexion est épuisée</translation>
    </message>
    <message>
        <source>Online today: %1, today&apos;s share: %2.
Tomorrow&apos;s budget: %3.</source>
        <translation>En ligne aujourd’hui&#x202f;: %1, part d’aujourd’hui&#x202f;: %2.
Budget de demain&#x202f;: %3.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vadizi is already running.</source>
        <translation>Vadizi est déjà lancé.</translation>
    </message>
    <message>
        <source>Vadizi does not start: it cannot make sure that it runs only once for these settings, as no folder takes its lock (%1).</source>
        <translation>Vadizi ne démarre pas&#x202f;: il ne peut pas s’assurer qu’il ne tourne qu’une fois pour ces réglages, car aucun dossier n’accepte son verrou (%1).</translation>
    </message>
</context>
</TS>
