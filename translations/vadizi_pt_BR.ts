<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add time</source>
        <translation>Adicionar tempo</translation>
    </message>
    <message>
        <source>Add to this &amp;period:</source>
        <translation>Adicionar a este &amp;período:</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>mostrar o tempo restante como a janela minimizada o exibe, ou como uma linha JSON para um painel, e sair</translation>
    </message>
    <message>
        <source>with --status: print a new line at each change until killed</source>
        <translation>com --status: mostrar uma nova linha a cada mudança até o processo ser encerrado</translation>
    </message>
    <message>
        <source>print the stored online sessions, or as JSON, and exit</source>
        <translation>mostrar as sessões salvas, ou em JSON, e sair</translation>
    </message>
    <message>
        <source>with --history: every period, not only the current one</source>
        <translation>com --history: todos os períodos, não só o atual</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>mostrar esta ajuda e sair</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>mostrar a versão e sair</translation>
    </message>
    <message>
        <source>%1: takes no value here</source>
        <translation>%1: não aceita valor aqui</translation>
    </message>
    <message>
        <source>%1: the only form is %2=json</source>
        <translation>%1: a única forma é %2=json</translation>
    </message>
    <message>
        <source>%1: goes with no other mode</source>
        <translation>%1: não se combina com nenhum outro modo</translation>
    </message>
    <message>
        <source>%1: takes no value</source>
        <translation>%1: não aceita valor</translation>
    </message>
    <message>
        <source>%1: the only form is --period=all</source>
        <translation>%1: a única forma é --period=all</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opção desconhecida %1</translation>
    </message>
    <message>
        <source>%1: needs a value</source>
        <translation>%1: precisa de um valor</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argumento inesperado %1</translation>
    </message>
    <message>
        <source>--watch goes with --status</source>
        <translation>--watch só é usado com --status</translation>
    </message>
    <message>
        <source>--period goes with --history</source>
        <translation>--period só é usado com --history</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Without options, shows the window that counts the online time of the month&apos;s allowance.</source>
        <translation>Sem opções, mostra a janela que conta o tempo online da franquia mensal.</translation>
    </message>
    <message>
        <source>--status exits 33 in the last five minutes and once the allowance is used up, else 0.</source>
        <translation>--status termina com 33 nos últimos cinco minutos e quando a franquia se esgota; senão, com 0.</translation>
    </message>
    <message>
        <source>add bought hours to this period&apos;s allowance (negative: take back hours added by mistake), print the new time left and exit</source>
        <translation>adicionar horas compradas à franquia deste período (negativo: retirar horas adicionadas por engano), mostrar o novo tempo restante e sair</translation>
    </message>
    <message>
        <source>%1: needs the hours to add, as in --add-time=2.5</source>
        <translation>%1: precisa das horas a adicionar, como em --add-time=2.5</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Setup or reset times</source>
        <translation>Configurar ou zerar os tempos</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>##.# Monthly time allowance in hours</source>
        <translation>##.# Franquia mensal em horas</translation>
    </message>
    <message>
        <source>&lt; Time allowance</source>
        <translation>&lt; Franquia</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>##.# time used .1hr increment</source>
        <translation>##.# tempo usado em passos de 0,1 h</translation>
    </message>
    <message>
        <source>&lt; Time used</source>
        <translation>&lt; Tempo usado</translation>
    </message>
    <message>
        <source>##.# Last monthly A/C day, 1-28 else 0</source>
        <translation>##.# Último dia de cobrança do mês, 1-28; senão, 0</translation>
    </message>
    <message>
        <source>&lt; End of month day else enter 0</source>
        <translation>&lt; Dia de fechamento, senão 0</translation>
    </message>
    <message>
        <source>Options: billing increment, hang-up at the limit</source>
        <translation>Opções: incremento de tarifação, desligar no limite</translation>
    </message>
    <message>
        <source>Vadizi %1 - by the Vadizi developers</source>
        <translation>Vadizi %1 - da equipe Vadizi</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Histórico</translation>
    </message>
    <message>
        <source>Monthly time allowance in hours</source>
        <translation>Franquia mensal de tempo em horas</translation>
    </message>
    <message>
        <source>Time used in hours</source>
        <translation>Tempo usado em horas</translation>
    </message>
    <message>
        <source>Last day of the account month, 1 to 28, or 0 for the month&apos;s end</source>
        <translation>Último dia do mês de cobrança, de 1 a 28, ou 0 para o fim do mês</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>&amp;Add time…</source>
        <translation>Adicionar &amp;tempo…</translation>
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
        <translation>ritmo da franquia</translation>
    </message>
    <message>
        <source>online each day</source>
        <translation>online por dia</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Online time by day</source>
        <translation>Tempo on-line por dia</translation>
    </message>
    <message>
        <source>%1: %2 online, %3 used by the day&apos;s end, against a pace of %4</source>
        <translation>%1: %2 on-line, %3 usadas até o fim do dia, para um ritmo de %4</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>The session history cannot be read: %1</source>
        <translation>Não é possível ler o histórico de sessões: %1</translation>
    </message>
    <message>
        <source>The session history %1 is not readable as one (%2).</source>
        <translation>O arquivo %1 não pode ser lido como histórico de sessões (%2).</translation>
    </message>
    <message>
        <source>The session history could not be written out.</source>
        <translation>Não foi possível mostrar o histórico de sessões.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Vadizi History</source>
        <translation>Histórico do Vadizi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fim</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexão</translation>
    </message>
    <message>
        <source>How</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>This period, from %1</source>
        <translation>Este período, desde %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Desde %1</translation>
    </message>
    <message>
        <source>This period</source>
        <translation>Este período</translation>
    </message>
    <message>
        <source>The history cannot be read: %1</source>
        <translation>Não é possível ler o histórico: %1</translation>
    </message>
    <message>
        <source>Days left: %1   Daily budget: %2</source>
        <translation>Dias restantes: %1   Orçamento diário: %2</translation>
    </message>
    <message>
        <source>Used in this period: %1</source>
        <translation>Usado neste período: %1</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Período:</translation>
    </message>
    <message>
        <source>Sessions of the period</source>
        <translation>Sessões do período</translation>
    </message>
</context>
<context>
    <name>HistoryWiring</name>
    <message>
        <source>Vadizi history</source>
        <translation>Histórico do Vadizi</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>%1: the folder is missing</source>
        <translation>%1: a pasta não existe</translation>
    </message>
    <message>
        <source>%1: permission denied</source>
        <translation>%1: permissão negada</translation>
    </message>
    <message>
        <source>%1: it is not a plain file</source>
        <translation>%1: não é um arquivo comum</translation>
    </message>
    <message>
        <source>%1: it cannot be made</source>
        <translation>%1: não é possível criá-lo</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <source>session</source>
        <translation>sessão</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>configuração</translation>
    </message>
    <message>
        <source>rollover</source>
        <translation>novo período</translation>
    </message>
    <message>
        <source>correction</source>
        <translation>correção</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>resumo</translation>
    </message>
    <message>
        <source>open</source>
        <translation>em andamento</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>queda</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>fechamento do programa</translation>
    </message>
    <message>
        <source>logged out</source>
        <translation>logout</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>interrupção</translation>
    </message>
    <message>
        <source>line %1: bad period</source>
        <translation>linha %1: período inválido</translation>
    </message>
    <message>
        <source>line %1: unknown kind</source>
        <translation>linha %1: tipo de linha desconhecido</translation>
    </message>
    <message>
        <source>line %1: bad time</source>
        <translation>linha %1: horário inválido</translation>
    </message>
    <message>
        <source>line %1: bad figure</source>
        <translation>linha %1: número inválido</translation>
    </message>
    <message>
        <source>line %1: bad connection</source>
        <translation>linha %1: nome de conexão inválido</translation>
    </message>
    <message>
        <source>line %1: unknown end</source>
        <translation>linha %1: fim de sessão desconhecido</translation>
    </message>
    <message>
        <source>line %1: end does not fit the kind</source>
        <translation>linha %1: o fim não corresponde ao tipo de linha</translation>
    </message>
    <message>
        <source>line %1: connection on a row that is no session</source>
        <translation>linha %1: conexão em uma linha que não é uma sessão</translation>
    </message>
    <message>
        <source>line %1: negative session</source>
        <translation>linha %1: sessão com duração negativa</translation>
    </message>
    <message>
        <source>line %1: rollover that does not start from 0</source>
        <translation>linha %1: virada de período que não começa em 0</translation>
    </message>
    <message>
        <source>line %1: figures that do not add up</source>
        <translation>linha %1: os números não batem</translation>
    </message>
    <message>
        <source>line %1: summary that does not start from 0</source>
        <translation>linha %1: resumo que não começa em 0</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>maior que %1 bytes</translation>
    </message>
    <message>
        <source>line %1: longer than %2 bytes</source>
        <translation>linha %1: mais longa que %2 bytes</translation>
    </message>
    <message>
        <source>line %1: not the history&apos;s header</source>
        <translation>linha %1: não é o cabeçalho do histórico</translation>
    </message>
    <message>
        <source>line %1: not %2 fields</source>
        <translation>linha %1: não tem %2 campos</translation>
    </message>
    <message>
        <source>line %1: no header</source>
        <translation>linha %1: sem cabeçalho</translation>
    </message>
    <message>
        <source>added</source>
        <translation>adicionado</translation>
    </message>
</context>
<context>
    <name>LedgerFile</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>não é possível abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 is no plain file</source>
        <translation>%1 não é um arquivo comum</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 tem mais de %2 bytes</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>não é possível ler %1: %2</translation>
    </message>
    <message>
        <source>cannot make the folder of %1: %2</source>
        <translation>não é possível criar a pasta de %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>não é possível gravar %1: %2</translation>
    </message>
    <message>
        <source>cannot rename over %1: %2</source>
        <translation>não é possível substituir %1: %2</translation>
    </message>
    <message>
        <source>cannot rename %1: %2</source>
        <translation>não é possível renomear %1: %2</translation>
    </message>
    <message>
        <source>too many files set aside beside %1</source>
        <translation>há arquivos postos de lado demais junto a %1</translation>
    </message>
</context>
<context>
    <name>LinuxHangUp</name>
    <message>
        <source>NetworkManager did not let Vadizi hang up: not authorized</source>
        <translation>O NetworkManager não deixou o Vadizi desligar: sem autorização</translation>
    </message>
    <message>
        <source>NetworkManager did not hang up</source>
        <translation>O NetworkManager não desligou</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no connection that counts is up.</source>
        <translation>O Vadizi não pode desligar: nenhuma conexão contada está ativa.</translation>
    </message>
</context>
<context>
    <name>LogindSleepWatch</name>
    <message>
        <source>Storing the online time used before the computer sleeps</source>
        <translation>Salvando o tempo on-line usado antes de o computador suspender</translation>
    </message>
</context>
<context>
    <name>NativeSettings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>tem mais de %1 bytes</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>mudou durante a leitura</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>não é possível criar a pasta %1</translation>
    </message>
    <message>
        <source>the file is not writable</source>
        <translation>o arquivo não permite gravação</translation>
    </message>
    <message>
        <source>the settings could not be written</source>
        <translation>não foi possível gravar as configurações</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>outro programa detém sua trava</translation>
    </message>
    <message>
        <source>the file is left as it is: %1</source>
        <translation>o arquivo fica como está: %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Vadizi Options</source>
        <translation>Opções do Vadizi</translation>
    </message>
    <message>
        <source>Other (first/next in seconds)</source>
        <translation>Outra (primeiro/seguinte em segundos)</translation>
    </message>
    <message>
        <source>first/next</source>
        <translation>primeiro/seguinte</translation>
    </message>
    <message>
        <source>Seconds billed for the first second, then for each further one begun; 1 to 3600 each</source>
        <translation>Segundos cobrados pelo primeiro segundo e depois por cada um iniciado; de 1 a 3600 cada</translation>
    </message>
    <message>
        <source>&amp;Hang up when the time is used up</source>
        <translation>&amp;Desligar quando o tempo acabar</translation>
    </message>
    <message>
        <source>&amp;Billing:</source>
        <translation>&amp;Tarifação:</translation>
    </message>
    <message>
        <source>&amp;Increment:</source>
        <translation>&amp;Incremento:</translation>
    </message>
    <message>
        <source>Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6.</source>
        <translation>Digite o incremento como primeiro/seguinte em segundos, de 1 a 3600 cada, por exemplo 60/6.</translation>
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
        <translation>Primeiro minuto, depois a cada 6 s (60/6)</translation>
    </message>
    <message>
        <source>First 30 s, then per 6 s (30/6)</source>
        <translation>Primeiros 30 s, depois a cada 6 s (30/6)</translation>
    </message>
    <message>
        <source>First minute, then per second (60/1)</source>
        <translation>Primeiro minuto, depois por segundo (60/1)</translation>
    </message>
    <message>
        <source>Per started 30 s (30/30)</source>
        <translation>Por 30 s iniciados (30/30)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Count: &amp;every dial-up connection</source>
        <translation>Contar: todas as conexões dis&amp;cadas</translation>
    </message>
    <message>
        <source>&amp;only these:</source>
        <translation>s&amp;omente estas:</translation>
    </message>
    <message>
        <source>%1 (not there now)</source>
        <translation>%1 (ausente agora)</translation>
    </message>
    <message>
        <source>A connection&apos;s name</source>
        <translation>Nome de uma conexão</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Adicionar</translation>
    </message>
    <message>
        <source>A connection&apos;s name is 1 to 255 characters, none of them a control character.</source>
        <translation>O nome de uma conexão tem de 1 a 255 caracteres, nenhum deles de controle.</translation>
    </message>
    <message>
        <source>Check the connections to count, or count every dial-up connection.</source>
        <translation>Marque as conexões a contar, ou conte todas as conexões discadas.</translation>
    </message>
    <message>
        <source>None of the chosen connections is there now: nothing is counted until one is.</source>
        <translation>Nenhuma das conexões escolhidas está presente agora: nada é contado até que uma esteja.</translation>
    </message>
    <message>
        <source>%1 (phone-book entry)</source>
        <translation>%1 (entrada da agenda telefônica)</translation>
    </message>
    <message>
        <source>%1 (connection)</source>
        <translation>%1 (conexão)</translation>
    </message>
    <message>
        <source>Connections to count</source>
        <translation>Conexões a contar</translation>
    </message>
    <message>
        <source>&amp;Tell me when today&apos;s share of the time left is used</source>
        <translation>A&amp;visar quando a parte de hoje do tempo restante acabar</translation>
    </message>
</context>
<context>
    <name>QtSettingsStore</name>
    <message>
        <source>could not save %1=%2 to %3: %4</source>
        <translation>não foi possível salvar %1=%2 em %3: %4</translation>
    </message>
    <message>
        <source>could not save %1 to %2: %3</source>
        <translation>não foi possível salvar %1 em %2: %3</translation>
    </message>
    <message>
        <source>could not read %1: %2; the file is left as it is, and nothing is saved to it until it can be read</source>
        <translation>não foi possível ler %1: %2; o arquivo fica como está e nada é salvo nele até que possa ser lido</translation>
    </message>
</context>
<context>
    <name>RasHangUp</name>
    <message>
        <source>Vadizi cannot hang up: the Remote Access Service offers no way to.</source>
        <translation>O Vadizi não pode desligar: o serviço de acesso remoto não oferece meio para isso.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: the connections could not be listed (error %1).</source>
        <translation>O Vadizi não pode desligar: não foi possível listar as conexões (erro %1).</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: no dial-up connection is up.</source>
        <translation>O Vadizi não pode desligar: nenhuma conexão discada está ativa.</translation>
    </message>
    <message>
        <source>Vadizi cannot hang up: %1 is no longer listed.</source>
        <translation>O Vadizi não pode desligar: %1 não está mais na lista.</translation>
    </message>
    <message>
        <source>Vadizi could not hang up the connection: the system answered error %1.</source>
        <translation>O Vadizi não conseguiu desligar a conexão: o sistema respondeu com o erro %1.</translation>
    </message>
</context>
<context>
    <name>RegistrySettingsStore</name>
    <message>
        <source>Vadizi could not read its figures from the registry key %1: %2

It saves nothing there until it can read them, keeps the figures while it runs and tries again every 30 seconds; this message shows again only after the key has been read in between.</source>
        <translation>O Vadizi não conseguiu ler seus valores da chave do Registro %1: %2

Ele não salva nada lá até conseguir lê-los, mantém os valores enquanto roda e tenta de novo a cada 30 segundos; esta mensagem só volta a aparecer depois que a chave tiver sido lida nesse meio-tempo.</translation>
    </message>
    <message>
        <source>Vadizi could not save its figures in the registry key %1: %2

It keeps them while it runs and tries again every 30 seconds; this message shows again only after a save has worked in between.</source>
        <translation>O Vadizi não conseguiu salvar seus valores na chave do Registro %1: %2

Ele os mantém enquanto roda e tenta de novo a cada 30 segundos; esta mensagem só volta a aparecer depois que um salvamento tiver dado certo nesse meio-tempo.</translation>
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
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Add time…</source>
        <translation>Adicionar tempo…</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Used up; new period on %1</source>
        <translation>Esgotado; novo período em %1</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 day</source>
        <translation>Orçamento diário: %1 por %2 dia</translation>
    </message>
    <message>
        <source>Daily budget: %1 for %2 days</source>
        <translation>Orçamento diário: %1 por %2 dias</translation>
    </message>
    <message>
        <source>Runs out at this pace: %1</source>
        <translation>Neste ritmo, a franquia acaba em %1</translation>
    </message>
    <message>
        <source>Online time left</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>Time Exceeded</source>
        <translation>Tempo excedido</translation>
    </message>
    <message>
        <source>Vadizi Offline</source>
        <translation>Vadizi offline</translation>
    </message>
    <message>
        <source>The billing increment &quot;%1&quot; is not first/next in seconds from 1 to 3600; counting by the second.</source>
        <translation>O incremento de tarifação “%1” não é primeiro/seguinte em segundos de 1 a 3600; a contagem é por segundo.</translation>
    </message>
    <message>
        <source>Hanging up: the online time allowance is used up.</source>
        <translation>Desligando: a franquia de tempo online acabou.</translation>
    </message>
    <message>
        <source>Online time used up</source>
        <translation>Tempo online esgotado</translation>
    </message>
    <message>
        <source>Cannot hang up</source>
        <translation>Não foi possível desligar</translation>
    </message>
    <message>
        <source>Vadizi cannot end this connection.</source>
        <translation>O Vadizi não consegue encerrar esta conexão.</translation>
    </message>
    <message>
        <source>Last hour of online time</source>
        <translation>Última hora de tempo online</translation>
    </message>
    <message>
        <source>Last five minutes of online time</source>
        <translation>Últimos cinco minutos de tempo online</translation>
    </message>
    <message>
        <source>Vadizi OnLine</source>
        <translation>Vadizi online</translation>
    </message>
    <message>
        <source>Counting: %1</source>
        <translation>Contando: %1</translation>
    </message>
    <message>
        <source>The session history %1 is in use by another program (%2); its rows wait until it is free.</source>
        <translation>O histórico de sessões %1 está em uso por outro programa (%2); suas linhas aguardam até que fique livre.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time.</source>
        <translation>O histórico de sessões %1 não pode ser usado (%2) nem posto de lado (%3); desta vez não se mantém histórico.</translation>
    </message>
    <message>
        <source>The session history %1 could not be used (%2); it was kept as %3 and a new one begun.</source>
        <translation>O histórico de sessões %1 não pôde ser usado (%2); foi guardado como %3 e um novo foi iniciado.</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written: %2</source>
        <translation>Não é possível gravar o histórico de sessões %1: %2</translation>
    </message>
    <message>
        <source>The session history %1 cannot be written (%2); its rows wait until it can.</source>
        <translation>Não é possível gravar o histórico de sessões %1 (%2); suas linhas aguardam até que seja possível.</translation>
    </message>
    <message>
        <source>The session history %1 was gone; a new one is begun without the rows it held.</source>
        <translation>O histórico de sessões %1 tinha sumido; um novo é iniciado sem as linhas que ele tinha.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>O Vadizi não conseguiu ler a franquia: o valor salvo %1 não contém um número como texto. Ele conta como se a franquia fosse 0, nunca desliga por ela e deixa o valor salvo como está até você digitar a franquia no painel de configuração.</translation>
    </message>
    <message>
        <source>Vadizi could not read the allowance: the stored %1 &quot;%2&quot; is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.</source>
        <translation>O Vadizi não conseguiu ler a franquia: o valor salvo %1 “%2” não é um número de segundos. Ele conta como se a franquia fosse 0, nunca desliga por ela e deixa o valor salvo como está até você digitar a franquia no painel de configuração.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>O Vadizi não conseguiu ler o tempo usado: o valor salvo %1 não contém um número como texto. Enquanto roda, ele conta o tempo usado a partir de 0 e deixa o valor salvo como está até você digitar o tempo usado no painel de configuração.</translation>
    </message>
    <message>
        <source>Vadizi could not read the used time: the stored %1 &quot;%2&quot; is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.</source>
        <translation>O Vadizi não conseguiu ler o tempo usado: o valor salvo %1 “%2” não é um número de segundos. Enquanto roda, ele conta o tempo usado a partir de 0 e deixa o valor salvo como está até você digitar o tempo usado no painel de configuração.</translation>
    </message>
    <message>
        <source>1 MMM</source>
        <translation>&apos;1º de&apos; MMM</translation>
    </message>
    <message>
        <source>d MMM</source>
        <translation>d &apos;de&apos; MMM</translation>
    </message>
    <message>
        <source>Runs out at this pace: not this period</source>
        <translation>Neste ritmo, a franquia dura até o fim do período</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 holds no number as text. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>O Vadizi não conseguiu ler o período de conta: o valor salvo %1 não contém um número como texto. Ele não começa nenhum período novo e deixa o valor salvo como está até você salvar o painel de configuração.</translation>
    </message>
    <message>
        <source>Vadizi could not read the account period: the stored %1 &quot;%2&quot; is not a whole number. It starts no new period and leaves the stored value as it is until you save the setup panel.</source>
        <translation>O Vadizi não conseguiu ler o período de conta: o valor salvo %1 &quot;%2&quot; não é um número inteiro. Ele não começa nenhum período novo e deixa o valor salvo como está até você salvar o painel de configuração.</translation>
    </message>
    <message>
        <source>Vadizi could not read the billing increment: the stored %1 &quot;%2&quot; is not first/next in seconds from 1 to 3600. It counts by the second until you choose the increment in the options dialog.</source>
        <translation>O Vadizi não conseguiu ler o incremento de tarifação: o valor salvo %1 “%2” não é primeiro/seguinte em segundos de 1 a 3600. Ele conta por segundo até você escolher o incremento na caixa de opções.</translation>
    </message>
    <message>
        <source>Vadizi could not read the hang-up option: the stored %1 &quot;%2&quot; is neither 0 nor 1. It does not hang up when the time is used up until you choose so in the options dialog.</source>
        <translation>O Vadizi não conseguiu ler a opção de desligar: o valor salvo %1 &quot;%2&quot; não é nem 0 nem 1. Ele não desliga quando o tempo se esgota até você escolher isso na caixa de opções.</translation>
    </message>
    <message>
        <source>Vadizi could not read the list of connections to count, %1: it is too large or no list of names. It counts no connection until you choose them in the options dialog.</source>
        <translation>O Vadizi não conseguiu ler a lista de conexões a contar, %1: ela é grande demais ou não é uma lista de nomes. Ele não conta nenhuma conexão até você escolhê-las na caixa de opções.</translation>
    </message>
    <message>
        <source>The time allowance was not taken: enter 0 or more hours.</source>
        <translation>A franquia de tempo não foi aceita: digite 0 ou mais horas.</translation>
    </message>
    <message>
        <source>The time used was not taken: enter 0 or more hours.</source>
        <translation>O tempo usado não foi aceito: digite 0 ou mais horas.</translation>
    </message>
    <message>
        <source>The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month.</source>
        <translation>O dia de cobrança não foi aceito: digite um dia de 1 a 28, ou 0 para o fim do mês.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Give the hours to add, such as 2.5.</source>
        <translation>&quot;%1&quot; não é um número de horas. Informe as horas a adicionar, por exemplo 2,5.</translation>
    </message>
    <message>
        <source>Adding 0 hours changes nothing. Give the hours to add, such as 2.5.</source>
        <translation>Adicionar 0 horas não muda nada. Informe as horas a adicionar, por exemplo 2,5.</translation>
    </message>
    <message>
        <source>Vadizi cannot add %1 hours: this period&apos;s allowance would be more than it can hold.</source>
        <translation>O Vadizi não pode adicionar %1 horas: a franquia deste período passaria do que ele consegue guardar.</translation>
    </message>
    <message>
        <source>Vadizi cannot take away %1 hours: only %2 hours were added to this period.</source>
        <translation>O Vadizi não pode retirar %1 horas: só %2 horas foram adicionadas a este período.</translation>
    </message>
    <message>
        <source>Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.</source>
        <translation>O Vadizi não pode adicionar tempo enquanto o tempo adicionado guardado deste período não for um número de segundos. Corrija ou remova primeiro o valor guardado.</translation>
    </message>
    <message>
        <source>Vadizi could not read the time added to this period: the stored %1 &quot;%2&quot; with the period &quot;%3&quot; is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.</source>
        <translation>O Vadizi não conseguiu ler o tempo adicionado a este período: o %1 guardado &quot;%2&quot; com o período &quot;%3&quot; não é um número de segundos com um primeiro dia. Ele conta como se nenhum tempo tivesse sido adicionado e deixa o valor guardado como está até você corrigi-lo ou removê-lo.</translation>
    </message>
    <message>
        <source>The running Vadizi window did not answer, so no time was added.</source>
        <translation>A janela do Vadizi em execução não respondeu, então nenhum tempo foi adicionado.</translation>
    </message>
    <message>
        <source>Today&apos;s share of the online time is used</source>
        <translation>A parte de hoje do tempo on-line acabou</translation>
    </message>
    <message>
        <source>Online today: %1, today&apos;s share: %2.
Tomorrow&apos;s budget: %3.</source>
        <translation>On-line hoje: %1, parte de hoje: %2.
Orçamento de amanhã: %3.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vadizi is already running.</source>
        <translation>O Vadizi já está em execução.</translation>
    </message>
    <message>
        <source>Vadizi does not start: it cannot make sure that it runs only once for these settings, as no folder takes its lock (%1).</source>
        <translation>O Vadizi não inicia: não consegue garantir que roda só uma vez para estas configurações, pois nenhuma pasta aceita sua trava (%1).</translation>
    </message>
</context>
</TS>
