<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add time</source>
        <translation>Añadir tiempo</translation>
    </message>
    <message>
        <source>Add to this &amp;period:</source>
        <translation>Añadir a este &amp;periodo:</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>print the time left as the minimized window shows it, or as one JSON line for a panel, and exit</source>
        <translation>mostrar el tiempo restante tal como lo muestra la ventana minimizada, o como una línea JSON para un panel, y salir</translation>
    </message>
    <message>
        <source>with --status: print a new line at each change until killed</source>
        <translation>con --status: mostrar una línea nueva con cada cambio hasta que se termine el proceso</translation>
    </message>
    <message>
        <source>print the stored online sessions, or as JSON, and exit</source>
        <translation>mostrar las sesiones guardadas, o en JSON, y salir</translation>
    </message>
    <message>
        <source>with --history: every period, not only the current one</source>
        <translation>con --history: todos los periodos, no solo el actual</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>mostrar esta ayuda y salir</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>mostrar la versión y salir</translation>
    </message>
    <message>
        <source>%1: takes no value here</source>
        <translation>%1: aquí no admite ningún valor</translation>
    </message>
    <message>
        <source>%1: the only form is %2=json</source>
        <translation>%1: la única forma es %2=json</translation>
    </message>
    <message>
        <source>%1: goes with no other mode</source>
        <translation>%1: no se combina con ningún otro modo</translation>
    </message>
    <message>
        <source>%1: takes no value</source>
        <translation>%1: no admite ningún valor</translation>
    </message>
    <message>
        <source>%1: the only form is --period=all</source>
        <translation>%1: la única forma es --period=all</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>%1: needs a value</source>
        <translation>%1: necesita un valor</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argumento inesperado %1</translation>
    </message>
    <message>
        <source>--watch goes with --status</source>
        <translation>--watch solo se usa con --status</translation>
    </message>
    <message>
        <source>--period goes with --history</source>
        <translation>--period solo se usa con --history</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Without options, shows the window that counts the online time of the month&apos;s allowance.</source>
        <translation>Sin opciones, muestra la ventana que cuenta el tiempo de conexión del bono mensual.</translation>
    </message>
    <message>
        <source>--status exits 33 in the last five minutes and once the allowance is used up, else 0.</source>
        <translation>--status termina con 33 en los últimos cinco minutos y cuando el bono se ha agotado; si no, con 0.</translation>
    </message>
    <message>
        <source>add bought hours to this period&apos;s allowance (negative: take back hours added by mistake), print the new time left and exit</source>
        <translation>añadir horas compradas al bono de este periodo (negativo: retirar horas añadidas por error), mostrar el nuevo tiempo restante y salir</translation>
    </message>
    <message>
        <source>%1: needs the hours to add, as in --add-time=2.5</source>
        <translation>%1: necesita las horas que añadir, como en --add-time=2.5</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Setup or reset times</source>
        <translation>Configurar o poner a cero los tiempos</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>##.# Monthly time allowance in hours</source>
        <translation>##.# Bono mensual de tiempo en horas</translation>
    </message>
    <message>
        <source>&lt; Time allowance</source>
        <translation>&lt; Bono de tiempo</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>##.# time used .1hr increment</source>
        <translation>##.# tiempo usado en pasos de 0,1 h</translation>
    </message>
    <message>
        <source>&lt; Time used</source>
        <translation>&lt; Tiempo usado</translation>
    </message>
    <message>
        <source>##.# Last monthly A/C day, 1-28 else 0</source>
        <translation>##.# Último día de facturación del mes, 1-28; si no, 0</translation>
    </message>
    <message>
        <source>&lt; End of month day else enter 0</source>
        <translation>&lt; Día de cierre del mes, si no 0</translation>
    </message>
    <message>
        <source>Options: billing increment, hang-up at the limit</source>
        <translation>Opciones: incremento de tarificación, colgar al llegar al límite</translation>
    </message>
    <message>
        <source>Vadizi %1 - by the Vadizi developers</source>
        <translation>Vadizi %1 - del equipo de Vadizi</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Monthly time allowance in hours</source>
        <translation>Bono mensual de tiempo en horas</translation>
    </message>
    <message>
        <source>Time used in hours</source>
        <translation>Tiempo usado en horas</translation>
    </message>
    <message>
        <source>Last day of the account month, 1 to 28, or 0 for the month&apos;s end</source>
        <translation>Último día del mes de facturación, de 1 a 28, o 0 para el fin de mes</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>&amp;Add time…</source>
        <translation>Añadir &amp;tiempo…</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>used</source>
        <translation>usado</translation>
    </message>
    <message>
        <source>pace of the allowance</source>
        <translation>ritmo del bono</translation>
    </message>
    <message>
        <source>online each day</source>
        <translation>conectado cada día</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Online time by day</source>
        <translation>Tiempo en línea por día</translation>
    </message>
    <message>
        <source>%1: %2 online, %3 used by the day&apos;s end, against a pace of %4</source>
        <translation>%1: %2 en línea, %3 usadas al final del día, frente a un ritmo de %4</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>The session history cannot be read: %1</source>
        <translation>No se puede leer el historial de sesiones: %1</translation>
    </message>
    <message>
        <source>The session history %1 is not readable as one (%2).</source>
        <translation>El archivo %1 no se puede leer como historial de sesiones (%2).</translation>
    </message>
    <message>
        <source>The session history could not be written out.</source>
        <translation>No se pudo mostrar el historial de sesiones.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Vadizi History</source>
        <translation>Historial de Vadizi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>How</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>This period, from %1</source>
        <translation>Este periodo, desde el %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Desde el %1</translation>
    </message>
    <message>
        <source>This period</source>
        <translation>Este periodo</translation>
    </message>
    <message>
        <source>The history cannot be read: %1</source>
        <translation>No se puede leer el historial: %1</translation>
    </message>
    <message>
        <source>Days left: %1   Daily budget: %2</source>
        <translation>Días restantes: %1   Presupuesto diario: %2</translation>
    </message>
    <message>
        <source>Used in this period: %1</source>
        <translation>Usado en este periodo: %1</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Periodo:</translation>
    </message>
    <message>
        <source>Sessions of the period</source>
        <translation>Sesiones del periodo</translation>
    </message>
</context>
<context>
    <name>HistoryWiring</name>
    <message>
        <source>Vadizi history</source>
        <translation>Historial de Vadizi</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>%1: the folder is missing</source>
        <translation>%1: la carpeta no existe</translation>
    </message>
    <message>
        <source>%1: permission denied</source>
        <translation>%1: permiso denegado</translation>
    </message>
    <message>
        <source>%1: it is not a plain file</source>
        <translation>%1: no es un archivo normal</translation>
    </message>
    <message>
        <source>%1: it cannot be made</source>
        <translation>%1: no se puede crear</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>session</source>
        <translation>sesión</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>configuración</translation>
    </message>
    <message>
        <source>rollover</source>
        <translation>nuevo periodo</translation>
    </message>
    <message>
        <source>correction</source>
        <translation>corrección</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>resumen</translation>
    </message>
    <message>
        <source>open</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>corte</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>cierre del programa</translation>
    </message>
    <message>
        <source>logged out</source>
        <translation>cierre de sesión</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>interrupción</translation>
    </message>
    <message>
        <source>line %1: bad period</source>
        <translation>línea %1: periodo no válido</translation>
    </message>
    <message>
        <source>line %1: unknown kind</source>
        <translation>línea %1: tipo de fila desconocido</translation>
    </message>
    <message>
        <source>line %1: bad time</source>
        <translation>línea %1: hora no válida</translation>
    </message>
    <message>
        <source>line %1: bad figure</source>
        <translation>línea %1: cifra no válida</translation>
    </message>
    <message>
        <source>line %1: bad connection</source>
        <translation>línea %1: nombre de conexión no válido</translation>
    </message>
    <message>
        <source>line %1: unknown end</source>
        <translation>línea %1: fin de sesión desconocido</translation>
    </message>
    <message>
        <source>line %1: end does not fit the kind</source>
        <translation>línea %1: el fin no corresponde al tipo de fila</translation>
    </message>
    <message>
        <source>line %1: connection on a row that is no session</source>
        <translation>línea %1: conexión en una fila que no es una sesión</translation>
    </message>
    <message>
        <source>line %1: negative session</source>
        <translation>línea %1: sesión de duración negativa</translation>
    </message>
    <message>
        <source>line %1: rollover that does not start from 0</source>
        <translation>línea %1: cambio de periodo que no empieza en 0</translation>
    </message>
    <message>
        <source>line %1: figures that do not add up</source>
        <translation>línea %1: las cifras no cuadran</translation>
    </message>
    <message>
        <source>line %1: summary that does not start from 0</source>
        <translation>línea %1: resumen que no empieza en 0</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>mayor de %1 bytes</translation>
    </message>
    <message>
        <source>line %1: longer than %2 bytes</source>
        <translation>línea %1: más larga de %2 bytes</translation>
    </message>
    <message>
        <source>line %1: not the history&apos;s header</source>
        <translation>línea %1: no es la cabecera del historial</translation>
    </message>
    <message>
        <source>line %1: not %2 fields</source>
        <translation>línea %1: no tiene %2 campos</translation>
    </message>
    <message>
        <source>line %1: no header</source>
        <translation>línea %1: sin cabecera</translation>
    </message>
    <message>
        <source>added</source>
        <translation>añadido</translation>
    </message>
</context>
<context>
    <name>LedgerFile</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 ocupa más de %2 bytes</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>cannot make the folder of %1: %2</source>
        <translation>no se puede crear la carpeta de %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>cannot rename over %1: %2</source>
        <translation>no se puede reemplazar %1: %2</translation>
    </message>
    <message>
        <source>cannot rename %1: %2</source>
        <translation>no se puede cambiar el nombre de %1: %2</translation>
    </message>
    <message>
        <source>too many files set aside beside %1</source>
        <translation>demasiados archivos apartados junto a %1</translation>
    </message>
</context>
<context>
    <name>LinuxHangUp</name>
    <message>
        <source>NetworkManager did not let Vadizi hang up: not authorized</source>
        <translation>NetworkManager no ha dejado colgar a Vadizi: sin autorización</translation>
    </message>
    <message>
        <source>NetworkManager did not hang up</source>
        <translation>NetworkManager no ha colgado</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no connection that counts is up.</source>
        <translation>Vadizi no puede colgar: no hay ninguna conexión contada activa.</translation>
    </message>
</context>
<context>
    <name>LogindSleepWatch</name>
    <message>
        <source>Storing the online time used before the computer sleeps</source>
        <translation>Guardando el tiempo de conexión usado antes de que el equipo entre en suspensión</translation>
    </message>
</context>
<context>
    <name>NativeSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>cambió mientras se leía</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>the file is not writable</source>
        <translation>el archivo no admite escritura</translation>
    </message>
    <message>
        <source>the settings could not be written</source>
        <translation>no se pudo escribir la configuración</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>otro programa tiene su bloqueo</translation>
    </message>
    <message>
        <source>the file is left as it is: %1</source>
        <translation>el archivo se deja como está: %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Vadizi Options</source>
        <translation>Opciones de Vadizi</translation>
    </message>
    <message>
        <source>Other (first/next in seconds)</source>
        <translation>Otra (primero/siguiente en segundos)</translation>
    </message>
    <message>
        <source>first/next</source>
        <translation>primero/siguiente</translation>
    </message>
    <message>
        <source>Seconds billed for the first second, then for each further one begun; 1 to 3600 each</source>
        <translation>Segundos facturados por el primer segundo y luego por cada uno más que se empiece; de 1 a 3600 cada uno</translation>
    </message>
    <message>
        <source>&amp;Hang up when the time is used up</source>
        <translation>&amp;Colgar al agotarse el tiempo</translation>
    </message>
    <message>
        <source>&amp;Billing:</source>
        <translation>&amp;Tarificación:</translation>
    </message>
    <message>
        <source>&amp;Increment:</source>
        <translation>&amp;Incremento:</translation>
    </message>
    <message>
        <source>Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6.</source>
        <translation>Introduzca el incremento como primero/siguiente en segundos, de 1 a 3600 cada uno, por ejemplo 60/6.</translation>
    </message>
    <message>
        <source>Per second (1/1)</source>
        <translation>Por segundo (1/1)</translation>
    </message>
    <message>
        <source>Per started minute (60/60)</source>
        <translation>Por minuto iniciado (60/60)</translation>
    </message>
    <message>
        <source>First minute, then per 6 s (60/6)</source>
        <translation>Primer minuto, luego cada 6 s (60/6)</translation>
    </message>
    <message>
        <source>First 30 s, then per 6 s (30/6)</source>
        <translation>Primeros 30 s, luego cada 6 s (30/6)</translation>
    </message>
    <message>
        <source>First minute, then per second (60/1)</source>
        <translation>Primer minuto, luego por segundo (60/1)</translation>
    </message>
    <message>
        <source>Per started 30 s (30/30)</source>
        <translation>Por cada 30 s iniciados (30/30)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Count: &amp;every dial-up connection</source>
        <translation>Contar: todas las conexiones de acceso telefó&amp;nico</translation>
    </message>
    <message>
        <source>&amp;only these:</source>
        <translation>s&amp;olo estas:</translation>
    </message>
    <message>
        <source>%1 (not there now)</source>
        <translation>%1 (no disponible ahora)</translation>
    </message>
    <message>
        <source>A connection&apos;s name</source>
        <translation>Nombre de una conexión</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>A connection&apos;s name is 1 to 255 characters, none of them a control character.</source>
        <translation>El nombre de una conexión tiene de 1 a 255 caracteres, ninguno de ellos de control.</translation>
    </message>
    <message>
        <source>Check the connections to count, or count every dial-up connection.</source>
        <translation>Marque las conexiones que se deben contar o cuente todas las conexiones de acceso telefónico.</translation>
    </message>
    <message>
        <source>None of the chosen connections is there now: nothing is counted until one is.</source>
        <translation>Ninguna de las conexiones elegidas está disponible ahora: no se cuenta nada hasta que aparezca una.</translation>
    </message>
    <message>
        <source>%1 (phone-book entry)</source>
        <translation>%1 (entrada de la agenda telefónica)</translation>
    </message>
    <message>
        <source>%1 (connection)</source>
        <translation>%1 (conexión)</translation>
    </message>
    <message>
        <source>Connections to count</source>
        <translation>Conexiones que se cuentan</translation>
    </message>
    <message>
        <source>&amp;Tell me when today&apos;s share of the time left is used</source>
        <translation>A&amp;visarme cuando se agote la parte de hoy del tiempo restante</translation>
    </message>
</context>
<context>
    <name>QtSettingsStore</name>
    <message>
        <source>could not save %1=%2 to %3: %4</source>
        <translation>no se pudo guardar %1=%2 en %3: %4</translation>
    </message>
    <message>
        <source>could not save %1 to %2: %3</source>
        <translation>no se pudo guardar %1 en %2: %3</translation>
    </message>
    <message>
        <source>could not read %1: %2; the file is left as it is, and nothing is saved to it until it can be read</source>
        <translation>no se pudo leer %1: %2; el archivo se deja como está y no se guarda nada en él hasta que se pueda leer</translation>
    </message>
</context>
<context>
    <name>RasHangUp</name>
    <message>
        <source>Vadizi cannot hang up: the Remote Access Service offers no way to.</source>
        <translation>Vadizi no puede colgar: el servicio de acceso remoto no ofrece la forma de hacerlo.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: the connections could not be listed (error %1).</source>
        <translation>Vadizi no puede colgar: no se pudieron enumerar las conexiones (error %1).</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no dial-up connection is up.</source>
        <translation>Vadizi no puede colgar: no hay ninguna conexión de acceso telefónico activa.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: %1 is no longer listed.</source>
        <translation>Vadizi no puede colgar: %1 ya no figura en la lista.</translation>
    </message>
    <message>
        <source>Vadizi could not hang up the connection: the system answered error %1.</source>
        <translation>Vadizi no pudo colgar la conexión: el sistema respondió con el error %1.</translation>
    </message>
</context>
<context>
    <name>RegistrySettingsStore</name>
    <message>
        <source>Vadizi could not read its figures from the registry key %1: %2

It saves nothing there until it can read them, keeps the figures while it runs and tries again every 30 seconds; this message shows again only after the key has been read in between.</source>
        <translation>Vadizi no pudo leer sus cifras de la clave del Registro %1: %2

No guarda nada allí hasta que pueda leerlas, conserva las cifras mientras se ejecuta y lo vuelve a intentar cada 30 segundos; este mensaje solo vuelve a aparecer cuando la clave se haya podido leer entretanto.</translation>
    </message>
    <message>
        <source>Vadizi could not save its figures in the registry key %1: %2

It keeps them while it runs and tries again every 30 seconds; this message shows again only after a save has worked in between.</source>
        <translation>Vadizi no pudo guardar sus cifras en la clave del Registro %1: %2

Las conserva mientras se ejecuta y lo vuelve a intentar cada 30 segundos; este mensaje solo vuelve a aparecer cuando se haya podido guardar entretanto.</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Add time…</source>
        <translation>Añadir tiempo…</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Used up; new period on %1</source>
        <translation>Agotado; nuevo periodo el %1</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 day</source>
        <translation>Presupuesto diario: %1 para %2 día</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 days</source>
        <translation>Presupuesto diario: %1 para %2 días</translation>
    </message>
    <message>
        <source>Runs out at this pace: %1</source>
        <translation>A este ritmo, el bono se agota el %1</translation>
    </message>
    <message>
        <source>Online time left</source>
        <translation>Tiempo restante</translation>
    </message>
    <message>
        <source>Time Exceeded</source>
        <translation>Tiempo agotado</translation>
    </message>
    <message>
        <source>Vadizi Offline</source>
        <translation>Vadizi sin línea</translation>
    </message>
    <message>
        <source>The billing increment &quot;%1&quot; is not first/next in seconds from 1 to 3600; counting by the second.</source>
        <translation>El incremento de tarificación «%1» no es primero/siguiente en segundos de 1 a 3600; se cuenta por segundo.</translation>
    </message>
    <message>
        <source>Hanging up: the online time allowance is used up.</source>
        <translation>Colgando: se ha agotado el bono de tiempo de conexión.</translation>
    </message>
    <message>
        <source>Online time used up</source>
        <translation>Tiempo de conexión agotado</translation>
    </message>
    <message>
        <source>Cannot hang up</source>
        <translation>No se puede colgar</translation>
    </message>
    <message>
        <source>Vadizi cannot end this connection.</source>
        <translation>Vadizi no puede terminar esta conexión.</translation>
    </message>
    <message>
        <source>Last hour of online time</source>
        <translation>Última hora de conexión</translation>
    </message>
    <message>
        <source>Last five minutes of online time</source>
        <translation>Últimos cinco minutos de conexión</translation>
    </message>
    <message>
        <source>Vadizi OnLine</source>
        <translation>Vadizi en línea</translation>
    </message>
    <message>
        <source>Counting: %1</source>
        <translation>Se cuenta: %1</translation>
    </message>
    <message>
        <source>The session history %1 is in use by another program (%2); its rows wait until it is free.</source>
        <translation>Otro programa está usando el historial de sesiones %1 (%2); sus filas esperan hasta que quede libre.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time.</source>
        <translation>El historial de sesiones %1 no se puede usar (%2) ni apartar (%3); esta vez no se lleva historial.</translation>
    </message>
    <message>
        <source>The session history %1 could not be used (%2); it was kept as %3 and a new one begun.</source>
        <translation>El historial de sesiones %1 no se pudo usar (%2); se guardó como %3 y se empezó uno nuevo.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written: %2</source>
        <translation>No se puede escribir el historial de sesiones %1: %2</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written (%2); its rows wait until it can.</source>
        <translation>No se puede escribir el historial de sesiones %1 (%2); sus filas esperan hasta que se pueda.</translation>
    </message>
    <message>
        <source>The session history %1 was gone; a new one is begun without the rows it held.</source>
        <translation>El historial de sesiones %1 había desaparecido; se empieza uno nuevo sin las filas que tenía.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi no pudo leer el bono: el valor guardado %1 no contiene un número como texto. Cuenta como si el bono fuera 0, nunca cuelga por ello y deja el valor guardado como está hasta que introduzca el bono en el panel de configuración.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 &quot;%2&quot; is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi no pudo leer el bono: el valor guardado %1 «%2» no es un número de segundos. Cuenta como si el bono fuera 0, nunca cuelga por ello y deja el valor guardado como está hasta que introduzca el bono en el panel de configuración.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi no pudo leer el tiempo usado: el valor guardado %1 no contiene un número como texto. Mientras funciona cuenta el tiempo usado desde 0 y deja el valor guardado como está hasta que introduzca el tiempo usado en el panel de configuración.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 &quot;%2&quot; is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi no pudo leer el tiempo usado: el valor guardado %1 «%2» no es un número de segundos. Mientras funciona cuenta el tiempo usado desde 0 y deja el valor guardado como está hasta que introduzca el tiempo usado en el panel de configuración.</translation>
    </message>
    <message>
        <source>1 MMM</source>
        <translation>1 MMM</translation>
    </message>
    <message>
        <source>d MMM</source>
        <translation>d MMM</translation>
    </message>
    <message>
        <source>Runs out at this pace: not this period</source>
        <translation>A este ritmo, el bono dura todo el periodo</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 holds no number as text. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi no pudo leer el período de cuenta: el valor guardado %1 no contiene un número como texto. No empieza ningún período nuevo y deja el valor guardado como está hasta que guarde el panel de configuración.</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 &quot;%2&quot; is not a whole number. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi no pudo leer el período de cuenta: el valor guardado %1 «%2» no es un número entero. No empieza ningún período nuevo y deja el valor guardado como está hasta que guarde el panel de configuración.</translation>
    </message>
    <message>
        <source>Vadizi could not read the billing increment: the stored %1 &quot;%2&quot; is not first/next in seconds from 1 to 3600. It counts by the second until you choose the increment in the options dialog.</source>
        <translation>Vadizi no pudo leer el incremento de tarificación: el valor guardado %1 «%2» no es primero/siguiente en segundos de 1 a 3600. Cuenta por segundos hasta que elija el incremento en el diálogo de opciones.</translation>
    </message>
    <message>
        <source>Vadizi could not read the hang-up option: the stored %1 &quot;%2&quot; is neither 0 nor 1. It does not hang up when the time is used up until you choose so in the options dialog.</source>
        <translation>Vadizi no pudo leer la opción de colgar: el valor guardado %1 «%2» no es ni 0 ni 1. No cuelga cuando se agota el tiempo hasta que lo elija en el diálogo de opciones.</translation>
    </message>
    <message>
        <source>Vadizi could not read the list of connections to count, %1: it is too large or no list of names. It counts no connection until you choose them in the options dialog.</source>
        <translation>Vadizi no pudo leer la lista de conexiones que contar, %1: es demasiado grande o no es una lista de nombres. No cuenta ninguna conexión hasta que las elija en el diálogo de opciones.</translation>
    </message>
    <message>
        <source>The time allowance was not taken: enter 0 or more hours.</source>
        <translation>No se aceptó el bono de tiempo: introduzca 0 o más horas.</translation>
    </message>
    <message>
        <source>The time used was not taken: enter 0 or more hours.</source>
        <translation>No se aceptó el tiempo usado: introduzca 0 o más horas.</translation>
    </message>
    <message>
        <source>The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month.</source>
        <translation>No se aceptó el día de facturación: introduzca un día de 1 a 28, o 0 para el fin de mes.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Give the hours to add, such as 2.5.</source>
        <translation>«%1» no es un número de horas. Indique las horas que quiere añadir, por ejemplo 2,5.</translation>
    </message>
    <message>
        <source>Adding 0 hours changes nothing. Give the hours to add, such as 2.5.</source>
        <translation>Añadir 0 horas no cambia nada. Indique las horas que quiere añadir, por ejemplo 2,5.</translation>
    </message>
    <message>
        <source>Vadizi cannot add %1 hours: this period&apos;s allowance would be more than it can hold.</source>
        <translation>Vadizi no puede añadir %1 horas: el bono de este periodo superaría lo que puede guardar.</translation>
    </message>
    <message>
        <source>Vadizi cannot take away %1 hours: only %2 hours were added to this period.</source>
        <translation>Vadizi no puede quitar %1 horas: a este periodo solo se añadieron %2 horas.</translation>
    </message>
    <message>
        <source>Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.</source>
        <translation>Vadizi no puede añadir tiempo mientras el tiempo añadido guardado de este periodo no sea un número de segundos. Corrija o elimine primero el valor guardado.</translation>
    </message>
    <message>
        <source>Vadizi could not read the time added to this period: the stored %1 &quot;%2&quot; with the period &quot;%3&quot; is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.</source>
        <translation>Vadizi no pudo leer el tiempo añadido a este periodo: el %1 guardado «%2» con el periodo «%3» no es un número de segundos con un primer día. Cuenta como si no se hubiera añadido tiempo y deja el valor guardado como está hasta que lo corrija o lo elimine.</translation>
    </message>
    <message>
        <source>The running Vadizi window did not answer, so no time was added.</source>
        <translation>La ventana de Vadizi en ejecución no respondió, así que no se añadió tiempo.</translation>
    </message>
    <message>
        <source>Today&apos;s share of the online time is used</source>
        <translation>Se agotó la parte de hoy del tiempo de conexión</translation>
    </message>
    <message>
        <source>Online today: %1, today&apos;s share: %2.
Tomorrow&apos;s budget: %3.</source>
        <translation>Conectado hoy: %1, parte de hoy: %2.
Presupuesto de mañana: %3.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vadizi is already running.</source>
        <translation>Vadizi ya se está ejecutando.</translation>
    </message>
    <message>
        <source>Vadizi does not start: it cannot make sure that it runs only once for these settings, as no folder takes its lock (%1).</source>
        <translation>Vadizi no se inicia: no puede asegurarse de que se ejecuta una sola vez con esta configuración, porque ninguna carpeta admite su bloqueo (%1).</translation>
    </message>
</context>
</TS>
