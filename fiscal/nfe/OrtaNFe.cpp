#include "OrtaNFe.h"

#include "Guarda.h"
#include "OrtaNFeConsulta.h"
#include "OrtaNFeDistribuicao.h"
#include "OrtaNFeInterno.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaNFeWebServices.h"
#include "OrtaUtil.h"
#include "ProcNFe.h"

namespace ortaga::fiscal::nfe {

namespace {

constexpr int kMaximoNotasLote = 50;
constexpr int kMaximoEventosLote = 20;
constexpr int kNaoConstaNaBase = 217; // protocol query: the authority never received the document

} // namespace

// ---- TOrtaDFeDANFeReport

TOrtaDFeDANFeReport::~TOrtaDFeDANFeReport() {
    SetOrtaNFE(nullptr);
}

void TOrtaDFeDANFeReport::SetOrtaNFE(TOrtaNFe* value) {
    if (value == m_nfe)
        return;
    TOrtaNFe* anterior = m_nfe;
    m_nfe = value;
    if (anterior && anterior->DANFE() == this)
        anterior->SetDANFE(nullptr);
    if (value)
        value->SetDANFE(this);
}

// ---- TOrtaNFe

TOrtaNFe::TOrtaNFe()
    : m_notasFiscais(std::make_unique<TNotasFiscais>(*this)), m_eventoNFe(std::make_unique<TEventoNFe>()) {
    dfeConversaoNFe::RegistrarEventosNFe();
    m_webServices = std::make_unique<TWebServices>(*this);
}

TOrtaNFe::~TOrtaNFe() {
    SetDANFE(nullptr);
    m_webServices.reset(); // the services refer to the component
}

std::unique_ptr<TConfiguracoes> TOrtaNFe::CreateConfiguracoes() {
    return std::make_unique<TConfiguracoesNFe>(this);
}

void TOrtaNFe::SetStatus(TStatusOrtaNFe stNewStatus) {
    if (stNewStatus == m_status)
        return;
    m_status = stNewStatus;
    if (OnStatusChange)
        OnStatusChange();
}

void TOrtaNFe::SetDANFE(TOrtaDFeDANFeReport* value) {
    if (value == m_danfe)
        return;
    TOrtaDFeDANFeReport* anterior = m_danfe;
    m_danfe = value;
    if (anterior && anterior->OrtaNFe() == this)
        anterior->SetOrtaNFE(nullptr);
    if (value)
        value->SetOrtaNFE(this);
}

bool TOrtaNFe::transmitir(const QString& ALote, bool Sincrono, bool Zipado) {
    TWebServices& ws = WebServices();
    TNotasFiscais& notas = NotasFiscais();
    QStringList chaves;
    for (int i = 0; i < notas.Count(); ++i)
        chaves << notas[i].NumID();
    for (const QString& chave : std::as_const(chaves))
        m_semResposta.insert(chave);
    // Only a final answer settles the batch; a lost one leaves its documents to be asked for by key.
    ortaga::AoSair conferir([&] {
        const int envio = ws.Enviar->cStat;
        const bool finalEnvio = !ws.Enviar->RetWS.isEmpty() && envio != 0 && envio != 103;
        const bool finalRetorno = static_cast<TNFeRetRecepcao&>(*ws.Retorno).NFeRetorno->cStat == 104;
        if (finalEnvio || finalRetorno)
            for (const QString& chave : std::as_const(chaves))
                m_semResposta.remove(chave);
    });
    return ws.Envia(ALote, Sincrono, Zipado);
}

void TOrtaNFe::conferirEnviosSemResposta() {
    TNotasFiscais& notas = NotasFiscais();
    TNFeConsulta& consulta = *WebServices().Consulta;
    for (int i = 0; i < notas.Count(); ++i) {
        NotaFiscal& nota = notas[i];
        const QString chave = nota.NumID();
        if (!m_semResposta.contains(chave) || nota.Confirmada())
            continue;
        consulta.SetNFeChave(chave);
        consulta.ExtrairEventos = false;
        consulta.Executar();
        if (nota.Confirmada() || consulta.cStat == kNaoConstaNaBase) {
            m_semResposta.remove(chave);
            continue;
        }
        GerarException(QStringLiteral("A NF-e %1 foi enviada antes e o SEFAZ não confirmou o recebimento: "
                                      "%2 - %3")
                           .arg(chave)
                           .arg(consulta.cStat)
                           .arg(consulta.XMotivo));
    }
}

bool TOrtaNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    TNotasFiscais& notas = NotasFiscais();
    if (notas.Count() <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (notas.Count() > kMaximoNotasLote) {
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de %1 NF-e) excedido. "
                                      "Quantidade atual: %2")
                           .arg(kMaximoNotasLote)
                           .arg(notas.Count()));
        return false;
    }
    conferirEnviosSemResposta();
    bool pendentes = false;
    for (int i = 0; i < notas.Count(); ++i)
        if (!notas[i].Confirmada()) {
            notas[i].AssinarEValidarSeMudou();
            pendentes = true;
        }
    if (pendentes && !transmitir(ALote, Sincrono, Zipado))
        return false;
    // The batch succeeds only as a whole; each document keeps its own answer.
    if (Imprimir && m_danfe)
        for (int i = 0; i < notas.Count(); ++i)
            if (notas[i].Confirmada())
                notas[i].Imprimir();
    return notas.TodasConfirmadas();
}

bool TOrtaNFe::Enviar(qint64 ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
}

bool TOrtaNFe::Consultar(const QString& AChave, bool AExtrairEventos) {
    if (NotasFiscais().Count() == 0 && AChave.trimmed().isEmpty()) {
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
        return false;
    }
    TNFeConsulta& consulta = *WebServices().Consulta;
    if (!AChave.trimmed().isEmpty()) {
        NotasFiscais().Clear();
        consulta.SetNFeChave(AChave);
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
        return true;
    }
    for (int i = 0; i < NotasFiscais().Count(); ++i) {
        consulta.SetNFeChave(NotasFiscais()[i].NumID());
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
    }
    return true;
}

bool TOrtaNFe::EnviarEvento(qint64 idLote) {
    TInfEventoCollection& eventos = EventoNFe().Evento;
    if (eventos.Count() <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
        return false;
    }
    if (eventos.Count() > kMaximoEventosLote) {
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de %1) excedido. "
                                      "Quantidade atual: %2")
                           .arg(kMaximoEventosLote)
                           .arg(eventos.Count()));
        return false;
    }
    TNFeEnvEvento& servico = *WebServices().EnvEvento;
    servico.idLote = idLote;
    TNotasFiscais& notas = NotasFiscais();
    for (TInfEventoCollectionItem& item : eventos) {
        TInfEvento& ev = item.InfEvento;
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        ev.tpAmb = Configuracoes().WebServices().Ambiente;
        if (notas.Count() == 0)
            continue;
        const QString chave = OrtaUtil::OnlyNumber(ev.chNFe);
        NotaFiscal* referencia = nullptr;
        if (chave.isEmpty()) {
            referencia = &notas[0];
        } else {
            referencia = notas.NotaPorChave(chave);
            if (!referencia) {
                GerarException(QStringLiteral("Não existe NFe com a chave [%1] carregada").arg(chave));
                return false;
            }
        }
        if (ev.CNPJ.trimmed().isEmpty())
            ev.CNPJ = referencia->NFe().Emit.CNPJCPF;
        if (chave.isEmpty())
            ev.chNFe = referencia->NumID();
        const bool cancelamento =
            ev.tpEvento == TOrtaTipoEvento::teCancelamento || ev.tpEvento == TOrtaTipoEvento::teCancSubst;
        if (cancelamento && ev.detEvento.nProt.trimmed().isEmpty()) {
            ev.detEvento.nProt = referencia->NFe().procNFe.nProt;
            if (ev.detEvento.nProt.trimmed().isEmpty()) {
                TNFeConsulta& consulta = *WebServices().Consulta;
                consulta.SetNFeChave(ev.chNFe);
                if (!consulta.Executar()) {
                    GerarException(consulta.Msg);
                    return false;
                }
                ev.detEvento.nProt = consulta.Protocolo;
            }
        }
    }
    const bool ok = servico.Executar();
    if (!ok)
        GerarException(servico.xMotivo);
    return ok;
}

bool TOrtaNFe::Distribuicao(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                            const QString& ANSU, const QString& chNFe) {
    TDistribuicaoDFe& d = *WebServices().DistribuicaoDFe;
    d.cUFAutor = AcUFAutor;
    d.CNPJCPF = ACNPJCPF;
    d.ultNSU = AultNSU;
    d.NSU = ANSU;
    d.chNFe = chNFe;
    const bool ok = d.Executar();
    if (!ok)
        GerarException(d.Msg);
    return ok;
}

bool TOrtaNFe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU) {
    return Distribuicao(AcUFAutor, ACNPJCPF, QString(), ANSU, QString());
}

bool TOrtaNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU) {
    return Distribuicao(AcUFAutor, ACNPJCPF, AultNSU, QString(), QString());
}

bool TOrtaNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe) {
    return Distribuicao(AcUFAutor, ACNPJCPF, QString(), QString(), AchNFe);
}

void TOrtaNFe::ImprimirEvento() {
    if (!m_danfe) {
        GerarException(QStringLiteral("Componente DANFE não associado."));
        return;
    }
    m_danfe->ImprimirEVENTO(nullptr);
}

void TOrtaNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& anexos, const QByteArray& streamNFe,
                           const QString& nomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    SetStatus(TStatusOrtaNFe::stNFeEmail);
    ortaga::AoSair ocioso([this] { SetStatus(TStatusOrtaNFe::stIdle); });
    TOrtaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo, sBCC);
}

bool TOrtaNFe::CstatConfirmada(int AValue) {
    return AValue == 100 || AValue == 150;
}

bool TOrtaNFe::CstatProcessado(int AValue) {
    return CstatConfirmada(AValue);
}

bool TOrtaNFe::CstatCancelada(int AValue) {
    return AValue == 101 || AValue == 135 || AValue == 151 || AValue == 155;
}

bool TOrtaNFe::CstatDenegada(int AValue) {
    return AValue == 110 || AValue == 205 || AValue == 301 || AValue == 302 || AValue == 303;
}

bool TOrtaNFe::EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) const {
    using enum TpcnVersaoDF;
    // The NFC-e 3.10 of Amazonas (13) still went through the older reception services.
    if (AModelo == TpcnModeloDF::moNFCe && AVersao == ve310)
        return AUFCodigo != 13;
    return AVersao == ve310 || AVersao == ve400;
}

QString TOrtaNFe::NomeServicoToNomeSchema(const QString& nomeServico) const {
    bool ok = false;
    const TLayOut layout = dfeConversaoNFe::ServicoToLayOut(ok, nomeServico);
    if (!ok)
        return {};
    return dfeConversaoNFe::SchemaNFeToStr(dfeConversaoNFe::LayOutToSchema(layout));
}

QString TOrtaNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) {
    const QString schema = NomeServicoToNomeSchema(dfeConversaoNFe::LayOutToServico(ALayOut));
    if (schema.isEmpty())
        return {};
    QString arquivo;
    AchaArquivoSchema(schema, VersaoServico, arquivo);
    return arquivo;
}

QString TOrtaNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico) {
    if (VersaoServico == 0)
        return {};
    // The published detail schemas carry the event code ("e110111"); kinds without one keep their name.
    QString tipo = dfeConversaoNFe::SchemaEventoToStr(ASchemaEventoNFe);
    if (tipo.isEmpty())
        tipo = dfeConversaoNFe::SchemaNFeToStr(ASchemaEventoNFe);
    QString nome = Configuracoes().Arquivos().PathSchemas() + tipo;
    if (ASchemaEventoNFe == TSchemaNFe::schEnvEPEC)
        nome += GetNomeModeloDFe();
    return nome + QStringLiteral("_v") + ortaga::Decimal<2>::fromDouble(VersaoServico).toString() +
           QStringLiteral(".xsd");
}

void TOrtaNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
    TConfiguracoesNFe& c = Configuracoes();
    QString uf = c.WebServices().UF();
    if (c.Geral().FormaEmissao == TOrtaTipoEmissao::teSVCAN)
        uf = QStringLiteral("SVC-AN");
    else if (c.Geral().FormaEmissao == TOrtaTipoEmissao::teSVCRS)
        uf = QStringLiteral("SVC-RS");
    Versao = dfeConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF());
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    TOrtaDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, c.WebServices().Ambiente,
                                 dfeConversaoNFe::LayOutToServico(LayOutServico), Versao, URL, Servico,
                                 SoapAction);
}

QString TOrtaNFe::LerVersaoDeParams(TLayOut LayOutServico) {
    TConfiguracoesNFe& c = Configuracoes();
    const double versao =
        TOrtaDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                    dfeConversaoNFe::LayOutToServico(LayOutServico),
                                    dfeConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF()));
    return ortaga::Decimal<2>::fromDouble(versao).toString();
}

QString TOrtaNFe::GetNomeModeloDFe() const {
    // The settings are made on first use; until then the model is the default NF-e.
    auto* self = const_cast<TOrtaNFe*>(this);
    return dfeConversaoNFe::ModeloDFToPrefixo(self->Configuracoes().Geral().ModeloDF());
}

QString TOrtaNFe::GetNameSpaceURI() const {
    return QString::fromLatin1(kNameSpaceNFe);
}

} // namespace ortaga::fiscal::nfe
