/*
 * Builds the datasets of the finance screens and attaches their rules as hooks that run around
 * open, post and delete. Before-post hooks draw keys, fill defaults or reject a row; after-post
 * hooks mostly commit, and list totals are recalculated at the same moments. Opening the
 * receivables or payables also reloads the payments of the current title. A cash-book transfer
 * passes through two member flags, which carry the request for a mirrored row from
 * postarCaixaComEspelho into the hooks of qryCaixa. The hooks capture this, so the object must
 * stay at its address while its datasets are in use.
 */
#include "DadosFinanceiro.h"

#include "Financeiro.h"
#include "Guarda.h"
#include "LivroCaixa.h"

#include <QDate>

#include <utility>
#include <vector>

using ortaga::Currency;

using ortaga::ConjuntoDados;

namespace {

// Name and SQL are decoded as Latin-1, so these literals should stay plain ASCII. Queries that
// only read, such as the sums, leave out the table and the keys.
std::unique_ptr<ConjuntoDados> novo(ortaga::Conexao& c, const char* nome, const char* sql,
                                    const char* tabela = "", QStringList chaves = {}) {
    return std::make_unique<ConjuntoDados>(c, QString::fromLatin1(nome), QString::fromLatin1(sql),
                                           QString::fromLatin1(tabela), std::move(chaves));
}

} // namespace

// Totals of a list (sums of columns over the rows read), kept as calculated fields and taken again after each
// open, post and delete. A total of no rows is 0.
void totalizar(ConjuntoDados& d, std::vector<std::pair<QString, QString>> somas) {
    // Shared by the recalculation and by each calculated field, so the map lives on after this
    // function returns.
    auto valores = std::make_shared<QVariantMap>();
    auto calcular = [valores, somas](ConjuntoDados& ds) {
        valores->clear();
        std::vector<Currency> t(somas.size());
        // The scan moves the dataset's own cursor, so the row is remembered here and restored
        // afterwards. From index 2, for instance, the cursor goes back to the first row and then
        // forward twice. Without this, a hook that runs later, such as the reload of a title's
        // payments, would work from the wrong row.
        const int atual = ds.indice();
        if (ds.primeiro()) {
            do
                for (size_t i = 0; i < somas.size(); ++i)
                    t[i] += ortaga::paraMoeda(ds.campo(somas[i].second));
            while (ds.proximo());
            ds.primeiro();
            for (int i = 0; i < atual; ++i)
                ds.proximo();
        }
        // Also runs when there were no rows, which is what turns the totals into 0 instead of
        // leaving them absent. Rows with VALOR 100 and 50 give a TTOTAL of 150.
        for (size_t i = 0; i < somas.size(); ++i)
            valores->insert(somas[i].first, QVariant::fromValue(t[i]));
    };
    for (const auto& [total, coluna] : somas) {
        // Fields are registered under the upper-case name, while the map is keyed by the name as
        // passed in; the lambda keeps the latter for its lookup.
        d.calculados[total.toUpper()] = [valores, total](const ConjuntoDados&) {
            return valores->value(total);
        };
        d.exibicao[total.toUpper()] = [](const QVariant& v) { return v.value<Currency>().toBrazilian(2); };
    }
    // Chained after whatever the dataset already does at those moments.
    const auto encadear = [calcular](std::function<void(ConjuntoDados&)>& evento) {
        // The totals are computed first and the earlier handler runs second. Handlers must
        // therefore be assigned before totalizar is called: a plain assignment afterwards would
        // replace the chain and the totals would stop updating.
        evento = [calcular, antes = evento](ConjuntoDados& ds) {
            calcular(ds);
            if (antes)
                antes(ds);
        };
    };
    encadear(d.aposAbrir);
    encadear(d.aposPostar);
    encadear(d.aposExcluir);
}

TDadosFinanceiro::TDadosFinanceiro(ortaga::Conexao& conexao) : m_conexao(conexao) {
    auto commitar = [this](ConjuntoDados&) { m_conexao.commit(); };
    // Draws a key only for a row being inserted; an edited row keeps its CODIGO. The table name is
    // held as a bare pointer, so pass a string literal.
    auto chaveAoPostar = [this](const char* tabela) {
        return [this, tabela](ConjuntoDados& d) {
            if (d.estado() == ConjuntoDados::Estado::Inserindo)
                d.definir("CODIGO", ortaga::financeiro::proximoCodigo(m_conexao, QLatin1String(tabela)));
        };
    };

    qryCaixa = novo(
        conexao, "qryCaixa",
        "SELECT LC.*, TP.DESCRICAO AS VIRTUAL_PLANO, CT.DESCRICAO AS VIRTUAL_CONTA, CT1.DESCRICAO AS "
        "VIRTUAL_CONTA2 FROM CAIXA LC LEFT JOIN PLANO TP ON TP.CODIGO = LC.FKPLANO LEFT JOIN CONTAS CT ON "
        "CT.CODIGO = LC.FKCONTA LEFT JOIN CONTAS CT1 ON CT1.CODIGO = LC.FK_CONTA1 WHERE LC.EMPRESA = :ID "
        "AND LC.EMISSAO BETWEEN :DATA1 AND :DATA2 /*where*/ /*ordem*/",
        "CAIXA", {"CODIGO"});
    qryCaixa->aoNovoRegistro = [](ConjuntoDados& d) { d.definir("DT_CADASTRO", QDate::currentDate()); };
    // The key has to be drawn first, because a mirrored row copies it into TRANSFERENCIA: a new
    // row with CODIGO 120 gets TRANSFERENCIA 120. A request made while editing an existing row is
    // dropped without mirroring.
    qryCaixa->antesPostar = [this, chave = chaveAoPostar("CAIXA")](ConjuntoDados& d) {
        chave(d);
        // The request belongs to this post alone.
        m_espelharEstePost = m_espelharPedido && d.estado() == ConjuntoDados::Estado::Inserindo;
        m_espelharPedido = false;
        if (m_espelharEstePost)
            d.definir("TRANSFERENCIA", d.campo("CODIGO"));
    };
    qryCaixa->aposPostar = [this](ConjuntoDados& d) {
        // The flag is cleared before the mirror is written, so it does not stay set if that step
        // throws. Mirroring comes ahead of the commit so that the commit covers both rows of the
        // transfer.
        if (std::exchange(m_espelharEstePost, false))
            ortaga::financeiro::espelharTransferencia(m_conexao, d.linha(), QDate::currentDate());
        m_conexao.commit();
    };
    totalizar(*qryCaixa, {{"TENTRADA", "ENTRADA"}, {"TSAIDA", "SAIDA"}});

    // The condition matches only codes below -1, so with ordinary positive keys it opens empty and
    // serves for adding rows.
    qryTransf = novo(conexao, "qryTransf", "SELECT * FROM CAIXA WHERE CODIGO < -1", "CAIXA", {"CODIGO"});

    qryCRRecebimento = novo(conexao, "qryCRRecebimento",
                            "SELECT * FROM CRRECEBIMENTO WHERE FKRECEBER = :CODIGO ORDER BY CODIGO",
                            "CRRECEBIMENTO", {"CODIGO"});
    qryCR = novo(conexao, "qryCR",
                 "SELECT CR.*, P.RAZAO, V.NOME AS VENDEDOR FROM CRECEBER CR LEFT JOIN PESSOA P ON P.CODIGO = "
                 "CR.FKCLIENTE LEFT JOIN VENDEDORES V ON V.CODIGO = CR.ID_VENDEDOR WHERE CR.FKEMPRESA = :ID "
                 "/*where*/ /*ordem*/",
                 "CRECEBER", {"CODIGO"});
    // Set before totalizar, which wraps it: on opening, the totals are taken, the cursor is put
    // back, and then the receipts of the current title are loaded.
    qryCR->aposAbrir = [this](ConjuntoDados&) { atualizarRecebimentos(); };
    qryCR->aposPostar = commitar;
    totalizar(*qryCR, {{"TTOTAL", "VALOR"},
                       {"TJUROS", "JUROS"},
                       {"TDESCONTO", "DESCONTO"},
                       {"TRECEBIDO", "VRECEBIDO"},
                       {"TSALDO", "VL_RESTANTE"}});
    qrySomaRec = novo(conexao, "qrySomaRec",
                      "SELECT SUM(JUROS) AS JUROS, SUM(DESCONTO) AS DESCONTO, SUM(VALOR_PARCELA) AS VALOR, "
                      "SUM(VALOR_RECEBIDO) AS RECEBIDO FROM CRRECEBIMENTO WHERE FKRECEBER = :ID");

    qryCPPagamento =
        novo(conexao, "qryCPPagamento", "SELECT * FROM CPPAGAMENTO WHERE FKPAGAR = :CODIGO ORDER BY CODIGO",
             "CPPAGAMENTO", {"CODIGO"});
    // Titles without a document are kept by the "any document" pattern "%".
    qryCP =
        novo(conexao, "qryCP",
             "SELECT CP.*, P.RAZAO FROM CPAGAR CP LEFT JOIN PESSOA P ON P.CODIGO = CP.FKFORNECE WHERE "
             "CP.FKEMPRESA = :ID AND COALESCE(CP.DOC, '') LIKE :DOC AND CP.DATA BETWEEN :DATA1 AND :DATA2 "
             "/*where*/ /*ordem*/",
             "CPAGAR", {"CODIGO"});
    // Same arrangement as for the receivables, with the payments made on the current title as
    // detail.
    qryCP->aposAbrir = [this](ConjuntoDados&) { atualizarPagamentos(); };
    qryCP->aposPostar = commitar;
    totalizar(*qryCP, {{"TTOTAL", "VALOR"},
                       {"TJUROS", "JUROS"},
                       {"TDESCONTO", "DESCONTO"},
                       {"TRECEBIDO", "VLPAGO"},
                       {"TSALDO", "VL_RESTANTE"}});
    qrySomaPaga = novo(conexao, "qrySomaPaga",
                       "SELECT SUM(JUROS) AS JUROS, SUM(DESCONTO) AS DESCONTO, SUM(VALOR_PARCELA) AS VALOR, "
                       "SUM(VALOR_RECEBIDO) AS RECEBIDO FROM CPPAGAMENTO WHERE FKPAGAR = :ID");

    qryContas =
        novo(conexao, "qryContas",
             "SELECT C.*, U.LOGIN AS VIRTUAL_USUARIO FROM CONTAS C LEFT JOIN USUARIOS U ON U.CODIGO = "
             "C.ID_USUARIO /*where*/ /*ordem*/",
             "CONTAS", {"CODIGO"});
    // Derived on reading from the stored letter; anything other than "A" or "F" shows as an empty
    // text.
    qryContas->calculados["VIRTUAL_SITUACAO"] = [](const ConjuntoDados& d) -> QVariant {
        const QString s = d.texto("SITUACAO");
        if (s == QLatin1String("A"))
            return QStringLiteral("ABERTO");
        if (s == QLatin1String("F"))
            return QStringLiteral("FECHADO");
        return QString();
    };

    qryPlano = novo(conexao, "qryPlano", "SELECT * FROM PLANO /*where*/ /*ordem*/", "PLANO", {"CODIGO"});
    // Spaces alone count as missing. Throwing before the post keeps an entry without its credit or
    // debit side out of the table.
    qryPlano->antesPostar = [](ConjuntoDados& d) {
        if (d.texto("DC").trimmed().isEmpty())
            throw ortaga::Erro(QStringLiteral("O campo DC deve ser preenchido."));
    };
    qryPlano->aposPostar = commitar;

    qryFPG = novo(conexao, "qryFPG", "SELECT * FROM FORMA_PAGAMENTO /*where*/ /*ordem*/", "FORMA_PAGAMENTO",
                  {"CODIGO"});
    // Blank values become 0 days between instalments and 1 instalment. DIAS is copied last so that
    // it receives the default too: a blank INTERVALO stores 0 in both columns, and 30 stores 30 in
    // both.
    qryFPG->antesPostar = [](ConjuntoDados& d) {
        if (d.campo("INTERVALO").isNull() || d.texto("INTERVALO").trimmed().isEmpty())
            d.definir("INTERVALO", 0);
        if (d.campo("PARCELAS").isNull() || d.texto("PARCELAS").trimmed().isEmpty())
            d.definir("PARCELAS", 1);
        d.definir("DIAS", d.campo("INTERVALO"));
    };
    qryFPG->aposPostar = commitar;

    qryCC =
        novo(conexao, "qryCC", "SELECT * FROM PESSOA_CONTA WHERE FKEMPRESA = :EMPRESA /*where*/ /*ordem*/",
             "PESSOA_CONTA", {"CODIGO"});
    // This dataset and qryFichaCliente both write PESSOA_CONTA, but with different hooks: this one
    // draws the key of a new row and gets no commit hook here, while the other commits after posts
    // and deletes and draws no key.
    qryCC->antesPostar = chaveAoPostar("PESSOA_CONTA");

    qryFichaCliente =
        novo(conexao, "qryFichaCliente",
             "SELECT PC.*, P.RAZAO FROM PESSOA_CONTA PC LEFT JOIN PESSOA P ON P.CODIGO = PC.FKPESSOA "
             "/*where*/ /*ordem*/",
             "PESSOA_CONTA", {"CODIGO"});
    qryFichaCliente->aposPostar = commitar;
    qryFichaCliente->aposExcluir = commitar;
    totalizar(*qryFichaCliente, {{"TENTRADA", "ENTRADA"}, {"TSAIDA", "SAIDA"}});

    qryBandeira = novo(conexao, "qryBandeira", "SELECT * FROM BANDEIRA ORDER BY DESCRICAO");
}

// Posts the current cash-book row and has the post hooks write its counterpart. The request must
// be raised before postar, since the before-post hook consumes it. The guard withdraws it if
// posting fails before that hook has run; otherwise the next ordinary insert would be mirrored by
// mistake.
void TDadosFinanceiro::postarCaixaComEspelho() {
    ortaga::Transacao t(m_conexao);
    m_espelharPedido = true;
    ortaga::AoFalhar semEspelho([this] { m_espelharPedido = false; });
    qryCaixa->postar();
    t.commit();
}

// Follows the row qryCR stands on at the moment of the call. The parameter must be set before
// reopening, or the receipts of the previous title would be read again.
void TDadosFinanceiro::atualizarRecebimentos() {
    qryCRRecebimento->parametro("CODIGO", qryCR->campo("CODIGO"));
    qryCRRecebimento->reabrir();
}

void TDadosFinanceiro::atualizarPagamentos() {
    qryCPPagamento->parametro("CODIGO", qryCP->campo("CODIGO"));
    qryCPPagamento->reabrir();
}
