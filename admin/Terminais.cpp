/*
 * Describes a sales terminal's settings as one table of columns, and loads, checks, saves and
 * deletes the VENDAS_TERMINAIS rows that hold them. The table from camposTerminal drives the flow:
 * ler and novo give a Terminal an entry for each of its columns, and gravar builds its UPDATE from
 * the same table. Values travel as text, with "S" for a mark that is on and a comma in decimals,
 * and become NULL or dotted decimals on the way to the database. The caller has to run verificar
 * before gravar, which does not check field values itself. consultarSat fills the equipment fields
 * in memory, and gravarEquipamento stores just those.
 */
#include "Terminais.h"

#include "OrtaBAL.h"
#include "OrtaTEFD.h"

#include "Erro.h"
#include "GravaLog.h"
#include "OrtaETQ.h"

#include <QFile>
#include <QFileInfo>

namespace ortaga::admin {

namespace {

using PT = PaginaTerminal;
using TT = TipoCampoTerminal;

// Codes for a choice whose options are stored by position: ordinais(3) gives "0", "1", "2", so in
// BALANCA_STOPBITS the label "1,5" goes with code "1". Reordering the labels of such a field
// changes the meaning of rows already stored.
QStringList ordinais(int n) {
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QString::number(i);
    return r;
}

// The printer speeds, without a parallel code list: the text itself is the value. It must keep
// "115200", which aplicarModeloImpressora fills in. The scale has its own, different list in
// camposTerminal.
const QStringList& velocidades() {
    static const QStringList v{QStringLiteral("75"),    QStringLiteral("110"),    QStringLiteral("134"),
                               QStringLiteral("150"),   QStringLiteral("300"),    QStringLiteral("600"),
                               QStringLiteral("1200"),  QStringLiteral("1800"),   QStringLiteral("2400"),
                               QStringLiteral("4800"),  QStringLiteral("7200"),   QStringLiteral("9600"),
                               QStringLiteral("14400"), QStringLiteral("19200"),  QStringLiteral("38400"),
                               QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("128000")};
    return v;
}

// camposTerminal pairs this list by position with ordinais(29), so a model inserted in the middle
// would shift the codes of those after it.
const QStringList& modelosBalanca() {
    return serial::modelosBalanca();
}

// COM1 to COM10, offered without looking at what the machine has, unlike portasImpressora.
QStringList portasBalanca() {
    QStringList r;
    for (int i = 1; i <= 10; ++i)
        r << QStringLiteral("COM%1").arg(i);
    return r;
}

// The "TEF / POS" page: the card-payment settings the sale closing hands to the manager.
std::vector<CampoTerminal> comTef(std::vector<CampoTerminal> campos) {
    // Parallel lists: the label at one index belongs to the code at the same index. Managers that
    // are not available are listed too, so a code already stored still finds its label;
    // verificarTef is what refuses them.
    QStringList nomes, codigos;
    for (const GerenciadorTEF& g : gerenciadoresTef()) {
        nomes << g.nome;
        codigos << QString::number(g.codigo);
    }
    const std::vector<CampoTerminal> tef{
        {"USA_TEF", "Usa TEF", PT::Tef, TT::Marca},
        {"TEF_GERENCIADOR", "Gerenciador", PT::Tef, TT::Escolha, 0, nomes, codigos},
        {"TEF_LOG", "Arquivo de Log", PT::Tef, TT::Texto, 200},
        {"TEF_VIA_REDUZIDA", "Via do Cliente Reduzida", PT::Tef, TT::Marca},
        {"TEF_TROCO_MAXIMO", "Troco Máximo", PT::Tef, TT::Decimal, 12},
        {"TEF_MULTIPLO_CARTOES", "Múltiplos Cartões", PT::Tef, TT::Marca},
        {"TEF_MAX_CARTOES", "Nº Máximo de Cartões", PT::Tef, TT::Numero, 2},
        {"TEF_SOFT_HOUSE", "Software House", PT::Tef, TT::Texto, 100, {}, {}, "Identificação"},
        {"TEF_REGISTRO", "Registro de Certificação", PT::Tef, TT::Texto, 30, {}, {}, "Identificação"},
        {"TEF_APLICACAO", "Nome da Aplicação", PT::Tef, TT::Texto, 50, {}, {}, "Identificação"},
        {"TEF_VERSAO", "Versão da Aplicação", PT::Tef, TT::Texto, 10, {}, {}, "Identificação"},
        {"USA_POS", "Usa POS integrado", PT::Tef, TT::Marca},
    };
    // Appended after the other fields, so the order of the table passed in is kept.
    campos.insert(campos.end(), tef.begin(), tef.end());
    return campos;
}

// TEF switched on needs a manager this build reaches.
VerificacaoTerminal verificarTef(const Terminal& t) {
    // Exactly "S" means on. With TEF off, the other TEF fields are not looked at.
    if (t["USA_TEF"] != QLatin1String("S"))
        return {};
    // Text that is not a number converts to 0 here and is then judged like any other code.
    const int codigo = t["TEF_GERENCIADOR"].trimmed().toInt();
    for (const GerenciadorTEF& g : gerenciadoresTef())
        if (g.codigo == codigo && g.disponivel && codigo != tef::gpNenhum)
            return {};
    // Reached for an unknown code, for an unavailable manager and for "Nenhum". The last needs its
    // own test above because gerenciadoresTef marks it as available.
    return {VerificacaoTerminal::Nivel::Informacao,
            QStringLiteral("Escolha um gerenciador TEF disponível neste sistema!"),
            QStringLiteral("TEF_GERENCIADOR")};
}

// A failed conversion also yields 0, so "", "000" and "abc" all count as missing, while "007"
// passes.
bool vazioOuZero(const QString& v) {
    const QString t = v.trimmed();
    return t.isEmpty() || t.toLongLong() == 0;
}

} // namespace

// Built on the first call and kept for the life of the process, so a manager's availability is
// asked once and a later change is not noticed.
const std::vector<GerenciadorTEF>& gerenciadoresTef() {
    static const std::vector<GerenciadorTEF> lista = [] {
        std::vector<GerenciadorTEF> r;
        // Walks the enumeration by number, which needs its values to stay contiguous from gpNenhum
        // to gpTefElgin.
        for (int i = tef::gpNenhum; i <= tef::gpTefElgin; ++i) {
            const auto gp = static_cast<tef::TOrtaTEFTipo>(i);
            // "Nenhum" is available by definition, without asking the TEF library; choosing no
            // manager is a valid entry in the list, though not with TEF on.
            const bool disponivel = gp == tef::gpNenhum || tef::GerenciadorDisponivel(gp);
            // mid(2) drops the first two characters of the library's name before it is shown.
            QString nome = i == tef::gpNenhum ? QStringLiteral("Nenhum") : tef::NomeGerenciador(gp).mid(2);
            if (!disponivel)
                nome += QStringLiteral(" (não disponível neste sistema)");
            // The suffix for an unavailable manager goes only into the label. The code stays the
            // enumeration value, which is what TEF_GERENCIADOR is compared with.
            r.push_back({i, nome, disponivel});
        }
        return r;
    }();
    return lista;
}

// These texts are the values of MODELO and are compared literally in aplicarModeloImpressora and
// verificar. A renamed or added model needs its entry in the code page map there as well.
const QStringList& modelosImpressora() {
    static const QStringList m{QStringLiteral("TEXTO"),
                               QStringLiteral("EPSON"),
                               QStringLiteral("EPSONP2"),
                               QStringLiteral("BEMATECH"),
                               QStringLiteral("ELGIN"),
                               QStringLiteral("JIANG"),
                               QStringLiteral("QUIBOPDV PRINTER"),
                               QStringLiteral("DARUMA"),
                               QStringLiteral("VOX"),
                               QStringLiteral("DIEBOLD"),
                               QStringLiteral("POSSTAR"),
                               QStringLiteral("GPRINTER")};
    return m;
}

// The text is the stored value. Each page named in aplicarModeloImpressora's map must appear here,
// or choosing a model would set a page the list does not offer.
const QStringList& paginasCodigo() {
    static const QStringList p{QStringLiteral("pcNone"), QStringLiteral("pc437"), QStringLiteral("pc850"),
                               QStringLiteral("pc852"),  QStringLiteral("pc860"), QStringLiteral("pcUTF8"),
                               QStringLiteral("pc1252")};
    return p;
}

// The one place that defines which columns a terminal has. ler reads each entry from the row and
// gravar writes each one back, so every name must be a real column of VENDAS_TERMINAIS, and a new
// setting needs both the column and an entry here. Where an entry has two lists, the first holds
// the labels and the second the stored codes, matched by position: "Bobina" is stored as "2".
const std::vector<CampoTerminal>& camposTerminal() {
    static const std::vector<CampoTerminal> campos{
        {"MODELO", "Modelo da Impressora", PT::Configuracoes, TT::Escolha, 20, modelosImpressora()},
        {"PORTA", "Caminho Padrão", PT::Configuracoes, TT::Porta, 50},
        {"VELOCIDADE", "Velocidade", PT::Configuracoes, TT::Escolha, 0, velocidades()},
        {"PAGINA_CODIGO", "Página Código", PT::Configuracoes, TT::Escolha, 30, paginasCodigo()},
        {"COLUNAS", "Colunas", PT::Configuracoes, TT::Numero, 4},
        {"LARGURA_BOBINA", "Largura Bobina", PT::Configuracoes, TT::Numero, 5},
        {"MARGEM_ESQUERDA", "Marg. Esquerda", PT::Configuracoes, TT::Decimal, 10},
        {"MARGEM_DIREITA", "Marg. Direita", PT::Configuracoes, TT::Decimal, 10},
        {"MARGEM_INFERIOR", "Marg. Inferior", PT::Configuracoes, TT::Decimal, 10},
        {"MARGEM_SUPERIOR", "Marg. Superior", PT::Configuracoes, TT::Decimal, 10},
        {"TAMANHO_FONTE", "Tamanho Fonte", PT::Configuracoes, TT::Numero, 3},
        {"LINHAS_ENTRE_CUPOM", "Linhas Entre Cupons", PT::Configuracoes, TT::Numero, 1},
        {"ESPACO_ENTRE_LINHAS", "Espaço Entre Linhas", PT::Configuracoes, TT::Numero, 1},
        {"QRCODE_LATERAL", "Imprimir QR Code/Logo Lateral", PT::Configuracoes, TT::Marca},
        {"L1", "KC1", PT::Configuracoes, TT::Numero, 5, {}, {}, "Logomarca"},
        {"L2", "KC2", PT::Configuracoes, TT::Numero, 5, {}, {}, "Logomarca"},
        {"L3", "Fator X", PT::Configuracoes, TT::Numero, 5, {}, {}, "Logomarca"},
        {"L4", "Fator Y", PT::Configuracoes, TT::Numero, 5, {}, {}, "Logomarca"},
        {"TIPOIMPRESSORA",
         "Tipo de Impressora",
         PT::Configuracoes,
         TT::Escolha,
         1,
         {QStringLiteral("Papel A4"), QStringLiteral("Bobina")},
         {QStringLiteral("1"), QStringLiteral("2")}},
        {"IMPRIME", "Imprimir o comprovante no PDV", PT::Configuracoes, TT::Marca},
        {"EH_CAIXA", "Caixa PDV", PT::Configuracoes, TT::Marca},
        {"CAMINHO_COZINHA", "Caminho Cozinha", PT::Configuracoes, TT::Porta, 100},
        {"CAMINHO_BAR", "Caminho Bar", PT::Configuracoes, TT::Porta, 100},
        {"PDV", "PDV", PT::Configuracoes, TT::Marca},
        {"RESTAURANTE", "Deck Mesas", PT::Configuracoes, TT::Marca},
        {"DELIVERY", "Delivery", PT::Configuracoes, TT::Marca},
        {"USAGAVETA", "Usa Gaveta", PT::Configuracoes, TT::Marca},
        {"SERIE", "Série", PT::Configuracoes, TT::Numero, 1, {}, {}, "NFCe"},
        {"NUMERACAO_INICIAL", "Nº Inicial", PT::Configuracoes, TT::Numero, 9, {}, {}, "NFCe"},
        {"NVIAS", "Nº Vias", PT::Configuracoes, TT::Numero, 2, {}, {}, "NFCe"},
        {"USAR_NUMERO_INICIAL", "Usar Nº Inicial", PT::Configuracoes, TT::Marca, 0, {}, {}, "NFCe"},
        {"CAMINHO_SAT_DLL", "Arquivo da DLL", PT::Sat, TT::Arquivo, 200},
        {"CFE_VERSAO", "Versão XML", PT::Sat, TT::Texto, 10, {}, {}, "", true},
        {"NUMERO_SERIE_SAT", "Série nº", PT::Sat, TT::Texto, 30, {}, {}, "", true},
        {"TIPO_SAT_DLL", "", PT::Sat, TT::Oculto, 30},
        {"BALANCA_MARCA", "Balança", PT::Balanca, TT::Escolha, 10, modelosBalanca(), ordinais(29)},
        {"BALANCA_PORTA", "Porta", PT::Balanca, TT::Escolha, 10, portasBalanca()},
        {"BALANCA_VELOCIDADE",
         "Velocidade",
         PT::Balanca,
         TT::Escolha,
         10,
         {QStringLiteral("110"), QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1200"),
          QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("14400"),
          QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("56000"),
          QStringLiteral("57600")}},
        {"BALANCA_DATABITS",
         "Bits de Dados",
         PT::Balanca,
         TT::Escolha,
         10,
         {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}},
        {"BALANCA_STOPBITS",
         "Bits de Parada",
         PT::Balanca,
         TT::Escolha,
         10,
         {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")},
         ordinais(3)},
        {"BALANCA_PARIDADE",
         "Paridade",
         PT::Balanca,
         TT::Escolha,
         20,
         {QStringLiteral("Nenhuma"), QStringLiteral("Ímpar"), QStringLiteral("Par"), QStringLiteral("Marca"),
          QStringLiteral("Espaço")},
         ordinais(5)},
        {"BALANCA_HANDSHAKING",
         "Controle de Fluxo",
         PT::Balanca,
         TT::Escolha,
         20,
         {QStringLiteral("Nenhum"), QStringLiteral("XON/XOFF"), QStringLiteral("RTS/CTS"),
          QStringLiteral("DTR/DSR")},
         ordinais(4)},
        {"BALANCA_INTERVALO", "Intervalo (milisegundos)", PT::Balanca, TT::Numero, 6},
        {"BALANCA_TIMEOUT", "Tempo Resposta (segundos)", PT::Balanca, TT::Numero, 4},
        {"GAVETA_SINAL_INVERTIDO", "Sinal Invertido", PT::Gaveta, TT::Marca},
    };
    // A second static, initialised after the first, so the TEF entries are appended once to a
    // copy. Callers can keep pointers or references to the entries, as the vector is not changed
    // afterwards.
    static const std::vector<CampoTerminal> comPaginaTef = comTef(campos);
    return comPaginaTef;
}

// An unknown column reads as empty text and is not added to the map, so a check on a const
// Terminal cannot tell an absent column from a blank one.
QString Terminal::operator[](const char* coluna) const {
    const auto i = campos.find(QLatin1String(coluna));
    return i == campos.end() ? QString() : i->second;
}

// Sets the model and the speed and code page that go with it, overwriting what the user had.
// "DARUMA" gives 115200 and pc1252; "TEXTO" leaves both empty.
void aplicarModeloImpressora(Terminal& t, const QString& modelo) {
    t["MODELO"] = modelo;
    // With no model chosen, the speed and code page keep their present values.
    if (modelo.isEmpty())
        return;
    // Plain text output has no speed or page to set. verificar makes the matching exception and
    // accepts "TEXTO" without a speed.
    if (modelo == QLatin1String("TEXTO")) {
        t["PAGINA_CODIGO"].clear();
        t["VELOCIDADE"].clear();
        return;
    }
    // Applies to every other model, including one that is not in the map below.
    t["VELOCIDADE"] = QStringLiteral("115200");
    static const std::map<QString, QString> paginas{
        {QStringLiteral("EPSON"), QStringLiteral("pc860")},
        {QStringLiteral("EPSONP2"), QStringLiteral("pc860")},
        {QStringLiteral("BEMATECH"), QStringLiteral("pc860")},
        {QStringLiteral("ELGIN"), QStringLiteral("pc860")},
        {QStringLiteral("JIANG"), QStringLiteral("pc860")},
        {QStringLiteral("QUIBOPDV PRINTER"), QStringLiteral("pc860")},
        {QStringLiteral("DARUMA"), QStringLiteral("pc1252")},
        {QStringLiteral("VOX"), QStringLiteral("pc1252")},
        {QStringLiteral("DIEBOLD"), QStringLiteral("pcUTF8")},
        {QStringLiteral("POSSTAR"), QStringLiteral("pc850")},
        {QStringLiteral("GPRINTER"), QStringLiteral("pc850")}};
    // A model outside the map keeps the code page it already had.
    if (const auto p = paginas.find(modelo); p != paginas.end())
        t["PAGINA_CODIGO"] = p->second;
}

// Builds the list of printer ports from three sources in a fixed order: serial ports found, print
// queues, then fixed device paths. Both arguments may be empty functions; the file system and the
// CUPS queues are then used.
QStringList portasImpressora(const std::function<bool(const QString&)>& existe,
                             const std::function<QStringList()>& filas) {
    const auto presente = existe ? existe : [](const QString& f) { return QFile::exists(f); };
    QStringList r;
    // COM names count from 1 and the devices from 0: /dev/ttyS0 is listed as "COM1" and
    // /dev/ttyS63 as "COM64". Ports whose device is absent are left out.
    for (int i = 1; i <= 64; ++i)
        if (presente(QStringLiteral("/dev/ttyS%1").arg(i - 1)))
            r << QStringLiteral("COM%1").arg(i);
    // The "RAW:" prefix sets a queue name apart from a port or device path in the same list.
    for (const QString& fila : (filas ? filas() : etiqueta::filasCups()))
        r << QStringLiteral("RAW:") + fila;
    // Added without a presence test, so the first serial port can appear twice, as "COM1" and as
    // "/dev/ttyS0".
    r << QStringLiteral("/dev/ttyS0") << QStringLiteral("/dev/ttyS1") << QStringLiteral("/dev/usb/lp0")
      << QStringLiteral("/dev/usb/lp1");
    return r;
}

// "S" and "M" both open the SAT page and differ in its caption; "N" turns on the NFC-e part. Any
// other type, empty included, gives neither, with the caption left at "SAT".
PaginasTerminal paginasTerminal(const QString& tipoAplicativo) {
    PaginasTerminal p;
    p.sat = tipoAplicativo == QLatin1String("S") || tipoAplicativo == QLatin1String("M");
    p.legendaSat = tipoAplicativo == QLatin1String("M") ? QStringLiteral("MFE") : QStringLiteral("SAT");
    p.nfce = tipoAplicativo == QLatin1String("N");
    return p;
}

// Compares just the last part of the path: "/opt/sat/mfe.dll" passes and "/opt/sat/libmfe.so" does
// not. Whether the file exists is not tested.
bool bibliotecaMfeValida(const QString& caminho) {
    // Case matters: "MFE.DLL" is not the maker's library name.
    return QFileInfo(caminho.trimmed()).fileName() == QLatin1String("mfe.dll");
}

Terminais::Terminais(Conexao& conexao, int empresa) : m_conexao(conexao), m_empresa(empresa) {}

// Trimmed because callers compare the type with one-letter texts such as "N". A missing row and a
// blank column both give empty text, which verificar reports as not configured.
QString Terminais::tipoAplicativo() {
    Consulta c(m_conexao, QStringLiteral("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("TIPO_APLICATIVO")).trimmed() : QString();
}

// Empty when the company has no parameters row or the column is blank, as with tipoAplicativo.
QString Terminais::ufConfiguracao() {
    Consulta c(m_conexao, QStringLiteral("SELECT UF FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("UF")).trimmed() : QString();
}

// Lists the terminals of all companies: NOME alone identifies a row here and in the other queries,
// without a company filter.
QStringList Terminais::nomes() {
    Consulta c(m_conexao, QStringLiteral("SELECT NOME FROM VENDAS_TERMINAIS ORDER BY NOME"));
    c.executar();
    QStringList r;
    while (c.proximo())
        r << c.texto(QStringLiteral("NOME"));
    return r;
}

// Loads one row as display text, or nullopt when the name is not registered; gravar, novo and
// gravarEquipamento also use it to test for existence.
std::optional<Terminal> Terminais::ler(const QString& nome) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM VENDAS_TERMINAIS WHERE NOME = :NOME"));
    c.bind(QStringLiteral(":NOME"), nome).executar();
    if (!c.proximo())
        return std::nullopt;
    Terminal t;
    t.nome = c.texto(QStringLiteral("NOME"));
    // NULL becomes empty text, and gravar turns empty text back into NULL, so an untouched blank
    // field survives a load and save.
    for (const CampoTerminal& campo : camposTerminal()) {
        const QString coluna = QLatin1String(campo.coluna);
        t.campos[coluna] = c.nulo(coluna) ? QString() : c.texto(coluna);
    }
    // Stored decimals come as "10.00": shown with the decimal comma.
    for (const char* margem :
         {"MARGEM_ESQUERDA", "MARGEM_DIREITA", "MARGEM_INFERIOR", "MARGEM_SUPERIOR", "TEF_TROCO_MAXIMO"})
        t[margem].replace(QLatin1Char('.'), QLatin1Char(','));
    // A FLOAT column: shown in cents, not as the binary fraction it is stored as.
    if (!t["TEF_TROCO_MAXIMO"].isEmpty())
        t["TEF_TROCO_MAXIMO"] =
            QString::number(c.valor(QStringLiteral("TEF_TROCO_MAXIMO")).toDouble(), 'f', 2)
                .replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Names the first other cashier terminal of this company that has the same series. The terminal's
// own name is excluded; without that, saving an existing cashier again would clash with itself.
std::optional<QString> Terminais::serieEmUso(const Terminal& t) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT NOME FROM VENDAS_TERMINAIS WHERE EH_CAIXA = 'S' AND "
                              "EMPRESA_ATIVA = :E AND SERIE = :SERIE AND NOME <> :NOME ORDER BY NOME"));
    c.bind(QStringLiteral(":E"), m_empresa)
        .bind(QStringLiteral(":SERIE"), t["SERIE"].trimmed())
        .bind(QStringLiteral(":NOME"), t.nome)
        .executar();
    if (c.proximo())
        return c.texto(QStringLiteral("NOME"));
    return std::nullopt;
}

// Runs the checks in order and returns at the first failure, so the user gets one message at a
// time. The terminal is not const because a missing operating mode is filled in here. A default
// VerificacaoTerminal, which verificarTef returns at the end, means nothing was found.
VerificacaoTerminal Terminais::verificar(Terminal& t, const QString& tipo) {
    using N = VerificacaoTerminal::Nivel;
    // An empty focus means that the message points to no particular field.
    const auto falha = [](N nivel, const QString& mensagem, const char* foco = "") {
        return VerificacaoTerminal{nivel, mensagem, QLatin1String(foco)};
    };
    // Without a type, none of the fiscal checks below could be chosen, so this comes first.
    if (tipo.isEmpty())
        return falha(N::Atencao, QStringLiteral("Tipo de aplicativo não configurado!"));
    if (tipo == QLatin1String("N")) {
        if (vazioOuZero(t["SERIE"]))
            return falha(N::Atencao, QStringLiteral("Digite uma série válida para NFCe!"), "SERIE");
        if (vazioOuZero(t["NUMERACAO_INICIAL"]))
            return falha(N::Informacao, QStringLiteral("Digite um nº inicial válido para NFCe!"),
                         "NUMERACAO_INICIAL");
        if (vazioOuZero(t["NVIAS"]))
            return falha(N::Informacao, QStringLiteral("Digite o nº vias válido para NFCe!"), "NVIAS");
        // The series of a cashier terminal numbers its NFC-e: two cashiers of a company can't share one.
        if (t["EH_CAIXA"] == QLatin1String("S"))
            if (const auto outro = serieEmUso(t))
                return falha(N::Atencao,
                             QStringLiteral("Série ") + t["SERIE"].trimmed() +
                                 QStringLiteral(" da NFCe já associada a outro terminal ") + *outro +
                                 QStringLiteral("!"),
                             "SERIE");
    }
    const bool sat = tipo == QLatin1String("S"), mfe = tipo == QLatin1String("M");
    if (sat || mfe) {
        // TIPO_SAT_DLL is a hidden field that consultarSat fills from the application type. The
        // version and serial number below come from the device through the same call, hence the
        // messages asking for a query.
        if (t["TIPO_SAT_DLL"].trimmed().isEmpty())
            return falha(N::Informacao, QStringLiteral("Informe o tipo de equipamento!"));
        if (t["CFE_VERSAO"].trimmed().isEmpty())
            return falha(N::Atencao, QStringLiteral("Versão do leiaute CFe não informada!\r\nClique no botão "
                                                    "Consultar para continuar"));
        if (t["NUMERO_SERIE_SAT"].trimmed().isEmpty())
            return falha(N::Atencao,
                         QStringLiteral("Número de série do SAT não informado!\r\nClique no botão "
                                        "Consultar SAT para continuar"));
        if (t["CAMINHO_SAT_DLL"].trimmed().isEmpty())
            return falha(N::Informacao, QStringLiteral("Informe a pasta da DLL do fabricante!"),
                         "CAMINHO_SAT_DLL");
        const QString equipamento = t["TIPO_SAT_DLL"].trimmed();
        // Catches a terminal set up under another type: with "SAT" stored and the company now on
        // "M", it has to be queried again before it can be saved.
        if ((equipamento == QLatin1String("SAT") && mfe) || (equipamento == QLatin1String("MFE") && sat))
            return falha(N::Atencao,
                         QStringLiteral("Tipo de equipamento difere do tipo de aplicativo configurado!"));
        if (mfe && !bibliotecaMfeValida(t["CAMINHO_SAT_DLL"]))
            return falha(N::Informacao, QStringLiteral("Tipo de aplicativo MFE requer a mfe.dll!"),
                         "CAMINHO_SAT_DLL");
    }
    // The drawer needs a configured printer, so both the model and the port are required once
    // USAGAVETA is "S".
    if (t["USAGAVETA"] == QLatin1String("S") &&
        (t["MODELO"].trimmed().isEmpty() || t["PORTA"].trimmed().isEmpty()))
        return falha(N::Informacao, QStringLiteral("Gaveta requer modelo e porta da impressora!"), "MODELO");
    // A terminal must work in at least one mode; with none marked, PDV is switched on rather than
    // refused. The change stays in the caller's terminal even if a later check fails.
    if (t["PDV"] != QLatin1String("S") && t["DELIVERY"] != QLatin1String("S") &&
        t["RESTAURANTE"] != QLatin1String("S"))
        t["PDV"] = QStringLiteral("S");
    // The speed may be blank when no model is chosen or the model is "TEXTO", the two cases in
    // which aplicarModeloImpressora does not fill it.
    if (t["VELOCIDADE"].trimmed().isEmpty() && !t["MODELO"].trimmed().isEmpty() &&
        t["MODELO"] != QLatin1String("TEXTO"))
        return falha(N::Informacao, QStringLiteral("Selecione o campo velocidade de impressão!"),
                     "VELOCIDADE");
    return verificarTef(t);
}

// Writes every column of camposTerminal, not only the changed ones, so a Terminal missing some
// entries would set those columns to NULL. Start from ler or novo, which fill them all.
void Terminais::gravar(const Terminal& t) {
    QStringList sets;
    Parametros valores;
    int i = 0;
    for (const CampoTerminal& campo : camposTerminal()) {
        const QString coluna = QLatin1String(campo.coluna);
        // Parameters are numbered in table order, :P0, :P1 and so on, so the SET list and the
        // bound values stay in step.
        const QString parametro = QStringLiteral(":P%1").arg(i++);
        sets << coluna + QStringLiteral(" = ") + parametro;
        QString v = t[campo.coluna].trimmed();
        QVariant valor;
        // Blank text is stored as NULL through an empty QVariant. Decimals go back to the dot that
        // the database expects: "12,50" is bound as "12.50".
        if (v.isEmpty())
            valor = QVariant();
        else if (campo.tipo == TT::Decimal)
            valor = v.replace(QLatin1Char(','), QLatin1Char('.'));
        else
            valor = v;
        valores.emplace_back(parametro, valor);
    }
    valores.emplace_back(QStringLiteral(":NOME"), t.nome);
    // Covers the INSERT and the UPDATE together: an Erro raised below leaves before the commit, so
    // a new row is not committed without its settings.
    Transacao tr(m_conexao);
    if (t.novo) {
        // Checked again although novo already did, since another user may have registered the name
        // while this one was being edited.
        if (ler(t.nome))
            throw Erro(QStringLiteral("Terminal %1 já cadastrado!").arg(t.nome));
        // No address yet: a cashier terminal fills it in when the program starts there.
        m_conexao.executar(QStringLiteral("INSERT INTO VENDAS_TERMINAIS (NOME, IP, EMPRESA_ATIVA) VALUES "
                                          "(:NOME, '', :E)"),
                           {{QStringLiteral(":NOME"), t.nome}, {QStringLiteral(":E"), m_empresa}});
    }
    // Only column names from the fixed table enter the SQL text; what the user typed is bound.
    const int linhas = m_conexao.executar(QStringLiteral("UPDATE VENDAS_TERMINAIS SET %1 WHERE NOME = :NOME")
                                              .arg(sets.join(QStringLiteral(", "))),
                                          valores);
    // Zero rows means that the terminal was deleted after it was loaded.
    if (linhas != 1)
        throw Erro(QStringLiteral("O terminal %1 não existe mais.").arg(t.nome));
    tr.commit();
}

// Prepares a terminal in memory and writes nothing; the row is created by gravar or
// gravarEquipamento. The length is measured after trimming, so outer blanks do not count towards
// the 35.
Terminal Terminais::novo(const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty())
        throw Erro(QStringLiteral("Informe o nome do terminal!"));
    if (n.size() > 35)
        throw Erro(QStringLiteral("O nome do terminal tem no máximo 35 caracteres."));
    if (ler(n))
        throw Erro(QStringLiteral("Terminal %1 já cadastrado!").arg(n));
    Terminal t;
    t.nome = n;
    t.novo = true;
    // Gives every column an entry, as ler does, so the two kinds of Terminal can be handled alike.
    for (const CampoTerminal& c : camposTerminal())
        t.campos[QLatin1String(c.coluna)] = QString();
    // "1" is the code of "Papel A4" in camposTerminal.
    t["TIPOIMPRESSORA"] = QStringLiteral("1");
    return t;
}

// Stores the four equipment columns alone, leaving other edits of the terminal unsaved and running
// no checks. The terminal is not modified, so its novo flag stays set; as gravar refuses a new
// terminal whose row exists, the caller has to clear the flag after this.
void Terminais::gravarEquipamento(const Terminal& t) {
    // The same rule as in gravar: blank text is stored as NULL, the rest trimmed.
    const auto nulo = [](const QString& v) {
        return v.trimmed().isEmpty() ? QVariant() : QVariant(v.trimmed());
    };
    Transacao tr(m_conexao);
    // A new terminal needs a row for the UPDATE to hit. Looking for it first lets a repeated query
    // on the same unsaved terminal reuse the row from the first one. The '1' matches the default
    // set by novo.
    if (t.novo && !ler(t.nome))
        m_conexao.executar(
            QStringLiteral("INSERT INTO VENDAS_TERMINAIS (NOME, IP, EMPRESA_ATIVA, TIPOIMPRESSORA) "
                           "VALUES (:NOME, '', :E, '1')"),
            {{QStringLiteral(":NOME"), t.nome}, {QStringLiteral(":E"), m_empresa}});
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_TERMINAIS SET TIPO_SAT_DLL = :T, CAMINHO_SAT_DLL = :C, "
                                      "CFE_VERSAO = :V, NUMERO_SERIE_SAT = :S WHERE NOME = :NOME"),
                       {{QStringLiteral(":T"), nulo(t["TIPO_SAT_DLL"])},
                        {QStringLiteral(":C"), nulo(t["CAMINHO_SAT_DLL"])},
                        {QStringLiteral(":V"), nulo(t["CFE_VERSAO"])},
                        {QStringLiteral(":S"), nulo(t["NUMERO_SERIE_SAT"])},
                        {QStringLiteral(":NOME"), t.nome}});
    tr.commit();
}

// The number of deleted rows is not looked at, so a name that is not registered passes without an
// error.
void Terminais::excluir(const QString& nome) {
    m_conexao.executar(QStringLiteral("DELETE FROM VENDAS_TERMINAIS WHERE NOME = :NOME"),
                       {{QStringLiteral(":NOME"), nome}});
}

// Starts the device with the terminal's settings, asks its status and copies the layout version
// and serial number into the terminal. Nothing is stored here: alterado tells the caller that one
// of those two changed. Messages collect in avisos; most problems end the query, but a
// disconnected network cable only adds a warning.
ResultadoConsultaSat consultarSat(Terminal& t, const QString& tipo, DispositivoSat* dispositivo) {
    using N = AvisoSat::Nivel;
    static const QString suporte = QStringLiteral("Entre em contato com o suporte técnico");
    ResultadoConsultaSat r;
    const auto aviso = [&r](N nivel, const QString& texto) { r.avisos.push_back({nivel, texto}); };
    const bool sat = tipo == QLatin1String("S"), mfe = tipo == QLatin1String("M");
    // Done before any check, so the type is filled in even when the query stops early. For other
    // application types the present value stays.
    if (sat)
        t["TIPO_SAT_DLL"] = QStringLiteral("SAT");
    else if (mfe)
        t["TIPO_SAT_DLL"] = QStringLiteral("MFE");
    // The library path is required only for SAT and MFE, and is checked before the device is
    // touched.
    if (sat || mfe) {
        if (t["CAMINHO_SAT_DLL"].trimmed().isEmpty()) {
            aviso(N::Informacao, QStringLiteral("Informe a pasta da DLL do fabricante!"));
            return r;
        }
        if (mfe && !bibliotecaMfeValida(t["CAMINHO_SAT_DLL"])) {
            aviso(N::Informacao, QStringLiteral("Tipo de aplicativo MFE requer a mfe.dll!"));
            return r;
        }
    }
    // A null device is an expected case, answered with a message.
    if (!dispositivo) {
        aviso(N::Atencao, QStringLiteral("Equipamento SAT não inicializado!\r") + suporte);
        return r;
    }
    // A device that did not start is one message: the status query after it would only fail again.
    try {
        // Shut down first, so that it starts again with the settings now in the terminal rather
        // than those of an earlier start.
        dispositivo->desinicializar();
        dispositivo->configurarEInicializar(t);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -131: ") + e.mensagem());
        aviso(N::Atencao, e.mensagem() + QStringLiteral("\r") + suporte);
        return r;
    }
    // Covers a start that raised no error yet left the device uninitialised.
    if (!dispositivo->inicializado()) {
        aviso(N::Atencao, QStringLiteral("Equipamento SAT não inicializado!\r") + suporte);
        return r;
    }
    StatusSat s;
    try {
        s = dispositivo->consultarStatus();
    } catch (const Erro& e) {
        aviso(N::Atencao, e.mensagem() + QStringLiteral("\r") + suporte);
        return r;
    }
    // Tested before the return code, so that a busy device gets the advice to try again rather
    // than the message about a failed connection.
    if (s.resposta.contains(QLatin1String("em processamento"))) {
        aviso(N::Atencao,
              QStringLiteral("Equipamento SAT em processamento. Tente novamente! \rVerifique se o driver "
                             "do equipamento SAT está instalado \rVerifique se a dll do fabricante "
                             "está na pasta do Sistema\r") +
                  suporte);
        return r;
    }
    // Both conditions are needed: another code with an empty reply does not stop here and goes on
    // to the version and serial number.
    if (s.codigoRetorno != 10000 && !s.resposta.isEmpty()) {
        aviso(N::Atencao, QStringLiteral("ATENÇÂO! Equipamento SAT desconectado ou falha de comunicação!\r") +
                              s.resposta + QStringLiteral("\r") + suporte);
        return r;
    }
    // No return here: version and serial number can still be read without the network.
    if (s.statusLan == QLatin1String("NAO_CONECTADO"))
        aviso(N::Atencao, QStringLiteral("ATENÇÂO! Cabo de rede do equipamento SAT desconectado ou falha de "
                                         "comunicação com a rede local"));
    // A device that reports no layout version counts as "0.08". If the terminal held "0.07", it is
    // changed and alterado is set; on the next query the two match and nothing changes.
    const QString versao =
        s.versaoLayout.trimmed().isEmpty() ? QStringLiteral("0.08") : s.versaoLayout.trimmed();
    if (versao != t["CFE_VERSAO"].trimmed()) {
        t["CFE_VERSAO"] = versao;
        r.alterado = true;
    }
    // Without a serial number the stored one is kept and no closing status message is added.
    if (!s.numeroSerie.trimmed().isEmpty()) {
        if (t["NUMERO_SERIE_SAT"] != s.numeroSerie.trimmed()) {
            t["NUMERO_SERIE_SAT"] = s.numeroSerie.trimmed();
            r.alterado = true;
        }
        // The serial number is taken over even when the device reports an error; the code only
        // decides whether the closing message is an error or the operating state.
        if (s.codigoErro != 0)
            aviso(N::Erro, QStringLiteral("Erro %1: %2").arg(s.codigoErro).arg(s.mensagemErro));
        else
            aviso(N::Informacao, QStringLiteral("%1-%2\rEstado de Operação: %3")
                                     .arg(s.codigoRetorno)
                                     .arg(s.mensagem, s.estadoOperacao));
    }
    return r;
}

} // namespace ortaga::admin
