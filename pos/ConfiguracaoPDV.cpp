/*
 * Reads the company, fiscal parameter and terminal rows into maps from column name to value, turns
 * each map into a typed struct through its daLinha, and derives the fiscal texts and warnings from
 * them. carregarConfiguracao gathers the three structs, which are copies: a later change in the
 * database is seen only after loading again. A row that does not exist becomes an empty map and
 * then a struct of defaults, never an error, and only the terminal records that its row was
 * absent. The text functions work on values already loaded and need no connection.
 */
#include "ConfiguracaoPDV.h"
#include "ConfiguracaoPDVLinha.h"
#include "Programa.h"

#include "Dados.h"
#include "Leitura.h"
#include "Schema.h"

#include <QStringList>

namespace ortaga::pos {

namespace {

// Gives the first row the statement returns, or an empty map when there is none. A null column
// still gets its key, so an empty map means "no row" and not "row without values".
QVariantMap linha(Conexao& conexao, const QString& sql, const QString& parametro, const QVariant& valor) {
    QVariantMap r;
    Consulta c(conexao, sql);
    c.bind(parametro, valor).executar();
    if (!c.proximo())
        return r;
    // Named from the statement's own description: the driver's record asks the system tables once per
    // NUMERIC column, each in a transaction of its own.
    const QStringList nomes = c.colunas();
    for (int i = 0; i < nomes.size(); ++i)
        r.insert(nomes[i], c.valor(i));
    return r;
}

} // namespace

// Lookups of an absent column give an empty text, zero or false, so this also works on the empty
// map of a missing row. Keys are case-sensitive and must be spelled as the database returns them;
// a misspelt one reads as unset without any error.
TerminalPDV TerminalPDV::daLinha(const QVariantMap& linha) {
    auto texto = [&](const char* c) { return linha.value(QLatin1String(c)).toString().trimmed(); };
    // Exactly a capital "S" after trimming is yes; null, blank, "N" and "s" are all no.
    auto sim = [&](const char* c) { return texto(c) == QLatin1String("S"); };
    auto inteiro = [&](const char* c) { return linha.value(QLatin1String(c)).toLongLong(); };
    TerminalPDV t;
    // Must look at the map and not at the values, since a registered terminal may have every
    // setting unset.
    t.cadastrado = !linha.isEmpty();
    t.nome = texto("NOME");
    t.serie = texto("SERIE");
    t.numeracaoInicial = inteiro("NUMERACAO_INICIAL");
    t.caixa = sim("EH_CAIXA");
    t.pdv = sim("PDV");
    t.restaurante = sim("RESTAURANTE");
    t.delivery = sim("DELIVERY");
    t.imprime = sim("IMPRIME");
    t.usaGaveta = sim("USAGAVETA");
    t.usaTef = sim("USA_TEF");
    t.usaPos = sim("USA_POS");
    t.exibeF3 = sim("EXIBE_F3");
    t.exibeF4 = sim("EXIBE_F4");
    t.flag = texto("FLAG");
    t.tipoImpressora = texto("TIPOIMPRESSORA");
    t.modelo = texto("MODELO");
    t.porta = texto("PORTA");
    t.colunas = static_cast<int>(inteiro("COLUNAS"));
    t.vias = static_cast<int>(inteiro("NVIAS"));
    t.caminhoBar = texto("CAMINHO_BAR");
    // The scale and card settings live in the same row, so their readers get the whole map and no
    // further query is needed. USA_TEF ends up both in usaTef and in tef.usaTef.
    t.balanca = parametrosBalanca(linha);
    t.tef = TerminalTEF::daLinha(linha);
    return t;
}

namespace {

// Keeps "unset" apart from zero: null or blank gives none, a stored 0 gives 0. With CRT null
// avisosEmpresa warns, with 0 it does not. A text that is not a number also becomes 0.
std::optional<int> inteiroOuNada(const QVariantMap& linha, const char* coluna) {
    const QVariant v = linha.value(QLatin1String(coluna));
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toInt();
}

// Only null counts as none. The text is returned untrimmed, and an empty one is still a value,
// which matters to the token check in avisosEmpresa.
std::optional<QString> textoOuNada(const QVariantMap& linha, const char* coluna) {
    const QVariant v = linha.value(QLatin1String(coluna));
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

// Takes the terminal's row, not one of its own, so it can be called on whatever linhaTerminal
// returns. Unset numbers become 0, and no limit or default is applied here.
TerminalTEF TerminalTEF::daLinha(const QVariantMap& linha) {
    auto texto = [&](const char* c) { return linha.value(QLatin1String(c)).toString().trimmed(); };
    auto sim = [&](const char* c) { return texto(c) == QLatin1String("S"); };
    TerminalTEF t;
    t.usaTef = sim("USA_TEF");
    t.gerenciador = linha.value(QStringLiteral("TEF_GERENCIADOR")).toInt();
    t.log = texto("TEF_LOG");
    t.viaReduzida = sim("TEF_VIA_REDUZIDA");
    t.trocoMaximo = paraMoeda(linha.value(QStringLiteral("TEF_TROCO_MAXIMO")));
    t.multiplosCartoes = sim("TEF_MULTIPLO_CARTOES");
    t.maxCartoes = linha.value(QStringLiteral("TEF_MAX_CARTOES")).toInt();
    t.softHouse = texto("TEF_SOFT_HOUSE");
    t.registro = texto("TEF_REGISTRO");
    t.aplicacao = texto("TEF_APLICACAO");
    t.versao = texto("TEF_VERSAO");
    return t;
}

EmpresaPDV EmpresaPDV::daLinha(const QVariantMap& linha) {
    auto texto = [&](const char* c) { return linha.value(QLatin1String(c)).toString().trimmed(); };
    auto sim = [&](const char* c) { return texto(c) == QLatin1String("S"); };
    EmpresaPDV e;
    e.uf = texto("UF");
    e.cnpj = texto("CNPJ");
    e.ie = texto("IE");
    e.fantasia = texto("FANTASIA");
    e.email = texto("EMAIL");
    e.crt = inteiroOuNada(linha, "CRT");
    e.idCidade = texto("ID_CIDADE").toInt();
    e.excluiPdv = sim("EXCLUI_PDV");
    e.bloquearPreco = sim("BLOQUEAR_PRECO");
    e.lerPeso = sim("LER_PESO");
    e.tabelaPreco = sim("TABELA_PRECO");
    // Three outcomes: "S" sets true, "N" sets false, anything else leaves the optional empty, so a
    // reader can tell a company that chose "N" from one that never chose.
    const QString rapido = texto("CAIXA_RAPIDO");
    if (rapido == QLatin1String("S"))
        e.caixaRapido = true;
    else if (rapido == QLatin1String("N"))
        e.caixaRapido = false;
    // Compared with "N" instead of "S", so that the check stays on for a null or blank column, and
    // also when the company row is missing.
    e.checaEstoqueFiscal = texto("CHECA_ESTOQUE_FISCAL") != QLatin1String("N");
    e.pesquisaPorParte = sim("PESQUISA_POR_PARTE");
    e.bloquearEstoqueNegativo = sim("BLOQUEAR_ESTOQUE_NEGATIVO");
    e.descontoProdutoPromo = sim("DESCONTO_PROD_PROMO");
    e.taxaEntrega = paraMoeda(texto("TAXA_ENTREGA"));
    return e;
}

ParametrosPDV ParametrosPDV::daLinha(const QVariantMap& linha) {
    // Two readers: bruto gives the text as stored, texto trims it. The CF-e folders below use the
    // first.
    auto bruto = [&](const char* c) { return linha.value(QLatin1String(c)).toString(); };
    auto texto = [&](const char* c) { return bruto(c).trimmed(); };
    ParametrosPDV p;
    p.tipoAplicativo = texto("TIPO_APLICATIVO");
    p.uf = texto("UF");
    p.ambiente = inteiroOuNada(linha, "AMBIENTE");
    p.clientePadrao = inteiroOuNada(linha, "CLIENTE_PADRAO");
    p.prefixoBalanca = texto("PREFIXO_BALANCA");
    p.modeloBalanca = texto("MODELO_BALANCA").toInt();
    // avisosEmpresa later tests this path for being empty to know whether a certificate is set, so
    // an unset column has to come out of caminhoNoPrograma still empty.
    p.caminhoCertificado = caminhoNoPrograma(texto("CAMINHO_CERTIFICADO"), pastaPrograma());
    p.numeroSerieCertificado = texto("NUMEROSERIECERTFICADO");
    p.idToken = textoOuNada(linha, "IDTOKEN");
    p.token = textoOuNada(linha, "TOKEN");
    p.pathNFe = caminhoNoPrograma(texto("PATHNFE"), pastaPrograma());
    p.pathCancelamento = caminhoNoPrograma(texto("PATHCAN"), pastaPrograma());
    p.pathEvento = caminhoNoPrograma(texto("PATHEVENTO"), pastaPrograma());
    p.pathPdf = caminhoNoPrograma(texto("PATHPDF"), pastaPrograma());
    p.codigoAtivacao = texto("CODIGO_ATIVACAO");
    p.codigoVinculacao = texto("CODIGO_VINCULACAO");
    p.pastaCfeSchema = bruto("PASTA_CFE_SCHEMA");
    p.pastaCfeVenda = bruto("PASTA_CFE_VENDA");
    p.pastaCfeCancelamento = bruto("PASTA_CFE_CANCELAMENTO");
    p.pastaCfePdf = bruto("PASTA_CFE_PDF");
    return p;
}

// TDados::tipoPDV takes the flags in their column form, so the booleans are turned back into "S"
// or an empty text. The pdv flag is not passed, since the counter is what remains when neither of
// the others applies.
QString TerminalPDV::tipoPDV() const {
    return TDados::tipoPDV(delivery ? QStringLiteral("S") : QString(),
                           restaurante ? QStringLiteral("S") : QString());
}

TerminalPDV carregarTerminal(Conexao& conexao, const QString& terminal) {
    return TerminalPDV::daLinha(linhaTerminal(conexao, terminal));
}

// Has two ways to the same map. Inside a transaction it uses the ordinary statement; outside one
// it makes two light reads, first the column names and then the row, and pairs them by index. No
// row gives an empty map in both.
QVariantMap linhaTerminal(Conexao& conexao, const QString& terminal) {
    const QString sql = QStringLiteral("SELECT * FROM VENDAS_TERMINAIS WHERE NOME = :N");
    if (conexao.emTransacao())
        return linha(conexao, sql, QStringLiteral(":N"), terminal);
    // Read at every start and by the sale windows: outside a transaction, without one of its own. The
    // columns of "*" come in the order of their positions in the table.
    Leitura campos(conexao,
                   QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                  "RDB$RELATION_NAME = 'VENDAS_TERMINAIS' ORDER BY RDB$FIELD_POSITION"));
    campos.executar();
    QStringList nomes;
    // System table names are padded with blanks; untrimmed, they would not match the keys daLinha
    // looks up.
    while (campos.proximo())
        nomes << campos.valor(0).toString().trimmed();
    Leitura l(conexao, sql);
    l.bind(QStringLiteral(":N"), terminal).executar();
    // Pairing by index holds only while names and values come from the same table layout. With 30
    // names and 31 values, those after the new column could land under a neighbour's name.
    if (l.numeroColunas() != nomes.size()) // the table changed in between: read it as a statement does
        return linha(conexao, sql, QStringLiteral(":N"), terminal);
    QVariantMap r;
    if (l.proximo())
        for (int i = 0; i < nomes.size(); ++i)
            r.insert(nomes[i], l.valor(i));
    return r;
}

bool ConfiguracaoPDV::homologacao() const {
    const QString t = tipoAplicativo();
    // An unset environment is an empty optional, which never equals 1, so it does not count as
    // homologation; neither does an installation type other than these three.
    return parametros.ambiente == 1 &&
           (t == QLatin1String("N") || t == QLatin1String("S") || t == QLatin1String("M"));
}

// Company and parameters are found by the company code, the terminal by its name alone. Callers
// should ask terminalCadastrado before relying on the terminal's settings, as a missing row looks
// like one with everything off.
ConfiguracaoPDV carregarConfiguracao(Conexao& conexao, int empresa, const QString& terminal) {
    ConfiguracaoPDV c;
    c.empresa = EmpresaPDV::daLinha(linha(conexao, QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :C"),
                                          QStringLiteral(":C"), empresa));
    c.parametros = ParametrosPDV::daLinha(
        linha(conexao, QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :C"),
              QStringLiteral(":C"), empresa));
    c.terminal = carregarTerminal(conexao, terminal);
    return c;
}

bool existeVendedor(Conexao& conexao) {
    // One row is enough to answer, so the statement stops at the first and its value is not read.
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDEDORES"));
    c.executar();
    return c.proximo();
}

QString painelFiscal(const ConfiguracaoPDV& c, int ultimaNFCe) {
    if (c.tipoAplicativo() != QLatin1String("N"))
        return {};
    // Number 152, series 1 and state SC give "NFCe nº 152  Série: 1  SEFAZ-SC". The two texts go
    // in a single arg call, so a percent sign in the series is not taken for a marker. The state
    // is that of the fiscal parameters, not of the company row.
    return QStringLiteral("NFCe nº %1  Série: %2  SEFAZ-%3")
        .arg(ultimaNFCe)
        .arg(c.terminal.serie, c.parametros.uf);
}

QString faixaHomologacao() {
    return QStringLiteral(
        "ATENÇÂO! Este terminal está em AMBIENTE DE HOMOLOGAÇÃO Os documentos eletrônicos não tem "
        "validade jurídica e não podem acobertar venda de mercadorias");
}

QString avisoHomologacao() {
    return QStringLiteral(
        "Este terminal está em AMBIENTE DE HOMOLOGAÇÃO!\r\nOs documentos eletrônicos não tem "
        "validade jurídica e não podem acobertar venda de mercadorias\r\nEntre em contato com o "
        "suporte técnico");
}

QString avisoContingencia(bool homologacao, const QDate& emissao, const QDate& hoje) {
    // An invalid date means there is nothing pending. Issued exactly three days ago is still
    // silent; the banner starts at four.
    if (!emissao.isValid() || emissao >= hoje.addDays(-3))
        return {};
    // Counted from the day after issue, to agree with "mais de": a receipt of four days ago gives
    // 3, the smallest number the banner can show.
    const qint64 dias = emissao.addDays(1).daysTo(hoje);
    return QStringLiteral("ATENÇÂO! ") +
           (homologacao ? QStringLiteral("Este terminal está em AMBIENTE DE HOMOLOGAÇÃO       ")
                        : QString()) +
           QStringLiteral(" Existem NFCe pendentes em contingência à mais de %1 dias. ").arg(dias) +
           QStringLiteral("O prazo máximo para autorizar é de até 24 horas após sua emissão");
}

// Certificate and token are asked only of NFC-e installations; tax regime and state registration
// of all. An empty list means no warning.
QStringList avisosEmpresa(const ConfiguracaoPDV& c) {
    QStringList r;
    const bool nfce = c.tipoAplicativo() == QLatin1String("N");
    // Either a certificate file or a serial number is enough, so the warning needs both to be
    // empty.
    if (nfce && c.parametros.caminhoCertificado.isEmpty() && c.parametros.numeroSerieCertificado.isEmpty())
        r << QStringLiteral("Empresa não possui certificado digital cadastrado!");
    if (!c.empresa.crt)
        r << QStringLiteral("Regime tributário da Empresa não configurado!");
    if (c.empresa.ie.isEmpty())
        r << QStringLiteral("Inscrição estadual da Empresa não configurado!");
    // Here both parts are required, so one missing is enough to warn.
    if (nfce && (!c.parametros.idToken || !c.parametros.token))
        r << QStringLiteral("Token/CSC da Empresa não cadastrado!");
    return r;
}

} // namespace ortaga::pos
