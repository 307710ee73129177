/*
 * Keeps the restaurant tables of the point of sale in MESAS: registers them, opens, renames,
 * transfers and frees them, and prints their receipts. CadastroMesas handles the register, Mesas
 * the sale screen, both on the connection and session given to their constructors. An occupied
 * table is a row in state 'O' tied by FK_VENDA to a VENDAS_MASTER row in state 'X', and
 * vendaAberta leads from one to the other. Opening and transferring run as repeatable transactions
 * that finish with gravarDigesto, as the digest is taken from the stored row. For reports, query
 * methods return plain rows, the texto functions lay them out as tagged text and
 * imprimirRelatorioMesas saves and prints it.
 */
#include "Mesas.h"

#include "ConfiguracaoPDV.h"
#include "DigestoRegistro.h"
#include "Empresas.h"
#include "EstadosVenda.h"
#include "GravaLog.h"
#include "ItensVenda.h"
#include "Numerador.h"
#include "OrtaTagProcessor.h"
#include "PosInterno.h"
#include "Produtos.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

namespace ortaga::pos {

namespace {

// Shared by abrirPorNumero and ocupar, so the operator reads the same message whether the early
// check or the UPDATE itself finds the problem.
const QString MesaNaoExiste = QStringLiteral("Mesa não existe!");
const QString MesaJaOcupada = QStringLiteral("Mesa já está ocupada!");

// "#0.00": decimal comma, no thousands separator.
QString numero2(const Currency& v) {
    return v.toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}
// Takes a number in its stored text form and goes through Currency, so quantities end up with the
// same two decimals and comma as prices: "1.5" gives "1,50".
QString numero2(const QString& armazenado) {
    return numero2(paraMoeda(armazenado));
}

// Pads to at least three digits and does not cut longer numbers: 7 gives "007", 1234 stays "1234".
QString tres(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Reads columns by name, so a query that feeds it must select the whole of ColunasMesa. A NULL
// sale or company becomes 0 and a NULL opening becomes an invalid date or time, which is how a
// free table looks here. State and CM are trimmed because they are compared with one-letter
// values.
Mesa lerMesa(const Consulta& c) {
    Mesa m;
    m.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
    m.descricao = c.texto(QStringLiteral("DESCRICAO"));
    m.situacao = c.texto(QStringLiteral("SITUACAO")).trimmed();
    m.venda = c.valor(QStringLiteral("FK_VENDA")).toInt();
    m.total = c.moeda(QStringLiteral("TOTAL"));
    m.dataAberta = c.valor(QStringLiteral("DATA_ABERTA")).toDate();
    m.horaAberta = c.valor(QStringLiteral("HORA_ABERTA")).toTime();
    m.empresa = c.valor(QStringLiteral("FK_EMPRESA")).toInt();
    m.hash = c.texto(QStringLiteral("HASH"));
    m.cm = c.texto(QStringLiteral("CM")).trimmed();
    return m;
}

// CODIGO must stay first: listar sorts with ORDER BY 1, which means the first column of this list.
// A field added to lerMesa has to be added here too.
const QString ColunasMesa = QStringLiteral("CODIGO, DESCRICAO, SITUACAO, FK_VENDA, TOTAL, DATA_ABERTA, "
                                           "HORA_ABERTA, FK_EMPRESA, HASH, CM");

} // namespace

// A state that is neither free nor occupied, such as one left NULL in the row, gives an empty
// text.
QString Mesa::VIRTUAL_SITUACAO() const {
    if (situacao == MesaLivre)
        return QStringLiteral("LIVRE");
    if (situacao == MesaOcupada)
        return QStringLiteral("OCUPADA");
    return {};
}

QString Mesa::VIRTUAL_MESA() const {
    return QStringLiteral("MESA ") + tres(codigo);
}

// Joins the number exactly as given, without padding, unlike VIRTUAL_MESA: "7" gives "MESA 7" here
// and "MESA 007" there. transferir compares names with this form to tell a default name from one
// the user chose.
QString nomePadraoMesa(const QString& numero) {
    return QStringLiteral("MESA ") + numero;
}

// Covers the opening date, state, code and total, in that order. A change to one of these makes
// the stored HASH out of date until gravarDigesto runs again, while the name, the sale link and CM
// can change without touching it.
QString digestoMesa(const Mesa& mesa) {
    return digestoRegistro(
        {dataDigesto(mesa.dataAberta), mesa.situacao, QString::number(mesa.codigo), numero2(mesa.total)});
}

// Tells three answers apart: nothing typed is 0, text that is not a whole number is nullopt, and a
// number is returned with negatives raised to 0. So " 12 " gives 12, "-3" gives 0 and "abc" gives
// nullopt.
std::optional<int> quantidadeMesas(const QString& resposta) {
    const QString t = resposta.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::max(n, 0);
}

// Register -------------------------------------------------------------------------------------------------

CadastroMesas::CadastroMesas(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("MESAS"),
                         QStringLiteral("CODIGO"),
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                         {}}) {}

// The key is taken inside the same transaction as the INSERT that uses it. The new table starts
// free, with total 0, the default name and the company of the session.
int CadastroMesas::Insere() {
    Transacao t(m_conexao);
    const int codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("MESAS"), QStringLiteral("CODIGO")));
    m_conexao.executar(QStringLiteral("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) "
                                      "VALUES (:C, :D, 'L', 0, :E)"),
                       {{QStringLiteral(":C"), codigo},
                        {QStringLiteral(":D"), nomePadraoMesa(codigo)},
                        {QStringLiteral(":E"), m_sessao.empresa}});
    t.commit();
    return codigo;
}

// Each table is inserted in a transaction of its own, so if one fails the exception leaves the
// loop and the tables created before it remain. A quantity of 0 or less creates none and returns
// an empty list.
QList<int> CadastroMesas::gerar(int quantidade) {
    QList<int> r;
    for (int i = 0; i < quantidade; ++i)
        r << Insere();
    return r;
}

void CadastroMesas::validarRegistro(Registro& linha, bool) {
    // Only the name is edited here; the state, sale and opening belong to the sale screen.
    const QString nome = textoCampo(linha, QStringLiteral("DESCRICAO")).toUpper();
    if (nome.isEmpty())
        throw ErroCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Digite o nome da mesa!"),
                        Mensagens::Tipo::Atencao);
    // The record is rebuilt with the same columns but only the code and the upper-cased name
    // filled in, so values that came in for other columns are not carried along.
    Registro editada(linha.colunas());
    editada.definir(QStringLiteral("CODIGO"), linha.valor(QStringLiteral("CODIGO")));
    editada.definir(QStringLiteral("DESCRICAO"), nome);
    linha = editada;
}

// One sale that points at the table is enough to refuse, whatever its state or company. Closed and
// cancelled sales count too, since they still refer to the table by its code.
void CadastroMesas::verificarExclusao(const QVariant& chave) {
    if (existe(QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDAS_MASTER WHERE FK_MESA = :CHAVE"), chave))
        throw Erro(QStringLiteral("A mesa não pode ser excluída. Mesa está vinculada à uma venda!"));
}

// Tables of the sale screen --------------------------------------------------------------------------------

Mesas::Mesas(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

QList<Mesa> Mesas::listar() {
    Consulta c(m_conexao, QStringLiteral("SELECT %1 FROM MESAS ORDER BY 1").arg(ColunasMesa));
    c.executar();
    QList<Mesa> r;
    while (c.proximo())
        r << lerMesa(c);
    return r;
}

// Returns nullopt when the code is not registered. The company is not part of the search, so a
// caller that cares about it compares the empresa field, as validarConferencia does.
std::optional<Mesa> Mesas::mesa(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT %1 FROM MESAS WHERE CODIGO = :C").arg(ColunasMesa));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerMesa(c);
}

// Finds the open sale of a table in two steps. The sale linked in FK_VENDA is used if it is still
// in state 'X'; otherwise the newest open restaurant sale of this company that names the table is
// taken. If FK_VENDA is 10 and sale 10 is closed, but sale 12 is open on the table, the result is
// 12. Callers read 0 as no open sale.
int Mesas::vendaAberta(int codigo) {
    const int venda =
        inteiro(m_conexao,
                QStringLiteral("SELECT M.FK_VENDA FROM MESAS M JOIN VENDAS_MASTER V ON V.CODIGO = "
                               "M.FK_VENDA WHERE M.CODIGO = :C AND V.SITUACAO = 'X'"),
                {{QStringLiteral(":C"), codigo}});
    if (venda > 0)
        return venda;
    return inteiro(
        m_conexao,
        QStringLiteral("SELECT MAX(CODIGO) FROM VENDAS_MASTER WHERE FK_MESA = :C AND SITUACAO = 'X' "
                       "AND FKEMPRESA = :E AND TELA = :T"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":E"), m_sessao.empresa},
         {QStringLiteral(":T"), TelaRestaurante}});
}

QString Mesas::ufEmpresa() {
    return Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("UF")).trimmed();
}

// Digests are kept only for companies in SC; for the others HASH is left as it is. The row is read
// again here rather than passed in, so the call must come after the updates it is meant to cover,
// inside the same transaction.
void Mesas::gravarDigesto(int codigo) {
    if (ufEmpresa() != QLatin1String("SC"))
        return;
    const std::optional<Mesa> m = mesa(codigo);
    if (!m)
        return;
    m_conexao.executar(QStringLiteral("UPDATE MESAS SET HASH = :H WHERE CODIGO = :C"),
                       {{QStringLiteral(":H"), digestoMesa(*m)}, {QStringLiteral(":C"), codigo}});
}

// Marks the table occupied, then reuses its open sale or creates one, links it and refreshes the
// digest, all in one transaction. With vistaLivre the table must still be free when the UPDATE
// runs; without it an occupied table is accepted and its opening date, time and total start again.
// Returns the code of the sale.
int Mesas::ocupar(int codigo, const ContextoVenda& contexto, bool vistaLivre) {
    int venda = 0;
    emTransacao(m_conexao, [&] {
        const QDateTime agora = QDateTime::currentDateTime();
        // Whoever changes the row first holds it until commit; a second terminal that saw the table free
        // finds it occupied once that one commits (or conflicts and runs again on fresh data).
        QString sql = QStringLiteral("UPDATE MESAS SET SITUACAO = 'O', DATA_ABERTA = :D, HORA_ABERTA = :H, "
                                     "TOTAL = 0 WHERE CODIGO = :C");
        // The state is tested in the UPDATE itself, as a separate read could be stale by the time
        // of the write. COALESCE makes a NULL state count as free; a bare comparison with NULL
        // would match no row.
        if (vistaLivre)
            sql += QStringLiteral(" AND COALESCE(SITUACAO, 'L') <> 'O'");
        const int n = m_conexao.executar(sql, {{QStringLiteral(":D"), agora.date()},
                                               {QStringLiteral(":H"), agora.time()},
                                               {QStringLiteral(":C"), codigo}});
        // No row changed means either that the table does not exist or that it was occupied, so it
        // is read again to choose the message.
        if (n == 0)
            throw Erro(mesa(codigo) ? MesaJaOcupada : MesaNaoExiste);

        // Screen and table are set here whatever the caller passed, because the fallback search in
        // vendaAberta filters on both of them.
        ContextoVenda c = contexto;
        c.tela = TelaRestaurante;
        c.mesa = codigo;
        Vendas vendas(m_conexao);
        venda = vendaAberta(codigo);
        if (venda == 0) {
            venda = vendas.inserevenda(c);
        } else {
            // A reused sale keeps its code and lines but takes the current date, time, cash
            // register and batch, so it belongs to the shift that opens the table now.
            m_conexao.executar(
                QStringLiteral("UPDATE VENDAS_MASTER SET DATA_EMISSAO = :D, DATA_SAIDA = :D2, "
                               "HORA_SAIDA = :H, FK_CAIXA = :CAIXA, LOTE = :LOTE WHERE CODIGO = "
                               ":V"),
                {{QStringLiteral(":D"), agora.date()},
                 {QStringLiteral(":D2"), agora.date()},
                 {QStringLiteral(":H"), agora.time()},
                 {QStringLiteral(":CAIXA"), c.caixa},
                 {QStringLiteral(":LOTE"), c.lote},
                 {QStringLiteral(":V"), venda}});
        }
        // Linking waits until the sale code is known, and the digest comes after it so that it
        // reads the row in its final state.
        m_conexao.executar(QStringLiteral("UPDATE MESAS SET FK_VENDA = :V WHERE CODIGO = :C"),
                           {{QStringLiteral(":V"), venda}, {QStringLiteral(":C"), codigo}});
        gravarDigesto(codigo);
    });
    return venda;
}

// Text that is not a number is looked up as table 0, so it gets the ordinary answer for a table
// that is not registered. The check for an occupied table gives a quick reply; ocupar is still
// called with vistaLivre set, as another terminal may take the table between the two.
int Mesas::abrirPorNumero(const QString& resposta, const ContextoVenda& c) {
    bool ok = false;
    int codigo = resposta.trimmed().toInt(&ok);
    if (!ok)
        codigo = 0;
    const std::optional<Mesa> m = mesa(codigo);
    if (!m)
        throw Erro(MesaNaoExiste);
    if (m->ocupada())
        throw Erro(MesaJaOcupada);
    return ocupar(codigo, c, true);
}

// The name is trimmed, upper-cased and cut to its first 50 characters. No new digest is needed,
// since digestoMesa does not include the name.
void Mesas::renomear(int codigo, const QString& nome) {
    const QString n = nome.trimmed().toUpper();
    if (n.isEmpty())
        throw ErroCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Digite o nome da mesa!"),
                        Mensagens::Tipo::Atencao);
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE MESAS SET DESCRICAO = :D WHERE CODIGO = :C"),
                       {{QStringLiteral(":D"), n.left(50)}, {QStringLiteral(":C"), codigo}});
    t.commit();
}

// Frees the table after its sale is closed, giving back the default name and clearing the CM mark.
// The row changes only if it has no sale or still has this one: closing sale 10 leaves alone a
// table that already carries sale 12. In that case nothing is reported to the caller.
void Mesas::liberarAoFechar(int codigo, int venda) {
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("UPDATE MESAS SET FK_VENDA = 0, SITUACAO = 'L', DESCRICAO = :D, "
                       "DATA_ABERTA = NULL, HORA_ABERTA = NULL, TOTAL = NULL, CM = NULL, HASH = "
                       "NULL WHERE CODIGO = :C AND (COALESCE(FK_VENDA, 0) = 0 OR FK_VENDA = :V)"),
        {{QStringLiteral(":D"), nomePadraoMesa(codigo)},
         {QStringLiteral(":C"), codigo},
         {QStringLiteral(":V"), venda}});
    t.commit();
}

// Has the same guard on the sale as liberarAoFechar, but leaves the name and the CM mark as they
// were.
void Mesas::liberarAoCancelar(int codigo, int venda) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE MESAS SET FK_VENDA = 0, SITUACAO = 'L', DATA_ABERTA = NULL, "
                                      "HORA_ABERTA = NULL, TOTAL = NULL, HASH = NULL WHERE CODIGO = :C AND "
                                      "(COALESCE(FK_VENDA, 0) = 0 OR FK_VENDA = :V)"),
                       {{QStringLiteral(":C"), codigo}, {QStringLiteral(":V"), venda}});
    t.commit();
}

// Moves what is on one table to another: checks both numbers, then passes on the state, a name of
// its own and the sale lines, logs each line and cancels the emptied sale. The destination may
// already be occupied, in which case the lines join its open sale.
void Mesas::transferir(const QString& origemTexto, const QString& destinoTexto,
                       const ContextoVenda& contexto) {
    const QString origemT = origemTexto.trimmed();
    const QString destinoT = destinoTexto.trimmed();
    if (origemT.isEmpty())
        throw Erro(QStringLiteral("Informe a mesa/comanda de origem!"));
    if (destinoT.isEmpty())
        throw Erro(QStringLiteral("Informe a mesa/comanda de destino!"));
    if (origemT == destinoT)
        throw Erro(QStringLiteral("Origem é igual ao destino!"));
    bool ok = false;
    const int origem = origemT.toInt(&ok);
    // A number that does not parse is treated as a table that is not registered, without a query.
    // The second parse below sets ok anew, so one flag serves both.
    const std::optional<Mesa> mo = ok ? mesa(origem) : std::nullopt;
    if (!mo)
        throw Erro(QStringLiteral("Mesa de origem não cadastrada!"));
    const int destino = destinoT.toInt(&ok);
    const std::optional<Mesa> md = ok ? mesa(destino) : std::nullopt;
    if (!md)
        throw Erro(QStringLiteral("Mesa de destino não cadastrada!"));
    // "03" and "3" are the same table.
    if (origem == destino)
        throw Erro(QStringLiteral("Origem é igual ao destino!"));

    // The tables and sales are read inside the lambda, not before it, because emTransacao may run
    // it again after a conflict and the second run must work on what is stored by then.
    const auto mover = [&] {
        // The name and the open sale are picked up before the UPDATE below resets the name and
        // clears FK_VENDA on the origin.
        const std::optional<Mesa> atual = mesa(origem);
        const QString nomeOrigem = atual ? atual->descricao.trimmed() : QString();
        // Only a name the user gave moves along. Table 3 called "VARANDA" passes that name to the
        // destination, while "MESA 3" stays behind and the destination keeps its own name.
        const bool nomeProprio = !nomeOrigem.isEmpty() && nomeOrigem != nomePadraoMesa(origem);
        const int vendaOrigem = vendaAberta(origem);
        // The origin's sale row is taken before its lines are read, as every writer of a sale takes it: an
        // item another terminal types on it now is either among the lines moved or refused, never left
        // behind in the cancelled sale.
        exigirVendaAberta(m_conexao, vendaOrigem);

        m_conexao.executar(
            QStringLiteral("UPDATE MESAS SET SITUACAO = 'L', DATA_ABERTA = NULL, HORA_ABERTA = "
                           "NULL, FK_VENDA = NULL, TOTAL = 0, HASH = NULL, DESCRICAO = :D WHERE "
                           "CODIGO = :C"),
            {{QStringLiteral(":D"), nomePadraoMesa(origemT)}, {QStringLiteral(":C"), origem}});
        QString sql =
            QStringLiteral("UPDATE MESAS SET SITUACAO = 'O', DATA_ABERTA = CURRENT_DATE, HORA_ABERTA = "
                           "CURRENT_TIME");
        // The name parameter is added only together with its piece of SQL, so the bound parameters
        // match the placeholders in the text.
        Parametros p{{QStringLiteral(":C"), destino}};
        if (nomeProprio) {
            sql += QStringLiteral(", DESCRICAO = :D");
            p.emplace_back(QStringLiteral(":D"), nomeOrigem);
        }
        m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :C"), p);

        if (vendaOrigem > 0) {
            ContextoVenda c = contexto;
            c.tela = TelaRestaurante;
            c.mesa = destino;
            Vendas vendas(m_conexao);
            // An open sale on the destination is continued; a new one is created only when there
            // is none. The link is written in both cases, as vendaAberta may have found the sale
            // through its fallback and not through FK_VENDA.
            int vendaDestino = vendaAberta(destino);
            if (vendaDestino == 0)
                vendaDestino = vendas.inserevenda(c);
            m_conexao.executar(QStringLiteral("UPDATE MESAS SET FK_VENDA = :V WHERE CODIGO = :C"),
                               {{QStringLiteral(":V"), vendaDestino}, {QStringLiteral(":C"), destino}});
            // Holds what the UPDATE and the log need from a line, along with the fields its digest
            // is computed from.
            struct Movida {
                int linha;
                int produto;
                QVariant qtd, preco;
                ItemMesaAberta digesto;
            };
            // The lines are collected first and the query goes out of scope before the loop below
            // changes the same rows. Their order by ITEM decides the new numbers.
            QList<Movida> movidas;
            {
                Consulta l(m_conexao,
                           QStringLiteral("SELECT CODIGO, ID_PRODUTO, QTD, PRECO, DESCRICAO_PROD, UNIDADE, "
                                          "N_DECIMAL, PRECO_NDECIMAL, HASH, FK_MESA FROM VENDAS_DETALHE "
                                          "WHERE FKVENDA = :V ORDER BY ITEM, CODIGO"));
                l.bind(QStringLiteral(":V"), vendaOrigem).executar();
                while (l.proximo()) {
                    Movida m{l.valor(0).toInt(), l.valor(1).toInt(), l.valor(2), l.valor(3), {}};
                    m.digesto.produto = m.produto;
                    m.digesto.descricao = l.texto(QStringLiteral("DESCRICAO_PROD"));
                    m.digesto.qtd = m.qtd;
                    m.digesto.unidade = l.texto(QStringLiteral("UNIDADE"));
                    m.digesto.preco = m.preco;
                    m.digesto.mesa = l.valor(QStringLiteral("FK_MESA")).toInt();
                    m.digesto.nDecimal = l.valor(QStringLiteral("N_DECIMAL"));
                    m.digesto.precoNDecimal = l.valor(QStringLiteral("PRECO_NDECIMAL"));
                    m.digesto.hash = l.texto(QStringLiteral("HASH"));
                    movidas << m;
                }
            }
            // The moved lines follow the destination's numbering, after its own.
            const int ultimo =
                inteiro(m_conexao, QStringLiteral("SELECT MAX(ITEM) FROM VENDAS_DETALHE WHERE FKVENDA = :V"),
                        {{QStringLiteral(":V"), vendaDestino}});
            // Numbers go on from the last item of the destination: with 4 there and three lines
            // moved, they become 5, 6 and 7. The line keeps its CODIGO, which is what lets
            // conferencia find its move in the log.
            for (int i = 0; i < movidas.size(); ++i) {
                const Movida& m = movidas[i];
                // The table is part of the line's digest: a line whose digest matched gets the one of
                // its new table, so the fiscal register file does not find it altered; any other keeps
                // what it had (an altered line stays marked).
                ItemMesaAberta movida = m.digesto;
                QString hash = movida.hash;
                // The comparison must use the old table, so movida.mesa changes only after the
                // digests have matched. A line with no stored digest does not receive one and is
                // written back as NULL.
                if (!hash.isEmpty() && hash == movida.digesto()) {
                    movida.mesa = destino;
                    hash = movida.digesto();
                }
                m_conexao.executar(
                    QStringLiteral("UPDATE VENDAS_DETALHE SET FKVENDA = :V, ITEM = :I, FK_MESA = "
                                   ":M, HASH = :H WHERE CODIGO = :L"),
                    {{QStringLiteral(":V"), vendaDestino},
                     {QStringLiteral(":I"), ultimo + i + 1},
                     {QStringLiteral(":M"), destino},
                     {QStringLiteral(":H"), hash.isEmpty() ? QVariant() : QVariant(hash)},
                     {QStringLiteral(":L"), m.linha}});
                // One log row per moved line, with the quantity and price it had at the time.
                // transferencias reads these rows for the report and conferencia uses them to
                // print where a line came from.
                m_conexao.executar(
                    QStringLiteral(
                        "INSERT INTO MESAS_TRANSFERENCIAS (CODIGO, FK_MESA_ORIGEM, FK_MESA_DESTINO, "
                        "FK_PRODUTO, FK_EMPRESA, DATA, HORA, QTD, PRECO, OBSERVACAO, "
                        "FK_VENDA_DETALHE) VALUES (:C, :O, :D, :P, :E, CURRENT_DATE, CURRENT_TIME, "
                        ":Q, :PR, :OBS, :L)"),
                    {{QStringLiteral(":C"), proximaChave(m_conexao, QStringLiteral("MESAS_TRANSFERENCIAS"),
                                                         QStringLiteral("CODIGO"))},
                     {QStringLiteral(":O"), origem},
                     {QStringLiteral(":D"), destino},
                     {QStringLiteral(":P"), m.produto},
                     {QStringLiteral(":E"), m_sessao.empresa},
                     {QStringLiteral(":Q"), m.qtd},
                     {QStringLiteral(":PR"), m.preco},
                     {QStringLiteral(":OBS"), QStringLiteral("Transf. da Mesa ") + origemT},
                     {QStringLiteral(":L"), m.linha}});
            }
            // The lines have left by now, so the origin sale is cancelled empty. Both totals are
            // computed after the moves because each sale has lost or gained lines.
            mudarSituacaoVenda(m_conexao, vendaOrigem, SituacaoVenda::Valor::Cancelada);
            vendas.CalculaTotalVenda(vendaOrigem);
            vendas.CalculaTotalVenda(vendaDestino);
        }
        // Comes last so that the digest covers the state, date and total the destination row ends
        // up with.
        gravarDigesto(destino);
    };
    try {
        // An item typed on either table by another terminal meanwhile updates the same sale totals: the
        // whole move runs again on what is stored then.
        emTransacao(m_conexao, mover);
    } catch (const ErroBanco& e) {
        GravaLog(QStringLiteral("Erro -149: ") + e.mensagem());
        // A conflict that still comes out of emTransacao becomes a message the operator can act
        // on; other database errors go on unchanged after being logged.
        if (e.conflito())
            throw Erro(QStringLiteral("As mesas estão sendo alteradas em outro terminal.\r\nTente a "
                                      "transferência novamente."));
        throw;
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -149: ") + mensagemDe(e));
        throw;
    }
}

// Returns the message to show, or an empty text when the table can be checked; the refusals here
// are returned and not thrown. A table of another company gets the same answer as one that does
// not exist. Cancelled lines count as items, since conferencia lists them too.
QString Mesas::validarConferencia(const QString& numero) {
    const QString t = numero.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Digite o código!");
    bool ok = false;
    const int codigo = t.toInt(&ok);
    if (!ok || codigo <= 0)
        return QStringLiteral("Código inválido!");
    const std::optional<Mesa> m = mesa(codigo);
    if (!m || m->empresa != m_sessao.empresa)
        return QStringLiteral("Código não existe!");
    if (!m->ocupada())
        return QStringLiteral("Mesa não está ocupada!");
    if (conferencia(codigo).isEmpty())
        return QStringLiteral("Não há itens na mesa!");
    return {};
}

// Lists the lines of the open sale, cancelled ones included, and returns an empty list when there
// is no sale. For a line moved more than once, the newest move into this table counts: after going
// from 2 to 5 and then from 5 to 7, it shows origin 5 on table 7. With no move logged the origin
// is 0.
QList<LinhaConferencia> Mesas::conferencia(int mesa) {
    const int venda = vendaAberta(mesa);
    QList<LinhaConferencia> r;
    if (venda == 0)
        return r;
    // One row per line: the origin is the move logged for that very line, never another table's product.
    Consulta c(m_conexao,
               QStringLiteral(
                   "SELECT VD.ID_PRODUTO, VD.DESCRICAO_PROD, VD.QTD, VD.UNIDADE, VD.PRECO, VD.VALOR_ITEM, "
                   "VD.CANCELADO, (SELECT FIRST 1 T.FK_MESA_ORIGEM FROM MESAS_TRANSFERENCIAS T WHERE "
                   "T.FK_VENDA_DETALHE = VD.CODIGO AND T.FK_MESA_DESTINO = :M ORDER BY T.CODIGO DESC) "
                   "AS ORIGEM FROM VENDAS_DETALHE VD JOIN VENDAS_MASTER VM ON VM.CODIGO = "
                   "VD.FKVENDA WHERE VD.FKVENDA = :V AND VM.SITUACAO = 'X' AND VM.FKEMPRESA = :E "
                   "ORDER BY VD.ITEM, VD.CODIGO"));
    c.bind(QStringLiteral(":M"), mesa)
        .bind(QStringLiteral(":V"), venda)
        .bind(QStringLiteral(":E"), m_sessao.empresa)
        .executar();
    while (c.proximo()) {
        LinhaConferencia l;
        l.produto = c.valor(0).toInt();
        l.descricao = c.valor(1).toString();
        l.quantidade = c.valor(2).toString();
        l.unidade = c.valor(3).toString();
        l.preco = paraMoeda(c.valor(4));
        l.valor = paraMoeda(c.valor(5));
        l.cancelado = c.valor(6).toString().trimmed() == QLatin1String("S");
        l.origem = c.valor(7).toInt();
        r << l;
    }
    return r;
}

// Needs no new digest, as CM is not part of it. The mark lasts until liberarAoFechar clears it.
void Mesas::marcarConferencia(int mesa) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE MESAS SET CM = 'S' WHERE CODIGO = :C AND FK_EMPRESA = :E"),
                       {{QStringLiteral(":C"), mesa}, {QStringLiteral(":E"), m_sessao.empresa}});
    t.commit();
}

// Lists the logged moves whose destination is occupied now, so a move drops out of the report once
// that table is freed. The joins also leave out moves where either table is no longer registered.
QList<LinhaTransferencia> Mesas::transferencias() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT T.FK_MESA_ORIGEM, T.FK_MESA_DESTINO, T.FK_PRODUTO, T.QTD, T.PRECO "
                              "FROM MESAS_TRANSFERENCIAS T JOIN MESAS M1 ON M1.CODIGO = T.FK_MESA_ORIGEM "
                              "JOIN MESAS M2 ON M2.CODIGO = T.FK_MESA_DESTINO AND M2.SITUACAO = 'O' "
                              "WHERE T.FK_EMPRESA = :E ORDER BY T.CODIGO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    catalogo::Produtos produtos(m_conexao);
    // Each product is read once however many lines it has. A missing product is stored as nullopt,
    // so it is not looked up again either; that is why the test is contains and not the value
    // itself.
    QHash<int, std::optional<QString>> nomes;
    QList<LinhaTransferencia> r;
    while (c.proximo()) {
        const int produto = c.valor(2).toInt();
        if (!nomes.contains(produto)) {
            const auto p = produtos.ler(produto);
            nomes.insert(produto, p ? std::optional<QString>(p->descricao()) : std::nullopt);
        }
        const std::optional<QString> nome = nomes.value(produto);
        if (!nome) // a product deleted since is left out, as its name can't be shown
            continue;
        r << LinhaTransferencia{c.valor(0).toInt(), c.valor(1).toInt(), *nome, c.valor(3).toString(),
                                paraMoeda(c.valor(4))};
    }
    return r;
}

// A code above 0 restricts the list to that table; 0 or less lists the occupied tables of the
// company.
QList<MesaAberta> Mesas::mesasAbertas(int codigo) {
    QString sql =
        QStringLiteral("SELECT M.CODIGO, M.DESCRICAO, M.DATA_ABERTA, M.HORA_ABERTA FROM MESAS M WHERE "
                       "M.SITUACAO = 'O' AND M.FK_EMPRESA = :EMP");
    Parametros p{{QStringLiteral(":EMP"), m_sessao.empresa}};
    if (codigo > 0) {
        sql += QStringLiteral(" AND M.CODIGO = :C");
        p.emplace_back(QStringLiteral(":C"), codigo);
    }
    Consulta c(m_conexao, sql + QStringLiteral(" ORDER BY 1"));
    c.bind(p).executar();
    QList<MesaAberta> r;
    while (c.proximo())
        r << MesaAberta{c.valor(0).toInt(), c.valor(1).toString(), c.valor(2).toDate(), c.valor(3).toTime()};
    return r;
}

// Recomputes the digest from the fields in memory. Comparing it with hash shows whether the stored
// line still matches, and transferir relies on this before it signs a line for its new table.
QString ItemMesaAberta::digesto() const {
    return digestoLinhaVenda(produto, descricao, qtd, unidade, preco, mesa, nDecimal, precoNDecimal);
}

// Works in two passes: the occupied tables are read first, then the lines of each one's sale once
// that query is finished. A table with no open sale stays in the list with sale 0 and no items.
QList<ContaMesaAberta> Mesas::contasAbertas() {
    QList<ContaMesaAberta> r;
    {
        Consulta c(m_conexao, QStringLiteral("SELECT ") + ColunasMesa +
                                  QStringLiteral(" FROM MESAS WHERE SITUACAO = 'O' AND FK_EMPRESA = :E "
                                                 "ORDER BY DATA_ABERTA, HORA_ABERTA, CODIGO"));
        c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
        while (c.proximo())
            r << ContaMesaAberta{lerMesa(c), 0, {}};
    }
    for (ContaMesaAberta& conta : r) {
        conta.venda = vendaAberta(conta.mesa.codigo);
        if (conta.venda == 0)
            continue;
        // Lines are filtered by table as well as by sale, so a line of this sale that carries
        // another table's number is not listed here.
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT CODIGO, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, PRECO, FK_MESA, "
                           "N_DECIMAL, PRECO_NDECIMAL, HASH FROM VENDAS_DETALHE WHERE FKVENDA = :V AND "
                           "FK_MESA = :M ORDER BY ITEM, CODIGO"));
        c.bind(QStringLiteral(":V"), conta.venda).bind(QStringLiteral(":M"), conta.mesa.codigo).executar();
        while (c.proximo()) {
            ItemMesaAberta i;
            i.linha = c.valor(QStringLiteral("CODIGO")).toInt();
            i.produto = c.valor(QStringLiteral("ID_PRODUTO")).toInt();
            i.descricao = c.texto(QStringLiteral("DESCRICAO_PROD"));
            i.qtd = c.valor(QStringLiteral("QTD"));
            i.unidade = c.texto(QStringLiteral("UNIDADE"));
            i.preco = c.valor(QStringLiteral("PRECO"));
            i.mesa = c.valor(QStringLiteral("FK_MESA")).toInt();
            i.nDecimal = c.valor(QStringLiteral("N_DECIMAL"));
            i.precoNDecimal = c.valor(QStringLiteral("PRECO_NDECIMAL"));
            i.hash = c.texto(QStringLiteral("HASH"));
            conta.itens << i;
        }
    }
    return r;
}

// Receipts -------------------------------------------------------------------------------------------------

QString textoConferenciaMesa(int mesa, const QList<LinhaConferencia>& linhas, const QDateTime& agora) {
    QStringList t{QStringLiteral("</linha_dupla>"),
                  QStringLiteral("<ce>CONFERÊNCIA DE MESA</ce>"),
                  QStringLiteral("</linha_dupla>"),
                  QString(),
                  QStringLiteral("<ce><n>AGUARDE A EMISSÃO DO CUPOM FISCAL</n></ce>"),
                  QString(),
                  QStringLiteral("<n>MESA: ") + tres(mesa) + QStringLiteral("</n>"),
                  QStringLiteral("<n>DATA EMISSÃO: ") + agora.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" - ") + agora.toString(QStringLiteral("HH:mm")) +
                      QStringLiteral("</n>"),
                  QStringLiteral("</linha_simples>"),
                  QStringLiteral("CÓDIGO     DESCRIÇÃO                            "),
                  QStringLiteral("        QTD.           UN.  VL UNIT.   VL. TOTAL"),
                  QStringLiteral("</linha_simples>")};
    Currency total;
    for (const LinhaConferencia& l : linhas) {
        QString primeira = direita(QString::number(l.produto), 9) + QStringLiteral("  ");
        const QString descricao = l.descricao.trimmed();
        // A cancelled line has its description held to 30 places instead of 35, to make room for
        // the word that marks it.
        if (l.cancelado)
            primeira += direita(descricao, 30) + QStringLiteral("cancelado");
        else
            primeira += direita(descricao, 35);
        if (l.origem > 0)
            primeira += QStringLiteral(" Transf. da Mesa ") + tres(l.origem);
        // Tags are escaped after the fields are fitted to their widths, so the escapes do not use
        // up columns and a description containing a tag prints as text instead of acting as a
        // printer command.
        t << OrtaEscaparTags(primeira);
        // The field widths and gaps add up to 48 characters, the same as the heading above: 6 + 6
        // + 3 + 10 + 3 + 7 + 3 + 10.
        t << QStringLiteral("      ") + esquerda(numero2(l.quantidade), 6) + QStringLiteral("   ") +
                 OrtaEscaparTags(esquerda(l.unidade.trimmed(), 10)) + QStringLiteral(" X ") +
                 esquerda(numero2(l.preco), 7) + QStringLiteral("   ") + esquerda(numero2(l.valor), 10);
        // Cancelled lines are printed but not added: lines of 10,00 and 5,00 with the second
        // cancelled give a total of 10,00.
        if (!l.cancelado)
            total += l.valor;
    }
    t << QString() << QStringLiteral("</linha_simples>") << QString();
    t << QStringLiteral("<n>TOTAL: ") + numero2(total) + QStringLiteral("</n>");
    t << QStringLiteral("</corte>");
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString textoTransferenciasMesas(const QList<LinhaTransferencia>& linhas) {
    QStringList t{QStringLiteral("</linha_dupla>"),
                  QStringLiteral("<ce>TRANSFERENCIAS ENTRE MESAS</ce>"),
                  QStringLiteral("</linha_dupla>"),
                  QString(),
                  QStringLiteral("ORIG.  DEST.  PRODUTO           QUANT.   VL UNIT"),
                  QStringLiteral("</linha_simples>")};
    // The row is 48 characters wide like its heading: 5 + 2 + 5 + 2 + 17 + 1 + 6 + 3 + 7. A
    // changed width here needs the same change in the heading.
    for (const LinhaTransferencia& l : linhas)
        t << direita(tres(l.origem), 5) + QStringLiteral("  ") + direita(tres(l.destino), 5) +
                 QStringLiteral("  ") + OrtaEscaparTags(direita(l.descricao.trimmed(), 17)) +
                 QStringLiteral(" ") + esquerda(numero2(l.quantidade), 6) + QStringLiteral("   ") +
                 esquerda(numero2(l.preco), 7);
    t << QStringLiteral("</corte>");
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString textoMesasAbertas(const QList<MesaAberta>& linhas) {
    QStringList t{QStringLiteral("</linha_dupla>"),
                  QStringLiteral("<ce>MESAS ABERTAS</ce>"),
                  QStringLiteral("</linha_dupla>"),
                  QString(),
                  QStringLiteral("</linha_simples>"),
                  QStringLiteral("MESA           DATA         HORA                "),
                  QStringLiteral("</linha_simples>")};
    // The number takes 5 places and 10 spaces follow, which puts the date under its heading at
    // column 16 and the time at column 29. The time is cut to hours and minutes, so 19:30:45
    // prints as 19:30.
    for (const MesaAberta& m : linhas)
        t << esquerda(tres(m.codigo), 5) + QString(10, QLatin1Char(' ')) +
                 esquerda(m.data.toString(QStringLiteral("dd/MM/yyyy")), 10) + QStringLiteral("   ") +
                 m.hora.toString(QStringLiteral("HH:mm:ss")).left(5);
    t << QStringLiteral("</corte>");
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The port depends on the terminal alone; the company is accepted but has no effect on the result.
QString portaBarTerminal(Conexao& conexao, int empresa, const QString& terminal) {
    Q_UNUSED(empresa);
    return carregarTerminal(conexao, terminal).caminhoBar;
}

// Saves the text to Restaurante.txt in the given folder and then prints it. The file comes first,
// so it is there even if the printer does not respond.
void imprimirRelatorioMesas(TDMImpressao& impressao, const QString& portaBar, const QString& pasta,
                            const QString& texto) {
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed write
    // leaves the previous report whole. Without the commit nothing would appear under the final
    // name.
    QSaveFile f(QDir(pasta).filePath(QStringLiteral("Restaurante.txt")));
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar Restaurante.txt: ") + f.errorString());
    // The port has to be configured before Ativo is asked, and the logo and text are sent only
    // once the printer answers as active.
    impressao.ConfiguraImpressora(portaBar.trimmed());
    if (!impressao.OrtaPosPrinter1.Ativo())
        throw Erro(QStringLiteral("Erro ao imprimir!"));
    impressao.ImprimeLogo();
    impressao.ImprimeTexto(texto);
}

} // namespace ortaga::pos
