/*
 * Reads and guards the cash book: it lists a period's rows, sums balances under the same
 * conditions, and writes, changes or deletes rows entered by hand. The list and the totals both
 * build their conditions in one helper, so the figures always match the rows shown. Changing or
 * deleting first reads the stored row and looks at its links to sales, purchases, receipts and
 * payments; a linked row is refused with a text naming where to act. Saving hands its columns to
 * the shared posting functions, which commit nothing, while deletion runs in its own transaction.
 */
#include "LivroCaixa.h"

#include "FiltroSql.h"
#include "Financeiro.h"
#include "LancarFinanceiro.h"

#include <QSqlRecord>

namespace ortaga::financeiro {

namespace {

// Indexed by ColunaCaixa, as is kOrdens below: a column added or moved in the enum has to move in
// both tables, or titles and sorts shift to the wrong column.
const char* const kTitulos[QuantidadeColunasCaixa] = {"Código",          "Emissão", "Documento", "Histórico",
                                                      "Plano de Contas", "Conta",   "Entrada",   "Saída"};

// Sort of each grid column: fixed text chosen by index, never built from input. Equal values keep the order
// of their codes, so a refreshed list finds its rows where they were.
const char* const kOrdens[QuantidadeColunasCaixa] = {" ORDER BY LC.CODIGO%1",
                                                     " ORDER BY LC.EMISSAO%1, LC.CODIGO",
                                                     " ORDER BY LC.DOC%1, LC.CODIGO",
                                                     " ORDER BY LC.HISTORICO%1, LC.CODIGO",
                                                     " ORDER BY TP.DESCRICAO%1, LC.CODIGO",
                                                     " ORDER BY CT.DESCRICAO%1, LC.CODIGO",
                                                     " ORDER BY LC.ENTRADA%1, LC.CODIGO",
                                                     " ORDER BY LC.SAIDA%1, LC.CODIGO"};

const QString kJuncoes = QStringLiteral(" FROM CAIXA LC LEFT JOIN PLANO TP ON TP.CODIGO = LC.FKPLANO LEFT "
                                        "JOIN CONTAS CT ON CT.CODIGO = LC.FKCONTA "
                                        "LEFT JOIN CONTAS CT1 ON CT1.CODIGO = LC.FK_CONTA1 ");

// Ends without a space or comma so that ler can append one more column; the space before FROM
// comes from kJuncoes.
const QString kCamposLista =
    QStringLiteral("SELECT LC.*, TP.DESCRICAO AS VIRTUAL_PLANO, CT.DESCRICAO AS VIRTUAL_CONTA, "
                   "CT1.DESCRICAO AS VIRTUAL_CONTA2");

// Columns handed out as Currency. The names are in capitals because they are looked up among field
// names already put in capitals.
const QString kMoeda[] = {QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"), QStringLiteral("SALDO")};

// The enumerators have no explicit values, so they run from 0 (Codigo) to 7 (Saida), the positions
// used in both tables.
int indice(ColunaCaixa c) {
    return static_cast<int>(c);
}

// False for an empty text, and for a sign, a space or a separator: "123" passes, "-5" and "1.2" do
// not.
bool apenasDigitos(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

// Company, account and search conditions: what the list filters and the balances follow alike.
FiltroSql condicoes(const FiltroCaixa& f) {
    // The dates are left out here, since each caller sets its own: the list and the period sums
    // use BETWEEN, the opening balance everything before the start.
    FiltroSql filtro;
    filtro.igual(QStringLiteral("LC.EMPRESA"), f.empresa);
    if (f.conta != 0)
        filtro.igual(QStringLiteral("LC.FKCONTA"), f.conta);
    // A search of blanks only counts as no search, so the company and account conditions stand
    // alone.
    const QString t = f.busca.trimmed();
    if (t.isEmpty())
        return filtro;
    const auto busca = f.pesquisaPorParte ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio;
    // The column that sorts the list also decides what the search text is compared with, so
    // changing the sort can change both the rows and the balances.
    switch (f.coluna) {
    // Codes match by their first digits whatever pesquisaPorParte says: "12" finds 12, 120 and
    // 1234, but not 312.
    case ColunaCaixa::Codigo:
        // Codes are digits: anything else matches no row.
        if (apenasDigitos(t))
            filtro.condicao(QStringLiteral("CAST(LC.CODIGO AS VARCHAR(11)) LIKE :BUSCA_CODIGO"),
                            {{QStringLiteral(":BUSCA_CODIGO"), t + QLatin1Char('%')}});
        else
            filtro.condicao(QStringLiteral("1 = 0"));
        break;
    case ColunaCaixa::Emissao:
        break; // the period filters the dates
    case ColunaCaixa::Documento:
        filtro.texto(QStringLiteral("LC.DOC"), t, busca);
        break;
    case ColunaCaixa::Historico:
        filtro.texto(QStringLiteral("LC.HISTORICO"), t, busca);
        break;
    case ColunaCaixa::Plano:
        filtro.texto(QStringLiteral("TP.DESCRICAO"), t, busca);
        break;
    case ColunaCaixa::Conta:
        filtro.texto(QStringLiteral("CT.DESCRICAO"), t, busca);
        break;
    // Amounts are a lower limit, not an exact match: searching 100 under Entrada keeps rows with
    // 100 or more coming in.
    case ColunaCaixa::Entrada:
    case ColunaCaixa::Saida:
        // An amount typed with the decimal comma; a text that is no number filters nothing.
        if (const auto valor = Currency::parse(t))
            filtro.maiorIgual(f.coluna == ColunaCaixa::Entrada ? QStringLiteral("LC.ENTRADA")
                                                               : QStringLiteral("LC.SAIDA"),
                              valor->toString(4));
        break;
    }
    return filtro;
}

QString nl() {
    return QStringLiteral("\r\n");
}

} // namespace

// Read as UTF-8 because the titles hold accented letters; the sort texts are plain ASCII, so
// Latin-1 does for them.
QString tituloColuna(ColunaCaixa coluna) {
    return QString::fromUtf8(kTitulos[indice(coluna)]);
}

// Finds the column by name in any letter case. An unknown column or a row outside the list gives
// an invalid QVariant instead of failing, so a caller may ask with no row selected.
QVariant Lancamentos::valor(int linha, const QString& coluna) const {
    const qsizetype i = colunas.indexOf(coluna.toUpper());
    if (i < 0 || linha < 0 || linha >= linhas.size())
        return {};
    return linhas[linha].value(i);
}

// The checks go from unreadable to reversed to future, so once all pass, start <= end <= hoje
// holds. A single day (start equal to end) is accepted.
std::optional<ErroPeriodo> lerPeriodo(const QString& inicio, const QString& fim, const QDate& hoje,
                                      Periodo& periodo) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QDate de = QDate::fromString(inicio.trimmed(), formato);
    const QDate ate = QDate::fromString(fim.trimmed(), formato);
    if (!de.isValid() || !ate.isValid())
        return ErroPeriodo{QStringLiteral("Intervalo de datas inválido."), false};
    if (de > ate)
        return ErroPeriodo{QStringLiteral("Data final não pode ser menor que a inicial"), true};
    if (ate > hoje)
        return ErroPeriodo{QStringLiteral("Data final não pode ser maior que a data atual"), true};
    // Written only on success: after a refusal the caller's `periodo` still holds its earlier
    // value.
    periodo = {de, ate};
    return std::nullopt;
}

// Joins the parts with " | " and leaves out the filter part when there is no search. With "LUZ"
// sorted by Emissao, the period is followed by " | FILTRO:LUZ | ORDENADO: Emissão".
QString parametroRelatorio(const QDate& inicio, const QDate& fim, const QString& busca, ColunaCaixa coluna) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    QString r = QStringLiteral("PERÍODO DE ") + inicio.toString(formato) + QStringLiteral(" ATÉ ") +
                fim.toString(formato) + QLatin1Char(' ');
    if (!busca.isEmpty())
        r += QStringLiteral(" | FILTRO:") + busca;
    return r + QStringLiteral(" | ORDENADO: ") + tituloColuna(coluna);
}

// An empty optional equals neither nature, so a plan without a known one falls through to the last
// line and leaves both amounts open.
CamposValor camposValor(std::optional<NaturezaPlano> natureza) {
    if (natureza == NaturezaPlano::Credito)
        return {true, false};
    if (natureza == NaturezaPlano::Debito)
        return {false, true};
    return {true, true};
}

LivroCaixa::LivroCaixa(Conexao& conexao) : m_conexao(conexao) {}

// Takes the columns from the result itself, since LC.* brings whatever CAIXA holds. Both ends of
// the period are included.
Lancamentos LivroCaixa::lancamentos(const FiltroCaixa& f) {
    const FiltroSql filtro = condicoes(f);
    // Only the fixed sort text and one of two fixed directions reach the SQL here. The %1 stands
    // on the chosen column alone, so the tie-break by code stays ascending in a descending list.
    const QString ordem = QString::fromLatin1(kOrdens[indice(f.coluna)])
                              .arg(f.decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    Consulta c(m_conexao);
    filtro.preparar(c, kCamposLista + kJuncoes +
                           QStringLiteral("WHERE LC.EMISSAO BETWEEN :DATA1 AND :DATA2 /*where*/") + ordem);
    c.bind(QStringLiteral(":DATA1"), f.inicio).bind(QStringLiteral(":DATA2"), f.fim).executar();

    Lancamentos r;
    // Read after the query has run and before the first row, so a period without rows still
    // returns its column names. Capitals make them match what valor() looks up.
    const QSqlRecord registro = c.query().record();
    for (int i = 0; i < registro.count(); ++i)
        r.colunas << registro.fieldName(i).toUpper();
    QList<int> moeda;
    // A name the result lacks gives -1, which no column position equals, so it converts nothing.
    for (const QString& m : kMoeda)
        moeda << static_cast<int>(r.colunas.indexOf(m));
    while (c.proximo()) {
        QVariantList linha;
        for (int i = 0; i < r.colunas.size(); ++i)
            linha << (moeda.contains(i) ? QVariant::fromValue(paraMoeda(c.valor(i))) : c.valor(i));
        r.linhas << linha;
    }
    return r;
}

// Runs two queries under the list's own conditions: one for what came before the period, one for
// the period. With 100 before, 50 in and 30 out, saldo() gives 120.
TotaisCaixa LivroCaixa::totais(const FiltroCaixa& f) {
    const FiltroSql filtro = condicoes(f);
    TotaisCaixa t;
    Consulta anterior(m_conexao);
    // COALESCE works row by row because NULL in either amount would make the whole difference
    // NULL: a row with 50 in and NULL out would drop out of the sum. The strict < keeps the start
    // day for the period's query, so no row counts twice.
    filtro.preparar(anterior,
                    QStringLiteral("SELECT SUM(COALESCE(LC.ENTRADA, 0) - COALESCE(LC.SAIDA, 0)) AS SALDO") +
                        kJuncoes + QStringLiteral("WHERE LC.EMISSAO < :DATA1 /*where*/"));
    anterior.bind(QStringLiteral(":DATA1"), f.inicio).executar();
    if (anterior.proximo())
        t.saldoAnterior = anterior.moeda(QStringLiteral("SALDO"));

    Consulta periodo(m_conexao);
    // No COALESCE is needed here: each amount is summed alone, and SUM skips NULLs.
    filtro.preparar(periodo, QStringLiteral("SELECT SUM(LC.ENTRADA) AS ENTRADA, SUM(LC.SAIDA) AS SAIDA") +
                                 kJuncoes +
                                 QStringLiteral("WHERE LC.EMISSAO BETWEEN :DATA1 AND :DATA2 /*where*/"));
    periodo.bind(QStringLiteral(":DATA1"), f.inicio).bind(QStringLiteral(":DATA2"), f.fim).executar();
    if (periodo.proximo()) {
        t.entradas = periodo.moeda(QStringLiteral("ENTRADA"));
        t.saidas = periodo.moeda(QStringLiteral("SAIDA"));
    }
    return t;
}

// Groups by the method's kind, not by the method, so two methods of the same TIPO share one line.
// The LEFT JOIN keeps rows without a method, grouped under a NULL kind.
QList<ResumoForma> LivroCaixa::resumoPorForma(const FiltroCaixa& f) {
    Consulta c(m_conexao, QStringLiteral("SELECT FP.TIPO, SUM(LC.ENTRADA) AS ENTRADA, SUM(LC.SAIDA) AS SAIDA "
                                         "FROM CAIXA LC LEFT JOIN FORMA_PAGAMENTO FP ON FP.CODIGO = LC.FPG "
                                         "WHERE LC.EMPRESA = :E AND LC.EMISSAO BETWEEN :DATA1 AND :DATA2 "
                                         "GROUP BY FP.TIPO ORDER BY FP.TIPO"));
    c.bind(QStringLiteral(":E"), f.empresa)
        .bind(QStringLiteral(":DATA1"), f.inicio)
        .bind(QStringLiteral(":DATA2"), f.fim)
        .executar();
    QList<ResumoForma> r;
    while (c.proximo()) {
        ResumoForma l;
        l.tipo = c.valor(QStringLiteral("TIPO"));
        l.rotulo = rotuloResumoCaixa(l.tipo.toString());
        l.entrada = c.moeda(QStringLiteral("ENTRADA"));
        l.saida = c.moeda(QStringLiteral("SAIDA"));
        r << l;
    }
    return r;
}

// Only "S" switches a setting on; a company that is not found leaves both off.
LivroCaixa::Preferencias LivroCaixa::preferencias(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE, OCULTAR_SALDO_ANTERIOR FROM EMPRESA "
                                         "WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    Preferencias p;
    if (c.proximo()) {
        p.pesquisaPorParte = c.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
        p.ocultarSaldoAnterior = c.texto(QStringLiteral("OCULTAR_SALDO_ANTERIOR")) == QLatin1String("S");
    }
    return p;
}

namespace {

// Reads by position: `sql` must select the code first and the text second. It binds nothing, so it
// suits only fixed statements like those below.
Lista itens(Conexao& conexao, const QString& sql) {
    Lista r;
    Consulta c(conexao, sql);
    c.executar();
    while (c.proximo())
        r.append({c.valor(0), c.valor(1).toString()});
    return r;
}

} // namespace

// COALESCE is there for accounts with a NULL TIPO: NULL <> 'S' is not true in SQL, and without it
// they would vanish from the list.
Lista LivroCaixa::contas() {
    return itens(m_conexao,
                 QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONTAS WHERE COALESCE(TIPO, '') <> 'S' "
                                "ORDER BY DESCRICAO"));
}

// Code 0 is the value that makes the list and balance conditions skip the account test.
Lista LivroCaixa::contasFiltro() {
    Lista r{{0, QStringLiteral("<todas as contas>")}};
    r.append(contas());
    return r;
}

Lista LivroCaixa::planos() {
    return itens(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM PLANO ORDER BY DESCRICAO"));
}

// As with the accounts, COALESCE keeps methods whose TIPO is NULL, which NOT IN would otherwise
// drop.
Lista LivroCaixa::formas() {
    return itens(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM FORMA_PAGAMENTO "
                                           "WHERE COALESCE(TIPO, '') NOT IN ('F', 'N') ORDER BY DESCRICAO"));
}

// Gives an empty text when no account has this code.
QString LivroCaixa::nomeConta(int conta) {
    Consulta c(m_conexao, QStringLiteral("SELECT DESCRICAO FROM CONTAS WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), conta).executar();
    return c.proximo() ? c.texto(QStringLiteral("DESCRICAO")) : QString();
}

// Empty when the plan does not exist; camposValor then leaves both amounts open.
std::optional<NaturezaPlano> LivroCaixa::naturezaPlano(int plano) {
    Consulta c(m_conexao, QStringLiteral("SELECT DC FROM PLANO WHERE CODIGO = :P"));
    c.bind(QStringLiteral(":P"), plano).executar();
    return c.proximo() ? naturezaPorCodigo(c.texto(QStringLiteral("DC"))) : std::nullopt;
}

// Looks the row up by code alone, without company or period. The account's kind is added to the
// list's columns because recusaAlteracao needs it to recognise a register's account.
std::optional<QVariantMap> LivroCaixa::ler(int codigo) {
    Consulta c(m_conexao, kCamposLista + QStringLiteral(", CT.TIPO AS VIRTUAL_TIPO_CONTA") + kJuncoes +
                              QStringLiteral("WHERE LC.CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    QVariantMap r;
    const QSqlRecord registro = c.query().record();
    for (int i = 0; i < registro.count(); ++i)
        r.insert(registro.fieldName(i).toUpper(), c.valor(i));
    // Replaces the raw values stored just above, so readers of the map get the same Currency
    // amounts as in the list.
    for (const QString& m : kMoeda)
        r.insert(m, QVariant::fromValue(paraMoeda(r.value(m))));
    return r;
}

// Tests the stored row from the most general block to the most specific, and the first match gives
// the message. An empty Recusa means the change may go on.
Recusa LivroCaixa::recusaAlteracao(int lancamento) {
    const auto l = ler(lancamento);
    if (!l)
        return {QStringLiteral("Não exite lançamento para ser alterado!")};
    // A NULL or absent link reads as 0, hence the > 0 tests: a row stored with sale 0 counts as
    // having no sale.
    const auto n = [&](const char* c) { return l->value(QLatin1String(c)).toLongLong(); };
    const QString naoPode = nl() + QStringLiteral("Não pode ser alterado por esta tela!") + nl();
    // Comes before the transfer test, so a mirror row written by espelharTransferencia, which is
    // blocked and linked, is refused as an automatic posting.
    if (l->value(QStringLiteral("BLOQUEADO")).toString() == QLatin1String("S"))
        return {QStringLiteral("Não é possivel alterar lançamento automático!")};
    if (n("TRANSFERENCIA") > 0)
        return {QStringLiteral("Não é possivel alterar transferência!")};
    if (n("FKCOMPRA") > 0)
        return {QStringLiteral("Lançamento gerado pela Compra nº ") + QString::number(n("FKCOMPRA")) +
                naoPode + QStringLiteral("É necessário alterar a compra!")};
    if (n("FKVENDA") > 0)
        return {QStringLiteral("Lançamento gerado pela venda nº ") + QString::number(n("FKVENDA")) + naoPode +
                QStringLiteral("É necessário alterar a venda!")};
    if (n("FKRECEBER") > 0)
        return {QStringLiteral("Lançamento gerado pelo contas receber nº ") +
                QString::number(n("FKRECEBER")) + naoPode +
                QStringLiteral("É necessário alterar o recebimento!")};
    // The row's FKPAGAR is the code of a payment in CPPAGAMENTO, whose own FKPAGAR is the number
    // shown. If the row points to payment 7 and that payment holds 42, the message says 42; if the
    // payment is gone, the number stays blank.
    if (n("FKPAGAR") > 0) {
        Consulta p(m_conexao, QStringLiteral("SELECT FKPAGAR FROM CPPAGAMENTO WHERE CODIGO = :C"));
        p.bind(QStringLiteral(":C"), n("FKPAGAR")).executar();
        const QString titulo = p.proximo() ? p.texto(QStringLiteral("FKPAGAR")) : QString();
        return {QStringLiteral("Lançamento gerado pelo contas pagar nº ") + titulo + naoPode +
                QStringLiteral("É necessário alterar o pagamento!")};
    }
    // Looks at the account the row is stored on now; gravar separately checks the account it is
    // being saved to.
    if (l->value(QStringLiteral("VIRTUAL_TIPO_CONTA")).toString() == codigo(TipoConta::SubCaixa))
        return {QStringLiteral("Conta é SubCaixa!") + nl() +
                QStringLiteral("Não é permitido inserir dados manualmente nesta conta!")};
    return {};
}

// Differs from the rules for changing: blocked rows and transfers are not refused for being so,
// since excluir removes a transfer as a whole.
Recusa LivroCaixa::recusaExclusao(int lancamento) {
    const auto l = ler(lancamento);
    if (!l)
        return {QStringLiteral("Não existe lançamento para ser excluído!")};
    const auto n = [&](const char* c) { return l->value(QLatin1String(c)).toLongLong(); };
    const QString naoPode = nl() + QStringLiteral("Não pode ser excluida por esta tela!") + nl();
    if (n("FKCOMPRA") > 0)
        return {QStringLiteral("Lançamento gerado pela COMPRA Nº") + QString::number(n("FKCOMPRA")) +
                naoPode + QStringLiteral("É necessário Cancelar a Compra!")};
    if (n("FKVENDA") > 0)
        return {QStringLiteral("Lançamento gerado pela VENDA Nº") + QString::number(n("FKVENDA")) + naoPode +
                    QStringLiteral("É necessário Cancelar a Venda!"),
                true};
    if (n("FKRECEBER") > 0)
        return {QStringLiteral("Lançamento gerado pelo CONTAS RECEBER,") + naoPode +
                    QStringLiteral("É necessário Cancelar o Recebimento!"),
                true};
    if (n("FKPAGAR") > 0)
        return {QStringLiteral("Lançamento gerado pelo CONTAS PAGAR ") + naoPode +
                    QStringLiteral("É necessário Cancelar o Pagamento!"),
                true};
    // The closing of a register's shift carries this mark and must outlive any deletion from the
    // cash book.
    if (l->value(QStringLiteral("RESUMO_CAIXA")).toString() == QLatin1String("S"))
        return {QStringLiteral("Resumo caixa não pode ser apagado!"), true};
    return {};
}

// Checks the rules itself, so a caller that skipped recusaExclusao cannot get past them. Any
// refusal is thrown here, even one whose `erro` is false.
void LivroCaixa::excluir(int lancamento) {
    if (const Recusa r = recusaExclusao(lancamento))
        throw Erro(r.mensagem);
    // The row is read again for its transfer link; a missing row was already refused above, which
    // is why the result is used without a test.
    const qint64 transferencia = ler(lancamento)->value(QStringLiteral("TRANSFERENCIA")).toLongLong();
    Transacao t(m_conexao);
    // Deletes by link rather than by code, so every row carrying that link goes. If posted row 100
    // and its mirror 101 both hold 100, deleting either one removes both.
    if (transferencia > 0)
        m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE TRANSFERENCIA = :T"),
                           {{QStringLiteral(":T"), transferencia}});
    else
        m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), lancamento}});
    t.commit();
}

// Refusals tied to a field are returned so the editor can place the focus; a row that may not be
// changed at all is thrown as an error. It opens no transaction, and the posting functions it ends
// in expect the caller's.
std::optional<RecusaLancamento> LivroCaixa::gravar(LancamentoManual& l, const QDate& hoje) {
    using Campo = RecusaLancamento::Campo;
    if (l.plano == 0)
        return RecusaLancamento{Campo::Plano, QStringLiteral("Selecione Plano de contas!")};
    if (l.conta == 0)
        return RecusaLancamento{Campo::Conta, QStringLiteral("Selecione a Conta!")};
    if (l.forma == 0)
        return RecusaLancamento{Campo::Forma, QStringLiteral("Selecione a Forma de Pagamento!")};
    // The nature is read from the database by the plan's code, so the amount rules follow the plan
    // as stored and not what the editor had enabled.
    const CamposValor campos = camposValor(naturezaPlano(l.plano));
    if (campos.entrada && l.entrada <= Currency())
        return RecusaLancamento{Campo::Entrada, QStringLiteral("Valor da Entrada deve ser maior que zero")};
    if (campos.saida && l.saida <= Currency())
        return RecusaLancamento{Campo::Saida, QStringLiteral("Valor da Saida deve ser maior que zero")};
    // A row without a date would be in no period and in no balance.
    if (!l.emissao.isValid())
        return RecusaLancamento{Campo::Emissao, QStringLiteral("Informe a data de emissão!")};
    {
        // Tests the account being saved to, for new rows and changed ones alike: without it, an
        // ordinary row could be moved onto a register's account.
        Consulta tipo(m_conexao, QStringLiteral("SELECT TIPO FROM CONTAS WHERE CODIGO = :C"));
        tipo.bind(QStringLiteral(":C"), l.conta).executar();
        if (tipo.proximo() && tipo.texto(QStringLiteral("TIPO")) == codigo(TipoConta::SubCaixa))
            return RecusaLancamento{Campo::Conta,
                                    QStringLiteral("Conta é SubCaixa!") + nl() +
                                        QStringLiteral("Não é permitido inserir dados manualmente "
                                                       "nesta conta!")};
    }
    // Runs against the row as stored now, so one that became linked or blocked while the editor
    // was open is still refused.
    if (l.codigo != 0)
        if (const Recusa r = recusaAlteracao(l.codigo))
            throw Erro(r.mensagem);

    // Must come before the movement is chosen. With a debit plan, 50 out and 80 left over in the
    // entry field, the 80 is cleared and the row becomes an expense; uncleared, it would be saved
    // as income. The caller's `l` is changed too.
    if (!campos.entrada)
        l.entrada = Currency();
    if (!campos.saida)
        l.saida = Currency();
    const QString movimento =
        codigo(l.entrada > Currency() ? Movimento::ReceitaManual : Movimento::DespesaManual);
    // The columns both a new and a changed row write. Texts are trimmed before the cut, so outer
    // blanks do not use up the 20 or 50 characters.
    ColunasLancamento colunas{{QStringLiteral("EMISSAO"), l.emissao},
                              {QStringLiteral("DOC"), l.documento.trimmed().toUpper().left(20)},
                              {QStringLiteral("HISTORICO"), l.historico.trimmed().toUpper().left(50)},
                              {QStringLiteral("FKPLANO"), l.plano},
                              {QStringLiteral("FKCONTA"), l.conta},
                              {QStringLiteral("FPG"), l.forma},
                              {QStringLiteral("ENTRADA"), l.entrada.toString(4)},
                              {QStringLiteral("SAIDA"), l.saida.toString(4)},
                              {QStringLiteral("TIPO_MOVIMENTO"), movimento}};
    if (l.codigo == 0) {
        // Set only on creation: changing a row leaves its company, registration date and SALDO as
        // they were, and l.empresa is then ignored.
        colunas.emplace_back(QStringLiteral("EMPRESA"), l.empresa);
        colunas.emplace_back(QStringLiteral("DT_CADASTRO"), hoje);
        colunas.emplace_back(QStringLiteral("SALDO"), 0);
        // The key goes back into `l`, so saving the same object again changes this row instead of
        // adding a second one.
        l.codigo = lancarLinhaCaixa(m_conexao, colunas);
    } else {
        alterarLinhaCaixa(m_conexao, l.codigo, colunas);
    }
    return std::nullopt;
}

// `postada` needs the row's column names in capitals, as ler returns them, and its CODIGO, so the
// first row has to be posted before its mirror.
int espelharTransferencia(Conexao& conexao, const QVariantMap& postada, const QDate& hoje) {
    const QVariant empresa = postada.value(QStringLiteral("EMPRESA"));
    // The amounts cross over: 200 out of account 1 towards account 3 becomes 200 into account 3.
    const Currency entrada = paraMoeda(postada.value(QStringLiteral("SAIDA")));
    const Currency saida = paraMoeda(postada.value(QStringLiteral("ENTRADA")));
    const QString origem = postada.value(QStringLiteral("CODIGO")).toString();
    int plano = 0;
    {
        Consulta e(conexao,
                   QStringLiteral("SELECT ID_PLANO_TRANSFERENCIA_D, ID_PLANO_TRANSFERENCIA_C FROM EMPRESA "
                                  "WHERE CODIGO = :E"));
        e.bind(QStringLiteral(":E"), empresa).executar();
        if (e.proximo()) {
            // The plan follows the mirror's own direction, not the posted row's: money out takes
            // the _D plan, money in the _C plan. If both amounts were above zero, the second test
            // would win; a company not found leaves 0.
            if (saida > Currency())
                plano = static_cast<int>(e.inteiro(QStringLiteral("ID_PLANO_TRANSFERENCIA_D")));
            if (entrada > Currency())
                plano = static_cast<int>(e.inteiro(QStringLiteral("ID_PLANO_TRANSFERENCIA_C")));
        }
    }
    // Dated `hoje`, whatever day the posted row carries. BLOQUEADO "S" makes recusaAlteracao
    // refuse the mirror, and TRANSFERENCIA holds the posted row's code, the link excluir deletes
    // by. Posted row 500 gives the document "TRF.500". The sale link is copied, so a transfer made
    // by a sale is refused for deletion from the mirror too.
    return lancarLinhaCaixa(
        conexao, {{QStringLiteral("EMPRESA"), empresa},
                  {QStringLiteral("EMISSAO"), hoje},
                  {QStringLiteral("DT_CADASTRO"), hoje},
                  {QStringLiteral("DOC"), QStringLiteral("TRF.") + origem},
                  {QStringLiteral("FKCONTA"), postada.value(QStringLiteral("FK_CONTA1"))},
                  {QStringLiteral("HISTORICO"), QStringLiteral("TRANSFERENCIA P/ CAIXA Nº") +
                                                    postada.value(QStringLiteral("FKCONTA")).toString()},
                  {QStringLiteral("ENTRADA"), entrada.toString(4)},
                  {QStringLiteral("SAIDA"), saida.toString(4)},
                  {QStringLiteral("SALDO"), 0},
                  {QStringLiteral("FK_PAI"), postada.value(QStringLiteral("FKCONTA"))},
                  {QStringLiteral("BLOQUEADO"), QStringLiteral("S")},
                  {QStringLiteral("FKVENDA"), postada.value(QStringLiteral("FKVENDA"))},
                  {QStringLiteral("TRANSFERENCIA"), postada.value(QStringLiteral("CODIGO"))},
                  {QStringLiteral("FKPLANO"), plano}});
}

} // namespace ortaga::financeiro
