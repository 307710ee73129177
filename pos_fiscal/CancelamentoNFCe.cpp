/*
 * Ends a stored NFC-e in two ways: cancelling it at the authority and then undoing its sale, or
 * voiding a range of numbers and recording each one. Cancellation runs in steps joined by the
 * ESTORNO_PENDENTE column, which is set before the request, cleared if the request fails, and
 * consumed by the transaction that reverses the sale and stock. A reversal cut short is therefore
 * found again by the start-up walk or by cancelling the same receipt once more. Voiding checks the
 * range first, asks the authority next and writes the rows last.
 */
#include "CancelamentoNFCe.h"

#include "DMEstoque.h"
#include "DocumentosNFCe.h"
#include "Erro.h"
#include "EstoqueNFCe.h"
#include "FechaVenda.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "PosFiscalInterno.h"
#include "RecibosNFCe.h"
#include "RegistrosPAF.h"
#include "Vendas.h"

#include <QDateTime>

namespace ortaga::pos_fiscal {

namespace {

// One column of the company's row, trimmed; a missing row gives an empty text, which the callers
// read as "not set". The column name goes into the SQL as it stands, so only literals may be
// passed.
QString textoEmpresa(const Conexao& conexao, int empresa, const char* coluna) {
    Consulta c(conexao,
               QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :E").arg(QLatin1String(coluna)));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.texto(QLatin1String(coluna)).trimmed() : QString();
}

} // namespace

QString checarJustificativaCancelamento(const QString& justificativa) {
    // Outer blanks do not count: 14 letters and a trailing space are 14 characters and refused,
    // while 15 and 100 themselves pass.
    const int n = int(justificativa.trimmed().size());
    if (n < 15)
        return QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!");
    if (n > 100)
        return QStringLiteral("Justificativa de cancelamento deve ter no máximo 100 caracteres");
    return QString();
}

QString recusaCancelamentoNFCe(const QString& situacao, bool* aviso) {
    if (aviso)
        *aviso = false;
    // A letter the type does not know gives no state, so it matches neither refusal below and the
    // answer is empty.
    const std::optional<EstadoNFCe> estado = EstadoNFCe::daLetra(situacao);
    if (estado == EstadoNFCe::Cancelado)
        return QStringLiteral("NFC-e ja´foi cancelada!");
    if (estado && estado->pendente()) {
        if (aviso)
            *aviso = true;
        return QStringLiteral("Não pode cancelar uma NFC-e pendente de autorização!");
    }
    return QString();
}

bool concluirEstornoNFCe(Conexao& conexao, const Sessao& sessao, int codigo) {
    // The pending mark is cleared in the same transaction as the money and stock work, so the
    // receipt stops being pending only when all of it is committed.
    Transacao tr(conexao);
    // Taken in the statement itself: of two terminals finishing at once, one reverses.
    if (conexao.executar(
            QStringLiteral("UPDATE NFCE_MASTER SET ESTORNO_PENDENTE = NULL WHERE CODIGO = :C AND "
                           "FKEMPRESA = :E AND SITUACAO = 'C' AND ESTORNO_PENDENTE = 'S'"),
            {{QStringLiteral(":C"), codigo}, {QStringLiteral(":E"), sessao.empresa}}) != 1)
        return false;
    Consulta c(conexao, QStringLiteral("SELECT FK_VENDA FROM NFCE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    // A null FK_VENDA reads as 0: the sale part is skipped, but the receipt's fiscal stock is
    // still given back below.
    const int venda = c.proximo() ? c.valor(0).toInt() : 0;
    if (venda > 0) {
        RecibosNFCe recibos(conexao);
        // A sale cancelled already (or gone) has nothing left to reverse.
        const auto v = pos::FechaVenda(conexao, sessao).lerVenda(venda);
        if (v && pos::SituacaoVenda::daLetra(v->situacao) != pos::SituacaoVenda::Valor::Cancelada)
            pos::Vendas(conexao, &recibos).CancelaVenda(venda, sessao);
    }
    // Only "S" counts as yes; a blank or missing setting is passed on as "N".
    const bool fiscal = textoEmpresa(conexao, sessao.empresa, "EXIBE_ESTOQUE_FISCAL") == QLatin1String("S");
    EstoqueNFCe(conexao, sessao)
        .AtualizaEstoqueFiscal(codigo, QStringLiteral("E"),
                               fiscal ? QStringLiteral("S") : QStringLiteral("N"));
    if (textoEmpresa(conexao, sessao.empresa, "UF") == QLatin1String("SC")) {
        GerarRegistroJ1(conexao, codigo);
        EstornarPagamentoAcum(conexao, codigo);
    }
    tr.commit();
    return true;
}

int concluirPendentes(const std::function<QList<int>()>& pendentes, const QString& documento,
                      const std::function<bool(int)>& concluir) {
    QList<int> codigos;
    try {
        // The whole list is read before the first reversal, because `concluir` changes the very
        // column the query selects by.
        codigos = pendentes();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -67: ") + e.mensagem());
        return 0;
    }
    int feitos = 0;
    for (int codigo : codigos) {
        try {
            // False means there was nothing left to do, for example because another terminal
            // finished it meanwhile, so it is not counted.
            if (concluir(codigo))
                ++feitos;
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -67: %1 %2: %3").arg(documento).arg(codigo).arg(e.mensagem()));
        }
    }
    return feitos;
}

int concluirEstornosNFCe(Conexao& conexao, const Sessao& sessao) {
    return concluirPendentes(
        [&] {
            // The conditions match those of the guarded update in concluirEstornoNFCe; a row
            // listed here but taken since is turned down there.
            Consulta c(conexao,
                       QStringLiteral("SELECT CODIGO FROM NFCE_MASTER WHERE FKEMPRESA = :E AND SITUACAO "
                                      "= 'C' AND ESTORNO_PENDENTE = 'S' ORDER BY CODIGO"));
            c.bind(QStringLiteral(":E"), sessao.empresa).executar();
            QList<int> r;
            while (c.proximo())
                r << c.valor(0).toInt();
            return r;
        },
        QStringLiteral("NFCe"), [&](int codigo) { return concluirEstornoNFCe(conexao, sessao, codigo); });
}

CancelamentoNFCe::CancelamentoNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao)
    : m_conexao(conexao), m_dm(dm), m_sessao(sessao) {}

void CancelamentoNFCe::Cancelar(int codigo, const QString& justificativa) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT SITUACAO, XML, FK_VENDA, ESTORNO_PENDENTE FROM NFCE_MASTER WHERE CODIGO = "
                       ":C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    // The query also filters by company, so a receipt of another company is reported as not found.
    if (!c.proximo())
        throw Erro(QStringLiteral("Nenhum registro encontrado!"));
    const QString situacao = c.texto(QStringLiteral("SITUACAO"));
    const QString xml = c.texto(QStringLiteral("XML"));
    const int venda = c.valor(QStringLiteral("FK_VENDA")).toInt();
    // A receipt already cancelled but still pending is only reversed. If another terminal finishes
    // it first, the call returns false and the refusal below reports the receipt as already
    // cancelled.
    if (EstadoNFCe::daLetra(situacao) == EstadoNFCe::Cancelado &&
        c.texto(QStringLiteral("ESTORNO_PENDENTE")) == QLatin1String("S") &&
        concluirEstornoNFCe(m_conexao, m_sessao, codigo))
        return;
    if (const QString r = recusaCancelamentoNFCe(situacao); !r.isEmpty())
        throw Erro(r);
    if (xml.trimmed().isEmpty()) {
        GravaLog(QStringLiteral("Erro -296: Erro XML não encontrado"));
        throw Erro(QStringLiteral("Erro XML não encontrado") + kSuporte);
    }
    if (const QString r = checarJustificativaCancelamento(justificativa); !r.isEmpty())
        throw Erro(r);
    RecibosNFCe recibos(m_conexao);
    pos::Vendas vendas(m_conexao, &recibos);
    // Money already received on the sale's titles would stop its reversal after the authority cancelled:
    // refused before anything is sent.
    if (venda > 0 && vendas.temRecebimento(venda))
        throw Erro(pos::Vendas::mensagem(pos::RecusaCancelamento::ParcelaRecebida));

    // The reversal is owed from the moment the authority may register the cancellation: a stop between the
    // two leaves it pending, never lost.
    m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET ESTORNO_PENDENTE = 'S' WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    try {
        // Stores "C" only when the authority registered the cancellation; raises its reason otherwise.
        m_dm.CancelaNFe(xml, justificativa, codigo, QStringLiteral("NFCe"), QStringLiteral("C"));
    } catch (...) {
        // The mark is taken back only while the row is not "C". If the cancellation was stored
        // before the exception, the reversal is still owed and the mark has to stay for the next
        // attempt.
        m_conexao.executar(
            QStringLiteral("UPDATE NFCE_MASTER SET ESTORNO_PENDENTE = NULL WHERE CODIGO = :C AND "
                           "SITUACAO <> 'C'"),
            {{QStringLiteral(":C"), codigo}});
        throw;
    }
    // The result is not needed: false here means that another terminal has already done the
    // reversal.
    concluirEstornoNFCe(m_conexao, m_sessao, codigo);
}

QString CancelamentoNFCe::recusaInutilizacao(const QString& serie, int inicial, int final) {
    // BETWEEN includes both ends. Authorised receipts ("T") are not looked for here; InutilizaNFCe
    // passes over them when it records the range.
    Consulta c(m_conexao, QStringLiteral("SELECT NUMERO, SITUACAO FROM NFCE_MASTER WHERE FKEMPRESA = :E AND "
                                         "SERIE = :S AND NUMERO BETWEEN :I AND :F AND SITUACAO IN ('O', 'C', "
                                         "'X') ORDER BY NUMERO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":S"), serie)
        .bind(QStringLiteral(":I"), inicial)
        .bind(QStringLiteral(":F"), final)
        .executar();
    QStringList usados;
    while (c.proximo())
        usados << c.texto(QStringLiteral("NUMERO"));
    if (usados.isEmpty())
        return QString();
    return QStringLiteral(
               "A numeração contém NFC-e emitidas (contingência, canceladas ou denegadas) e não pode "
               "ser inutilizada: %1")
        .arg(usados.join(QStringLiteral(", ")));
}

bool CancelamentoNFCe::Inutilizar(const QString& justificativa, const QString& serie, int ano, int inicial,
                                  int final) {
    if (const QString r = recusaInutilizacao(serie, inicial, final); !r.isEmpty())
        throw Erro(r);
    QString cnpj;
    for (QChar ch : textoEmpresa(m_conexao, m_sessao.empresa, "CNPJ"))
        if (ch.isDigit())
            cnpj += ch;
    // The year goes as its last two digits, so 2024 and 24 both give "24". Model 65 is fixed, as
    // this class deals with NFC-e alone.
    const bool inutilizado =
        m_dm.Inutilizar(justificativa.trimmed(), cnpj, QString::number(ano % 100), QStringLiteral("65"),
                        serie, inicial, final, QStringLiteral("NFCe"));
    // The rows are written only after the authority's answer; a raised refusal leaves NFCE_MASTER
    // as it was.
    if (inutilizado)
        InutilizaNFCe(serie, inicial, final);
    return inutilizado;
}

void CancelamentoNFCe::InutilizaNFCe(const QString& serie, int inicial, int final) {
    if (final < inicial)
        return;
    Consulta p(m_conexao, QStringLiteral("SELECT AMBIENTE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    const int ambiente = p.proximo() ? p.valor(0).toInt() : 0;
    const QString caixa = textoEmpresa(m_conexao, m_sessao.empresa, "ID_CAIXA_GERAL");
    // One moment is taken for the whole range, so that all its placeholder rows carry the same
    // date and time.
    const QDateTime agora = QDateTime::currentDateTime();
    const QString semChave = QStringLiteral("CHAVE NÃO GERADA");
    Transacao tr(m_conexao);
    // For 10 to 12 with 10 authorised, 11 stored but not authorised and 12 missing, 10 is left
    // alone, 11 is marked and loses its items, and 12 gets a new row.
    for (int numero = inicial; numero <= final; ++numero) {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT CODIGO, SITUACAO FROM NFCE_MASTER WHERE FKEMPRESA = :E AND "
                                  "NUMERO = :N AND SERIE = :S"));
        c.bind(QStringLiteral(":E"), m_sessao.empresa)
            .bind(QStringLiteral(":N"), numero)
            .bind(QStringLiteral(":S"), serie)
            .executar();
        if (c.proximo()) {
            if (EstadoNFCe::daLetra(c.texto(QStringLiteral("SITUACAO"))) == EstadoNFCe::Transmitido)
                continue;
            const int codigo = c.valor(QStringLiteral("CODIGO")).toInt();
            mudarEstadoNFCe(
                m_conexao, codigo, EstadoNFCe::Inutilizado,
                {QStringLiteral("CHAVE = :K, XML = NULL"), {}, {{QStringLiteral(":K"), semChave}}});
            // FKVENDA in NFCE_DETALHE is matched with the receipt's own CODIGO, not with the
            // number of the sale behind it.
            m_conexao.executar(QStringLiteral("DELETE FROM NFCE_DETALHE WHERE FKVENDA = :C"),
                               {{QStringLiteral(":C"), codigo}});
            continue;
        }
        // A key is drawn only for a number without a row, so existing rows use none up.
        const qint64 codigo =
            proximaChave(m_conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("CODIGO"));
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, CHAVE, MODELO, SERIE, AMBIENTE, "
                "HORA_EMISSAO, DATA_EMISSAO, DATA_SAIDA, ID_EMITENTE, FKEMPRESA, ID_CLIENTE, "
                "FK_USUARIO, FK_CAIXA, FK_VENDEDOR, SUBTOTAL, TOTAL, SITUACAO) VALUES (:C, :N, :K, "
                "'65', :S, :A, :H, :D, :D2, :E, :E2, 0, :U, :CX, 1, 0, 0, 'I')"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":N"), numero},
             {QStringLiteral(":K"), semChave},
             {QStringLiteral(":S"), serie},
             {QStringLiteral(":A"), ambiente},
             {QStringLiteral(":H"), agora.time()},
             {QStringLiteral(":D"), agora.date()},
             {QStringLiteral(":D2"), agora.date()},
             {QStringLiteral(":E"), m_sessao.empresa},
             {QStringLiteral(":E2"), m_sessao.empresa},
             {QStringLiteral(":U"), m_sessao.usuario},
             {QStringLiteral(":CX"), caixa.isEmpty() ? QVariant() : QVariant(caixa.toInt())}});
    }
    tr.commit();
}

} // namespace ortaga::pos_fiscal
