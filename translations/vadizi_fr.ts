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
        <translation>Ajouter à cette &amp;période :</translation>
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
        <translation>avec --status : afficher une nouvelle ligne à chaque changement, jusqu’à l’arrêt du programme</translation>
    </message>
    <message>
        <source>print the stored online sessions, or as JSON, and exit</source>
        <translation>afficher les sessions enregistrées, ou en JSON, et quitter</translation>
    </message>
    <message>
        <source>with --history: every period, not only the current one</source>
        <translation>avec --history : toutes les périodes, pas seulement la période en cours</translation>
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
        <translation>%1 : n’accepte pas de valeur ici</translation>
    </message>
    <message>
        <source>%1: the only form is %2=json</source>
        <translation>%1 : la seule forme est %2=json</translation>
    </message>
    <message>
        <source>%1: goes with no other mode</source>
        <translation>%1 : ne se combine avec aucun autre mode</translation>
    </message>
    <message>
        <source>%1: takes no value</source>
        <translation>%1 : n’accepte pas de valeur</translation>
    </message>
    <message>
        <source>%1: the only form is --period=all</source>
        <translation>%1 : la seule forme est --period=all</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1: needs a value</source>
        <translation>%1 : demande une valeur</translation>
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
        <translation>Utilisation : %1</translation>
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
        <translation>ajouter des heures achetées au forfait de cette période (négatif : retirer des heures ajoutées par erreur), afficher le nouveau temps restant et quitter</translation>
    </message>
    <message>
        <source>%1: needs the hours to add, as in --add-time=2.5</source>
        <translation>%1 : il faut les heures à ajouter, comme dans --add-time=2.5</translation>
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
        <translation>Options : facturation, raccrocher à la limite</translation>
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
        <translation>Comment</translation>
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
        <translation>Impossible de lire l’historique : %1</translation>
    </message>
    <message>
        <source>Days left: %1   Daily budget: %2</source>
        <translation>Jours restants : %1   Budget quotidien : %2</translation>
    </message>
    <message>
        <source>Used in this period: %1</source>
        <translation>Utilisé sur cette période : %1</translation>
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
        <translation>changement de période</translation>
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
        <translation>coupée</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>programme fermé</translation>
    </message>
    <message>
        <source>logged out</source>
        <translation>déconnexion</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>added</source>
        <translation>ajout</translation>
    </message>
</context>
<context>
    <name>LinuxHangUp</name>
    <message>
        <source>NetworkManager did not let Vadizi hang up: not authorized</source>
        <translation>NetworkManager n’a pas laissé Vadizi raccrocher : non autorisé</translation>
    </message>
    <message>
        <source>NetworkManager did not hang up</source>
        <translation>NetworkManager n’a pas raccroché</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no connection that counts is up.</source>
        <translation>Vadizi ne peut pas raccrocher : aucune connexion comptée n&apos;est établie.</translation>
    </message>
</context>
<context>
    <name>LogindSleepWatch</name>
    <message>
        <source>Storing the online time used before the computer sleeps</source>
        <translation>Enregistre le temps de connexion utilisé avant la mise en veille de l&apos;ordinateur</translation>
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
        <translation>Secondes facturées pour la première seconde, puis pour chaque seconde entamée ; de 1 à 3600 chacune</translation>
    </message>
    <message>
        <source>&amp;Hang up when the time is used up</source>
        <translation>&amp;Raccrocher quand le temps est épuisé</translation>
    </message>
    <message>
        <source>&amp;Billing:</source>
        <translation>&amp;Facturation :</translation>
    </message>
    <message>
        <source>&amp;Increment:</source>
        <translation>&amp;Pas :</translation>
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
        <translation>30 premières s, puis par 6 s (30/6)</translation>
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
        <translation>Compter : toute connexion &amp;commutée</translation>
    </message>
    <message>
        <source>&amp;only these:</source>
        <translation>&amp;uniquement celles-ci :</translation>
    </message>
    <message>
        <source>%1 (not there now)</source>
        <translation>%1 (absente pour l&apos;instant)</translation>
    </message>
    <message>
        <source>A connection&apos;s name</source>
        <translation>Nom d&apos;une connexion</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>A connection&apos;s name is 1 to 255 characters, none of them a control character.</source>
        <translation>Le nom d&apos;une connexion compte de 1 à 255 caractères, dont aucun caractère de contrôle.</translation>
    </message>
    <message>
        <source>Check the connections to count, or count every dial-up connection.</source>
        <translation>Cochez les connexions à compter, ou comptez toutes les connexions commutées.</translation>
    </message>
    <message>
        <source>None of the chosen connections is there now: nothing is counted until one is.</source>
        <translation>Aucune des connexions choisies n&apos;est présente : rien n&apos;est compté tant qu&apos;aucune ne l&apos;est.</translation>
    </message>
    <message>
        <source>&amp;Tell me when today&apos;s share of the time left is used</source>
        <translation>Me prévenir &amp;quand la part d’aujourd’hui du temps restant est épuisée</translation>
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
        <source>Add time…</source>
        <translation>Ajouter du temps…</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Jan</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>août</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>déc.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Used up; new period on %1</source>
        <translation>Épuisé ; nouvelle période le %1</translation>
    </message>
    <message>
        <source>not this period</source>
        <translation>pas sur cette période</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 day</source>
        <translation>Budget quotidien : %1 pour %2 jour</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 days</source>
        <translation>Budget quotidien : %1 pour %2 jours</translation>
    </message>
    <message>
        <source>Runs out at this pace: %1</source>
        <translation>À ce rythme, épuisé le : %1</translation>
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
        <translation>Vadizi hors ligne</translation>
    </message>
    <message>
        <source>The billing increment &quot;%1&quot; is not first/next in seconds from 1 to 3600; counting by the second.</source>
        <translation>Le pas de facturation « %1 » n’est pas de la forme premier/suivant en secondes de 1 à 3600 ; le décompte se fait à la seconde.</translation>
    </message>
    <message>
        <source>Hanging up: the online time allowance is used up.</source>
        <translation>Raccrochage : le forfait de temps de connexion est épuisé.</translation>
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
        <translation>Comptée : %1</translation>
    </message>
    <message>
        <source>The session history %1 is in use by another program (%2); its rows wait until it is free.</source>
        <translation>L&apos;historique des sessions %1 est utilisé par un autre programme (%2) ; ses lignes attendent qu&apos;il soit libre.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time.</source>
        <translation>L&apos;historique des sessions %1 est inutilisable (%2) et ne peut être mis de côté (%3) ; aucun historique n&apos;est tenu cette fois.</translation>
    </message>
    <message>
        <source>The session history %1 could not be used (%2); it was kept as %3 and a new one begun.</source>
        <translation>L&apos;historique des sessions %1 était inutilisable (%2) ; il a été conservé sous %3 et un nouveau a été commencé.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written: %2</source>
        <translation>Impossible d&apos;écrire l&apos;historique des sessions %1 : %2</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written (%2); its rows wait until it can.</source>
        <translation>Impossible d&apos;écrire l&apos;historique des sessions %1 (%2) ; ses lignes attendent que ce soit possible.</translation>
    </message>
    <message>
        <source>The session history %1 was gone; a new one is begun without the rows it held.</source>
        <translation>L&apos;historique des sessions %1 avait disparu ; un nouveau est commencé sans les lignes qu&apos;il contenait.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi n&apos;a pas pu lire le crédit de temps : la valeur enregistrée %1 ne contient aucun nombre sous forme de texte. Il compte comme si le crédit valait 0, ne raccroche jamais pour lui et laisse la valeur enregistrée telle quelle jusqu&apos;à ce que vous saisissiez le crédit dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 &quot;%2&quot; is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi n&apos;a pas pu lire le crédit de temps : la valeur enregistrée %1 « %2 » n&apos;est pas un nombre de secondes. Il compte comme si le crédit valait 0, ne raccroche jamais pour lui et laisse la valeur enregistrée telle quelle jusqu&apos;à ce que vous saisissiez le crédit dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi n&apos;a pas pu lire le temps utilisé : la valeur enregistrée %1 ne contient aucun nombre sous forme de texte. Tant qu&apos;il tourne, il compte le temps utilisé à partir de 0 et laisse la valeur enregistrée telle quelle jusqu&apos;à ce que vous saisissiez le temps utilisé dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 &quot;%2&quot; is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi n&apos;a pas pu lire le temps utilisé : la valeur enregistrée %1 « %2 » n&apos;est pas un nombre de secondes. Tant qu&apos;il tourne, il compte le temps utilisé à partir de 0 et laisse la valeur enregistrée telle quelle jusqu&apos;à ce que vous saisissiez le temps utilisé dans le panneau de réglage.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Give the hours to add, such as 2.5.</source>
        <translation>« %1 » n’est pas un nombre d’heures. Indiquez les heures à ajouter, par exemple 2,5.</translation>
    </message>
    <message>
        <source>Adding 0 hours changes nothing. Give the hours to add, such as 2.5.</source>
        <translation>Ajouter 0 heure ne change rien. Indiquez les heures à ajouter, par exemple 2,5.</translation>
    </message>
    <message>
        <source>Vadizi cannot add %1 hours: this period&apos;s allowance would be more than it can hold.</source>
        <translation>Vadizi ne peut pas ajouter %1 heures : le forfait de cette période dépasserait ce qu’il peut enregistrer.</translation>
    </message>
    <message>
        <source>Vadizi cannot take away %1 hours: only %2 hours were added to this period.</source>
        <translation>Vadizi ne peut pas retirer %1 heures : seulement %2 heures ont été ajoutées à cette période.</translation>
    </message>
    <message>
        <source>Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.</source>
        <translation>Vadizi ne peut pas ajouter de temps tant que le temps ajouté enregistré pour cette période n’est pas un nombre de secondes. Corrigez ou supprimez d’abord la valeur enregistrée.</translation>
    </message>
    <message>
        <source>Vadizi could not read the time added to this period: the stored %1 &quot;%2&quot; with the period &quot;%3&quot; is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.</source>
        <translation>Vadizi n’a pas pu lire le temps ajouté à cette période : la valeur %1 enregistrée « %2 » avec la période « %3 » n’est pas un nombre de secondes avec un premier jour. Il compte comme si aucun temps n’avait été ajouté et laisse la valeur enregistrée telle quelle jusqu’à ce que vous la corrigiez ou la supprimiez.</translation>
    </message>
    <message>
        <source>The running Vadizi window did not answer, so no time was added.</source>
        <translation>La fenêtre de Vadizi en cours d’exécution n’a pas répondu : aucun temps n’a été ajouté.</translation>
    </message>
    <message>
        <source>Today&apos;s share of the online time is used</source>
        <translation>La part d’aujourd’hui du temps de connexion est épuisée</translation>
    </message>
    <message>
        <source>Online today: %1, today&apos;s share: %2.
Tomorrow&apos;s budget: %3.</source>
        <translation>En ligne aujourd’hui : %1, part d’aujourd’hui : %2.
Budget de demain : %3.</translation>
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
        <translation>Vadizi ne démarre pas : il ne peut pas s&apos;assurer qu&apos;il ne tourne qu&apos;une fois pour ces réglages, car aucun dossier n&apos;accepte son verrou (%1).</translation>
    </message>
</context>
</TS>
