/*
 * Lists, edits, settles and reverses receivables and payables with one body of code for both. The
 * side picks table and column names from `nomes`, and the methods splice these into their SQL. A
 * settlement inserts its own row, books the money in the cash book and then has `recalcular`
 * rebuild the title's totals from all its settlement rows, in one transaction. A batch does the
 * same for several marked titles after `ratearLote` has split the money among them. The free
 * functions at the top do the arithmetic the screens and the batch share, and touch no database.
 */
#include "Titulos.h"

#include "AuxiliaresFinanceiros.h"
#include "CodigosFinanceiros.h"
#include "Erro.h"
#include "FiltroSql.h"
#include "Financeiro.h"
#include "LancarFinanceiro.h"
#include "LivroCaixa.h"

namespace ortaga::financeiro {

namespace {

// Table and column names of each side; fixed text chosen by `Lado`, never built from input.
struct Nomes {
    QString titulo;     // CRECEBER
    QString baixa;      // CRRECEBIMENTO
    QString lote;       // CRRECEBIMENTO_LOTE
    QString chaveBaixa; // FKRECEBER
    QString pessoa;     // FKCLIENTE
    QString pago;       // VRECEBIDO
    QString dataBaixa;  // DATA_RECEBIMENTO
    // Person column of the settlement row. Payables spell it FKFORNECEDOR here but FKFORNECE on
    // the title, so this and `pessoa` are not interchangeable.
    QString pessoaBaixa;
    // Column of a settlement that points to its batch; the two sides spell it differently.
    QString loteBaixa;
    // Column of the batch row that holds the money received or paid.
    QString loteRecebido;
    QString caixaChave; // CAIXA.FKRECEBER
    QString flagPessoa; // PESSOA column of the people listed
};

// Both sets are built once, on first use, and handed out by reference for the rest of the run.
// They are filled by position, so a field added to or moved in `Nomes` has to move in both lists.
const Nomes& nomes(Lado lado) {
    static const Nomes receber{QStringLiteral("CRECEBER"),
                               QStringLiteral("CRRECEBIMENTO"),
                               QStringLiteral("CRRECEBIMENTO_LOTE"),
                               QStringLiteral("FKRECEBER"),
                               QStringLiteral("FKCLIENTE"),
                               QStringLiteral("VRECEBIDO"),
                               QStringLiteral("DATA_RECEBIMENTO"),
                               QStringLiteral("FKCLIENTE"),
                               QStringLiteral("FKLOTE"),
                               QStringLiteral("TOTAL_RECEBIDO"),
                               QStringLiteral("FKRECEBER"),
                               QStringLiteral("CLI")};
    static const Nomes pagar{
        QStringLiteral("CPAGAR"),         QStringLiteral("CPPAGAMENTO"),  QStringLiteral("CPPAGAMENTO_LOTE"),
        QStringLiteral("FKPAGAR"),        QStringLiteral("FKFORNECE"),    QStringLiteral("VLPAGO"),
        QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("FKFORNECEDOR"), QStringLiteral("FK_LOTE"),
        QStringLiteral("TOTAL_PAGO"),     QStringLiteral("FKPAGAR"),      QStringLiteral("FORN")};
    return lado == Lado::Receber ? receber : pagar;
}

// Indexed by the value of `ColunaTitulo`, so the order here must follow that enum. A text left out
// would leave a null pointer at the end of the array without a compile error.
const char* const kTitulosReceber[QuantidadeColunasTitulo] = {
    "",      "Número",   "Emissão", "Histórico",   "Doc",         "Cliente", "Vencimento",
    "Valor", "Desconto", "Juros",   "Vl.Recebido", "Recebido Em", "Saldo"};
const char* const kTitulosPagar[QuantidadeColunasTitulo] = {
    "...",   "Número",   "Emissão", "Produto", "Doc",     "Fornecedor", "Vencimento",
    "Valor", "Desconto", "Juros",   "Vl.Pago", "Pago Em", "Saldo"};

// Column of each grid column in the list's SELECT (T: the title, P: the person).
QString campoColuna(Lado lado, ColunaTitulo c) {
    const Nomes& n = nomes(lado);
    switch (c) {
    // The mark column has no search or sort field of its own and shares the code; `montar` neither
    // filters nor sorts by it.
    case ColunaTitulo::Marca:
    case ColunaTitulo::Numero:
        return QStringLiteral("T.CODIGO");
    case ColunaTitulo::Emissao:
        return QStringLiteral("T.DATA");
    case ColunaTitulo::Historico:
        return QStringLiteral("T.HISTORICO");
    case ColunaTitulo::Doc:
        return QStringLiteral("T.DOC");
    case ColunaTitulo::Pessoa:
        return QStringLiteral("P.RAZAO");
    case ColunaTitulo::Vencimento:
        return QStringLiteral("T.DTVENCIMENTO");
    case ColunaTitulo::Valor:
        return QStringLiteral("T.VALOR");
    case ColunaTitulo::Desconto:
        return QStringLiteral("T.DESCONTO");
    case ColunaTitulo::Juros:
        return QStringLiteral("T.JUROS");
    case ColunaTitulo::Pago:
        return QStringLiteral("T.") + n.pago;
    case ColunaTitulo::DataBaixa:
        return QStringLiteral("T.") + n.dataBaixa;
    case ColunaTitulo::Saldo:
        return QStringLiteral("T.VL_RESTANTE");
    }
    // Reached only by a value outside the enum; the code column is valid on both sides.
    return QStringLiteral("T.CODIGO");
}

Currency r2(Currency v) {
    return v.rounded(2);
}

// Cuts without rounding: 1.2349 becomes 1.234.
Currency t3(Currency v) {
    return v.truncated(3);
}

// x / y x 100, 0 when y is zero.
Currency percentual(Currency x, Currency y) {
    return y.isZero() ? Currency() : x * Currency::fromInt(100) / y;
}

int inteiro(const Consulta& c, const QString& coluna) {
    return static_cast<int>(c.inteiro(coluna));
}

// Gives a null string when the method is no card. `texto` later turns that into SQL NULL, so the
// cash row carries no card letter.
QString cartaoDaForma(const QString& tipoForma) {
    if (tipoForma == codigo(TipoForma::CartaoCredito))
        return QStringLiteral("C");
    if (tipoForma == codigo(TipoForma::CartaoDebito))
        return QStringLiteral("D");
    return QString();
}

// For optional foreign keys: code 0 means "none" in memory and must be stored as NULL. The null
// keeps its integer type for the binding.
QVariant nuloSeZero(int v) {
    return v == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(v);
}

// Tests for null and not for empty: QString() is stored as NULL, while an empty but non-null
// string is stored as an empty text. Callers that want NULL must pass QString().
QVariant texto(const QString& s) {
    return s.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

} // namespace

// Any two different situations may follow each other, in either direction, which is what lets a
// title go from settled back to partial or open. The equal case is sorted out by
// `gravarSituacaoTitulo` before it asks.
bool podeIrPara(SituacaoTitulo de, SituacaoTitulo para) {
    return de != para;
}

// Two levels of optional tell three answers apart. The outer one is empty when there is no such
// title or its letter is unknown; the inner one is empty when the title exists with a blank
// situation; otherwise both are filled.
std::optional<std::optional<SituacaoTitulo>> situacaoTitulo(Conexao& conexao, Lado lado, int titulo) {
    Consulta c(conexao, QStringLiteral("SELECT SITUACAO FROM %1 WHERE CODIGO = :T").arg(nomes(lado).titulo));
    c.bind(QStringLiteral(":T"), titulo).executar();
    if (!c.proximo())
        return std::nullopt;
    const QString letra = c.texto(QStringLiteral("SITUACAO")).trimmed();
    // Returning an inner optional, and not nullopt, keeps the outer one filled. With nullopt a
    // title with a blank situation would look as if it did not exist, and `gravarSituacaoTitulo`
    // would refuse it.
    if (letra.isEmpty())
        return std::optional<SituacaoTitulo>();
    const std::optional<SituacaoTitulo> s = situacaoPorCodigo(letra);
    if (!s)
        return std::nullopt;
    return s;
}

// Reads the present situation, checks the step to the new one and hands both to
// `executarTransicao`, along with the other columns to write in `mudanca`. Writing the same
// situation again is accepted, which a second partial settlement needs.
void gravarSituacaoTitulo(Conexao& conexao, Lado lado, int titulo, SituacaoTitulo nova,
                          const MudancaSituacao& mudanca) {
    const std::optional<std::optional<SituacaoTitulo>> lida = situacaoTitulo(conexao, lado, titulo);
    if (!lida)
        throw TransicaoRecusada(TransicaoRecusada::Motivo::Concorrente,
                                QStringLiteral("O título %1 não existe mais.").arg(titulo));
    const std::optional<SituacaoTitulo> atual = *lida;
    if (atual && *atual != nova && !podeIrPara(*atual, nova))
        throw TransicaoRecusada(TransicaoRecusada::Motivo::NaoPermitida,
                                QStringLiteral("O título %1 não pode passar da situação %2 para %3.")
                                    .arg(titulo)
                                    .arg(codigo(*atual), codigo(nova)));
    // The situation just read goes along with the message about another terminal. A blank
    // situation is passed as an empty string, since it has no letter.
    executarTransicao(conexao, nomes(lado).titulo, titulo, atual ? codigo(*atual) : QString(), codigo(nova),
                      mudanca, QStringLiteral("O título %1 foi alterado por outro terminal.").arg(titulo));
}

// Binding by reference keeps the array type, so both tables must have the same length. The texts
// hold accents and are decoded as UTF-8.
QString tituloColuna(Lado lado, ColunaTitulo coluna) {
    const auto& t = lado == Lado::Receber ? kTitulosReceber : kTitulosPagar;
    return QString::fromUtf8(t[static_cast<int>(coluna)]);
}

// These are the same three columns that `montar` filters by period and not by the typed text.
bool colunaData(ColunaTitulo c) {
    return c == ColunaTitulo::Emissao || c == ColunaTitulo::Vencimento || c == ColunaTitulo::DataBaixa;
}

QString tituloAba(Lado lado, AbaSituacao aba) {
    const bool r = lado == Lado::Receber;
    switch (aba) {
    case AbaSituacao::Todos:
        return QStringLiteral("Todos");
    case AbaSituacao::Abertas:
        return r ? QStringLiteral("À Receber") : QStringLiteral("À Pagar");
    case AbaSituacao::Atrasadas:
        return QStringLiteral("Atrasadas");
    case AbaSituacao::Quitadas:
        return r ? QStringLiteral("Recebidas") : QStringLiteral("Pagas");
    }
    return {};
}

// The four functions from here on keep a percentage and its amount in step after one of them was
// edited. The base is the principal being settled: 2 percent of 150.00 gives 3.00.
void jurosPorPercentual(Baixa& b) {
    b.juros = r2(b.percJuros * b.valorParcela / Currency::fromInt(100));
}

// The percentage is rounded to two places, so the way back can lose cents: 1.00 on 300.00 gives
// 0.33 percent, and 0.33 percent of 300.00 is 0.99. Call the function of the field that was
// edited, not both in turn. A zero principal gives 0 percent.
void jurosPorValor(Baixa& b) {
    b.percJuros = r2(percentual(b.juros, b.valorParcela));
}

void descontoPorPercentual(Baixa& b) {
    b.desconto = r2(b.percDesconto * b.valorParcela / Currency::fromInt(100));
}

// The base depends on the side. Receivables measure the discount against the balance with interest
// that `FigurasBaixa` works out from `restante`; payables measure it against the parcel value and
// do not use `restante`. For a payable of 80.00, a discount of 8.00 gives 10 percent.
void descontoPorValor(Lado lado, Baixa& b, Currency restante) {
    const Currency base = lado == Lado::Receber ? FigurasBaixa{restante}.saldoComJuros(b) : b.valorParcela;
    b.percDesconto = r2(percentual(b.desconto, base));
}

// Takes only the year and month of `mes`, and pulls the day back to the last one the month has:
// day 31 in a 30-day month gives the 30th. `dia` is expected to be at least 1, since nothing
// raises a smaller value.
QDate vencimentoNoMes(int dia, const QDate& mes) {
    const QDate primeiro(mes.year(), mes.month(), 1);
    return QDate(mes.year(), mes.month(), std::min(dia, primeiro.daysInMonth()));
}

QList<QDate> vencimentosParcelas(const QDate& vencimento, int parcelas) {
    QList<QDate> r;
    // An invalid date or fewer than one parcel gives an empty list. Otherwise the first entry is
    // the date itself, unchanged.
    if (!vencimento.isValid() || parcelas < 1)
        return r;
    r << vencimento;
    // The day is taken once from the first due date and not from the previous parcel. A title due
    // on January 31 therefore falls on the last day of February and returns to March 31, where
    // stepping from the February date would have lost the 31st for good.
    const int dia = vencimento.day();
    // Moving from the first of the month means that `addMonths` has no day to shorten, so no month
    // is skipped or repeated.
    QDate mes = QDate(vencimento.year(), vencimento.month(), 1).addMonths(1);
    for (int i = 1; i < parcelas; ++i) {
        const QDate d = vencimentoNoMes(dia, mes);
        r << d;
        mes = QDate(d.year(), d.month(), 1).addMonths(1);
    }
    return r;
}

void loteJurosPorPercentual(Lote& l) {
    l.jurosValor = r2(l.jurosPerc * l.saldo / Currency::fromInt(100));
    l.totalComJuros = r2(l.saldo + l.jurosValor);
    l.totalFinal = r2(l.totalComJuros - l.descontoValor);
}

void loteJurosPorValor(Lote& l) {
    const Currency p = r2(percentual(l.jurosValor, l.saldo));
    // Only the percentage is held at zero. A negative amount stays in `jurosValor`, so
    // `recusaLote` can still see it and refuse the batch.
    l.jurosPerc = p < Currency() ? Currency() : p;
    l.totalComJuros = r2(l.saldo + l.jurosValor);
    l.totalFinal = r2(l.totalComJuros - l.descontoValor);
}

// The base is the balance without interest. `totalComJuros` is used as it stands, so the interest
// must be worked out first.
void loteDescontoPorPercentual(Lado lado, Lote& l) {
    const Currency d = l.descontoPerc * l.saldo / Currency::fromInt(100);
    // The sides treat the cents differently. 10 percent of 104.56 is 10.456: a receivable rounds
    // it to 10.46, a payable cuts it to 10.45.
    l.descontoValor = lado == Lado::Receber ? r2(t3(d)) : d.truncated(2);
    l.totalFinal = r2(l.totalComJuros - l.descontoValor);
}

// Recomputes the percentage from the amount, again on the balance without interest; a zero balance
// gives 0 percent. The typed amount itself is left as it is and is taken from the total.
void loteDescontoPorValor(Lote& l) {
    l.descontoPerc = r2(percentual(l.descontoValor, l.saldo));
    l.totalFinal = r2(l.totalComJuros - l.descontoValor);
}

// Splits the money of one batch among its titles, in the order given. Interest is set aside first,
// and the rest pays principal title by title until it runs out, each title with its discount. The
// interest is then shared out by the money each row took. Titles that receive nothing get no row,
// so the result can be shorter than `titulos`.
QList<RateioLote> ratearLote(const QList<ParcelaLote>& titulos, Currency recebido, Currency juros,
                             Currency descontoPerc) {
    QList<RateioLote> r;
    QList<Currency> dinheiro; // principal money each row takes
    const Currency cem = Currency::fromInt(100);
    // The interest is part of `recebido`, so only the difference pays principal. `recusaLote`
    // refuses a batch whose interest is above the money received, which keeps this from going
    // below zero.
    const Currency principal = recebido - juros;
    Currency resta = principal;
    for (const ParcelaLote& t : titulos) {
        // Rows without a balance are passed over, and once the money is spent the same test passes
        // over the rest.
        if (resta <= Currency() || t.saldo <= Currency())
            continue;
        RateioLote l;
        l.titulo = t.titulo;
        // `custo` is the money needed to clear the title: a balance of 100.00 with 10 percent
        // discount costs 90.00. With at least 90.00 left, the row clears all 100.00 and uses up
        // only 90.00.
        const Currency descontoCheio = r2(t.saldo * descontoPerc / cem);
        const Currency custo = t.saldo - descontoCheio;
        Currency m;
        if (resta >= custo) {
            l.valorParcela = t.saldo;
            l.desconto = descontoCheio;
            m = custo;
        } else {
            // The money does not clear the title, so it takes all that is left, and `resta`
            // becomes zero below.
            m = resta;
            // The principal this money pays, its discount in proportion.
            const Currency fator = cem - descontoPerc;
            // Money is turned back into principal by undoing the discount: 45.00 at 10 percent
            // pays 45 x 100 / 90 = 50.00 of principal with 5.00 discount. The test on `fator`
            // avoids dividing by zero at a full discount.
            Currency q = fator > Currency() ? r2(m * cem / fator) : m;
            // Rounding must not make the row pay more principal than the title still owes.
            if (q > t.saldo)
                q = t.saldo;
            l.valorParcela = q;
            l.desconto = q - m;
        }
        l.percDesconto = r2(descontoPerc);
        // The money falls by what was paid and not by the principal cleared. `dinheiro` gets one
        // entry for each row of `r`, and the loops below rely on the two lists having the same
        // indexes.
        resta -= m;
        dinheiro << m;
        r << l;
    }
    if (r.isEmpty() && juros > Currency() && !titulos.isEmpty()) {
        // Only interest was paid: it is booked on the first title, its principal untouched.
        RateioLote l;
        l.titulo = titulos.first().titulo;
        r << l;
        dinheiro << Currency();
    }
    if (!r.isEmpty() && resta > Currency()) {
        // Cents the rounded discounts left over go to the last row, as less discount.
        RateioLote& u = r.last();
        // Money is left only when every title with a balance was cleared. With 0.01 left and a
        // discount of 3.33 on the last row, the discount becomes 3.32. The minimum keeps a
        // discount from turning negative.
        const Currency menos = std::min(resta, u.desconto);
        u.desconto -= menos;
        dinheiro.last() += menos;
    }
    Currency jurosDados;
    for (int i = 0; i < r.size(); ++i) {
        RateioLote& l = r[i];
        // The last row takes the interest not yet given out, so the shares add up exactly.
        // Interest of 10.00 over three rows of 30.00 gives 3.33, 3.33 and 3.34. With no principal
        // there is nothing to divide by, and the single row gets all of it.
        if (i + 1 == r.size())
            l.juros = juros - jurosDados;
        else
            l.juros = principal > Currency() ? r2(t3(juros * dinheiro[i] / principal)) : Currency();
        jurosDados += l.juros;
        const Currency p = r2(percentual(l.juros, l.valorParcela));
        l.percJuros = p < Currency() ? Currency() : p;
        // Equals the money the row took plus its share of interest. The partial row above, with no
        // interest, gives 50.00 + 0 - 5.00 = 45.00.
        l.valorRecebido = l.valorParcela + l.juros - l.desconto;
    }
    return r;
}

Titulos::Titulos(Conexao& conexao, Lado lado) : m_conexao(conexao), m_lado(lado) {}

// A company that does not exist gives a default `ConfigJuros` and no error. Anything but "S" in
// PESQUISA_POR_PARTE reads as false, so searches then match from the start of the text.
ConfigJuros Titulos::config(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT CARENCIA_JUROS, JUROS_DIA, ID_CAIXA_GERAL, "
                                         "ID_PLANO_TAXA_CARTAO, PESQUISA_POR_PARTE FROM EMPRESA "
                                         "WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    ConfigJuros r;
    if (c.proximo()) {
        r.carencia = inteiro(c, QStringLiteral("CARENCIA_JUROS"));
        r.jurosDia = c.moeda(QStringLiteral("JUROS_DIA"));
        r.caixaGeral = inteiro(c, QStringLiteral("ID_CAIXA_GERAL"));
        r.planoTaxaCartao = inteiro(c, QStringLiteral("ID_PLANO_TAXA_CARTAO"));
        r.pesquisaPorParte = c.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
    }
    return r;
}

namespace {

// Both sides return the same column names, with typed NULLs or zeros for what one side lacks, so
// `lerTitulo` can read either. Two details are relied on elsewhere: the text starts with "SELECT "
// (seven characters, which `continuar` cuts off), and it ends with a space so a WHERE can follow.
QString selectLista(Lado lado) {
    const Nomes& n = nomes(lado);
    QString campos =
        QStringLiteral("SELECT T.CODIGO, T.FKEMPRESA, T.%1 AS PESSOA, P.RAZAO, T.DATA, T.DOC, T.HISTORICO, "
                       "T.DTVENCIMENTO, T.VALOR, T.DESCONTO, T.JUROS, T.%2 AS PAGO, T.VL_RESTANTE, "
                       "T.%3 AS DATA_BAIXA, T.SITUACAO, T.FLAG")
            .arg(n.pessoa, n.pago, n.dataBaixa);
    if (lado == Lado::Receber)
        return campos + QStringLiteral(", T.TIPO, T.FK_VENDA, T.FK_NFE, T.NBOLETO, V.NOME AS VENDEDOR, "
                                       "0 AS FK_COMPRA FROM CRECEBER T LEFT JOIN PESSOA P ON "
                                       "P.CODIGO = T.FKCLIENTE LEFT JOIN VENDEDORES V ON "
                                       "V.CODIGO = T.ID_VENDEDOR ");
    return campos + QStringLiteral(", CAST(NULL AS VARCHAR(10)) AS TIPO, 0 AS FK_VENDA, 0 AS FK_NFE, "
                                   "CAST(NULL AS INTEGER) AS NBOLETO, CAST(NULL AS VARCHAR(10)) AS "
                                   "VENDEDOR, T.FK_COMPRA FROM CPAGAR T LEFT JOIN PESSOA P ON "
                                   "P.CODIGO = T.FKFORNECE ");
}

// Expects a row of `selectLista`, whose aliases PESSOA, PAGO and DATA_BAIXA hide the side's real
// column names. A column added there needs a placeholder on the other side before it can be read
// here.
Titulo lerTitulo(const Consulta& c) {
    Titulo t;
    t.codigo = inteiro(c, QStringLiteral("CODIGO"));
    t.empresa = inteiro(c, QStringLiteral("FKEMPRESA"));
    t.pessoa = inteiro(c, QStringLiteral("PESSOA"));
    t.razao = c.texto(QStringLiteral("RAZAO"));
    t.vendedor = c.texto(QStringLiteral("VENDEDOR"));
    t.data = c.valor(QStringLiteral("DATA")).toDate();
    t.doc = c.texto(QStringLiteral("DOC"));
    t.historico = c.texto(QStringLiteral("HISTORICO"));
    t.vencimento = c.valor(QStringLiteral("DTVENCIMENTO")).toDate();
    t.valor = c.moeda(QStringLiteral("VALOR"));
    t.desconto = c.moeda(QStringLiteral("DESCONTO"));
    t.juros = c.moeda(QStringLiteral("JUROS"));
    t.pago = c.moeda(QStringLiteral("PAGO"));
    t.restante = c.moeda(QStringLiteral("VL_RESTANTE"));
    t.dataBaixa = c.valor(QStringLiteral("DATA_BAIXA")).toDate();
    t.situacao = c.texto(QStringLiteral("SITUACAO"));
    t.tipo = c.texto(QStringLiteral("TIPO"));
    t.marcado = c.texto(QStringLiteral("FLAG")) == QLatin1String("S");
    t.origemVenda = inteiro(c, QStringLiteral("FK_VENDA"));
    t.origemNfe = inteiro(c, QStringLiteral("FK_NFE"));
    t.origemCompra = inteiro(c, QStringLiteral("FK_COMPRA"));
    // Kept as the raw variant; `gravar` reads it as a number and takes zero or less to mean that
    // no slip number was given yet.
    t.boleto = c.valor(QStringLiteral("NBOLETO"));
    return t;
}

} // namespace

// Builds the conditions and the order of a list. `continuar` and `resumo` both start from it, so
// the rows shown and the count and totals follow the same filter. The company is applied on every
// call, while person 0 means everyone.
Titulos::Consulta_ Titulos::montar(const FiltroTitulos& f) {
    FiltroSql filtro;
    if (f.pessoa != 0)
        filtro.igual(QStringLiteral("T.") + nomes(m_lado).pessoa, f.pessoa);
    filtro.igual(QStringLiteral("T.FKEMPRESA"), f.empresa);
    const QString busca = f.busca.trimmed();
    const QString campo = campoColuna(m_lado, f.coluna);
    const auto modo = f.pesquisaPorParte ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio;
    switch (f.coluna) {
    case ColunaTitulo::Marca:
        break;
    case ColunaTitulo::Numero:
        if (!busca.isEmpty()) {
            bool ok = false;
            // Text that is no whole number, or is too large for an int, adds no condition, so the
            // list stays unfiltered instead of coming back empty.
            const int n = busca.toInt(&ok);
            if (ok)
                filtro.igual(campo, n);
        }
        break;
    case ColunaTitulo::Emissao:
    case ColunaTitulo::Vencimento:
    case ColunaTitulo::DataBaixa:
        // The period applies only when it was asked for and both dates are valid. Otherwise the
        // chosen column still sets the order but filters nothing, and the typed text is not used
        // for date columns.
        if (f.informarPeriodo && f.inicio.isValid() && f.fim.isValid())
            filtro.entre(campo, f.inicio, f.fim);
        break;
    case ColunaTitulo::Historico:
    case ColunaTitulo::Doc:
    case ColunaTitulo::Pessoa:
        if (!busca.isEmpty())
            filtro.texto(campo, busca, modo);
        break;
    case ColunaTitulo::Valor:
    case ColunaTitulo::Desconto:
    case ColunaTitulo::Juros:
    case ColunaTitulo::Pago:
    case ColunaTitulo::Saldo:
        // The decimal comma; a text that is no number filters nothing.
        if (!busca.isEmpty()) {
            std::optional<Currency> v;
            try {
                // A typed "12,50" is read as 12.50 and compared as "12.5000". The condition is "at
                // least", so the search finds that amount and everything above it.
                v = Currency::parse(QString(busca).replace(QLatin1Char(','), QLatin1Char('.')));
            } catch (const Erro&) {
                // beyond any amount: no condition, as for a text that is no number
            }
            if (v)
                filtro.maiorIgual(campo, v->toString(4));
        }
        break;
    }
    switch (f.situacao) {
    case AbaSituacao::Todos:
        break;
    case AbaSituacao::Abertas:
        // A blank situation counts as open. Without COALESCE the comparison with NULL would drop
        // those titles from this tab and from the overdue one.
        filtro.condicao(QStringLiteral("COALESCE(T.SITUACAO, 'A') <> 'T'"));
        break;
    case AbaSituacao::Atrasadas:
        // A title due today is not overdue yet. When the filter brings no valid day, the machine's
        // current date is used.
        filtro.condicao(QStringLiteral("T.DTVENCIMENTO < :HOJE AND COALESCE(T.SITUACAO, 'A') <> 'T'"),
                        {{QStringLiteral(":HOJE"), f.hoje.isValid() ? f.hoje : QDate::currentDate()}});
        break;
    case AbaSituacao::Quitadas:
        filtro.igual(QStringLiteral("T.SITUACAO"), QStringLiteral("T"));
        break;
    }
    if (m_lado == Lado::Receber) {
        // Indexed by the value of `AbaTipo`, so its order must follow the enum. Payables have no
        // TIPO column, which is why the whole block is for receivables.
        static const char* const tipos[] = {"", "T", "C", "R", "B"};
        if (f.tipo != AbaTipo::Todos)
            filtro.igual(QStringLiteral("T.TIPO"), QString::fromLatin1(tipos[static_cast<int>(f.tipo)]));
    }
    QString ordem;
    if (f.coluna != ColunaTitulo::Marca) {
        ordem = QStringLiteral(" ORDER BY ") + campo + (f.decrescente ? QStringLiteral(" DESC") : QString());
        // The code is added as a second key because many titles can share a date, a name or an
        // amount, and pages read with SKIP could then repeat or lose rows. Sorting by number needs
        // no second key, and the mark column gives no ORDER BY at all.
        if (f.coluna != ColunaTitulo::Numero)
            ordem += QStringLiteral(", T.CODIGO");
    }
    return {filtro, ordem};
}

// Reads the first page and, when the whole list fitted in it, also adds up the count and totals in
// memory, which saves the query of `resumo`.
ListaTitulos Titulos::listar(const FiltroTitulos& f, int limite) {
    ListaTitulos r;
    r.titulos = continuar(f, 0, limite);
    // A full page cannot tell whether more rows follow. With a limit of 50 and exactly 50 titles
    // it still returns here, without count and totals, and the caller has to get them from
    // `resumo`. A limit of zero or less reads everything and falls through to the sums.
    if (limite > 0 && r.titulos.size() >= limite)
        return r; // more rows may follow: the count and totals are asked for apart
    r.quantidade = static_cast<int>(r.titulos.size());
    for (const Titulo& t : r.titulos) {
        r.totais.total += t.valor;
        r.totais.juros += t.juros;
        r.totais.desconto += t.desconto;
        r.totais.pago += t.pago;
        r.totais.saldo += t.restante;
    }
    return r;
}

// Sums in the database over the same conditions as the list, for when the list is longer than one
// page. The order from `montar` is not used, since there is a single row.
ResumoTitulos Titulos::resumo(const FiltroTitulos& f) {
    const Consulta_ m = montar(f);
    ResumoTitulos r;
    Consulta t(m_conexao);
    // PESSOA is joined only when the person column is searched, because that is the one condition
    // that names P. Any new condition on P in `montar` would need the join here too.
    m.filtro.preparar(
        t, QStringLiteral("SELECT COUNT(*) AS N, SUM(T.VALOR) AS V, SUM(T.JUROS) AS J, "
                          "SUM(T.DESCONTO) AS D, SUM(T.%1) AS P, SUM(T.VL_RESTANTE) AS R FROM %2 T %3"
                          "WHERE T.CODIGO > 0 /*where*/")
               .arg(nomes(m_lado).pago, nomes(m_lado).titulo,
                    // the person's name only when it is searched
                    f.coluna == ColunaTitulo::Pessoa
                        ? QStringLiteral("LEFT JOIN PESSOA P ON P.CODIGO = T.%1 ").arg(nomes(m_lado).pessoa)
                        : QString()));
    t.executar();
    if (t.proximo()) {
        r.quantidade = static_cast<int>(t.inteiro(QStringLiteral("N")));
        r.totais.total = t.moeda(QStringLiteral("V"));
        r.totais.juros = t.moeda(QStringLiteral("J"));
        r.totais.desconto = t.moeda(QStringLiteral("D"));
        r.totais.pago = t.moeda(QStringLiteral("P"));
        r.totais.saldo = t.moeda(QStringLiteral("R"));
    }
    return r;
}

QList<Titulo> Titulos::continuar(const FiltroTitulos& f, int inicio, int limite) {
    const Consulta_ m = montar(f);
    // Row counts come from code, never from input.
    QString pagina;
    // With a limit of 50 and a start of 100 this gives "FIRST 50 SKIP 100", rows 101 to 150. A
    // negative start counts as 0. Without a limit the start is ignored and all rows are read.
    if (limite > 0)
        pagina = QStringLiteral("FIRST %1 SKIP %2 ").arg(limite).arg(std::max(0, inicio));
    Consulta c(m_conexao);
    // Firebird wants FIRST and SKIP directly after SELECT, so the first seven characters of the
    // shared text are cut off and written again in front of them.
    m.filtro.preparar(c, QStringLiteral("SELECT ") + pagina + selectLista(m_lado).mid(7) +
                             QStringLiteral("WHERE T.CODIGO > 0 /*where*/") + m.ordem);
    c.executar();
    QList<Titulo> r;
    while (c.proximo())
        r << lerTitulo(c);
    return r;
}

// Reads the title as it is stored now, whatever its company or situation. The methods that write
// call this first, so their checks run on stored values and not on what a screen holds.
std::optional<Titulo> Titulos::ler(int codigo) {
    Consulta c(m_conexao, selectLista(m_lado) + QStringLiteral("WHERE T.CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerTitulo(c);
}

QList<Baixa> Titulos::baixas(int titulo) {
    const Nomes& n = nomes(m_lado);
    Consulta c(m_conexao,
               QStringLiteral("SELECT * FROM %1 WHERE %2 = :T ORDER BY CODIGO").arg(n.baixa, n.chaveBaixa));
    c.bind(QStringLiteral(":T"), titulo).executar();
    QList<Baixa> r;
    while (c.proximo()) {
        Baixa b;
        b.codigo = inteiro(c, QStringLiteral("CODIGO"));
        b.titulo = titulo;
        b.data = c.valor(QStringLiteral("DATA")).toDate();
        b.plano = inteiro(c, QStringLiteral("FKPLANO"));
        b.conta = inteiro(c, QStringLiteral("FKCONTA"));
        b.forma = inteiro(c, QStringLiteral("FK_FORMA_PGTO"));
        b.cheque = c.valor(QStringLiteral("NUMERO_CHEQUE"));
        b.valorParcela = c.moeda(QStringLiteral("VALOR_PARCELA"));
        b.percJuros = c.moeda(QStringLiteral("PERC_JUROS"));
        b.juros = c.moeda(QStringLiteral("JUROS"));
        b.percDesconto = c.moeda(QStringLiteral("PERC_DESCONTO"));
        b.desconto = c.moeda(QStringLiteral("DESCONTO"));
        b.valorRecebido = c.moeda(QStringLiteral("VALOR_RECEBIDO"));
        // The batch column has a different name on each side, and code 0 stands for a settlement
        // made outside a batch, as `baixar` leaves that column out. ID_SUBCAIXA is read for
        // receivables alone, the one side whose inserts write it.
        b.lote = inteiro(c, n.loteBaixa);
        if (m_lado == Lado::Receber)
            b.subcaixa = c.valor(QStringLiteral("ID_SUBCAIXA"));
        r << b;
    }
    return r;
}

// People for the list's filter, led by code 0, which `montar` takes as everyone. The receivables
// side is wider than `pessoas`: it also takes those marked PARC or ADM. COALESCE is needed because
// joining a NULL CNPJ with || would make the whole label NULL.
Lista Titulos::pessoasFiltro() {
    const bool receber = m_lado == Lado::Receber;
    Lista r{
        {0, receber ? QStringLiteral(" <todos os clientes>") : QStringLiteral("<todas os fornecedores>")}};
    Consulta c(m_conexao, receber ? QStringLiteral("SELECT CODIGO, RAZAO || ' | ' || COALESCE(CNPJ, '') AS T "
                                                   "FROM PESSOA WHERE CODIGO >= 0 AND (CLI = 'S' OR "
                                                   "PARC = 'S' OR ADM = 'S') ORDER BY 2")
                                  : QStringLiteral("SELECT CODIGO, RAZAO || ' | ' || COALESCE(CNPJ, '') AS T "
                                                   "FROM PESSOA WHERE FORN = 'S' ORDER BY 2"));
    c.executar();
    while (c.proximo())
        r.append({c.valor(0), c.valor(1).toString()});
    return r;
}

// People a title can be given to: customers or suppliers only, with no "all" row, since `gravar`
// refuses a title without a person.
Lista Titulos::pessoas() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO || ' | ' || COALESCE(CNPJ, '') FROM PESSOA "
                                         "WHERE %1 = 'S' ORDER BY RAZAO")
                              .arg(nomes(m_lado).flagPessoa));
    c.executar();
    Lista r;
    while (c.proximo())
        r.append({c.valor(0), c.valor(1).toString()});
    return r;
}

// Receivables offer the plans marked 'C' and payables those marked 'D', so an entry cannot be
// booked under the other side's plans from this list.
Lista Titulos::planos() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM PLANO WHERE DC = :DC ORDER BY DESCRICAO"));
    c.bind(QStringLiteral(":DC"), m_lado == Lado::Receber ? QStringLiteral("C") : QStringLiteral("D"))
        .executar();
    Lista r;
    while (c.proximo())
        r.append({c.valor(0), c.valor(1).toString()});
    return r;
}

QString Titulos::nomeEmpresa(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("FANTASIA")) : QString();
}

// The LEFT JOIN keeps a person whose city code matches nothing. `municipio` is the text stored on
// the person, while `cidade` is the name found through CODMUN, so the two can differ.
std::optional<PessoaRecibo> Titulos::pessoaRecibo(int pessoa) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT P.CODIGO, P.RAZAO, P.CNPJ, P.ENDERECO, P.NUMERO, P.BAIRRO, "
                       "P.MUNICIPIO, P.FONE1, P.CEP, P.UF, P.CODMUN, C.DESCRICAO AS CIDADE FROM PESSOA P "
                       "LEFT JOIN CIDADE C ON C.CODIGO = P.CODMUN WHERE P.CODIGO = :P"));
    c.bind(QStringLiteral(":P"), pessoa).executar();
    if (!c.proximo())
        return std::nullopt;
    PessoaRecibo r;
    r.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    r.razao = c.texto(QStringLiteral("RAZAO"));
    r.cnpj = c.texto(QStringLiteral("CNPJ"));
    r.endereco = c.texto(QStringLiteral("ENDERECO"));
    r.numero = c.texto(QStringLiteral("NUMERO"));
    r.bairro = c.texto(QStringLiteral("BAIRRO"));
    r.municipio = c.texto(QStringLiteral("MUNICIPIO"));
    r.fone1 = c.texto(QStringLiteral("FONE1"));
    r.cep = c.texto(QStringLiteral("CEP"));
    r.uf = c.texto(QStringLiteral("UF"));
    r.codMun = static_cast<int>(c.inteiro(QStringLiteral("CODMUN")));
    r.cidade = c.texto(QStringLiteral("CIDADE"));
    return r;
}

Lista Titulos::contas() {
    return LivroCaixa(m_conexao).contas();
}

Lista Titulos::formas() {
    return LivroCaixa(m_conexao).formas();
}

bool Titulos::alternarMarca(int titulo, int usuario) {
    // A single UPDATE switches the mark, with no read before it, so it acts on the row's present
    // state even when another terminal has just changed it. If user 3 marked the title and user 5
    // takes the mark off, FLAG becomes 'N' but FK_USUARIO stays 3; it is cleared only when the
    // same user does both.
    const Nomes& n = nomes(m_lado);
    // Only a title with a balance; "S" becomes "N" (the user's own mark is taken back), anything else "S".
    const int linhas = m_conexao.executar(
        QStringLiteral("UPDATE %1 SET FK_USUARIO = CASE WHEN FLAG = 'S' THEN "
                       "(CASE WHEN FK_USUARIO = :U THEN NULL ELSE FK_USUARIO END) ELSE :U END, "
                       "FLAG = CASE WHEN FLAG = 'S' THEN 'N' ELSE 'S' END "
                       "WHERE CODIGO = :T AND VL_RESTANTE > 0")
            .arg(n.titulo),
        {{QStringLiteral(":U"), usuario}, {QStringLiteral(":T"), titulo}});
    // False means that nothing changed: the title does not exist or has no balance left.
    return linhas > 0;
}

// Sets every title of the list to the same state in one transaction, reusing one prepared
// statement. It does not toggle, so repeating a call gives the same result. Receivables write only
// the mark; payables also record the user, or clear the user when unmarking.
void Titulos::marcarTodos(const QList<int>& titulos, bool marcar, int usuario) {
    Transacao t(m_conexao);
    Consulta u(m_conexao);
    if (m_lado == Lado::Receber)
        u.preparar(QStringLiteral("UPDATE CRECEBER SET FLAG = :F WHERE CODIGO = :T"));
    else
        u.preparar(QStringLiteral("UPDATE CPAGAR SET FLAG = :F, FK_USUARIO = :U WHERE CODIGO = :T"));
    for (int codigo : titulos) {
        u.bind(QStringLiteral(":F"), marcar ? QStringLiteral("S") : QStringLiteral("N"));
        if (m_lado == Lado::Pagar)
            u.bind(QStringLiteral(":U"), marcar ? QVariant(usuario) : QVariant(QMetaType::fromType<int>()));
        u.bind(QStringLiteral(":T"), codigo).executar();
    }
    t.commit();
}

// `baixarLote` also calls this while its own transaction is open, so the transaction here then
// runs inside that one, and the marks must not be treated as final before the outer commit.
void Titulos::limparMarcas(int pessoa) {
    Financeiro f(m_conexao);
    Transacao t(m_conexao);
    if (m_lado == Lado::Receber)
        f.limpaFlagCR(pessoa);
    else
        f.limpaFlagCP(pessoa);
    t.commit();
}

// An empty result means that the change is allowed. Partly and fully settled titles are refused,
// because their amounts are derived from the settlement rows. `gravar` asks again itself, so a
// screen may call this just to warn early.
RecusaTitulo Titulos::recusaAlteracao(int titulo) {
    const auto t = ler(titulo);
    if (!t)
        return {QStringLiteral("Não existem contas a serem baixadas"), {}};
    const std::optional<SituacaoTitulo> s = situacaoPorCodigo(t->situacao);
    if (s == SituacaoTitulo::Parcial || s == SituacaoTitulo::Quitado)
        return {QStringLiteral("Não é permitido alterar contas baixadas Parcialmente ou Totalmente!"), {}};
    return {};
}

// Both sides refuse a title that has settlements or that came from a sale or purchase. The order
// of the checks decides which message appears when both apply: receivables name the settlement
// first, payables the purchase.
RecusaTitulo Titulos::recusaExclusao(int titulo) {
    const auto t = ler(titulo);
    if (!t)
        return {QStringLiteral("Não existem contas a serem baixadas"), {}};
    const bool temBaixa = !baixas(titulo).isEmpty();
    if (m_lado == Lado::Receber) {
        if (temBaixa)
            return {QStringLiteral("Não é possivel excluir conta baixada!"), {}, true};
        if (t->origemVenda > 0)
            return {QStringLiteral("Lançamento do Contas a Receber foi feito pela Venda!\r\nNão pode ser "
                                   "excluido por aqui!"),
                    {},
                    true};
    } else {
        if (t->origemCompra > 0)
            return {
                QStringLiteral(
                    "Lançamento do Contas a Pagar foi feito pela compra!\r\nNão pode ser excluido por aqui!"),
                {},
                true};
        if (temBaixa)
            return {QStringLiteral("Existe parcela paga!\rNão é possivel excluir título!"), {}, true};
    }
    return {};
}

// Repeats the refusal check and throws its message, so a caller that did not ask first still
// cannot delete a settled title or one that came from a sale or purchase.
void Titulos::excluir(int titulo) {
    if (const RecusaTitulo r = recusaExclusao(titulo))
        throw Erro(r.mensagem);
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM %1 WHERE CODIGO = :T").arg(nomes(m_lado).titulo),
                       {{QStringLiteral(":T"), titulo}});
    t.commit();
}

// Saves a new title, with its parcels, or changes an existing one. Bad input comes back as a
// refusal naming the field, while a title that has vanished throws. `t` is changed along the way:
// text is cut and put in capitals, and the code, balance and, on a change, protected values are
// filled in.
RecusaTitulo Titulos::gravar(Titulo& t, int parcelas, const QDate& hoje, int empresa) {
    const bool receber = m_lado == Lado::Receber;
    if (t.pessoa <= 0)
        return {receber ? QStringLiteral("Digite o Cliente!") : QStringLiteral("Digite o FORNECEDOR!"),
                QStringLiteral("PESSOA")};
    if (t.doc.trimmed().isEmpty())
        return {receber ? QStringLiteral("Digite o Documento!") : QStringLiteral("Digite o DOCUMENTO!"),
                QStringLiteral("DOC")};
    if (!t.vencimento.isValid())
        return {receber ? QStringLiteral("Digite a data de vencimento!")
                        : QStringLiteral("Digite a DATA DE VENCIMENTO!"),
                QStringLiteral("DTVENCIMENTO")};
    if (t.valor <= Currency())
        return {receber ? QStringLiteral("Digite o Valor!") : QStringLiteral("Digite o VALOR!"),
                QStringLiteral("VALOR")};
    // Longer text is cut to 15 and 50 characters and not refused. Trimming comes first, so leading
    // blanks do not use up the room.
    t.doc = t.doc.trimmed().toUpper().left(15);
    t.historico = t.historico.trimmed().toUpper().left(50);
    // An unknown type on a receivable becomes "T". Payables get a null text, as their table has no
    // such column.
    if (!receber || !QStringList{"T", "C", "R", "B"}.contains(t.tipo))
        t.tipo = receber ? QStringLiteral("T") : QString();

    const Nomes& n = nomes(m_lado);
    Transacao tr(m_conexao);
    const bool novo = t.codigo <= 0;
    if (!novo) {
        const auto atual = ler(t.codigo);
        if (!atual)
            throw Erro(QStringLiteral("O título %1 não existe mais.").arg(t.codigo));
        // Checked inside the transaction, on the stored title. Leaving here without a commit loses
        // nothing, since no write has been made yet.
        if (const RecusaTitulo r = recusaAlteracao(t.codigo))
            return r;
        // A title of a sale, an NF-e or a purchase keeps the value and the person of its origin.
        if (atual->origemVenda > 0 || atual->origemNfe > 0 || atual->origemCompra > 0) {
            t.valor = atual->valor;
            t.pessoa = atual->pessoa;
        }
        // The paid amount is taken from the stored title and not from the caller, and the balance
        // follows from it. The UPDATE leaves SITUACAO and the company alone.
        t.pago = atual->pago;
        t.restante = t.valor - t.pago;
        Consulta u(m_conexao, QStringLiteral("UPDATE %1 SET DATA = :DATA, DOC = :DOC, %2 = :P, "
                                             "DTVENCIMENTO = :V, HISTORICO = :H, VALOR = :VALOR, "
                                             "VL_RESTANTE = :R WHERE CODIGO = :C")
                                  .arg(n.titulo, n.pessoa));
        u.bind(QStringLiteral(":DATA"), t.data)
            .bind(QStringLiteral(":DOC"), t.doc)
            .bind(QStringLiteral(":P"), t.pessoa)
            .bind(QStringLiteral(":V"), t.vencimento)
            .bind(QStringLiteral(":H"), texto(t.historico))
            .bind(QStringLiteral(":VALOR"), t.valor)
            .bind(QStringLiteral(":R"), t.restante)
            .bind(QStringLiteral(":C"), t.codigo)
            .executar();
        if (receber)
            m_conexao.executar(QStringLiteral("UPDATE CRECEBER SET TIPO = :T WHERE CODIGO = :C"),
                               {{QStringLiteral(":T"), t.tipo}, {QStringLiteral(":C"), t.codigo}});
    } else {
        // This code goes to the first parcel and stays in `t`, so after saving the caller holds
        // the first title of the series.
        t.codigo = proximoCodigo(m_conexao, n.titulo);
        t.restante = t.valor;
        t.situacao = QStringLiteral("A");
        if (!t.data.isValid())
            t.data = hoje;
        t.empresa = empresa;
    }
    // An existing title gives an empty list, so the insert loop below does not run for it. The
    // count is held between 1 and 1000, and the due date was checked above, so a new title gets at
    // least one row.
    const QList<QDate> vencimentos =
        novo ? vencimentosParcelas(t.vencimento, std::clamp(parcelas, 1, 1000)) : QList<QDate>();
    // Each parcel is a title of its own with the full value and not a share of it: 100.00 in 3
    // parcels makes three titles of 100.00, due a month apart. The first keeps the date of `t`,
    // and the others are dated today.
    for (int i = 0; i < vencimentos.size(); ++i) {
        const bool primeira = i == 0;
        const int codigo = primeira ? t.codigo : proximoCodigo(m_conexao, n.titulo);
        if (receber) {
            lancarLinhaReceber(
                m_conexao,
                {{QStringLiteral("CODIGO"), codigo},
                 {QStringLiteral("FKEMPRESA"), empresa},
                 {QStringLiteral("FKCLIENTE"), t.pessoa},
                 {QStringLiteral("DATA"), primeira ? t.data : hoje},
                 {QStringLiteral("DOC"), t.doc},
                 {QStringLiteral("HISTORICO"), texto(t.historico)},
                 {QStringLiteral("DTVENCIMENTO"), vencimentos[i]},
                 {QStringLiteral("VALOR"), t.valor.toString(4)},
                 {QStringLiteral("DESCONTO"), 0},
                 {QStringLiteral("JUROS"), 0},
                 {QStringLiteral("VRECEBIDO"), 0},
                 {QStringLiteral("VL_RESTANTE"), t.valor.toString(4)},
                 {QStringLiteral("SITUACAO"), financeiro::codigo(SituacaoTitulo::Aberto)},
                 {QStringLiteral("TIPO"), t.tipo},
                 {QStringLiteral("FKCONTA"), primeira ? QVariant(0) : QVariant(QMetaType::fromType<int>())},
                 {QStringLiteral("REMESSA"), QStringLiteral("N")},
                 {QStringLiteral("REMESSA_REENVIAR"), QStringLiteral("S")},
                 {QStringLiteral("FLAG"), QStringLiteral("N")}});
            continue;
        }
        // Payables are inserted directly. :VALOR stands for both the value and the balance, as a
        // new title has nothing paid yet.
        Consulta c(m_conexao);
        c.preparar(QStringLiteral("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, DATA, DOC, "
                                  "HISTORICO, DTVENCIMENTO, VALOR, "
                                  "DESCONTO, JUROS, VLPAGO, VL_RESTANTE, SITUACAO, FLAG) VALUES (:C, :E, "
                                  ":P, :DATA, :DOC, :H, :V, "
                                  ":VALOR, 0, 0, 0, :VALOR, 'A', 'N')"));
        c.bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":E"), empresa)
            .bind(QStringLiteral(":P"), t.pessoa)
            .bind(QStringLiteral(":DATA"), primeira ? t.data : hoje)
            .bind(QStringLiteral(":DOC"), t.doc)
            .bind(QStringLiteral(":H"), texto(t.historico))
            .bind(QStringLiteral(":V"), vencimentos[i])
            .bind(QStringLiteral(":VALOR"), t.valor);
        c.executar();
    }
    // A bank-slip title gets its slip number and goes into the next remittance; only the saved title, and
    // only when it is a slip.
    if (receber && t.tipo == QLatin1String("B")) {
        const auto atual = ler(t.codigo);
        // A slip number is drawn only when the stored title has none, so saving a slip again keeps
        // the number it already has.
        if (atual && atual->boleto.toLongLong() <= 0) {
            const int numero = AuxiliaresFinanceiros(m_conexao).RetornoNumeroBoleto();
            m_conexao.executar(QStringLiteral("UPDATE CRECEBER SET NBOLETO = :N WHERE CODIGO = :C"),
                               {{QStringLiteral(":N"), numero}, {QStringLiteral(":C"), t.codigo}});
        }
        // This runs for a slip that already had its number too, so a change to a sent slip puts it
        // in line to be sent again.
        m_conexao.executar(QStringLiteral("UPDATE CRECEBER SET ID_CBR_REMESSA_UUID = NULL, "
                                          "REMESSA_REENVIAR = 'S', REMESSA = 'N' WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), t.codigo}});
    }
    tr.commit();
    return {};
}

// Fills in a settlement for the full open balance, to be changed on screen and given to `baixar`.
// It writes nothing. The rates come from the title's own company, and `diasAtraso` may be null
// when the caller does not want the days.
Baixa Titulos::proposta(int titulo, const QDate& hoje, int* diasAtraso) {
    const auto t = ler(titulo);
    if (!t)
        throw Erro(QStringLiteral("Não existem contas a serem baixadas"));
    const ConfigJuros cfg = config(t->empresa);
    Baixa b;
    b.titulo = titulo;
    b.conta = cfg.caixaGeral;
    b.forma = 1;
    b.data = hoje;
    b.valorParcela = t->restante;
    int dias = 0;
    if (m_lado == Lado::Receber) {
        // Payables skip this block, so their proposal carries no interest and zero days. For
        // receivables the days may be shortened below: a title due 15 days ago and settled in part
        // 5 days ago, already late then, proposes 5 days and not 15.
        dias = DiasAtraso(cfg.carencia, t->vencimento, hoje);
        // Simple interest on the open principal: days already charged by an earlier settlement are not
        // charged again. A settlement within the grace days charged none, so they all count now.
        if (dias > 0 && t->dataBaixa.isValid() && DiasAtraso(cfg.carencia, t->vencimento, t->dataBaixa) > 0)
            dias = static_cast<int>(std::max<qint64>(0, t->dataBaixa.daysTo(hoje)));
        // With 0.1 percent a day and 5 days this is 0.50 percent, and on a parcel of 200.00 the
        // call below sets 1.00 of interest. It reads `valorParcela`, which must be filled before.
        b.percJuros = r2(cfg.jurosDia * dias);
        jurosPorPercentual(b);
    }
    if (diasAtraso)
        *diasAtraso = dias;
    return b;
}

// Checks a settlement against the balance passed in; `baixar` passes the one it has just read. An
// empty result means accepted. Both sides make the same checks, but in a different order, which
// decides the message shown when several fields are wrong.
RecusaTitulo Titulos::recusaBaixa(const Baixa& b, Currency restante) {
    const bool receber = m_lado == Lado::Receber;
    const FigurasBaixa f{restante};
    const Currency saldo = f.saldo(b);
    if (receber) {
        if (b.plano <= 0)
            return {QStringLiteral("Digite PLANO DE CONTAS!"), QStringLiteral("FKPLANO")};
        if (b.conta <= 0)
            return {QStringLiteral("Configure a conta caixa no cadastro de empresa!"),
                    QStringLiteral("FKCONTA")};
        if (!b.data.isValid())
            return {QStringLiteral("Digite DATA DE  PAGAMENTO!"), QStringLiteral("DATA")};
        // The amount is rounded before the comparison because it is stored rounded; otherwise a
        // fraction of a cent could refuse a full settlement.
        if (saldo < r2(b.valorRecebido))
            return {QStringLiteral("VALOR RECEBIDO não pode ser maior que valor da conta!"),
                    QStringLiteral("VALOR_RECEBIDO")};
        // Zero received is accepted only when nothing is left to pay, as when the discount covers
        // the whole parcel.
        if (saldo > Currency() && b.valorRecebido <= Currency())
            return {QStringLiteral("Digite o valor Recebido!"), QStringLiteral("VALOR_RECEBIDO")};
    } else {
        if (b.plano <= 0)
            return {QStringLiteral("Digite o TIPO DE CONTA!"), QStringLiteral("FKPLANO")};
        if (!b.data.isValid())
            return {QStringLiteral("Digite DATA DE  PAGAMENTO!"), QStringLiteral("DATA")};
        if (saldo < r2(b.valorRecebido))
            return {QStringLiteral("VALOR PAGO não pode ser maior que valor da conta!"),
                    QStringLiteral("VALOR_RECEBIDO")};
        if (b.conta <= 0)
            return {QStringLiteral("Configure a conta caixa no cadastro de empresa!"),
                    QStringLiteral("FKCONTA")};
        if (saldo > Currency() && b.valorRecebido <= Currency())
            return {QStringLiteral("Digite o valor Pago!"), QStringLiteral("VALOR_RECEBIDO")};
    }
    // Applies to both sides and comes last, so a more specific message above wins.
    if (b.valorRecebido < Currency() || b.juros < Currency() || b.desconto < Currency())
        return {QStringLiteral("Valores negativos não são aceitos!"), QStringLiteral("VALOR_RECEBIDO")};
    return {};
}

QString Titulos::nomePessoa(int pessoa) {
    Consulta c(m_conexao, QStringLiteral("SELECT RAZAO FROM PESSOA WHERE CODIGO = :P"));
    c.bind(QStringLiteral(":P"), pessoa).executar();
    return c.proximo() ? c.texto(QStringLiteral("RAZAO")) : QString();
}

void Titulos::inserirCaixa(const QVariantMap& linha) {
    ColunasLancamento colunas;
    // Amounts arrive as `Currency` inside a variant and are written as text with four decimals;
    // other values pass unchanged. The test is on the variant's type, so callers must wrap amounts
    // with `moeda` for this to apply.
    for (auto i = linha.cbegin(); i != linha.cend(); ++i)
        colunas.emplace_back(i.key(), i.value().metaType() == QMetaType::fromType<Currency>()
                                          ? QVariant(i.value().value<Currency>().toString(4))
                                          : i.value());
    lancarLinhaCaixa(m_conexao, colunas);
}

namespace {

// What a cash row needs from a payment method: its fee as a percentage, and its card letter, null
// when it is no card.
struct Forma {
    Currency taxa;
    QString cartao;
};

// A method that does not exist gives no fee and no card letter, so the settlement is booked as
// plain money with no fee row.
Forma lerForma(Conexao& conexao, int forma) {
    Consulta c(conexao, QStringLiteral("SELECT TAXA, TIPO FROM FORMA_PAGAMENTO WHERE CODIGO = :F"));
    c.bind(QStringLiteral(":F"), forma).executar();
    Forma r;
    if (c.proximo()) {
        r.taxa = c.moeda(QStringLiteral("TAXA"));
        r.cartao = cartaoDaForma(c.texto(QStringLiteral("TIPO")));
    }
    return r;
}

QVariant moeda(Currency v) {
    return QVariant::fromValue(v);
}

} // namespace

// Rebuilds the title's interest, discount, paid amount and balance from all its settlement rows
// and does not add to the stored figures, so repeating it changes nothing. It must run after the
// settlement row is inserted and in the same transaction, or the new row would not be counted.
void Titulos::recalcular(int titulo, const QDate& data) {
    const Nomes& n = nomes(m_lado);
    Consulta t(m_conexao, QStringLiteral("SELECT VALOR FROM %1 WHERE CODIGO = :T").arg(n.titulo));
    t.bind(QStringLiteral(":T"), titulo).executar();
    if (!t.proximo())
        throw Erro(QStringLiteral("O título %1 não existe mais.").arg(titulo));
    const Currency valor = t.moeda(QStringLiteral("VALOR"));
    Consulta s(m_conexao,
               QStringLiteral("SELECT SUM(JUROS) AS J, SUM(DESCONTO) AS D, SUM(VALOR_RECEBIDO) AS R, "
                              "MAX(DATA) AS DT FROM %1 WHERE %2 = :T")
                   .arg(n.baixa, n.chaveBaixa));
    s.bind(QStringLiteral(":T"), titulo).executar();
    // A sum without GROUP BY returns one row even when no settlement exists, so the result needs
    // no test.
    s.proximo();
    const Currency j = s.moeda(QStringLiteral("J"));
    const Currency d = s.moeda(QStringLiteral("D"));
    const Currency r = s.moeda(QStringLiteral("R"));
    // Both forms come to value plus interest, less discount, less money. For 100.00 with 52.00
    // received, 2.00 of it interest, a receivable gives 100 - (52 - 2 + 0) = 50 and a payable 100
    // + 2 - 0 - 52 = 50.
    const Currency restante = m_lado == Lado::Receber ? valor - (r - j + d) : valor + j - d - r;
    // One cent left still counts as settled, which absorbs rounding; 0.02 leaves the title
    // partial. The balance itself is stored as it is, cent included.
    const SituacaoTitulo situacao = r2(restante) <= *Currency::parse(QStringLiteral("0.01"))
                                        ? SituacaoTitulo::Quitado
                                        : SituacaoTitulo::Parcial;
    // The figures and the situation go in one write, so a title cannot show the new balance with
    // the old situation. An invalid `data` stands for the latest settlement date; `baixarLote`
    // relies on that, while `baixar` passes its own date.
    gravarSituacaoTitulo(
        m_conexao, m_lado, titulo, situacao,
        {QStringLiteral("%1 = :DATA, DESCONTO = :D, JUROS = :J, %2 = :R, VL_RESTANTE = :V")
             .arg(n.dataBaixa, n.pago),
         {},
         {{QStringLiteral(":DATA"), data.isValid() ? QVariant(data) : s.valor(QStringLiteral("DT"))},
          {QStringLiteral(":D"), d.toString(4)},
          {QStringLiteral(":J"), j.toString(4)},
          {QStringLiteral(":R"), r.toString(4)},
          {QStringLiteral(":V"), restante.toString(4)}}});
}

// Settles one title, in full or in part. After the checks it inserts the settlement, books the
// cash row and, for a card, the fee, and then recalculates the title, all in one transaction. It
// returns the settlement's code, which is also set in `b`.
int Titulos::baixar(Baixa& b, const Operador& op, const QDate& hoje, const QTime& agora) {
    const auto titulo = ler(b.titulo);
    if (!titulo)
        throw Erro(QStringLiteral("Não existem contas a serem baixadas"));
    if (titulo->quitado())
        throw Erro(QStringLiteral("Conta já baixada!"));
    // The balance comes from the title just read and not from `b`, so a settlement made meanwhile
    // on another terminal is taken into account.
    if (const RecusaTitulo r = recusaBaixa(b, titulo->restante))
        throw Erro(r.mensagem);
    const Nomes& n = nomes(m_lado);
    const bool receber = m_lado == Lado::Receber;
    try {
        Transacao tr(m_conexao);
        b.codigo = proximoCodigo(m_conexao, n.baixa);
        // The operator's register, when there is one, replaces whatever the caller put in `b`.
        // Payables have no such column.
        if (receber && op.subcaixa)
            b.subcaixa = *op.subcaixa;
        Consulta c(m_conexao,
                   QStringLiteral("INSERT INTO %1 (CODIGO, %2, DATA, FKPLANO, FKCONTA, FK_FORMA_PGTO, "
                                  "NUMERO_CHEQUE, FKUSUARIO, FKKEMPRESA, VALOR_PARCELA, PERC_JUROS, "
                                  "JUROS, PERC_DESCONTO, DESCONTO, VALOR_RECEBIDO%3) VALUES (:C, :T, "
                                  ":DATA, :PL, :CT, :F, :CH, :U, :E, :VP, :PJ, :J, :PD, :D, :VR%4)")
                       .arg(n.baixa, n.chaveBaixa, receber ? QStringLiteral(", ID_SUBCAIXA") : QString(),
                            receber ? QStringLiteral(", :SUB") : QString()));
        c.bind(QStringLiteral(":C"), b.codigo)
            .bind(QStringLiteral(":T"), b.titulo)
            .bind(QStringLiteral(":DATA"), b.data)
            .bind(QStringLiteral(":PL"), b.plano)
            .bind(QStringLiteral(":CT"), b.conta)
            .bind(QStringLiteral(":F"), b.forma)
            .bind(QStringLiteral(":CH"), b.cheque.isValid() ? b.cheque : QVariant(QMetaType::fromType<int>()))
            .bind(QStringLiteral(":U"), op.usuario)
            .bind(QStringLiteral(":E"), op.empresa)
            .bind(QStringLiteral(":VP"), b.valorParcela)
            .bind(QStringLiteral(":PJ"), r2(b.percJuros))
            .bind(QStringLiteral(":J"), r2(b.juros))
            .bind(QStringLiteral(":PD"), r2(b.percDesconto))
            .bind(QStringLiteral(":D"), r2(b.desconto))
            .bind(QStringLiteral(":VR"), r2(b.valorRecebido));
        // The placeholder :SUB is in the text for receivables alone, so the binding follows the
        // same condition. Without a register it is stored as NULL.
        if (receber)
            c.bind(QStringLiteral(":SUB"),
                   b.subcaixa.isValid() ? b.subcaixa : QVariant(QMetaType::fromType<int>()));
        c.executar();

        // A settlement made up of discount alone moves no money and so gets no cash row, yet it
        // still changes the title below.
        if (b.valorRecebido > Currency()) {
            // Title 15 and settlement 42 give "REC.15/42" for a receivable and "PAG.15/42" for a
            // payable.
            const QString doc = (receber ? QStringLiteral("REC.") : QStringLiteral("PAG.")) +
                                QString::number(b.titulo) + QLatin1Char('/') + QString::number(b.codigo);
            // The column named by `caixaChave` takes the settlement's code and not the title's,
            // despite its name, which ties each cash row to the settlement that made it. The
            // company is the title's own and not the operator's.
            QVariantMap linha{
                {QStringLiteral("EMISSAO"), b.data},          {QStringLiteral("HORA_EMISSAO"), agora},
                {QStringLiteral("DT_CADASTRO"), hoje},        {QStringLiteral("DOC"), doc},
                {QStringLiteral("ID_USUARIO"), op.usuario},   {QStringLiteral("FKCONTA"), b.conta},
                {QStringLiteral("FKPLANO"), b.plano},         {QStringLiteral("TRANSFERENCIA"), 0},
                {QStringLiteral("HISTORICO"), titulo->razao}, {n.caixaChave, b.codigo},
                {QStringLiteral("EMPRESA"), titulo->empresa}};
            if (receber) {
                const Forma forma = lerForma(m_conexao, b.forma);
                linha[QStringLiteral("TIPO_MOVIMENTO")] = QStringLiteral("RE");
                linha[QStringLiteral("FPG")] = b.forma;
                linha[QStringLiteral("ECARTAO")] = texto(forma.cartao.isEmpty() ? QString() : forma.cartao);
                linha[QStringLiteral("ENTRADA")] = moeda(r2(b.valorRecebido));
                linha[QStringLiteral("SAIDA")] = moeda(Currency());
                if (op.subcaixa)
                    linha[QStringLiteral("ID_SUBCAIXA")] = *op.subcaixa;
                inserirCaixa(linha);
                // 200.00 at a fee of 2.5 percent gives 5.00. It is booked as a separate outgoing
                // row, so the cash book shows the full receipt and the cost apart.
                const Currency taxa = b.valorRecebido * forma.taxa / Currency::fromInt(100);
                if (taxa > Currency()) {
                    // The same map is used again for the fee, so document, account, settlement
                    // code and register stay as in the receipt. Here the company is the
                    // operator's, and the plan is that company's plan for card fees, or NULL when
                    // none is set.
                    linha[QStringLiteral("EMPRESA")] = op.empresa;
                    linha[QStringLiteral("HISTORICO")] = titulo->razao + QStringLiteral(" - TAXA CARTÃO");
                    linha[QStringLiteral("ENTRADA")] = moeda(Currency());
                    linha[QStringLiteral("SAIDA")] = moeda(r2(taxa));
                    linha[QStringLiteral("FKPLANO")] = nuloSeZero(config(op.empresa).planoTaxaCartao);
                    inserirCaixa(linha);
                }
            } else {
                linha[QStringLiteral("TIPO_MOVIMENTO")] = QStringLiteral("PA");
                // For payables the cash row takes its payment method from this lookup, while
                // `b.forma` is kept on the settlement row.
                linha[QStringLiteral("FPG")] =
                    nuloSeZero(AuxiliaresFinanceiros(m_conexao).buscafpg(QStringLiteral("D")));
                linha[QStringLiteral("ENTRADA")] = moeda(Currency());
                linha[QStringLiteral("SAIDA")] = moeda(r2(b.valorRecebido));
                inserirCaixa(linha);
            }
        }
        // The settlement row must already be in place, since the title's figures are summed from
        // those rows. The commit comes after, so neither is stored without the other.
        recalcular(b.titulo, b.data);
        tr.commit();
    } catch (const Erro& e) {
        // The number was drawn for a row that was not committed. Clearing it keeps the caller from
        // taking `b` for a saved settlement.
        b.codigo = 0;
        throw Erro(QStringLiteral("Erro ao Baixar parcela!\r") + e.mensagem());
    }
    return b.codigo;
}

// Gathers the person's marked titles and works out what a batch would cost today. The order by due
// date matters later: `ratearLote` pays in list order, so the titles due first are paid first. All
// titles use the rates of the company passed in. It writes nothing.
std::optional<Lote> Titulos::prepararLote(int pessoa, int empresa, const QDate& hoje) {
    const Nomes& n = nomes(m_lado);
    Consulta c(m_conexao,
               selectLista(m_lado) +
                   QStringLiteral("WHERE T.FLAG = 'S' AND T.%1 = :P ORDER BY T.DTVENCIMENTO, T.CODIGO")
                       .arg(n.pessoa));
    c.bind(QStringLiteral(":P"), pessoa).executar();
    Lote l;
    l.pessoa = pessoa;
    l.data = hoje;
    while (c.proximo())
        l.titulos << lerTitulo(c);
    // A batch needs at least two titles; `baixarLote` has the same limit.
    if (l.titulos.size() < 2)
        return std::nullopt;
    const ConfigJuros cfg = config(empresa);
    Currency juros, comJuros;
    for (const Titulo& t : l.titulos) {
        l.saldo += t.restante;
        if (m_lado == Lado::Receber) {
            // Each title's interest is cut to three decimals: 0.1 percent a day for 7 days on
            // 33.33 is 0.23331 and counts as 0.233.
            const Currency j = t3(cfg.jurosDia * DiasAtraso(cfg.carencia, t.vencimento, hoje) * t.restante /
                                  Currency::fromInt(100));
            juros += j;
            comJuros += t3(t.restante + j);
        }
    }
    l.saldo = r2(l.saldo);
    if (m_lado == Lado::Receber) {
        // Rounding waits until the sum is complete. Three titles with 0.233 make 0.699 and round
        // to 0.70, where rounding each first would give 0.69.
        l.jurosValor = r2(juros);
        l.totalComJuros = r2(comJuros);
        const Currency p = l.saldo > Currency() ? r2(percentual(l.jurosValor, l.saldo)) : Currency();
        l.jurosPerc = p < Currency() ? Currency() : p;
        // Interest can be typed in only when the company has no daily rate; otherwise the figure
        // worked out above stands.
        l.jurosEditavel = cfg.jurosDia.isZero();
    } else {
        l.totalComJuros = l.saldo;
    }
    l.totalFinal = r2(l.totalComJuros - l.descontoValor);
    return l;
}

// Checks a batch before it is written; an empty result means accepted. The order of the tests
// decides which message is shown first.
RecusaTitulo Titulos::recusaLote(const Lote& l) {
    const bool receber = m_lado == Lado::Receber;
    if (l.plano <= 0)
        return {QStringLiteral("Preencha Plano de Contas"), QStringLiteral("FK_PLANO")};
    if (l.conta <= 0)
        return {QStringLiteral("Preencha Contas"), QStringLiteral("FK_CONTA")};
    if (l.forma <= 0)
        return {QStringLiteral("Preencha Forma de Pagamento"), QStringLiteral("FK_FPG")};
    if (l.recebido > l.totalFinal)
        return {receber ? QStringLiteral("Valor Recebido não pode ser maior que Valor à Receber!")
                        : QStringLiteral("Valor Pago não pode ser maior que Valor à Pagar!"),
                QStringLiteral("TOTAL")};
    // `ratearLote` takes the interest out of the money first, so less money than interest would
    // leave a negative principal. Equal amounts pass: the batch then pays interest alone.
    if (l.jurosValor > l.recebido)
        return {receber ? QStringLiteral("Valor Recebido não pode ser menor que o Juros!")
                        : QStringLiteral("Valor Pago não pode ser menor que o Juros!"),
                QStringLiteral("TOTAL")};
    if (l.recebido <= Currency())
        return {receber ? QStringLiteral("Informe o valor Pago!") : QStringLiteral("Informe o Valor Pago!"),
                QStringLiteral("TOTAL")};
    if (l.jurosValor < Currency() || l.descontoValor < Currency())
        return {QStringLiteral("Valores negativos não são aceitos!"), QStringLiteral("TOTAL")};
    return {};
}

std::optional<Lote> Titulos::loteGravado(int codigo) {
    const Nomes& n = nomes(m_lado);
    // The person is not stored on the batch row but on its settlements. `baixarLote` writes the
    // same person on each of them, so any one will do. A batch without settlements gives NULL
    // there.
    Consulta c(m_conexao,
               QStringLiteral("SELECT L.*, (SELECT FIRST 1 B.%1 FROM %2 B WHERE B.%3 = L.CODIGO) AS PESSOA "
                              "FROM %4 L WHERE L.CODIGO = :C")
                   .arg(n.pessoaBaixa, n.baixa, n.loteBaixa, n.lote));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    Lote l;
    l.codigo = codigo;
    l.pessoa = inteiro(c, QStringLiteral("PESSOA"));
    l.data = c.valor(QStringLiteral("DATA")).toDate();
    l.plano = inteiro(c, QStringLiteral("FK_PLANO"));
    l.conta = inteiro(c, QStringLiteral("FK_CONTA"));
    l.forma = inteiro(c, QStringLiteral("FK_FPG"));
    l.saldo = c.moeda(QStringLiteral("SALDO"));
    l.jurosPerc = c.moeda(QStringLiteral("JUROS_PERC"));
    l.jurosValor = c.moeda(QStringLiteral("JUROS_VALOR"));
    l.totalComJuros = c.moeda(QStringLiteral("TOTAL_C_JUROS"));
    l.descontoPerc = c.moeda(QStringLiteral("DESCONTO_PERC"));
    l.descontoValor = c.moeda(QStringLiteral("DESCONTO_VALOR"));
    l.totalFinal = c.moeda(QStringLiteral("TOTAL_FINAL"));
    l.recebido = c.moeda(n.loteRecebido);
    // The titles are not loaded: `titulos` is left empty, so this result is for showing a batch
    // and would be refused by `baixarLote`.
    return l;
}

// Settles several titles with one amount. It writes the batch row, reads the titles again, splits
// the money with `ratearLote`, and for each share writes a settlement, recalculates the title and
// books the cash. The marks are cleared last, and one commit covers it all. It returns the batch's
// code and sets it in `l`.
int Titulos::baixarLote(Lote& l, const Operador& op, const QDate& hoje, const QTime& agora) {
    if (l.titulos.size() < 2)
        throw Erro(QStringLiteral(
            "Não é possivel fazer baixa em lote para apenas um registro!\r\nFaça a baixa individual!"));
    if (const RecusaTitulo r = recusaLote(l))
        throw Erro(r.mensagem);
    const Nomes& n = nomes(m_lado);
    const bool receber = m_lado == Lado::Receber;
    Transacao tr(m_conexao);
    l.codigo = proximoCodigo(m_conexao, n.lote);
    // The batch row goes in first because each settlement below refers to its code. Amounts are
    // rounded to cents here, while `l` keeps its own figures.
    Consulta h(m_conexao,
               QStringLiteral("INSERT INTO %1 (CODIGO, DATA, FK_PLANO, FK_CONTA, FK_FPG, SALDO, "
                              "JUROS_PERC, JUROS_VALOR, TOTAL_C_JUROS, DESCONTO_PERC, DESCONTO_VALOR, "
                              "TOTAL_FINAL, %2, FK_EMPRESA, FK_USUARIO) VALUES (:C, :DATA, :PL, :CT, "
                              ":F, :S, :JP, :JV, :TCJ, :DP, :DV, :TF, :R, :E, :U)")
                   .arg(n.lote, n.loteRecebido));
    h.bind(QStringLiteral(":C"), l.codigo)
        .bind(QStringLiteral(":DATA"), l.data)
        .bind(QStringLiteral(":PL"), l.plano)
        .bind(QStringLiteral(":CT"), l.conta)
        .bind(QStringLiteral(":F"), l.forma)
        .bind(QStringLiteral(":S"), r2(l.saldo))
        .bind(QStringLiteral(":JP"), r2(l.jurosPerc))
        .bind(QStringLiteral(":JV"), r2(l.jurosValor))
        .bind(QStringLiteral(":TCJ"), r2(l.totalComJuros))
        .bind(QStringLiteral(":DP"), r2(l.descontoPerc))
        .bind(QStringLiteral(":DV"), r2(l.descontoValor))
        .bind(QStringLiteral(":TF"), r2(l.totalFinal))
        .bind(QStringLiteral(":R"), r2(l.recebido))
        .bind(QStringLiteral(":E"), op.empresa)
        .bind(QStringLiteral(":U"), op.usuario)
        .executar();

    QList<ParcelaLote> parcelas;
    QHash<int, Titulo> porCodigo;
    for (const Titulo& t : l.titulos) {
        // The balances as they are now, not as they were when the screen opened.
        const auto atual = ler(t.codigo);
        // Titles deleted or settled since the screen opened are left out, and their money goes to
        // the ones that follow.
        if (!atual || atual->quitado())
            continue;
        parcelas << ParcelaLote{atual->codigo, atual->restante};
        porCodigo.insert(atual->codigo, *atual);
    }
    // Money and interest are rounded to cents before the split, so that the shares can add up to
    // what the batch row stores. The discount percentage goes in unrounded, and `ratearLote`
    // rounds the amounts it yields.
    const QList<RateioLote> rateio = ratearLote(parcelas, r2(l.recebido), r2(l.jurosValor), l.descontoPerc);
    const Forma forma = lerForma(m_conexao, l.forma);
    const QString nome = nomePessoa(l.pessoa);
    QList<QPair<int, int>> escritas; // title, settlement
    for (const RateioLote& r : rateio) {
        const int codigo = proximoCodigo(m_conexao, n.baixa);
        Consulta c(m_conexao,
                   QStringLiteral("INSERT INTO %1 (CODIGO, %2, %3, %4, DATA, FKPLANO, FKCONTA, "
                                  "FK_FORMA_PGTO, FKUSUARIO, FKKEMPRESA, VALOR_PARCELA, PERC_JUROS, "
                                  "JUROS, PERC_DESCONTO, DESCONTO, VALOR_RECEBIDO%5) VALUES (:C, :P, "
                                  ":L, :T, :DATA, :PL, :CT, :F, :U, :E, :VP, :PJ, :J, :PD, :D, :VR%6)")
                       .arg(n.baixa, n.pessoaBaixa, n.loteBaixa, n.chaveBaixa,
                            receber ? QStringLiteral(", ID_SUBCAIXA") : QString(),
                            receber ? QStringLiteral(", :SUB") : QString()));
        c.bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":P"), l.pessoa)
            .bind(QStringLiteral(":L"), l.codigo)
            .bind(QStringLiteral(":T"), r.titulo)
            .bind(QStringLiteral(":DATA"), l.data)
            .bind(QStringLiteral(":PL"), l.plano)
            .bind(QStringLiteral(":CT"), l.conta)
            .bind(QStringLiteral(":F"), l.forma)
            .bind(QStringLiteral(":U"), op.usuario)
            .bind(QStringLiteral(":E"), op.empresa)
            .bind(QStringLiteral(":VP"), r.valorParcela)
            .bind(QStringLiteral(":PJ"), r.percJuros)
            .bind(QStringLiteral(":J"), r.juros)
            .bind(QStringLiteral(":PD"), r.percDesconto)
            .bind(QStringLiteral(":D"), r.desconto)
            .bind(QStringLiteral(":VR"), r.valorRecebido);
        if (receber)
            c.bind(QStringLiteral(":SUB"),
                   op.subcaixa ? QVariant(*op.subcaixa) : QVariant(QMetaType::fromType<int>()));
        c.executar();
        escritas << qMakePair(r.titulo, codigo);
        // With no date given, the title takes the latest date among its settlements, so a batch
        // dated before an earlier settlement does not move the title's date back.
        recalcular(r.titulo, QDate());

        if (r.valorRecebido <= Currency())
            continue;
        const QString doc = (receber ? QStringLiteral("REC.") : QStringLiteral("PAG.")) +
                            QString::number(r.titulo) + QLatin1Char('/') + QString::number(codigo);
        // Like the cash row in `baixar`, but described by the person's name, read once for the
        // batch. The company is looked up per title, since one batch can hold titles of different
        // companies.
        QVariantMap linha{{QStringLiteral("EMISSAO"), l.data},
                          {QStringLiteral("HORA_EMISSAO"), agora},
                          {QStringLiteral("DT_CADASTRO"), hoje},
                          {QStringLiteral("DOC"), doc},
                          {QStringLiteral("ID_USUARIO"), op.usuario},
                          {QStringLiteral("FKCONTA"), l.conta},
                          {QStringLiteral("FKPLANO"), l.plano},
                          {QStringLiteral("FPG"), l.forma},
                          {QStringLiteral("TRANSFERENCIA"), 0},
                          {QStringLiteral("HISTORICO"), nome},
                          {n.caixaChave, codigo},
                          {QStringLiteral("EMPRESA"), porCodigo.value(r.titulo).empresa}};
        if (receber) {
            linha[QStringLiteral("TIPO_MOVIMENTO")] = QStringLiteral("RE");
            linha[QStringLiteral("ECARTAO")] = texto(forma.cartao.isEmpty() ? QString() : forma.cartao);
            linha[QStringLiteral("ENTRADA")] = moeda(r.valorRecebido);
            linha[QStringLiteral("SAIDA")] = moeda(Currency());
            if (op.subcaixa)
                linha[QStringLiteral("ID_SUBCAIXA")] = *op.subcaixa;
            inserirCaixa(linha);
            // The fee is worked out on each title's share and so gets a row per title. Its
            // movement type is "TC", while the fee row of `baixar` keeps the receipt's "RE".
            const Currency taxa = forma.taxa * r.valorRecebido / Currency::fromInt(100);
            if (taxa > Currency()) {
                linha[QStringLiteral("EMPRESA")] = op.empresa;
                linha[QStringLiteral("HISTORICO")] = QStringLiteral("TX CARTÃO-") + nome;
                linha[QStringLiteral("TIPO_MOVIMENTO")] = QStringLiteral("TC");
                linha[QStringLiteral("ENTRADA")] = moeda(Currency());
                linha[QStringLiteral("SAIDA")] = moeda(r2(taxa));
                linha[QStringLiteral("FKPLANO")] = nuloSeZero(config(op.empresa).planoTaxaCartao);
                inserirCaixa(linha);
            }
        } else {
            linha[QStringLiteral("TIPO_MOVIMENTO")] = QStringLiteral("PA");
            linha[QStringLiteral("ENTRADA")] = moeda(Currency());
            linha[QStringLiteral("SAIDA")] = moeda(r.valorRecebido);
            inserirCaixa(linha);
        }
    }
    // Done before the commit, so the titles lose their marks only if the settlements are stored.
    // If anything above throws, this point is not reached and the marks stay.
    limparMarcas(l.pessoa);
    tr.commit();
    return l.codigo;
}

// Undoes one settlement, named by its own code and not the title's. `Financeiro` does the work.
// The register is passed on for receivables only, and a payable ignores it.
void Titulos::estornar(int baixa, std::optional<int> subcaixa) {
    Financeiro f(m_conexao);
    if (m_lado == Lado::Receber) {
        f.estornarRecebimento(baixa, subcaixa);
        return;
    }
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM CPPAGAMENTO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), baixa).executar();
    // Payables are looked up first, so an unknown code ends with a clear message and
    // `estornarPagamento` is not called.
    if (!c.proximo())
        throw Erro(QStringLiteral("Não existem parcelas para serem estornadas"));
    f.estornarPagamento(baixa);
}

} // namespace ortaga::financeiro
