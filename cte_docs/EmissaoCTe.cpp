/*
 * Backs the editing of one road CT-e: a header row in CTE_MASTER, its document rows in CTE_DETALHE
 * and its insurance rows in CTE_SEGURADORA. Reads are filtered by the session's company, and
 * changes to existing rows first pass through exigirAberto, which throws unless the header is in
 * situation A. Nothing is cached between calls: methods that need the header, such as pendencia
 * and adicionarDocumento, read it again from the database. A caller must therefore store its edits
 * with gravar before asking for either of those. The list methods at the end turn registered
 * records into code and text pairs, or plain plates, for choosing.
 */
#include "EmissaoCTe.h"

#include "CTeDocsInterno.h"
#include "Cadastros.h"
#include "Cfop.h"
#include "Empresas.h"
#include "Erro.h"
#include "Numerador.h"
#include "TransporteCTe.h"

#include <algorithm>

namespace ortaga::cte_docs {

namespace {

// Zero stands for "none chosen" in the header's integer codes, so it is stored as NULL instead of
// as a reference to a record 0.
QVariant nuloSeZero(int n) {
    return n == 0 ? QVariant() : QVariant(n);
}

// Text of blanks alone counts as empty and becomes NULL; other text is stored without its outer
// spaces.
QVariant nuloSeVazio(const QString& s) {
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}

// A default-constructed QDate is invalid, so a date that was never filled in reaches the column as
// NULL.
QVariant data(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// The letter is trimmed before the lookup, so "A " still gives ABERTO. An unknown letter falls
// back to the default QString that QHash::value returns, so callers need no separate check.
QString descricaoSituacaoCTe(const QString& situacao) {
    static const QHash<QString, QString> nomes{{QStringLiteral("A"), QStringLiteral("ABERTO")},
                                               {QStringLiteral("T"), QStringLiteral("TRANSMITIDO")},
                                               {QStringLiteral("C"), QStringLiteral("CANCELADO")},
                                               {QStringLiteral("D"), QStringLiteral("DUPLICIDADE")},
                                               {QStringLiteral("I"), QStringLiteral("INUTILIZADO")}};
    return nomes.value(situacao.trimmed());
}

// Both arguments are kept by reference, so the connection and the session must outlive this
// object. The company is read from the session at each call and not copied here.
EmissaoCTe::EmissaoCTe(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// Returns nullopt both for a code that does not exist and for a row of another company; callers
// cannot tell the two apart. A row in any situation is returned, so reading is no proof that it
// may be changed.
std::optional<CabecalhoCTe> EmissaoCTe::ler(int codigo) {
    Consulta m(m_conexao, QStringLiteral("SELECT * FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    m.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!m.proximo())
        return std::nullopt;
    // Trims column padding, which matters for the comparisons with "1" and "S" below and for the
    // isEmpty tests in pendencia and descartarSeNovo.
    auto t = [&](const char* c) { return m.texto(QLatin1String(c)).trimmed(); };
    auto mo = [&](const char* c) { return m.moeda(QLatin1String(c)); };
    CabecalhoCTe x;
    x.codigo = codigo;
    x.numero = inteiro(t("NUMERO"));
    x.serie = inteiro(t("SERIE"));
    x.situacao = t("SITUACAO");
    x.cfop = inteiro(t("CFOP"));
    x.transportador = inteiro(t("FKTRANSPORTADOR"));
    x.data = m.valor(QStringLiteral("DATA")).toDate();
    x.dataEntrega = m.valor(QStringLiteral("DATA_ENTREGA")).toDate();
    x.placa = t("FK_VEICULO");
    x.destinatario = inteiro(t("FK_DESTINATARIO"));
    x.remetente = inteiro(t("FK_REMETENTE"));
    // Anything except "1", including NULL or blank, reads as "0". gravar applies the same rule, so
    // the field has two possible values on both ways.
    x.tomador = t("TOMADOR") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    x.documentosAvulsos = t("DOCUMENTO") == QLatin1String("S");
    x.finalidade = inteiro(t("FINALIDADE"));
    x.ufIni = t("UFINI");
    x.ufFim = t("UFFIM");
    x.codMunIni = inteiro(t("CODMUNINI"));
    x.codMunFim = inteiro(t("CODMUNFIM"));
    // The two observations skip the trimming lambda and arrive as stored; gravar trims their outer
    // blanks when it writes them.
    x.obsFisco = m.texto(QStringLiteral("OBS_FISCO"));
    x.obsContribuinte = m.texto(QStringLiteral("OBS_CONTRIBUINTE"));
    x.chaveReferenciada = t("CHAVE_REFERENCIADA");
    x.qtd = mo("QTD");
    x.metragem = t("METRAGEM");
    x.valorCarga = mo("VALOR_CARGA");
    x.valorServico = mo("VALOR_SERVICO");
    // NULL and 0.00 mean different things here: NULL leaves the optional empty, while a stored
    // zero is a real received amount. gravar keeps the distinction by writing NULL for an empty
    // optional.
    if (!m.nulo(QStringLiteral("RECEBIDO")))
        x.recebido = mo("RECEBIDO");
    x.cst = t("CST_ICMS");
    x.baseIcms = mo("BASE_ICMS");
    x.aliquotaIcms = mo("ALIQUOTA_ICMS");
    x.valorIcms = mo("VALOR_ICMS");
    x.outrosTributos = mo("OUTROS_TRIBUTOS");
    x.chave = t("CHAVE");
    x.protocolo = t("PROTOCOLO");
    return x;
}

// Guard called first by gravar, alterarDocumento, excluirDocumento, adicionarSeguro and
// excluirSeguro. Most of their statements name the CT-e code but not the company, so this check is
// what ties the change to the session's company. It throws before anything is written.
void EmissaoCTe::exigirAberto(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    if (c.texto(QStringLiteral("SITUACAO")).trimmed() != QLatin1String("A"))
        throw Erro(QStringLiteral("Só um CT-e aberto pode ser alterado."));
}

// Rewrites the whole set of editable columns from the struct, so a caller should start from ler
// and change fields there; a field left at its default overwrites the stored value. Number,
// series, issue date, situation, key and protocol are not in the statement and keep what the row
// has. Texts are cut to a fixed length before binding, for example the plate to 7 characters and
// the referenced key to 44.
void EmissaoCTe::gravar(const CabecalhoCTe& x) {
    // The guard gives the user a message for a missing or closed row. The UPDATE repeats company
    // and situation in its WHERE, so a row closed after this check is still left alone.
    exigirAberto(x.codigo);
    // The municipality name is taken from CIDADE by code and not from the caller, which keeps code
    // and name in agreement. An unknown code gives NULL, and a longer name is cut to 40
    // characters.
    const auto nomeCidade = [this](int codigo) -> QVariant {
        Consulta c(m_conexao, QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), codigo).executar();
        return c.proximo() ? QVariant(c.texto(QStringLiteral("DESCRICAO")).trimmed().left(40)) : QVariant();
    };
    // The list shows and sums TOTAL: a road CT-e's total is its service value.
    m_conexao.executar(
        QStringLiteral(
            "UPDATE CTE_MASTER SET CFOP = :CFOP, FKTRANSPORTADOR = :TR, DATA_ENTREGA = :DE, FK_VEICULO = "
            ":PL, "
            "FK_DESTINATARIO = :DS, FK_REMETENTE = :RM, TOMADOR = :TO, DOCUMENTO = :DOC, FINALIDADE = :FI, "
            "UFINI = :UI, CODMUNINI = :MI, MUNICIPIOINI = :NI, UFFIM = :UF, CODMUNFIM = :MF, "
            "MINICIPIOFIM = :NF, OBS_FISCO = :OF, OBS_CONTRIBUINTE = :OC, CHAVE_REFERENCIADA = :CR, "
            "QTD = :Q, METRAGEM = :ME, VALOR_CARGA = :VC, VALOR_SERVICO = :VS, TOTAL = :VS, RECEBIDO = :RE, "
            "CST_ICMS = :CST, BASE_ICMS = :BI, ALIQUOTA_ICMS = :AI, VALOR_ICMS = :VI, OUTROS_TRIBUTOS = :OT "
            "WHERE CODIGO = :C AND FKEMPRESA = :E AND SITUACAO = 'A'"),
        {{QStringLiteral(":CFOP"), nuloSeZero(x.cfop)},
         {QStringLiteral(":TR"), nuloSeZero(x.transportador)},
         {QStringLiteral(":DE"), data(x.dataEntrega)},
         {QStringLiteral(":PL"), nuloSeVazio(x.placa.left(7))},
         {QStringLiteral(":DS"), nuloSeZero(x.destinatario)},
         {QStringLiteral(":RM"), nuloSeZero(x.remetente)},
         {QStringLiteral(":TO"), x.tomador == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral(":DOC"), x.documentosAvulsos ? QStringLiteral("S") : QStringLiteral("N")},
         {QStringLiteral(":FI"), x.finalidade == 1 ? 1 : 0},
         {QStringLiteral(":UI"), nuloSeVazio(x.ufIni.left(2))},
         {QStringLiteral(":MI"), nuloSeZero(x.codMunIni)},
         {QStringLiteral(":NI"), nomeCidade(x.codMunIni)},
         {QStringLiteral(":UF"), nuloSeVazio(x.ufFim.left(2))},
         {QStringLiteral(":MF"), nuloSeZero(x.codMunFim)},
         {QStringLiteral(":NF"), nomeCidade(x.codMunFim)},
         {QStringLiteral(":OF"), nuloSeVazio(x.obsFisco)},
         {QStringLiteral(":OC"), nuloSeVazio(x.obsContribuinte)},
         {QStringLiteral(":CR"), nuloSeVazio(x.chaveReferenciada.left(44))},
         {QStringLiteral(":Q"), x.qtd.toString(3)},
         {QStringLiteral(":ME"), nuloSeVazio(x.metragem.left(3))},
         {QStringLiteral(":VC"), x.valorCarga.toString(2)},
         {QStringLiteral(":VS"), x.valorServico.toString(2)},
         {QStringLiteral(":RE"), x.recebido ? QVariant(x.recebido->toString(2)) : QVariant()},
         {QStringLiteral(":CST"), nuloSeVazio(x.cst.trimmed().toUpper().left(3))},
         {QStringLiteral(":BI"), x.baseIcms.toString(2)},
         {QStringLiteral(":AI"), x.aliquotaIcms.toString(2)},
         {QStringLiteral(":VI"), x.valorIcms.toString(2)},
         {QStringLiteral(":OT"), x.outrosTributos.toString(2)},
         {QStringLiteral(":C"), x.codigo},
         {QStringLiteral(":E"), m_sessao.empresa}});
}

// Judges the stored row, not what is still being typed, so it belongs after gravar. The checks run
// in a fixed order and the first failure is the answer: a CT-e lacking both CST and documents
// reports the CST, and the documents come up once that is filled.
QString EmissaoCTe::pendencia(int codigo) {
    const std::optional<CabecalhoCTe> x = ler(codigo);
    if (!x)
        return QStringLiteral("CT-e não encontrado!");
    // A plate has to be registered in VEICULOS_CAVALO, not merely typed. A blank one and an
    // unregistered one end in the same message; the blank one saves the query.
    bool placaCadastrada = false;
    if (!x->placa.isEmpty()) {
        Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM VEICULOS_CAVALO WHERE PLACA = :P"));
        c.bind(QStringLiteral(":P"), x->placa).executar();
        placaCadastrada = c.proximo();
    }
    if (!placaCadastrada)
        return QStringLiteral("Informe a Placa");
    if (x->cst.isEmpty())
        return QStringLiteral("Informe o CST");
    if (x->metragem.isEmpty())
        return QStringLiteral("Informe a Metragem");
    // The costliest check comes last, since it loads the document rows.
    if (documentos(codigo).isEmpty())
        return QStringLiteral("Informe os itens da NF-e");
    // The empty string is the success value; callers test isEmpty.
    return QString();
}

// CTE_DETALHE is joined to its header because the company is checked there; for another company's
// CT-e the list is simply empty. Ordering by CODIGO keeps the rows in a stable sequence between
// calls.
QList<LinhaDocumentoCTe> EmissaoCTe::documentos(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT D.CODIGO, D.NUMERO, D.DESCRICAO, D.CHAVE, D.PRECO, D.QTD, D.TOTAL FROM "
                              "CTE_DETALHE D JOIN CTE_MASTER M ON M.CODIGO = D.FK_CTE_MASTER WHERE "
                              "D.FK_CTE_MASTER = :C AND M.FKEMPRESA = :E ORDER BY D.CODIGO"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    QList<LinhaDocumentoCTe> r;
    while (c.proximo())
        r << LinhaDocumentoCTe{int(c.inteiro(QStringLiteral("CODIGO"))),
                               c.inteiro(QStringLiteral("NUMERO")),
                               c.texto(QStringLiteral("DESCRICAO")).trimmed(),
                               c.texto(QStringLiteral("CHAVE")).trimmed(),
                               c.moeda(QStringLiteral("PRECO")),
                               c.moeda(QStringLiteral("QTD")),
                               c.moeda(QStringLiteral("TOTAL"))};
    return r;
}

// Validates the header and its CFOP, settles quantity, price and total, then leaves the insertion
// to CTesRodoviarios::adicionarDocumento, whose result is returned. The total in the given row is
// ignored and calculated again.
int EmissaoCTe::adicionarDocumento(int codigo, const LinhaDocumentoCTe& linha) {
    const std::optional<CabecalhoCTe> x = ler(codigo);
    if (!x)
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    // The CFOP comes from the stored header, so one chosen on screen counts only after gravar. The
    // test on ATIVO and TIPO is the same one cfops() uses to build its list, and the two should
    // change together.
    bool cfopValido = false;
    if (x->cfop > 0) {
        const QVariantMap c = Cfops(m_conexao, m_sessao).ler(x->cfop);
        cfopValido = c.value(QStringLiteral("ATIVO")).toString() == QLatin1String("S") &&
                     c.value(QStringLiteral("TIPO")).toString() == QLatin1String("S");
    }
    if (!cfopValido)
        throw Erro(QStringLiteral("CFOP não encontrado!"));
    // A quantity of zero is taken as not given and becomes 1, so the total equals the price
    // instead of zero.
    const Currency qtd = linha.qtd.isZero() ? Currency::fromInt(1) : linha.qtd;
    // The price as its column keeps it (cents), the total from that price.
    const Currency preco = linha.preco.rounded(2);
    // Rounding the price first keeps the stored figures consistent with each other. With quantity
    // 3 and price 2.345, the price becomes 2.35 and the total 7.05; rounding only at the end would
    // give 7.04, which is not 3 times the stored price.
    const DocumentoCTe d{linha.numero, linha.descricao.trimmed(), linha.chave.trimmed(),
                         (qtd * preco).rounded(2)};
    DetalheDocumentoCTe detalhe;
    detalhe.qtd = qtd;
    detalhe.preco = preco;
    return CTesRodoviarios(m_conexao, m_sessao).adicionarDocumento(codigo, d, detalhe);
}

// Unlike adicionarDocumento, this writes the row itself and does not look at the CFOP. Quantity,
// price and total follow the same rules as there, so an edited row and a new one with equal input
// hold equal figures.
void EmissaoCTe::alterarDocumento(int codigo, const LinhaDocumentoCTe& linha) {
    exigirAberto(codigo);
    const QString chave = linha.chave.trimmed();
    // Rows without a key are exempt from the duplicate check, so several of them may stand in one
    // CT-e. Their key is stored as NULL.
    if (!chave.isEmpty()) {
        // The row being edited is left out by its own code; otherwise saving it with its key
        // unchanged would be refused as a duplicate of itself.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT FIRST 1 1 FROM CTE_DETALHE WHERE FK_CTE_MASTER = :C AND CHAVE "
                                  "= :K AND CODIGO <> :D"));
        c.bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":K"), chave)
            .bind(QStringLiteral(":D"), linha.codigo)
            .executar();
        if (c.proximo())
            throw Erro(QStringLiteral("A NF-e %1 já está neste CT-e.").arg(chave));
    }
    const Currency qtd = linha.qtd.isZero() ? Currency::fromInt(1) : linha.qtd;
    // The WHERE names the CT-e as well as the row. Since exigirAberto checked only the CT-e, this
    // stops a row code belonging to another CT-e from being changed through this one.
    m_conexao.executar(
        QStringLiteral("UPDATE CTE_DETALHE SET NUMERO = :N, DESCRICAO = :DE, CHAVE = :K, QTD = :Q, "
                       "PRECO = :P, TOTAL = :T WHERE CODIGO = :D AND FK_CTE_MASTER = :C"),
        {{QStringLiteral(":N"), linha.numero},
         {QStringLiteral(":DE"), linha.descricao.trimmed().left(100)},
         {QStringLiteral(":K"), chave.isEmpty() ? QVariant() : QVariant(chave)},
         {QStringLiteral(":Q"), qtd.toString(3)},
         {QStringLiteral(":P"), linha.preco.rounded(2).toString(2)},
         {QStringLiteral(":T"), (qtd * linha.preco.rounded(2)).rounded(2).toString(2)},
         {QStringLiteral(":D"), linha.codigo},
         {QStringLiteral(":C"), codigo}});
}

void EmissaoCTe::excluirDocumento(int codigo, int documento) {
    exigirAberto(codigo);
    // Both codes must match, so a document of some other CT-e is untouched even though the given
    // CT-e is open.
    m_conexao.executar(QStringLiteral("DELETE FROM CTE_DETALHE WHERE CODIGO = :D AND FK_CTE_MASTER = :C"),
                       {{QStringLiteral(":D"), documento}, {QStringLiteral(":C"), codigo}});
}

// As in documentos, the company is checked through the join with the header. Each entry pairs the
// row code, needed by excluirSeguro, with the insurance data itself.
QList<LinhaSeguroCTe> EmissaoCTe::seguros(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT S.* FROM CTE_SEGURADORA S JOIN CTE_MASTER M ON M.CODIGO = "
                              "S.FK_CTE WHERE S.FK_CTE = :C AND M.FKEMPRESA = :E ORDER BY S.CODIGO"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    QList<LinhaSeguroCTe> r;
    while (c.proximo())
        r << LinhaSeguroCTe{int(c.inteiro(QStringLiteral("CODIGO"))),
                            SeguroCTe{c.texto(QStringLiteral("RESPONSAVEL")).trimmed(),
                                      c.texto(QStringLiteral("NOME")).trimmed(),
                                      c.texto(QStringLiteral("APOLICE")).trimmed(),
                                      c.texto(QStringLiteral("AVERBACAO")).trimmed(),
                                      c.moeda(QStringLiteral("VALOR_SEGURADO"))}};
    return r;
}

// Returns the key of the new row, which excluirSeguro accepts.
int EmissaoCTe::adicionarSeguro(int codigo, const SeguroCTe& s) {
    exigirAberto(codigo);
    static const QStringList responsaveis{QStringLiteral("Emitente do CT-e"),
                                          QStringLiteral("Tomador de Serviço")};
    // The match is exact, accents and case included. Any other text, even an empty one, is
    // replaced by the first entry, so the column receives one of these two wordings.
    const QString responsavel = responsaveis.contains(s.responsavel) ? s.responsavel : responsaveis.first();
    // The key is obtained before the INSERT, which lets it be returned without reading the row
    // back.
    const qint64 chave = proximaChave(m_conexao, QStringLiteral("CTE_SEGURADORA"), QStringLiteral("CODIGO"));
    m_conexao.executar(
        QStringLiteral("INSERT INTO CTE_SEGURADORA (CODIGO, FK_CTE, RESPONSAVEL, NOME, APOLICE, AVERBACAO, "
                       "VALOR_SEGURADO) VALUES (:K, :C, :R, :N, :A, :AV, :V)"),
        {{QStringLiteral(":K"), chave},
         {QStringLiteral(":C"), codigo},
         {QStringLiteral(":R"), responsavel},
         {QStringLiteral(":N"), s.nome.trimmed().left(100)},
         {QStringLiteral(":A"), s.apolice.trimmed().left(100)},
         {QStringLiteral(":AV"), s.averbacao.trimmed().left(100)},
         {QStringLiteral(":V"), s.valor.toString(4)}});
    return int(chave);
}

void EmissaoCTe::excluirSeguro(int codigo, int seguro) {
    exigirAberto(codigo);
    m_conexao.executar(QStringLiteral("DELETE FROM CTE_SEGURADORA WHERE CODIGO = :S AND FK_CTE = :C"),
                       {{QStringLiteral(":S"), seguro}, {QStringLiteral(":C"), codigo}});
}

// Gives false, and does not throw, when the row is missing or must stay, so it can be called
// whenever a window closes.
bool EmissaoCTe::descartarSeNovo(int codigo) {
    const std::optional<CabecalhoCTe> x = ler(codigo);
    // The missing row is tested first because the later conditions read through x. The two lists
    // are queried last, and only if the header alone has not already ruled out deletion.
    if (!x || x->situacao != QLatin1String("A") || !x->chave.isEmpty() || !documentos(codigo).isEmpty() ||
        !seguros(codigo).isEmpty())
        return false;
    // Situation and key are tested again inside the DELETE, in case the row was transmitted since
    // it was read. The affected row count then tells whether it was really removed.
    return m_conexao.executar(
               QStringLiteral("DELETE FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E AND "
                              "SITUACAO = 'A' AND (CHAVE IS NULL OR CHAVE = '')"),
               {{QStringLiteral(":C"), codigo}, {QStringLiteral(":E"), m_sessao.empresa}}) > 0;
}

// The filter matches the test in adicionarDocumento, so each code offered here is one that method
// accepts while the record stays unchanged.
Lista EmissaoCTe::cfops() {
    Lista r;
    for (const auto& l : Cfops(m_conexao, m_sessao).listar({}))
        if (l.value(QStringLiteral("ATIVO")).toString() == QLatin1String("S") &&
            l.value(QStringLiteral("TIPO")).toString() == QLatin1String("S"))
            r << ItemLista{l.value(QStringLiteral("CODIGO")).toInt(),
                           l.value(QStringLiteral("DESCRICAO")).toString().trimmed()};
    // Compares the codes as numbers, so the order does not depend on how listar returns its rows.
    std::stable_sort(r.begin(), r.end(), [](const ItemLista& a, const ItemLista& b) {
        return a.codigo.toInt() < b.codigo.toInt();
    });
    return r;
}

// Sorted here after trimming, so leading blanks do not affect the order. QString's < compares
// character codes: lower-case and accented initials come after plain capitals.
Lista EmissaoCTe::transportadoras() {
    pessoas::CadastroTransportadoras cadastro(m_conexao, m_sessao);
    Lista r;
    for (const auto& l : cadastro.listar({}))
        r << ItemLista{l.value(QStringLiteral("CODIGO")).toInt(),
                       l.value(QStringLiteral("NOME")).toString().trimmed()};
    std::stable_sort(r.begin(), r.end(),
                     [](const ItemLista& a, const ItemLista& b) { return a.texto < b.texto; });
    return r;
}

// The order is the one TransporteCTe delivers; nothing is sorted here.
Lista EmissaoCTe::destinatarios() {
    Lista r;
    for (const mdfe::Destinatario& d : TransporteCTe(m_conexao).destinatarios())
        r << ItemLista{d.codigo, d.nome};
    return r;
}

// The remetentes are read without a company filter, so the same list serves every company.
Lista EmissaoCTe::remetentes() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, NOME FROM CTE_REMETENTE ORDER BY NOME"));
    c.executar();
    Lista r;
    while (c.proximo())
        r << ItemLista{int(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("NOME")).trimmed()};
    return r;
}

// The state is appended because different states have towns of the same name. The code is the one
// gravar uses to find the municipality's name again.
Lista EmissaoCTe::cidades() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE ORDER BY DESCRICAO"));
    c.executar();
    Lista r;
    while (c.proximo())
        r << ItemLista{int(c.inteiro(QStringLiteral("CODIGO"))),
                       c.texto(QStringLiteral("DESCRICAO")).trimmed() + QStringLiteral(" - ") +
                           c.texto(QStringLiteral("UF")).trimmed()};
    return r;
}

QStringList EmissaoCTe::placas() {
    QStringList r;
    for (const mdfe::Veiculo& v : TransporteCTe(m_conexao).cavalos())
        r << v.placa;
    return r;
}

// A blank plate gives an empty list without a query. Otherwise the plate is trimmed so that stray
// blanks do not spoil the lookup.
QStringList EmissaoCTe::reboques(const QString& placa) {
    QStringList r;
    if (placa.trimmed().isEmpty())
        return r;
    for (const mdfe::Veiculo& v : TransporteCTe(m_conexao).reboques(placa.trimmed()))
        r << v.placa;
    return r;
}

// Looked up on each call, so it follows a change of company in the session.
QString EmissaoCTe::empresa() {
    return Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("FANTASIA"));
}

} // namespace ortaga::cte_docs
