/*
 * Inserts rows into the cash book, the receivable titles and the customer ledger, and opens, takes
 * over and closes register shifts. The functions that take a structure turn it into a list of
 * column and value pairs and pass it on to the function for that table, where the list becomes one
 * INSERT and the key used goes back to the caller. The shift functions keep their conditions
 * inside the UPDATE and tell by the row count whether it took effect. No transaction is opened
 * here, so a caller whose rows belong together must hold one.
 */
#include "LancarFinanceiro.h"

#include "CodigosFinanceiros.h"
#include "Financeiro.h"
#include "Numerador.h"

#include <algorithm>

namespace ortaga::financeiro {

namespace {

// Inserts the row through `inserir(codigo)` under a new key of `tabela` and returns the key.
template <class Inserir>
int comChave(Conexao& conexao, const QString& tabela, ChaveLancamento modo, Inserir inserir) {
    // In block mode the helper supplies the key and the insert runs inside its callback; otherwise
    // the key is fetched first and the insert follows. Either way `inserir` must write the row
    // under exactly the key it is given, since that key is what the caller gets back.
    if (modo == ChaveLancamento::EmBloco)
        return static_cast<int>(inserirComChaveEmBloco(conexao, tabela, QStringLiteral("CODIGO"),
                                                       [&](qint64 c) { inserir(static_cast<int>(c)); }));
    const int codigo = proximoCodigo(conexao, tabela);
    inserir(codigo);
    return codigo;
}
// Codes of 0 or below mean "not chosen" and are stored as NULL, so 7 stays 7 and 0 becomes NULL.
// Queries on these columns must allow for NULL, as apagarCaixaVenda does with COALESCE.
QVariant ouNulo(int v) {
    return v > 0 ? QVariant(v) : QVariant();
}
// Just the empty string becomes NULL; a text of blanks is stored as it is.
QVariant ouNulo(const QString& v) {
    return v.isEmpty() ? QVariant() : QVariant(v);
}

} // namespace

// A missing time or registration date is filled from this machine's clock, while `emissao` is
// stored as given. The history is cut to 150 characters, so later searches by text must use the
// cut form. FKVENDA and ID_USUARIO skip the NULL conversion. RESUMO_CAIXA is 'S' or NULL, never
// 'N', so a test for the opposite has to look for NULL.
int lancarCaixa(Conexao& conexao, const LancamentoCaixa& l, ChaveLancamento modo) {
    return lancarLinhaCaixa(
        conexao,
        {{QStringLiteral("EMPRESA"), l.empresa},
         {QStringLiteral("EMISSAO"), l.emissao},
         {QStringLiteral("HORA_EMISSAO"), l.hora.isValid() ? l.hora : QTime::currentTime()},
         {QStringLiteral("DT_CADASTRO"), l.cadastro.isValid() ? l.cadastro : QDate::currentDate()},
         {QStringLiteral("DOC"), l.doc},
         {QStringLiteral("HISTORICO"), l.historico.left(150)},
         {QStringLiteral("ENTRADA"), l.entrada.toString(4)},
         {QStringLiteral("SAIDA"), l.saida.toString(4)},
         {QStringLiteral("TIPO_MOVIMENTO"), l.tipoMovimento},
         {QStringLiteral("FKPLANO"), ouNulo(l.plano)},
         {QStringLiteral("FKCONTA"), ouNulo(l.conta)},
         {QStringLiteral("ECARTAO"), ouNulo(l.cartao)},
         {QStringLiteral("FK_CARTAO"), ouNulo(l.fkCartao)},
         {QStringLiteral("FPG"), ouNulo(l.forma)},
         {QStringLiteral("FKVENDA"), l.venda},
         {QStringLiteral("ID_USUARIO"), l.usuario},
         {QStringLiteral("TRANSFERENCIA"), 0},
         {QStringLiteral("ID_SUBCAIXA"), ouNulo(l.turno)},
         {QStringLiteral("RESUMO_CAIXA"), l.resumo ? QVariant(QStringLiteral("S")) : QVariant()}},
        modo);
}

namespace {
// The INSERT of `comando` ("INSERT INTO T (%1) VALUES (%2)") with CODIGO, taken from `tabela`, and `colunas`.
int inserir(Conexao& conexao, const QString& comando, const QString& tabela, const ColunasLancamento& colunas,
            ChaveLancamento modo) {
    // A list may bring its own CODIGO, which is then used and returned instead of a new key. Leave
    // the column out to get a new key; do not pass it as 0, because the generated CODIGO would
    // then be added beside it and the column named twice.
    int dado = 0;
    for (const auto& [nome, valor] : colunas)
        if (nome == QLatin1String("CODIGO"))
            dado = valor.toInt();
    // `codigo` 0: the columns carry their own CODIGO.
    const auto executar = [&](int codigo) {
        QStringList nomes, marcas;
        Parametros p;
        if (codigo != 0) {
            nomes << QStringLiteral("CODIGO");
            marcas << QStringLiteral(":L0");
            p.emplace_back(marcas.last(), codigo);
        }
        // Markers are numbered by position, so they stay unique with or without the key. With key
        // 42 and the columns DOC and ENTRADA the statement ends in (CODIGO, DOC, ENTRADA) VALUES
        // (:L0, :L1, :L2); without a key DOC takes :L0.
        for (const auto& [nome, valor] : colunas) {
            nomes << nome;
            marcas << QStringLiteral(":L%1").arg(marcas.size());
            p.emplace_back(marcas.last(), valor);
        }
        // The two-argument form of arg fills both places in one pass, so a percent sign in a
        // column name is not taken for a place. Names go into the SQL as text and must come from
        // the code, while values are bound.
        conexao.executar(comando.arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))), p);
    };
    if (dado != 0) {
        executar(0);
        return dado;
    }
    return comChave(conexao, tabela, modo, executar);
}
} // namespace

int lancarLinhaCaixa(Conexao& conexao, const ColunasLancamento& colunas, ChaveLancamento modo) {
    return inserir(conexao, QStringLiteral("INSERT INTO CAIXA (%1) VALUES (%2)"), QStringLiteral("CAIXA"),
                   colunas, modo);
}

// Changes just the listed columns of one row. The list must not be empty, or the SET clause would
// have nothing in it. A code that matches no row is not reported to the caller.
void alterarLinhaCaixa(Conexao& conexao, int codigo, const ColunasLancamento& colunas) {
    QStringList sets;
    Parametros p;
    for (const auto& [nome, valor] : colunas) {
        sets << QStringLiteral("%1 = :L%2").arg(nome).arg(sets.size());
        // The list has grown by one since the marker was written, hence the minus one: DOC and
        // SAIDA give "DOC = :L0, SAIDA = :L1", and each value is bound under the same number.
        p.emplace_back(QStringLiteral(":L%1").arg(sets.size() - 1), valor);
    }
    p.emplace_back(QStringLiteral(":CODIGO"), codigo);
    conexao.executar(
        QStringLiteral("UPDATE CAIXA SET %1 WHERE CODIGO = :CODIGO").arg(sets.join(QStringLiteral(", "))), p);
}

int lancarLinhaReceber(Conexao& conexao, const ColunasLancamento& colunas, ChaveLancamento modo) {
    return inserir(conexao, QStringLiteral("INSERT INTO CRECEBER (%1) VALUES (%2)"),
                   QStringLiteral("CRECEBER"), colunas, modo);
}

int lancarLinhaFichaCliente(Conexao& conexao, const ColunasLancamento& colunas, ChaveLancamento modo) {
    return inserir(conexao, QStringLiteral("INSERT INTO PESSOA_CONTA (%1) VALUES (%2)"),
                   QStringLiteral("PESSOA_CONTA"), colunas, modo);
}

// Returns how many rows were deleted. NULL and 0 are treated alike on both sides, so a row stored
// without an account is found with `conta` 0 or -1. The history must equal the stored text, which
// lancarCaixa limits to 150 characters.
int apagarCaixaVenda(Conexao& conexao, int venda, const QString& tipoMovimento, const QString& historico,
                     int conta, int forma) {
    return conexao.executar(
        QStringLiteral("DELETE FROM CAIXA WHERE FKVENDA = :V AND TIPO_MOVIMENTO = :TM AND HISTORICO = :H AND "
                       "COALESCE(FKCONTA, 0) = :C AND COALESCE(FPG, 0) = :F"),
        {{QStringLiteral(":V"), venda},
         {QStringLiteral(":TM"), tipoMovimento},
         {QStringLiteral(":H"), historico},
         {QStringLiteral(":C"), std::max(conta, 0)},
         {QStringLiteral(":F"), std::max(forma, 0)}});
}

int lancarReceber(Conexao& conexao, const TituloReceber& t, ChaveLancamento modo) {
    // The amount is rounded once and the same text serves VALOR and VL_RESTANTE, so 33.336 is
    // stored as 33.34 in both. A new title therefore starts with a balance equal to its value, the
    // same that recalcularReceber gives when no settlement is left.
    const QString valor = t.valor.rounded(2).toString(4);
    return lancarLinhaReceber(conexao,
                              {{QStringLiteral("DATA"), QDate::currentDate()},
                               {QStringLiteral("FKCLIENTE"), ouNulo(t.cliente)},
                               {QStringLiteral("DOC"), t.doc.left(15)},
                               {QStringLiteral("VALOR"), valor},
                               {QStringLiteral("DTVENCIMENTO"), t.vencimento},
                               {QStringLiteral("HISTORICO"), t.historico.left(50)},
                               {QStringLiteral("DESCONTO"), 0},
                               {QStringLiteral("JUROS"), 0},
                               {QStringLiteral("VRECEBIDO"), 0},
                               {QStringLiteral("VL_RESTANTE"), valor},
                               {QStringLiteral("FPG_VENDA"), t.forma},
                               {QStringLiteral("ID_VENDEDOR"), ouNulo(t.vendedor)},
                               {QStringLiteral("SITUACAO"), codigo(SituacaoTitulo::Aberto)},
                               {QStringLiteral("REMESSA"), QStringLiteral("N")},
                               {QStringLiteral("REMESSA_REENVIAR"), QStringLiteral("S")},
                               {QStringLiteral("TIPO"), t.tipo},
                               {QStringLiteral("CARTAO"), t.cartao},
                               {QStringLiteral("FKEMPRESA"), t.empresa},
                               {QStringLiteral("FK_VENDA"), t.venda}},
                              modo);
}

// Posts a debit: ENTRADA is 0 and the amount goes to SAIDA, which is what LinhaFicha::debito()
// looks for. Unlike lancarReceber, the amount is not rounded to 2 decimals. Issue and due date are
// both today, and FKVENDA is the link by which EstornaFinanceiro later finds the row.
int lancarFichaCliente(Conexao& conexao, const DebitoFichaCliente& d, ChaveLancamento modo) {
    return lancarLinhaFichaCliente(conexao,
                                   {{QStringLiteral("DATA_EMISSAO"), QDate::currentDate()},
                                    {QStringLiteral("DATA_VENCIMENTO"), QDate::currentDate()},
                                    {QStringLiteral("DOCUMENTO"), d.documento.left(10)},
                                    {QStringLiteral("HISTORICO"), d.historico.left(50)},
                                    {QStringLiteral("ENTRADA"), 0},
                                    {QStringLiteral("SAIDA"), d.valor.toString(4)},
                                    {QStringLiteral("FKVENDA"), d.venda},
                                    {QStringLiteral("FKPESSOA"), ouNulo(d.pessoa)},
                                    {QStringLiteral("FKEMPRESA"), d.empresa},
                                    {QStringLiteral("BLOQUEADO"), QStringLiteral("S")}},
                                   modo);
}

// The state is tested by the same UPDATE that changes it, so an account already open matches no
// row and gives false instead of having its shift overwritten. A NULL SITUACAO counts as closed.
// The opening date is the database server's, not this machine's.
bool abrirTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario, const QString& terminal) {
    return conexao.executar(
               QStringLiteral("UPDATE CONTAS SET DATA_ABERTURA = CURRENT_DATE, SITUACAO = 'A', LOTE = :LOTE, "
                              "ID_USUARIO = :U, TERMINAL_ABERTURA = :T WHERE CODIGO = :C AND TIPO = 'S' AND "
                              "ATIVO = 'S' AND COALESCE(SITUACAO, 'F') <> 'A'"),
               {{QStringLiteral(":LOTE"), lote},
                {QStringLiteral(":U"), usuario},
                {QStringLiteral(":T"), terminal.isEmpty() ? QVariant() : QVariant(terminal.left(35))},
                {QStringLiteral(":C"), conta}}) == 1;
}

// Moves an open shift to another terminal without touching its user, number or date. Both `lote`
// and `usuario` must match the open shift, so another user's shift cannot be taken over this way.
bool assumirTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario, const QString& terminal) {
    return conexao.executar(QStringLiteral("UPDATE CONTAS SET TERMINAL_ABERTURA = :T WHERE CODIGO = :C AND "
                                           "SITUACAO = 'A' AND LOTE = :LOTE AND ID_USUARIO = :U"),
                            {{QStringLiteral(":T"), terminal.left(35)},
                             {QStringLiteral(":C"), conta},
                             {QStringLiteral(":LOTE"), lote},
                             {QStringLiteral(":U"), usuario}}) == 1;
}

// The shift number guards against a stale screen: if shift 12 was closed and 13 opened meanwhile,
// a call with 12 matches nothing and returns false. Closing resets LOTE to 0 and clears the user,
// so a repeated call also returns false.
bool fecharTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario) {
    return conexao.executar(
               QStringLiteral("UPDATE CONTAS SET ID_USUARIO = NULL, DATA_ABERTURA = NULL, SITUACAO = 'F', "
                              "LOTE = 0, TERMINAL_ABERTURA = NULL WHERE CODIGO = :COD AND SITUACAO = 'A' AND "
                              "LOTE = :LOTE AND ID_USUARIO "
                              "= :U"),
               {{QStringLiteral(":COD"), conta},
                {QStringLiteral(":LOTE"), lote},
                {QStringLiteral(":U"), usuario}}) == 1;
}

} // namespace ortaga::financeiro
