/*
 * Sets up the registers of accounts, chart of accounts and payment methods on top of
 * CadastroRegistros, which gets the table, key and column lists from each constructor. The classes
 * add what is particular to them: defaults for a new row, checks and clean-up of a row in
 * validarRegistro, refusals to delete, and the lists of choices for the form. A check that fails
 * throws, as ErroCampo when the message belongs to a field. The free function at the end adjusts
 * card payment methods already stored.
 */
#include "CadastrosFinanceiros.h"

#include "CodigosFinanceiros.h"
#include "Empresas.h"
#include "LivroCaixa.h"

namespace ortaga::financeiro {

namespace {

const QString kColCodigo = QStringLiteral("CODIGO");
const QString Descricao = QStringLiteral("DESCRICAO");

// A whole number typed in the register ("30", " 2 "); nullopt for text that is no number.
std::optional<qlonglong> inteiroOpcional(const QVariant& valor) {
    // Blank and unreadable text both end as nullopt, so a caller that treats them differently has
    // to test for blank first, as numero does in the payment methods.
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

// Takes the braced list as an array, so the choices appear in the order written by the caller. The
// overloads of codigo and descricao for the enumeration supply each pair.
template <class E, std::size_t N> Lista listaDe(const E (&valores)[N]) {
    Lista r;
    for (E v : valores)
        r.append({codigo(v), descricao(v)});
    return r;
}

} // namespace

// The left join keeps accounts whose ID_USUARIO matches no user; their VIRTUAL_USUARIO is null.
CadastroContas::CadastroContas(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("CONTAS"),
           kColCodigo,
           {kColCodigo, Descricao, QStringLiteral("TIPO"), QStringLiteral("EMPRESA"),
            QStringLiteral("ATIVO")},
           {kColCodigo, Descricao, QStringLiteral("TIPO")},
           {kColCodigo, Descricao, QStringLiteral("TIPO"), QStringLiteral("SITUACAO"),
            QStringLiteral("VIRTUAL_USUARIO")},
           // The login's table has a CODIGO of its own: the list filters the joined row.
           QStringLiteral("SELECT * FROM (SELECT C.*, U.LOGIN AS VIRTUAL_USUARIO FROM CONTAS C "
                          "LEFT JOIN USUARIOS U ON U.CODIGO = C.ID_USUARIO) X /*where*/ /*ordem*/")}) {}

// The wording of the state is added to the rows after they are loaded: A reads ABERTO, F reads
// FECHADO, and another value gives an empty text.
QList<Registro> CadastroContas::listarRegistros(const PedidoLista& pedido) {
    QList<Registro> r = CadastroRegistros::listarRegistros(pedido);
    for (Registro& l : r) {
        const QString s = l.texto(QStringLiteral("SITUACAO"));
        l.acrescentar(QStringLiteral("VIRTUAL_SITUACAO"), s == QLatin1String("A") ? QStringLiteral("ABERTO")
                                                          : s == QLatin1String("F")
                                                              ? QStringLiteral("FECHADO")
                                                              : QString());
    }
    return r;
}

// Returns the reason for refusing a change, or an empty text when it is allowed. Account 1 is
// refused without a query, whatever its state; a code that is not found is not refused.
QString CadastroContas::recusaAlteracao(const QVariant& codigo) {
    if (codigo.toLongLong() == 1)
        return QStringLiteral("Não é permitido alterar o caixa geral!");
    Consulta c(m_conexao, QStringLiteral("SELECT SITUACAO FROM CONTAS WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (c.proximo() && c.texto(QStringLiteral("SITUACAO")).trimmed() == QLatin1String("A"))
        return QStringLiteral("Não é permitido alterar o caixa ABERTO!");
    return {};
}

// Overrides the base deletion so that no call through this register can remove an account.
void CadastroContas::excluir(const QVariant&) {
    throw Erro(QStringLiteral("As contas não são excluídas nesta tela."));
}

Lista CadastroContas::tipos() {
    return listaDe({TipoConta::Banco, TipoConta::Caixa, TipoConta::SubCaixa, TipoConta::Cofre});
}

// These two columns get their values here for a new account; validarRegistro clears them from the
// row on a later edit.
void CadastroContas::preencherNovo(Registro& linha) {
    linha.definir(QStringLiteral("EMPRESA"), m_sessao.empresa);
    linha.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
}

// The refusal comes before the field checks, so an account that may not be changed is reported as
// such even when the typed values are wrong too. The row is corrected in place, and the caller
// saves what is left in it.
void CadastroContas::validarRegistro(Registro& linha, bool inserindo) {
    if (!inserindo) {
        // Only what the form edits is written back.
        linha.limpar(QStringLiteral("EMPRESA"));
        linha.limpar(QStringLiteral("ATIVO"));
        // Checked again at the save: the register may have been opened at another terminal meanwhile.
        const QString recusa = recusaAlteracao(linha.valor(kColCodigo));
        if (!recusa.isEmpty())
            throw Erro(recusa);
    }
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite o Descrição!"));
    // Upper case comes before the cut because it can lengthen a text: ß becomes SS. Cutting first
    // could leave more than 40 characters.
    linha.definir(Descricao, textoCampo(linha, Descricao).toUpper().left(40));
    const QString tipo = textoCampo(linha, QStringLiteral("TIPO"));
    if (!tipo.isEmpty() && !tipoContaPorCodigo(tipo))
        throw ErroCampo(QStringLiteral("TIPO"), QStringLiteral("Tipo de conta inválido!"));
    // An empty type is accepted and stored as null; only a type that is filled in has to be a
    // known code.
    linha.definir(QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo));
}

CadastroPlano::CadastroPlano(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("PLANO"),
                         kColCodigo,
                         {kColCodigo, QStringLiteral("CONTA_COMPLETA"), Descricao, QStringLiteral("DC")},
                         {kColCodigo, Descricao, QStringLiteral("DC")},
                         {kColCodigo, Descricao, QStringLiteral("DC")}}) {}

// Blocks deletion for each entry of the chart, whether or not it is in use.
void CadastroPlano::excluir(const QVariant&) {
    throw Erro(QStringLiteral("O plano de contas não é excluído nesta tela."));
}

// Applies the same rules to new and edited entries, so the second parameter is not named. DC has
// to be a code that naturezaPorCodigo knows.
void CadastroPlano::validarRegistro(Registro& linha, bool) {
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(QStringLiteral("CONTA_COMPLETA"), QStringLiteral("Digite a descrição!"));
    if (!naturezaPorCodigo(textoCampo(linha, QStringLiteral("DC"))))
        throw ErroCampo(QStringLiteral("DC"), QStringLiteral("Selecione Crédito ou Débito!"));
    linha.definir(Descricao, textoCampo(linha, Descricao).toUpper().left(100));
    // CONTA_COMPLETA may be empty and keeps its letter case; it is only cut to 30 characters.
    linha.definir(QStringLiteral("CONTA_COMPLETA"),
                  textoCampo(linha, QStringLiteral("CONTA_COMPLETA")).left(30));
}

CadastroFormasPagamento::CadastroFormasPagamento(Conexao& conexao, const Sessao& sessao,
                                                 UsadaEmVendas usadaEmVendas)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("FORMA_PAGAMENTO"),
           kColCodigo,
           {kColCodigo, Descricao, QStringLiteral("TIPO"), QStringLiteral("GERACR"), QStringLiteral("GERACH"),
            QStringLiteral("ECARTAO"), QStringLiteral("ATIVO"), QStringLiteral("USAVD"),
            QStringLiteral("USACR"), QStringLiteral("USA_TEF"), QStringLiteral("USA_POS"),
            QStringLiteral("TAXA"), QStringLiteral("DIAS"), QStringLiteral("PARCELAS"),
            QStringLiteral("INTERVALO"), QStringLiteral("ENTRADA"), QStringLiteral("FKCONTADESTINO"),
            QStringLiteral("FK_PESSOA"), QStringLiteral("FK_BANDEIRA")},
           {kColCodigo, Descricao},
           {kColCodigo, Descricao}}),
      m_usadaEmVendas(std::move(usadaEmVendas)) {
    // Refusing an empty function here lets excluir call it without a test of its own.
    if (!m_usadaEmVendas)
        throw Erro(QStringLiteral("Cadastro de formas de pagamento sem a consulta de uso em vendas."));
}

// The question about sales comes before the base deletion, so a method in use is never handed to
// it. The field name is empty because the refusal concerns the whole record.
void CadastroFormasPagamento::excluir(const QVariant& chave) {
    if (m_usadaEmVendas(chave.toInt()))
        throw ErroCampo(QString(),
                        QStringLiteral("Não é possível excluir, forma de pagamento utilizada em vendas "
                                       "no sistema"));
    CadastroRegistros::excluir(chave);
}

Lista CadastroFormasPagamento::tipos() {
    return listaDe({TipoForma::Dinheiro, TipoForma::Cheque, TipoForma::CreditoLoja, TipoForma::Deposito,
                    TipoForma::CartaoCredito, TipoForma::CartaoDebito, TipoForma::Boleto, TipoForma::Notinha,
                    TipoForma::Outros, TipoForma::Pix});
}

Lista CadastroFormasPagamento::movimentos() {
    return listaDe({DestinoVenda::Caixa, DestinoVenda::ContasReceber, DestinoVenda::FichaCliente,
                    DestinoVenda::Troca, DestinoVenda::Deposito, DestinoVenda::Nenhum});
}

// Uses the cash book's own account list, so the form offers the same accounts as
// LivroCaixa::contas gives elsewhere.
Lista CadastroFormasPagamento::contasDestino() {
    return LivroCaixa(m_conexao).contas();
}

// Sorted by description for the reader; the value kept with each choice is the CODIGO.
Lista CadastroFormasPagamento::bandeiras() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM BANDEIRA ORDER BY DESCRICAO"));
    c.executar();
    Lista r;
    while (c.proximo())
        r.append({c.valor(0), c.texto(QStringLiteral("DESCRICAO"))});
    return r;
}

// Starts the flags at N and the numbers at zero, so a new row has no nulls in these columns. TAXA
// and ENTRADA are set as text, the form in which validarRegistro also stores them.
void CadastroFormasPagamento::preencherNovo(Registro& m) {
    m.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    m.definir(QStringLiteral("TIPO"), QStringLiteral("C"));
    for (const char* c : {"GERACR", "GERACH", "ECARTAO", "USAVD", "USACR", "USA_TEF", "USA_POS"})
        m.definir(QLatin1String(c), QStringLiteral("N"));
    for (const char* c : {"PARCELAS", "INTERVALO", "DIAS"})
        m.definir(QLatin1String(c), 0);
    for (const char* c : {"TAXA", "ENTRADA"})
        m.definir(QLatin1String(c), QStringLiteral("0"));
}

// Checks run in the order the user sees their messages, and the first failure ends the save. The
// row is changed along the way, so after an exception it may be partly converted.
void CadastroFormasPagamento::validarRegistro(Registro& linha, bool inserindo) {
    // Columns the form does not show keep what they hold.
    if (!inserindo)
        for (const char* c : {"GERACH", "ECARTAO", "ENTRADA"})
            linha.limpar(QLatin1String(c));
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite o Descrição!"));
    const QString geracr = textoCampo(linha, QStringLiteral("GERACR"));
    const auto conta = inteiroOpcional(linha.valor(QStringLiteral("FKCONTADESTINO")));
    // A method that posts to the cash box needs an account to receive the money. Blank,
    // unreadable, zero and negative account codes are all refused.
    if (geracr == codigo(DestinoVenda::Caixa) && (!conta || *conta <= 0))
        throw ErroCampo(QStringLiteral("TIPO"), QStringLiteral("Informe a Conta de Destino!"));
    if (textoCampo(linha, QStringLiteral("TIPO")).isEmpty())
        throw ErroCampo(QStringLiteral("TIPO"), QStringLiteral("Digite o Tipo de Pagamento!"));

    // Whole numbers: an empty interval is 0, empty instalments 1; the card term always follows the interval.
    const auto numero = [&](const char* coluna, qlonglong vazio, const char* rotulo) {
        const QVariant v = linha.valor(QLatin1String(coluna));
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return vazio;
        const auto n = inteiroOpcional(v);
        // Accepts 0 to 32767: " 30 " gives 30, while "-1", "2,5" and "40000" are refused with the
        // label of the field.
        if (!n || *n < 0 || *n > 32767)
            throw ErroCampo(QLatin1String(coluna),
                            QStringLiteral("Valor inválido em \"%1\"!").arg(QString::fromUtf8(rotulo)));
        return *n;
    };
    const qlonglong intervalo = numero("INTERVALO", 0, "Intervalo entre Parcelas");
    linha.definir(QStringLiteral("INTERVALO"), intervalo);
    // Only a blank becomes 1; a typed 0, which is also the default of a new row, stays 0.
    linha.definir(QStringLiteral("PARCELAS"), numero("PARCELAS", 1, "Nº Máximo de Parcelas"));
    linha.definir(QStringLiteral("DIAS"), intervalo);
    for (const auto& [coluna, rotulo] : {std::pair{"TAXA", "Taxa Cartão"}, std::pair{"ENTRADA", "Entrada"}}) {
        const QVariant v = linha.valor(QLatin1String(coluna));
        if (v.isNull() || v.toString().trimmed().isEmpty()) {
            linha.definir(QLatin1String(coluna), QStringLiteral("0"));
            continue;
        }
        // The sign is tested before rounding, so even a tiny negative amount is refused. What
        // passes is stored as text with two decimals: 2.5 becomes "2.50".
        const auto n = Currency::parse(v.toString().trimmed());
        if (!n || *n < Currency())
            throw ErroCampo(QLatin1String(coluna),
                            QStringLiteral("Valor inválido em \"%1\"!").arg(QString::fromUtf8(rotulo)));
        linha.definir(QLatin1String(coluna), n->rounded(2).toString(2));
    }
    // Lists choose 0 for "none".
    for (const char* c : {"FKCONTADESTINO", "FK_PESSOA", "FK_BANDEIRA"}) {
        // A chosen 3 is stored as 3. Zero, a negative number, blank and unreadable text all become
        // null, so the column never refers to a row 0.
        const auto n = inteiroOpcional(linha.valor(QLatin1String(c)));
        linha.definir(QLatin1String(c), n && *n > 0 ? QVariant(*n) : QVariant());
    }
    // Cut after the change to upper case, for the same reason as in the accounts.
    linha.definir(Descricao, textoCampo(linha, Descricao).toUpper().left(30));
}

// Does nothing unless the company has LANCAR_CARTAO_CR set to S. The update itself has no company
// condition, so it reaches matching methods of the whole table. A second run finds none of the
// rows changed before, since their GERACR is no longer R.
void ajustarFormasCartao(Conexao& conexao, int empresa) {
    if (Empresas(conexao).campo(empresa, QStringLiteral("LANCAR_CARTAO_CR")) != QLatin1String("S"))
        return;
    // The pattern is in upper case, as validarRegistro stores descriptions: a method typed as
    // "Cartão" is kept as "CARTÃO" and matches CART%.
    conexao.executar(QStringLiteral("UPDATE FORMA_PAGAMENTO SET GERACR = 'X', PARCELAS = 0 "
                                    "WHERE DESCRICAO LIKE 'CART%' AND GERACR = 'R'"));
    conexao.commit();
}

} // namespace ortaga::financeiro
