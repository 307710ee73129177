/*
 * Cancels NF-e, sends their correction letters and voids number ranges, pairing each request to
 * the authority with the rows it leaves in the database. A cancellation has two stages joined by
 * the ESTORNO_PENDENTE mark: Cancelar sets it before sending, and concluirEstornoNFe clears it
 * while reversing the sale, the stock and the titles in one transaction. concluirEstornosNFe picks
 * up the marks left by a run that stopped between the two. Letters are stored before they are
 * sent, whereas voided numbers are recorded here only after the authority accepted them.
 */
#include "GestaoNFe.h"

#include "CancelamentoNFCe.h"
#include "DMEstoque.h"
#include "EmissaoNFe.h"
#include "Erro.h"
#include "EstadosVenda.h"
#include "EstoqueNFe.h"
#include "FechaVenda.h"
#include "GravaLog.h"
#include "ItemNFe.h"
#include "NFeDocsInterno.h"
#include "NotasFiscais.h"
#include "Numerador.h"
#include "ReceberNFe.h"
#include "RecibosNFCe.h"
#include "RegistrosPAF.h"
#include "Vendas.h"

namespace ortaga::nfe {

namespace {

const QString kSuporteLinha = QStringLiteral("\r\nEntre em contato com o suporte técnico");

} // namespace

// The length is taken from the trimmed text: 20 characters of which 8 are outer spaces count as 12
// and are refused, while exactly 15 or exactly 100 pass. Callers read an empty result as
// acceptance and raise any other text as the error.
QString recusaJustificativa(const QString& justificativa, bool cancelamento) {
    const qsizetype n = justificativa.trimmed().size();
    if (n < 15)
        return cancelamento ? QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!")
                            : QStringLiteral("Justificativa deve ter mais de 15 caracteres!");
    if (n > 100)
        return cancelamento
                   ? QStringLiteral("Justificativa de cancelamento deve ter no máximo 100 caracteres")
                   : QStringLiteral("Justificativa deve ter no máximo 100 caracteres");
    return {};
}

// Clearing the mark and doing the work share one transaction, committed only at the end, so the
// mark is given up only together with a finished reversal. A result of 0 means it was done and no
// title stayed; an empty result means there was nothing to take.
std::optional<int> concluirEstornoNFe(Conexao& conexao, const Sessao& sessao, int codigo) {
    Transacao tr(conexao);
    // Taken in the statement itself: of two terminals finishing at once, one reverses.
    if (conexao.executar(QStringLiteral("UPDATE NFE_MASTER SET ESTORNO_PENDENTE = NULL WHERE CODIGO = :C AND "
                                        "FKEMPRESA = :E AND SITUACAO = :S AND ESTORNO_PENDENTE = 'S'"),
                         {{QStringLiteral(":C"), codigo},
                          {QStringLiteral(":E"), sessao.empresa},
                          {QStringLiteral(":S"), situacao::Cancelada}}) != 1)
        return std::nullopt;
    const std::optional<NotaFiscal> lida = NotasFiscais(conexao, sessao).ler(codigo);
    if (!lida)
        return std::nullopt;
    const NotaFiscal& n = *lida;
    // An NF-e without a sale has fkVenda 0 and skips this. A linked sale may have been cancelled
    // on its own before, so its state is read first and CancelaVenda runs only for one that still
    // stands.
    if (n.fkVenda > 0) {
        pos_fiscal::RecibosNFCe recibos(conexao);
        const auto v = pos::FechaVenda(conexao, sessao).lerVenda(n.fkVenda);
        if (v && pos::SituacaoVenda::daLetra(v->situacao) != pos::SituacaoVenda::Valor::Cancelada)
            pos::Vendas(conexao, &recibos).CancelaVenda(n.fkVenda, sessao);
    }
    // The goods come back the other way.
    const QString volta = n.movimento == QLatin1String("E")   ? QStringLiteral("S")
                          : n.movimento == QLatin1String("S") ? QStringLiteral("E")
                                                              : QString();
    // An exit ("S") comes back as an entry ("E") and an entry goes out as an exit. Any other
    // movement leaves volta empty, and then neither the fiscal nor the real stock is touched.
    if (!volta.isEmpty()) {
        EstoqueNFe estoque(conexao, sessao);
        estoque.AtualizaEstoqueFiscal(codigo, volta, lerEmpresaDocs(conexao, n.fkEmpresa).exibeEstoqueFiscal);
        estoque.AtualizaEstoqueReal(codigo, volta, n.fkVenda);
    }
    const int ficaram = financeiro::ReceberNFe(conexao).excluirAbertas(codigo);
    financeiro::ReceberNFe(conexao).excluirCaixaSemValor(codigo);
    // The accumulators are addressed by the issue date, not by the day of the cancellation: an
    // NF-e issued on the 30th and cancelled on the 31st corrects the 30th, where its payments were
    // counted.
    if (lerEmpresaDocs(conexao, n.fkEmpresa).uf == QLatin1String("SC"))
        pos_fiscal::AcumularPagamentos(conexao, n.fkEmpresa, n.dataEmissao,
                                       pagamentosAcumulados(conexao, sessao, n), 2, true);
    tr.commit();
    return ficaram;
}

int concluirEstornosNFe(Conexao& conexao, const Sessao& sessao) {
    // concluirPendentes receives one function that lists the pending codes and one that finishes a
    // single code. An NF-e whose mark another terminal took in the meantime gives no value and is
    // therefore reported as not finished here.
    return pos_fiscal::concluirPendentes(
        [&] {
            Consulta c(conexao,
                       QStringLiteral("SELECT CODIGO FROM NFE_MASTER WHERE FKEMPRESA = :E AND SITUACAO = "
                                      ":S AND ESTORNO_PENDENTE = 'S' ORDER BY CODIGO"));
            c.bind(QStringLiteral(":E"), sessao.empresa)
                .bind(QStringLiteral(":S"), situacao::Cancelada)
                .executar();
            // The codes are collected first, so the query is gone before the reversals open their
            // own transactions on the same connection and change the rows it selects.
            QList<int> r;
            while (c.proximo())
                r << c.valor(0).toInt();
            return r;
        },
        QStringLiteral("NFe"),
        [&](int codigo) { return concluirEstornoNFe(conexao, sessao, codigo).has_value(); });
}

// The connection and dm are held by reference and must outlive this object. The session is copied,
// so a later change to the caller's session is not seen here.
GestaoNFe::GestaoNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm)
    : m_conexao(conexao), m_sessao(sessao), m_dm(dm) {}

// The order is the point of this method: everything that can refuse comes first, then the pending
// mark, then the request, then the reversal. Moving a check below the request could leave an NF-e
// cancelled at the authority and refused here.
int GestaoNFe::Cancelar(int codigo, const QString& justificativa) {
    NotasFiscais servico(m_conexao, m_sessao);
    const std::optional<NotaFiscal> lida = servico.ler(codigo);
    // An NF-e of another company gets the same message as one that does not exist.
    if (!lida || lida->fkEmpresa != m_sessao.empresa)
        throw Erro(QStringLiteral("Nenhum registro encontrado!"));
    const NotaFiscal& n = *lida;
    // Placed before the XML and justification checks, so a reversal that was cut short can be
    // finished without either. concluirEstornoNFe gives no value when no mark is pending, and only
    // then is the NF-e reported as already cancelled.
    if (n.situacao == situacao::Cancelada) {
        if (const std::optional<int> ficaram = concluirEstornoNFe(m_conexao, m_sessao, codigo))
            return *ficaram;
        throw Erro(QStringLiteral("NF-e ja´foi cancelada!"));
    }
    Consulta x(m_conexao, QStringLiteral("SELECT XML, PROTOCOLO FROM NFE_MASTER WHERE CODIGO = :C"));
    x.bind(QStringLiteral(":C"), codigo).executar();
    const bool achou = x.proximo();
    const QString xml = achou ? x.texto(QStringLiteral("XML")) : QString();
    // Read before the request, because the authorisation's protocol is written back to the row
    // once the cancellation is registered.
    const QString autorizacao = achou ? x.texto(QStringLiteral("PROTOCOLO")).trimmed() : QString();
    if (xml.trimmed().isEmpty()) {
        GravaLog(QStringLiteral("Erro XML não encontrado"));
        throw Erro(QStringLiteral("Erro XML não encontrado") + kSuporteLinha);
    }
    if (const QString r = recusaJustificativa(justificativa, true); !r.isEmpty())
        throw Erro(r);
    // Vendas receives a pointer to recibos, so recibos is declared first and is destroyed last.
    pos_fiscal::RecibosNFCe recibos(m_conexao);
    pos::Vendas vendas(m_conexao, &recibos);
    // The sale is cancelled with the NF-e: money already received on its titles would stop that after the
    // authority cancelled, so it is refused before anything is sent.
    if (n.fkVenda > 0 && vendas.temRecebimento(n.fkVenda))
        throw Erro(pos::Vendas::mensagem(pos::RecusaCancelamento::ParcelaRecebida));

    // The reversal is owed from the moment the authority may register the cancellation: a stop between the
    // two leaves it pending, never lost.
    m_conexao.executar(QStringLiteral("UPDATE NFE_MASTER SET ESTORNO_PENDENTE = 'S' WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    try {
        // Stores "3" only when the authority registered it; raises its reason otherwise.
        m_dm.CancelaNFe(xml, justificativa, codigo, QStringLiteral("NFe"), situacao::Cancelada);
    } catch (...) {
        // An exception alone does not tell whether the cancellation was registered. The mark is
        // withdrawn only while the stored state is not cancelled; if "3" was already stored when
        // the call raised, the mark stays and the next Cancelar goes straight to the reversal.
        m_conexao.executar(
            QStringLiteral("UPDATE NFE_MASTER SET ESTORNO_PENDENTE = NULL WHERE CODIGO = :C AND "
                           "SITUACAO <> :S"),
            {{QStringLiteral(":C"), codigo}, {QStringLiteral(":S"), situacao::Cancelada}});
        throw;
    }
    // The row keeps the authorisation's protocol (the cancellation's is in its event XML) and says it is
    // cancelled, as the authority's query would.
    m_conexao.executar(
        QStringLiteral("UPDATE NFE_MASTER SET PROTOCOLO = COALESCE(:P, PROTOCOLO), CSTAT = 101, XMOTIVO = "
                       ":M WHERE CODIGO = :C AND SITUACAO = :S"),
        {{QStringLiteral(":P"),
          autorizacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : autorizacao},
         {QStringLiteral(":M"), QStringLiteral("Cancelamento de NF-e homologado")},
         {QStringLiteral(":C"), codigo},
         {QStringLiteral(":S"), situacao::Cancelada}});
    // No value here means the mark was already taken, for instance by another terminal running
    // concluirEstornosNFe. The cancellation stands all the same, so the answer is 0 and not an
    // error.
    return concluirEstornoNFe(m_conexao, m_sessao, codigo).value_or(0);
}

CartaCorrecao GestaoNFe::Corrigir(int codigo, const QString& correcao, const QDate& hoje) {
    NotasFiscais servico(m_conexao, m_sessao);
    const std::optional<NotaFiscal> n = servico.ler(codigo);
    if (!n || n->fkEmpresa != m_sessao.empresa)
        throw Erro(QStringLiteral("Nenhum registro encontrado!"));
    CartaCorrecao carta;
    {
        // Stored before it is sent: a letter the authority refuses keeps its number.
        Transacao tr(m_conexao);
        Consulta s(m_conexao,
                   QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM NFE_CARTA WHERE FK_NFE = :N"));
        s.bind(QStringLiteral(":N"), codigo).executar();
        // MAX over no rows is NULL, which COALESCE turns into 0: the first letter gets 1, and with
        // 1 and 2 stored the next gets 3.
        carta.sequencia = (s.proximo() ? s.valor(0).toInt() : 0) + 1;
        carta.codigo = int(proximaChave(m_conexao, QStringLiteral("NFE_CARTA"), QStringLiteral("CODIGO")));
        m_conexao.executar(
            QStringLiteral("INSERT INTO NFE_CARTA (CODIGO, FK_NFE, SEQUENCIA, FK_EMPRESA, DATA, "
                           "CORRECAO, FK_USUARIO) VALUES (:C, :N, :S, :E, :D, :T, :U)"),
            {{QStringLiteral(":C"), carta.codigo},
             {QStringLiteral(":N"), codigo},
             {QStringLiteral(":S"), carta.sequencia},
             {QStringLiteral(":E"), n->fkEmpresa},
             {QStringLiteral(":D"), hoje},
             {QStringLiteral(":T"), correcao},
             {QStringLiteral(":U"), m_sessao.usuario}});
        tr.commit();
    }
    // Sent after the commit, so an exception raised here cannot take the stored row back. If
    // letter 2 is refused, the next attempt is therefore letter 3.
    m_dm.CartaCorrecao(n->chave.trimmed(), lerEmpresaDocs(m_conexao, n->fkEmpresa).cnpj, carta.sequencia,
                       correcao, QStringLiteral("NFe"));
    return carta;
}

// Only the lowest blocking number is named: with 12 and 15 issued, the range 10 to 20 is refused
// for 12. Rows with no MODELO count as model 55, and numbers without a row do not block.
QString GestaoNFe::recusaInutilizacao(const QString& serie, int inicial, int final) {
    Consulta c(m_conexao, QStringLiteral("SELECT NUMERO, SITUACAO FROM NFE_MASTER WHERE FKEMPRESA = :E AND "
                                         "SERIE = :S AND COALESCE(MODELO, '55') = '55' AND NUMERO BETWEEN :I "
                                         "AND :F AND SITUACAO IN ('2', '3', '6', '7') ORDER BY NUMERO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":S"), serie.trimmed())
        .bind(QStringLiteral(":I"), inicial)
        .bind(QStringLiteral(":F"), final)
        .executar();
    while (c.proximo()) {
        const QString numero = c.texto(QStringLiteral("NUMERO"));
        if (c.texto(QStringLiteral("SITUACAO")) == situacao::Contingencia)
            return QStringLiteral(
                       "Não é possível inutilizar o número %1 já associado à uma NFe em contingência")
                .arg(numero);
        return QStringLiteral("Não é possível inutilizar o número %1: a NF-e já foi emitida.").arg(numero);
    }
    return {};
}

// A bad justification or a number in use raises, while an inverted range or a refusal by the
// authority returns false. In all these cases the method ends before its own writes begin.
bool GestaoNFe::Inutilizar(const QString& justificativa, const QString& serie, int ano, int inicial,
                           int final, const QDate& hoje) {
    if (const QString r = recusaJustificativa(justificativa, false); !r.isEmpty())
        throw Erro(r);
    if (final < inicial)
        return false;
    if (const QString r = recusaInutilizacao(serie, inicial, final); !r.isEmpty())
        throw Erro(r);
    const QString cnpj = digitos(lerEmpresaDocs(m_conexao, m_sessao.empresa).cnpj);
    if (!m_dm.Inutilizar(justificativa, cnpj, QString::number(ano % 100), QStringLiteral("55"),
                         serie.trimmed(), inicial, final, QStringLiteral("NFe")))
        return false;
    // Stays 0 when the company has no row in VENDAS_PARAMETROS; it is used only for the
    // placeholder rows below.
    int ambiente = 0;
    {
        Consulta a(m_conexao, QStringLiteral("SELECT AMBIENTE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
        a.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
        if (a.proximo())
            ambiente = a.valor(0).toInt();
    }
    // Opened only after the authority accepted, so no transaction is held during the request. It
    // spans the whole range: a failure at one number leaves none of them recorded by this loop.
    Transacao tr(m_conexao);
    // For 5 to 7 with a row only for 6, the row of 6 changes state and loses its items, while 5
    // and 7 are inserted.
    for (int numero = inicial; numero <= final; ++numero) {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM NFE_MASTER WHERE FKEMPRESA = :E AND SERIE = :S AND "
                                  "NUMERO = :N AND COALESCE(MODELO, '55') = '55'"));
        c.bind(QStringLiteral(":E"), m_sessao.empresa)
            .bind(QStringLiteral(":S"), serie.trimmed())
            .bind(QStringLiteral(":N"), numero)
            .executar();
        if (c.proximo()) {
            const int codigo = c.valor(0).toInt();
            // The change of state is given both the state being left and the new one; when
            // estadoNFe gives no value, Aberta is taken as the state being left.
            mudarEstadoNFe(m_conexao, codigo, estadoNFe(m_conexao, codigo).value_or(EstadoNFe::Aberta),
                           EstadoNFe::Inutilizada);
            m_conexao.executar(QStringLiteral("DELETE FROM NFE_DETALHE WHERE FKNFE = :C"),
                               {{QStringLiteral(":C"), codigo}});
            continue;
        }
        // The row goes in directly with state '5', as there is no earlier state for mudarEstadoNFe
        // to leave. Customer, user, till, seller and totals are 0, and CHAVE holds a fixed text,
        // so code reading these rows must not expect an access key there.
        const int codigo =
            int(proximaChave(m_conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("CODIGO")));
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFE_MASTER (CODIGO, NUMERO, CHAVE, MODELO, SERIE, DATA_EMISSAO, DATA_SAIDA, "
                "ID_EMITENTE, FKEMPRESA, ID_CLIENTE, FK_USUARIO, FK_CAIXA, FK_VENDEDOR, SUBTOTAL, TOTAL, "
                "SITUACAO, AMBIENTE) VALUES (:C, :N, 'CHAVE NÃO GERADA', '55', :S, :D, :D2, :E, :E2, 0, "
                "0, 0, 0, 0, 0, '5', :A)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":N"), numero},
             {QStringLiteral(":S"), serie.trimmed()},
             {QStringLiteral(":D"), hoje},
             {QStringLiteral(":D2"), hoje},
             {QStringLiteral(":E"), m_sessao.empresa},
             {QStringLiteral(":E2"), m_sessao.empresa},
             {QStringLiteral(":A"), ambiente}});
    }
    tr.commit();
    return true;
}

} // namespace ortaga::nfe
