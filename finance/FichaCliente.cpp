/*
 * Keeps the customer ledger (PESSOA_CONTA), where a debit is money out and a payment is money in,
 * and mirrors each payment in the cash book. Listing reads the rows by filter, adds customer names
 * looked up separately, and works out totals and the balance before the period. Saving checks the
 * entry, then writes the ledger row through one shared routine inside a transaction; a payment
 * also writes its cash-book row before the commit. Rows that are blocked or come from a sale are
 * refused for change and deletion, and that check reads the stored row, not the caller's copy.
 */
#include "FichaCliente.h"

#include "AuxiliaresPessoas.h"
#include "CodigosFinanceiros.h"
#include "Empresas.h"
#include "FiltroSql.h"
#include "Financeiro.h"
#include "LancarFinanceiro.h"
#include "LivroCaixa.h"
#include "RelatoriosPessoas.h"

#include <QHash>

#include <algorithm>

namespace ortaga::financeiro {

namespace {

const QString SelectFicha = QStringLiteral(
    "SELECT CODIGO, FKPESSOA, DATA_EMISSAO, HISTORICO, DOCUMENTO, ENTRADA, SAIDA, FKPLANO, FK_CONTA, FK_FPG, "
    "FKVENDA, BLOQUEADO FROM PESSOA_CONTA /*where*/ ORDER BY CODIGO");

int inteiro(Consulta& c, const char* coluna) {
    return static_cast<int>(c.inteiro(QLatin1String(coluna)));
}

// Turns the current row into a ledger line. The customer's name is not among the columns, so
// cliente is left for the caller to fill.
LinhaFicha linhaDe(Consulta& c) {
    LinhaFicha l;
    l.codigo = inteiro(c, "CODIGO");
    l.pessoa = inteiro(c, "FKPESSOA");
    l.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    l.historico = c.texto(QStringLiteral("HISTORICO"));
    l.documento = c.texto(QStringLiteral("DOCUMENTO"));
    l.entrada = paraMoeda(c.valor(QStringLiteral("ENTRADA")));
    l.saida = paraMoeda(c.valor(QStringLiteral("SAIDA")));
    l.plano = inteiro(c, "FKPLANO");
    l.conta = inteiro(c, "FK_CONTA");
    l.forma = inteiro(c, "FK_FPG");
    l.venda = inteiro(c, "FKVENDA");
    // Trimmed first, so padding around the stored flag does not hide an "S".
    l.bloqueado = c.texto(QStringLiteral("BLOQUEADO")).trimmed() == QLatin1String("S");
    return l;
}

// The search box's condition on the ledger's own columns (the customer's name is matched on the names,
// the date column is the period). Text that is no number adds no condition.
void condicaoBusca(FiltroSql& f, const FiltroFicha& filtro) {
    const QString busca = filtro.busca.trimmed();
    if (busca.isEmpty())
        return;
    const auto busca_ = filtro.pesquisaPorParte ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio;
    switch (filtro.coluna) {
    case ColunaFicha::Codigo: {
        bool ok = false;
        const qlonglong n = busca.toLongLong(&ok);
        if (ok)
            f.igual(QStringLiteral("CODIGO"), n);
        break;
    }
    case ColunaFicha::Historico:
        f.texto(QStringLiteral("HISTORICO"), busca, busca_);
        break;
    // An amount is a lower bound, not an exact match: searching 50 finds rows of 50.00 and more.
    case ColunaFicha::Entrada:
    case ColunaFicha::Saida: {
        const auto n = Currency::parse(busca);
        if (n)
            f.maiorIgual(filtro.coluna == ColunaFicha::Entrada ? QStringLiteral("ENTRADA")
                                                               : QStringLiteral("SAIDA"),
                         n->rounded(2).toString(2));
        break;
    }
    // No condition here: names are tested by nomeConfere after reading, and dates by the period in
    // listar.
    case ColunaFicha::Emissao:
    case ColunaFicha::Cliente:
        break;
    }
}

// The ledger holds only the customer's code, so the name is matched in memory, ignoring case. With
// another search column or an empty search every row passes.
bool nomeConfere(const QString& nome, const FiltroFicha& filtro) {
    const QString busca = filtro.busca.trimmed();
    if (filtro.coluna != ColunaFicha::Cliente || busca.isEmpty())
        return true;
    return filtro.pesquisaPorParte ? nome.contains(busca, Qt::CaseInsensitive)
                                   : nome.startsWith(busca, Qt::CaseInsensitive);
}

// Turns an unset code (0 or less) into a database null, so that no 0 is stored as a reference.
QVariant ouNulo(int n) {
    return n > 0 ? QVariant(n) : QVariant();
}

} // namespace

FichaCliente::FichaCliente(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

bool FichaCliente::pesquisaPorParte() {
    return Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("PESQUISA_POR_PARTE")) ==
           QLatin1String("S");
}

QString FichaCliente::nomePessoa(int pessoa) {
    return pessoa > 0 ? pessoas::AuxiliaresPessoas(m_conexao).PegaNomePessoa(pessoa) : QString();
}

// Builds the list in three steps: the rows of the period with their totals, the balance carried in
// from before it, and the sort by the chosen column.
ListaFicha FichaCliente::listar(const FiltroFicha& filtro) {
    // Remembers the names already looked up, so a customer with many rows costs one lookup; the
    // balance query below uses it as well.
    QHash<int, QString> nomes;
    const auto nome = [&](int pessoa) {
        auto i = nomes.constFind(pessoa);
        if (i == nomes.constEnd())
            i = nomes.insert(pessoa, nomePessoa(pessoa));
        return *i;
    };

    ListaFicha r;
    {
        FiltroSql f;
        f.igual(QStringLiteral("FKEMPRESA"), filtro.empresa);
        // An invalid date leaves that end of the period open.
        if (filtro.inicio.isValid())
            f.maiorIgual(QStringLiteral("DATA_EMISSAO"), filtro.inicio);
        if (filtro.fim.isValid())
            f.menorIgual(QStringLiteral("DATA_EMISSAO"), filtro.fim);
        condicaoBusca(f, filtro);
        // The two pages exclude each other: one wants money out without money in, the other the
        // reverse. A row with both amounts above zero appears on neither.
        if (filtro.pagina == PaginaFicha::EmAberto)
            f.condicao(QStringLiteral("COALESCE(SAIDA, 0) > 0 AND COALESCE(ENTRADA, 0) <= 0"));
        else if (filtro.pagina == PaginaFicha::Pagos)
            f.condicao(QStringLiteral("COALESCE(SAIDA, 0) <= 0 AND COALESCE(ENTRADA, 0) > 0"));
        Consulta c(m_conexao);
        f.preparar(c, SelectFicha);
        c.executar();
        while (c.proximo()) {
            LinhaFicha l = linhaDe(c);
            l.cliente = nome(l.pessoa);
            // Tested before adding, so the totals cover exactly the rows that are listed.
            if (!nomeConfere(l.cliente, filtro))
                continue;
            r.entradas += l.entrada;
            r.saidas += l.saida;
            r.linhas << l;
        }
    }
    // Without a start date nothing lies before the period and the balance keeps its initial value.
    if (filtro.inicio.isValid()) {
        FiltroSql f;
        f.igual(QStringLiteral("FKEMPRESA"), filtro.empresa);
        f.condicao(QStringLiteral("DATA_EMISSAO < :INICIO"), {{QStringLiteral(":INICIO"), filtro.inicio}});
        // The search narrows the balance as it does the rows, but the page does not: open and paid
        // rows both count.
        condicaoBusca(f, filtro);
        Consulta c(m_conexao);
        // Grouped by customer so that the name test can still drop whole customers. A customer
        // with an earlier debit of 100 and a payment of 30 contributes 30 - 100 = -70.
        f.preparar(c,
                   QStringLiteral("SELECT FKPESSOA, SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) AS SALDO "
                                  "FROM PESSOA_CONTA /*where*/ GROUP BY FKPESSOA"));
        c.executar();
        while (c.proximo())
            if (nomeConfere(nome(inteiro(c, "FKPESSOA")), filtro))
                r.saldoAnterior += paraMoeda(c.valor(QStringLiteral("SALDO")));
    }

    const auto chave = [&](const LinhaFicha& a, const LinhaFicha& b) {
        switch (filtro.coluna) {
        case ColunaFicha::Codigo:
            return a.codigo < b.codigo;
        case ColunaFicha::Emissao:
            return a.emissao < b.emissao;
        case ColunaFicha::Cliente:
            return a.cliente.localeAwareCompare(b.cliente) < 0;
        case ColunaFicha::Historico:
            return a.historico.localeAwareCompare(b.historico) < 0;
        case ColunaFicha::Entrada:
            return a.entrada < b.entrada;
        case ColunaFicha::Saida:
            return a.saida < b.saida;
        }
        return false;
    };
    // Stable, so rows with equal keys, such as several on one date, stay in the CODIGO order of
    // the query.
    std::stable_sort(r.linhas.begin(), r.linhas.end(), chave);
    return r;
}

// Gives no value when the row does not exist, which the refusal checks below rely on.
std::optional<LinhaFicha> FichaCliente::ler(int codigo) {
    FiltroSql f;
    f.igual(QStringLiteral("CODIGO"), codigo);
    Consulta c(m_conexao);
    f.preparar(c, SelectFicha);
    c.executar();
    if (!c.proximo())
        return std::nullopt;
    LinhaFicha l = linhaDe(c);
    l.cliente = nomePessoa(l.pessoa);
    return l;
}

// Starts an entry with the company's plan for the customer ledger. A setting that is no number
// becomes 0, which gravarPagamento refuses until a plan is chosen.
LancamentoFicha FichaCliente::novo(const QDate& hoje) {
    LancamentoFicha l;
    l.emissao = hoje;
    l.plano = static_cast<int>(
        Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("ID_PLA_CONTA_FICHA_CLI")).toLongLong());
    return l;
}

// Copies the editable fields only. The sale and the block flag are not carried over, as
// gravarLinha reads them again from the table before a change.
LancamentoFicha FichaCliente::lancamento(const LinhaFicha& linha) const {
    LancamentoFicha l;
    l.codigo = linha.codigo;
    l.pessoa = linha.pessoa;
    l.emissao = linha.emissao;
    l.historico = linha.historico;
    l.documento = linha.documento;
    l.entrada = linha.entrada;
    l.saida = linha.saida;
    l.plano = linha.plano;
    l.conta = linha.conta;
    l.forma = linha.forma;
    return l;
}

Lista FichaCliente::clientes() {
    return pessoas::RelatoriosPessoas(m_conexao).clientes();
}

Lista FichaCliente::planos() {
    Lista r;
    // Keeps the credit plans, since a payment is money in. The nature of each plan is asked for
    // separately, by its code converted from text.
    for (const ItemLista& i : LivroCaixa(m_conexao).planos())
        if (LivroCaixa(m_conexao).naturezaPlano(i.codigo.toInt()) == NaturezaPlano::Credito)
            r << i;
    return r;
}

Lista FichaCliente::contas() {
    return LivroCaixa(m_conexao).contas();
}

Lista FichaCliente::formas() {
    return LivroCaixa(m_conexao).formas();
}

// An empty text means the change is allowed. A missing row also gives an empty text; gravarLinha
// notices that case when its update touches no row.
QString FichaCliente::recusaAlteracao(int codigo) {
    const auto l = ler(codigo);
    if (!l)
        return {};
    if (l->bloqueado)
        return QStringLiteral("Não é possivel alterar lançamento automático!");
    if (l->venda > 0)
        return QStringLiteral("Lançamento gerado pela VENDA Nº") + QString::number(l->venda) +
               QStringLiteral("\rNão pode ser alterado por esta tela!\rÉ necessário alterar a Venda!");
    return {};
}

// The sale is tested before the block flag, the reverse of recusaAlteracao, so a blocked row of a
// sale is reported here with the sale's number.
QString FichaCliente::recusaExclusao(int codigo) {
    const auto l = ler(codigo);
    if (l && l->venda > 0)
        return QStringLiteral("Lançamento gerado pela VENDA Nº") + QString::number(l->venda) +
               QStringLiteral("\rNão pode ser excluida por esta tela!\rÉ necessário Cancelar a Venda!");
    if (l && l->bloqueado)
        return QStringLiteral("Não é possivel excluir lançamento automático!");
    return {};
}

// Inserts when codigo is 0 and updates otherwise, then puts the key into l. It opens no
// transaction, so callers do, and a refusal or a vanished row is thrown, which leaves them before
// their commit.
void FichaCliente::gravarLinha(LancamentoFicha& l) {
    const bool novo = l.codigo == 0;
    if (!novo) {
        const QString recusa = recusaAlteracao(l.codigo);
        if (!recusa.isEmpty())
            throw Erro(recusa);
    }
    const int chave = novo ? proximoCodigo(m_conexao, QStringLiteral("PESSOA_CONTA")) : l.codigo;
    // Texts are trimmed and put in capitals before being cut, so leading blanks do not use up the
    // 50 or 10 characters. The placeholder names serve the update directly and the insert through
    // the map below.
    Parametros p{{QStringLiteral(":C"), chave},
                 {QStringLiteral(":P"), l.pessoa},
                 {QStringLiteral(":D"), l.emissao},
                 {QStringLiteral(":H"), l.historico.trimmed().toUpper().left(50)},
                 {QStringLiteral(":DOC"), l.documento.trimmed().toUpper().left(10)},
                 {QStringLiteral(":ENT"), l.entrada.rounded(2).toString(2)},
                 {QStringLiteral(":SAI"), l.saida.rounded(2).toString(2)},
                 {QStringLiteral(":PL"), ouNulo(l.plano)},
                 {QStringLiteral(":CT"), ouNulo(l.conta)},
                 {QStringLiteral(":F"), ouNulo(l.forma)}};
    if (novo) {
        // The same values, named by their columns.
        static const QHash<QString, QString> colunas{{QStringLiteral(":C"), QStringLiteral("CODIGO")},
                                                     {QStringLiteral(":P"), QStringLiteral("FKPESSOA")},
                                                     {QStringLiteral(":D"), QStringLiteral("DATA_EMISSAO")},
                                                     {QStringLiteral(":H"), QStringLiteral("HISTORICO")},
                                                     {QStringLiteral(":DOC"), QStringLiteral("DOCUMENTO")},
                                                     {QStringLiteral(":ENT"), QStringLiteral("ENTRADA")},
                                                     {QStringLiteral(":SAI"), QStringLiteral("SAIDA")},
                                                     {QStringLiteral(":PL"), QStringLiteral("FKPLANO")},
                                                     {QStringLiteral(":CT"), QStringLiteral("FK_CONTA")},
                                                     {QStringLiteral(":F"), QStringLiteral("FK_FPG")}};
        // The company is set on insert only; the update never moves a row to another company.
        ColunasLancamento linha{{QStringLiteral("FKEMPRESA"), m_sessao.empresa}};
        // A placeholder added to p needs its column in the map too, because a failed lookup yields
        // an empty column name.
        for (const auto& [nome, valor] : p)
            linha.emplace_back(colunas.value(nome), valor);
        lancarLinhaFichaCliente(m_conexao, linha);
    } else if (m_conexao.executar(
                   QStringLiteral("UPDATE PESSOA_CONTA SET FKPESSOA = :P, DATA_EMISSAO = :D, "
                                  "HISTORICO = :H, DOCUMENTO = :DOC, ENTRADA = :ENT, SAIDA = :SAI, "
                                  "FKPLANO = :PL, FK_CONTA = :CT, FK_FPG = :F WHERE CODIGO = :C"),
                   p) == 0) {
        // Gone meanwhile at another terminal: no cash-book row may be written for it.
        throw Erro(QStringLiteral("O lançamento não foi gravado: ele foi excluído por outro usuário."));
    }
    // Set for a new row as well, since gravarPagamento links the cash-book row by this code.
    l.codigo = chave;
}

// Returns the first refusal with the field it concerns, or no value once saved. Unlike a payment
// it writes no cash-book row, so plan, account and method may stay unset.
std::optional<RecusaFicha> FichaCliente::gravarDebito(LancamentoFicha& l) {
    using Campo = RecusaFicha::Campo;
    // A ledger row always belongs to the customer the user chose.
    if (l.pessoa <= 0)
        return RecusaFicha{Campo::Cliente, QStringLiteral("Selecione o Cliente!")};
    if (l.historico.trimmed().isEmpty())
        return RecusaFicha{Campo::Historico, QStringLiteral("Informe o Histórico!")};
    // One positive amount is enough, so money in is accepted here too.
    if (l.entrada <= Currency() && l.saida <= Currency())
        return RecusaFicha{Campo::Valor, QStringLiteral("Digite o Valor!")};
    if (!l.emissao.isValid())
        l.emissao = QDate::currentDate();
    Transacao t(m_conexao);
    gravarLinha(l);
    t.commit();
    return std::nullopt;
}

// Asks for more than a debit does, because plan, account and method are also needed for the
// cash-book row. The checks come before the transaction, so a refusal writes nothing.
std::optional<RecusaFicha> FichaCliente::gravarPagamento(LancamentoFicha& l, const QDate& hoje,
                                                         const QTime& agora) {
    using Campo = RecusaFicha::Campo;
    if (l.pessoa <= 0)
        return RecusaFicha{Campo::Cliente, QStringLiteral("Selecione o Cliente!")};
    if (l.plano <= 0)
        return RecusaFicha{Campo::Plano, QStringLiteral("Selecione o Plano de Contas!")};
    if (l.conta <= 0)
        return RecusaFicha{Campo::Conta, QStringLiteral("Selecione a Conta de Destino!")};
    if (l.forma <= 0)
        return RecusaFicha{Campo::Forma, QStringLiteral("Selecione a Forma de Pagamento!")};
    if (l.historico.trimmed().isEmpty())
        return RecusaFicha{Campo::Historico, QStringLiteral("Informe o Histórico!")};
    if (l.entrada <= Currency())
        return RecusaFicha{Campo::Valor, QStringLiteral("Digite o Valor!")};
    if (!l.emissao.isValid())
        l.emissao = hoje;
    // A payment is money in only.
    l.saida = Currency();

    // Covers both writes: if the cash-book row fails, the ledger row is not committed either.
    Transacao t(m_conexao);
    gravarLinha(l);
    // The payment's one cash-book row: written again on every change.
    Consulta existe(m_conexao,
                    QStringLiteral("SELECT FIRST 1 CODIGO FROM CAIXA WHERE FK_FICHA_CLI = :F ORDER BY "
                                   "CODIGO"));
    existe.bind(QStringLiteral(":F"), l.codigo).executar();
    // Concerns the cash-book row, not the ledger row: an existing payment that has no cash-book
    // row gets one inserted.
    const bool novo = !existe.proximo();
    // Ledger row 12 gives DOC "NT.12" and a text starting with "NOTA Nº12 " and the customer's
    // name. EMISSAO is the day of saving, not the entry's own date, so a later change moves it.
    ColunasLancamento colunas{
        {QStringLiteral("EMPRESA"), m_sessao.empresa},
        {QStringLiteral("EMISSAO"), hoje},
        {QStringLiteral("HORA_EMISSAO"), agora},
        {QStringLiteral("DOC"), QStringLiteral("NT.") + QString::number(l.codigo)},
        {QStringLiteral("HISTORICO"),
         (QStringLiteral("NOTA Nº") + QString::number(l.codigo) + QLatin1Char(' ') + nomePessoa(l.pessoa))
             .left(150)},
        {QStringLiteral("ENTRADA"), l.entrada.rounded(2).toString(4)},
        {QStringLiteral("SAIDA"), 0},
        {QStringLiteral("FKCONTA"), l.conta},
        {QStringLiteral("FKPLANO"), l.plano},
        {QStringLiteral("FPG"), l.forma},
        {QStringLiteral("FK_FICHA_CLI"), l.codigo},
        {QStringLiteral("TIPO_MOVIMENTO"), codigo(Movimento::Recebimento)}};
    if (novo) {
        // Written on insert only, so changing a payment leaves the registration date, the balance
        // column and the first user as they were.
        colunas.emplace_back(QStringLiteral("DT_CADASTRO"), hoje);
        colunas.emplace_back(QStringLiteral("SALDO"), 0);
        colunas.emplace_back(QStringLiteral("ID_USUARIO"), ouNulo(m_sessao.usuario));
        lancarLinhaCaixa(m_conexao, colunas);
    } else {
        alterarLinhaCaixa(m_conexao, inteiro(existe, "CODIGO"), colunas);
    }
    t.commit();
    return std::nullopt;
}

// Throws the refusal text instead of returning it, unlike the field checks of the two saving
// methods. A row that is already gone raises no refusal and still goes on to the deletion.
void FichaCliente::excluir(int codigo) {
    const QString recusa = recusaExclusao(codigo);
    if (!recusa.isEmpty())
        throw Erro(recusa);
    // The money of a deleted payment leaves the cash book with it.
    Financeiro(m_conexao).excluirLancamentoFicha(codigo);
}

} // namespace ortaga::financeiro
