/*
 * Takes one stored NF-e through its transmission and writes the authority's answer on its row.
 * Transmitir drives the run: it sets the component up, stops early where the row or the settings
 * do not allow a send, builds or reloads the XML, sends it and sorts the answer by status code. An
 * authorisation goes on to autorizada, the other settled outcomes go to gravarFinal, and a refusal
 * leaves the row open. The methods share the component held by m_dm, whose first document is the
 * NF-e in hand, so it has to be loaded before any of them reads it.
 */
#include "EmissaoNFe.h"

#include "AuxiliaresFinanceiros.h"
#include "AuxiliaresPessoas.h"
#include "AuxiliaresProduto.h"
#include "Contadores.h"
#include "DMEstoque.h"
#include "EmissaoNFCe.h"
#include "EmissaoNFeInterno.h"
#include "Erro.h"
#include "EstoqueNFe.h"
#include "FechaVenda.h"
#include "GravaLog.h"
#include "NotasFiscais.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaNFeWebServices.h"
#include "Produtos.h"
#include "ReceberNFe.h"
#include "RegistrosPAF.h"
#include "dfeConversaoNFe.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace ortaga::nfe {

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace ortaga::nfe::emissao;

namespace {

// The cast is unchecked: Enviar has to point to a TNFeRecepcao. The reference shows the
// component's current answer, so it is read after the send.
TNFeRecepcao& envio(TOrtaNFe& nfe) {
    return static_cast<TNFeRecepcao&>(*nfe.WebServices().Enviar);
}

// Erro carries its text as a QString; for other exceptions the bytes of what() are read as UTF-8.
// The parameter has to stay a reference, since a copy would lose the dynamic type the cast looks
// for.
QString mensagemDeExcecao(const std::exception& e) {
    if (const auto* x = dynamic_cast<const Erro*>(&e))
        return x->mensagem();
    return QString::fromUtf8(e.what());
}

// The payment code of the NF-e as the kind of payment method (15 and 16 have none).
QString tipoDoPagamento(int tpPag) {
    static const QMap<int, QString> tipos = {{0, "D"},  {1, "Q"},  {2, "C"},  {3, "E"}, {4, "F"},  {5, "T"},
                                             {6, "T"},  {7, "T"},  {8, "T"},  {9, "T"}, {10, "B"}, {11, "T"},
                                             {12, "P"}, {13, "T"}, {14, "T"}, {17, "T"}};
    // A code outside the table gives an empty string, which pagamentosAcumulados takes as "no
    // payment to add": 3 gives "E", 15 gives "".
    return tipos.value(tpPag);
}

// The NF-e folder holds the authorised and denied documents: the file signing left there for one the
// authority did not authorise moves to the folder of generated files.
void arquivarNaoAutorizada(TOrtaNFe& nfe, fiscal::nfe::NotaFiscal& nota) {
    // Without saved files or without an access key there is nothing to move. Failures in the move
    // are logged and not raised, so they cannot change the outcome the caller reports.
    TArquivosConfNFe& arquivos = nfe.Configuracoes().Arquivos();
    if (!arquivos.Salvar || nota.NumID().isEmpty())
        return;
    try {
        const QString origem = nota.NomeArq().isEmpty() ? nota.CalcularNomeArquivoCompleto() : nota.NomeArq();
        QFile arquivo(origem);
        // An authorised copy under this name (its protocol in it) stays where it is.
        if (!arquivo.open(QIODevice::ReadOnly) || arquivo.readAll().contains("<protNFe"))
            return;
        // Closed before the move, because some systems refuse to rename or remove a file that is
        // still open.
        arquivo.close();
        const QString pasta = arquivos.PathSalvar();
        // The folder and the file name are joined as they are, so PathSalvar has to end with a
        // separator.
        const QString destino = pasta + QFileInfo(origem).fileName();
        // When both paths are the same file, going on would remove the destination below and with
        // it the sole copy.
        if (QFileInfo(destino).absoluteFilePath() == QFileInfo(origem).absoluteFilePath())
            return;
        // QFile::rename does not overwrite, so an older file of the same name is removed first.
        // The conditions run in order and the first failure skips the rest, leaving the source in
        // its place.
        if (!QDir().mkpath(pasta) || (QFile::exists(destino) && !QFile::remove(destino)) ||
            !QFile::rename(origem, destino))
            GravaLog(QStringLiteral("Erro -252: não foi possível mover %1 para %2").arg(origem, pasta));
    } catch (const std::exception& x) {
        GravaLog(QStringLiteral("Erro -252: ") + mensagemDeExcecao(x));
    }
}

} // namespace

QList<pos_fiscal::PagamentoAcumulado> pagamentosAcumulados(Conexao& conexao, const Sessao& sessao,
                                                           const ortaga::nfe::NotaFiscal& n) {
    QList<pos_fiscal::PagamentoAcumulado> pagamentos;
    if (n.finalidade == QLatin1String("3"))
        return pagamentos;
    // The sale takes precedence: with fkVenda above 0, tpPag and the total are not looked at.
    // Without a sale, tpPag 1 and a total of 50.00 give one entry of 50.00 under the description
    // of "Q", while tpPag 15 gives an empty list.
    if (n.fkVenda > 0) {
        for (const pos::LinhaPagamento& p : pos::FechaVenda(conexao, sessao).linhas(n.fkVenda))
            pagamentos.append(pos_fiscal::PagamentoAcumulado{p.descricao, p.valor});
    } else if (const QString tipo = tipoDoPagamento(n.tpPag); !tipo.isEmpty()) {
        pagamentos.append(pos_fiscal::PagamentoAcumulado{
            financeiro::AuxiliaresFinanceiros(conexao).descricaoFpg(tipo), n.total});
    }
    return pagamentos;
}

TransmissaoNFe::TransmissaoNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm,
                               InstalacaoNFe instalacao)
    : m_conexao(conexao), m_sessao(sessao), m_dm(dm), m_instalacao(std::move(instalacao)) {
    // The default captures this, so a copy of the object would still configure through the first
    // one, which would have to outlive it.
    configurarComponente = [this](TOrtaNFe&) { m_dm.ConfiguraNFe(QStringLiteral("NFe")); };
}

// An exception in the query is logged and the answer is then judged from the document as it
// stands. The count is tested before the index, so an empty component gives false. The caller
// reads the protocol from that same document afterwards.
bool TransmissaoNFe::consultarAutorizada() {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    try {
        nfe.Consultar(QString(), false);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -312: ") + mensagemDeExcecao(e));
    }
    return nfe.NotasFiscais().Count() == 1 && nfe.NotasFiscais()[0].Confirmada();
}

// Configuration and printer have separate try blocks, so a failure in the first does not keep the
// second from running.
void TransmissaoNFe::prepararComponente(const DialogoEnvio& d) {
    try {
        configurarComponente(m_dm.OrtaNFe());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -316: ") + mensagemDeExcecao(e));
        d.erro(QStringLiteral("Erro: ") + mensagemDeExcecao(e) + QStringLiteral("\r\n") + kSuporte);
    }
    try {
        m_dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = mensagemDeExcecao(e);
        GravaLog(QStringLiteral("Erro -315: ") + m);
        // The case is recognised by the text of the message: a missing printer port is a warning,
        // anything else an error with the support line. Rewording that message where it is raised
        // would change the branch taken.
        if (m.contains(QStringLiteral("Porta não definida")))
            d.avisar(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            d.erro(QStringLiteral("Erro: ") + m + QStringLiteral("\r\n") + kSuporte);
    }
}

DesfechoNFe TransmissaoNFe::Transmitir(int codigo, const DialogoEnvio& d) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    prepararComponente(d);
    NotasFiscais servico(m_conexao, m_sessao);
    const std::optional<ortaga::nfe::NotaFiscal> lida = servico.ler(codigo);
    // A row not found and a situation letter that is not known both end as an empty state, and the
    // method returns Nada without a message.
    const std::optional<EstadoNFe> estado = lida ? EstadoNFe::daLetra(lida->situacao) : std::nullopt;
    if (!estado || !estado->transmissivel())
        return DesfechoNFe::Nada;
    // The note's own company decides the settings, which may differ from the company of the
    // session; the session's is used when the note has none.
    const Emitente e = lerEmitente(m_conexao, lida->fkEmpresa > 0 ? lida->fkEmpresa : m_sessao.empresa);
    if (!e.temParametros) {
        d.informar(QStringLiteral("Configure os parâmetros para emissão da NFe!"));
        return DesfechoNFe::Nada;
    }
    // A note already signed in contingency waits until the form of emission is back to 0: with 1
    // or any other value it stops here, with 0 it goes on and is sent as stored.
    if (e.formaEmissao != 0 && estado == EstadoNFe::Contingencia) {
        d.informar(QStringLiteral("NFe já foi transmitida em modo de contingência!"));
        return DesfechoNFe::Nada;
    }
    // A sale on credit goes out with what the customer owes, never as a sale nobody owes.
    if (lida->indPag == 1 && lida->finalidade != QLatin1String("3") && servico.parcelas(codigo).isEmpty()) {
        d.informar(QStringLiteral("Forma de pagamento à prazo sem parcelas!\r\nGere as parcelas antes de "
                                  "transmitir a NF-e."));
        return DesfechoNFe::Nada;
    }
    try {
        if (estado == EstadoNFe::Contingencia) {
            // Signed and handed over in contingency: sent as it was, never rebuilt under another key.
            Consulta x(m_conexao, QStringLiteral("SELECT XML FROM NFE_MASTER WHERE CODIGO = :C"));
            x.bind(QStringLiteral(":C"), codigo).executar();
            // Cleared first, so that the count tested below speaks of the document just loaded and
            // not of one left from an earlier run.
            nfe.NotasFiscais().Clear();
            if (!x.proximo() || !nfe.NotasFiscais().LoadFromString(x.texto(QStringLiteral("XML"))) ||
                nfe.NotasFiscais().Count() != 1)
                throw Erro(QStringLiteral("Erro XML não encontrado"));
        } else {
            DocumentoNFe documento(m_conexao, m_sessao, m_instalacao);
            // The warnings belong to this run of GerarNFe, so they are shown after it returns. If
            // it raises, the outer catch reports the failure and nothing is sent.
            documento.GerarNFe(nfe, codigo);
            for (const QString& a : documento.avisos)
                d.avisar(a);
            // Off-line contingency: signed and kept, nothing sent. The SVC contingency (1) is sent to the
            // SVC authority below like a normal NF-e.
            if (e.formaEmissao != 0 && e.formaEmissao != 1) {
                fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
                nota.Assinar();
                // Key and signed XML are stored in the same change that moves the row to
                // contingency, because the later send loads exactly this XML.
                mudarEstadoNFe(
                    m_conexao, codigo, *estado, EstadoNFe::Contingencia,
                    {QStringLiteral("CHAVE = :K, XML = :X"),
                     {},
                     {{QStringLiteral(":K"), nota.NumID()}, {QStringLiteral(":X"), nota.XMLAssinado()}}});
                return DesfechoNFe::Contingencia;
            }
        }
        // The preview has its own catch: a document that cannot be shown can still be sent.
        if (d.perguntar(QStringLiteral("Deseja visualizar a NF-e?"))) {
            try {
                d.visualizar(nfe);
            } catch (const std::exception& x) {
                GravaLog(QStringLiteral("Erro -279: ") + mensagemDeExcecao(x));
                d.erro(QStringLiteral("Erro ao visualizar a NFe!\r\n") + mensagemDeExcecao(x) +
                       QStringLiteral("\r\n") + kSuporte);
            }
        }
        // Answering No leaves the situation as it was, but a key and XML that GerarNFe stored on
        // the row stay there.
        if (!d.perguntar(QStringLiteral("Deseja enviar a NF-e?")))
            return DesfechoNFe::Nada;

        bool ok = false;
        QString falha;
        // An exception here does not end the method: the component may already hold an answer, so
        // the sorting below still runs, and falha keeps the text for the final message.
        try {
            pos_fiscal::EnvioLote lote;
            lote.lote = QString::number(codigo);
            ok = pos_fiscal::enviarLote(nfe, lote);
        } catch (const std::exception& x) {
            falha = mensagemDeExcecao(x);
            GravaLog(QStringLiteral("Erro -312: ") + falha);
        }
        fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
        const TNFeRecepcao& env = envio(nfe);
        // An answer about another access key settles nothing of this NF-e: it stays open, asked again.
        if (const QString outra = pos_fiscal::chaveDeOutroDocumento(nfe, nota.NumID()); !outra.isEmpty()) {
            const QString r =
                QStringLiteral("A resposta da SEFAZ se refere a outra chave de acesso (%1).").arg(outra);
            GravaLog(QStringLiteral("Erro -252: NFe %1: ").arg(nota.NumID()) + r);
            arquivarNaoAutorizada(nfe, nota);
            d.erro(QStringLiteral("NF-e não foi autorizada!\r\n") + r + QStringLiteral("\r\n") + kSuporte);
            return DesfechoNFe::Rejeitada;
        }
        // Two statuses are kept apart: this one belongs to the document's own protocol,
        // envioStatus below to the answer to the send. Authorisation is tested first, then the
        // send's status, then the protocol's. With protocol 204 and a send status that matches no
        // check, the run reaches the protocol's duplicate test.
        const int protocolo = nota.NFe().procNFe.cStat;
        // Either sign is enough: a protocol of 100 or 150 counts as authorised even when the send
        // returned false or raised.
        if (ok || em(protocolo, {100, 150}))
            return autorizada(codigo, d, protocolo, nota.NFe().procNFe.xMotivo);
        const int envioStatus = env.cStat;
        GravaLog(QStringLiteral("Erro -312: %1 - %2").arg(envioStatus).arg(env.xMotivo));
        // The reason on the document's protocol is the more specific one; the send's is used when
        // that is empty.
        const QString motivo =
            nota.NFe().procNFe.xMotivo.isEmpty() ? env.xMotivo : nota.NFe().procNFe.xMotivo;
        // A duplicate may be this very NF-e, authorised while its answer was lost: the query tells.
        const auto duplicidade = [&]() {
            if (consultarAutorizada()) {
                const TNFe& doc = nfe.NotasFiscais()[0].NFe();
                return autorizada(codigo, d, doc.procNFe.cStat, doc.procNFe.xMotivo);
            }
            // protocolo and motivo were read before the query, so the row gets what the send
            // answered. With protocol 0 and send status 204, CSTAT becomes 204.
            return gravarFinal(codigo, *estado, EstadoNFe::Duplicidade, DesfechoNFe::Duplicidade, false,
                               protocolo > 0 ? protocolo : envioStatus, motivo, d);
        };
        if (envioStatus == 101) {
            // The result is not used: the row becomes cancelled whatever the query tells, with the
            // status and reason of the send.
            consultarAutorizada();
            return gravarFinal(codigo, *estado, EstadoNFe::Cancelada, DesfechoNFe::Cancelada, false,
                               envioStatus, motivo, d);
        }
        // Denial, here and in the protocol check below, is the outcome that passes true for
        // comDocumento, so its key, XML and protocol are stored and its file written.
        if (TOrtaNFe::CstatDenegada(envioStatus))
            return gravarFinal(codigo, *estado, EstadoNFe::Denegada, DesfechoNFe::Denegada, true, envioStatus,
                               motivo, d);
        if (em(envioStatus, {204, 539, 613}))
            return duplicidade();
        if (envioStatus == 563)
            return gravarFinal(codigo, *estado, EstadoNFe::Inutilizada, DesfechoNFe::Inutilizada, false,
                               envioStatus, motivo, d);
        // From here the send's status has settled nothing, and the same outcomes are looked for in
        // the document's own protocol.
        if (em(protocolo, {101, 135, 151, 155}))
            return gravarFinal(codigo, *estado, EstadoNFe::Cancelada, DesfechoNFe::Cancelada, false,
                               protocolo, motivo, d);
        if (em(protocolo, {102, 206, 563}))
            return gravarFinal(codigo, *estado, EstadoNFe::Inutilizada, DesfechoNFe::Inutilizada, false,
                               protocolo, motivo, d);
        // Denial only: 233 and 234 are rejections of the recipient's registration, fixed and sent again.
        if (TOrtaNFe::CstatDenegada(protocolo))
            return gravarFinal(codigo, *estado, EstadoNFe::Denegada, DesfechoNFe::Denegada, true, protocolo,
                               motivo, d);
        if (em(protocolo, {204, 539}))
            return duplicidade();

        // Refused or unanswered: the row stays open with the authority's status.
        arquivarNaoAutorizada(nfe, nota);
        const int status = protocolo > 0 ? protocolo : envioStatus;
        QString validacao = nota.ErroValidacaoCompleto();
        // Line breaks are dropped before the emptiness test, so a text made of nothing but breaks
        // counts as no validation error.
        validacao.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // With neither a status nor a validation text the row is left untouched. A null status
        // keeps the stored CSTAT and XMOTIVO through COALESCE, while ERROVALIDACAO is always
        // overwritten. Status 0 with a validation text changes ERROVALIDACAO alone; status 233
        // without one stores 233 and its reason and clears the old validation text.
        if (status > 0 || !validacao.isEmpty())
            m_conexao.executar(
                QStringLiteral(
                    "UPDATE NFE_MASTER SET CSTAT = COALESCE(:S, CSTAT), XMOTIVO = COALESCE(:M, XMOTIVO), "
                    "ERROVALIDACAO = :V WHERE CODIGO = :C"),
                {{QStringLiteral(":S"), status > 0 ? QVariant(status) : QVariant()},
                 {QStringLiteral(":M"), status > 0 ? QVariant(motivo.left(255)) : QVariant()},
                 {QStringLiteral(":V"), validacao.isEmpty() ? QVariant() : QVariant(validacao)},
                 {QStringLiteral(":C"), codigo}});
        // The two texts go in with one arg call, so a "%3" inside the authority's reason is not
        // taken for a placeholder. The exception's text, when there is one, stands as the error.
        const QString r = QStringLiteral("Retorno: %1 - %2\r\nErro: %3")
                              .arg(status)
                              .arg(motivo, falha.isEmpty() ? motivo : falha);
        GravaLog(QStringLiteral("Erro -252: ") + r);
        d.erro(QStringLiteral("NF-e não foi autorizada!\r\n") + r + QStringLiteral("\r\n") + kSuporte);
        return DesfechoNFe::Rejeitada;
    } catch (const std::exception& x) {
        // Exceptions from gravarFinal and from the transaction in autorizada end here too, after
        // the authority has answered, so Nada from this point does not prove that nothing was
        // sent.
        GravaLog(QStringLiteral("Erro -251: ") + mensagemDeExcecao(x));
        d.erro(QStringLiteral("NFe não foi autorizada!\r\nErro: ") + mensagemDeExcecao(x) +
               QStringLiteral("\r\n") + kSuporte);
        return DesfechoNFe::Nada;
    }
}

DesfechoNFe TransmissaoNFe::gravarFinal(int codigo, EstadoNFe atual, EstadoNFe novo, DesfechoNFe desfecho,
                                        bool comDocumento, int cStat, const QString& motivo,
                                        const DialogoEnvio& d) {
    // Tested before the file, the row or the user is touched, so a forbidden change of state
    // leaves no trace but the exception, which Transmitir reports.
    if (!atual.podeIrPara(novo))
        throw Erro(QStringLiteral("A NF-e na situação %1 não pode passar à situação %2.")
                       .arg(textoSituacao(atual.letra()), textoSituacao(novo.letra())));
    fiscal::nfe::NotaFiscal& nota = m_dm.OrtaNFe().NotasFiscais()[0];
    const QString m = QStringLiteral("Retorno: %1 - %2").arg(cStat).arg(motivo);
    if (comDocumento) {
        // A file that cannot be written is reported and the row is still updated: the stored state
        // matters more than the copy on disk.
        try {
            nota.GravarXML();
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -265: ") + mensagemDeExcecao(e));
            d.erro(QStringLiteral("Erro: ") + mensagemDeExcecao(e) + QStringLiteral("\r\n") + kSuporte);
        }
    }
    const QTime agora = QTime::currentTime();
    try {
        QString sql = QStringLiteral("CSTAT = :CS, XMOTIVO = :M");
        Parametros p{{QStringLiteral(":CS"), cStat}, {QStringLiteral(":M"), motivo.left(255)}};
        // Cancelled and voided notes keep their stored hours; denied and duplicate ones get the
        // current time in both columns.
        if (novo != EstadoNFe::Cancelada && novo != EstadoNFe::Inutilizada) {
            sql += QStringLiteral(", HORA_EMISSAO = :H, HORA_SAIDA = :H2");
            p.emplace_back(QStringLiteral(":H"), agora);
            p.emplace_back(QStringLiteral(":H2"), agora);
        }
        if (comDocumento) {
            sql += QStringLiteral(", CHAVE = :K, XML = :X, PROTOCOLO = :P, FLAG = 'N'");
            p.emplace_back(QStringLiteral(":K"), nota.NumID());
            p.emplace_back(QStringLiteral(":X"), nota.XMLOriginal());
            // A denial is no authorisation: its protocol stays in the send's answer.
            QString protocolo = nota.NFe().procNFe.nProt;
            // When the document has no protocol number, the one in the synchronous answer is
            // taken, if there is such an answer; otherwise the column gets an empty text.
            const TNFeRecepcao& env = envio(m_dm.OrtaNFe());
            if (protocolo.isEmpty() && env.NFeRetornoSincrono)
                protocolo = env.NFeRetornoSincrono->protNFe.nProt;
            p.emplace_back(QStringLiteral(":P"), protocolo);
        }
        // The extra columns go in with the change from atual to novo, so situation, status and
        // reason are written together.
        mudarEstadoNFe(m_conexao, codigo, atual, novo, {sql, {}, p});
    } catch (const std::exception& e) {
        // The number in the log names the outcome that could not be stored; 260 is left for the
        // voided one.
        const int numero = desfecho == DesfechoNFe::Cancelada     ? 267
                           : desfecho == DesfechoNFe::Denegada    ? 264
                           : desfecho == DesfechoNFe::Duplicidade ? 262
                                                                  : 260;
        GravaLog(QStringLiteral("Erro -%1: ").arg(numero) + mensagemDeExcecao(e));
        // Raised again after logging, so that Transmitir does not return an outcome the row does
        // not hold.
        throw Erro(QStringLiteral("Erro: ") + mensagemDeExcecao(e));
    }
    // A denial is neither logged nor shown here; the caller learns of it from the returned value.
    // For the others the log entry records the authority's answer, not a failure.
    if (desfecho != DesfechoNFe::Denegada) {
        const int numero = desfecho == DesfechoNFe::Cancelada     ? 266
                           : desfecho == DesfechoNFe::Duplicidade ? 263
                                                                  : 261;
        GravaLog(QStringLiteral("Erro -%1: ").arg(numero) + m);
        d.informar(m);
    }
    return desfecho;
}

// Reached from an accepted send and from a duplicate that the query shows to be authorised. It
// reads key, XML and protocol from the component, so the document must still be the one just
// answered.
DesfechoNFe TransmissaoNFe::autorizada(int codigo, const DialogoEnvio& d, int cStat, const QString& motivo) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
    const TNFe& doc = nota.NFe();
    NotasFiscais servico(m_conexao, m_sessao);
    // The optional is opened without a test, relying on Transmitir having read the same row at the
    // start of the run.
    const ortaga::nfe::NotaFiscal n = *servico.ler(codigo);
    const Emitente e = lerEmitente(m_conexao, n.fkEmpresa > 0 ? n.fkEmpresa : m_sessao.empresa);
    // One moment serves both hours on the row and the cash entry, so they agree.
    const QDateTime agora = QDateTime::currentDateTime();
    // Stored first, with its items, stock and cash, all or nothing: what follows can fail on its own.
    bool mudou = false;
    {
        Transacao tr(m_conexao);
        // Already authorised (a second answer): its items, stock and cash moved once, with the first.
        const std::optional<EstadoNFe> antes = estadoNFe(m_conexao, codigo);
        // A row that is no longer found gives false as well. In both cases nothing is stored in
        // this block, while the file, PDF and e-mail steps below still run.
        mudou = antes && *antes != EstadoNFe::Transmitida;
        // ok alone can bring the run here without a protocol status, so a cStat of 0 is stored as
        // 100; 150 stays 150.
        if (mudou)
            mudarEstadoNFe(
                m_conexao, codigo, *antes, EstadoNFe::Transmitida,
                {QStringLiteral("CHAVE = :K, XML = :X, PROTOCOLO = :P, FLAG = 'N', HORA_EMISSAO = :H, "
                                "HORA_SAIDA = :H2, CSTAT = :S, XMOTIVO = :M"),
                 {},
                 {{QStringLiteral(":K"), nota.NumID()},
                  {QStringLiteral(":X"), nota.XMLOriginal()},
                  {QStringLiteral(":P"), doc.procNFe.nProt},
                  {QStringLiteral(":H"), agora.time()},
                  {QStringLiteral(":H2"), agora.time()},
                  {QStringLiteral(":S"), cStat > 0 ? cStat : 100},
                  {QStringLiteral(":M"), motivo.left(255)}}});
        if (mudou) {
            m_conexao.executar(QStringLiteral("UPDATE NFE_DETALHE SET SITUACAO = '2' WHERE FKNFE = :N"),
                               {{QStringLiteral(":N"), codigo}});
            EstoqueNFe estoque(m_conexao, m_sessao);
            // Both calls are made every time and decide for themselves: the fiscal one by the
            // company's setting, the real one by whether the note comes from a sale.
            estoque.AtualizaEstoqueFiscal(codigo, n.movimento, e.exibeEstoqueFiscal);
            estoque.AtualizaEstoqueReal(codigo, n.movimento, n.fkVenda);
            servico.gerarCaixa(n, agora);
        }
        tr.commit();
    }
    // The authorisation is committed by now. Each of the following steps catches its own
    // exceptions, since one that escaped would reach Transmitir and be told to the user as an NF-e
    // that was not authorised.
    try {
        nota.GravarXML();
        // Read after GravarXML, and an empty name leaves PATH and ARQUIVO as they were. PATH keeps
        // a final slash: "/notas/a.xml" is stored as "/notas/" and "a.xml".
        if (!nota.NomeArq().trimmed().isEmpty()) {
            const QFileInfo arquivo(nota.NomeArq());
            m_conexao.executar(
                QStringLiteral("UPDATE NFE_MASTER SET PATH = :P, ARQUIVO = :A WHERE CODIGO = :C"),
                {{QStringLiteral(":P"), arquivo.absolutePath() + QLatin1Char('/')},
                 {QStringLiteral(":A"), arquivo.fileName()},
                 {QStringLiteral(":C"), codigo}});
        }
    } catch (const std::exception& x) {
        GravaLog(QStringLiteral("Erro -268: ") + mensagemDeExcecao(x));
        d.erro(QStringLiteral("Erro: ") + mensagemDeExcecao(x) + QStringLiteral("\r\n") + kSuporte);
    }
    // Either sign of the test environment is enough, the send's or the document's own, so the
    // warning does not depend on the send having filled its side.
    if (envio(nfe).TpAmb == TOrtaTipoAmbiente::taHomologacao ||
        doc.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        d.avisar(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL\r\n") + kSuporte);
    try {
        // Without a report object attached there is nothing to print with, and the step is skipped
        // silently.
        if (nfe.DANFE())
            nfe.NotasFiscais().ImprimirPDF();
    } catch (const std::exception& x) {
        GravaLog(QStringLiteral("Erro -269: ") + mensagemDeExcecao(x));
        d.erro(QStringLiteral("Erro ao imprimir!\r\n") + mensagemDeExcecao(x) + QStringLiteral("\r\n") +
               kSuporte);
    }
    if (e.enviarEmail) {
        try {
            // A recipient that is not found does not stop the call: it gets an empty address and
            // the name stored on the note.
            const auto cliente = pessoas::AuxiliaresPessoas(m_conexao).destinatarioDocumento(n.idCliente);
            m_dm.EnviarEmal(cliente ? cliente->email : QString(), QString::number(n.numero),
                            nota.XMLOriginal(), cliente ? cliente->razao : n.nome);
        } catch (const std::exception& x) {
            GravaLog(QStringLiteral("Erro -270: ") + mensagemDeExcecao(x));
            d.erro(QStringLiteral("NF-e autorizada, mas o e-mail não foi enviado!\r\n") +
                   mensagemDeExcecao(x));
        }
    }
    // Pending events are handled before the message appears, so handlers of the screen can run
    // here while Transmitir has not yet returned.
    QCoreApplication::processEvents();
    d.informar(QStringLiteral("NF-e transmitida com sucesso!"));
    // The payment accumulators of Santa Catarina, once, when the NF-e became authorised here.
    if (mudou && e.uf == QLatin1String("SC")) {
        try {
            const QList<pos_fiscal::PagamentoAcumulado> pagamentos =
                pagamentosAcumulados(m_conexao, m_sessao, n);
            // The amounts go to the note's issue date, not to the moment of authorisation. A
            // failure is shown to the user and leaves the authorisation as stored.
            pos_fiscal::AcumularPagamentos(m_conexao, e.codigo, n.dataEmissao, pagamentos, 2, false);
        } catch (const std::exception& x) {
            d.erro(mensagemDeExcecao(x));
        }
    }
    return DesfechoNFe::Autorizada;
}

} // namespace ortaga::nfe
