/*
 * Keeps an NF-e under entry, with its header, items, references and installments, from creation to
 * saving. The header lives in a NotaFiscal that the caller holds and the methods change in place,
 * while items are reread from NFE_DETALHE whenever totals are made, so an item must be stored
 * before its totals are computed. A new item is numbered, filled from the product, taxed, stored,
 * and then counted into the totals and the header's CFOP. Column tables with pointers to members
 * drive both reading and writing. Refusals come back as text, empty on success, or are raised as
 * Erro.
 */
#include "NotasFiscais.h"

#include "AuxiliaresFinanceiros.h"
#include "Cfop.h"
#include "Contadores.h"
#include "DMEstoque.h"
#include "EstoqueNFe.h"
#include "NumeracaoNFe.h"
#include "Numerador.h"
#include "OrtaDFeUtil.h"
#include "Produtos.h"

#include <QRegularExpression>

namespace ortaga::nfe {

namespace {

const QString Suporte = QStringLiteral("Entre em contato com o suporte técnico");

QVariant nuloSeZero(int v) {
    // Zero or less means that nothing was chosen and becomes a typed null, so optional links such
    // as ID_CLIENTE hold null instead of a code that no row has.
    return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::Int));
}

QVariant textoOuNulo(const QString& v) {
    // Empty text is stored as null. preencherNomesCopiados looks for exactly such null names, so a
    // header saved without NOME is one it picks up.
    return v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v);
}

// Leaves the bare number for the length test in escolherDestinatario: the 18 characters of a
// formatted 14-digit document become 14.
QString semPontuacao(QString documento) {
    static const QRegularExpression pontuacao(QStringLiteral("[-.,/]"));
    return documento.remove(pontuacao).trimmed();
}

int inteiro(const Consulta& c, const char* coluna) {
    return static_cast<int>(c.inteiro(QLatin1String(coluna)));
}

// The text columns of NFE_DETALHE, each with its member and width.
struct TextoItem {
    // The name goes into the SQL text and also names the parameter, so it must be the exact
    // column. The member pointer lets one loop read or write the field on whichever item it is
    // given.
    const char* nome;
    QString ItemNFe::*membro;
    int largura;
};
// Used by itens to read and by gravarItemSemTotais to write, so a column added here joins both.
// Built on first use and shared afterwards.
const std::vector<TextoItem>& textosItem() {
    static const std::vector<TextoItem> t = {
        {"COD_BARRA", &ItemNFe::codBarra, 20},
        {"NCM", &ItemNFe::ncm, 10},
        {"CEST", &ItemNFe::cest, 8},
        {"CFOP", &ItemNFe::cfop, 4},
        {"CST", &ItemNFe::cst, 3},
        {"CSOSN", &ItemNFe::csosn, 4},
        {"TIPO", &ItemNFe::tipo, 1},
        {"CST_PIS", &ItemNFe::cstPis, 2},
        {"CST_COFINS", &ItemNFe::cstCofins, 2},
        {"CST_IPI", &ItemNFe::cstIpi, 2},
        {"COD_ENQ_IPI", &ItemNFe::codEnqIpi, 10},
        {"SITUACAO", &ItemNFe::situacao, 1},
        {"UNIDADE", &ItemNFe::unidade, 3},
        {"GERA_ES", &ItemNFe::geraEs, 1},
        {"EVENDA", &ItemNFe::evenda, 1},
        {"E_S", &ItemNFe::eS, 1},
        {"BLOQUEADO", &ItemNFe::bloqueado, 1},
        {"DESCRICAO", &ItemNFe::descricao, 100},
        {"DESCRICAO_COMPLEMENTAR", &ItemNFe::descricaoComplementar, 300},
        {"CTRIB", &ItemNFe::ctrib, 6},
        {"CSTIBS", &ItemNFe::cstIbs, 3},
    };
    return t;
}

// The text columns of NFE_MASTER the entry screen writes.
struct TextoNota {
    const char* nome;
    QString NotaFiscal::*membro;
    int largura;
};
// Both ler and gravar run through this list. SITUACAO, CHAVE and NUMERO are in neither this list
// nor gravar's fixed columns, so a save reads past them and does not rewrite them. Width 0 marks
// text that is stored uncut.
const std::vector<TextoNota>& textosNota() {
    static const std::vector<TextoNota> t = {
        {"TIPO_FRETE", &NotaFiscal::tipoFrete, 30},
        {"OBSFISCO", &NotaFiscal::obsFisco, 0},
        {"OBSCONTRIBUINTE", &NotaFiscal::obsContribuinte, 0},
        {"ESPECIE", &NotaFiscal::especie, 40},
        {"MARCA", &NotaFiscal::marca, 40},
        {"NUMERACAO", &NotaFiscal::numeracao, 15},
        {"PLACA", &NotaFiscal::placa, 7},
        {"UFPLACA", &NotaFiscal::ufPlaca, 2},
        {"RNTC", &NotaFiscal::rntc, 8},
        {"FINALIDADE", &NotaFiscal::finalidade, 1},
        {"MOVIMENTO", &NotaFiscal::movimento, 1},
        {"NPEDIDO", &NotaFiscal::nPedido, 20},
        {"CONSUMIDOR_FINAL", &NotaFiscal::consumidorFinal, 1},
        {"MOTIVO_CONTIGENCIA", &NotaFiscal::motivoContingencia, 100},
        {"CNPJ_CARTAO", &NotaFiscal::cnpjCartao, 20},
        {"NUMERO_AUTORIZACAO", &NotaFiscal::numeroAutorizacao, 50},
        {"CNF", &NotaFiscal::cnf, 20},
        {"NOME", &NotaFiscal::nome, 100},
    };
    return t;
}

// The eight-digit random code of the access key.
QString codigoNumerico(int numero) {
    // Pads with zeros on the left, since a code such as 1234567 would otherwise have seven digits:
    // it becomes "01234567".
    return QStringLiteral("%1").arg(fiscal::OrtaDFeUtil::GerarCodigoDFe(numero, 8), 8, 10, QLatin1Char('0'));
}

QString cortar(const QString& v, int largura) {
    return largura > 0 ? v.left(largura) : v;
}

} // namespace

EntradaCodigo lerEntradaCodigo(const QString& texto) {
    EntradaCodigo e{Currency::fromInt(1), texto.trimmed()};
    // The split is at the first asterisk: "3*789" gives the quantity 3 and the code "789". Without
    // one the whole text is the code and the quantity stays 1.
    const qsizetype asterisco = texto.indexOf(QLatin1Char('*'));
    if (asterisco < 0)
        return e;
    e.codigoBarras = texto.mid(asterisco + 1).trimmed();
    // An empty or unreadable quantity keeps the 1 set above, so "*789" counts one. In "1.500*789"
    // the dot is dropped and the quantity is 1500.
    const QString quantidade = texto.left(asterisco).trimmed();
    // Brazilian format: "." groups thousands, "," is the decimal comma.
    if (const auto q = Currency::parse(QString(quantidade).remove(QLatin1Char('.')));
        q && !quantidade.isEmpty())
        e.quantidade = *q;
    return e;
}

NotasFiscais::NotasFiscais(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_produtos(conexao), m_pessoas(conexao) {}

bool NotasFiscais::usuarioTemNotas(Conexao& conexao, int usuario) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM NFE_MASTER WHERE FK_USUARIO = :U"));
    c.bind(QStringLiteral(":U"), usuario).executar();
    return c.proximo();
}

// The parameters come by a left join, so a company without a VENDAS_PARAMETROS row still loads,
// with nulls in those columns. Without a company row the defaults of EmpresaNFe come back and no
// error is raised.
EmpresaNFe NotasFiscais::empresa() {
    EmpresaNFe e;
    Consulta c(
        m_conexao,
        QStringLiteral(
            "SELECT E.CODIGO, E.RAZAO, E.FANTASIA, E.UF, E.OBSFISCO, E.CRT, E.NFE_SERIE, E.N_INICIAL_NFE, "
            "E.USAR_NUMERO_INICIAL, E.PUXA_CFOP_PRODUTO, E.CFOP, E.CFOP_EXTERNO, E.BAIXAR_ESTOQUE_NFE, "
            "E.RECOLHE_FCP, "
            "E.DIFAL_ORIGEM, E.DIFAL_DESTINO, E.USA_CREDITO_SIMPLES, E.ATIVAR_REFORMA, "
            "E.PESQUISA_POR_PARTE, E.EXIBE_ESTOQUE_FISCAL, P.AMBIENTE, P.FORMAEMISSAO, "
            "P.TRANSPORTADOR_PADRAO, "
            "P.JUSTIFICATIVA_NFE FROM EMPRESA E LEFT JOIN VENDAS_PARAMETROS P ON P.EMPRESA = "
            "E.CODIGO WHERE E.CODIGO = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        return e;
    const auto s = [&c](const char* coluna) { return c.texto(QLatin1String(coluna)).trimmed(); };
    // A flag counts as set only for "S"; null, blank and other letters read as no. puxaCfopProduto
    // stays text because cfopMaisUsado tests it for "N" and preencherDoProduto for "S", so a blank
    // value differs from both.
    const auto sim = [&s](const char* coluna) { return s(coluna) == QLatin1String("S"); };
    e.codigo = inteiro(c, "CODIGO");
    e.uf = s("UF");
    e.razao = s("RAZAO");
    e.fantasia = s("FANTASIA");
    e.obsFisco = c.texto(QStringLiteral("OBSFISCO"));
    e.crt = inteiro(c, "CRT");
    e.serie = c.nulo(QStringLiteral("NFE_SERIE")) ? QString() : s("NFE_SERIE");
    e.numeroInicial = s("N_INICIAL_NFE");
    e.usarNumeroInicial = sim("USAR_NUMERO_INICIAL");
    e.cfopPadrao = s("CFOP");
    e.cfopExternoPadrao = s("CFOP_EXTERNO");
    e.puxaCfopProduto = s("PUXA_CFOP_PRODUTO");
    e.baixarEstoqueNfe = sim("BAIXAR_ESTOQUE_NFE");
    e.recolheFcp = sim("RECOLHE_FCP");
    e.difalOrigem = c.moeda(QStringLiteral("DIFAL_ORIGEM"));
    e.difalDestino = c.moeda(QStringLiteral("DIFAL_DESTINO"));
    e.usaCreditoSimples = sim("USA_CREDITO_SIMPLES");
    e.ativarReforma = sim("ATIVAR_REFORMA");
    e.pesquisaPorParte = sim("PESQUISA_POR_PARTE");
    e.exibeEstoqueFiscal = s("EXIBE_ESTOQUE_FISCAL");
    e.ambiente = inteiro(c, "AMBIENTE");
    e.formaEmissao = inteiro(c, "FORMAEMISSAO");
    e.transportadorPadrao = inteiro(c, "TRANSPORTADOR_PADRAO");
    e.justificativaContingencia = c.texto(QStringLiteral("JUSTIFICATIVA_NFE"));
    return e;
}

// The order matters: the series is checked first, then the number is reserved, the start flag
// cleared, and the row inserted last with that number.
int NotasFiscais::criar(const QDateTime& agora) {
    const EmpresaNFe e = empresa();
    if (e.serie.isEmpty())
        throw Erro(QStringLiteral("Série da NF-e não está configurada!"));
    // "500" gives 500, while blank text, letters, zero or a negative number give 1.
    const auto inicial = [&e] {
        bool ok = false;
        const int n = e.numeroInicial.toInt(&ok);
        return ok && n > 0 ? n : 1; // an NF-e number is at least 1
    };
    // Reserved, the start number too: two terminals never get one number, and a number the series has is
    // passed over.
    const int numero = ReservaNumeroNFe(m_conexao, e.codigo, e.serie, inicial(), e.usarNumeroInicial);
    if (e.usarNumeroInicial) {
        // The start number is used once. Another terminal clearing the flag at the same moment did it
        // already.
        try {
            // The test on 'S' in the WHERE makes a second clearing match no row. Only a conflict
            // with another transaction is let pass; other database errors go up to the caller.
            m_conexao.executar(
                QStringLiteral("UPDATE EMPRESA SET USAR_NUMERO_INICIAL = 'N' WHERE CODIGO = :E AND "
                               "USAR_NUMERO_INICIAL = 'S'"),
                {{QStringLiteral(":E"), e.codigo}});
        } catch (const ErroBanco& erro) {
            if (!erro.conflito())
                throw;
        }
    }

    const int codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("CODIGO")));
    Transacao t(m_conexao);
    try {
        // Totals and payment fields start at zero, the status is '1' (open) and the model '55'.
        // FKEMPRESA and ID_EMITENTE take the same company. The customer is left out, and novoItem
        // refuses items until one is chosen.
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFE_MASTER (CODIGO, NUMERO, FKEMPRESA, ID_EMITENTE, SITUACAO, DATA_EMISSAO, "
                "DATA_SAIDA, "
                "HORA_SAIDA, SUBTOTAL, PERC_DESCONTO, TOTAL, FRETE, OUTROS, SEGURO, DESCONTO, BASEICMS, "
                "BASE_ST, "
                "BASEICMSPIS, BASEICMSCOF, TOTAL_IPI, TOTALICMS, TOTAL_ST, TOTALICMSPIS, TOTALICMSCOFINS, "
                "PESOB, "
                "PESOL, TPPAG, INDPAG, TPINTEGRA, TPBANDEIRA, FINALIDADE, TIPO_FRETE, MOVIMENTO, MARCA, "
                "ESPECIE, "
                "OBSFISCO, ID_TRANSPORTADOR, QVOL, CONSUMIDOR_FINAL, MODELO, MOTIVO_CONTIGENCIA, SERIE, CNF, "
                "FK_USUARIO, AMBIENTE) VALUES (:C, :N, :E, :E, '1', :D, :D, :H, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, "
                "0, 0, "
                "0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '5', 'S', 'MARCA', 'ESPECIE', :OBS, :T, 1, 'N', '55', "
                ":MOTIVO, "
                ":S, "
                ":CNF, :U, :A)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":N"), numero},
             {QStringLiteral(":E"), e.codigo},
             {QStringLiteral(":D"), agora.date()},
             {QStringLiteral(":H"), agora.time()},
             {QStringLiteral(":OBS"), textoOuNulo(e.obsFisco)},
             {QStringLiteral(":T"), nuloSeZero(e.transportadorPadrao)},
             {QStringLiteral(":MOTIVO"), textoOuNulo(e.justificativaContingencia.left(100))},
             {QStringLiteral(":S"), e.serie},
             {QStringLiteral(":CNF"), codigoNumerico(numero)},
             {QStringLiteral(":U"), m_sessao.usuario},
             {QStringLiteral(":A"), e.ambiente}});
    } catch (const ErroBanco& erro) {
        // The unique number of the series: a row written by another path took it.
        if (erro.chaveDuplicada())
            throw Erro(QStringLiteral("Já existe uma NFe com esta numeração!"));
        throw;
    }
    t.commit();
    return codigo;
}

// Returns no value when the code has no row. The XML columns are not copied into NotaFiscal, which
// is why xmlDanfe and recuperar query them on their own.
std::optional<NotaFiscal> NotasFiscais::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM NFE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    NotaFiscal n;
    n.codigo = codigo;
    n.numero = inteiro(c, "NUMERO");
    n.chave = c.texto(QStringLiteral("CHAVE"));
    n.modelo = c.texto(QStringLiteral("MODELO"));
    n.serie = c.texto(QStringLiteral("SERIE"));
    n.dataEmissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    n.dataSaida = c.valor(QStringLiteral("DATA_SAIDA")).toDate();
    n.horaSaida = c.valor(QStringLiteral("HORA_SAIDA")).toTime();
    n.idCliente = inteiro(c, "ID_CLIENTE");
    n.idTransportador = inteiro(c, "ID_TRANSPORTADOR");
    n.fkEmpresa = inteiro(c, "FKEMPRESA");
    n.fkVenda = inteiro(c, "FKVENDA");
    n.cfop = inteiro(c, "CFOP");
    n.qvol = inteiro(c, "QVOL");
    n.indPag = inteiro(c, "INDPAG");
    n.tpPag = inteiro(c, "TPPAG");
    n.tpIntegra = inteiro(c, "TPINTEGRA");
    n.tpBandeira = inteiro(c, "TPBANDEIRA");
    n.cstat = inteiro(c, "CSTAT");
    n.ambiente = inteiro(c, "AMBIENTE");
    n.situacao = c.texto(QStringLiteral("SITUACAO"));
    n.xmotivo = c.texto(QStringLiteral("XMOTIVO"));
    for (const TextoNota& t : textosNota())
        n.*t.membro = c.texto(QLatin1String(t.nome));
    for (const ColunaNota& col : colunasValorNota())
        n.*col.membro = c.moeda(QLatin1String(col.nome));
    return n;
}

void NotasFiscais::gravar(NotaFiscal& n) {
    // A note without the random code gets one here; later saves keep the code already there, so it
    // does not change from one save to the next.
    if (n.cnf.isEmpty())
        n.cnf = codigoNumerico(n.numero);
    // The environment follows the company's current setting at each save, not the one in force
    // when the note was created.
    n.ambiente = empresa().ambiente;
    // ID_EMITENTE is copied from FKEMPRESA inside the statement, so it has no parameter in the
    // list below; each of the other columns needs its pair there.
    QStringList sets = {QStringLiteral("DATA_EMISSAO = :DATA_EMISSAO"),
                        QStringLiteral("DATA_SAIDA = :DATA_SAIDA"),
                        QStringLiteral("HORA_SAIDA = :HORA_SAIDA"),
                        QStringLiteral("ID_CLIENTE = :ID_CLIENTE"),
                        QStringLiteral("ID_TRANSPORTADOR = :ID_TRANSPORTADOR"),
                        QStringLiteral("CFOP = :CFOP"),
                        QStringLiteral("QVOL = :QVOL"),
                        QStringLiteral("INDPAG = :INDPAG"),
                        QStringLiteral("TPPAG = :TPPAG"),
                        QStringLiteral("TPINTEGRA = :TPINTEGRA"),
                        QStringLiteral("TPBANDEIRA = :TPBANDEIRA"),
                        QStringLiteral("FK_USUARIO = :FK_USUARIO"),
                        QStringLiteral("ID_EMITENTE = FKEMPRESA"),
                        QStringLiteral("AMBIENTE = :AMBIENTE")};
    Parametros p = {{QStringLiteral(":DATA_EMISSAO"), n.dataEmissao},
                    {QStringLiteral(":DATA_SAIDA"), n.dataSaida},
                    {QStringLiteral(":HORA_SAIDA"), n.horaSaida},
                    {QStringLiteral(":ID_CLIENTE"), nuloSeZero(n.idCliente)},
                    {QStringLiteral(":ID_TRANSPORTADOR"), nuloSeZero(n.idTransportador)},
                    {QStringLiteral(":CFOP"), nuloSeZero(n.cfop)},
                    {QStringLiteral(":QVOL"), n.qvol},
                    {QStringLiteral(":INDPAG"), n.indPag},
                    {QStringLiteral(":TPPAG"), n.tpPag},
                    {QStringLiteral(":TPINTEGRA"), n.tpIntegra},
                    {QStringLiteral(":TPBANDEIRA"), n.tpBandeira},
                    {QStringLiteral(":FK_USUARIO"), m_sessao.usuario},
                    {QStringLiteral(":AMBIENTE"), n.ambiente}};
    for (const TextoNota& t : textosNota()) {
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(t.nome));
        p.emplace_back(QStringLiteral(":") + QLatin1String(t.nome),
                       textoOuNulo(cortar(n.*t.membro, t.largura)));
    }
    // Each amount is rounded to the decimals declared for its column and then written with four
    // places: 12.346 in a two-place column goes out as "12.3500".
    for (const ColunaNota& col : colunasValorNota()) {
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(col.nome));
        p.emplace_back(QStringLiteral(":") + QLatin1String(col.nome),
                       (n.*col.membro).rounded(col.casas).toString(4));
    }
    p.emplace_back(QStringLiteral(":CODIGO"), n.codigo);
    // Only an open NF-e (or one the authority called a duplicate) changes: a window left open on a note sent
    // meanwhile must not rewrite it.
    m_conexao.executar(
        QStringLiteral("UPDATE NFE_MASTER SET %1 WHERE CODIGO = :CODIGO AND SITUACAO IN ('1', '4')")
            .arg(sets.join(QStringLiteral(", "))),
        p);
}

// ITEM gives the order and CODIGO settles equal numbers; renumerar and ratearItens rely on this
// order when they count again from 1.
std::vector<ItemNFe> NotasFiscais::itens(int nfe) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM NFE_DETALHE WHERE FKNFE = :N ORDER BY ITEM, CODIGO"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    std::vector<ItemNFe> l;
    while (c.proximo()) {
        ItemNFe i;
        i.codigo = inteiro(c, "CODIGO");
        i.fkNfe = inteiro(c, "FKNFE");
        i.idProduto = inteiro(c, "ID_PRODUTO");
        i.item = inteiro(c, "ITEM");
        i.motDesIcms = inteiro(c, "MOTDESICMS");
        i.nPedido = inteiro(c, "NPEDIDO");
        for (const TextoItem& t : textosItem())
            i.*t.membro = c.texto(QLatin1String(t.nome));
        for (const ColunaItem& col : colunasValorItem())
            i.*col.membro = c.moeda(QLatin1String(col.nome));
        l.push_back(std::move(i));
    }
    return l;
}

void NotasFiscais::gravarItemSemTotais(const NotaFiscal&, ItemNFe& i) {
    // Stores the item as it stands and leaves the totals to the caller, so ratearItens can write
    // the items of a whole note and have them summed once at the end.
    QStringList colunas = {QStringLiteral("CODIGO"),     QStringLiteral("FKNFE"),
                           QStringLiteral("ID_PRODUTO"), QStringLiteral("ITEM"),
                           QStringLiteral("MOTDESICMS"), QStringLiteral("NPEDIDO")};
    Parametros p = {{QStringLiteral(":CODIGO"), i.codigo},
                    {QStringLiteral(":FKNFE"), i.fkNfe},
                    {QStringLiteral(":ID_PRODUTO"), i.idProduto},
                    {QStringLiteral(":ITEM"), i.item},
                    {QStringLiteral(":MOTDESICMS"), nuloSeZero(i.motDesIcms)},
                    {QStringLiteral(":NPEDIDO"), nuloSeZero(i.nPedido)}};
    for (const TextoItem& t : textosItem()) {
        colunas << QLatin1String(t.nome);
        p.emplace_back(QStringLiteral(":") + QLatin1String(t.nome),
                       textoOuNulo(cortar(i.*t.membro, t.largura)));
    }
    for (const ColunaItem& col : colunasValorItem()) {
        colunas << QLatin1String(col.nome);
        p.emplace_back(QStringLiteral(":") + QLatin1String(col.nome),
                       (i.*col.membro).rounded(col.casas).toString(4));
    }
    QStringList valores;
    for (const QString& c : colunas)
        valores << QStringLiteral(":") + c;
    // Matched by CODIGO: the code reserved in novoItem inserts the row the first time and updates
    // it afterwards.
    m_conexao.executar(QStringLiteral("UPDATE OR INSERT INTO NFE_DETALHE (%1) VALUES (%2) MATCHING (CODIGO)")
                           .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                       p);
}

QList<Referencia> NotasFiscais::referencias(int nfe) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT CODIGO, REFERENCIA FROM NFE_REFERENCIA WHERE FK_NFE = :N ORDER BY CODIGO"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    QList<Referencia> l;
    while (c.proximo())
        l.append({inteiro(c, "CODIGO"), c.texto(QStringLiteral("REFERENCIA"))});
    return l;
}

Referencia NotasFiscais::novaReferencia(int nfe) {
    // The row exists from the start with no REFERENCIA; gravarReferencia fills it later. salvar
    // treats a blank first reference as missing.
    const Referencia r{
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("NFE_REFERENCIA"), QStringLiteral("CODIGO"))),
        QString()};
    m_conexao.executar(QStringLiteral("INSERT INTO NFE_REFERENCIA (CODIGO, FK_NFE) VALUES (:C, :N)"),
                       {{QStringLiteral(":C"), r.codigo}, {QStringLiteral(":N"), nfe}});
    return r;
}

void NotasFiscais::gravarReferencia(const Referencia& r) {
    m_conexao.executar(QStringLiteral("UPDATE NFE_REFERENCIA SET REFERENCIA = :R WHERE CODIGO = :C"),
                       {{QStringLiteral(":R"), textoOuNulo(r.referencia.trimmed().left(50))},
                        {QStringLiteral(":C"), r.codigo}});
}

void NotasFiscais::excluirReferencia(int codigo) {
    m_conexao.executar(QStringLiteral("DELETE FROM NFE_REFERENCIA WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
}

QList<pessoas::Destinatario> NotasFiscais::pesquisarDestinatarios(const QString& texto) {
    // The typed text is a value: LIKE's own wildcards in it stay wildcards, as the user means them.
    const QString nome =
        (empresa().pesquisaPorParte ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%");
    // The second pattern is a prefix of at most 14 characters plus the wildcard, whatever the
    // company chose for the name.
    return m_pessoas.pesquisarDestinatarios(nome, texto.left(14) + QStringLiteral("%"));
}

std::optional<pessoas::Destinatario> NotasFiscais::destinatario(int codigo) {
    return m_pessoas.destinatario(codigo);
}

// Adapts the header in memory; nothing is stored until gravar. A note without CFOP whose movement
// is not "S" first gets 6102 and "S", and a customer in the company's own state then turns that
// into 5102. With the movement already "S", a CFOP such as 5405 stays for that customer, since it
// starts with 5.
void NotasFiscais::escolherDestinatario(NotaFiscal& n, const pessoas::Destinatario& d) {
    n.idCliente = d.codigo;
    n.nome = d.razao;
    const QString cfop = n.cfop > 0 ? QString::number(n.cfop) : QString();
    if (n.movimento != QLatin1String("S")) {
        if (!cfop.startsWith(QLatin1Char('6')))
            n.cfop = 6102;
        n.movimento = QStringLiteral("S");
    }
    if (d.uf.trimmed() == empresa().uf && !QString::number(n.cfop).startsWith(QLatin1Char('5')))
        n.cfop = 5102;
    // An individual (a CPF, 11 digits) is a final consumer.
    n.consumidorFinal = semPontuacao(d.cnpj).size() < 12 ? QStringLiteral("S") : QStringLiteral("N");
}

QList<catalogo::CfopAtivo> NotasFiscais::cfops() {
    return m_produtos.cfopsAtivos();
}

QList<catalogo::ProdutoAtivo> NotasFiscais::produtos() {
    return m_produtos.produtosAtivos(m_sessao.empresa);
}

QList<pessoas::Transportadora> NotasFiscais::transportadoras() {
    return m_pessoas.transportadoras();
}

void NotasFiscais::aplicarCfopNosItens(int nfe, int cfop) {
    // Overwrites the CFOP of the note's items alone; their taxes and the header are left as they
    // are.
    m_conexao.executar(QStringLiteral("UPDATE NFE_DETALHE SET CFOP = :CFOP WHERE FKNFE = :NFE"),
                       {{QStringLiteral(":CFOP"), QString::number(cfop)}, {QStringLiteral(":NFE"), nfe}});
}

// Only prepares the item: its code is reserved, but the row is not written before gravarItem. The
// CFOP must be among the active ones and a customer must be chosen, because the item inherits the
// one and takes its codes and rates by the state of the other.
ItemNFe NotasFiscais::novoItem(const NotaFiscal& n) {
    bool ativo = false;
    for (const catalogo::CfopAtivo& c : m_produtos.cfopsAtivos())
        ativo = ativo || (n.cfop > 0 && c.codigo == n.cfop);
    if (!ativo)
        throw Erro(QStringLiteral("CFOP não encontrado!"));
    if (n.idCliente <= 0)
        throw Erro(QStringLiteral("Cliente não encontrado!"));
    ItemNFe i;
    i.codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("NFE_DETALHE"), QStringLiteral("CODIGO")));
    // Takes the highest number plus one, not the count: items 1, 2 and 5 give 6.
    Consulta c(m_conexao,
               QStringLiteral("SELECT COALESCE(MAX(ITEM), 0) + 1 FROM NFE_DETALHE WHERE FKNFE = :N"));
    c.bind(QStringLiteral(":N"), n.codigo).executar();
    i.item = c.proximo() ? c.valor(0).toInt() : 1;
    i.fkNfe = n.codigo;
    i.qtd = Currency::fromInt(1);
    i.evenda = QStringLiteral("N");
    i.eS = n.movimento;
    return i;
}

Currency NotasFiscais::aliquota(const QString& origem, const QString& destino) {
    return TabelaIcms(m_conexao).aliquota(origem, destino);
}

void NotasFiscais::preencherDoProduto(ItemNFe& i, const NotaFiscal& n) {
    const EmpresaNFe e = empresa();
    std::optional<catalogo::Produto> lido = catalogo::Produtos(m_conexao).ler(i.idProduto);
    // An empty product stands in for one that is missing or inactive, so values of a product
    // chosen before do not linger in the fields assigned unconditionally below.
    const catalogo::Produto p = lido && lido->ativo() ? *lido : catalogo::Produto();
    const auto d = destinatario(n.idCliente);
    const QString ufDestino = d ? d->uf.trimmed() : QString();
    // A customer that cannot be read leaves the destination empty, which differs from a filled
    // company state and so counts as another state; the rate lookup below then uses the company's
    // own state for both ends.
    const bool outroEstado = ufDestino != e.uf;
    const auto t = [&p](const char* c) { return p.texto(QLatin1String(c)).trimmed(); };
    const auto v = [&p](const char* c) { return p.numero(QLatin1String(c)); };

    i.pesoL = v("PESO_L");
    i.pesoB = v("PESO_B");
    i.preco = v("PR_VENDA").rounded(3);
    i.total = produto<Currency>(i.qtd, i.preco, Rounding::HalfAwayFromZero).rounded(2);
    i.cfop = n.cfop > 0 ? QString::number(n.cfop) : QString();
    i.unidade = t("UNIDADE");
    // The rate chosen here is provisional: the CST picked along with it decides further down
    // whether it stays.
    if (outroEstado) {
        i.aliqIcms = v("ALIQ_ICMS_EXTERNO");
        i.cst = t("CST_EXTERNO");
        i.csosn = t("CSOSN_EXTERNO");
    } else {
        i.aliqIcms = v("ALIQ_ICM");
        i.cst = t("CSTICMS");
        i.csosn = t("CSOSN");
    }
    if (e.puxaCfopProduto == QLatin1String("S")) {
        // The product's CFOP, else the company's default, else the nature's.
        const auto valido = [](const QString& c) { return !c.isEmpty() && c != QLatin1String("0"); };
        // With "0" or blank in the product, the company's default for the same kind of destination
        // is tried; if that is no use either, the header's CFOP set earlier stays.
        QString cfop = outroEstado ? t("CFOP_EXTERNO") : t("CFOP");
        if (!valido(cfop))
            cfop = outroEstado ? e.cfopExternoPadrao : e.cfopPadrao;
        if (valido(cfop))
            i.cfop = cfop;
    }
    i.cstCofins = t("CSTS");
    i.cstPis = t("CSTS");
    i.cstIpi = t("CSTIPI");
    i.ncm = t("NCM");
    i.aliqCofins = v("ALIQ_COF");
    i.aliqPis = v("ALIQ_PIS");
    i.aliqIpi = v("ALIQ_IPI");
    // Relief applies only to products with a benefit code. It is measured on the merchandise value
    // at the rate inside the company's own state, wherever the customer is.
    if (!t("COD_BENEFICIO").isEmpty()) {
        i.motDesIcms = p.valor(QStringLiteral("MOTIVO_DESONERACAO")).toInt();
        i.baseDesoneracao = i.valorMercadoria();
        i.aliqDesoneracao = aliquota(e.uf, e.uf);
        i.vicmsDeson = percentual(i.baseDesoneracao, i.aliqDesoneracao);
    }
    i.tipo = t("TIPO").left(1);
    // "SEM GTIN" is the text the NF-e layout takes for goods without a barcode.
    i.codBarra = t("CODBARRA").isEmpty() ? QStringLiteral("SEM GTIN") : t("CODBARRA");
    // Settles the rate by CST. The first group takes the table's rate between the two states, or
    // the product's own rate inside the state; 40, 41 and 50 bear none; any other code keeps the
    // rate chosen above.
    if (cstTermina(i.cst, {"00", "10", "20", "70", "51", "90"}))
        i.aliqIcms = outroEstado ? aliquota(e.uf, ufDestino.isEmpty() ? e.uf : ufDestino) : v("ALIQ_ICM");
    else if (cstTermina(i.cst, {"40", "41", "50"}))
        i.aliqIcms = Currency();
    if (e.ativarReforma) {
        i.cstIbs = t("CST_IBS");
        i.ctrib = t("CTRIB");
        // The base is the line total less the discount plus other charges: 100.00 with 10.00 off
        // and 5.00 added gives 95.00.
        i.baseIcms = i.total - i.desconto + i.outros;
        i.aliqIbs = v("ALIQ_IBS");
        i.aliqCbs = v("ALIQ_CBS");
        i.valorIbs = percentual(i.baseIcms, i.aliqIbs);
        i.valorCbs = percentual(i.baseIcms, i.aliqCbs);
        i.valorIs = Currency();
    } else {
        i.valorIbs = i.valorCbs = Currency();
    }
    // The description is taken only from a product of the session's company; otherwise the item's
    // text stays as it was, and gravarItem refuses it if blank.
    if (p.valor(QStringLiteral("EMPRESA")).toInt() == m_sessao.empresa)
        i.descricao = p.descricao().trimmed();
}

BaseTributacao NotasFiscais::baseTributacao(const NotaFiscal& n, const catalogo::Produto* p) {
    // Gathers for impostos::calcular what lies outside the item: company, customer and product. A
    // null product leaves the fields of its block at their defaults, and a customer not found does
    // the same for state, exemption and regime.
    const EmpresaNFe e = empresa();
    BaseTributacao b;
    b.finalidade = n.finalidade;
    b.consumidorFinal = n.consumidorFinal == QLatin1String("S");
    if (const auto d = destinatario(n.idCliente)) {
        b.ufDestinatario = d->uf.trimmed();
        b.isento = d->isento.trimmed();
        b.regimeTributario = d->regimeTributario.trimmed();
    }
    b.crt = e.crt;
    b.ufEmpresa = e.uf;
    b.recolheFcp = e.recolheFcp;
    b.difalOrigem = e.difalOrigem;
    b.difalDestino = e.difalDestino;
    b.usaCreditoSimples = e.usaCreditoSimples;
    if (p) {
        b.reducaoBase = p->numero(QStringLiteral("REDUCAO_BASE"));
        b.mva = p->numero(QStringLiteral("MVA"));
        b.mvaNormal = p->numero(QStringLiteral("MVA_NORMAL"));
        b.fcp = p->numero(QStringLiteral("FCP"));
        b.icmsDiferido = p->numero(QStringLiteral("ICMS_DIFERIDO"));
        b.ncm = p->texto(QStringLiteral("NCM")).trimmed();
        b.origem = p->texto(QStringLiteral("ORIGEM")).trimmed().toInt();
        const catalogo::AliquotasIBPT ibpt = m_produtos.ibpt(b.ncm);
        b.ibptNacionalFederal = ibpt.nacionalFederal;
        b.ibptImportadosFederal = ibpt.importadosFederal;
        b.ibptEstadual = ibpt.estadual;
        b.ibptMunicipal = ibpt.municipal;
    }
    // The callback holds this object, so the result must be used while the service exists; the
    // callers here pass it straight to the calculation.
    b.aliquota = [this](const QString& o, const QString& d) { return aliquota(o, d); };
    return b;
}

void NotasFiscais::gravarItem(NotaFiscal& n, ItemNFe& i) {
    if (i.descricao.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe a descrição do produto"));
    // An item is marked to move stock only when the company lowers stock by NF-e and EVENDA is
    // blank or "N".
    i.geraEs = empresa().baixarEstoqueNfe && (i.evenda.isEmpty() || i.evenda == QLatin1String("N"))
                   ? QStringLiteral("S")
                   : QStringLiteral("N");
    if (i.qtd > Currency()) {
        // The total leads: the price is derived from it and the total made again from the price. A
        // total of 10.00 for 3 gives 3.333 and back 9.999, stored as 10.00. A quantity of zero
        // skips this and the division with it.
        i.preco = (i.total.rounded(3) / i.qtd).rounded(3);
        i.total = produto<Currency>(i.qtd, i.preco, Rounding::HalfAwayFromZero).rounded(2);
    }
    const std::optional<catalogo::Produto> p = catalogo::Produtos(m_conexao).ler(i.idProduto);
    // The taxes need the total settled above and must be in place before the row is written.
    impostos::calcular(i, baseTributacao(n, p && p->ativo() ? &*p : nullptr));
    Transacao t(m_conexao);
    // The totals are summed from the table, so the item has to be stored first; cfopMaisUsado
    // counts the stored items too. One transaction keeps the item and the header in step.
    gravarItemSemTotais(n, i);
    calcularTotais(n);
    cfopMaisUsado(n);
    t.commit();
}

bool NotasFiscais::inserirPorCodigoBarras(NotaFiscal& n, const QString& texto, QString* mensagem) {
    const EntradaCodigo e = lerEntradaCodigo(texto);
    // Accepts more than 0 and up to 9999. Outside that nothing is written, and `mensagem`, when
    // given, gets the reason.
    if (!(e.quantidade > Currency()) || e.quantidade > Currency::fromInt(9999)) {
        if (mensagem)
            *mensagem = QStringLiteral("Item está com a quantidade inválida!");
        return false;
    }
    try {
        gravar(n);
        ItemNFe i = novoItem(n);
        i.idProduto = m_produtos.buscacodigoProduto(e.codigoBarras);
        preencherDoProduto(i, n);
        // preencherDoProduto worked with the quantity of 1 from novoItem, so quantity and total
        // are set again here before the item is saved.
        i.qtd = e.quantidade.rounded(3);
        i.total = produto<Currency>(i.qtd, i.preco, Rounding::HalfAwayFromZero).rounded(3);
        gravarItem(n, i);
    } catch (const Erro& erro) {
        throw Erro(QStringLiteral("Erro:") + erro.mensagem() + QStringLiteral("\r\n") + Suporte);
    }
    return true;
}

void NotasFiscais::renumerar(int nfe) {
    // Closes the gap a deletion leaves: 1, 3, 4 become 1, 2, 3. The rows change one by one, so the
    // caller's transaction is what makes the new numbers appear together.
    int n = 0;
    for (const ItemNFe& i : itens(nfe))
        m_conexao.executar(QStringLiteral("UPDATE NFE_DETALHE SET ITEM = :I WHERE CODIGO = :C"),
                           {{QStringLiteral(":I"), ++n}, {QStringLiteral(":C"), i.codigo}});
}

void NotasFiscais::excluirItem(NotaFiscal& n, int codigoItem) {
    // The status tested is the one in the caller's copy, and a note that is not open is left alone
    // without a message. FKNFE in the delete keeps an item of another note from being removed by a
    // stray code.
    if (n.situacao != situacao::Aberta)
        return;
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM NFE_DETALHE WHERE CODIGO = :C AND FKNFE = :N"),
                       {{QStringLiteral(":C"), codigoItem}, {QStringLiteral(":N"), n.codigo}});
    renumerar(n.codigo);
    calcularTotais(n);
    t.commit();
}

void NotasFiscais::calcularTotais(NotaFiscal& n) {
    // Sums the stored items, not those held by a screen, into the caller's header and saves it. No
    // transaction is opened here, as the callers in this class hold one.
    somarTotais(n, itens(n.codigo));
    gravar(n);
}

void NotasFiscais::cfopMaisUsado(NotaFiscal& n) {
    if (empresa().puxaCfopProduto == QLatin1String("N"))
        return;
    // On a tie the lower CFOP wins: two items with 5102 and two with 5405 give 5102, so the result
    // is the same from one save to the next.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CFOP, COUNT(CODIGO) FROM NFE_DETALHE WHERE FKNFE = :N "
                              "GROUP BY CFOP ORDER BY 2 DESC, 1"));
    c.bind(QStringLiteral(":N"), n.codigo).executar();
    if (!c.proximo())
        return;
    bool ok = false;
    // A null or blank CFOP does not convert and leaves the header alone; the header is saved again
    // only when the code changed.
    const int cfop = c.valor(0).toString().trimmed().toInt(&ok);
    if (ok && cfop != n.cfop) {
        n.cfop = cfop;
        gravar(n);
    }
}

void NotasFiscais::ratearItens(NotaFiscal& n) {
    // Spreads four header amounts over the items by their totals and computes the taxes again with
    // the shares in place. salvar calls it with a subtotal above zero, inside its transaction, and
    // sums the totals afterwards.
    std::vector<ItemNFe> l = itens(n.codigo);
    std::vector<Currency> totais;
    for (const ItemNFe& i : l)
        totais.push_back(i.total);
    // Each result has one share per item in the order of `totais`, so index k below addresses the
    // same item throughout.
    const auto desconto = ratear(totais, n.subtotal, n.desconto);
    const auto seguro = ratear(totais, n.subtotal, n.seguro);
    const auto outros = ratear(totais, n.subtotal, n.outros);
    const auto frete = ratear(totais, n.subtotal, n.frete);
    catalogo::Produtos produtos(m_conexao);
    for (std::size_t k = 0; k < l.size(); ++k) {
        ItemNFe& i = l[k];
        i.desconto = desconto[k];
        i.seguro = seguro[k];
        i.outros = outros[k];
        i.frete = frete[k];
        i.item = static_cast<int>(k) + 1;
        const std::optional<catalogo::Produto> p = produtos.ler(i.idProduto);
        impostos::calcular(i, baseTributacao(n, p && p->ativo() ? &*p : nullptr));
        gravarItemSemTotais(n, i);
    }
}

QList<Currency> dividirParcelas(Currency total, int quantidade) {
    QList<Currency> l;
    // Leaves before the division by the count and before l[0], neither of which works without an
    // installment.
    if (quantidade <= 0)
        return l;
    // The part is rounded, so the sum may miss the total, and the first installment takes the
    // difference. 100.00 in 3 gives 33.33 each, 99.99 together, and a first of 33.34; 20.00 in 3
    // gives 6.67 each, 20.01 together, and a first of 6.66.
    const Currency parte = (total / Currency::fromInt(quantidade)).rounded(2);
    Currency soma;
    for (int i = 0; i < quantidade; ++i) {
        l.append(parte);
        soma += parte;
    }
    l[0] = (l[0] + total - soma).rounded(2);
    return l;
}

QList<financeiro::ParcelaNFe> NotasFiscais::parcelas(int nfe) {
    return financeiro::ReceberNFe(m_conexao).parcelas(nfe);
}

QString NotasFiscais::recusaParcelas(const NotaFiscal& n) {
    financeiro::ReceberNFe receber(m_conexao);
    // The checks run in order and the first that fails gives the message; empty text means
    // installments may be generated. An indPag of 0 is payment at sight, which leaves nothing to
    // divide.
    if (n.subtotal.isZero())
        return QStringLiteral("Informe o valor total da NFe!");
    if (receber.temCaixa(n.codigo))
        return QStringLiteral("Já existe lançamento no caixa!");
    if (receber.vendaTemTitulos(n.fkVenda))
        return QStringLiteral("Operação não permitida!\r\nConta gerada pela venda nº %1").arg(n.fkVenda);
    if (n.indPag == 0)
        return QStringLiteral("Forma de pagamento selecionada não permite gerar parcelas!");
    return {};
}

QString NotasFiscais::gerarParcelas(NotaFiscal& n, int quantidade, const QDate& hoje) {
    if (const QString recusa = recusaParcelas(n); !recusa.isEmpty())
        return recusa;
    if (quantidade <= 0)
        return QStringLiteral("Digite o número de parcelas!");
    const int intervalo = financeiro::AuxiliaresFinanceiros(m_conexao).BuscaIntervalo(QStringLiteral("F"));
    QList<financeiro::NovaParcelaNFe> novas;
    Currency soma;
    int i = 0;
    for (const Currency& v : dividirParcelas(n.total, quantidade)) {
        ++i;
        // Due dates step by the interval from today: with an interval of 30, the first falls 30
        // days ahead and the second 60.
        novas.append({hoje.addDays(static_cast<qint64>(i) * intervalo), v});
        soma += v;
    }
    Transacao t(m_conexao);
    financeiro::ReceberNFe(m_conexao).substituir(n.codigo, n.fkEmpresa, n.idCliente, n.numero, novas, hoje);
    // The installments of a total in whole cents add up to it exactly, so the cash part comes out
    // as zero.
    n.dinheiro = soma > Currency() ? n.total - soma : Currency();
    gravar(n);
    t.commit();
    return {};
}

void NotasFiscais::alterarParcela(int codigo, const QDate& vencimento, Currency valor) {
    financeiro::ReceberNFe(m_conexao).alterar(codigo, vencimento, valor);
}

bool NotasFiscais::gerarCaixa(const NotaFiscal& n, const QDateTime& agora) {
    // The customer's current name is preferred; the copy in the note serves when the customer
    // cannot be read. The amount posted is the header's cash part.
    const auto d = destinatario(n.idCliente);
    return financeiro::ReceberNFe(m_conexao).lancarCaixa(
        n.codigo, n.fkEmpresa, n.numero, d ? d->razao : n.nome, n.dinheiro, m_sessao.usuario, agora);
}

QStringList NotasFiscais::emailsContadores() {
    return ortaga::pessoas::Contadores(m_conexao).emails(m_sessao.empresa);
}

QString NotasFiscais::xmlDanfe(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO, XML, XML_CANCELAMENTO FROM NFE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo() || c.texto(QStringLiteral("XML")).trimmed().isEmpty())
        throw Erro(QStringLiteral("Erro XML não encontrado"));
    // A cancelled note gives the cancellation's XML, or the note's own when none was stored. A
    // status outside those tested here, such as an open note, gives empty text even though an XML
    // exists.
    const QString s = c.texto(QStringLiteral("SITUACAO"));
    if (s == situacao::Transmitida || s == situacao::Denegada || s == situacao::Contingencia)
        return c.texto(QStringLiteral("XML"));
    if (s == situacao::Cancelada)
        return c.nulo(QStringLiteral("XML_CANCELAMENTO")) ? c.texto(QStringLiteral("XML"))
                                                          : c.texto(QStringLiteral("XML_CANCELAMENTO"));
    return {};
}

bool NotasFiscais::recuperar(pos_fiscal::TdmNFe& dm, int codigo) {
    // The note is read before RecuperaNFe runs, so the status tested below is the earlier one.
    // Read afterwards, the note could already show as authorised and its stock would not move.
    const auto n = ler(codigo);
    if (!n)
        return false;
    Consulta x(m_conexao, QStringLiteral("SELECT XML FROM NFE_MASTER WHERE CODIGO = :C"));
    x.bind(QStringLiteral(":C"), codigo).executar();
    const QString xml = x.proximo() ? x.texto(QStringLiteral("XML")) : QString();
    if (xml.trimmed().isEmpty())
        throw Erro(QStringLiteral("Erro XML não encontrado"));
    if (!dm.RecuperaNFe(codigo, xml, n->tribFed + n->tribImp, n->tribEst, n->tribMun, QStringLiteral("NFe")))
        return false;
    // Stock moves once, when the NF-e becomes authorised.
    if (n->situacao != situacao::Transmitida) {
        EstoqueNFe estoque(m_conexao, m_sessao);
        estoque.AtualizaEstoqueFiscal(codigo, n->movimento, empresa().exibeEstoqueFiscal);
        estoque.AtualizaEstoqueReal(codigo, n->movimento, n->fkVenda);
        m_conexao.executar(QStringLiteral("UPDATE NFE_DETALHE SET SITUACAO = '2' WHERE FKNFE = :N"),
                           {{QStringLiteral(":N"), codigo}});
    }
    return true;
}

QString NotasFiscais::salvar(NotaFiscal& n) {
    // The checks come first and return a message with nothing written; empty text at the end means
    // the note was saved.
    if (n.nome.trimmed().isEmpty())
        return QStringLiteral("Informe o nome!");
    if (itens(n.codigo).empty())
        return QStringLiteral("Informe os itens da NFe!");
    if (n.indPag == 0 && !parcelas(n.codigo).isEmpty())
        return QStringLiteral("Você informou a forma de pagamento à vista e gerou parcelas à prazo\r\n"
                              "É necessário corrigir os lançamentos!");
    // A purpose other than "0", blank included, needs a reference. Only the first one, with the
    // lowest CODIGO, is looked at.
    if (n.finalidade != QLatin1String("0")) {
        const QList<Referencia> r = referencias(n.codigo);
        if (r.isEmpty() || r.first().referencia.trimmed().isEmpty())
            return QStringLiteral("Informe a chave referenciada da NFe!");
    }
    Transacao t(m_conexao);
    // The order counts: the header is stored, the shares are written to the items, and the totals
    // are then summed from those rows. Without a subtotal there is no basis for sharing, so that
    // step is skipped.
    gravar(n);
    if (n.subtotal > Currency())
        ratearItens(n);
    calcularTotais(n);
    t.commit();
    return {};
}

} // namespace ortaga::nfe
