/*
 * Builds, stores and reports the cash summary of a register shift, which is one user plus one lot.
 * ExecutaSql() computes the lines from movements, settlements and sale payments and stores them in
 * RESUMO_CAIXA with flag 'A'; FechaCaixa() adds the counted cash as the 'B' row, and Finaliza()
 * can also post the shift to the cash book. The totals are read from the stored rows, so
 * ExecutaSql() has to run before them and before Finaliza(), whose posted amount comes from the
 * 'A' rows. Other queries list sales, their items, users and the shifts of a day.
 */
#include "ResumoCaixa.h"

#include "AuxiliaresFinanceiros.h"
#include "Caixas.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Numerador.h"

namespace ortaga::pos {

namespace {

// Reads by column name, which suits the SELECT * of linhas(). FLAG and TIPO are trimmed so that
// padding blanks cannot spoil a comparison with a one-letter code.
TResumo lerResumo(const Consulta& c) {
    TResumo r;
    r.Codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    r.Lote = static_cast<int>(c.inteiro(QStringLiteral("LOTE")));
    r.Usuario = static_cast<int>(c.inteiro(QStringLiteral("USUARIO")));
    r.Fpg = static_cast<int>(c.inteiro(QStringLiteral("FPG")));
    r.Caixa = static_cast<int>(c.inteiro(QStringLiteral("CAIXA")));
    r.FkEmpresa = static_cast<int>(c.inteiro(QStringLiteral("FKEMPRESA")));
    r.Data = c.valor(QStringLiteral("DATA_HORA")).toDateTime();
    r.Flag = c.texto(QStringLiteral("FLAG")).trimmed();
    r.Historico = c.texto(QStringLiteral("HISTORICO"));
    r.Tipo = c.texto(QStringLiteral("TIPO")).trimmed();
    r.Entrada = c.moeda(QStringLiteral("ENTRADA"));
    r.Saida = c.moeda(QStringLiteral("SAIDA"));
    return r;
}

// Values are matched by name, so their order here need not follow the SQL; a statement run with
// them needs both :USUARIO and :LOTE.
Parametros turnoDe(int usuario, int lote) {
    return {{QStringLiteral(":USUARIO"), usuario}, {QStringLiteral(":LOTE"), lote}};
}

} // namespace

// A shift from 08:05 to 17:40 gives "08:05 - 17:40".
QString TurnoDia::periodo() const {
    return inicio.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ") +
           fim.toString(QStringLiteral("hh:mm"));
}

QString conferirDinheiro(Currency esperado, Currency contado, bool finalizando) {
    if (esperado.isZero() && !contado.isZero())
        return QStringLiteral("Atenção! Total em dinheiro no caixa é zero!");
    if (finalizando && !esperado.isZero() && contado.isZero())
        return QStringLiteral("Atenção! Informe o total em dinheiro no caixa!");
    return {};
}

// Keeps a reference, so the connection must outlive this object.
ResumosCaixa::ResumosCaixa(Conexao& conexao) : m_conexao(conexao) {}

// Only reads; storing is left to ExecutaSql(). The first three queries skip movements linked to a
// sale, because sales come in through their payments in the last one and counting both would
// double the money. A payment of 50.00 with 3.00 change counts as 47.00.
QList<TResumo> ResumosCaixa::consultar(int usuario, int lote) {
    // Each query gives text, type, money in and money out.
    static const char* const consultas[] = {
        // The opening float (its text may carry trailing blanks).
        "SELECT CAST('ABERTURA DE CAIXA' AS VARCHAR(100)), 'D', SUM(ENTRADA), 0 FROM CONTAS_MOVIMENTO WHERE "
        "ID_USUARIO = :USUARIO AND LOTE = :LOTE AND COALESCE(FKVENDA, 0) = 0 AND "
        "TRIM(TRAILING FROM COALESCE(HISTORICO, '')) = 'ABERTURA DE CAIXA'",
        // Supplies.
        "SELECT CAST('SUPRIMENTO DE CAIXA' AS VARCHAR(100)), 'D', SUM(ENTRADA), 0 FROM CONTAS_MOVIMENTO "
        "WHERE ID_USUARIO = :USUARIO AND LOTE = :LOTE AND COALESCE(FKVENDA, 0) = 0 AND "
        "TRIM(TRAILING FROM COALESCE(HISTORICO, '')) <> 'ABERTURA DE CAIXA'",
        // Withdrawals, one line per text typed.
        "SELECT TRIM(TRAILING FROM COALESCE(HISTORICO, '')), 'D', 0, SUM(SAIDA) FROM CONTAS_MOVIMENTO WHERE "
        "ID_USUARIO = :USUARIO AND LOTE = :LOTE AND COALESCE(FKVENDA, 0) = 0 GROUP BY 1 ORDER BY 1",
        // Receivables settled at the register, per customer and payment type. Only a batch settlement
        // writes the customer on the settlement; a single one leaves it on the title.
        "SELECT 'REC.' || COALESCE(P.RAZAO, ''), F.TIPO, SUM(R.VALOR_RECEBIDO), 0 FROM CRRECEBIMENTO R "
        "LEFT JOIN CRECEBER T ON T.CODIGO = R.FKRECEBER LEFT JOIN PESSOA P ON P.CODIGO = "
        "COALESCE(R.FKCLIENTE, T.FKCLIENTE) LEFT JOIN FORMA_PAGAMENTO F ON F.CODIGO = R.FK_FORMA_PGTO "
        "WHERE R.FKUSUARIO = :USUARIO AND R.ID_SUBCAIXA = :LOTE GROUP BY 1, 2 ORDER BY 1, 2",
        // Payments of the shift's finished sales, less the change handed back.
        "SELECT F.DESCRICAO, F.TIPO, SUM(V.VALOR - COALESCE(V.TROCO, 0)), 0 FROM VENDAS_FPG V JOIN "
        "FORMA_PAGAMENTO F ON F.CODIGO = V.ID_FORMA WHERE V.VALOR > 0 AND V.SITUACAO = 'F' AND "
        "V.VENDAS_MASTER IN (SELECT M.FKVENDA FROM CONTAS_MOVIMENTO M WHERE M.ID_USUARIO = :USUARIO AND "
        "M.LOTE = :LOTE AND M.FKVENDA > 0) GROUP BY 1, 2 ORDER BY 1, 2",
    };
    QList<TResumo> r;
    // The result keeps the order of the queries: float, supplies, withdrawals, receivables, sale
    // payments.
    for (const char* sql : consultas) {
        Consulta c(m_conexao, QString::fromUtf8(sql));
        c.bind(turnoDe(usuario, lote)).executar();
        while (c.proximo()) {
            TResumo l;
            // Columns are taken by position, since the queries do not share column names.
            l.Historico = c.valor(0).toString().left(100);
            l.Tipo = c.valor(1).toString().trimmed();
            l.Entrada = paraMoeda(c.valor(2));
            l.Saida = paraMoeda(c.valor(3));
            // Keeps a line only when money came in or went out. The float and supply queries have
            // no GROUP BY and so return a row even when nothing matched, and the withdrawal query
            // also groups movements that only brought money in; this test drops those.
            if (l.Entrada > Currency() || l.Saida > Currency())
                r << l;
        }
    }
    return r;
}

// Removes only the closing row. The computed 'A' rows stay, so a closing can be redone without
// computing the shift again.
void ResumosCaixa::LimpaFechamento(int usuario, int lote) {
    m_conexao.executar(
        QStringLiteral("DELETE FROM RESUMO_CAIXA WHERE LOTE = :LOTE AND USUARIO = :USUARIO AND FLAG = 'B'"),
        turnoDe(usuario, lote));
}

// Deletes the shift's closing row before any insert, whatever the flag of the new row. This keeps
// at most one 'B' row per shift, and it also means that an 'A' row added after a closing discards
// that closing. Lote and Usuario must be set beforehand, as they choose the row deleted. The
// method opens no transaction itself; its callers here wrap it in one.
void ResumosCaixa::InsereResumo(const TResumo& r) {
    LimpaFechamento(r.Usuario, r.Lote);
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO RESUMO_CAIXA (CODIGO, LOTE, USUARIO, CAIXA, FPG, DATA_HORA, HISTORICO, "
            "ENTRADA, SAIDA, TIPO, FLAG, FKEMPRESA) VALUES (:CODIGO, :LOTE, :USUARIO, :CAIXA, :FPG, "
            ":DATA, :HISTORICO, :ENTRADA, :SAIDA, :TIPO, :FLAG, :EMPRESA)"),
        {{QStringLiteral(":CODIGO"),
          proximaChave(m_conexao, QStringLiteral("RESUMO_CAIXA"), QStringLiteral("CODIGO"))},
         {QStringLiteral(":LOTE"), r.Lote},
         {QStringLiteral(":USUARIO"), r.Usuario},
         {QStringLiteral(":CAIXA"), r.Caixa},
         {QStringLiteral(":FPG"), r.Fpg},
         {QStringLiteral(":DATA"), r.Data},
         {QStringLiteral(":HISTORICO"), r.Historico.left(100)},
         {QStringLiteral(":ENTRADA"), r.Entrada.toString(4)},
         {QStringLiteral(":SAIDA"), r.Saida.toString(4)},
         {QStringLiteral(":TIPO"), r.Tipo},
         {QStringLiteral(":FLAG"), r.Flag},
         {QStringLiteral(":EMPRESA"), r.FkEmpresa}});
}

// Computes the shift afresh and replaces what was stored. The delete takes the 'B' row as well, so
// a closing made earlier has to be made again afterwards. Delete and inserts share one
// transaction, so that a failure halfway does not leave the shift with only part of its rows.
void ResumosCaixa::ExecutaSql(int usuario, int lote, int caixa, int empresa) {
    try {
        const QList<TResumo> calculadas = consultar(usuario, lote);
        emTransacao(m_conexao, [&] {
            m_conexao.executar(
                QStringLiteral("DELETE FROM RESUMO_CAIXA WHERE LOTE = :LOTE AND USUARIO = :USUARIO"),
                turnoDe(usuario, lote));
            // Taken once, so that all rows of this computation carry the same DATA_HORA.
            const QDateTime agora = QDateTime::currentDateTime();
            // Iterates over copies because the list is const. consultar() fills in only text, type
            // and amounts; the shift, register, company, time and flag are stamped here.
            for (TResumo l : calculadas) {
                l.Lote = lote;
                l.Usuario = usuario;
                l.Fpg = 0;
                l.Caixa = caixa;
                l.FkEmpresa = empresa;
                l.Data = agora;
                l.Flag = QStringLiteral("A");
                InsereResumo(l);
            }
        });
    } catch (const Erro& e) {
        // Logged and then thrown on, so the caller still learns that the summary was not stored.
        GravaLog(QStringLiteral("Erro -34: ") + e.mensagem());
        throw;
    }
}

// Ordering by FLAG puts the computed 'A' rows ahead of the closing 'B' row.
QList<TResumo> ResumosCaixa::linhas(int usuario, int lote) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM RESUMO_CAIXA WHERE LOTE = :LOTE AND USUARIO = "
                                         ":USUARIO ORDER BY FLAG, HISTORICO"));
    c.bind(turnoDe(usuario, lote)).executar();
    QList<TResumo> r;
    while (c.proximo())
        r << lerResumo(c);
    return r;
}

// Sums rows of both flags, so after a closing the money out includes the counted cash.
TotaisResumo ResumosCaixa::totais(int usuario, int lote) {
    Consulta c(m_conexao, QStringLiteral("SELECT SUM(ENTRADA), SUM(SAIDA) FROM RESUMO_CAIXA WHERE LOTE = "
                                         ":LOTE AND USUARIO = :USUARIO"));
    c.bind(turnoDe(usuario, lote)).executar();
    // An aggregate without GROUP BY returns exactly one row, even for a shift with nothing stored,
    // so there is no need to test for one.
    c.proximo();
    return {paraMoeda(c.valor(0)), paraMoeda(c.valor(1))};
}

Currency ResumosCaixa::Dinheiro(int usuario, int lote) {
    try {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT SUM(ENTRADA - SAIDA) FROM RESUMO_CAIXA WHERE LOTE = :LOTE "
                                  "AND USUARIO = :USUARIO AND TIPO = 'D' AND FLAG = 'A'"));
        c.bind(turnoDe(usuario, lote)).executar();
        return c.proximo() ? paraMoeda(c.valor(0)) : Currency();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -35: ") + e.mensagem());
        throw;
    }
}

TRelatorio ResumosCaixa::relatorio(int usuario, int lote) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT IIF(TIPO = 'D', 1, 0), SUM(ENTRADA), SUM(SAIDA) FROM RESUMO_CAIXA WHERE "
                       "LOTE = :LOTE AND USUARIO = :USUARIO GROUP BY 1"));
    c.bind(turnoDe(usuario, lote)).executar();
    TRelatorio r;
    // At most two rows arrive, one per group; a group without rows leaves its fields as TRelatorio
    // sets them.
    while (c.proximo()) {
        const Currency entrada = paraMoeda(c.valor(1));
        const Currency saida = paraMoeda(c.valor(2));
        if (c.valor(0).toInt() == 1) {
            r.EntradaD = entrada;
            r.SaidaD = saida;
            r.TotalD = saida - entrada;
        } else {
            r.EntradaT = entrada;
            r.SaidaT = saida;
            r.TotalT = entrada - saida;
        }
    }
    return r;
}

// An unknown user or a shift without rows and movements is not an error: the matching fields keep
// their initial values.
TurnoResumo ResumosCaixa::turno(int usuario, int lote) {
    TurnoResumo t;
    Consulta u(m_conexao, QStringLiteral("SELECT LOGIN FROM USUARIOS WHERE CODIGO = :USUARIO"));
    u.bind(QStringLiteral(":USUARIO"), usuario).executar();
    if (u.proximo())
        t.login = u.texto(QStringLiteral("LOGIN"));
    // The register the rows were stored for; before any row, the one the shift's movements went to.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 X.CAIXA, CO.DESCRICAO FROM (SELECT 0 ORDEM, CAIXA FROM "
                              "RESUMO_CAIXA WHERE LOTE = :LOTE AND USUARIO = :USUARIO UNION ALL SELECT 1, "
                              "ID_CONTA_CAIXA FROM CONTAS_MOVIMENTO WHERE LOTE = :LOTE2 AND ID_USUARIO = "
                              ":USUARIO2) X LEFT JOIN CONTAS CO ON CO.CODIGO = X.CAIXA ORDER BY X.ORDEM"));
    // The SQL names the shift twice, once per half of the union, and the second pair has its own
    // parameter names, so it is bound separately.
    c.bind(turnoDe(usuario, lote))
        .bind(QStringLiteral(":LOTE2"), lote)
        .bind(QStringLiteral(":USUARIO2"), usuario)
        .executar();
    if (c.proximo()) {
        t.caixa = static_cast<int>(c.inteiro(QStringLiteral("CAIXA")));
        t.descricaoCaixa = c.texto(QStringLiteral("DESCRICAO"));
    }
    return t;
}

// Stores the counted cash as money out of type 'D', so that it offsets the expected cash in
// relatorio(). Running it again replaces the earlier count, because InsereResumo() first deletes
// the 'B' row. It posts nothing to the cash book; that is left to Finaliza().
void ResumosCaixa::FechaCaixa(const FechamentoTurno& f) {
    emTransacao(m_conexao, [&] {
        TResumo b;
        b.Lote = f.lote;
        b.Usuario = f.usuario;
        b.Fpg = financeiro::AuxiliaresFinanceiros(m_conexao).buscafpg(QStringLiteral("D"));
        b.Caixa = f.caixa;
        b.FkEmpresa = f.empresa;
        b.Data = QDateTime::currentDateTime();
        b.Flag = QStringLiteral("B");
        b.Historico = TextoFechamento;
        b.Tipo = QStringLiteral("D");
        b.Saida = f.contado.rounded(2);
        InsereResumo(b);
    });
}

// Returns true only when this call made the cash book posting. False is no failure: it means that
// nothing was counted or that the shift was already posted. Errors come out as exceptions.
bool ResumosCaixa::Finaliza(const FechamentoTurno& f) {
    bool lancou = false;
    emTransacao(m_conexao, [&] {
        lancou = false;
        // Comes before the tests below, so the count is stored even when one of them ends the
        // block without a posting. Their returns leave only the lambda, not the method.
        FechaCaixa(f);
        if (f.contado <= Currency())
            return;
        // A closing finished again (after the close was not authorised) keeps its first posting.
        Consulta j(m_conexao, QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE RESUMO_CAIXA = 'S' AND "
                                             "TIPO_MOVIMENTO = 'VA' AND ID_SUBCAIXA = :LOTE AND ID_USUARIO "
                                             "= :USUARIO"));
        j.bind(turnoDe(f.usuario, f.lote)).executar();
        if (j.proximo() && j.valor(0).toInt() > 0)
            return;
        Consulta e(m_conexao, QStringLiteral("SELECT ID_PLANO_VENDA FROM EMPRESA WHERE CODIGO = :E"));
        e.bind(QStringLiteral(":E"), f.empresa).executar();
        // The plan stays 0 when the company is not found; the posting is made all the same.
        const int plano = e.proximo() ? static_cast<int>(e.inteiro(QStringLiteral("ID_PLANO_VENDA"))) : 0;
        const TurnoResumo t = turno(f.usuario, f.lote);
        // The description is looked up for f.caixa, the register named in the closing. From
        // turno() only the login is used, as its register comes from the stored rows or movements.
        Consulta conta(m_conexao, QStringLiteral("SELECT DESCRICAO FROM CONTAS WHERE CODIGO = :C"));
        conta.bind(QStringLiteral(":C"), f.caixa).executar();
        const QString descricao = conta.proximo() ? conta.texto(QStringLiteral("DESCRICAO")) : QString();
        const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        LivroCaixaVA l;
        l.empresa = f.empresa;
        l.usuario = f.usuario;
        l.plano = plano;
        l.doc = QStringLiteral("CX.") + QString::number(f.caixa);
        l.historico = QStringLiteral("FECHAMENTO DO CX:") + descricao + QLatin1Char('-') + t.login +
                      QLatin1Char('-') + agora;
        // Posts the expected cash of the 'A' rows, not the count: with 300.00 expected and 290.00
        // counted, 300.00 goes out. The closing row just stored does not affect it.
        l.saida = Dinheiro(f.usuario, f.lote);
        l.lote = f.lote;
        l.resumo = true;
        lancarLivroCaixa(m_conexao, l);
        lancou = true;
    });
    return lancou;
}

// Both dates are included. Only status 'X' is excluded by name, so sales of status 'C' or 'A',
// which the sales reports leave out, are listed here; a null status fails the comparison and drops
// out. Days run forwards, but within a day the latest sale comes first.
QList<VendaConsulta> ResumosCaixa::vendas(const QDate& inicio, const QDate& fim) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT VM.CODIGO, PESSOA.FANTASIA, VM.DATA_SAIDA, VM.HORA_SAIDA, VM.ACRESCIMO, "
                       "VM.DESCONTO, VM.TOTAL, VM.TELA, VM.SITUACAO FROM VENDAS_MASTER VM LEFT JOIN "
                       "PESSOA ON ID_CLIENTE = PESSOA.CODIGO WHERE DATA_SAIDA BETWEEN :INICIO AND :FIM "
                       "AND SITUACAO <> 'X' AND TOTAL > 0 ORDER BY DATA_SAIDA, HORA_SAIDA DESC"));
    c.bind(QStringLiteral(":INICIO"), inicio).bind(QStringLiteral(":FIM"), fim).executar();
    QList<VendaConsulta> r;
    while (c.proximo())
        r << VendaConsulta{c.valor(QStringLiteral("CODIGO")).toInt(),
                           c.valor(QStringLiteral("FANTASIA")).toString(),
                           QDateTime(c.valor(QStringLiteral("DATA_SAIDA")).toDate(),
                                     c.valor(QStringLiteral("HORA_SAIDA")).toTime()),
                           c.moeda(QStringLiteral("ACRESCIMO")),
                           c.moeda(QStringLiteral("DESCONTO")),
                           c.moeda(QStringLiteral("TOTAL")),
                           c.valor(QStringLiteral("TELA")).toString(),
                           c.valor(QStringLiteral("SITUACAO")).toString()};
    return r;
}

// The inner join leaves out an item whose product is not found, so the lines listed may add up to
// less than the sale's total. The quantity is passed on as text.
QList<ItemConsulta> ResumosCaixa::itensVenda(int venda) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT VD.ITEM, VD.ID_PRODUTO, PRODUTO.DESCRICAO, VD.PRECO, VD.QTD, VD.VALOR_ITEM, "
                       "VD.VDESCONTO, VD.TOTAL FROM VENDAS_DETALHE VD JOIN PRODUTO ON VD.ID_PRODUTO = "
                       "PRODUTO.CODIGO WHERE FKVENDA = :CODIGO ORDER BY ITEM"));
    c.bind(QStringLiteral(":CODIGO"), venda).executar();
    QList<ItemConsulta> r;
    while (c.proximo())
        r << ItemConsulta{c.valor(QStringLiteral("ITEM")).toInt(),
                          c.valor(QStringLiteral("ID_PRODUTO")).toInt(),
                          c.valor(QStringLiteral("DESCRICAO")).toString(),
                          c.moeda(QStringLiteral("PRECO")),
                          c.valor(QStringLiteral("QTD")).toString(),
                          c.moeda(QStringLiteral("VALOR_ITEM")),
                          c.moeda(QStringLiteral("VDESCONTO")),
                          c.moeda(QStringLiteral("TOTAL"))};
    return r;
}

// With a company code above 0 only that company's setting counts. For 0 or less, :TODAS is 1, the
// condition holds for every row and the company with the lowest code decides. No row found, or a
// value other than "S", gives false.
bool ResumosCaixa::exibeResumo(int empresa) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 EXIBE_RESUMO_CAIXA FROM EMPRESA WHERE CODIGO = :E OR "
                              ":TODAS = 1 ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), empresa).bind(QStringLiteral(":TODAS"), empresa > 0 ? 0 : 1).executar();
    return c.proximo() && c.texto(QStringLiteral("EXIBE_RESUMO_CAIXA")).trimmed() == QLatin1String("S");
}

QList<QPair<int, QString>> ResumosCaixa::usuarios() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    c.executar();
    QList<QPair<int, QString>> r;
    while (c.proximo())
        r.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("LOGIN"))});
    return r;
}

// Start and end are the first and last movement times on that date, so a shift running past
// midnight shows only the hours of the day asked for. The register is part of the grouping: a lot
// with movements in two registers gives two entries. Entries are sorted by start time.
QList<TurnoDia> ResumosCaixa::turnosDoDia(const QDate& data, int usuario) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CM.ID_USUARIO, CM.LOTE, CO.DESCRICAO, MIN(HORA) INICIO, MAX(HORA) FIM "
                              "FROM CONTAS_MOVIMENTO CM LEFT JOIN CONTAS CO ON CO.CODIGO = CM.ID_CONTA_CAIXA "
                              "WHERE DATA = :DATA AND CM.ID_USUARIO = :ID GROUP BY 1, 2, 3 ORDER BY 4"));
    c.bind(QStringLiteral(":DATA"), data).bind(QStringLiteral(":ID"), usuario).executar();
    QList<TurnoDia> r;
    while (c.proximo())
        r << TurnoDia{static_cast<int>(c.inteiro(QStringLiteral("LOTE"))),
                      c.texto(QStringLiteral("DESCRICAO")), c.valor(QStringLiteral("INICIO")).toTime(),
                      c.valor(QStringLiteral("FIM")).toTime()};
    return r;
}

} // namespace ortaga::pos
