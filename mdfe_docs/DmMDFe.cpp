/*
 * Carries out operations on stored MDF-e manifests through one fiscal component per object, and
 * writes the results back to the manifest rows. A row is read by its code, its XML is loaded or
 * its model built in the component, the authority is asked or the printer run, and only then is
 * the new state stored. The component's manifest and event lists are shared by successive
 * operations, so these clear a list before filling it. The settings must be applied first: the
 * first class leaves that to its caller, while the closing class applies them itself before a
 * query or a closing.
 */
#include "DmMDFe.h"

#include "Erro.h"
#include "MensagemZap.h"
#include "OrtaDFeUtil.h"
#include "OrtaMDFeWebServices.h"
#include "OrtaUtil.h"

#include <QFileInfo>

namespace ortaga::mdfe {

using namespace fiscal;
using namespace fiscal::mdfe;

namespace {

const QString kFormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

void avisar(const std::function<void(const QString&, bool)>& ouvinte, TStatusOrtaMDFe status) {
    // Calling an empty std::function would throw, so a component without a listener is simply not
    // reported.
    if (!ouvinte)
        return;
    // Idle is tested first because textoStatusMDFe has no text for it: the empty string with true
    // ends the wait. For another step without a text the listener is not called, so the text on
    // screen stays.
    if (status == TStatusOrtaMDFe::stMDFeIdle)
        ouvinte(QString(), true);
    else if (const auto texto = textoStatusMDFe(status))
        ouvinte(*texto, false);
}

// The 44 digits of an infMDFe Id ("MDFe" and the key).
QString chaveDoId(const QString& id) {
    // An Id of four characters or fewer gives an empty key, not an error.
    return id.mid(4);
}

// The processed event when the authority's own answer to it registered it for `chave` (135); otherwise
// raises with the reason, and nothing is to be stored.
QString eventoRegistrado(TOrtaMDFe& mdfe, const QString& chave, const QString& evento) {
    // Evento[0] exists only after an event has been built and sent. Callers clear the event list,
    // add one event and send it before coming here, so index 0 is their own event.
    const TRetInfEvento& ret = mdfe.EventoMDFe().Evento[0].RetInfEvento;
    // Only the digits are compared, so a prefix or punctuation around either key does not count as
    // a difference.
    if (OrtaUtil::OnlyNumber(ret.chMDFe) != OrtaUtil::OnlyNumber(chave))
        throw Erro(QStringLiteral("O %1 não foi registrado: a resposta do SEFAZ é de outra chave (%2).")
                       .arg(evento, ret.chMDFe));
    // A delivered event is not yet a registered one: EnviarEvento may return true while the answer
    // carries another status. With any cStat other than 135 this raises, and the caller's row
    // keeps its state.
    if (ret.cStat != 135)
        throw Erro(
            QStringLiteral("O %1 não foi registrado: %2 - %3").arg(evento).arg(ret.cStat).arg(ret.xMotivo));
    return ret.XML;
}

} // namespace

TDmMDFe::TDmMDFe(Conexao& conexao, const Sessao& sessao, CadastrosTransporte* cadastros)
    : m_conexao(conexao), m_sessao(sessao), m_cadastros(cadastros), m_manifestos(conexao, sessao),
      m_mdfe(std::make_unique<TOrtaMDFe>()), m_damdfe(std::make_unique<TOrtaMDFeDAMDFeRL>()) {
    TConfiguracoesMDFe& c = m_mdfe->Configuracoes();
    c.Geral().SetFormatoAlerta(kFormatoAlerta);
    c.Arquivos().SepararPorCNPJ = true;
    c.WebServices().QuebradeLinha = QStringLiteral("|");
    c.RespTec().IdCSRT = 0;
    m_damdfe->ImprimeRelacaoDFe = true;
    m_damdfe->ExibirMunicipioDescarregamento = false;
    m_damdfe->MDFeCancelada = false;
    m_damdfe->MDFeEncerrado = false;
    m_damdfe->UsaSeparadorPathPDF = true;
    m_mdfe->SetDAMDFE(m_damdfe.get());
    // The listener is looked up when the step happens, so a screen may set or replace
    // AoMudarStatus after construction. The lambda holds this object's address, which must stay
    // valid as long as the component can report.
    m_mdfe->OnStatusChange = [this] { status(); };
}

TDmMDFe::~TDmMDFe() {
    // Members are destroyed in reverse order, the printer before the component. Without this the
    // component would still point to a destroyed printer while its own destructor runs.
    m_mdfe->SetDAMDFE(nullptr);
}

void TDmMDFe::status() {
    avisar(AoMudarStatus, m_mdfe->Status());
}

void TDmMDFe::ConfiguraMDFe() {
    // Both records are kept as members because later steps read them: dadosGeracao copies them
    // into the model, cancelar takes the CNPJ and enviarWhatsapp the company name. Before the
    // first call they hold only defaults.
    m_config = lerConfigMDFe(m_conexao, m_sessao.empresa);
    m_empresa = lerEmpresaMDFe(m_conexao, m_sessao.empresa);
    aplicarConfigMDFe(*m_mdfe, m_config, m_empresa, UsoComponente::Emissao, m_damdfe.get());
}

DadosGeracao TDmMDFe::dadosGeracao(const Manifesto& m) {
    // Tractor, trailers and recipients come from these records, so nothing can be built without
    // them. Operations that work from the stored XML never reach this point.
    if (!m_cadastros)
        throw Erro(semCadastrosTransporte());
    DadosGeracao d;
    d.manifesto = m;
    d.empresa = m_empresa;
    d.config = m_config;
    for (const PercursoManifesto& p : m_manifestos.percurso(m.codigo))
        d.percurso << p.uf;
    d.nomeOrigem = m_manifestos.nomeCidade(m.origem);
    // The row stores only the plate, so the tractor is found by comparing plates. When none
    // matches, the optional stays empty, no trailers are read, and preencherMDFe raises the error.
    for (const Veiculo& v : m_cadastros->cavalos())
        if (v.placa == m.placa) {
            d.cavalo = v;
            break;
        }
    if (d.cavalo)
        d.reboques = m_cadastros->reboques(d.cavalo->placa);
    // Only drivers of the manifest's own carrier are searched; a driver registered under another
    // carrier is not found and preencherMDFe raises.
    for (const Motorista& mo : m_manifestos.motoristas(m.transportador))
        if (mo.codigo == m.motorista) {
            d.motorista = mo;
            break;
        }
    d.transportadora = m_manifestos.transportadora(m.transportador).value_or(Transportadora{});
    for (const DocumentoManifesto& doc : m_manifestos.documentos(m.codigo)) {
        DocumentoCarregado c;
        c.chave = doc.chave;
        // An unknown recipient leaves cidade at 0, which preencherMDFe refuses with the key of the
        // document.
        if (const auto dest = m_cadastros->destinatario(doc.destinatario)) {
            c.cidade = dest->idCidade;
            c.nomeCidade = dest->cidade;
            c.cnpjDestinatario = dest->cnpj;
        }
        d.documentos << c;
    }
    // Insurers and their endorsement numbers are read only for "CTE"; the model writes no
    // insurance for the other type.
    if (m.tipoMdfe == QLatin1String("CTE"))
        for (const Seguradora& s : m_manifestos.seguradoras(m.codigo)) {
            SeguroCarga seguro{s, {}};
            for (const Averbacao& a : m_manifestos.averbacoes(s.codigo))
                seguro.averbacoes << a.numero;
            d.seguros << seguro;
        }
    return d;
}

TManifesto& TDmMDFe::GerarMDFE(const Manifesto& m) {
    // The data is gathered before Add, so an error in reading leaves the component's list
    // untouched. An error in preencherMDFe comes after Add and leaves a half-filled manifest
    // there, which is why transmitir clears the list before it builds.
    const DadosGeracao dados = dadosGeracao(m);
    TManifesto& t = m_mdfe->Manifestos().Add();
    preencherMDFe(t.MDFe(), dados, agora(), OrtaDFeUtil::GerarCodigoDFe(m.numero));
    return t;
}

TManifesto& TDmMDFe::carregar(const Manifesto& m) {
    TManifestos& lista = m_mdfe->Manifestos();
    // Clearing first makes index 0 the manifest just loaded. The returned reference points into
    // the component's list and must not be used after the next Clear.
    lista.Clear();
    if (m.xml.trimmed().isEmpty() || !lista.LoadFromString(m.xml) || lista.Count() == 0)
        throw Erro(QStringLiteral("O MDFe nº %1 não tem XML gravado!").arg(m.numero));
    return lista[0];
}

Transmissao TDmMDFe::transmitir(int codigo) {
    const std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m)
        throw Erro(QStringLiteral("MDFe não encontrado!"));
    // A complete key with XML means an earlier attempt got as far as gravarEnvio, and its answer
    // may have been lost. Asking by that key comes before building a new manifest, so that one
    // already authorised is not sent a second time. Any status other than 100 goes on to the state
    // check.
    if (m->chave.size() == 44 && !m->xml.trimmed().isEmpty()) {
        carregar(*m);
        m_mdfe->Consultar();
        if (m_mdfe->WebServices().Consulta->cStat == 100) {
            m_manifestos.definirSituacao(codigo, situacao::Duplicidade);
            return {Transmissao::Resultado::JaTransmitido, QStringLiteral("MDFe já transmitido!")};
        }
    }
    if (m->situacao != situacao::Aberto)
        return {Transmissao::Resultado::NaoTransmitido,
                QStringLiteral("Só um MDFe em aberto pode ser transmitido!")};
    // Drops the manifest the query above may have loaded; otherwise it would be sent together with
    // the new one.
    m_mdfe->Manifestos().Clear();
    TManifesto& t = GerarMDFE(*m);
    m_mdfe->Manifestos().GerarMDFe();
    // Key and XML are stored before sending. If the connection drops after the authority has
    // accepted the manifest, this row is what lets transmitir, cancelar and recuperar ask about it
    // later.
    m_manifestos.gravarEnvio(codigo, chaveDoId(t.MDFe().infMDFe.Id), t.MDFe().procMDFe.nProt,
                             t.XMLOriginal());
    bool enviado = false;
    try {
        enviado = m_mdfe->Enviar(qint64(0), false, false);
    } catch (const std::exception& e) {
        // A failed send becomes a result instead of an exception, and what gravarEnvio stored
        // stays in the row. The authority's reason is added on a second line only for status 686.
        QString texto = QStringLiteral("ERRO:") + mensagemDe(e);
        const TMDFeRetRecepcao& retorno = *m_mdfe->WebServices().Retorno;
        if (retorno.cStat == 686)
            texto += QStringLiteral("\nMotivo:") + retorno.xMotivo;
        return {Transmissao::Resultado::Erro, texto};
    }
    if (!enviado)
        return {Transmissao::Resultado::NaoTransmitido, QString()};
    // The reference is still valid because the list has not been cleared since GerarMDFE. Protocol
    // and XML are read again here, since the values stored before sending could not contain the
    // answer.
    m_manifestos.autorizar(codigo, chaveDoId(t.MDFe().infMDFe.Id), t.MDFe().procMDFe.nProt, t.XMLOriginal(),
                           agora().date());
    return {Transmissao::Resultado::Transmitido, QStringLiteral(" MDFe transmitido com sucesso!")};
}

bool TDmMDFe::imprimir(int codigo, const QString& pastaPDF) {
    const std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m || m->situacao != situacao::Transmitido)
        return false;
    carregar(*m);
    m_mdfe->Manifestos().Imprimir();
    // The folder must be set before ImprimirPDF, which takes no argument and works with the
    // printer's own settings.
    m_damdfe->PathPDF = pastaPDF;
    m_mdfe->Manifestos().ImprimirPDF();
    m_mdfe->Manifestos().GravarXML();
    return true;
}

Cancelamento TDmMDFe::cancelar(int codigo,
                               const std::function<std::optional<QString>()>& pedirJustificativa) {
    std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m)
        return Cancelamento::NaoCancelado;
    if (m->situacao == situacao::Aberto) {
        // A manifest whose answer was lost may be authorised all the same: ask before cancelling it here.
        bool autorizado = false;
        // Without a 44-digit key and XML there is nothing to ask about, and the manifest is
        // cancelled in its row alone. If Consultar raises, the function leaves before any row has
        // changed.
        if (m->chave.size() == 44 && !m->xml.trimmed().isEmpty()) {
            TManifesto& t = carregar(*m);
            m_mdfe->Consultar();
            if (m_mdfe->WebServices().Consulta->cStat == 100) {
                m_manifestos.autorizar(codigo, chaveDoId(t.MDFe().infMDFe.Id), t.MDFe().procMDFe.nProt,
                                       t.XMLOriginal(), agora().date());
                // The copy read at the start has no protocol from this authorisation. The event
                // below needs it in nProt, so the row is read again.
                m = m_manifestos.ler(codigo);
                autorizado = true;
            }
        }
        if (!autorizado) {
            m_manifestos.definirSituacao(codigo, situacao::Cancelado);
            return Cancelamento::CanceladoLocal;
        }
    } else if (m->situacao != situacao::Transmitido) {
        return Cancelamento::NaoCancelado;
    }
    m_mdfe->Manifestos().Clear();
    // The justification is asked for only once an event is really needed, so a local cancellation
    // never prompts. A null function counts as a refusal.
    const std::optional<QString> justificativa = pedirJustificativa ? pedirJustificativa() : std::nullopt;
    if (!justificativa)
        return Cancelamento::NaoCancelado;
    // Counted without the blanks around it, as it is sent: the authority refuses fewer than 15.
    if (justificativa->trimmed().size() < 15)
        return Cancelamento::JustificativaCurta;
    // Clears events left by an earlier operation, so that the new one is at index 0, where
    // eventoRegistrado looks.
    m_mdfe->EventoMDFe().Evento.Clear();
    TInfEvento& ev = m_mdfe->EventoMDFe().Evento.New().InfEvento;
    ev.Chave = m->chave;
    ev.CNPJCPF = semPontuacao(m_empresa.cnpj);
    ev.DataEvento = agora();
    ev.TpEvento = TOrtaTipoEvento::teCancelamento;
    ev.nSeqEvento = 1;
    ev.DetEvento.nProt = m->protocolo;
    ev.DetEvento.xJust = justificativa->trimmed();
    if (!m_mdfe->EnviarEvento(1))
        return Cancelamento::NaoCancelado;
    // The argument is evaluated before the call, so when eventoRegistrado raises, the row is not
    // touched.
    m_manifestos.cancelar(codigo, eventoRegistrado(*m_mdfe, m->chave, QStringLiteral("cancelamento")));
    return Cancelamento::Cancelado;
}

bool TDmMDFe::recuperar(int codigo) {
    const std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m)
        return false;
    // Here a row without readable XML raises, while false means an unknown code or a status other
    // than 100.
    TManifesto& t = carregar(*m);
    m_mdfe->Consultar();
    if (m_mdfe->WebServices().Consulta->cStat != 100)
        return false;
    m_manifestos.autorizar(codigo, chaveDoId(t.MDFe().infMDFe.Id), t.MDFe().procMDFe.nProt, t.XMLOriginal(),
                           agora().date());
    return true;
}

bool TDmMDFe::imprimirEvento(int codigo) {
    const std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m)
        return false;
    const QString xml = m->situacao == situacao::Cancelado   ? m->xmlCancelamento
                        : m->situacao == situacao::Encerrado ? m->xmlEncerramento
                                                             : QString();
    if (xml.trimmed().isEmpty())
        return false;
    // The stored event is parsed before the component is touched, so an unreadable one leaves its
    // lists as they were.
    fiscal::mdfe::TRetEventoMDFe lido;
    lido.XmlRetorno = xml;
    if (!lido.LerXml())
        throw Erro(QStringLiteral("O evento guardado deste MDF-e não pôde ser lido."));
    carregar(*m);
    fiscal::mdfe::TEventoMDFe& eventos = m_mdfe->EventoMDFe();
    eventos.Evento.Clear();
    fiscal::mdfe::TInfEventoCollectionItem& ev = eventos.Evento.New();
    ev.InfEvento = lido.InfEvento;
    if (lido.retEvento.Count() > 0)
        ev.RetInfEvento = lido.retEvento[0];
    // The stored event may lack its key or Id in the request part; the answer part then supplies
    // them.
    if (ev.InfEvento.Chave.isEmpty())
        ev.InfEvento.Chave = ev.RetInfEvento.chMDFe;
    if (ev.InfEvento.Id.isEmpty())
        ev.InfEvento.Id = ev.RetInfEvento.Id;
    m_damdfe->ImprimirEVENTO();
    return true;
}

QString TDmMDFe::arquivoPDF(int codigo) {
    const std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m)
        throw Erro(QStringLiteral("MDFe não encontrado!"));
    carregar(*m);
    // The printer keeps the name of its last file. Cleared first, the result is empty when no PDF
    // is written, rather than the name of another manifest's file.
    m_damdfe->ArquivoPDF.clear();
    m_mdfe->Manifestos().ImprimirPDF();
    return m_damdfe->ArquivoPDF;
}

void TDmMDFe::enviarWhatsapp(int codigo, const QString& numero) {
    // Characters are counted, not digits, so a number typed with parentheses or a hyphen is too
    // long and refused.
    if (numero.size() != 11)
        throw Erro(QStringLiteral("Numero de Celular Inválido!"));
    const std::optional<Manifesto> m = m_manifestos.ler(codigo);
    if (!m)
        throw Erro(QStringLiteral("MDFe não encontrado!"));
    const QString arquivo = arquivoPDF(codigo);
    // The queued message holds only the file's path, so the file must exist before it is queued.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        throw Erro(QStringLiteral("O PDF do MDFe não foi gerado!"));
    MensagemZap z;
    z.anexo = arquivo;
    z.fone = numero;
    z.mensagem = QStringLiteral("Conforme solicitado, segue MDFe Número:") + QString::number(m->numero);
    z.empresa = m_empresa.razao;
    z.origem = QStringLiteral("MDFE");
    InsereMensagemZap(m_conexao, z, agora());
}

EncerramentoMDFe::EncerramentoMDFe(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_manifestos(conexao, sessao),
      m_mdfe(std::make_unique<TOrtaMDFe>()) {
    TConfiguracoesMDFe& c = m_mdfe->Configuracoes();
    c.Geral().SetFormatoAlerta(kFormatoAlerta);
    c.Arquivos().SepararPorCNPJ = false;
    c.WebServices().QuebradeLinha = QStringLiteral("|");
    m_mdfe->OnStatusChange = [this] { avisar(AoMudarStatus, m_mdfe->Status()); };
}

EncerramentoMDFe::~EncerramentoMDFe() = default;

void EncerramentoMDFe::Configura() {
    // The settings are needed only for the copy into the component; of the two records only the
    // company is kept, for its CNPJ and its state and city codes.
    const ConfigMDFe config = lerConfigMDFe(m_conexao, m_sessao.empresa);
    m_empresa = lerEmpresaMDFe(m_conexao, m_sessao.empresa);
    aplicarConfigMDFe(*m_mdfe, config, m_empresa, UsoComponente::Encerramento);
}

QList<NaoEncerrado> EncerramentoMDFe::lista() {
    return m_manifestos.naoEncerrados(m_sessao.empresa);
}

EncerramentoMDFe::Resposta EncerramentoMDFe::consultar() {
    Configura();
    m_mdfe->Manifestos().Clear();
    m_mdfe->EventoMDFe().Evento.Clear();
    // A query that fails says nothing of what is open: the company's list stays as it was.
    m_mdfe->WebServices().ConsultaMDFeNaoEnc(semPontuacao(m_empresa.cnpj));
    QList<NaoEncerrado> resposta;
    const TRetInfMDFeCollection& itens = m_mdfe->WebServices().ConsMDFeNaoEnc->InfMDFe;
    for (int i = 0; i < itens.Count(); ++i)
        resposta << NaoEncerrado{itens.Items(i).chMDFe, itens.Items(i).nProt};
    // Reached only when the query did not raise. The answer is collected in full first, so the
    // stored list is replaced in one call.
    m_manifestos.substituirNaoEncerrados(m_sessao.empresa, resposta);
    return {m_mdfe->WebServices().ConsMDFeNaoEnc->cStat, m_mdfe->WebServices().ConsMDFeNaoEnc->xMotivo,
            int(resposta.size())};
}

bool EncerramentoMDFe::encerrar(const NaoEncerrado& item) {
    Configura();
    m_mdfe->Manifestos().Clear();
    m_mdfe->EventoMDFe().Evento.Clear();
    TInfEvento& ev = m_mdfe->EventoMDFe().Evento.New().InfEvento;
    // The clock is read once. Two readings around midnight could give the event one day and dtEnc
    // the next.
    const QDateTime momento = this->agora();
    ev.Chave = item.chave;
    ev.CNPJCPF = semPontuacao(m_empresa.cnpj);
    ev.DataEvento = momento;
    ev.TpEvento = TOrtaTipoEvento::teEncerramento;
    ev.nSeqEvento = 1;
    ev.DetEvento.nProt = item.protocolo;
    ev.DetEvento.dtEnc = momento.date();
    ev.DetEvento.cUF = m_empresa.idUf;
    ev.DetEvento.cMun = m_empresa.idCidade;
    if (!m_mdfe->EnviarEvento(1))
        return false;
    // As with a cancellation, eventoRegistrado runs first, and the row is marked only when it
    // returns.
    m_manifestos.marcarEncerrado(item.chave,
                                 eventoRegistrado(*m_mdfe, item.chave, QStringLiteral("encerramento")));
    return true;
}

} // namespace ortaga::mdfe
