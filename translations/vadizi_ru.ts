<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add time</source>
        <translation>Добавить время</translation>
    </message>
    <message>
        <source>Add to this &amp;period:</source>
        <translation>Добавить к этому &amp;периоду:</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>print the time left as the minimized window shows it, or as one JSON line for a panel, and exit</source>
        <translation>вывести оставшееся время, как его показывает свёрнутое окно, или одной строкой JSON для панели, и выйти</translation>
    </message>
    <message>
        <source>with --status: print a new line at each change until killed</source>
        <translation>с --status: выводить новую строку при каждом изменении, пока процесс не будет завершён</translation>
    </message>
    <message>
        <source>print the stored online sessions, or as JSON, and exit</source>
        <translation>вывести сохранённые сеансы, или в формате JSON, и выйти</translation>
    </message>
    <message>
        <source>with --history: every period, not only the current one</source>
        <translation>с --history: все периоды, а не только текущий</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>вывести эту справку и выйти</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>вывести версию и выйти</translation>
    </message>
    <message>
        <source>%1: takes no value here</source>
        <translation>%1: здесь не принимает значения</translation>
    </message>
    <message>
        <source>%1: the only form is %2=json</source>
        <translation>%1: единственная форма — %2=json</translation>
    </message>
    <message>
        <source>%1: goes with no other mode</source>
        <translation>%1: не сочетается с другими режимами</translation>
    </message>
    <message>
        <source>%1: takes no value</source>
        <translation>%1: не принимает значения</translation>
    </message>
    <message>
        <source>%1: the only form is --period=all</source>
        <translation>%1: единственная форма — --period=all</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>%1: needs a value</source>
        <translation>%1: требуется значение</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>неожиданный аргумент %1</translation>
    </message>
    <message>
        <source>--watch goes with --status</source>
        <translation>--watch используется только с --status</translation>
    </message>
    <message>
        <source>--period goes with --history</source>
        <translation>--period используется только с --history</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>Without options, shows the window that counts the online time of the month&apos;s allowance.</source>
        <translation>Без параметров показывает окно, которое ведёт учёт времени в сети по месячному лимиту.</translation>
    </message>
    <message>
        <source>--status exits 33 in the last five minutes and once the allowance is used up, else 0.</source>
        <translation>--status завершается с кодом 33 в последние пять минут и после исчерпания лимита, иначе с 0.</translation>
    </message>
    <message>
        <source>add bought hours to this period&apos;s allowance (negative: take back hours added by mistake), print the new time left and exit</source>
        <translation>добавить купленные часы к лимиту этого периода (отрицательное число: убрать ошибочно добавленные часы), вывести новое оставшееся время и выйти</translation>
    </message>
    <message>
        <source>%1: needs the hours to add, as in --add-time=2.5</source>
        <translation>%1: нужно указать, сколько часов добавить, например --add-time=2.5</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Setup or reset times</source>
        <translation>Настроить или сбросить время</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>##.# Monthly time allowance in hours</source>
        <translation>##.# Месячный лимит в часах</translation>
    </message>
    <message>
        <source>&lt; Time allowance</source>
        <translation>&lt; Лимит</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
    <message>
        <source>##.# time used .1hr increment</source>
        <translation>##.# израсходовано, шаг 0,1 ч</translation>
    </message>
    <message>
        <source>&lt; Time used</source>
        <translation>&lt; Израсходовано</translation>
    </message>
    <message>
        <source>##.# Last monthly A/C day, 1-28 else 0</source>
        <translation>##.# Последний расчётный день месяца, 1–28, иначе 0</translation>
    </message>
    <message>
        <source>&lt; End of month day else enter 0</source>
        <translation>&lt; Расчётный день, иначе 0</translation>
    </message>
    <message>
        <source>Options: billing increment, hang-up at the limit</source>
        <translation>Параметры: шаг тарификации, разрыв связи по исчерпании лимита</translation>
    </message>
    <message>
        <source>Vadizi %1 - by the Vadizi developers</source>
        <translation>Vadizi %1 — от команды Vadizi</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Журнал</translation>
    </message>
    <message>
        <source>Monthly time allowance in hours</source>
        <translation>Месячный лимит времени в часах</translation>
    </message>
    <message>
        <source>Time used in hours</source>
        <translation>Использованное время в часах</translation>
    </message>
    <message>
        <source>Last day of the account month, 1 to 28, or 0 for the month&apos;s end</source>
        <translation>Последний день расчётного месяца, от 1 до 28, или 0 для конца месяца</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>&amp;Add time…</source>
        <translation>&amp;Добавить время…</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>used</source>
        <translation>израсходовано</translation>
    </message>
    <message>
        <source>pace of the allowance</source>
        <translation>темп по лимиту</translation>
    </message>
    <message>
        <source>online each day</source>
        <translation>в сети за день</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 ч</translation>
    </message>
    <message>
        <source>Online time by day</source>
        <translation>Время в сети по дням</translation>
    </message>
    <message>
        <source>%1: %2 online, %3 used by the day&apos;s end, against a pace of %4</source>
        <translation>%1: в сети %2, израсходовано к концу дня %3 при темпе %4</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>The session history cannot be read: %1</source>
        <translation>Не удаётся прочитать журнал сеансов: %1</translation>
    </message>
    <message>
        <source>The session history %1 is not readable as one (%2).</source>
        <translation>Файл %1 не читается как журнал сеансов (%2).</translation>
    </message>
    <message>
        <source>The session history could not be written out.</source>
        <translation>Не удалось вывести журнал сеансов.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Vadizi History</source>
        <translation>Журнал Vadizi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>How</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>This period, from %1</source>
        <translation>Текущий период, с %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>С %1</translation>
    </message>
    <message>
        <source>This period</source>
        <translation>Текущий период</translation>
    </message>
    <message>
        <source>The history cannot be read: %1</source>
        <translation>Не удаётся прочитать журнал: %1</translation>
    </message>
    <message>
        <source>Days left: %1   Daily budget: %2</source>
        <translation>Осталось дней: %1   На день: %2</translation>
    </message>
    <message>
        <source>Used in this period: %1</source>
        <translation>Израсходовано за период: %1</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Период:</translation>
    </message>
    <message>
        <source>Sessions of the period</source>
        <translation>Сеансы периода</translation>
    </message>
</context>
<context>
    <name>HistoryWiring</name>
    <message>
        <source>Vadizi history</source>
        <translation>Журнал Vadizi</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>%1: the folder is missing</source>
        <translation>%1: папка отсутствует</translation>
    </message>
    <message>
        <source>%1: permission denied</source>
        <translation>%1: доступ запрещён</translation>
    </message>
    <message>
        <source>%1: it is not a plain file</source>
        <translation>%1: это не обычный файл</translation>
    </message>
    <message>
        <source>%1: it cannot be made</source>
        <translation>%1: его невозможно создать</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>session</source>
        <translation>сеанс</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>настройка</translation>
    </message>
    <message>
        <source>rollover</source>
        <translation>новый период</translation>
    </message>
    <message>
        <source>correction</source>
        <translation>исправление</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>итог</translation>
    </message>
    <message>
        <source>open</source>
        <translation>идёт</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>обрыв</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>закрытие программы</translation>
    </message>
    <message>
        <source>logged out</source>
        <translation>выход из системы</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>прерывание</translation>
    </message>
    <message>
        <source>line %1: bad period</source>
        <translation>строка %1: неверный период</translation>
    </message>
    <message>
        <source>line %1: unknown kind</source>
        <translation>строка %1: неизвестный тип строки</translation>
    </message>
    <message>
        <source>line %1: bad time</source>
        <translation>строка %1: неверное время</translation>
    </message>
    <message>
        <source>line %1: bad figure</source>
        <translation>строка %1: неверное число</translation>
    </message>
    <message>
        <source>line %1: bad connection</source>
        <translation>строка %1: неверное имя подключения</translation>
    </message>
    <message>
        <source>line %1: unknown end</source>
        <translation>строка %1: неизвестное завершение сеанса</translation>
    </message>
    <message>
        <source>line %1: end does not fit the kind</source>
        <translation>строка %1: завершение не соответствует типу строки</translation>
    </message>
    <message>
        <source>line %1: connection on a row that is no session</source>
        <translation>строка %1: подключение в строке, которая не является сеансом</translation>
    </message>
    <message>
        <source>line %1: negative session</source>
        <translation>строка %1: сеанс отрицательной длительности</translation>
    </message>
    <message>
        <source>line %1: rollover that does not start from 0</source>
        <translation>строка %1: смена периода начинается не с 0</translation>
    </message>
    <message>
        <source>line %1: figures that do not add up</source>
        <translation>строка %1: числа не сходятся</translation>
    </message>
    <message>
        <source>line %1: summary that does not start from 0</source>
        <translation>строка %1: итог начинается не с 0</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>больше %1 байт</translation>
    </message>
    <message>
        <source>line %1: longer than %2 bytes</source>
        <translation>строка %1: длиннее %2 байт</translation>
    </message>
    <message>
        <source>line %1: not the history&apos;s header</source>
        <translation>строка %1: это не заголовок журнала</translation>
    </message>
    <message>
        <source>line %1: not %2 fields</source>
        <translation>строка %1: число полей не равно %2</translation>
    </message>
    <message>
        <source>line %1: no header</source>
        <translation>строка %1: нет заголовка</translation>
    </message>
    <message>
        <source>added</source>
        <translation>добавлено</translation>
    </message>
</context>
<context>
    <name>LedgerFile</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 — не обычный файл</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 больше %2 байт</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>cannot make the folder of %1: %2</source>
        <translation>не удаётся создать папку для %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>cannot rename over %1: %2</source>
        <translation>не удаётся заменить %1: %2</translation>
    </message>
    <message>
        <source>cannot rename %1: %2</source>
        <translation>не удаётся переименовать %1: %2</translation>
    </message>
    <message>
        <source>too many files set aside beside %1</source>
        <translation>слишком много отложенных файлов рядом с %1</translation>
    </message>
</context>
<context>
    <name>LinuxHangUp</name>
    <message>
        <source>NetworkManager did not let Vadizi hang up: not authorized</source>
        <translation>NetworkManager не разрешил Vadizi разорвать связь: нет прав</translation>
    </message>
    <message>
        <source>NetworkManager did not hang up</source>
        <translation>NetworkManager не разорвал связь</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no connection that counts is up.</source>
        <translation>Vadizi не может разорвать связь: нет активного подключения, которое учитывается.</translation>
    </message>
</context>
<context>
    <name>LogindSleepWatch</name>
    <message>
        <source>Storing the online time used before the computer sleeps</source>
        <translation>Сохранение использованного времени перед переходом компьютера в спящий режим</translation>
    </message>
</context>
<context>
    <name>NativeSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>он больше %1 байт</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>он изменился во время чтения</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>the file is not writable</source>
        <translation>файл недоступен для записи</translation>
    </message>
    <message>
        <source>the settings could not be written</source>
        <translation>не удалось записать настройки</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>его блокировку удерживает другая программа</translation>
    </message>
    <message>
        <source>the file is left as it is: %1</source>
        <translation>файл оставлен как есть: %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Vadizi Options</source>
        <translation>Параметры Vadizi</translation>
    </message>
    <message>
        <source>Other (first/next in seconds)</source>
        <translation>Другая (первый/следующий шаг в секундах)</translation>
    </message>
    <message>
        <source>first/next</source>
        <translation>первый/следующий</translation>
    </message>
    <message>
        <source>Seconds billed for the first second, then for each further one begun; 1 to 3600 each</source>
        <translation>Оплачиваемые секунды за первую секунду, затем за каждую начатую; от 1 до 3600</translation>
    </message>
    <message>
        <source>&amp;Hang up when the time is used up</source>
        <translation>&amp;Разорвать связь, когда время исчерпано</translation>
    </message>
    <message>
        <source>&amp;Billing:</source>
        <translation>&amp;Тарификация:</translation>
    </message>
    <message>
        <source>&amp;Increment:</source>
        <translation>&amp;Шаг:</translation>
    </message>
    <message>
        <source>Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6.</source>
        <translation>Введите шаг как первый/следующий в секундах, от 1 до 3600 каждый, например 60/6.</translation>
    </message>
    <message>
        <source>Per second (1/1)</source>
        <translation>Посекундно (1/1)</translation>
    </message>
    <message>
        <source>Per started minute (60/60)</source>
        <translation>За каждую начатую минуту (60/60)</translation>
    </message>
    <message>
        <source>First minute, then per 6 s (60/6)</source>
        <translation>Первая минута, затем по 6 с (60/6)</translation>
    </message>
    <message>
        <source>First 30 s, then per 6 s (30/6)</source>
        <translation>Первые 30 с, затем по 6 с (30/6)</translation>
    </message>
    <message>
        <source>First minute, then per second (60/1)</source>
        <translation>Первая минута, затем посекундно (60/1)</translation>
    </message>
    <message>
        <source>Per started 30 s (30/30)</source>
        <translation>За каждые начатые 30 с (30/30)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Count: &amp;every dial-up connection</source>
        <translation>Учитывать: &amp;все коммутируемые подключения</translation>
    </message>
    <message>
        <source>&amp;only these:</source>
        <translation>т&amp;олько эти:</translation>
    </message>
    <message>
        <source>%1 (not there now)</source>
        <translation>%1 (сейчас нет)</translation>
    </message>
    <message>
        <source>A connection&apos;s name</source>
        <translation>Имя подключения</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>A connection&apos;s name is 1 to 255 characters, none of them a control character.</source>
        <translation>Имя подключения содержит от 1 до 255 символов, без управляющих символов.</translation>
    </message>
    <message>
        <source>Check the connections to count, or count every dial-up connection.</source>
        <translation>Отметьте подключения для учёта или учитывайте все коммутируемые подключения.</translation>
    </message>
    <message>
        <source>None of the chosen connections is there now: nothing is counted until one is.</source>
        <translation>Ни одного из выбранных подключений сейчас нет: ничего не учитывается, пока одно из них не появится.</translation>
    </message>
    <message>
        <source>%1 (phone-book entry)</source>
        <translation>%1 (запись телефонной книги)</translation>
    </message>
    <message>
        <source>%1 (connection)</source>
        <translation>%1 (подключение)</translation>
    </message>
    <message>
        <source>Connections to count</source>
        <translation>Учитываемые подключения</translation>
    </message>
    <message>
        <source>&amp;Tell me when today&apos;s share of the time left is used</source>
        <translation>&amp;Сообщать, когда сегодняшняя доля оставшегося времени израсходована</translation>
    </message>
</context>
<context>
    <name>QtSettingsStore</name>
    <message>
        <source>could not save %1=%2 to %3: %4</source>
        <translation>не удалось сохранить %1=%2 в %3: %4</translation>
    </message>
    <message>
        <source>could not save %1 to %2: %3</source>
        <translation>не удалось сохранить %1 в %2: %3</translation>
    </message>
    <message>
        <source>could not read %1: %2; the file is left as it is, and nothing is saved to it until it can be read</source>
        <translation>не удалось прочитать %1: %2; файл остаётся как есть, и в него ничего не сохраняется, пока его не удастся прочитать</translation>
    </message>
</context>
<context>
    <name>RasHangUp</name>
    <message>
        <source>Vadizi cannot hang up: the Remote Access Service offers no way to.</source>
        <translation>Vadizi не может разорвать связь: служба удалённого доступа не даёт такой возможности.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: the connections could not be listed (error %1).</source>
        <translation>Vadizi не может разорвать связь: не удалось получить список подключений (ошибка %1).</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no dial-up connection is up.</source>
        <translation>Vadizi не может разорвать связь: нет активного коммутируемого подключения.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: %1 is no longer listed.</source>
        <translation>Vadizi не может разорвать связь: %1 больше нет в списке.</translation>
    </message>
    <message>
        <source>Vadizi could not hang up the connection: the system answered error %1.</source>
        <translation>Vadizi не удалось разорвать связь: система вернула ошибку %1.</translation>
    </message>
</context>
<context>
    <name>RegistrySettingsStore</name>
    <message>
        <source>Vadizi could not read its figures from the registry key %1: %2

It saves nothing there until it can read them, keeps the figures while it runs and tries again every 30 seconds; this message shows again only after the key has been read in between.</source>
        <translation>Vadizi не смог прочитать свои значения из раздела реестра %1: %2

Он ничего не сохраняет туда, пока не сможет их прочитать, хранит значения, пока работает, и повторяет попытку каждые 30 секунд; это сообщение появится снова, только если раздел за это время удастся прочитать.</translation>
    </message>
    <message>
        <source>Vadizi could not save its figures in the registry key %1: %2

It keeps them while it runs and tries again every 30 seconds; this message shows again only after a save has worked in between.</source>
        <translation>Vadizi не смог сохранить свои значения в разделе реестра %1: %2

Он хранит их, пока работает, и повторяет попытку каждые 30 секунд; это сообщение появится снова, только если за это время сохранение удастся.</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Add time…</source>
        <translation>Добавить время…</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Used up; new period on %1</source>
        <translation>Исчерпано; новый период с %1</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 day</source>
        <translation>На день: %1, осталось дней: %2</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 days</source>
        <translation>На день: %1, осталось дней: %2</translation>
    </message>
    <message>
        <source>Runs out at this pace: %1</source>
        <translation>При таком темпе лимит закончится %1</translation>
    </message>
    <message>
        <source>Online time left</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Time Exceeded</source>
        <translation>Перерасход</translation>
    </message>
    <message>
        <source>Vadizi Offline</source>
        <translation>Vadizi вне сети</translation>
    </message>
    <message>
        <source>The billing increment &quot;%1&quot; is not first/next in seconds from 1 to 3600; counting by the second.</source>
        <translation>Шаг тарификации «%1» не задан как первый/следующий в секундах от 1 до 3600; учёт идёт посекундно.</translation>
    </message>
    <message>
        <source>Hanging up: the online time allowance is used up.</source>
        <translation>Разрыв связи: лимит времени в сети исчерпан.</translation>
    </message>
    <message>
        <source>Online time used up</source>
        <translation>Время в сети исчерпано</translation>
    </message>
    <message>
        <source>Cannot hang up</source>
        <translation>Не удаётся разорвать связь</translation>
    </message>
    <message>
        <source>Vadizi cannot end this connection.</source>
        <translation>Vadizi не может завершить это подключение.</translation>
    </message>
    <message>
        <source>Last hour of online time</source>
        <translation>Последний час времени в сети</translation>
    </message>
    <message>
        <source>Last five minutes of online time</source>
        <translation>Последние пять минут времени в сети</translation>
    </message>
    <message>
        <source>Vadizi OnLine</source>
        <translation>Vadizi в сети</translation>
    </message>
    <message>
        <source>Counting: %1</source>
        <translation>Учитывается: %1</translation>
    </message>
    <message>
        <source>The session history %1 is in use by another program (%2); its rows wait until it is free.</source>
        <translation>Журнал сеансов %1 занят другой программой (%2); его строки ждут, пока он не освободится.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time.</source>
        <translation>Журнал сеансов %1 нельзя использовать (%2) и нельзя отложить (%3); в этот раз журнал не ведётся.</translation>
    </message>
    <message>
        <source>The session history %1 could not be used (%2); it was kept as %3 and a new one begun.</source>
        <translation>Журнал сеансов %1 не удалось использовать (%2); он сохранён как %3, начат новый.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written: %2</source>
        <translation>Не удаётся записать журнал сеансов %1: %2</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written (%2); its rows wait until it can.</source>
        <translation>Не удаётся записать журнал сеансов %1 (%2); его строки ждут, пока это не станет возможно.</translation>
    </message>
    <message>
        <source>The session history %1 was gone; a new one is begun without the rows it held.</source>
        <translation>Журнал сеансов %1 исчез; начат новый без строк, которые в нём были.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi не смог прочитать лимит времени: сохранённое значение %1 не содержит числа в виде текста. Он считает, как будто лимит равен 0, никогда не разрывает связь из-за него и оставляет сохранённое значение как есть, пока вы не введёте лимит на панели настройки.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 &quot;%2&quot; is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>Vadizi не смог прочитать лимит времени: сохранённое значение %1 «%2» — не число секунд. Он считает, как будто лимит равен 0, никогда не разрывает связь из-за него и оставляет сохранённое значение как есть, пока вы не введёте лимит на панели настройки.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi не смог прочитать использованное время: сохранённое значение %1 не содержит числа в виде текста. Пока он работает, использованное время считается с 0, а сохранённое значение остаётся как есть, пока вы не введёте использованное время на панели настройки.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 &quot;%2&quot; is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>Vadizi не смог прочитать использованное время: сохранённое значение %1 «%2» — не число секунд. Пока он работает, использованное время считается с 0, а сохранённое значение остаётся как есть, пока вы не введёте использованное время на панели настройки.</translation>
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
        <translation>При таком темпе лимита хватит до конца периода</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 holds no number as text. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi не смог прочитать расчётный период: сохранённое значение %1 не содержит числа в виде текста. Новый период не начинается, а сохранённое значение остаётся как есть, пока вы не сохраните панель настройки.</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 &quot;%2&quot; is not a whole number. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>Vadizi не смог прочитать расчётный период: сохранённое значение %1 «%2» не является целым числом. Новый период не начинается, а сохранённое значение остаётся как есть, пока вы не сохраните панель настройки.</translation>
    </message>
    <message>
        <source>Vadizi could not read the billing increment: the stored %1 &quot;%2&quot; is not first/next in seconds from 1 to 3600. It counts by the second until you choose the increment in the options dialog.</source>
        <translation>Vadizi не смог прочитать шаг тарификации: сохранённое значение %1 «%2» не является первым/следующим шагом в секундах от 1 до 3600. Время считается посекундно, пока вы не выберете шаг в окне параметров.</translation>
    </message>
    <message>
        <source>Vadizi could not read the hang-up option: the stored %1 &quot;%2&quot; is neither 0 nor 1. It does not hang up when the time is used up until you choose so in the options dialog.</source>
        <translation>Vadizi не смог прочитать, нужно ли разорвать связь: сохранённое значение %1 «%2» не равно ни 0, ни 1. Связь не разрывается по исчерпании времени, пока вы не выберете это в окне параметров.</translation>
    </message>
    <message>
        <source>Vadizi could not read the list of connections to count, %1: it is too large or no list of names. It counts no connection until you choose them in the options dialog.</source>
        <translation>Vadizi не смог прочитать список учитываемых подключений %1: он слишком велик или не является списком имён. Никакое подключение не учитывается, пока вы не выберете их в окне параметров.</translation>
    </message>
    <message>
        <source>The time allowance was not taken: enter 0 or more hours.</source>
        <translation>Лимит времени не принят: введите 0 или больше часов.</translation>
    </message>
    <message>
        <source>The time used was not taken: enter 0 or more hours.</source>
        <translation>Использованное время не принято: введите 0 или больше часов.</translation>
    </message>
    <message>
        <source>The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month.</source>
        <translation>Расчётный день не принят: введите день от 1 до 28 или 0 для конца месяца.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Give the hours to add, such as 2.5.</source>
        <translation>«%1» — не число часов. Укажите, сколько часов добавить, например 2,5.</translation>
    </message>
    <message>
        <source>Adding 0 hours changes nothing. Give the hours to add, such as 2.5.</source>
        <translation>Добавление 0 часов ничего не меняет. Укажите, сколько часов добавить, например 2,5.</translation>
    </message>
    <message>
        <source>Vadizi cannot add %1 hours: this period&apos;s allowance would be more than it can hold.</source>
        <translation>Vadizi не может добавить %1 ч: лимит этого периода превысил бы то, что он может хранить.</translation>
    </message>
    <message>
        <source>Vadizi cannot take away %1 hours: only %2 hours were added to this period.</source>
        <translation>Vadizi не может убрать %1 ч: к этому периоду добавлено только %2 ч.</translation>
    </message>
    <message>
        <source>Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.</source>
        <translation>Vadizi не может добавить время, пока сохранённое добавленное время этого периода не является числом секунд. Сначала исправьте или удалите сохранённое значение.</translation>
    </message>
    <message>
        <source>Vadizi could not read the time added to this period: the stored %1 &quot;%2&quot; with the period &quot;%3&quot; is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.</source>
        <translation>Vadizi не смог прочитать время, добавленное к этому периоду: сохранённое значение %1 «%2» с периодом «%3» — не число секунд с первым днём. Он считает так, будто время не добавлялось, и не трогает сохранённое значение, пока вы его не исправите или не удалите.</translation>
    </message>
    <message>
        <source>The running Vadizi window did not answer, so no time was added.</source>
        <translation>Запущенное окно Vadizi не ответило, поэтому время не добавлено.</translation>
    </message>
    <message>
        <source>Today&apos;s share of the online time is used</source>
        <translation>Сегодняшняя доля времени в сети израсходована</translation>
    </message>
    <message>
        <source>Online today: %1, today&apos;s share: %2.
Tomorrow&apos;s budget: %3.</source>
        <translation>Сегодня в сети: %1, доля на сегодня: %2.
Бюджет на завтра: %3.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vadizi is already running.</source>
        <translation>Vadizi уже запущен.</translation>
    </message>
    <message>
        <source>Vadizi does not start: it cannot make sure that it runs only once for these settings, as no folder takes its lock (%1).</source>
        <translation>Vadizi не запускается: он не может убедиться, что работает только один раз для этих настроек, так как ни одна папка не принимает его блокировку (%1).</translation>
    </message>
</context>
</TS>
