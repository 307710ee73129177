/*
 * Moves money between two accounts as a pair of CAIXA rows, one out of the origin and one into the
 * destination, joined by a shared TRANSFERENCIA value. Account lists and names come from
 * LivroCaixa, while the balance is summed here straight from CAIXA. A request stays as typed text
 * until verificar has accepted it; transferir runs that same check inside its own transaction,
 * then parses the text again and writes both rows before the commit.
 */
#include "Transferencias.h"

#include "CodigosFinanceiros.h"
#include "Financeiro.h"
#include "LancarFinanceiro.h"
#include "LivroCaixa.h"

namespace ortaga::financeiro {

Transferencias::Transferencias(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

Lista Transferencias::contas() {
    return LivroCaixa(m_conexao).contas();
}

// Filters the same list that contas gives, so its order is kept and only the chosen origin drops
// out.
Lista Transferencias::destinos(int origem) {
    Lista r;
    for (const ItemLista& i : contas())
        if (i.codigo.toInt() != origem)
            r.append(i);
    return r;
}

QString Transferencias::nomeConta(int conta) {
    return LivroCaixa(m_conexao).nomeConta(conta);
}

// Balance at the end of `data`: rows issued on that day count, later ones do not. A SUM without
// GROUP BY returns one row even when nothing matches, so an account with no movement reaches
// paraMoeda as NULL.
Currency Transferencias::saldo(int conta, const QDate& data) {
    Consulta c(m_conexao, QStringLiteral("SELECT SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM CAIXA "
                                         "WHERE FKCONTA = :C AND EMISSAO <= :D"));
    c.bind(QStringLiteral(":C"), conta).bind(QStringLiteral(":D"), data).executar();
    return c.proximo() ? paraMoeda(c.valor(0)) : Currency();
}

// Returns the first refusal found, with the field it concerns, or nullopt when the transfer may go
// ahead. The order matters: both accounts must be chosen before their names are looked up, and the
// value and date must parse before the balance is asked for.
std::optional<RecusaTransferencia> Transferencias::verificar(const PedidoTransferencia& p) {
    using Campo = RecusaTransferencia::Campo;
    if (p.origem <= 0)
        return RecusaTransferencia{Campo::Origem, QStringLiteral("Selecione Conta de origem!")};
    if (p.destino <= 0)
        return RecusaTransferencia{Campo::Destino, QStringLiteral("Selecione Conta de Destino!")};
    const QString origem = nomeConta(p.origem);
    const QString destino = nomeConta(p.destino);
    // Different codes are not enough: two accounts whose names match after trimming are also
    // refused as the same account.
    if (p.origem == p.destino || origem.trimmed() == destino.trimmed())
        return RecusaTransferencia{Campo::Destino,
                                   QStringLiteral("Transferência não pode ser feita pra mesma conta!")};
    if (p.valor.trimmed().isEmpty())
        return RecusaTransferencia{Campo::Valor, QStringLiteral("Informe o valor!")};
    const auto valor = Currency::parse(p.valor.trimmed());
    if (!valor)
        return RecusaTransferencia{Campo::Valor, QStringLiteral("Informe o valor!")};
    // Tested after rounding to cents, since that is the amount written: 0.004 becomes 0.00 and is
    // refused here, while 0.005 or more goes by the rounding of Currency.
    if (valor->rounded(2) == Currency())
        return RecusaTransferencia{Campo::Valor, QStringLiteral("Valor não pode ser zero!")};
    if (*valor < Currency())
        return RecusaTransferencia{Campo::Valor, QStringLiteral("Valor não pode ser negativo!")};
    // A date that cannot be read stops the transfer: a row in no period would be in no balance.
    const QDate data = QDate::fromString(p.data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return RecusaTransferencia{Campo::Data, QStringLiteral("Data inválida!")};
    // The balance is taken on the transfer's own date, not today's, so a back-dated transfer is
    // measured against what the origin held then. Taking the whole balance passes, as only a
    // larger value is refused.
    const Currency saldoAtual = saldo(p.origem, data);
    if (valor->rounded(2) > saldoAtual)
        return RecusaTransferencia{Campo::Valor, QStringLiteral("Saldo da Conta ") + origem +
                                                     QStringLiteral(" Insuficiente!\r\nSaldo Atual:") +
                                                     saldoAtual.toBrazilian(2)};
    return std::nullopt;
}

Transferencia Transferencias::transferir(const PedidoTransferencia& p, const QTime& agora) {
    // Opened before the check so that the balance read and both inserts belong to one transaction;
    // a refusal throws before the commit is reached.
    Transacao t(m_conexao);
    // Checked inside the transaction that writes, so the balance is the one the rows leave.
    if (const auto recusa = verificar(p))
        throw Erro(recusa->mensagem);
    // Dereferenced without a test because verificar has just parsed the same trimmed text;
    // loosening that check would break this line.
    const Currency valor = Currency::parse(p.valor.trimmed())->rounded(2);
    const QDate data = QDate::fromString(p.data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    int planoSaida = 0;
    int planoEntrada = 0;
    {
        Consulta e(m_conexao, QStringLiteral("SELECT ID_PLANO_TRANSFERENCIA_D, ID_PLANO_TRANSFERENCIA_C FROM "
                                             "EMPRESA WHERE CODIGO = :E"));
        e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
        if (e.proximo()) {
            planoSaida = static_cast<int>(e.inteiro(QStringLiteral("ID_PLANO_TRANSFERENCIA_D")));
            planoEntrada = static_cast<int>(e.inteiro(QStringLiteral("ID_PLANO_TRANSFERENCIA_C")));
        }
    }
    // A chart entry or user that is zero or less is stored as NULL; both plans stay 0 when the
    // company has no EMPRESA row.
    const auto ouNulo = [](int n) { return n > 0 ? QVariant(n) : QVariant(); };
    Transferencia r;
    // Writes one side of the transfer. The key is drawn first because DOC and, on the outgoing
    // row, TRANSFERENCIA are built from it. EMISSAO takes the requested date, which the balance
    // goes by, while DT_CADASTRO takes the current day.
    const auto inserir = [&](Movimento movimento, int conta, const QString& historico, int plano, int link) {
        const int chave = proximoCodigo(m_conexao, QStringLiteral("CAIXA"));
        const bool saida = movimento == Movimento::TransferenciaSaida;
        return lancarLinhaCaixa(m_conexao,
                                {{QStringLiteral("CODIGO"), chave},
                                 {QStringLiteral("EMPRESA"), m_sessao.empresa},
                                 {QStringLiteral("EMISSAO"), data},
                                 {QStringLiteral("DT_CADASTRO"), QDate::currentDate()},
                                 {QStringLiteral("HORA_EMISSAO"), agora},
                                 {QStringLiteral("DOC"), QStringLiteral("TRF.") + QString::number(chave)},
                                 {QStringLiteral("HISTORICO"), historico.left(150)},
                                 {QStringLiteral("ENTRADA"), (saida ? Currency() : valor).toString(4)},
                                 {QStringLiteral("SAIDA"), (saida ? valor : Currency()).toString(4)},
                                 {QStringLiteral("SALDO"), 0},
                                 {QStringLiteral("TIPO_MOVIMENTO"), codigo(movimento)},
                                 {QStringLiteral("FKPLANO"), ouNulo(plano)},
                                 {QStringLiteral("FKCONTA"), conta},
                                 {QStringLiteral("TRANSFERENCIA"), link > 0 ? link : chave},
                                 {QStringLiteral("ID_USUARIO"), ouNulo(m_sessao.usuario)},
                                 {QStringLiteral("FKVENDA"), 0}});
    };
    // The outgoing row goes first because its key links the pair. With keys 501 and 502, a
    // transfer of 150.00 writes row 501 with SAIDA 150 and row 502 with ENTRADA 150, both with
    // TRANSFERENCIA 501; the link argument 0 makes the first row point to itself.
    r.saida = inserir(Movimento::TransferenciaSaida, p.origem,
                      QStringLiteral("TRANSFERÊNCIA P/ ") + nomeConta(p.destino), planoSaida, 0);
    r.entrada = inserir(Movimento::TransferenciaEntrada, p.destino,
                        QStringLiteral("TRANSFERÊNCIA - ") + nomeConta(p.origem), planoEntrada, r.saida);
    t.commit();
    return r;
}

} // namespace ortaga::financeiro
